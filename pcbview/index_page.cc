#include "pcbview/index_page.h"

#include "pcbview/html_page.h"

void WriteIndexPage(TextOutput& out, const std::vector<IndexEntry>& entries) {
  WritePageStart(out, kIndexTitle);
  out.WriteBytes("<h2>" + std::string(kIndexTitle) + "</h2>\n<ul>\n");
  for (const IndexEntry& entry : entries) {
    // The page names are letters, digits, ".", "-" and "_": safe in a link.
    out.WriteBytes("<li><a href=\"" + entry.page + "\">" +
                   EscapeHtml(entry.name) + "</a></li>\n");
  }
  out.WriteBytes("</ul>\n");
  WritePageEnd(out);
}
