/*
 * Reads DLPATH.LST through TextInput, trimming each line and skipping empty ones; line_ counts
 * every line read, blank ones too.
 */
#include "common/board/download_paths.h"

#include "common/text/text.h"

bool DownloadPathList::Open(std::string_view dos_path, int* dos_error) {
  line_ = 0;
  return input_.Open(dos_path, dos_error, AccessTime::kKeep);
}

bool DownloadPathList::Next() {
  while (!input_.AtEndOfText()) {
    input_.ReadTextLine(text_);
    ++line_;
    folder_ = TrimLeft(TrimRight(text_));
    if (!folder_.empty()) return true;
  }
  return false;
}
