#include "common/board/line_tests.h"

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

}  // namespace

int64_t EntryBytesSlowly(std::string_view line) {
  // Blanks only, as EntrySize trims them: a tab makes no number.
  const std::string_view field =
      line_tests::TrimmedColumns(line, dir_columns::kSizeFirst, dir_columns::kSizeLast, false);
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
