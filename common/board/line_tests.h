// Tests that tell the lines of a DIR file apart, and the rewrites of single
// lines.  Columns count from 1; a column past the end of a line holds no
// character, so a test for a character there fails.
#ifndef COMMON_BOARD_LINE_TESTS_H_
#define COMMON_BOARD_LINE_TESTS_H_

#include <cstdint>
#include <string_view>

#include "common/text/short_string.h"

// Removes every "@X" colour code (four bytes), searching again from the
// start after each deletion.
ShortString StripColourCodes(const ShortString& text);
// The tests take the line as a view of its bytes, so that a line may be
// tested where the reader holds it; a ShortString converts to one.

// A file entry: name, size and a date, or the DELETE marker.
bool IsEntryLine(std::string_view line);
// False for column headings, rules of "=" and PCBoard display lines.
bool IsListableLine(std::string_view line);
// An "Uploaded by:" line or a "Files: Oldest: Newest:" statistics line.
bool IsUploaderLine(std::string_view line);
// The entry line with its size column rewritten in kilobytes, rounded up.
ShortString SizeInKLine(const ShortString& line);

// The size of an entry line: columns 13-21 trimmed of spaces and read with
// StrToLong; 0 when they hold no number.
int32_t EntrySize(std::string_view line);
// True when column 24 holds a digit, that is, the line carries a date.
inline bool HasDirDate(std::string_view line) {
  return line.size() >= 24 && line[23] >= '0' && line[23] <= '9';
}
// The eight characters of the date columns 24-31 (fewer on a short line),
// as they stand in |line|.
inline std::string_view DirDate(std::string_view line) {
  return line.size() < 24 ? std::string_view() : line.substr(23, 8);
}

#endif  // COMMON_BOARD_LINE_TESTS_H_
