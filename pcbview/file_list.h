// The files that a run shows: as the command line names them, or the
// versions that --graphics, --security and --language pick or that
// --versions finds (versions.h).
#ifndef PCBVIEW_FILE_LIST_H_
#define PCBVIEW_FILE_LIST_H_

#include <cstddef>
#include <string>
#include <vector>

#include "pcbview/options.h"

// Files shown together: the versions of one base (named after the base,
// side by side on a web page), or one file of the command line.
struct FileGroup {
  std::string name;
  size_t first = 0;  // in FileList::files
  size_t count = 0;
};

struct FileList {
  std::vector<std::string> files;
  std::vector<FileGroup> groups;  // in order, covering every file
};

// The files of |options|.  A picked version is named on standard error
// ("pcbview: BASE: showing NAME"); a base without any version stays
// itself, so that opening it says why.
FileList ListFiles(const Options& options);

#endif  // PCBVIEW_FILE_LIST_H_
