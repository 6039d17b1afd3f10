// PCBoard's colour code, as a caller's screen acts on it: "@X" and two
// hexadecimal digits in either case, the first the background, the second
// the foreground ("@X1F": bright white on blue).  The display interpreter
// colours by it, pcbcheck measures lines and finds codes left of the date
// by it, pcbadd keeps or removes it.
//
// (The batch programs' StripColourCodes, common/board/line_tests.h, keeps
// its own looser rule: any "@X" and the two bytes behind it.)
#ifndef COMMON_TEXT_COLOUR_CODES_H_
#define COMMON_TEXT_COLOUR_CODES_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr size_t kColourCodeLength = 4;

inline bool IsHexDigitByte(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// True when |text| starts with a colour code.
inline bool StartsWithColourCode(std::string_view text) {
  return text.size() >= kColourCodeLength && text[0] == '@' && text[1] == 'X' &&
         IsHexDigitByte(text[2]) && IsHexDigitByte(text[3]);
}

// The screen attribute of the colour code that |text| starts with:
// background * 16 + foreground.
uint8_t ColourCodeAttribute(std::string_view text);

// The columns |text| takes on a caller's screen: its bytes, less the four
// of every colour code.
size_t ScreenColumns(std::string_view text);

#endif  // COMMON_TEXT_COLOUR_CODES_H_
