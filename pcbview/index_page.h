// The index page that --html --out writes beside the pages: a link to each
// page, named by its file as the pages show it (input_files.h PublicName),
// and for the page of a file's versions, their names.
#ifndef PCBVIEW_INDEX_PAGE_H_
#define PCBVIEW_INDEX_PAGE_H_

#include <string>
#include <vector>

#include "common/files/output_file.h"

struct IndexEntry {
  std::string name;  // the file as its page shows it
  std::string page;  // the page's file name in the folder
  std::vector<std::string> versions;  // the files that the page shows side by side
};

void WriteIndexPage(OutputFile& out, const std::vector<IndexEntry>& entries);

#endif  // PCBVIEW_INDEX_PAGE_H_
