// The walk over the directories: which are listed, in what order, under
// which numbers, and where it stops.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/vortain/list_fixture.h"

namespace vortain_test {
namespace {

// The console lines that report a listed or skipped directory, trailing
// blanks removed.
std::vector<std::string> WalkLines(const std::string& console) {
  // Collects, in order, only the console lines that a walk writes, so the other console output
  // cannot change what a case compares.
  std::vector<std::string> lines;
  std::istringstream in(console);
  std::string line;
  while (std::getline(in, line)) {
    // A progress line carries the number right-aligned in five columns and " - " at column 5, as
    // in "    3 - Three"; requiring more than 8 characters keeps compare inside the line and asks
    // for at least one character of name.
    bool progress = line.size() > 8 && line.compare(5, 3, " - ") == 0;
    bool skipped = line.rfind("Directory ", 0) == 0;
    if (!progress && !skipped) continue;
    // Progress lines pad the name with blanks, as "Utilities" plus 26 blanks in the listing test,
    // so stripping them lets the cases be written bare; every kept line holds a non-blank, so
    // find_last_not_of never returns npos here.
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  return lines;
}

// A conference of four directories, D1 to D4, each with one file, and a
// public upload directory.
void WriteFourDirectories(const Board& board) {
  WriteConference(board, {{"D1", "One"}, {"D2", "Two"}, {"D3", "Three"}, {"D4", "Four"}});
  // Each single entry takes its directory's file name as its description, so the order of sections
  // in the list can be read back from the entries.
  for (const char* name : {"D1", "D2", "D3", "D4", "UPLOADS"}) {
    board.WriteLines(name, {EntryLine("F.ZIP", 1, DaysAgo(100), name)});
  }
}

struct WalkCase {
  // INCDIRS is written verbatim, so "" gives an INCDIRS line with nothing after it, unlike
  // nullptr.
  const char* incdirs;  // nullptr: no INCDIRS line
  const char* missing;  // a DIR file that is not there, or nullptr
  std::vector<std::string> walk;
};

TEST(WalkDirectories, ListsTheSelectionInOrderAndNumbersThePublicUploads) {
  const std::string up = " - Public Uploads Directory";
  // In these cases the upload line's number is one past the number reached last: skipped numbers
  // do not move it, so "3-6" ends on 4 and gives 5; a DIR file that cannot be opened ends the
  // walk, so D4 is never listed.
  const std::vector<WalkCase> cases = {
      {nullptr, nullptr, {"    1 - One", "    2 - Two", "    3 - Three", "    4 - Four", "    5" + up}},
      {nullptr, "D3", {"    1 - One", "    2 - Two", "    3" + up}},
      {"3,1-2", nullptr, {"    3 - Three", "    1 - One", "    2 - Two", "    3" + up}},
      {"4 2 2", nullptr, {"    4 - Four", "    2 - Two", "    2 - Two", "    3" + up}},
      {"5-3", nullptr, {"    1" + up}},
      {"", nullptr, {"    1" + up}},
      // A single entry that cannot be opened leaves its number less one, a
      // range leaves its own number.
      {"1,3,4", "D3", {"    1 - One", "    3" + up}},
      {"1,3-4", "D3", {"    1 - One", "    4" + up}},
      // Numbers outside DIR.LST are reported and skipped.
      {"0,9,2", nullptr,
       {"Directory 0 is not in DIR.LST, skipped", "Directory 9 is not in DIR.LST, skipped",
        "    2 - Two", "    3" + up}},
      {"3-6", nullptr,
       {"    3 - Three", "    4 - Four", "Directory 5 is not in DIR.LST, skipped",
        "Directory 6 is not in DIR.LST, skipped", "    5" + up}},
      {"-1", nullptr, {"    1" + up}},
      {"65535", nullptr, {"Directory 65535 is not in DIR.LST, skipped", "    1" + up}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.incdirs ? c.incdirs : "(all)");
    Board board;
    WriteFourDirectories(board);
    // Only the DIR file goes; its DIR.LST record stays and still names it.
    if (c.missing) board.Remove(c.missing);
    // PUBLICUPLOAD is in every case, so each walk ends with the upload line and shows which number
    // it reached.
    std::vector<std::string> extra = {"PUBLICUPLOAD"};
    if (c.incdirs) extra.push_back(std::string("INCDIRS ") + c.incdirs);
    board.WriteLines("V.CFG", Config(extra));
    RunResult r = RunVortain(board, {"V.CFG"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(WalkLines(r.err), c.walk);
  }
}

// The sections and summary rows follow the INCDIRS order 3, 1, 2 rather than the DIR.LST order;
// four files of 1 byte total 4 bytes, which truncates to 0Kb.
TEST(WalkDirectories, ListsTheRangeInTheListAndSummaryOrder) {
  Board board;
  WriteFourDirectories(board);
  board.WriteLines("V.CFG", Config({"PUBLICUPLOAD", "INCDIRS 3,1-2"}));
  RunResult r = RunVortain(board, {"V.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto entry = [](const char* name) { return EntryLine("F.ZIP", 1, DaysAgo(100), name); };
  // Each section, the upload one included, is followed by one blank line.
  std::vector<std::string> expected = {Centred79("All Files"), entry("D3"), "", entry("D1"), "",
                                       entry("D2"), "", entry("UPLOADS"), ""};
  expected = Join(expected, ListSummary({Row(3, "Three", 1, "1"), Row(1, "One", 1, "1"),
                                         Row(2, "Two", 1, "1"),
                                         Row(3, "Public Uploads Directory", 1, "1")},
                                        "Total of 4 files using 0Kb", true));
  EXPECT_EQ(board.Read("ALL.LST"), CrLf(expected));
}

TEST(WalkDirectories, StopsQuietlyAtADirectoryWithoutAPath) {
  Board board;
  WriteFourDirectories(board);
  // The second record has an empty path: the walk ends there with no skip message, so D3 is never
  // reached although its file exists.
  board.WriteDirList("DIR.LST", {{"D1", "One"}, {"", "No path"}, {"D3", "Three"}});
  board.WriteLines("V.CFG", Config({}));
  RunResult r = RunVortain(board, {"V.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(WalkLines(r.err), std::vector<std::string>{"    1 - One"});
}

struct ReadFailureCase {
  const char* name;
  std::string cnames;
  std::string dir_list;
  std::vector<std::string> walk;  // before the failure
};

// Each case expects exit code 100, "Runtime error 100" on the console and no "Done!", with only
// the walk lines written before the failed read.
TEST(WalkDirectories, ReadsPastTheEndOfARecordFileEndTheRun) {
  const std::string block = board_test::CnamesBlock({"MAIN", "DIR.LST", ""});
  const std::string d1 = board_test::DirListRecordBytes({"D1", "One"});
  const std::string d2 = board_test::DirListRecordBytes({"D2", "Two"});
  const std::vector<ReadFailureCase> cases = {
      // PROCESS 0 with an empty CNAMES.@@@, and with a block cut short.
      {"no block", "", d1, {}},
      {"short block", block.substr(0, 500), d1, {}},
      // DIR.LST with an incomplete last record: the whole ones are listed.
      {"short record", block, d1 + d2 + d1.substr(0, 50), {"    1 - One", "    2 - Two"}},
  };
  for (const ReadFailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board board;
    board.Write("CNAMES.@@@", c.cnames);
    board.Write("DIR.LST", c.dir_list);
    board.WriteLines("D1", {EntryLine("F.ZIP", 1, DaysAgo(100), "x")});
    board.WriteLines("D2", {EntryLine("F.ZIP", 1, DaysAgo(100), "x")});
    board.WriteLines("V.CFG", Config({}));
    RunResult r = RunVortain(board, {"V.CFG"});
    EXPECT_EQ(r.exit_code, 100);
    EXPECT_NE(r.err.find("Runtime error 100\n"), std::string::npos) << r.err;
    EXPECT_EQ(WalkLines(r.err), c.walk);
    EXPECT_EQ(r.err.find("Done!"), std::string::npos);
  }
}

TEST(WalkDirectories, TheIncompleteTailOfDirListIsOutsideTheSelection) {
  Board board;
  board.WriteCnames("CNAMES.@@@", {{"MAIN", "DIR.LST", ""}});
  // Fifty bytes after one whole record make a partial second record.
  board.Write("DIR.LST", board_test::DirListRecordBytes({"D1", "One"}) + std::string(50, 'x'));
  board.WriteLines("D1", {EntryLine("F.ZIP", 1, DaysAgo(100), "x")});
  // Number 2 points at the partial record: it is reported as not in DIR.LST and skipped, and the
  // run ends with exit code 0 instead of 100.
  board.WriteLines("V.CFG", Config({"INCDIRS 2,1"}));
  RunResult r = RunVortain(board, {"V.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(WalkLines(r.err),
            (std::vector<std::string>{"Directory 2 is not in DIR.LST, skipped", "    1 - One"}));
}

TEST(ListPublicUploads, AMissingUploadFileIsFatal) {
  Board board;
  WriteFourDirectories(board);
  board.Remove("UPLOADS");
  board.WriteLines("V.CFG", Config({"PUBLICUPLOAD"}));
  RunResult r = RunVortain(board, {"V.CFG"});
  EXPECT_EQ(r.exit_code, 99);
  // The message is expected byte for byte as the program writes it, exit code 99.
  EXPECT_NE(r.err.find(" Fatal Error\nCant'open public upload dirfile\n"), std::string::npos)
      << r.err;
  // The work file of the interrupted cycle stays.
  EXPECT_TRUE(board.Exists("VORTAIN.TMP"));
}

TEST(ListPublicUploads, NothingWithoutAnUploadPath) {
  Board board;
  // An upload path of 29 blanks counts as no path: with an empty DIR.LST as well, the walk writes
  // no line at all.
  board.WriteCnames("CNAMES.@@@", {{"MAIN", "DIR.LST", std::string(29, ' ')}});
  board.WriteDirList("DIR.LST", {});
  board.WriteLines("V.CFG", Config({"PUBLICUPLOAD"}));
  RunResult r = RunVortain(board, {"V.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(WalkLines(r.err).empty());
}

}  // namespace
}  // namespace vortain_test
