// Tests that tell the lines of a DIR file apart, and the rewrites of single
// lines.  Columns count from 1; a column past the end of a line holds no
// character, so a test for a character there fails.
#ifndef COMMON_BOARD_LINE_TESTS_H_
#define COMMON_BOARD_LINE_TESTS_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/board/dir_columns.h"
#include "common/text/byte_scan.h"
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
  constexpr size_t kAt = dir_columns::kDate - 1;
  return line.size() > kAt && line[kAt] >= '0' && line[kAt] <= '9';
}
// The eight characters of the date columns 24-31 (fewer on a short line),
// as they stand in |line|.
inline std::string_view DirDate(std::string_view line) {
  constexpr size_t kAt = dir_columns::kDate - 1;
  return line.size() <= kAt ? std::string_view() : line.substr(kAt, dir_columns::kDateWidth);
}

// The rest of an entry, as the programs that read a DIR file whole (pcbcheck,
// the entry reader) take it.  An entry line is one that IsEntryLine takes.
// Every entry that pcbcheck reads comes through EntryName and EntryBytes:
// they are inline.

namespace line_tests {
// Columns |from| to |to| (from 1) of |text| without blanks (and tabs, with
// |tabs_too|) at either end; the columns must lie within |text|.
inline std::string_view TrimmedColumns(std::string_view text, size_t from, size_t to,
                                       bool tabs_too) {
  const char* p = text.data();
  auto blank = [tabs_too](char c) { return c == ' ' || (tabs_too && c == '\t'); };
  size_t first = from - 1, last = to;  // [first, last)
  while (first < last && blank(p[first])) ++first;
  while (last > first && blank(p[last - 1])) --last;
  return std::string_view(p + first, last - first);
}

// The size of nearly every entry: digits that end in column 21, behind
// blanks only.  Then the nine columns are read at once, a blank as a
// leading 0, and |size| is set; false for any other size column.  The
// line is at least 21 columns long.
inline bool ReadPlainSize(std::string_view text, int64_t* size) {
  using byte_scan::Block;
  using dir_columns::kSizeFirst;
  using dir_columns::kSizeLast;
  // The reading below takes the first column and eight more.
  static_assert(kSizeLast - kSizeFirst + 1 == 9);
  // One block that ends with the last column.
  constexpr int kBlockStart = kSizeLast - static_cast<int>(byte_scan::kBlock);  // an index
  constexpr int kFirstBit = kSizeFirst - 1 - kBlockStart;
  const Block columns = byte_scan::Load(text.data() + kBlockStart);
  const Block digit_bytes = static_cast<Block>(columns - static_cast<unsigned char>('0')) < 10;
  // The size columns, the first in bit 0.
  const uint32_t blanks =
      byte_scan::MarkBits(reinterpret_cast<Block>(columns == ' ')) >> kFirstBit;
  const uint32_t digits = byte_scan::MarkBits(reinterpret_cast<Block>(digit_bytes)) >> kFirstBit;
  // Every column a blank or a digit, and the digits one run up to the last
  // column: adding its lowest bit carries the run out of the columns.
  if ((blanks | digits) != 0x1FF || digits + (digits & -digits) != 0x200) return false;
  // The eight columns after the first, the first of them in the low byte;
  // a blank's low half is 0.
  uint64_t eight;
  std::memcpy(&eight, text.data() + kSizeFirst, 8);
  eight = (eight & 0x0F0F0F0F0F0F0F0F) * 2561 >> 8;  // pairs of digits
  eight = (eight & 0x00FF00FF00FF00FF) * 6553601 >> 16;  // fours
  eight = (eight & 0x0000FFFF0000FFFF) * 42949672960001 >> 32;
  *size = (text[kSizeFirst - 1] & 0x0F) * int64_t{100000000} + static_cast<int64_t>(eight);
  return true;
}
}  // namespace line_tests

// The file name: columns 1-12 without blanks and tabs at either end.
inline std::string_view EntryName(std::string_view line) {
  const size_t width = dir_columns::kNameWidth;
  return line_tests::TrimmedColumns(line, 1, line.size() < width ? line.size() : width, true);
}
// The size in columns 13-21 of an entry line, read as a number of digits
// only; -1 when the column, without its blanks, holds anything else (or
// nothing).  Nine digits fit.  Unlike EntrySize, no sign, no "$" and no
// text after the digits is taken.
int64_t EntryBytesSlowly(std::string_view line);
inline int64_t EntryBytes(std::string_view line) {
  if (line.size() < dir_columns::kSizeLast) return -1;
  if (int64_t size; line_tests::ReadPlainSize(line, &size)) return size;
  return EntryBytesSlowly(line);
}
// The entry is marked DELETE (or DELETED) where its date would be: the
// file is gone, and the entry says so.
inline bool IsDeletedEntry(std::string_view line) {
  constexpr size_t kAt = dir_columns::kDate - 1;
  return !HasDirDate(line) && line.size() > kAt && line.substr(kAt, 6) == "DELETE";
}

// A line that goes on with the entry above it (after its entry line, or
// after another line that goes on with it): columns 1-31 hold blanks only,
// and column 32 is there.  PCBoard shows it as it stands; with "|" in
// column 32 (IsContinuationBar) it carries the description on, otherwise
// it is an uploader line or text that lost its "|".  Any other line ends
// the entry.
inline bool GoesOnWithEntry(std::string_view line) {
  constexpr size_t kIndent = dir_columns::kContinuationBar - 1;
  static_assert(kIndent <= 2 * byte_scan::kBlock);
  if (line.size() < kIndent + 1) return false;
  // Two overlapping blocks of sixteen bytes cover the indent.
  auto blanks = [&line](size_t at) {
    return byte_scan::MarkBits(reinterpret_cast<byte_scan::Block>(
               byte_scan::Load(line.data() + at) == ' ')) == 0xFFFF;
  };
  return blanks(0) && blanks(kIndent - byte_scan::kBlock);
}
// The line has "|" in column 32.
inline bool IsContinuationBar(std::string_view line) {
  return line.size() >= dir_columns::kContinuationBar &&
         line[dir_columns::kContinuationBar - 1] == '|';
}
// The text that a continuation line carries: what follows its "|", without
// the one blank that separates the two.
inline std::string_view ContinuationText(std::string_view line) {
  if (!IsContinuationBar(line)) return std::string_view();
  std::string_view text = line.substr(dir_columns::kContinuationBar);
  if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

#endif  // COMMON_BOARD_LINE_TESTS_H_
