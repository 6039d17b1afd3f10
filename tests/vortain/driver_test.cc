// The run as a whole: usage, cycles, fatal errors, inserts and the console.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/vortain/list_fixture.h"

namespace vortain_test {
namespace {

// The block the run writes to standard error on a fatal error; tests search for the whole block so
// a stray message text can't match.
std::string FatalText(const std::string& message) {
  return " Fatal Error\n" + message + "\n";
}

// One small directory and a title, ready for a run.
void WriteSmallBoard(const Board& board) {
  // One conference holding directory D1, titled Utilities, with one 2048-byte file dated 100 days
  // ago. The file is too old to be new under OLDDAYS 7.
  WriteConference(board, {{"D1", "Utilities"}});
  board.WriteLines("D1", {EntryLine("A.ZIP", 2048, DaysAgo(100), "Tool")});
}

// Without arguments the run prints the usage on standard error with exit 99 and creates no work
// file. The fatal cases below leave VORTAIN.TMP behind.
TEST(Vortain, ShowsTheUsageWithoutArguments) {
  Board board;
  RunResult r = RunVortain(board, {});
  EXPECT_EQ(r.exit_code, 99);
  EXPECT_NE(r.err.find("Usage:    VORTAIN configfile\nE.g..:    VORTAIN VORTAIN.CFG\n\n"
                       "For further details about the CFG file, please RTFM :-)\n"),
            std::string::npos);
  EXPECT_FALSE(board.Exists("VORTAIN.TMP"));
}

TEST(Vortain, RunsEveryCycleAndEndsWithTheClosingLines) {
  Board board;
  WriteSmallBoard(board);
  board.WriteLines("V.CFG", Config({}));
  // Each argument is a configuration file and runs one cycle, so naming the same file three times
  // gives three cycles.
  RunResult r = RunVortain(board, {"V.CFG", "V.CFG", "V.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string cycle_start = "\n" + Blanks(32) + "Vortain ver. 1.6\n\nAvailable Heap: ";
  size_t cycles = 0;
  // Restarting the search one byte past each hit counts every cycle banner exactly once.
  for (size_t at = r.err.find(cycle_start); at != std::string::npos;
       at = r.err.find(cycle_start, at + 1)) {
    ++cycles;
  }
  EXPECT_EQ(cycles, 3u);
  // The closing lines follow only the last cycle: the summary row, Done!, the credit and the time
  // active.
  const std::string closing =
      "    1 - Utilities" + Blanks(26) + "\nDone!\n" + kCredit + "\n\nThanks for using Vortain! Active for ";
  EXPECT_NE(r.err.find(closing), std::string::npos) << r.err;
  // The first and last positions match only if Done! appears once, since the check above proves it
  // is present.
  EXPECT_EQ(r.err.find("Done!"), r.err.rfind("Done!"));
  EXPECT_EQ(r.err.substr(r.err.size() - 10), " seconds.\n");
  // All console text goes to standard error; standard output stays empty while the list goes to a
  // file.
  EXPECT_TRUE(r.out.empty());
}

TEST(Vortain, LaterConfigurationFilesKeepEarlierSettings) {
  Board board;
  WriteSmallBoard(board);
  board.WriteLines("A.CFG", Config({"REPORTPCB B.PCB", "TITCOL @X0F"}));
  // The second file names only a new list and the new-files mode.
  board.WriteLines("B.CFG", {"OUTPUT NEW.LST", "OLDDAYS 7"});
  // The second cycle reuses REPORTPCB and TITCOL from A.CFG, because B.CFG overrides only the
  // keywords it names.
  RunResult r = RunVortain(board, {"A.CFG", "B.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(board.Exists("ALL.LST"));
  // The old file is not new: the second list and bulletin have no rows.
  EXPECT_NE(board.Read("NEW.LST").find(kNoNewFiles), std::string::npos);
  std::string bulletin = board.Read("B.PCB");
  EXPECT_EQ(bulletin.find("Utilities"), std::string::npos);
  // The title colour code comes straight before the centred board name in the bulletin.
  EXPECT_NE(bulletin.find("@X0F" + Centred79(kBoard)), std::string::npos);
  EXPECT_NE(bulletin.find("Total of 0 files using 0kb"), std::string::npos);
}

struct FatalCase {
  const char* name;
  std::vector<std::string> config;
  std::string message;
};

TEST(Vortain, EndsWithAFatalErrorOnBadInput) {
  const std::vector<FatalCase> cases = {
      {"no OUTPUT", {"OLDDAYS 0", "PROCESS 0", "CNAMES CNAMES.@@@", "HDR 0"},
       "Output file list is not specified in configuration"},
      {"no HDR", {"OUTPUT ALL.LST", "OLDDAYS 0", "PROCESS 0", "CNAMES CNAMES.@@@"},
       "Header type is not specified in configuration"},
      {"empty CNAMES", Config({"CNAMES"}), " Can't open conference file "},
      {"missing CNAMES", Config({"CNAMES NOPE.@@@"}), " Can't open conference file NOPE.@@@"},
      {"list in a missing folder", Config({"OUTPUT NOWHERE\\ALL.LST"}),
       " Can't write master file NOWHERE\\ALL.LST"},
      {"missing DIR.LST", Config({"CNAMES OTHER.@@@"}),
       " Can't open Dir List file MISSING.LST" + Blanks(22)},
      // The bulletins are created after the walk, while the new list is
      // half written: last night's list stays all the same.
      {"colour bulletin in a missing folder", Config({"REPORTPCB NOWHERE\\B.PCB"}),
       "Unable to write PCB summarizating bulletin"},
      {"plain bulletin in a missing folder", Config({"REPORTASCII NOWHERE\\B.TXT"}),
       "Unable to write ASCII summarizating bulletin"},
  };
  // Every case gets a fresh board. OTHER.@@@ names a DIR.LST that does not exist, and a prefilled
  // ALL.LST shows the old list is left byte for byte.
  for (const FatalCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board board;
    WriteSmallBoard(board);
    board.WriteCnames("OTHER.@@@", {{"MAIN", "MISSING.LST", ""}});
    board.Write("ALL.LST", "last night's list\r\n");
    board.WriteLines("V.CFG", c.config);
    RunResult r = RunVortain(board, {"V.CFG"});
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_NE(r.err.find(FatalText(c.message)), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Done!"), std::string::npos);
    // A fatal error leaves the work file behind and does not replace the old list.
    EXPECT_TRUE(board.Exists("VORTAIN.TMP"));
    EXPECT_EQ(board.Read("ALL.LST"), "last night's list\r\n");
  }
}

TEST(Vortain, AMissingConfigurationFileIsFatal) {
  Board board;
  RunResult r = RunVortain(board, {"NOPE.CFG"});
  EXPECT_EQ(r.exit_code, 99);
  EXPECT_NE(r.err.find(FatalText(" Can't open configuration file NOPE.CFG")), std::string::npos);
}

// PROCESS 1 names a conference past the only CNAMES entry. That gives runtime error 100 rather
// than the fatal-error block.
TEST(Vortain, ConferenceBeyondCnamesIsARuntimeError) {
  Board board;
  WriteSmallBoard(board);
  board.WriteLines("V.CFG", Config({"PROCESS 1"}));
  RunResult r = RunVortain(board, {"V.CFG"});
  EXPECT_EQ(r.exit_code, 100);
  EXPECT_NE(r.err.find("Runtime error 100\n"), std::string::npos);
}

TEST(Vortain, AWorkFileThatCannotBeCreatedIsFatal) {
  Board board;
  WriteSmallBoard(board);
  // Writing a file inside VORTAIN.TMP makes it a directory, so the work file can't be created and
  // no list is written.
  board.Write("VORTAIN.TMP/in-the-way", "");
  board.WriteLines("V.CFG", Config({}));
  RunResult r = RunVortain(board, {"V.CFG"});
  EXPECT_EQ(r.exit_code, 99);
  EXPECT_NE(r.err.find(FatalText("Can't rewrite temporary file")), std::string::npos);
  EXPECT_FALSE(board.Exists("ALL.LST"));
}

TEST(Vortain, AFullDiskIsARuntimeError) {
  // Every write to /dev/full fails for lack of space; the test is skipped where that device is not
  // writable.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  Board board;
  WriteSmallBoard(board);
  board.WriteLines("V.CFG", Config({"OUTPUT /dev/full"}));
  RunResult r = RunVortain(board, {"V.CFG"});
  // A failed write ends the run with runtime error 101 before the closing lines.
  EXPECT_EQ(r.exit_code, 101);
  EXPECT_NE(r.err.find("Runtime error 101\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Done!"), std::string::npos);
}

// An empty OUTPUT writes the list, with CR LF line ends, to standard output, while the console
// text stays on standard error.
TEST(Vortain, EmptyOutputPathsWriteToStandardOutput) {
  Board board;
  WriteSmallBoard(board);
  board.WriteLines("V.CFG", Config({"OUTPUT"}));
  RunResult r = RunVortain(board, {"V.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> list = {Centred79("All Files"),
                                   EntryLine("A.ZIP", 2048, DaysAgo(100), "Tool"), ""};
  EXPECT_EQ(r.out, CrLf(Join(list, ListSummary({Row(1, "Utilities", 1, "2,048")},
                                               "Total of 1 files using 2Kb", true))));
  EXPECT_NE(r.err.find("Done!"), std::string::npos);
}

// The banner is copied as written, colour codes included, and followed by a blank line. The
// hot-files lines lose their @X codes. The line with "TOP FILES  Bulletin created" becomes the box
// bottom, while the lower-case line is kept, so that match is case-sensitive.
TEST(Inserts, BannerAndTopFilesOpenTheList) {
  Board board;
  WriteSmallBoard(board);
  board.WriteLines("BANNER.TXT", {"@X0EWelcome", "to the", "board"});
  board.WriteLines("TOP.PCB", {"@X0F TOP FILES of the week", "1. @X0AGAME.ZIP",
                               "top files Bulletin created by someone",
                               "@X0B TOP FILES  Bulletin created 03-15-26"});
  board.WriteLines("V.CFG", Config({"BANNER BANNER.TXT", "HOTFILES TOP.PCB"}));
  RunResult r = RunVortain(board, {"V.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string expected_top =
      CrLf({"@X0EWelcome", "to the", "board", "", " TOP FILES of the week", "1. GAME.ZIP",
            "top files Bulletin created by someone", kBoxBottom, "", Centred79("All Files")});
  EXPECT_EQ(board.Read("ALL.LST").substr(0, expected_top.size()), expected_top);
}

// An empty banner still adds its blank separator line. A missing hot-files file is only reported
// and skipped.
TEST(Inserts, MissingOrEmptyInsertsAreSkipped) {
  Board board;
  WriteSmallBoard(board);
  board.Write("EMPTY.TXT", "");
  board.WriteLines("V.CFG", Config({"BANNER EMPTY.TXT", "HOTFILES NOPE.PCB"}));
  RunResult r = RunVortain(board, {"V.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("\nHotFiles file was not found or it is commented out, skipped.\n"),
            std::string::npos);
  const std::string empty_banner = CrLf({"", Centred79("All Files")});
  EXPECT_EQ(board.Read("ALL.LST").substr(0, empty_banner.size()), empty_banner);

  // The second run on the same board rewrites ALL.LST, so its start reflects only this
  // configuration.
  board.WriteLines("V.CFG", Config({"BANNER NOPE.TXT"}));
  r = RunVortain(board, {"V.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("\nBanner file was not found or it is commented out, skipped.\n"),
            std::string::npos);
  const std::string no_banner = CrLf({Centred79("All Files")});
  EXPECT_EQ(board.Read("ALL.LST").substr(0, no_banner.size()), no_banner);
}

}  // namespace
}  // namespace vortain_test
