// The pcbview program: its command line, exit status and messages, the
// drive mapping of its files, and the folders that --out fills.
#include <gtest/gtest.h>

#include "tests/pcbview/screen_reader.h"
#include "tests/support/board.h"

namespace {

using board_test::Board;
using board_test::PcbviewExe;
using board_test::RunResult;

TEST(ProgramTest, UsageErrorsExitTwo) {
  Board board;
  board.Write("F", "x\r\n");
  const std::vector<std::vector<std::string>> kCases = {
      {},
      {"--text"},
      {"--frobnicate", "F"},
      {"--ansi", "--text", "F"},
      {"--colors", "8", "F"},
      {"--colors"},
      {"--text", "--out", ".", "F"},
      {"--png", "F", "F"},
      {"--png", "--rows", "0", "F"},
      {"--png", "--rows=2001", "F"},
      {"--html", "--out", "no-such-folder", "F"},
      {"--macro", "user=x", "F"},
      {"--macro", "USER", "F"},
      {"--pages=yes", "F"},
  };
  for (const auto& args : kCases) {
    RunResult run = board.Run(PcbviewExe(), args);
    std::string line;
    for (const auto& a : args) line += a + " ";
    EXPECT_EQ(run.exit_code, 2) << line;
    EXPECT_EQ(run.err.rfind("pcbview: ", 0), 0u) << line << run.err;
    EXPECT_EQ(run.out, "") << line;
  }
}

TEST(ProgramTest, HelpAndVersion) {
  Board board;
  RunResult help = board.Run(PcbviewExe(), {"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.out.rfind("Usage: pcbview [OPTION]... FILE...\n", 0), 0u);
  RunResult version = board.Run(PcbviewExe(), {"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, "pcbview " PCBVIEW_VERSION "\n");
}

TEST(ProgramTest, AFileThatCannotBeShownIsNamedAndTheOthersAreShown) {
  Board board;
  board.Write("A", "@X1Ffirst\r\n");
  board.Write("B", "second\x1A");
  board.Write("DIR/C", "");
  RunResult run = board.Run(PcbviewExe(), {"A", "MISSING", "DIR", "NOPE/X", "B"});
  EXPECT_EQ(run.exit_code, 1);
  // Not a terminal: the text output is the default.
  EXPECT_EQ(run.out, "first\nsecond\n");
  EXPECT_EQ(run.err,
            "pcbview: MISSING: file not found\n"
            "pcbview: DIR: access denied\n"
            "pcbview: NOPE/X: path not found\n");
}

TEST(ProgramTest, DosPathsAndTheHeadingOfADirFile) {
  Board board;
  board.Write("c/PCB/MAIN/DIR1.HEA", "@X1E  Utilities\r\n");
  board.Write("c/PCB/MAIN/DIR1", "%C:\\PCB\\MAIN\\DIR1.HEA\r\nTOOL.ZIP   1024  03-01-26  A tool\r\n"
                                 "%C:\\PCB\\MAIN\\DIR1\r\n%C:\\PCB\\GONE.HEA\r\n");
  RunResult run = board.Run(PcbviewExe(), {"c:\\pcb\\main\\dir1"},
                            {{"PCB_DRIVE_C", board.Path("c")}});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            "  Utilities\n"
            "TOOL.ZIP   1024  03-01-26  A tool\n"
            "(not shown again, an include loop: C:\\PCB\\MAIN\\DIR1)\n"
            "(cannot show C:\\PCB\\GONE.HEA: file not found)\n");
}

TEST(ProgramTest, MacroValuesAndRawMacros) {
  Board board;
  board.Write("M", "@USER:8R@|@SYSDATE@|@NUKESIZE@\r\n");
  RunResult run = board.Run(PcbviewExe(), {"--macro", "USER=Jürgen", "--macro=NUKESIZE=9", "M"});
  EXPECT_EQ(run.out, "  Jürgen|03-15-26|9\n");
  run = board.Run(PcbviewExe(), {"--raw-macros", "M"});
  EXPECT_EQ(run.out, "@USER:8R@|@SYSDATE@|@NUKESIZE@\n");
}

TEST(ProgramTest, AnsiOutputAnywhereWithTheColoursAsked) {
  Board board;
  board.Write("F", "@X1Ex\r\n");
  EXPECT_EQ(board.Run(PcbviewExe(), {"--ansi", "F"}).out,
            "\x1b[0;38;2;255;255;85;48;2;0;0;170mx\x1b[0m\n");
  EXPECT_EQ(board.Run(PcbviewExe(), {"--ansi", "--colors", "16", "F"}).out,
            "\x1b[0;93;44mx\x1b[0m\n");
}

TEST(ProgramTest, PagesForAWebSite) {
  Board board;
  board.Write("in/BLT1", "@X4FBulletin <one>\r\n");
  board.Write("in/blt1.txt", "plain\r\n");
  board.Write("in/other/BLT1", "second of the name\r\n");
  board.Write("in/INDEX", "not the index\r\n");
  board.Write("c/WEB/.keep", "");
  RunResult run = board.Run(PcbviewExe(), {"--html", "--out", "C:\\web", "in/BLT1", "in/GONE",
                                           "in/other/BLT1", "in/INDEX"},
                            {{"PCB_DRIVE_C", board.Path("c")}});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "pcbview: in/GONE: file not found\n");
  EXPECT_EQ(run.out, "");
  std::string index = board.Read("c/WEB/index.html");
  EXPECT_NE(index.find("<a href=\"BLT1.html\">in/BLT1</a>"), std::string::npos);
  EXPECT_NE(index.find("<a href=\"BLT1-2.html\">in/other/BLT1</a>"), std::string::npos);
  EXPECT_NE(index.find("<a href=\"INDEX-2.html\">in/INDEX</a>"), std::string::npos);
  EXPECT_EQ(index.find("GONE"), std::string::npos);
  EXPECT_NE(board.Read("c/WEB/BLT1.html").find("Bulletin &lt;one&gt;"), std::string::npos);
  EXPECT_NE(board.Read("c/WEB/BLT1-2.html").find("second of the name"), std::string::npos);
  EXPECT_NE(board.Read("c/WEB/INDEX-2.html").find("not the index"), std::string::npos);
}

TEST(ProgramTest, APageThatCannotBeWrittenIsNamed) {
  Board board;
  board.Write("A", "a\r\n");
  board.Write("B", "b\r\n");
  board.Write("web/A.html/.keep", "");  // a folder where the page would go
  RunResult run = board.Run(PcbviewExe(), {"--html", "--out", "web/", "A", "B"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "pcbview: web/A.html: cannot be written: access denied\n");
  std::string index = board.Read("web/index.html");
  EXPECT_EQ(index.find("A.html"), std::string::npos);
  EXPECT_NE(index.find("<a href=\"B.html\">B</a>"), std::string::npos);
}

TEST(ProgramTest, PicturesOnStandardOutputOrInAFolder) {
  Board board;
  std::string lines;
  for (int i = 0; i < 40; ++i) lines += "@X1Fline\r\n";
  board.Write("LONG", lines);
  board.Write("SHORT", "hello\r\n");
  RunResult run = board.Run(PcbviewExe(), {"--png", "--rows", "25", "LONG"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "pcbview: LONG: the picture shows the first 25 of 40 rows (see --rows)\n");
  pcbview_test::Picture picture = pcbview_test::DecodePng(run.out);
  EXPECT_EQ(picture.width, 720);
  EXPECT_EQ(picture.height, 25 * 16);

  board.Write("pics/.keep", "");
  run = board.Run(PcbviewExe(), {"--png", "--out", "pics", "SHORT", "LONG"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(pcbview_test::DecodePng(board.Read("pics/SHORT.png")).height, 16);
  EXPECT_EQ(pcbview_test::DecodePng(board.Read("pics/LONG.png")).height, 40 * 16);
}

}  // namespace
