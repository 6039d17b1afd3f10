/*
 * Implements the helpers of text.h on ShortString, so every text result is cut to 255 bytes.
 * Parsing runs through StrToLong, which StrToInt narrows. Output runs through LongToStr, and the
 * grouping, right-aligning and hundredths writers build on it. The word functions share one
 * separator test, so WordCount and ExtractWord agree on where each word starts.
 */
#include "common/text/text.h"

namespace {

bool IsLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int HexValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The digits of |value| (without sign) written backwards into |out|.
int ReverseDigits(uint64_t value, char* out) {
  int n = 0;
  // A do-while, so a value of 0 still writes the single digit "0".
  do {
    out[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return n;
}

bool SeparatesWord(unsigned char c, char delimiter) {
  // Compared as unsigned codes. With a space delimiter, every control byte separates words and
  // code page 437 bytes above 0x7F never do.
  return c <= static_cast<unsigned char>(delimiter);
}

}  // namespace

ShortString UpperCase(std::string_view text) {
  ShortString result(text);
  for (int i = 0; i < result.length(); ++i) result.data()[i] = UpperChar(result.data()[i]);
  return result;
}

ShortString MixCase(std::string_view text) {
  ShortString result(text);
  bool in_word = false;
  for (int i = 0; i < result.length(); ++i) {
    unsigned char c = result[i];
    if (IsLetter(c)) {
      // Clearing 0x20 upper-cases the first letter of each run of letters, and setting it
      // lower-cases the rest. Any non-letter ends the run, so "o'neil" gives "O'Neil".
      result.data()[i] = static_cast<char>(in_word ? (c | 0x20) : (c & ~0x20));
      in_word = true;
    } else {
      in_word = false;
    }
  }
  return result;
}

int32_t StrToLong(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // A text of spaces alone, or a lone sign, gives 0.
  if (i >= text.size()) return 0;
  if (text[i] == '$') {
    ++i;
    if (i >= text.size()) return 0;
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
      int digit = HexValue(static_cast<unsigned char>(text[i]));
      if (digit < 0) return 0;
      value = value * 16 + static_cast<uint64_t>(digit);
      // Checked after each digit, so more than eight significant hex digits give 0, while leading
      // zeros do no harm.
      if (value > 0xFFFFFFFFull) return 0;
    }
    uint32_t bits = static_cast<uint32_t>(value);
    // Negating in unsigned keeps the 32-bit pattern: "-$1" gives 0xFFFFFFFF, which is returned as
    // -1.
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
  }
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!IsDigit(c)) return 0;
    value = value * 10 + (c - '0');
    // The limit is one above the positive maximum, so that "-2147483648" is accepted. Positive
    // values are held to 2147483647 below.
    if (value > 2147483648ull) return 0;
  }
  if (negative) return static_cast<int32_t>(-static_cast<int64_t>(value));
  if (value > 2147483647ull) return 0;
  return static_cast<int32_t>(value);
}

int16_t StrToInt(std::string_view text) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(StrToLong(text))));
}

ShortString LongToStr(int64_t value) {
  char digits[24];
  // Negating in unsigned gives the magnitude even of the most negative int64, which a signed
  // negation cannot hold.
  uint64_t magnitude = value < 0 ? 0ull - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  int n = ReverseDigits(magnitude, digits);
  ShortString result;
  if (value < 0) result.Append('-');
  while (n > 0) result.Append(digits[--n]);
  return result;
}

ShortString IntToStr(int16_t value) { return LongToStr(value); }
ShortString WordToStr(uint16_t value) { return LongToStr(value); }

ShortString GroupThousands(std::string_view digits) {
  ShortString result(digits);
  int i = result.length();
  // Working from the right keeps the columns still to be visited unchanged. For "1234567", commas
  // go in at position 5 and then at 2, giving "1,234,567".
  while (i > 3) {
    i -= 3;
    result.Insert(i + 1, ",");
  }
  return result;
}

ShortString LongToStrGrouped(int64_t value) {
  // The minus sign is set aside before grouping, so -123 gives "-123" and not "-,123".
  if (value < 0) return "-" + GroupThousands(LongToStr(value).Copy(2, 255));
  return GroupThousands(LongToStr(value));
}

ShortString LongToStrRight(int64_t value, int width) {
  ShortString digits = LongToStr(value);
  if (digits.length() >= width) return digits;
  return Repeat(' ', width - digits.length()) + digits;
}

ShortString PadRight(std::string_view text, int width) {
  if (width <= 0) return ShortString();
  ShortString result(text.substr(0, static_cast<size_t>(width)));
  // A count of 0 appends nothing, so a text of at least |width| bytes comes back cut and unpadded.
  result.Append(width - result.length(), ' ');
  return result;
}

ShortString PadLeft(std::string_view text, int width) {
  if (width <= 0) return ShortString();
  ShortString cut(text.substr(0, static_cast<size_t>(width)));
  return Repeat(' ', width - cut.length()) + cut;
}

ShortString CenterPad(std::string_view text, int width) {
  if (width <= 0) return ShortString();
  ShortString cut(text.substr(0, static_cast<size_t>(width)));
  // Any odd space goes behind: "ab" in width 5 gets one space in front and two behind.
  ShortString result = Repeat(' ', (width - cut.length()) / 2) + cut;
  result.Append(width - result.length(), ' ');
  return result;
}

ShortString CenterText(std::string_view text, int width) {
  if (width <= 0) return ShortString();
  ShortString cut(text.substr(0, static_cast<size_t>(width)));
  // This is CenterPad without the trailing fill, so the result can be shorter than |width|.
  return Repeat(' ', (width - cut.length()) / 2) + cut;
}

int WordCount(std::string_view text, char delimiter) {
  int count = 0;
  size_t i = 0;
  while (true) {
    while (i < text.size() && SeparatesWord(static_cast<unsigned char>(text[i]), delimiter)) ++i;
    // The end test comes after the separators are skipped, so trailing separators add no word and
    // an empty text counts 0.
    if (i >= text.size()) return count;
    while (i < text.size() && !SeparatesWord(static_cast<unsigned char>(text[i]), delimiter)) ++i;
    ++count;
  }
}

ShortString ExtractWord(std::string_view text, int number, char delimiter) {
  if (number < 1) return ShortString();
  int count = 0;
  size_t i = 0;
  while (true) {
    while (i < text.size() && SeparatesWord(static_cast<unsigned char>(text[i]), delimiter)) ++i;
    if (i >= text.size()) return ShortString();
    size_t start = i;
    while (i < text.size() && !SeparatesWord(static_cast<unsigned char>(text[i]), delimiter)) ++i;
    // A |number| past the last word reaches the end test above and gives an empty text.
    if (++count == number) return ShortString(text.substr(start, i - start));
  }
}

namespace {

template <typename Pred>
ShortString TrimBoth(std::string_view text, Pred strip_front, Pred strip_back) {
  size_t begin = 0, end = text.size();
  // A null test leaves that end untouched, which is how TrimLeft and TrimRight strip one side
  // only.
  if (strip_front) while (begin < end && strip_front(static_cast<unsigned char>(text[begin]))) ++begin;
  if (strip_back) while (end > begin && strip_back(static_cast<unsigned char>(text[end - 1]))) --end;
  return ShortString(text.substr(begin, end - begin));
}

using CharTest = bool (*)(unsigned char);
bool IsSpace(unsigned char c) { return c == ' '; }
bool IsSpaceOrTab(unsigned char c) { return c == ' ' || c == '\t'; }
// This takes in NUL, tab, CR and LF as well as the space.
bool IsControlOrSpace(unsigned char c) { return c <= 32; }

}  // namespace

ShortString Trim(std::string_view text) {
  return TrimBoth<CharTest>(text, IsSpace, IsSpace);
}
ShortString TrimBlanks(std::string_view text) {
  return TrimBoth<CharTest>(text, IsSpaceOrTab, IsSpaceOrTab);
}
ShortString TrimLeft(std::string_view text) {
  return TrimBoth<CharTest>(text, IsControlOrSpace, nullptr);
}
ShortString TrimRight(std::string_view text) {
  return TrimBoth<CharTest>(text, nullptr, IsControlOrSpace);
}

ShortString HundredthsToStr(int64_t hundredths) {
  // Negative amounts print as "0.00".
  if (hundredths < 0) hundredths = 0;
  ShortString fraction = LongToStr(hundredths % 100);
  // A one-digit remainder gets a leading zero: 5 gives "0.05", and 1234 gives "12.34".
  if (fraction.length() < 2) fraction = "0" + fraction;
  return LongToStr(hundredths / 100) + "." + fraction;
}
