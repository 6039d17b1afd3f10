/*
 * Tests the ShortString text type and the free text helpers built on it. ShortString holds at most
 * 255 bytes, NULs included, and its Pos, Copy, Insert, Delete and At take 1-based positions with
 * out-of-range arguments clamped or ignored. The helpers cover case changes, text-to-number
 * parsing with an optional $ for hex and a 32-bit range, number formatting, cutting and padding to
 * a width, splitting words at every code up to a delimiter, and three kinds of trimming. The last
 * two groups check the conversion from UTF-8 to code page 437 and the @X colour codes with the
 * screen columns they take.
 */
#include "common/text/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/text/colour_codes.h"
#include "common/text/cp437.h"
#include "common/text/short_string.h"

namespace {

// A ShortString as a std::string, so that failures print the bytes.
std::string S(const ShortString& text) { return text.str(); }

// Repeats a to z, so the byte at any cut shows where the cut fell. In Letters(300), byte 255 is
// 'v' and byte 256 is 'w'.
std::string Letters(size_t n) {
  std::string text(n, ' ');
  for (size_t i = 0; i < n; ++i) text[i] = static_cast<char>('a' + i % 26);
  return text;
}

// --- ShortString: every way of making a text longer keeps 255 bytes.

TEST(ShortString, KeepsTheFirst255BytesWhateverMakesItLonger) {
  // Each way of building a text longer than 255 bytes must end as first255.
  const std::string long_text = Letters(300);
  const std::string first255 = long_text.substr(0, 255);

  ShortString assigned(long_text);
  EXPECT_EQ(S(assigned), first255);
  ShortString reassigned;
  reassigned = std::string_view(long_text);
  EXPECT_EQ(S(reassigned), first255);

  ShortString half(long_text.substr(0, 200));
  // 200 plus 100 bytes make 300, and the sum keeps only the first 255.
  EXPECT_EQ(S(half + ShortString(long_text.substr(200))), first255);
  EXPECT_EQ(S(std::string_view(long_text.substr(0, 200)) + ShortString(long_text.substr(200))),
            first255);
  ShortString appended = half;
  appended += long_text.substr(200);
  EXPECT_EQ(S(appended), first255);

  ShortString full(first255);
  // At 255 bytes, += and Append leave the text unchanged.
  full += 'Z';
  full.Append(3, 'Y');
  EXPECT_EQ(S(full), first255);

  // Inserting in front pushes the tail out, not the inserted text.
  ShortString inserted(std::string(250, 'b'));
  // Ten bytes inserted at position 1 into 250 make 260, so the last five b's are dropped and 245
  // remain.
  inserted.Insert(1, "0123456789");
  EXPECT_EQ(S(inserted), "0123456789" + std::string(245, 'b'));

  // Asking for 300 dashes gives 255 of them.
  EXPECT_EQ(Repeat('-', 300).length(), 255);
}

TEST(ShortString, InsertAtTheEdges) {
  struct Case {
    const char* text;
    int pos;
    const char* insert;
    const char* expected;
  };
  // A position of 1 or less inserts in front; 0 and -5 act like 1. A position past the length
  // appends, and position 3 inserts before the third byte.
  const std::vector<Case> cases = {
      {"abc", 1, "X", "Xabc"},  {"abc", 0, "X", "Xabc"},   {"abc", -5, "X", "Xabc"},
      {"abc", 3, "X", "abXc"},  {"abc", 4, "X", "abcX"},   {"abc", 9, "X", "abcX"},
      {"", 1, "X", "X"},        {"abc", 2, "", "abc"},
  };
  for (const Case& c : cases) {
    ShortString text = c.text;
    text.Insert(c.pos, c.insert);
    EXPECT_EQ(S(text), c.expected) << c.text << " at " << c.pos;
  }
  // The inserted text may be the string itself.
  ShortString self = "abc";
  // The inserted view is the text being changed. The result "a" + "abc" + "bc" shows the inserted
  // bytes are taken before the text moves.
  self.Insert(2, self.view());
  EXPECT_EQ(S(self), "aabcbc");
}

TEST(ShortString, DeleteAtTheEdges) {
  struct Case {
    int pos;
    int count;
    const char* expected;
  };
  // Delete takes a 1-based position. A count running past the end stops at the end, so (4, 99)
  // keeps "abc". A position past the length, or a position or count of zero or less, changes
  // nothing.
  const std::vector<Case> cases = {
      {1, 1, "bcdef"}, {3, 2, "abef"},  {6, 1, "abcde"},  {4, 99, "abc"},
      {7, 1, "abcdef"},  // past the end: nothing happens
      {0, 2, "abcdef"},  {-1, 2, "abcdef"}, {2, 0, "abcdef"}, {2, -3, "abcdef"},
  };
  for (const Case& c : cases) {
    ShortString text = "abcdef";
    text.Delete(c.pos, c.count);
    EXPECT_EQ(S(text), c.expected) << "Delete(" << c.pos << ", " << c.count << ")";
  }
}

TEST(ShortString, CopyPosAndColumns) {
  const ShortString text = "abcdef";
  // Copy takes a 1-based start and a count. The count is cut at the end, a start past the end
  // gives an empty text, and a start of 0 acts like 1.
  EXPECT_EQ(S(text.Copy(2, 3)), "bcd");
  EXPECT_EQ(S(text.Copy(5, 10)), "ef");
  EXPECT_EQ(S(text.Copy(6, 1)), "f");
  EXPECT_EQ(S(text.Copy(7, 1)), "");
  EXPECT_EQ(S(text.Copy(0, 2)), "ab");
  EXPECT_EQ(S(text.Copy(3, 0)), "");
  EXPECT_EQ(S(text.Copy(3, -1)), "");
  EXPECT_EQ(S(text.Copy(1, 255)), "abcdef");

  // Pos gives the 1-based index of the first match, or 0 for no match or an empty needle.
  EXPECT_EQ(text.Pos("cd"), 3);
  EXPECT_EQ(text.Pos("a"), 1);
  EXPECT_EQ(text.Pos("ef"), 5);
  EXPECT_EQ(text.Pos("efg"), 0);
  EXPECT_EQ(text.Pos("x"), 0);
  EXPECT_EQ(text.Pos(""), 0);
  EXPECT_EQ(ShortString().Pos("a"), 0);

  // At gives 0 outside 1 to length, so Is is needed to tell a stored NUL from no character.
  EXPECT_EQ(text.At(1), 'a');
  EXPECT_EQ(text.At(6), 'f');
  EXPECT_EQ(text.At(7), 0);
  EXPECT_EQ(text.At(0), 0);
  EXPECT_TRUE(text.Is(6, 'f'));
  EXPECT_FALSE(text.Is(7, '\0'));  // no character past the end, not even NUL
}

TEST(ShortString, HoldsEveryByteIncludingNul) {
  // The explicit length keeps the NUL. Since text[2] equals 0xFF, bytes read as unsigned values.
  const std::string bytes("a\0\xFF" "b", 4);
  ShortString text = std::string_view(bytes);
  EXPECT_EQ(text.length(), 4);
  EXPECT_EQ(text[1], 0);
  EXPECT_EQ(text[2], 0xFF);
  EXPECT_EQ(text.Pos(std::string_view("\0", 1)), 2);
}

// --- Case changes.

TEST(Text, UpperCaseChangesOnlyAsciiLetters) {
  // Only a to z change. The neighbours [, `, { and ~ and the bytes 0x82, 0x81 and 0xA4 stay as
  // they are.
  EXPECT_EQ(S(UpperCase("abz AZ 09 !@[`{~")), "ABZ AZ 09 !@[`{~");
  EXPECT_EQ(S(UpperCase("\x82\x81\xA4x")), "\x82\x81\xA4X");
}

TEST(Text, MixCaseStartsAWordAfterEveryNonLetter) {
  // Each letter after a non-letter is raised and every other letter lowered. A digit or the byte
  // 0x82 counts as a non-letter, so "4TH" gives "4Th".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"JOHN O'BRIEN-SMITH", "John O'Brien-Smith"},
      {"4TH AVE", "4Th Ave"},
      {"\x82" "COLE", "\x82" "Cole"},
      {"mIxEd", "Mixed"},
      {"a", "A"},
      {"", ""},
      {"x1y", "X1Y"},
      {"@[`{", "@[`{"},  // the neighbours of the letters are no letters
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(S(MixCase(in)), out) << in;
}

// --- Text to number.

TEST(Text, StrToLongGrammar) {
  // Spaces, but not tabs, may lead. A sign then a $ for hex is optional, and nothing may trail.
  // Hex is read as 32 bits, so $FFFFFFFF is -1 and -$FFFFFFFF negates that to 1. Decimal must fit
  // int32, so -2147483648 parses but 2147483648 gives 0.
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {"42", 42},
      {" 42", 42},
      {"   -42", -42},
      {"+7", 7},
      {"-7", -7},
      {"007", 7},
      {"-0", 0},
      {"$1F", 31},
      {"$1f", 31},
      {"-$10", -16},
      {"+$10", 16},
      {"$FFFFFFFF", -1},
      {"-$FFFFFFFF", 1},
      {"$80000000", INT32_MIN},
      {"$00000000FF", 255},  // leading zeros do not count against the 32 bits
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"00000000000000000012", 12},
      // Not numbers: each gives 0.
      {"2147483648", 0},
      {"-2147483649", 0},
      {"$100000000", 0},
      {"99999999999999999999", 0},
      {"42 ", 0},
      {"\t42", 0},
      {"4 2", 0},
      {"- 7", 0},
      {"+-7", 0},
      {"1,234", 0},
      {"12a", 0},
      {"$1G", 0},
      {"0x1F", 0},
      {"", 0},
      {"   ", 0},
      {"-", 0},
      {"+", 0},
      {"$", 0},
      {"-$", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(StrToLong(text), value) << '"' << text << '"';
}

TEST(Text, StrToIntKeepsTheLow16Bits) {
  // The text is parsed as by StrToLong, then the low 16 bits are kept. 70000 is 0x11170, which
  // leaves 0x1170 = 4464, and -32769 leaves 0x7FFF = 32767. An invalid long stays 0.
  const std::vector<std::pair<std::string, int16_t>> cases = {
      {" 42", 42},   {"42 ", 0},          {"+7", 7},        {"-7", -7},
      {"$1F", 31},   {"", 0},             {"-", 0},         {"70000", 4464},
      {"32768", -32768}, {"65535", -1},   {"-32769", 32767}, {"$FFFF", -1},
      {"2147483648", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(StrToInt(text), value) << '"' << text << '"';
}

// --- Number to text.

TEST(Text, NumbersToDecimalText) {
  // LongToStr takes 64-bit values, as the cases of 5000000000 and INT64_MIN show.
  EXPECT_EQ(S(IntToStr(0)), "0");
  EXPECT_EQ(S(IntToStr(-32768)), "-32768");
  EXPECT_EQ(S(IntToStr(32767)), "32767");
  EXPECT_EQ(S(WordToStr(65535)), "65535");
  EXPECT_EQ(S(LongToStr(INT32_MIN)), "-2147483648");
  EXPECT_EQ(S(LongToStr(-5)), "-5");
  // A directory's byte sum can pass 2 GB.
  EXPECT_EQ(S(LongToStr(int64_t{5000000000})), "5000000000");
  EXPECT_EQ(S(LongToStr(INT64_MIN)), "-9223372036854775808");
}

TEST(Text, GroupThousandsCountsFromTheRight) {
  // A comma goes before every third character counted from the right, whatever the characters are.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},           {"1", "1"},           {"123", "123"},
      {"1234", "1,234"},  {"123456", "123,456"}, {"1234567", "1,234,567"},
      {"abcd", "a,bcd"},  // every character counts
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(S(GroupThousands(in)), out) << in;

  // The sign is kept out of the grouping. "-123" stays as it is instead of becoming "-,123".
  EXPECT_EQ(S(LongToStrGrouped(0)), "0");
  EXPECT_EQ(S(LongToStrGrouped(999)), "999");
  EXPECT_EQ(S(LongToStrGrouped(1000)), "1,000");
  EXPECT_EQ(S(LongToStrGrouped(1234567)), "1,234,567");
  EXPECT_EQ(S(LongToStrGrouped(int64_t{5000000000})), "5,000,000,000");
  // A damaged size can be negative: the sign stays in front of the groups.
  EXPECT_EQ(S(LongToStrGrouped(-1234)), "-1,234");
  EXPECT_EQ(S(LongToStrGrouped(-123)), "-123");
}

TEST(Text, LongToStrRightIsNeverCut) {
  // The width is a minimum. A longer number is not cut, and a width of zero or less adds nothing.
  EXPECT_EQ(S(LongToStrRight(123456, 3)), "123456");
  EXPECT_EQ(S(LongToStrRight(5, 4)), "   5");
  EXPECT_EQ(S(LongToStrRight(7, 1)), "7");
  EXPECT_EQ(S(LongToStrRight(-7, 3)), " -7");
  EXPECT_EQ(S(LongToStrRight(7, 0)), "7");
  EXPECT_EQ(S(LongToStrRight(7, -3)), "7");
}

// --- Cutting and filling: the text is cut to the width first.

TEST(Text, CutThenFill) {
  struct Case {
    std::string text;
    int width;
    std::string right, left, center_pad, center_text;
  };
  // Each row gives text, width, then the expected PadRight, PadLeft, CenterPad and CenterText. The
  // centred forms put (width - length) / 2 spaces on the left, rounded down. CenterPad adds the
  // rest on the right: "ab" at width 7 gets 2 on the left and 3 on the right. CenterText adds
  // nothing on the right.
  const std::vector<Case> cases = {
      {"ab", 5, "ab   ", "   ab", " ab  ", " ab"},
      {"ab", 7, "ab     ", "     ab", "  ab   ", "  ab"},
      {"abcdef", 4, "abcd", "abcd", "abcd", "abcd"},
      {"abcd", 4, "abcd", "abcd", "abcd", "abcd"},
      {"", 3, "   ", "   ", "   ", " "},
      {"", 1, " ", " ", " ", ""},
      {"abc", 0, "", "", "", ""},
      {"abc", -2, "", "", "", ""},
      {"a", 2, "a ", " a", "a ", "a"},
      // The cut counts every byte, NULs included.
      {std::string("a\0b", 3), 2, std::string("a\0", 2), std::string("a\0", 2),
       std::string("a\0", 2), std::string("a\0", 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.text + "' width " + std::to_string(c.width));
    EXPECT_EQ(S(PadRight(c.text, c.width)), c.right);
    EXPECT_EQ(S(PadLeft(c.text, c.width)), c.left);
    EXPECT_EQ(S(CenterPad(c.text, c.width)), c.center_pad);
    EXPECT_EQ(S(CenterText(c.text, c.width)), c.center_text);
  }
  // The widest field: a text longer than 255 bytes is cut, then filled.
  const std::string long_text = Letters(300);
  // 300 bytes are cut to the 255-byte width, so no fill follows.
  EXPECT_EQ(S(PadLeft(long_text, 255)), long_text.substr(0, 255));
  EXPECT_EQ(S(PadRight("x", 255)), std::string(254, ' ').insert(0, 1, 'x'));
  // 254 spaces split evenly into 127 on each side.
  EXPECT_EQ(S(CenterPad("x", 255)), std::string(127, ' ') + "x" + std::string(127, ' '));
  // (78 - 0) / 2 gives 39 leading spaces and nothing after them.
  EXPECT_EQ(S(CenterText("", 78)), std::string(39, ' '));
}

// --- Words: a byte whose code is at most the delimiter's separates.

TEST(Text, WordsSplitAtEveryCodeUpToTheDelimiter) {
  // Any byte whose unsigned code is at most the delimiter's separates words, and a run of
  // separators counts as one.
  EXPECT_EQ(WordCount("  one  two ", ' '), 2);
  EXPECT_EQ(WordCount("", ' '), 0);
  EXPECT_EQ(WordCount("   ", ' '), 0);
  EXPECT_EQ(WordCount("a,b c", ','), 3);  // the space separates too
  // The bytes from ! through + are 0x21 to 0x2B, all at or below ',' (0x2C), so the letters a
  // through m make 13 words.
  EXPECT_EQ(WordCount("a!b\"c#d$e%f&g'h(i)j*k+l,m", ','), 13);
  EXPECT_EQ(WordCount("a-b.c", ','), 1);  // "-" and "." come after ","
  EXPECT_EQ(WordCount("one\ttwo\x01three", ' '), 3);
  EXPECT_EQ(WordCount("1-2-5", '-'), 3);
  // Bytes above 0x7F are compared unsigned: they belong to words.
  EXPECT_EQ(WordCount("\x82\xFF \xB3", ' '), 2);
  EXPECT_EQ(WordCount("a\xB3\xC4", '\xB3'), 1);  // only 0xC4 lies above 0xB3

  const std::string text = "one two  three";
  // ExtractWord counts words from 1. An index of 0 or less, or past the last word, gives an empty
  // text.
  EXPECT_EQ(S(ExtractWord(text, 1, ' ')), "one");
  EXPECT_EQ(S(ExtractWord(text, 3, ' ')), "three");
  EXPECT_EQ(S(ExtractWord(text, 4, ' ')), "");
  EXPECT_EQ(S(ExtractWord(text, 0, ' ')), "");
  EXPECT_EQ(S(ExtractWord(text, -1, ' ')), "");
  EXPECT_EQ(S(ExtractWord("a,b c", 2, ',')), "b");
  // With '-' (0x2D) as the delimiter, the spaces separate too, leaving the words "10" and "20".
  EXPECT_EQ(S(ExtractWord(" 10 - 20 ", 2, '-')), "20");
  EXPECT_EQ(S(ExtractWord("\x82\xFF \xB3", 2, ' ')), "\xB3");
}

// --- Trimming: three meanings of "blank".

TEST(Text, TrimmingUsesThreeMeaningsOfBlank) {
  // Trim drops only spaces, TrimBlanks drops spaces and tabs, and TrimLeft and TrimRight drop
  // codes of 32 or less. Trim and TrimBlanks work at both ends, the other two at one end only.
  const std::string mixed = "\t x ";
  EXPECT_EQ(S(Trim(mixed)), "\t x");
  EXPECT_EQ(S(TrimBlanks(mixed)), "x");
  EXPECT_EQ(S(TrimLeft(mixed)), "x ");
  EXPECT_EQ(S(TrimRight(mixed)), "\t x");

  EXPECT_EQ(S(Trim("   ")), "");
  EXPECT_EQ(S(Trim("  a b  ")), "a b");
  EXPECT_EQ(S(Trim(std::string("\0a\0", 3))), std::string("\0a\0", 3));
  EXPECT_EQ(S(TrimBlanks(" \t a\tb \t ")), "a\tb");
  // 0x01 is not blank for TrimBlanks.
  EXPECT_EQ(S(TrimBlanks("\x01 a")), "\x01 a");
  EXPECT_EQ(S(TrimLeft(std::string("\0\x1F a \0", 6))), std::string("a \0", 3));
  EXPECT_EQ(S(TrimRight(std::string("\0 a\x1F\0 ", 6))), std::string("\0 a", 3));
  // 0x21 and bytes above 0x7F are not blank for any of them.
  EXPECT_EQ(S(TrimLeft("!a")), "!a");
  EXPECT_EQ(S(TrimRight("a\xFF")), "a\xFF");

  // A text made only of codes 32 or less, of any length up to 255.
  for (int length : {1, 2, 33, 255}) {
    std::string blanks(static_cast<size_t>(length), ' ');
    // The 33-byte case holds every code from 0 to 32 once, and 255 tests the longest text.
    for (int i = 0; i < length; ++i) blanks[static_cast<size_t>(i)] = static_cast<char>(i % 33);
    EXPECT_EQ(S(TrimLeft(blanks)), "") << length;
    EXPECT_EQ(S(TrimRight(blanks)), "") << length;
  }
}

TEST(Text, HundredthsHaveTwoDecimals) {
  // The value is split by 100, and the remainder gets two digits: 5 gives "0.05".
  EXPECT_EQ(S(HundredthsToStr(0)), "0.00");
  EXPECT_EQ(S(HundredthsToStr(5)), "0.05");
  EXPECT_EQ(S(HundredthsToStr(1234)), "12.34");
  EXPECT_EQ(S(HundredthsToStr(100)), "1.00");
  EXPECT_EQ(S(HundredthsToStr(36000000)), "360000.00");
}

}  // namespace

namespace {

TEST(Cp437, FromUtf8WhereTheCodePageHasTheGlyph) {
  const struct {
    std::string utf8;
    bool converts;
    std::string bytes;
  } cases[] = {
      {"Plain ASCII", true, "Plain ASCII"},
      {"Caf\xC3\xA9 \xE2\x95\x94\xE2\x95\x90", true, "Caf\x82 \xC9\xCD"},  // é, box drawing
      {"\xE2\x82\xAC", false, ""},      // the euro sign: no glyph
      {"\xE2\x98\xBA", false, ""},      // the face of byte 1 is no character to write
      {"\xC3", false, ""},              // cut short
      {"\xC3\x28", false, ""},          // a lead byte without its continuation
      {"\xFF", false, ""},
      {"", true, ""},
  };
  for (const auto& c : cases) {
    std::string bytes = "unchanged";
    // On failure the output string keeps its old content. It changes only when the whole input
    // converts.
    EXPECT_EQ(cp437::FromUtf8(c.utf8, &bytes), c.converts) << c.utf8;
    EXPECT_EQ(bytes, c.converts ? c.bytes : "unchanged") << c.utf8;
  }
}

}  // namespace

namespace {

// A code is @X followed by two hex digits. ScreenColumns counts the bytes outside complete codes:
// "@X@X1F" leaves "@X" for 2, and "@X0F@X0F@X0" leaves the short "@X0" for 3.
TEST(ColourCodes, TheCodeAndTheColumnsItTakes) {
  const struct {
    std::string text;
    bool starts_with_code;
    size_t columns;
  } cases[] = {
      {"@X1F", true, 0},         {"@x1F", false, 4},  // a capital X only
      {"@X1G", false, 4},        {"@X1", false, 3},   // cut short
      {"ab@X1fcd", false, 4},    {"@X@X1F", false, 2},
      {"@@X1F@X07", false, 1},   {"", false, 0},
      {"@X0F@X0F@X0", true, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StartsWithColourCode(c.text), c.starts_with_code) << c.text;
    EXPECT_EQ(ScreenColumns(c.text), c.columns) << c.text;
  }
  // The two hex digits become one attribute byte, and small hex letters are accepted.
  EXPECT_EQ(ColourCodeAttribute("@X1f"), 0x1F);
  EXPECT_EQ(ColourCodeAttribute("@XA0"), 0xA0);
}

}  // namespace
