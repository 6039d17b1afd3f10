// The checks of one DIR file, line by line: entries whose size or date
// cannot be read, names in lower case, entries without a description, @X
// codes left of the date, continuation lines without their "|", lines too
// wide for a caller's screen, NUL bytes, text hidden behind a 0x1A end mark
// and line ends that are not CR LF.  The file is read once; each entry is
// handed on (for the duplicate and disk checks) as it is met.
//
// A problem that repeats on many lines of one file is reported on its first
// ten lines and then once more with the count of the rest (repeats.h); one
// that lies in the file's line ends is reported once per file.
#ifndef PCBCHECK_DIR_LINES_H_
#define PCBCHECK_DIR_LINES_H_

#include <cstdint>
#include <string_view>

#include "common/board/dir_file_reader.h"
#include "pcbcheck/finding.h"

// A file entry of a DIR file, as the line checks found it.
struct ListedEntry {
  std::string_view name;  // columns 1-12 without their blanks; never empty
  // The end of the line that holds the name: the bytes up to there may be
  // read.
  const char* readable_end = nullptr;
  int64_t size = -1;  // -1 when the size column holds no number
  uint64_t line = 0;
  bool deleted = false;  // marked DELETE instead of a date: the file is gone
};

class EntryHandler {
 public:
  virtual ~EntryHandler() = default;
  virtual void OnEntry(const ListedEntry& entry) = 0;
  // The last line has been checked; the findings that sum up the file
  // follow.
  virtual void OnLinesDone() {}
};

// Checks the DIR file that |reader| has open, from its first line to its
// end; |place| names the file (its line is set per finding).  Returns the
// number of file entries (the ones behind an end mark are not counted:
// nobody sees them).
uint64_t CheckDirLines(DirFileReader& reader, const Place& place, FindingSink& findings,
                       EntryHandler& entries);

#endif  // PCBCHECK_DIR_LINES_H_
