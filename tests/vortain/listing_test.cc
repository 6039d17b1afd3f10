// The sections of the master list: which lines of a directory file are
// listed, how they look, and what each directory adds to the summary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/vortain/list_fixture.h"

namespace vortain_test {
namespace {

// |line| with the new-file mark in column 33.
std::string Marked(std::string line) {
  line[32] = '+';
  return line;
}

// A continuation line: "|" in column 32, text from column 34.
std::string Continuation(const std::string& text) { return Blanks(31) + "| " + text; }
// The same line as the list shows it: the bar becomes a blank.
std::string ContinuationShown(const std::string& text) { return Blanks(33) + text; }

TEST(AllFilesList, MarksRecentEntriesAndKeepsOnlyListableLines) {
  Board board;
  WriteConference(board, {{"DIR1", "Utilities"}, {"DIR2", "Huge files"}, {"DIR3", "Small"}});
  const std::string fresh = EntryLine("NEW.ZIP", 1000, DaysAgo(10), "New tool");
  const std::string old = EntryLine("OLD.ZIP", 2000, DaysAgo(40), "Old tool");
  const std::string edge = EntryLine("EDGE.ZIP", 5, DaysAgo(30), "Thirty days");
  const std::string gone = EntryLine("GONE.ZIP", 7, "DELETED", "Deleted file");
  board.WriteLines("DIR1", {"Welcome @X0Eto@X07 the utilities",
                            "Filename     Size  Date      Description",
                            "========     ====  ====      ===========", fresh,
                            Continuation("more about it"), old, edge, gone,
                            "                                 Uploaded by: Somebody",
                            "!INFO.PCB", "%C:\\PCB\\DIR1.HEA", "- display line"});
  // Three files of 999,999,999 bytes: the directory holds more than 2 GB.
  const std::string big = EntryLine("BIG.ISO", 999999999, DaysAgo(100), "Disc image");
  board.WriteLines("DIR2", {big, big, big});
  board.WriteLines("DIR3", {EntryLine("ODD.TXT", 1023, DaysAgo(100), "Under a kilobyte")});
  board.WriteLines("UPLOADS", {EntryLine("UP.ZIP", 10, DaysAgo(1), "Just in")});
  board.WriteLines("V.CFG", Config({"PUBLICUPLOAD"}));

  RunResult r = RunVortain(board, {"V.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;

  // Kilobytes are truncated per directory: 2 + 2,929,687 + 0 + 0.
  std::vector<std::string> expected = {
      Centred79("All Files"), "Welcome to the utilities", Marked(fresh),
      ContinuationShown("more about it"), old, Marked(edge), gone, "",
      big, big, big, "",
      EntryLine("ODD.TXT", 1023, DaysAgo(100), "Under a kilobyte"), "",
      Marked(EntryLine("UP.ZIP", 10, DaysAgo(1), "Just in")), ""};
  expected = Join(expected, ListSummary({Row(1, "Utilities", 4, "3,012"),
                                         Row(2, "Huge files", 3, "2,999,999,997"),
                                         Row(3, "Small", 1, "1,023"),
                                         Row(4, "Public Uploads Directory", 1, "10")},
                                        "Total of 9 files using 2,929,689Kb", true));
  EXPECT_EQ(board.Read("ALL.LST"), CrLf(expected));

  EXPECT_NE(r.err.find("\n    1 - Utilities" + Blanks(26) + "\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\n    4 - Public Uploads Directory\n"), std::string::npos) << r.err;
  EXPECT_FALSE(board.Exists("VORTAIN.TMP"));
}

TEST(NewFilesList, ListsTheLinesUnderRecentDatesOnly) {
  Board board;
  WriteConference(board, {{"DIR1", "Utilities"}, {"DIR2", "Stale area"}, {"DIR3", "Odd dates"}});
  const std::string fresh = EntryLine("NEW.ZIP", 100, DaysAgo(2), "New");
  const std::string edge = EntryLine("EDGE.ZIP", 300, DaysAgo(7), "Seven days");
  board.WriteLines("DIR1", {"Banner before any dated line", fresh, Continuation("more new"), "",
                            "   Uploaded by: Somebody",
                            EntryLine("OLD.ZIP", 200, DaysAgo(20), "Old"),
                            Continuation("more old"), edge});
  board.WriteLines("DIR2", {EntryLine("STALE.ZIP", 50, DaysAgo(8), "Eight days")});
  // A date cut short by the end of its line, then a recent entry.
  const std::string recent = EntryLine("LATE.ZIP", 1, DaysAgo(1), "After a short date");
  board.WriteLines("DIR3", {"SHORT" + Blanks(18) + "03-1", recent});
  board.WriteLines("V.CFG", Config({}, "7"));

  RunResult r = RunVortain(board, {"V.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;

  std::vector<std::string> expected = {
      Centred79("All Files"), fresh, ContinuationShown("more new"), edge, "",
      "", kNoNewFiles, "", "",
      recent, ""};
  // The stale directory has no row and adds nothing to the totals.
  expected = Join(expected, ListSummary({Row(1, "Utilities", 2, "400"), Row(3, "Odd dates", 1, "1")},
                                        "Total of 3 files using 0Kb", false));
  EXPECT_EQ(board.Read("ALL.LST"), CrLf(expected));
}

struct FormatCase {
  const char* keyword;
  std::vector<std::string> section;
};

TEST(FormatSwitches, ChangeHowTheKeptLinesLook) {
  const std::string date = DaysAgo(40);
  const std::string readme = EntryLine("README.TXT", 1, date, "READ ME FIRST");
  const std::string big = EntryLine("BIG.ZIP", 1025, date, "BIG ONE");
  const std::vector<FormatCase> cases = {
      {"SHORTFORMAT", {readme, big}},
      {"MIXCASE",
       {"Banner Line", EntryLine("Readme.Txt", 1, date, "Read Me First"),
        ContinuationShown("Second Line"), EntryLine("Big.Zip", 1025, date, "Big One")}},
      {"SIZESINKB",
       {"BANNER LINE", "README.TXT  " + Blanks(8) + "1k " + date + "  READ ME FIRST",
        ContinuationShown("SECOND LINE"), "BIG.ZIP     " + Blanks(8) + "2k " + date + "  BIG ONE"}},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.keyword);
    Board board;
    WriteConference(board, {{"DIR1", "Texts"}});
    board.WriteLines("DIR1", {"BANNER LINE", readme, Continuation("SECOND LINE"), big});
    board.WriteLines("V.CFG", Config({c.keyword}));
    RunResult r = RunVortain(board, {"V.CFG"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::vector<std::string> expected = Join({Centred79("All Files")}, c.section);
    expected.push_back("");
    // The summary still counts bytes.
    expected = Join(expected, ListSummary({Row(1, "Texts", 2, "1,026")},
                                          "Total of 2 files using 1Kb", true));
    EXPECT_EQ(board.Read("ALL.LST"), CrLf(expected));
  }
}

TEST(DamagedDirectoryFiles, AreReadSafely) {
  Board board;
  WriteConference(board, {{"DIR1", "Long lines"}, {"DIR2", "Binary"}, {"DIR3", "After"}});
  // An entry whose description runs past 255 bytes, a line holding NULs,
  // and a file that ends without a line end.
  const std::string long_entry = EntryLine("LONG.ZIP", 10, DaysAgo(100), std::string(300, 'x'));
  const std::string nul_line("NUL\0IN\0LINE", 11);
  board.Write("DIR1", long_entry + "\r\n" + nul_line + "\r\nlast line without end");
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 37 + 11) % 256));
  board.Write("DIR2", binary);
  board.WriteLines("DIR3", {EntryLine("OK.ZIP", 5, DaysAgo(100), "Fine")});
  board.WriteLines("V.CFG", Config({}));

  RunResult r = RunVortain(board, {"V.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::string list = board.Read("ALL.LST");
  // The long entry is listed with its first 255 bytes; NULs show as blanks.
  EXPECT_NE(list.find("\r\n" + long_entry.substr(0, 255) + "\r\nNUL IN LINE\r\nlast line without end\r\n"),
            std::string::npos);
  EXPECT_EQ(list.find('\0'), std::string::npos);
  EXPECT_NE(list.find(EntryLine("OK.ZIP", 5, DaysAgo(100), "Fine")), std::string::npos);
  EXPECT_NE(r.err.find("    3 - After"), std::string::npos);
}

// A directory's lines are counted and gathered for the list in one pass
// where that gives the list of two: the counting reader ends a line at LF
// and drops every CR, the listing reader ends it at CR.  Lines that the two
// split apart, and a directory too large to hold, are listed as the
// listing reader reads them.
TEST(SectionLines, AreListedAsTheListingReaderReadsThem) {
  Board board;
  WriteConference(board, {{"DIR1", "Odd line ends"}, {"DIR2", "Large"}});
  const std::string entry = EntryLine("A.ZIP", 100, DaysAgo(100), "One");
  board.Write("DIR1", entry + "\r\nLF\ninside\r\nlone CR\rsplits\r\n");
  // 110,000 entries of 1,000 bytes: some 9 MB of lines to list, more than
  // can be held.
  std::vector<std::string> large;
  for (int i = 0; i < 110000; ++i) {
    std::string name = "F";
    name += std::to_string(i);
    name += ".ZIP";
    large.push_back(EntryLine(name, 1000, DaysAgo(100),
                              "A file with a description long enough to matter"));
  }
  board.WriteLines("DIR2", large);
  board.WriteLines("V.CFG", Config({}));

  RunResult r = RunVortain(board, {"V.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> expected = {Centred79("All Files"), entry, "LF\ninside", "lone CR",
                                       "splits", ""};
  expected = Join(expected, large);
  expected.push_back("");
  expected = Join(expected, ListSummary({Row(1, "Odd line ends", 1, "100"),
                                         Row(2, "Large", 110000, "110,000,000")},
                                        "Total of 110001 files using 107,421Kb", true));
  EXPECT_TRUE(board.Read("ALL.LST") == CrLf(expected));
}

}  // namespace
}  // namespace vortain_test
