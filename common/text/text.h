// Text and number formatting shared by the three programs.
//
// Every column of every output is made with these functions, so their
// cutting and filling rules decide the layout of all lists, headings and
// bulletins.  All of them are pure: they take a text and return a new one.
//
// "Blank" means three different things here, and each function says which:
//   - the space alone (0x20): Trim;
//   - space and tab: TrimBlanks;
//   - every byte of code 32 or less: TrimLeft, TrimRight.
#ifndef COMMON_TEXT_TEXT_H_
#define COMMON_TEXT_TEXT_H_

#include <cstdint>
#include <string_view>

#include "common/text/short_string.h"

// Case changes.  Only the ASCII letters change; code page 437 letters above
// 0x7F are no letters here.
ShortString UpperCase(std::string_view text);
ShortString MixCase(std::string_view text);
inline char UpperChar(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c;
}
inline bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Text to number.  Grammar: leading spaces, an optional sign, then decimal
// digits or "$" and hexadecimal digits, running to the end of the text.
// Anything else, or a value out of range, gives 0.
int32_t StrToLong(std::string_view text);
// As StrToLong, keeping the low 16 bits of the value (70000 gives 4464).
int16_t StrToInt(std::string_view text);

// Number to text: decimal, no blanks, a minus sign when negative.  LongToStr
// also takes the 64-bit byte sums of a directory.
ShortString IntToStr(int16_t value);
ShortString WordToStr(uint16_t value);
ShortString LongToStr(int64_t value);
// "," in front of every third character counted from the right.
ShortString GroupThousands(std::string_view digits);
ShortString LongToStrGrouped(int64_t value);
// Spaces in front up to |width|; a longer number stays whole.
ShortString LongToStrRight(int64_t value, int width);

// Cutting and filling.  Each first cuts the text to its first |width| bytes
// (nothing when |width| is 0 or less).
ShortString PadRight(std::string_view text, int width);
ShortString PadLeft(std::string_view text, int width);
ShortString CenterPad(std::string_view text, int width);
ShortString CenterText(std::string_view text, int width);

// Words: a byte whose code is at most the delimiter's code separates words.
int WordCount(std::string_view text, char delimiter);
ShortString ExtractWord(std::string_view text, int number, char delimiter);

// Trimming.
ShortString Trim(std::string_view text);        // spaces only
ShortString TrimBlanks(std::string_view text);  // spaces and tabs
ShortString TrimLeft(std::string_view text);    // code 32 or less, front
ShortString TrimRight(std::string_view text);   // code 32 or less, end

// A non-negative amount of hundredths written with exactly two decimals
// ("12.34", "0.05").
ShortString HundredthsToStr(int64_t hundredths);

#endif  // COMMON_TEXT_TEXT_H_
