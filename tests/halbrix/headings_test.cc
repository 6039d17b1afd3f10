// The heading files, byte for byte, in all nine styles.  The expected lines
// are written here from the published line lists, with the glyphs as they
// look, and compared with what the real program writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/halbrix/halbrix_fixture.h"
#include "tests/support/board.h"

namespace halbrix_test {
namespace {

using board_test::Board;
using board_test::DaysAgo;
using board_test::EntryLine;
using board_test::kTestDate;
using board_test::kTestTime;

struct Case {
  const char* label;
  std::string board_name;
  // This may hold NULs. RunStyle copies it into the record unchanged.
  std::string description;  // the 35 bytes as stored in DIR.LST
  std::vector<int64_t> sizes;
  // What the heading shows of them.
  std::string entries, grouped, kb_up, kb_down;
};

// Blanks are spelled out with Sp so the expected lines keep their exact widths visible.
std::string Sp(int n) { return std::string(n, ' '); }

// Trimming as the styles use it.
std::string TrimSpaces(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  // Blanks are removed from both ends, but tabs and NULs stay.
  return s;
}
// Blanks and tabs are trimmed from both ends. NULs stay and later turn into blanks.
std::string TrimSpacesTabs(std::string s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.erase(0, 1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}
// Any trailing byte up to 32 is dropped, NUL and tab included. The cast keeps high bytes such as
// code page 437 glyphs from counting as control bytes.
std::string TrimControlRight(std::string s) {
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.pop_back();
  return s;
}

// The lines of the heading file of directory 1 in |style|, "@CLS@" in
// front of the first.
std::vector<std::string> Expected(int style, const Case& c) {
  const std::string& name = c.board_name;
  const std::string& desc = c.description;
  // The board holds only directory 1, so the area number is always "1".
  const std::string n = "1";
  const std::string date = kTestDate;
  const std::string time = kTestTime;
  std::vector<std::string> l;
  // Widths in Centre, PadR and PadL count UTF-8 and colour-code bytes as they stand before
  // conversion. Only plain ASCII fields are passed through them, apart from code-carrying strings
  // like s2.
  switch (style) {
    case 1:
      // An 11-line logo box, with the board facts beside it, then a blank line and a three-line
      // column header.
      l = {
          "@X17┌─┬" + Rep("─", 17) + "┬─┐@X07",
          "@X17│ │     Vortain     │ │@X07",
          "@X17│ │" + Centre("version 1.6", 17) + "│ │@X07    @X01 " + Rep("─", 48) + "@X01",
          "@X17│ │" + Sp(17) + "│ │@X0F     " + name,
          "@X17│ │" + Sp(17) + "│ │@X07     @X0AArea..:@X0F " + n,
          "@X17│ └" + Rep("─", 17) + "┘ │@X07     @X0ADesc..:@X0F " + desc,
          "@X17│" + Sp(21) + "│@X07     @X0AFiles.:@X0F@X0E " + c.entries,
          "@X17│    " + Rep("▄", 12) + "───┐ │@X07     @X0ABytes.:@X0E " + c.grouped,
          "@X17│    █▌  " + Rep("█", 8) + "   │ │@X07     @X0AAs of@X0F " + date + "@X0A at@X0F " + time,
          "@X17│    █▌  " + Rep("█", 8) + "   │ │@X07     @X01" + Rep("─", 48) + "@X01",
          "@X17└────" + Rep("▀", 12) + "───┴─┘@X07",
          "",
          "@X7F╒" + Rep("═", 77) + "@X70╗@X07",
          "@X7F│ @X71File Name     Size     Date" + Sp(18) + "File Description" + Sp(15) + "@X70║@X07",
          "@X7F└@X70" + Rep("─", 77) + "╜@X07",
      };
      break;
    case 2: {
      // The colour codes inside s2 count towards the 43-byte centring field, so the visible text
      // sits off centre by their length.
      std::string s2 = c.kb_up + " @X0Akb in@X0F " + c.entries + " @X0Afiles";
      l = {
          "@X01" + Rep("═", 79),
          "@X0A" + CentreFront(name, 79),
          "@X01" + Rep("═", 11) + "╤" + Rep("═", 40) + "╤" + Rep("═", 26),
          "@X0A  #:@X0F " + PadR(n, 6) + "@X01│@X0F " + PadR(desc, 36) + "   @X01│@X0A As of @X0F" + date +
              " @X0Aat@X0F " + time + " ",
          "@X01" + Rep("─", 11) + "┴" + Rep("─", 11) + "┬" + Rep("─", 28) + "┴──┬" + Rep("─", 23),
          "@X05  ░░░░░▒▒▒▒▒@X0D▓▓▓▓▓█████@X01 │@X0F" + Centre(s2, 43) + "@X01│@X0D █████▓▓▓▓▓@X05▒▒▒▒▒░░░░░  ",
          "@X01" + Rep("─", 23) + "┴" + Rep("─", 31) + "┴" + Rep("─", 23),
          "",
          "@X0CFile Name" + Sp(7) + "Size     Date    Description of File Contents" + Sp(13),
          "@X01" + Rep("═", 79),
      };
      break;
    }
    case 3:
      l = {
          "@X31╒" + Rep("═", 77) + "╕@X07",
          "@X31│@X3F" + Centre(name, 77) + "@X31│@X07",
          "@X31╞" + Rep("═", 10) + "╤" + Rep("═", 66) + "╡@X07",
          "@X31│ Dir@X3F " + PadR(n, 5) + "@X31│@X3F " + PadR(desc, 36) + Sp(29) + "@X31│@X07",
          "@X31├" + Rep("─", 10) + "┴" + Rep("─", 13) + "┬" + Rep("─", 23) + "┬" + Rep("─", 28) + "┤@X07",
          "@X31│ Files:@X3F" + PadL(c.entries, 16) + " @X31│ Bytes:@X3F" + PadL(c.grouped, 15) +
              " @X31│ As of@X3F " + date + "@X31 at@X3F " + time + "  @X31│@X01",
          "@X31╞" + Rep("═", 12) + "╤" + Rep("═", 7) + "╤═══╧" + Rep("═", 6) + "╤" + Rep("═", 16) + "╧" +
              Rep("═", 28) + "╡@X07",
          "@X31│ @X3FFile Name  @X31│@X3F  Size@X31 │@X3F   Date  @X31 │@X3F Description of File Contents" +
              Sp(15) + "@X31 │@X07",
          "@X31╘" + Rep("═", 12) + "╧" + Rep("═", 7) + "╧" + Rep("═", 10) + "╧" + Rep("═", 45) + "╛@X07",
      };
      break;
    case 4: {
      // The count text, codes included, is right-aligned in 34 bytes.
      std::string s4 = c.entries + " @X0Afiles@X0F " + c.kb_up + " @X0Akb";
      l = {
          "@X09╓" + Rep("─", 14) + "╥" + Rep("─", 62) + "╖",
          "@X09║@X0A Area@X0F " + PadR(n, 7) + " @X09║@X0A " + PadR(desc, 36) + " @X0F " + PadL(s4, 34) +
              "@X09 ║",
          "╙" + Rep("─", 14) + "╨" + Rep("─", 62) + "╜@X07",
      };
      break;
    }
    case 5: {
      // Style 5 has no colour codes at all. For the first case, a5 is "Area 1 - Utilities".
      std::string a5 = "Area " + n + " - " + TrimSpaces(desc);
      std::string b5 = c.grouped + " bytes in " + c.entries + " files";
      l = {
          std::string(79, '-'), CentreFront(name, 79), "", CentreFront(a5, 79), "", CentreFront(b5, 79), "",
          "  File Name     Size     Date     Description of File Contents" + Sp(17), std::string(79, '-'),
      };
      break;
    }
    case 6: {
      // After centring in 76 bytes, 6 blanks are added on each side. The codes in a6 and b6 take
      // part in the 76.
      std::string a6 = "Area@X0C " + n + "@X09 - @X0C" + TrimSpaces(desc);
      std::string b6 = c.entries + "@X09 files using@X0C " + c.kb_down + "@X09 kb";
      l = {
          "",
          "@X0F╒" + Rep("═", 75) + "@X07═@X08╕",
          "@X0F│@X09░░░▒▒▒▓▓▓@X0D" + Centre(name, 58) + "@X09▓▓▓▒▒▒░░░@X08│",
          "@X0F│@X09" + Sp(6) + Centre(a6, 76) + Sp(6) + "@X08│",
          "@X0F├@X08·@X09" + Rep("─", 74) + "·@X08┤",
          "@X0F│@X0C" + Sp(6) + Centre(b6, 76) + Sp(6) + "@X08│",
          "@X0F╘@X07═@X08" + Rep("═", 75) + "╛",
          "",
          "@X0F╒" + Rep("═", 75) + "@X07═@X08╕",
          "@X0F│@X0A File Name" + Sp(6) + "Size    Date    File Description" + Sp(28) + "@X08│",
          "@X0F╘@X07═@X08" + Rep("═", 75) + "╛@X07",
      };
      break;
    }
    case 7: {
      // The square is one byte wide in the centred field.
      std::string a7 = "Area @X0B" + n + "@X09 \xFE @X0B" + TrimSpacesTabs(desc);
      // The byte total is right-aligned later in a 43-byte field, with its codes counted.
      std::string b7 = "@X09Bytes.: @X0B" + c.grouped;
      // The strip begins and ends with the upper half block, and the same strip closes each framed
      // line on both sides.
      const std::string ch = "▀▄▀▄▀▄▀▄▀▄▀";
      l = {
          "@X04╒" + Rep("═", 77) + "╕",
          "@X04│@X0C" + ch + "@X0B" + Centre(name, 55) + "@X0C" + ch + "@X04│",
          "@X04│@X0C" + ch + "@X09" + Centre(a7, 66) + "@X0C " + ch + "@X04│",
          "@X04│@X0C" + ch + "@X09 Files.: @X0B" + PadR(c.entries, 10) + PadL(b7, 43) + "@X0C " + ch + "@X04│",
          "@X04╘" + Rep("═", 77) + "╛",
          "@X0A  File Name    Size" + Sp(6) + "Date     File Description" + Sp(10) + date + " at " + time,
          "@X04" + Rep("═", 79) + "@X07",
      };
      break;
    }
    case 8: {
      // This style shows kilobytes rounded down, while styles 2 and 4 show them rounded up.
      std::string s8 = c.kb_down + " @X02kb in@X0A " + c.entries + " @X02files";
      l = {
          "@X0F╒" + Rep("═", 9) + "╤" + Rep("═", 67) + "╕",
          "@X0F│ @X02#@X0A" + PadR(n, 7) + "@X0F│@X0A " + PadR(TrimSpacesTabs(desc), 46) + date + " @X02at @X0A" +
              time + " @X0F│",
          "@X0F├" + Rep("─", 9) + "┴" + Rep("─", 10) + "┬" + Rep("─", 35) + "┬" + Rep("─", 20) + "┤",
          "@X0F│@X09░░░░░▒▒▒▒▒▓▓▓▓▓█████@X0F│@X0A " + Centre(s8, 45) + " @X0F│@X09█████▓▓▓▓▓▒▒▒▒▒░░░░░@X0F│",
          "@X0F╘" + Rep("═", 20) + "╧" + Rep("═", 35) + "╧" + Rep("═", 20) + "╛",
      };
      break;
    }
    case 9:
      // Style 9 shows no counts or date. Trailing control bytes go first, so "Games" plus 30 NULs
      // becomes "Games".
      l = {
          "@X7F╔" + Rep("═", 77) + "╗@X07",
          "@X7F║ @X70Area:@X71 " + PadR(n, 37) + Sp(33) + "@X7F║@X07",
          "@X7F╟" + Rep("─", 77) + "╢@X07",
          "@X7F║     @X70:@X71 " + PadR(TrimSpaces(TrimControlRight(desc)), 54) + Sp(16) + "@X7F║@X07",
          "@X7F╚" + Rep("═", 77) + "╝@X07",
      };
      break;
  }
  for (std::string& line : l) {
    line = Cp437(line);
    // NUL fill reaches the heading file as blanks.
    for (char& ch : line) {
      if (ch == '\0') ch = ' ';
    }
  }
  // Only the first line carries the clear-screen code, and BoxLinesHaveTheirVisibleWidth strips it
  // again before measuring.
  l.front() = "@CLS@" + l.front();
  return l;
}

// Runs the program with HDR |style| on a board built from |c| and returns
// the lines of DIR1.HEA.
std::vector<std::string> RunStyle(const std::string& style, const Case& c) {
  // Each call uses a fresh board, so runs for different cases and styles don't share files.
  Board board;
  std::vector<std::string> dir1;
  for (size_t i = 0; i < c.sizes.size(); ++i) {
    // The entries are FILE0.ZIP, FILE1.ZIP and so on, two days old, one per size. An empty size
    // list leaves DIR1 empty.
    dir1.push_back(EntryLine("FILE" + std::to_string(i) + ".ZIP", c.sizes[i], DaysAgo(2), "A file"));
  }
  WriteSimpleBoard(board, dir1, {"HDR " + style});
  board.WriteCnames("CNAMES.@@@", {{"MAIN", "DIR.LST", ""}});
  // The record is rebuilt so the 35 description bytes can be set raw. Writing them through
  // WriteSimpleBoard would not keep NUL fill exactly.
  std::string record = board_test::DirListRecordBytes({"DIR1", ""});
  record.replace(60, 35, c.description);
  board.Write("DIR.LST", record);
  std::string config = board.Read("H.CFG");
  // Everything before the first CR LF, the NAME line, is replaced. This lets names of any length,
  // such as the 80-character one, reach the program.
  config.replace(0, config.find("\r\n"), "NAME " + c.board_name);
  board.Write("H.CFG", config);
  board_test::RunResult r = RunHalbrix(board);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // A missing final line end in the heading file shows up as a marked last line, so the comparison
  // fails.
  return SplitCrLf(board.Read("DIR1.HEA"));
}

// In the first case, 1,500,000 bytes over 1024 is 1464.84, so the heading shows 1465 rounded up
// and 1464 rounded down.
const Case kCases[] = {
    {"two entries", "Example Board", PadR("Utilities", 35), {1000000, 500000}, "2", "1,500,000", "1465", "1464"},
    // A name longer than every field, a NUL-filled description, and a size
    // that rounds up to 1 kilobyte but truncates to 0.
    {"long name, NUL fill", std::string(40, 'N') + std::string(40, 'n'), "Games" + std::string(30, '\0'),
     {1023}, "1", "1,023", "1", "0"},
    {"empty directory", "Example Board", PadR("Nothing here yet", 35), {}, "0", "0", "0", "0"},
};

TEST(HeadingStyles, EveryStyleByteForByte) {
  // Three cases times nine styles gives 27 separate program runs.
  for (const Case& c : kCases) {
    for (int style = 1; style <= 9; ++style) {
      EXPECT_EQ(RunStyle(std::to_string(style), c), Expected(style, c))
          << "style " << style << ", " << c.label;
    }
  }
}

TEST(HeadingStyles, ValuesOutsideOneToNineDrawStyleOne) {
  // Out-of-range numbers and a non-number are each expected to draw exactly what HDR 1 draws.
  for (const char* style : {"0", "10", "-1", "seven"}) {
    EXPECT_EQ(RunStyle(style, kCases[0]), Expected(1, kCases[0])) << "HDR " << style;
  }
}

// The frames close on the screen: with a 35-character description every
// box line shows 79 columns (78 in style 6) once the colour codes are gone;
// the date line of style 2 shows 80.
TEST(HeadingStyles, BoxLinesHaveTheirVisibleWidth) {
  struct Width {
    int style;
    std::vector<int> lines;  // 1-based, within the style
    size_t width;
  };
  const Width kWidths[] = {
      {1, {13, 14, 15}, 79},
      {2, {1, 3, 5, 6, 7, 10}, 79},
      {2, {4}, 80},
      {3, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 79},
      {4, {1, 2, 3}, 79},
      {6, {2, 3, 4, 5, 6, 7, 9, 10, 11}, 78},
      {7, {1, 2, 3, 4, 5, 7}, 79},
      {8, {1, 2, 3, 4, 5}, 79},
      {9, {1, 2, 3, 4, 5}, 79},
  };
  for (const Width& w : kWidths) {
    // The first case is used because its description is padded to exactly 35 bytes.
    std::vector<std::string> lines = RunStyle(std::to_string(w.style), kCases[0]);
    lines.front().erase(0, 5);  // "@CLS@"
    for (int n : w.lines) {
      // The test stops here if the heading has fewer lines than listed, so the index below stays
      // in range.
      ASSERT_LE(static_cast<size_t>(n), lines.size());
      // After Cp437, each glyph is one byte, so the byte count equals the columns shown.
      EXPECT_EQ(StripCodes(lines[n - 1]).size(), w.width) << "style " << w.style << " line " << n;
    }
  }
}

}  // namespace
}  // namespace halbrix_test
