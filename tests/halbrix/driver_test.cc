// The program's runs as a sysop sees them: the console, the conferences
// headed, the refusal of a new-files configuration and the fatal errors.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "tests/halbrix/halbrix_fixture.h"
#include "tests/support/board.h"

namespace halbrix_test {
namespace {

using board_test::Board;
using board_test::CrLf;
using board_test::RunResult;

// True when |text| ends with |tail|. The size check comes first so that the start position given
// to compare never underflows; for example "abc" and "bc" compare the two characters from position
// 1.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The descriptions of the progress lines of a run, in order.
std::vector<std::string> Progress(const std::string& console) {
  // Captured descriptions are gathered in the order the lines appear on the console.
  std::vector<std::string> found;
  // A progress line starts the console or follows a newline, has up to four spaces and a
  // right-aligned number, then " - " and the description; trailing padding is left out of the
  // capture. The lookahead needs a closing newline but does not consume it, so that newline can
  // start the next match. For example "    1 - Utilities" followed by spaces and a newline yields
  // "Utilities".
  std::regex line(R"((?:^|\n) {0,4}\d+ - ([^\n]*?) *(?=\n))");
  for (std::sregex_iterator it(console.begin(), console.end(), line), end; it != end; ++it) {
    found.push_back((*it)[1]);
  }
  return found;
}

// Without arguments the program prints its banner and usage, exits with 99, and changes nothing on
// the board.
TEST(Driver, UsageWithoutArguments) {
  Board board;
  WriteSimpleBoard(board, {"Banner"});
  RunResult r = board.Run(board_test::HalbrixExe(), {});
  EXPECT_EQ(r.exit_code, 99);
  EXPECT_TRUE(EndsWith(r.err,
                       "Usage:    HALBRIX configfile configfile configfile\n"
                       "E.g..:    HALBRIX VORTAIN.CFG HALBRIX.CNF MAINBORD.LST\n"
                       "\n"
                       "For further details about the CFG file, please refer to enclosed doc\n"))
      << r.err;
  EXPECT_NE(r.err.find("PCBoard File Directories Heading"), std::string::npos);
  // DIR1 keeps only its banner, and no heading file is made.
  EXPECT_EQ(board.Read("DIR1"), CrLf({"Banner"}));
  EXPECT_FALSE(board.Exists("DIR1.HEA"));
}

TEST(Driver, ConsoleOfACompleteRun) {
  Board board;
  WriteSimpleBoard(board, {"Banner"});
  RunResult r = RunHalbrix(board);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // [^] matches any character including newlines, so anything printed before the title is allowed;
  // the other widths and the two timing digits are matched exactly.
  std::regex expected(
      "[^]*\n {32}Halbrix ver\\. 1\\.6\n\n"
      "Available Heap: \\d+Kb\n"
      "    1 - Utilities {26}\n"
      "Done!\n"
      " {31}Halbrix ver\\. 1\\.6\n"
      "Thanks for using Halbrix! Active for \\d+\\.\\d\\d seconds\\.\n");
  EXPECT_TRUE(std::regex_match(r.err, expected)) << r.err;
  // Everything goes to the error stream; standard output stays empty.
  EXPECT_EQ(r.out, "");
}

// Ten conferences, each with one directory described "Conf n".
void WriteTenConferences(const Board& board, const std::string& process) {
  // Conference n uses list Ln.LST with the single directory Dn, described "Conf n", so each
  // progress line shows which conference was headed.
  std::vector<board_test::Conference> conferences;
  for (int n = 0; n < 10; ++n) {
    std::string id = std::to_string(n);
    conferences.push_back({"CONF" + id, "L" + id + ".LST", ""});
    board.WriteDirList("L" + id + ".LST", {{"D" + id, "Conf " + id}});
    board.WriteLines("D" + id, {"Banner " + id});
  }
  board.WriteCnames("CNAMES.@@@", conferences);
  board.WriteLines("H.CFG", {"CNAMES CNAMES.@@@", "PROCESS " + process});
}

// Each PROCESS value is run on a fresh board of ten conferences, and the headed conferences are
// read back from the progress lines in order.
TEST(Driver, ProcessRangesAndLists) {
  struct Case {
    std::string process;
    std::vector<std::string> headed;
  };
  const Case kCases[] = {
      {"3", {"Conf 3"}},
      {"1,4,7", {"Conf 1", "Conf 4", "Conf 7"}},
      {"2-5", {"Conf 2", "Conf 3", "Conf 4", "Conf 5"}},
      // One range: only its first two numbers count.
      {"1-5,9", {"Conf 1", "Conf 2", "Conf 3", "Conf 4", "Conf 5"}},
      // A list: the word 1-5 is no number and heads conference 0.
      {"9,1-5", {"Conf 9", "Conf 0"}},
      {"5-2", {}},
      {"", {}},
      {"8 , 8", {"Conf 8", "Conf 8"}},
  };
  // "5-2" and an empty value head nothing, while "8 , 8" heads conference 8 twice.
  for (const Case& c : kCases) {
    Board board;
    WriteTenConferences(board, c.process);
    RunResult r = RunHalbrix(board);
    EXPECT_EQ(r.exit_code, 0) << c.process << "\n" << r.err;
    EXPECT_EQ(Progress(r.err), c.headed) << "PROCESS " << c.process;
  }
}

// H.CFG and SECOND.CFG make two cycles over the same conference; the second gets its CNAMES and
// PROCESS from the first and only changes HDR.
TEST(Driver, LaterFilesInheritEarlierSettings) {
  Board board;
  WriteSimpleBoard(board, {"Banner"});
  board.WriteLines("SECOND.CFG", {"HDR 9"});
  RunResult r = RunHalbrix(board, {"H.CFG", "SECOND.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Progress(r.err), (std::vector<std::string>{"Utilities", "Utilities"}));
  // The second cycle does not add another reference: "%DIR1.HEA" appears once, at the very start.
  EXPECT_EQ(board.Read("DIR1").substr(0, 11), "%DIR1.HEA\r\n");
  EXPECT_EQ(board.Read("DIR1").find("%DIR1.HEA", 1), std::string::npos);
  // The heading that stays is the one from the later style 9.
  EXPECT_EQ(board.Read("DIR1.HEA").substr(0, 10), Cp437("@CLS@@X7F╔"));  // style 9
}

// The public upload directory follows the listed ones, numbered one above
// the last, described by the conference's own name.
TEST(Driver, PublicUploads) {
  Board board;
  // Twelve listed directories, so the upload directory of SUPPORT gets number 13.
  std::vector<board_test::Directory> twelve;
  for (int k = 1; k <= 12; ++k) {
    const std::string id = std::to_string(k);
    twelve.push_back({"DIR" + id, "Area " + id});
    board.WriteLines("DIR" + id, {"x"});
  }
  board.WriteDirList("DIR.LST", twelve);
  // Lead bytes that are not NULs must not eat the name's first letters.
  board.WriteCnames("CNAMES.@@@", {{"SUPPORT", "DIR.LST", "UP.DIR", "\x01\x02"}, {"EMPTY", "", "UP2.DIR"}});
  board.WriteLines("UP.DIR", {"upload"});
  board.WriteLines("UP2.DIR", {"upload"});
  // Conference 0 is SUPPORT and conference 1 is EMPTY, which has no directory list.
  board.WriteLines("H.CFG", {"CNAMES CNAMES.@@@", "PROCESS 0,1", "PUBLICUPLOAD", "HDR 9"});
  RunResult r = RunHalbrix(board);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // All twelve lines come from SUPPORT; EMPTY adds none.
  EXPECT_EQ(Progress(r.err).size(), 12u);  // no progress line for the upload directory
  // The two-digit number keeps the right alignment, with three leading spaces.
  EXPECT_NE(r.err.find("\n   12 - Area 12"), std::string::npos);
  std::vector<std::string> up = SplitCrLf(board.Read("UP.HEA"));
  ASSERT_EQ(up.size(), 5u);
  // The area number is padded to 37 columns, then 33 spaces, before the closing border.
  EXPECT_EQ(up[1], "@X7F\xBA @X70" "Area:@X71 " + PadR("13", 37) + std::string(33, ' ') + "@X7F\xBA@X07");
  // The description is the conference name followed by " Public Uploads", padded to 54 columns.
  EXPECT_EQ(up[3], "@X7F\xBA     @X70:@X71 " + PadR("SUPPORT Public Uploads", 54) + std::string(16, ' ') +
                       "@X7F\xBA@X07");
  // The upload directory file gets the heading reference as its first line, ahead of its old
  // content.
  EXPECT_EQ(board.Read("UP.DIR"), CrLf({"%UP.HEA", "upload"}));
  // A conference without listed directories: its upload directory is 1.
  EXPECT_NE(SplitCrLf(board.Read("UP2.HEA"))[1].find("Area:@X71 1 "), std::string::npos);
}

TEST(Driver, PublicUploadsOnlyWhenAsked) {
  Board board;
  WriteSimpleBoard(board, {"x"});
  board.WriteCnames("CNAMES.@@@", {{"MAIN", "DIR.LST", "UP.DIR"}});
  board.WriteLines("UP.DIR", {"upload"});
  // Without PUBLICUPLOAD the upload directory is left untouched and no UP.HEA is written.
  ASSERT_EQ(RunHalbrix(board).exit_code, 0);
  EXPECT_EQ(board.Read("UP.DIR"), CrLf({"upload"}));
  EXPECT_FALSE(board.Exists("UP.HEA"));
}

// A DIR.LST of 1000 bytes: ten whole records, then a tail that is no record.
TEST(Driver, IncompleteDirListRecordEndsTheWalk) {
  Board board;
  std::string list;
  for (int k = 1; k <= 10; ++k) {
    const std::string id = std::to_string(k);
    list += board_test::DirListRecordBytes({"D" + id, "Dir " + id});
    board.WriteLines("D" + id, {"x"});
  }
  // Forty stray bytes follow the last whole record.
  board.Write("DIR.LST", list + std::string(40, 'z'));
  board.WriteCnames("CNAMES.@@@", {{"MAIN", "DIR.LST", "UP.DIR"}});
  board.WriteLines("UP.DIR", {"upload"});
  board.WriteLines("H.CFG", {"CNAMES CNAMES.@@@", "PROCESS 0", "PUBLICUPLOAD"});
  RunResult r = RunHalbrix(board);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Only the ten whole records are headed; the tail makes the conference report a skip instead of
  // failing the run.
  EXPECT_EQ(Progress(r.err).size(), 10u);
  EXPECT_NE(r.err.find("\nUnable to read dir.lst file for conference   MAIN        , skipped\n"),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(board.Exists("UP.HEA"));
  // The upload directory still comes after the ten records that were read, so it is numbered 11.
  EXPECT_NE(board.Read("UP.HEA").find("Area..:@X0F 11\r\n"), std::string::npos);
}

// OLDDAYS describes a new-files list: the run is refused at the first
// directory file, quietly, with exit code 0, and nothing is changed.
TEST(Driver, NewFilesConfigurationIsRefused) {
  struct Case {
    const char* label;
    std::vector<board_test::Conference> conferences;
    const char* temporary;  // the refused file's temporary copy
  };
  // In the second case MAIN lists no directories, so the upload directory is the first file
  // reached.
  const Case kCases[] = {
      {"listed directory", {{"MAIN", "DIR.LST", "UP.DIR"}}, "DIR1.TMP"},
      {"public upload directory", {{"MAIN", "", "UP.DIR"}}, "UP.TMP"},
  };
  for (const Case& c : kCases) {
    Board board;
    WriteSimpleBoard(board, {"Banner"}, {"OLDDAYS 7", "PUBLICUPLOAD"});
    board.WriteCnames("CNAMES.@@@", c.conferences);
    board.WriteLines("UP.DIR", {"upload"});
    board.WriteLines("SECOND.CFG", {"OLDDAYS 0"});
    // The console ends with the refusal, so the run stops in the first cycle and the OLDDAYS 0 of
    // SECOND.CFG is never acted on.
    RunResult r = RunHalbrix(board, {"H.CFG", "SECOND.CFG"});
    EXPECT_EQ(r.exit_code, 0) << c.label;
    EXPECT_TRUE(EndsWith(r.err,
                         "This cfg file reproduces a newfiles list or Header has been set to 0\n"
                         "This cfg is therefore being skipped\n"))
        << r.err;
    EXPECT_EQ(board.Read("DIR1"), CrLf({"Banner"})) << c.label;
    EXPECT_EQ(board.Read("UP.DIR"), CrLf({"upload"})) << c.label;
    EXPECT_FALSE(board.Exists("DIR1.HEA")) << c.label;
    EXPECT_FALSE(board.Exists("UP.HEA")) << c.label;
    // The temporary copy stays behind, as it always has.
    EXPECT_TRUE(board.Exists(c.temporary)) << c.label;
  }
}

TEST(Driver, FatalErrors) {
  struct Case {
    const char* label;
    std::function<void(const Board&)> damage;
    std::vector<std::string> args;
    std::string message;
  };
  // Each case damages a simple board before the run; the message is compared with the end of the
  // console after it has been wrapped by FatalText.
  const Case kCases[] = {
      {"missing configuration", [](const Board&) {}, {"NOPE.CFG"}, " Can't open configuration file NOPE.CFG"},
      {"no PROCESS", [](const Board& b) { b.WriteLines("H.CFG", {"CNAMES CNAMES.@@@"}); }, {"H.CFG"},
       " Missing \"Process\" keyword in cfg"},
      {"neither", [](const Board& b) { b.WriteLines("H.CFG", {"HDR 2"}); }, {"H.CFG"},
       " Missing \"Process\" keyword in cfg"},
      {"no CNAMES", [](const Board& b) { b.WriteLines("H.CFG", {"PROCESS 0"}); }, {"H.CFG"},
       " Missing \"CNames\" keyword in cfg"},
      {"conference file missing", [](const Board& b) { b.Remove("CNAMES.@@@"); }, {"H.CFG"},
       " Can't open conference file CNAMES.@@@"},
      {"empty conference file path", [](const Board& b) { b.WriteLines("H.CFG", {"CNAMES", "PROCESS 0"}); },
       {"H.CFG"}, " Can't open conference file "},
      {"DIR.LST missing", [](const Board& b) { b.Remove("DIR.LST"); }, {"H.CFG"},
       " Can't open Dir List file DIR.LST" + std::string(26, ' ')},
      {"conference past the end", [](const Board& b) { b.WriteLines("H.CFG", {"CNAMES CNAMES.@@@", "PROCESS 1"}); },
       {"H.CFG"}, "Found a blank conference number. Pls. revise your cfg. File"},
      {"conference block cut short",
       [](const Board& b) { b.Write("CNAMES.@@@", b.Read("CNAMES.@@@").substr(0, 547)); }, {"H.CFG"},
       "Found a blank conference number. Pls. revise your cfg. File"},
      {"directory file missing", [](const Board& b) { b.Remove("DIR1"); }, {"H.CFG"},
       "Can't read directory file DIR1" + std::string(26, ' ')},
      {"directory file is a folder",
       [](const Board& b) {
         // DIR1 is replaced by a folder of the same name that has a file inside it.
         b.Remove("DIR1");
         b.Write("DIR1/inside", "x");
       },
       {"H.CFG"}, "Can't read directory file DIR1" + std::string(26, ' ')},
      {"blank directory path", [](const Board& b) { b.WriteDirList("DIR.LST", {{"", "Nothing"}}); }, {"H.CFG"},
       "Can't read directory file " + std::string(30, ' ')},
  };
  for (const Case& c : kCases) {
    Board board;
    WriteSimpleBoard(board, {"Banner"});
    c.damage(board);
    RunResult r = RunHalbrix(board, c.args);
    EXPECT_EQ(r.exit_code, 99) << c.label << "\n" << r.err;
    EXPECT_TRUE(EndsWith(r.err, FatalText(c.message))) << c.label << "\n" << r.err;
    // The content is checked only where DIR1 is still a plain file, since it was removed or turned
    // into a folder in two of the cases.
    if (board.Exists("DIR1") && !board.Exists("DIR1/inside")) {
      EXPECT_EQ(board.Read("DIR1"), CrLf({"Banner"})) << c.label;
    }
    // No case gets as far as writing a heading.
    EXPECT_FALSE(board.Exists("DIR1.HEA")) << c.label;
  }
}

// A later failure leaves the work of earlier cycles and conferences whole.
TEST(Driver, FailureKeepsEarlierWork) {
  Board board;
  WriteSimpleBoard(board, {"Banner"});
  // The H.CFG cycle finishes before MISSING.CFG fails to open.
  RunResult r = RunHalbrix(board, {"H.CFG", "MISSING.CFG"});
  EXPECT_EQ(r.exit_code, 99);
  EXPECT_TRUE(EndsWith(r.err, FatalText(" Can't open configuration file MISSING.CFG")));
  // The heading made by the first cycle stays in place.
  EXPECT_EQ(board.Read("DIR1"), CrLf({"%DIR1.HEA", "Banner"}));
  EXPECT_TRUE(board.Exists("DIR1.HEA"));

  // Conference 0 is headed once; conference 5 does not exist, and no other
  // conference's data stands in for it.
  Board second;
  WriteSimpleBoard(second, {"Banner"});
  // The simple board has one conference, so 5 is past the end; the run stops there and never
  // reaches the second 0.
  second.WriteLines("H.CFG", {"CNAMES CNAMES.@@@", "PROCESS 0,5,0"});
  r = RunHalbrix(second);
  EXPECT_EQ(r.exit_code, 99);
  EXPECT_EQ(Progress(r.err), (std::vector<std::string>{"Utilities"}));
  // DIR1 carries exactly one reference, which shows that conference 0 was headed only once.
  EXPECT_EQ(second.Read("DIR1"), CrLf({"%DIR1.HEA", "Banner"}));
}

}  // namespace
}  // namespace halbrix_test
