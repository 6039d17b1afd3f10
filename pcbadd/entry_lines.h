// The lines of a new DIR file entry, in the columns that PCBoard and every
// program of the suite read (common/board/dir_columns.h):
//
//   FILENAME.ZIP   123456  03-15-26  First line of the description
//                                  | the next line of it
//
// The description's lines are wrapped at blanks to the 45 columns from 34
// to 78 (an "@X" code takes no column); a word longer than that is cut.
// Each line of the description starts a line of the entry; an empty line
// gives a continuation line that holds the "|" alone.
#ifndef PCBADD_ENTRY_LINES_H_
#define PCBADD_ENTRY_LINES_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The largest size that the nine columns 13-21 hold.
inline constexpr uint64_t kLargestListedSize = 999'999'999;

struct EntryOptions {
  int max_lines = 10;  // --max-lines: the entry's lines, the first included
};

struct EntryText {
  std::vector<std::string> lines;  // without line ends; the first is the entry line
  int wrapped_lines = 0;           // the lines the whole description took
  bool cut() const { return wrapped_lines > static_cast<int>(lines.size()); }
};

// The entry of |name| (a DOS name in capitals: CheckDosName), |size|
// (at most kLargestListedSize), |date| (MM-DD-YY) and |description|
// (cleaned: CleanDescription; not empty), at most |options.max_lines|
// lines (at least 1).  Every line is at most 78 columns wide and 255 bytes
// long.
EntryText EntryLines(std::string_view name, uint64_t size, std::string_view date,
                     std::string_view description, const EntryOptions& options);

#endif  // PCBADD_ENTRY_LINES_H_
