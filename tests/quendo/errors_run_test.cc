// End-to-end: how quendo ends when it cannot do its work.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/quendo/quendo_board.h"

namespace {

using namespace quendo_test;
using board_test::DaysAgo;
using board_test::EntryLine;
using board_test::QuendoExe;

// With no arguments the run ends with code 99 and the usage text on stderr, and the board stays
// empty, so nothing is created.
TEST(QuendoRun, WithoutArgumentsShowsUsage) {
  Board board;
  RunResult r = board.Run(QuendoExe(), {});
  EXPECT_EQ(r.exit_code, 99);
  EXPECT_EQ(ConsoleLines(r.err),
            (std::vector<std::string>{"Usage:    QUENDO configfile configfile configfile etc.",
                                      "E.g..:    QUENDO QUENDO.CFG CONF0.CFG CONF12.CFG", "",
                                      "For further details about the CFG file, please RTFM :-)"}));
  EXPECT_TRUE(Snapshot(board).empty());
}

// One conference with one directory of one file.
void BuildSmallBoard(const Board& board) {
  // Conference MAIN has the directory list MAIN.LST, which names DIR1; DIR1 holds one 1024-byte
  // file dated two days back. Each damage function changes this starting board.
  board.WriteCnames("CNAMES.@@@", {{"MAIN", "MAIN.LST", ""}});
  board.WriteDirList("MAIN.LST", {{"DIR1", "Files"}});
  board.WriteLines("DIR1", {EntryLine("A.ZIP", 1024, DaysAgo(2), "a")});
}

struct FatalCase {
  std::vector<std::string> config;
  std::function<void(const Board&)> damage;  // changes to the small board
  std::string message;
};

// The smallest configuration that runs through: a cnames path, conference 0 and one ASCII
// bulletin. Cases add to it with With.
const std::vector<std::string> kGood = {"CNAMES CNAMES.@@@", "PROCESS 0", "TOTALREPASCII T.TXT"};

// lines is taken by value, so the extra line goes into a copy and kGood stays as it is.
std::vector<std::string> With(std::vector<std::string> lines, const std::string& extra) {
  lines.push_back(extra);
  return lines;
}

// Each case builds a fresh board, applies its damage, writes Q.CFG and runs. It expects exit code
// 99, and the last two console lines must be " Fatal Error" followed by the case's message.
// PROCESS 0,1 and 0-3 ask for conferences past the single record, and cutting CNAMES.@@@ to 547
// bytes leaves no whole record; all three are reported as read errors.
TEST(QuendoRun, FatalErrorsNameTheirCause) {
  auto nothing = [](const Board&) {};
  const std::vector<FatalCase> cases = {
      {{"CNAMES CNAMES.@@@", "PROCESS 0"}, nothing,
       " You must specify at least one bulletin for output in cfg"},
      {{"; only comments"}, nothing, " You must specify at least one bulletin for output in cfg"},
      {{"TOTALREPASCII T.TXT", "CNAMES CNAMES.@@@"}, nothing,
       " Missing \"Process\" keyword in cfg"},
      {{"TOTALREPPCB T.PCB", "PROCESS 0"}, nothing, " Missing \"CNames\" keyword in cfg"},
      {{"TOTALREPPCB T.PCB"}, nothing, " Missing \"Process\" keyword in cfg"},
      {{"TOTALREPASCII T.TXT", "PROCESS 0", "CNAMES NONE.@@@"}, nothing,
       " Can't open conference file NONE.@@@"},
      // A blank path is a file that cannot be opened, never the standard input.
      {{"TOTALREPASCII T.TXT", "PROCESS 0", "CNAMES"}, nothing, " Can't open conference file "},
      {With(kGood, "PROCESS 0,1"), nothing, " Can't read from cnames file"},
      {With(kGood, "PROCESS 0-3"), nothing, " Can't read from cnames file"},
      {kGood,
       [](const Board& b) { b.Write("CNAMES.@@@", b.Read("CNAMES.@@@").substr(0, 547)); },
       " Can't read from cnames file"},
      {kGood, [](const Board& b) { b.WriteCnames("CNAMES.@@@", {{"MAIN", "  MISSING.LST", ""}}); },
       " Can't open Dir List file   MISSING.LST" + std::string(20, ' ')},
      {kGood, [](const Board& b) { b.WriteDirList("MAIN.LST", {{"DIR1", "F"}, {"NODIR", "G"}}); },
       "Can't read directory file NODIR" + std::string(25, ' ')},
      {kGood, [](const Board& b) { b.WriteDirList("MAIN.LST", {{"", "Blank"}}); },
       "Can't read directory file " + std::string(30, ' ')},
      {kGood,
       [](const Board& b) {
         // SUB is listed as a directory file but is made a folder, so opening it as a file fails.
         b.WriteDirList("MAIN.LST", {{"SUB", "A folder"}});
         std::filesystem::create_directory(b.Path("SUB"));
       },
       "Can't read directory file SUB" + std::string(27, ' ')},
      {With(kGood, "TOTALREPPCB NOWHERE\\T.PCB"), nothing,
       "Unable to write PCBoard totalizing bulletin"},
      {With(kGood, "TOTALREPASCII NOWHERE\\T.TXT"), nothing,
       "Unable to write Ascii totalizing bulletin"},
      {kGood, [](const Board& b) { std::filesystem::create_directory(b.Path("QUENDO.TMP")); },
       "Unable to rewrite temporary file"},
  };
  for (const FatalCase& c : cases) {
    Board board;
    BuildSmallBoard(board);
    c.damage(board);
    board.WriteLines("Q.CFG", c.config);
    // The snapshot is taken after Q.CFG is written, so both snapshots contain it.
    auto before = Snapshot(board);
    RunResult r = board.Run(QuendoExe(), {"Q.CFG"});
    EXPECT_EQ(r.exit_code, 99) << c.message;
    EXPECT_EQ(FatalLines(r.err), (std::vector<std::string>{" Fatal Error", c.message}));
    // The board's own files are never written, whatever went wrong.
    auto after = Snapshot(board);
    // Only the work file QUENDO.TMP is taken out before comparing; every other file must match
    // byte for byte.
    after.erase("QUENDO.TMP");
    EXPECT_EQ(after, before) << c.message;
  }
}

// A missing second file: the first cycle's bulletin is complete, and the
// second cycle's work file stays behind, empty.
TEST(QuendoRun, MissingSecondConfigurationKeepsTheFirstCycle) {
  Board board;
  BuildSmallBoard(board);
  board.WriteLines("Q.CFG", kGood);
  // A run with Q.CFG alone sets the expected bulletin. T.TXT is then removed, so the two-file run
  // has to write it again itself.
  RunResult alone = board.Run(QuendoExe(), {"Q.CFG"});
  ASSERT_EQ(alone.exit_code, 0) << alone.err;
  std::string first = board.Read("T.TXT");
  board.Remove("T.TXT");

  RunResult r = board.Run(QuendoExe(), {"Q.CFG", "MISSING.CFG"});
  EXPECT_EQ(r.exit_code, 99);
  EXPECT_EQ(FatalLines(r.err),
            (std::vector<std::string>{" Fatal Error",
                                      " Can't open configuration file MISSING.CFG"}));
  // The first cycle's bulletin is written in full before the second configuration fails to open.
  EXPECT_EQ(board.Read("T.TXT"), first);
  ASSERT_TRUE(board.Exists("QUENDO.TMP"));
  EXPECT_EQ(board.Read("QUENDO.TMP"), "");
}

// A DIR.LST with an incomplete last record: the whole records are counted,
// then the run ends as a failed read.
TEST(QuendoRun, IncompleteDirListRecordIsAReadError) {
  Board board;
  BuildSmallBoard(board);
  // 40 extra bytes after the last record form an incomplete record.
  board.Write("MAIN.LST", board.Read("MAIN.LST") + std::string(40, 'x'));
  board.WriteLines("Q.CFG", kGood);
  RunResult r = board.Run(QuendoExe(), {"Q.CFG"});
  // A failed read ends with code 100, not the 99 of the fatal errors above.
  EXPECT_EQ(r.exit_code, 100);
  std::vector<std::string> console = ConsoleLines(r.err);
  ASSERT_GE(console.size(), 2u);
  // The line for the whole record's directory, "Files" padded with 30 spaces, is still printed
  // just before the runtime error line.
  EXPECT_EQ(console[console.size() - 2], "    0 - Files" + std::string(30, ' '));
  EXPECT_EQ(console.back(), "Runtime error 100");
}

}  // namespace
