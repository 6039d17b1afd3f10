// DLPATH.LST: the folders where PCBoard looks for a file that a caller
// downloads, and the only ones, one folder a line, in the order searched.
// A DIR file's entry has no link to the file on disk; a listed file is
// found by its name in these folders.
#ifndef COMMON_BOARD_DOWNLOAD_PATHS_H_
#define COMMON_BOARD_DOWNLOAD_PATHS_H_

#include <cstdint>
#include <string_view>

#include "common/files/text_input.h"
#include "common/text/short_string.h"

class DownloadPathList {
 public:
  // Opens the list (keeping its access time); false and the DOS error on
  // failure.
  bool Open(std::string_view dos_path, int* dos_error);

  // Reads on to the next folder: a line (as the suite's text reader reads
  // lines: ReadTextLine) without characters of code 32 or less at either
  // end.  Lines that hold nothing else are passed over.  False at the end.
  bool Next();
  // The folder read last, as the line names it, and the number of its
  // line (from 1).
  std::string_view folder() const { return folder_.view(); }
  uint64_t line() const { return line_; }

 private:
  TextInput input_{4096};
  ShortString text_;
  ShortString folder_;
  uint64_t line_ = 0;
};

#endif  // COMMON_BOARD_DOWNLOAD_PATHS_H_
