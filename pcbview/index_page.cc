/*
 * Writes the index page. It has the shared page head, a heading, and a list with one link per
 * entry, each with its escaped name and any versions in parentheses.
 */
#include "pcbview/index_page.h"

#include "pcbview/html_page.h"

void WriteIndexPage(OutputFile& out, const std::vector<IndexEntry>& entries) {
  WritePageStart(out, kIndexTitle);
  out.WriteBytes("<h2>" + std::string(kIndexTitle) + "</h2>\n<ul>\n");
  for (const IndexEntry& entry : entries) {
    // The page names are letters, digits, ".", "-" and "_": safe in a link.
    std::string versions;
    for (const std::string& version : entry.versions) {
      // The first version opens the parenthesis and later ones add a comma: versions A and B give
      // " (A, B)", and no versions give nothing.
      versions += versions.empty() ? " (" : ", ";
      versions += EscapeHtml(version);
    }
    if (!versions.empty()) versions += ")";
    out.WriteBytes("<li><a href=\"" + entry.page + "\">" + EscapeHtml(entry.name) + "</a>" +
                   versions + "</li>\n");
  }
  out.WriteBytes("</ul>\n");
  WritePageEnd(out);
}
