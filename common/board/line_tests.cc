#include "common/board/line_tests.h"

#include <cstring>

#include "common/text/text.h"

namespace {

bool StartsWith(std::string_view line, std::string_view prefix) {
  return line.substr(0, prefix.size()) == prefix;
}

// True when |text| upper-cased (as UpperCase does) ends with |marker|, a
// text of capitals, blanks and punctuation.
bool EndsWithUpperCased(std::string_view text, std::string_view marker) {
  if (text.size() < marker.size()) return false;
  text.remove_prefix(text.size() - marker.size());
  for (size_t i = 0; i < marker.size(); ++i) {
    if (UpperChar(text[i]) != marker[i]) return false;
  }
  return true;
}

// Columns |from| to |to| (from 1) of |text| without blanks (and tabs, with
// |tabs_too|) at either end; the columns must lie within |text|.
std::string_view TrimmedColumns(std::string_view text, size_t from, size_t to, bool tabs_too) {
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
bool ReadPlainSize(std::string_view text, int64_t* size) {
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

}  // namespace

std::string_view EntryName(std::string_view line) {
  return TrimmedColumns(line, 1, line.size() < dir_columns::kNameWidth ? line.size()
                                                                        : dir_columns::kNameWidth,
                        true);
}

int64_t EntryBytes(std::string_view line) {
  if (line.size() < dir_columns::kSizeLast) return -1;
  if (int64_t size; ReadPlainSize(line, &size)) return size;
  // Blanks only, as EntrySize trims them: a tab makes no number.
  const std::string_view field =
      TrimmedColumns(line, dir_columns::kSizeFirst, dir_columns::kSizeLast, false);
  if (field.empty()) return -1;
  int64_t size = 0;
  for (char c : field) {
    const unsigned digit = static_cast<unsigned char>(c) - '0';
    if (digit > 9) return -1;
    size = size * 10 + digit;
  }
  return size;
}

ShortString StripColourCodes(const ShortString& text) {
  ShortString result(text);
  int at;
  while ((at = result.Pos("@X")) != 0) result.Delete(at, 4);
  return result;
}

bool IsEntryLine(std::string_view line) {
  using dir_columns::kDate;
  if (line.size() < dir_columns::kDescription) return false;
  // Every column tested lies within the line from here on.
  const char* c = line.data();
  if (c[1] == 'i' && c[2] == 'l') return false;
  if (c[0] == '%') return false;
  // Entries and continuation lines alternate at random, so the four tests
  // of a dated entry are taken together, for one branch instead of four
  // (as numbers, so that no compiler takes the "&" for a slip of "&&").
  // MM-DD-YY: the dashes two and five columns after the first digit.
  auto digit = [](char d) -> unsigned { return d >= '0' && d <= '9'; };
  auto dash = [](char d) -> unsigned { return d == '-'; };
  if (dash(c[kDate + 1]) & dash(c[kDate + 4]) & digit(c[dir_columns::kSizeLast - 1]) &
      digit(c[kDate - 1])) {
    return true;
  }
  return line.substr(kDate - 1, 6) == "DELETE";
}

bool IsListableLine(std::string_view line) {
  // Each rule asks for its own character in column 1, so that character
  // alone picks the one rule to test; most lines meet none of them.
  switch (line.empty() ? '\0' : line[0]) {
    case 'F':
      return !StartsWith(line, "Filename");
    case '=':
      return !StartsWith(line, "========");
    case '%':
      return false;
    case '!':
      return line.find(".p") == std::string_view::npos && line.find(".P") == std::string_view::npos;
    case '-':
      return !StartsWith(line, "- ");
    default:
      return true;
  }
}

bool IsUploaderLine(std::string_view line) {
  // Nearly every uploader line is written by the upload itself, with the
  // marker in column 34: that one is told at once.
  constexpr std::string_view kMarker = "Uploaded by:";
  if (line.size() >= dir_columns::kDescription - 1 + kMarker.size() &&
      line.substr(dir_columns::kDescription - 1, kMarker.size()) == kMarker) {
    return true;
  }
  // Every marker ends in ":" and holds no other, so a marker found in the
  // upper-cased line ends at one of the line's ":"s: only the text before
  // each ":" is compared, and most lines hold none at all.
  bool files = false, oldest = false, newest = false;
  const std::string_view text = line;
  for (size_t colon = text.find(':'); colon != std::string_view::npos;
       colon = text.find(':', colon + 1)) {
    const std::string_view upto = text.substr(0, colon + 1);
    if (EndsWithUpperCased(upto, "UPLOADED BY:")) return true;
    files = files || EndsWithUpperCased(upto, "FILES:");
    oldest = oldest || EndsWithUpperCased(upto, "OLDEST:");
    newest = newest || EndsWithUpperCased(upto, "NEWEST:");
  }
  return files && oldest && newest;
}

int32_t EntrySize(std::string_view line) {
  // Every entry of every pass comes here, and nearly every size is blanks
  // and then digits up to column 21: that field is read with no branch on
  // its bytes (the lengths of the sizes vary at random, and a branch on
  // them would go wrong every other entry).
  using dir_columns::kSizeFirst;
  using dir_columns::kSizeLast;
  constexpr int kWidth = kSizeLast - kSizeFirst + 1;
  if (line.size() >= kSizeLast) {
    const char* field = line.data() + kSizeFirst - 1;
    uint32_t value = 0;
    bool digits = false;
    bool plain = true;
    for (int i = 0; i < kWidth; ++i) {
      const unsigned digit = static_cast<unsigned char>(field[i]) - unsigned{'0'};
      const bool is_digit = digit < 10;
      plain &= is_digit | ((field[i] == ' ') & !digits);
      digits |= is_digit;
      value = is_digit ? value * 10 + digit : value;
    }
    if (plain & digits) return static_cast<int32_t>(value);
  }
  // Anything else: columns 13-21 trimmed of blanks at both ends, read by
  // StrToLong (signs, hex and the rest).
  std::string_view field =
      line.size() < kSizeFirst ? std::string_view() : line.substr(kSizeFirst - 1, kWidth);
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  return StrToLong(field);
}

ShortString SizeInKLine(const ShortString& line) {
  using dir_columns::kSizeFirst;
  constexpr int kWidth = dir_columns::kSizeLast - kSizeFirst + 1;
  int32_t bytes = StrToLong(TrimLeft(line.Copy(kSizeFirst, kWidth)));
  // Rounded up in 64 bits: a "$7FFFFFFF" size field must not overflow.
  int64_t kilobytes = (static_cast<int64_t>(bytes) + 1023) / 1024;
  // The size and "k" fill the size columns and the blank after them.
  return line.Copy(1, dir_columns::kNameWidth) + PadLeft(LongToStrGrouped(kilobytes), kWidth) +
         "k " + line.Copy(dir_columns::kDate, 58);
}
