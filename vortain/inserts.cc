#include "vortain/inserts.h"

#include <cerrno>

#include "common/board/line_tests.h"
#include "common/run/run_end.h"

namespace {

void CloseInsert(TextInput& insert) {
  if (!insert.Close()) RuntimeError(DosErrorFromErrno(errno));
}

}  // namespace

ShortString BoxTop() { return "\xD5" + Repeat('\xCD', 77) + "\xB8"; }
ShortString BoxBottom() { return "\xD4" + Repeat('\xCD', 77) + "\xBE"; }

bool IsTopFilesTrailer(const ShortString& line) {
  return line.Contains("TOP FILES") && line.Contains("Bulletin created");
}

void CopyBanner(TextInput& banner, TextOutput& list) {
  ShortString line;
  while (!banner.AtEndOfText()) {
    banner.ReadTextLine(line);
    list.WriteLine(line);
  }
  list.WriteLine("");
  CloseInsert(banner);
}

void CopyTopFiles(TextInput& top_files, TextOutput& list) {
  const ShortString bottom = BoxBottom();
  ShortString line;
  while (!top_files.AtEof()) {
    top_files.ReadLine(line);
    // The trailer belongs to the bulletin on its own; inside the list only
    // the bottom of its box is left.
    if (IsTopFilesTrailer(line)) line = bottom;
    list.WriteLine(StripColourCodes(line));
  }
  list.WriteLine("");
  CloseInsert(top_files);
}
