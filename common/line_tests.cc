/*
 * Tests and reworks lines of a file listing by fixed columns, counted from 1 as Is, At and Copy
 * take them: entry, listable and uploader tests, and the size field in columns 13 to 21, read or
 * rewritten in kilobytes.
 */
#include "common/line_tests.h"

#include <cstring>

#include "common/text.h"

namespace {

bool IsDigitAt(const ShortString& line, int column) {
  unsigned char c = line.At(column);
  return c >= '0' && c <= '9';
}

bool StartsWith(const ShortString& line, std::string_view prefix) {
  return line.view().substr(0, prefix.size()) == prefix;
}

}  // namespace

ShortString StripColourCodes(const ShortString& text) {
  ShortString result(text);
  int at;
  while ((at = result.Pos("@X")) != 0) result.Delete(at, 4);
  return result;
}

bool IsEntryLine(const ShortString& line) {
  if (line.length() < 34) return false;
  if (line.Is(2, 'i') && line.Is(3, 'l')) return false;
  if (line.Is(1, '%')) return false;
  // An entry has digits at columns 21 and 24 and a '-' at 26 and 29; a line at least 34 long that
  // fails this is still an entry when columns 24 to 29 (substr counts from 0) read "DELETE".
  if (line.Is(26, '-') && line.Is(29, '-') && IsDigitAt(line, 21) && IsDigitAt(line, 24)) {
    return true;
  }
  return line.view().substr(23, 6) == "DELETE";
}

bool IsListableLine(const ShortString& line) {
  if (StartsWith(line, "Filename")) return false;
  if (StartsWith(line, "========")) return false;
  if (line.Is(1, '%')) return false;
  if (line.Is(1, '!') && (line.Contains(".p") || line.Contains(".P"))) return false;
  if (StartsWith(line, "- ")) return false;
  return true;
}

bool IsUploaderLine(const ShortString& line) {
  // Every marker ends in ":"; most lines hold none and need no upper-casing.
  if (std::memchr(line.data(), ':', line.size()) == nullptr) return false;
  ShortString upper = UpperCase(line);
  if (upper.Contains("UPLOADED BY:")) return true;
  return upper.Contains("FILES:") && upper.Contains("OLDEST:") && upper.Contains("NEWEST:");
}

int32_t EntrySize(const ShortString& line) { return StrToLong(Trim(line.Copy(13, 9))); }

ShortString SizeInKLine(const ShortString& line) {
  int32_t bytes = StrToLong(TrimLeft(line.Copy(13, 9)));
  // Rounded up in 64 bits: a "$7FFFFFFF" size field must not overflow.
  int64_t kilobytes = (static_cast<int64_t>(bytes) + 1023) / 1024;
  // E.g. 1500 bytes gives (1500 + 1023) / 1024 = 2, which is grouped, padded to 9 characters, and
  // set between columns 1 to 12 and the text from column 24.
  return line.Copy(1, 12) + PadLeft(LongToStrGrouped(kilobytes), 9) + "k " + line.Copy(24, 58);
}
