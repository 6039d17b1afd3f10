// Fuzzes the text functions and the line tests with arbitrary lines, and
// checks the properties every caller relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/board/line_tests.h"
#include "common/text/short_string.h"
#include "common/text/text.h"

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  ShortString line(input);
  Check(line.length() <= 255);

  int width = size > 0 ? data[0] : 0;
  Check(PadRight(line, width).length() == width);
  Check(PadLeft(line, width).length() == width);
  Check(CenterPad(line, width).length() == width);
  Check(CenterText(line, width).length() <= width);
  Check(StrToInt(line) == static_cast<int16_t>(static_cast<uint16_t>(StrToLong(line))));
  Check(UpperCase(line).length() == line.length());
  Check(MixCase(line).length() == line.length());
  int words = WordCount(line, ',');
  for (int i = 0; i <= words + 1; ++i) ExtractWord(line, i, i % 2 ? ',' : '-');
  Check(ExtractWord(line, words + 1, ',').empty());
  Trim(line);
  TrimBlanks(line);
  TrimLeft(line);
  TrimRight(line);
  GroupThousands(line);

  ShortString stripped = StripColourCodes(line);
  Check(!stripped.Contains("@X"));
  bool entry = IsEntryLine(line);
  IsListableLine(line);
  IsUploaderLine(line);
  // EntrySize reads plain digits itself and hands the rest to StrToLong:
  // both ways must agree with StrToLong of the trimmed columns.
  ShortString size_field = line.Copy(13, 9);
  while (size_field.Is(1, ' ')) size_field.Delete(1, 1);
  while (size_field.Is(size_field.length(), ' ')) size_field.Truncate(size_field.length() - 1);
  Check(EntrySize(line) == StrToLong(size_field));
  if (entry) {
    ShortString k = SizeInKLine(line);
    Check(k.length() <= 81);
  }
  ShortString copy = line;
  copy.Insert(width, input.substr(0, size / 2));
  copy.Delete(width, static_cast<int>(size % 300));
  Check(copy.length() <= 255);
  return 0;
}
