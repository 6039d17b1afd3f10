// The summary block of the master list and the two summary bulletins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/vortain/list_fixture.h"

namespace vortain_test {
namespace {

// Two directories of one file each, and bulletins B.PCB and B.TXT.
void WriteTwoDirectories(const Board& board) {
  WriteConference(board, {{"D1", "Utilities"}, {"D2", "Games"}});
  board.WriteLines("D1", {EntryLine("A.ZIP", 2048, DaysAgo(100), "Tool")});
  board.WriteLines("D2", {EntryLine("B.ZIP", 1500, DaysAgo(100), "Game"),
                          EntryLine("C.ZIP", 100, DaysAgo(100), "Game")});
}

const std::string kRow1 = Row(1, "Utilities", 1, "2,048");
const std::string kRow2 = Row(2, "Games", 2, "1,600");
const std::string kTotals = "Total of 3 files using 3kb";

// The colour bulletin's totals box and credit line, for frame colour
// |frame| and title colour |title|.
std::vector<std::string> ColourClosing(const std::string& frame, const std::string& title,
                                       const std::string& totals) {
  std::string centred = Blanks((59 - totals.size()) / 2) + totals;
  centred += Blanks(59 - centred.size());
  return {"",
          frame + kBoxTop + "@X07",
          frame + "\xB3" "@X09" + kShades + "@X0A" + centred + "@X09" + kShadesBack + frame +
              "\xB3" "@X07",
          frame + kBoxBottom + "@X07",
          title + kCredit};
}

TEST(WriteSummaries, WritesBothBulletinsWithoutColours) {
  Board board;
  WriteTwoDirectories(board);
  board.WriteLines("V.CFG", Config({"REPORTPCB B.PCB", "REPORTASCII B.TXT"}));
  RunResult r = RunVortain(board, {"V.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;

  std::vector<std::string> colour = {
      "@CLS@" + kDoubleRule, Centred79(kBoard),
      Centred79(kMainName + " conference summary bulletin"), ColumnHeading("   "),
      kDoubleRule + "@X07", kRow1 + "@X07", kRow2 + "@X07"};
  EXPECT_EQ(board.Read("B.PCB"), CrLf(Join(colour, ColourClosing("", "", kTotals))));
  EXPECT_EQ(board.Read("B.TXT"), CrLf(PlainBulletin(kBoard, kMainName, {kRow1, kRow2}, kTotals)));
  std::vector<std::string> list = {Centred79("All Files"),
                                   EntryLine("A.ZIP", 2048, DaysAgo(100), "Tool"), "",
                                   EntryLine("B.ZIP", 1500, DaysAgo(100), "Game"),
                                   EntryLine("C.ZIP", 100, DaysAgo(100), "Game"), ""};
  EXPECT_EQ(board.Read("ALL.LST"),
            CrLf(Join(list, ListSummary({kRow1, kRow2}, "Total of 3 files using 3Kb", true))));
}

struct ColourRowCase {
  std::vector<std::string> keywords;
  std::string row;  // the coloured first row
};

TEST(WriteSummaries, InsertsTheColumnColoursAtTheirOffsets) {
  // Inserting from the right keeps the positions of the plain row: the codes
  // go in front of the row, of the last blank before the description, of the
  // entries field, and behind the first character of the bytes field.
  auto inserted = [](std::string row, const std::vector<std::pair<size_t, std::string>>& codes) {
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) row.insert(it->first, it->second);
    return row;
  };
  const std::string long_code = "@X0E" + std::string(196, 'x');
  const std::vector<ColourRowCase> cases = {
      {{"NUMREPCOL @X0E"}, "@X0E" + kRow1 + "@X07"},
      {{"NUMREPCOL @X0E", "DESCREPCOL @X0B"}, "@X0E" + kRow1.substr(0, 10) + "@X0B" + kRow1.substr(10) + "@X07"},
      {{"NUMREPCOL @X0E", "DESCREPCOL @X0B", "FILEREPCOL @X0C", "SIZEREPCOL @X0D"},
       inserted(kRow1, {{0, "@X0E"}, {10, "@X0B"}, {47, "@X0C"}, {57, "@X0D"}}) + "@X07"},
      {{"SIZEREPCOL @X0D"}, inserted(kRow1, {{57, "@X0D"}}) + "@X07"},
      // A colour written with a lower-case x is no colour: nothing inserted.
      {{"FILEREPCOL @x0C"}, kRow1 + "@X07"},
      // A row that would pass 255 characters is cut there.
      {{"NUMREPCOL " + long_code}, (long_code + kRow1).substr(0, 255)},
  };
  for (const ColourRowCase& c : cases) {
    SCOPED_TRACE(c.keywords.back());
    Board board;
    WriteTwoDirectories(board);
    std::vector<std::string> extra = c.keywords;
    extra.push_back("REPORTPCB B.PCB");
    board.WriteLines("V.CFG", Config(extra));
    RunResult r = RunVortain(board, {"V.CFG"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(board.Read("B.PCB").find("@X07\r\n" + c.row + "\r\n"), std::string::npos);
  }
}

TEST(WriteSummaries, FrameAndTitleColoursShapeTheColourBulletin) {
  Board board;
  WriteTwoDirectories(board);
  board.WriteLines("V.CFG", Config({"REPORTPCB B.PCB", "FRAMECOL @X09", "TITCOL @X0F"}));
  RunResult r = RunVortain(board, {"V.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> colour = {
      "@CLS@@X09" + kDoubleRule, "@X0F" + Centred79(kBoard),
      "@X0F" + Centred79(kMainName + " conference summary bulletin"), "@X0F" + ColumnHeading("   "),
      "@X09" + kDoubleRule + "@X07", kRow1 + "@X07", kRow2 + "@X07"};
  EXPECT_EQ(board.Read("B.PCB"), CrLf(Join(colour, ColourClosing("@X09", "@X0F", kTotals))));
}

struct HeadingCase {
  const char* titcol;
  std::string colour_heading;
};

// The two bytes in front of a conference name are never part of it, for
// any conference number, with or without a title colour.
TEST(WriteSummaries, ConferenceHeadingsKeepTheWholeName) {
  const std::string tail = " conference summary bulletin";
  // "  SUPPORT" and three NULs: the title-colour form trims blanks only, the
  // other form everything of code 32 or below in front.
  const std::vector<HeadingCase> cases = {
      {"TITCOL @X0F", "@X0F" + Centred79("SUPPORT   " + tail)},
      {"TITCOL none", Centred79("SUPPORT   " + tail)},
  };
  for (const HeadingCase& c : cases) {
    SCOPED_TRACE(c.titcol);
    Board board;
    Conference other{"OTHER", "DIR.LST", ""};
    Conference support{"  SUPPORT", "DIR.LST", "", "AB"};
    board.WriteCnames("CNAMES.@@@", {other, other, other, support});
    board.WriteDirList("DIR.LST", {});
    board.WriteLines("V.CFG", Config({"PROCESS 3", "REPORTPCB B.PCB", "REPORTASCII B.TXT", c.titcol}));
    RunResult r = RunVortain(board, {"V.CFG"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(board.Read("B.PCB").find("\r\n" + c.colour_heading + "\r\n"), std::string::npos)
        << board.Read("B.PCB");
    EXPECT_NE(board.Read("B.TXT").find("\r\n" + Centred79("SUPPORT   " + tail) + "\r\n"),
              std::string::npos);
  }
}

// Style 5 draws the list in plain ASCII; the bulletins keep their boxes.
// An empty DIR.LST keeps the section headings out of the list.
TEST(WriteSummaries, StyleFiveUsesDashRules) {
  Board board;
  WriteConference(board, {});
  std::vector<std::string> config = Config({"REPORTPCB B.PCB", "REPORTASCII B.TXT"});
  config.push_back("HDR 5");
  board.WriteLines("V.CFG", config);
  RunResult r = RunVortain(board, {"V.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;

  const std::string totals = "Total of 0 files using 0kb";
  EXPECT_EQ(board.Read("ALL.LST"),
            CrLf({Centred79("All Files"), "", kDashRule, Blanks(26) + "Summary of file directories",
                  "", ColumnHeading("  "), kDashRule, kDashRule,
                  Centred79("Total of 0 files using 0Kb"), kDashRule, kCredit}));
  std::vector<std::string> colour = {kDashRule, Centred79(kBoard),
                                     Centred79(kMainName + " conference summary bulletin"),
                                     ColumnHeading("   "), kDoubleRule + "@X07"};
  EXPECT_EQ(board.Read("B.PCB"), CrLf(Join(colour, ColourClosing("", "", totals))));
  EXPECT_EQ(board.Read("B.TXT"), CrLf(PlainBulletin(kBoard, kMainName, {}, totals)));
}

}  // namespace
}  // namespace vortain_test
