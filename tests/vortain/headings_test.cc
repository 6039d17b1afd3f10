/*
 * Checks the section headings and closing blocks written by WriteSectionHeading and
 * WriteSectionClosing for styles 1 to 9. Expected lines are written with UTF-8 box glyphs, turned
 * into code page 437 bytes by Cp437 and Lines, and compared in whole, by line widths, or one line
 * at a time. HeadingTest pins the clock through SOURCE_DATE_EPOCH and TZ before any heading is
 * written, so the stamped "As of" date is fixed. R, B and Stored build the runs, blanks and padded
 * descriptions the cases are made of.
 */
#include "common/text/dates.h"
#include "vortain/headings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/text_output.h"
#include "tests/support/board.h"

namespace {

using board_test::Board;

// The expected lines are written with the box glyphs themselves (UTF-8 in
// this file) and turned into the code page 437 bytes the list holds.
std::string Cp437(std::string_view utf8) {
  // The transparent comparator lets find take a string_view piece without building a string for
  // each lookup.
  static const std::map<std::string, char, std::less<>> kGlyphs = {
      {"─", '\xC4'}, {"│", '\xB3'}, {"┌", '\xDA'}, {"┐", '\xBF'}, {"└", '\xC0'}, {"┘", '\xD9'},
      {"├", '\xC3'}, {"┤", '\xB4'}, {"┬", '\xC2'}, {"┴", '\xC1'}, {"═", '\xCD'}, {"║", '\xBA'},
      {"╒", '\xD5'}, {"╓", '\xD6'}, {"╔", '\xC9'}, {"╕", '\xB8'}, {"╖", '\xB7'}, {"╗", '\xBB'},
      {"╘", '\xD4'}, {"╙", '\xD3'}, {"╚", '\xC8'}, {"╛", '\xBE'}, {"╜", '\xBD'}, {"╝", '\xBC'},
      {"╞", '\xC6'}, {"╟", '\xC7'}, {"╡", '\xB5'}, {"╢", '\xB6'}, {"╤", '\xD1'}, {"╥", '\xD2'},
      {"╧", '\xCF'}, {"╨", '\xD0'}, {"░", '\xB0'}, {"▒", '\xB1'}, {"▓", '\xB2'}, {"█", '\xDB'},
      {"▄", '\xDC'}, {"▀", '\xDF'}, {"▌", '\xDD'}, {"■", '\xFE'},
  };
  std::string bytes;
  for (size_t i = 0; i < utf8.size();) {
    // ASCII bytes pass through unchanged.
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      bytes += utf8[i++];
      continue;
    }
    // Near the end of the input the piece can be shorter than three bytes; it then fails the
    // lookup and is reported.
    auto glyph = kGlyphs.find(utf8.substr(i, 3));  // all of them are three bytes long
    EXPECT_NE(glyph, kGlyphs.end()) << "no glyph at byte " << i << " of " << utf8;
    // Stops at the first unknown glyph so one bad sequence gives one failure, and the shortened
    // result shows up in the comparison.
    if (glyph == kGlyphs.end()) return bytes;
    bytes += glyph->second;
    i += 3;
  }
  return bytes;
}

// |count| × |piece|: a glyph run or blanks.
std::string R(int count, std::string_view piece) {
  std::string run;
  // A count of zero or less gives an empty run.
  for (int i = 0; i < count; ++i) run += piece;
  return run;
}
std::string B(int count) { return std::string(count, ' '); }

std::string Lines(const std::vector<std::string>& utf8_lines) {
  std::string bytes;
  // Each line ends in CR LF, the line end these tests read back from the written list.
  for (const std::string& line : utf8_lines) bytes += Cp437(line) + "\r\n";
  return bytes;
}

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Splits only on CR LF pairs; any text after the last pair is not returned and is reported by
  // the check below.
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << "the last line has no CR LF";
  return lines;
}

SectionValues Values(std::string_view board, std::string_view section, int32_t kilobytes,
                     int32_t entries, int32_t dirno, int64_t bytes, int16_t style) {
  // Arguments follow the SectionValues field order: board, section, kilobytes, entries, dirno,
  // bytes, style.
  return SectionValues{board, section, kilobytes, entries, dirno, bytes, style};
}

// A 35-byte DIR.LST description as stored: the text and blanks behind it.
std::string Stored(std::string text) {
  // Pads with blanks or cuts to 35 bytes.
  text.resize(35, ' ');
  return text;
}

// "Quiet Harbor BBS", "Utilities and tools", 1234 files of 5,678,901 bytes.
SectionValues Typical(int16_t style) {
  // 5545 is 5,678,901 / 1024 = 5545.8 rounded down. Depending on the style the headings show the
  // 1234 entries as "1,234" or "1234".
  return Values("Quiet Harbor BBS", Stored("Utilities and tools"), 5545, 1234, 7, 5678901, style);
}

class HeadingTest : public ::testing::Test {
 protected:
  // Headings stamp the current date and time: fix them to 03-15-2026 12:00.
  static void SetUpTestSuite() {
    // The variables must be set before ReloadClockSettings and tzset read them; otherwise the
    // headings would stamp the real time.
    setenv("SOURCE_DATE_EPOCH", std::to_string(board_test::kTestEpoch).c_str(), 1);
    setenv("TZ", "UTC", 1);
    ReloadClockSettings();
    tzset();
  }

  // Bit flags, so kBoth writes the heading and then the closing block.
  enum Parts { kHeading = 1, kClosing = 2, kBoth = 3 };

  // What the heading and the closing block write, or one of them.
  std::string Write(const SectionValues& values, Parts parts = kBoth) {
    // A fresh board and file per call, so the result holds only what these calls wrote.
    Board board;
    TextOutput list;
    EXPECT_TRUE(list.Create(board.Path("LIST.TXT")));
    if (parts & kHeading) WriteSectionHeading(list, values);
    if (parts & kClosing) WriteSectionClosing(list, values);
    EXPECT_TRUE(list.Close());
    return board.Read("LIST.TXT");
  }
};

struct DesignCase {
  int16_t style;
  std::vector<std::string> lines;  // heading, then the closing block if any
};

TEST_F(HeadingTest, DrawsEachDesignWithItsClosingBlock) {
  // The 19-letter description padded to the 36 columns these frames give the section field.
  const std::string S36 = "Utilities and tools" + B(17);
  const std::string up = R(5, "░") + R(5, "▒") + R(5, "▓") + R(5, "█");
  const std::string down = R(5, "█") + R(5, "▓") + R(5, "▒") + R(5, "░");
  const std::string checks = "▀▄▀▄▀▄▀▄▀▄▀";
  const std::vector<DesignCase> cases = {
      {1,
       {"",
        "┌─┬" + R(17, "─") + "┬─┐ ",
        "│ │     Vortain     │ │ ",
        "│ │   version 1.6   │ │     " + R(48, "─"),
        "│ │" + B(17) + "│ │     Quiet Harbor BBS",
        "│ │" + B(17) + "│ │     Area..: 7",
        "│ └" + R(17, "─") + "┘ │     Desc..: Utilities and tools" + B(16),
        "│" + B(21) + "│     Files.: 1,234",
        "│    " + R(12, "▄") + "───┐ │     Bytes.: 5,678,901",
        "│    █▌  " + R(8, "█") + "   │ │     As of 03-15-2026 at 12:00",
        "│    █▌  " + R(8, "█") + "   │ │     " + R(48, "─"),
        "└" + R(4, "─") + R(12, "▀") + "───┴─┘",
        "╒" + R(77, "═") + "╗",
        "│ File Name     Size     Date" + B(18) + "File Description" + B(15) + "║",
        "└" + R(77, "─") + "╜"}},
      {2,
       {R(79, "═"),
        B(31) + "Quiet Harbor BBS",
        R(11, "═") + "╤" + R(40, "═") + "╤" + R(26, "═"),
        "  #: 7     │ " + S36 + "   │ As of 03-15-2026 at 12:00 ",
        R(11, "─") + "┴" + R(11, "─") + "┬" + R(28, "─") + "┴──┬" + R(23, "─"),
        "  " + up + " │" + B(5) + "5545kb in 1234 files" + B(6) + "│ " + down + "  ",
        R(23, "─") + "┴" + R(31, "─") + "┴" + R(23, "─"),
        "File Name       Size     Date    Description of File Contents" + B(13),
        R(79, "═")}},
      {3,
       {"",
        "╒" + R(77, "═") + "╕",
        "│" + B(30) + "Quiet Harbor BBS" + B(31) + "│",
        "╞" + R(10, "═") + "╤" + R(66, "═") + "╡",
        "│ Dir 7    │ " + S36 + B(29) + "│",
        "├" + R(10, "─") + "┴" + R(13, "─") + "┬" + R(23, "─") + "┬" + R(28, "─") + "┤",
        "│ Files:" + B(12) + "1234 │ Bytes:" + B(6) + "5,678,901 │ As of 03-15-2026 at 12:00  │",
        "╞" + R(12, "═") + "╤" + R(7, "═") + "╤═══╧" + R(6, "═") + "╤" + R(16, "═") + "╧" +
            R(28, "═") + "╡",
        "│ File Name  │  Size │   Date   │ Description of File Contents" + B(16) + "│",
        "╘" + R(12, "═") + "╧" + R(7, "═") + "╧" + R(10, "═") + "╧" + R(45, "═") + "╛"}},
      {4,
       {"",
        "╓" + R(14, "─") + "╥" + R(62, "─") + "╖",
        "║ Area 7       ║ " + S36 + "  " + B(5) + "1234 files 5545kb ║",
        "╙" + R(14, "─") + "╨" + R(62, "─") + "╜"}},
      {5,
       {R(79, "-"),
        B(31) + "Quiet Harbor BBS",
        " ",
        B(25) + "Area 7 - Utilities and tools",
        " ",
        B(29) + "5545kb in 1234 files",
        " ",
        "  File Name     Size     Date     Description of File Contents" + B(17),
        R(79, "-")}},
      {6,
       {"",
        "╒" + R(76, "═") + "╕",
        "│░░░▒▒▒▓▓▓" + B(21) + "Quiet Harbor BBS" + B(21) + "▓▓▓▒▒▒░░░│",
        "│" + B(24) + "Area 7 - Utilities and tools" + B(24) + "│",
        "├" + R(76, "─") + "┤",
        "│ File Name      Size    Date    File Description    " + B(4) +
            "03-15-2026 at 12:00 │",
        "╘" + R(76, "═") + "╛",
        // closing block
        "╒" + R(76, "═") + "╕",
        "│░░░▒▒▒▓▓▓" + B(17) + "1234 files using 5545Kb" + B(18) + "▓▓▓▒▒▒░░░│",
        "╘" + R(76, "═") + "╛",
        ""}},
      {7,
       {"",
        "╒" + R(77, "═") + "╕",
        "│" + checks + B(19) + "Quiet Harbor BBS" + B(20) + checks + "│",
        "│" + checks + " " + B(12) + "Area 7 ■ Utilities and tools" + B(13) + " " + checks + "│",
        "│" + checks + " Files.: 1234      " + B(18) + "Bytes.: 5,678,901 " + checks + "│",
        "╘" + R(77, "═") + "╛",
        "  File Name    Size      Date    File Description" + B(11) + "03-15-2026 at 12:00",
        R(79, "═")}},
      {8,
       {"",
        "╒" + R(9, "═") + "╤" + R(67, "═") + "╕",
        "│ #7      │ Utilities and tools" + B(25) + "  03-15-2026 at 12:00 │",
        "├" + R(9, "─") + "┴" + R(10, "─") + "┬" + R(35, "─") + "┬" + R(20, "─") + "┤",
        "│" + up + "│" + B(7) + "5545 kb in 1234 files" + B(7) + "│" + down + "│",
        "╘" + R(20, "═") + "╧" + R(35, "═") + "╧" + R(20, "═") + "╛"}},
      {9,
       {"",
        "╔" + R(77, "═") + "╗",
        "║ Area: 7" + B(24) + B(45) + "║",
        "╟" + R(77, "─") + "╢",
        "║     : Utilities and tools" + B(25) + B(26) + "║",
        "╚" + R(77, "═") + "╝",
        "",
        // closing block
        B(21) + "1234 files in this area (5545 KBytes)" + B(21),
        ""}},
  };
  for (const DesignCase& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.style));
    std::string written = Write(Typical(c.style));
    EXPECT_EQ(written, Lines(c.lines));
    // Style 5 is drawn in plain ASCII, so every byte must be below 0x80.
    if (c.style == 5) {
      for (char byte : written) EXPECT_LT(static_cast<unsigned char>(byte), 0x80);
    }
  }
}

TEST_F(HeadingTest, StylesOutsideOneToNineWriteNothing) {
  // Styles outside 1 to 9 write nothing at all.
  for (int16_t style : {-1, 0, 10, 32767}) {
    EXPECT_EQ(Write(Typical(style)), "") << "style " << style;
  }
  // Only styles 6 and 9 have a closing block; every other style writes nothing for it.
  for (int16_t style : {1, 2, 3, 4, 5, 7, 8}) {
    EXPECT_EQ(Write(Typical(style), kClosing), "") << "closing of style " << style;
  }
}

// The frames keep their width whatever the values: each line's length, -1
// where the line grows with its values.
struct WidthCase {
  int16_t style;
  std::vector<int> heading;
  std::vector<int> closing;
};

TEST_F(HeadingTest, FramedLinesKeepTheirWidth) {
  // Line counts are fixed per style; 0 marks an empty line. In the same table, style 2's fourth
  // line is 80 wide and style 6 frames are 78.
  const std::vector<WidthCase> cases = {
      {1, {0, 24, 24, 76, -1, -1, -1, -1, -1, -1, 76, 23, 79, 79, 79}, {}},
      {2, {79, -1, 79, 80, 79, 79, 79, 74, 79}, {}},
      {3, {0, 79, 79, 79, 79, 79, 79, 79, 79, 79}, {}},
      {4, {0, 79, 79, 79}, {}},
      {5, {79, -1, 1, -1, 1, -1, 1, 79, 79}, {}},
      {6, {0, 78, 78, 78, 78, 78, 78}, {78, 78, 78, 0}},
      {7, {0, 79, 79, 79, 79, 79, 79, 79}, {}},
      {8, {0, 79, 79, 79, 79, 79}, {}},
      {9, {0, 79, 79, 79, 79, 79, 0}, {79, 0}},
  };
  // One extreme has a 120-letter board, a blank-free 35-byte section and the largest values; the
  // other has everything empty or zero.
  const std::string long_board(120, 'N');
  const std::string full_section = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678";  // 35, no blanks
  for (const WidthCase& c : cases) {
    const std::vector<SectionValues> extremes = {
        Values(long_board, full_section, INT32_MAX, INT32_MAX, 123456, INT64_MAX, c.style),
        Values("", "", 0, 0, 0, 0, c.style),
    };
    for (const SectionValues& values : extremes) {
      SCOPED_TRACE("style " + std::to_string(c.style) + ", board of " +
                   std::to_string(values.board.length()));
      std::vector<std::string> lines = SplitLines(Write(values));
      std::vector<int> expected = c.heading;
      expected.insert(expected.end(), c.closing.begin(), c.closing.end());
      ASSERT_EQ(lines.size(), expected.size());
      for (size_t i = 0; i < lines.size(); ++i) {
        // Lines that grow with their values are only counted, not measured.
        if (expected[i] < 0) continue;
        EXPECT_EQ(lines[i].size(), size_t(expected[i])) << "line " << i + 1;
      }
    }
  }
}

// Single lines under values that test the cutting, the kilobytes and the
// trimming of the section name.
struct LineCase {
  const char* what;
  SectionValues values;
  size_t line;  // 1-based, the closing block's lines follow the heading's
  std::string expected;
};

TEST_F(HeadingTest, CutsDerivesAndTrimsTheFields) {
  const std::string board = "Quiet Harbor BBS";
  const std::string name50 = "Fifty characters of section name, all of them kept";
  // A leading space and tab, then tabs and blanks after "Tools", padded to 35 bytes.
  const std::string tabbed = Stored(" \tTools\t");
  auto with = [&](std::string_view section, int32_t dirno, int16_t style) {
    return Values(board, section, 5545, 1234, dirno, 5678901, style);
  };
  // 1536 bytes passed with 1 kilobyte and 2 entries, the rounded-down figure the headings print.
  auto small = [&](int16_t style) { return Values(board, Stored("Misc"), 1, 2, 7, 1536, style); };
  // These cases pin the cuts. The section is cut to 36 in styles 2 to 4 and to 44 in 8 and 9, but
  // left whole in style 1. The board is cut to 79 in style 2 and to 58 in style 6. Directory
  // 123456 keeps all six digits in style 2 but only five in style 3.
  const std::vector<LineCase> cases = {
      // Long names: cut in the framed fields, whole in the logo panel.
      {"logo panel board", Values(std::string(120, 'N'), "", 0, 0, 7, 0, 1), 5,
       "│ │" + B(17) + "│ │     " + std::string(120, 'N')},
      {"logo panel section", with(name50, 7, 1), 7,
       "│ └" + R(17, "─") + "┘ │     Desc..: " + name50},
      {"ruled band board", Values(std::string(90, 'N'), "", 0, 0, 7, 0, 2), 2,
       std::string(79, 'N')},
      {"ruled band section", with(name50, 7, 2), 4,
       "  #: 7     │ " + name50.substr(0, 36) + "   │ As of 03-15-2026 at 12:00 "},
      {"grid frame section", with(name50, 7, 3), 5,
       "│ Dir 7    │ " + name50.substr(0, 36) + B(29) + "│"},
      {"area bar section", with(name50, 7, 4), 3,
       "║ Area 7       ║ " + name50.substr(0, 36) + "  " + B(5) + "1234 files 5545kb ║"},
      {"numbered grid section", with(name50, 7, 8), 3,
       "│ #7      │ " + name50.substr(0, 44) + "  03-15-2026 at 12:00 │"},
      {"double frame section", with(name50, 7, 9), 5,
       "║     : " + name50.substr(0, 44) + B(26) + "║"},
      {"shaded box board", Values(std::string(90, 'N'), "", 0, 0, 7, 0, 6), 3,
       "│░░░▒▒▒▓▓▓" + std::string(58, 'N') + "▓▓▓▒▒▒░░░│"},
      // A NUL-filled description reaches the list as blanks.
      {"grid frame NUL fill", with(std::string("Misc") + std::string(31, '\0'), 7, 3), 5,
       "│ Dir 7    │ Misc" + B(32) + B(29) + "│"},
      // Six-digit directory numbers.
      {"grid frame dirno", with(Stored("Misc"), 123456, 3), 5,
       "│ Dir 12345│ Misc" + B(32) + B(29) + "│"},
      {"ruled band dirno", with(Stored("Misc"), 123456, 2), 4,
       "  #: 123456│ Misc" + B(32) + "   │ As of 03-15-2026 at 12:00 "},
      // 1536 bytes in 2 entries: kilobytes rounded down.
      {"ruled band kb", small(2), 6,
       "  " + R(5, "░") + R(5, "▒") + R(5, "▓") + R(5, "█") + " │" + B(8) + "1kb in 2 files" +
           B(9) + "│ " + R(5, "█") + R(5, "▓") + R(5, "▒") + R(5, "░") + "  "},
      {"area bar kb", small(4), 3,
       "║ Area 7       ║ Misc" + B(32) + "  " + B(11) + "2 files 1kb ║"},
      {"numbered grid kb", small(8), 5,
       "│" + R(5, "░") + R(5, "▒") + R(5, "▓") + R(5, "█") + "│" + B(10) + "1 kb in 2 files" +
           B(10) + "│" + R(5, "█") + R(5, "▓") + R(5, "▒") + R(5, "░") + "│"},
      {"shaded box closing kb", small(6), 9,
       "│░░░▒▒▒▓▓▓" + B(20) + "2 files using 1Kb" + B(21) + "▓▓▓▒▒▒░░░│"},
      // The section name " \tTools\t" and its blanks: kept in the fixed
      // fields, spaces trimmed where it is centred, tabs too where it is
      // left-aligned after a label.
      {"logo panel keeps blanks", with(tabbed, 7, 1), 7,
       "│ └" + R(17, "─") + "┘ │     Desc..: " + tabbed},
      {"ruled band keeps blanks", with(tabbed, 7, 2), 4,
       "  #: 7     │ " + tabbed + " " + "   │ As of 03-15-2026 at 12:00 "},
      {"grid frame keeps blanks", with(tabbed, 7, 3), 5,
       "│ Dir 7    │ " + tabbed + " " + B(29) + "│"},
      {"area bar keeps blanks", with(tabbed, 7, 4), 3,
       "║ Area 7       ║ " + tabbed + " " + "  " + B(5) + "1234 files 5545kb ║"},
      {"plain text trims spaces", with(tabbed, 7, 5), 4, B(31) + "Area 7 - \tTools\t"},
      {"shaded box trims spaces", with(tabbed, 7, 6), 4,
       "│" + B(30) + "Area 7 - \tTools\t" + B(30) + "│"},
      {"checker frame trims spaces", with(tabbed, 7, 7), 4,
       "│▀▄▀▄▀▄▀▄▀▄▀ " + B(18) + "Area 7 ■ \tTools\t" + B(19) + " ▀▄▀▄▀▄▀▄▀▄▀│"},
      {"numbered grid trims blanks", with(tabbed, 7, 8), 3,
       "│ #7      │ Tools" + B(39) + "  03-15-2026 at 12:00 │"},
      {"double frame trims blanks", with(tabbed, 7, 9), 5,
       "║     : Tools" + B(39) + B(26) + "║"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = SplitLines(Write(c.values));
    ASSERT_GE(lines.size(), c.line);
    // Only the expected text goes through Cp437; the written line is already in code page 437
    // bytes.
    EXPECT_EQ(lines[c.line - 1], Cp437(c.expected));
  }
}

}  // namespace
