// The pcbview program: its command line, exit status and messages, the
// drive mapping of its files, and the folders that --out fills.
#include <gtest/gtest.h>

#include <map>

#include "tests/pcbview/screen_reader.h"
#include "tests/support/board.h"

namespace {

using board_test::Board;
using board_test::PcbviewExe;
using board_test::RunResult;

// pcbview's path quoted for a shell script.
std::string QuotedExe() {
  std::string quoted(1, '\'');
  quoted += PcbviewExe();
  quoted += '\'';
  return quoted;
}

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
      {"-x", "F"},
      {"--clear", "--text", "F"},
      {"--macro", "USER=\xC5\x81ukasz", "F"},  // Ł has no glyph
      {"--macro", "USER=\xFFx", "F"},           // not UTF-8
      {"--security", "256", "F"},
      {"--security", "4O", "F"},
      {"--language", "FREN", "F"},
      {"--language", "F-R", "F"},
      {"--versions", "--graphics", "F"},
      {"--versions", "--png", "F"},
      {"--info", "--html", "F"},
      {"--info", "--out", ".", "F"},
  };
  for (const auto& args : kCases) {
    RunResult run = board.Run(PcbviewExe(), args);
    std::string line;
    for (const auto& a : args) line += a + " ";
    EXPECT_EQ(run.exit_code, 2) << line;
    EXPECT_EQ(run.err.rfind("pcbview: ", 0), 0u) << line << run.err;
    EXPECT_EQ(run.out, "") << line;
  }
  // A folder on a drive without its variable says which one to set.
  RunResult unmapped = board.Run(PcbviewExe(), {"--html", "--out", "Q:\\WEB", "F"});
  EXPECT_EQ(unmapped.err,
            "pcbview: --out Q:\\WEB: no such folder; drive Q: is not mapped (PCB_DRIVE_Q is not "
            "set)\nTry 'pcbview --help'.\n");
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
  RunResult run = board.Run(PcbviewExe(), {"A", "MISSING", "DIR", "NOPE/X", "Q:\\X", "B"});
  EXPECT_EQ(run.exit_code, 1);
  // Not a terminal: the text output is the default, each file under a
  // heading since there are several.
  EXPECT_EQ(run.out, "==> A <==\nfirst\n\n==> B <==\nsecond\n");
  EXPECT_EQ(run.err,
            "pcbview: MISSING: file not found\n"
            "pcbview: DIR: is a folder\n"
            "pcbview: NOPE/X: path not found\n"
            "pcbview: Q:\\X: path not found; drive Q: is not mapped (PCB_DRIVE_Q is not set)\n");
}

TEST(ProgramTest, SeveralFilesEachUnderAHeading) {
  Board board;
  board.Write("A", "@X1Fa@CLS@b\r\n");
  board.Write("B", "c\r\n");
  // One file: no heading.
  EXPECT_EQ(board.Run(PcbviewExe(), {"--text", "A"}).out, "a\n\f\nb\n");
  EXPECT_EQ(board.Run(PcbviewExe(), {"--text", "A", "B"}).out,
            "==> A <==\na\n\f\nb\n\n==> B <==\nc\n");
  // ANSI: rows end in CR LF, the headings too; @CLS@ is a grey rule that
  // keeps the earlier rows, or with --clear the real clear.
  const std::string rule = "\x1b[0;90;40m" + [] {
    std::string r;
    for (int i = 0; i < 80; ++i) r += "\u2500";
    return r;
  }() + "\x1b[0m\r\n";
  EXPECT_EQ(board.Run(PcbviewExe(), {"--ansi", "--colors", "16", "A", "B"}).out,
            "==> A <==\r\n\x1b[0;97;44ma\x1b[0m\r\n" + rule +
                "\x1b[0;97;44mb\x1b[0m\r\n\r\n==> B <==\r\n\x1b[0;37;40mc\x1b[0m\r\n");
  EXPECT_EQ(board.Run(PcbviewExe(), {"--ansi", "--clear", "--colors", "16", "A"}).out,
            "\x1b[0;97;44ma\x1b[0m\r\n\x1b[0m\x1b[2J\x1b[H\x1b[0;97;44mb\x1b[0m\r\n");
}

TEST(ProgramTest, StandardInputPipesAndDevices) {
  Board board;
  board.Write("F", "@X1Fpiped\r\n");
  const std::string exe = QuotedExe();
  const std::vector<std::string> kScripts = {
      "cat F | " + exe + " -",
      "cat F | " + exe + " /dev/stdin",
      exe + " - < F",
      // A FIFO named on the command line waits for its writer.
      "mkfifo P && { cat F > P & } && " + exe + " P",
  };
  for (const std::string& script : kScripts) {
    RunResult run = board.Run("/bin/sh", {"-c", script});
    EXPECT_EQ(run.exit_code, 0) << script << "\n" << run.err;
    EXPECT_EQ(run.out, "piped\n") << script;
    board.Remove("P");
  }
  RunResult null = board.Run(PcbviewExe(), {"--text", "/dev/null", "-"});
  EXPECT_EQ(null.exit_code, 0) << null.err;
  EXPECT_EQ(null.out, "==> /dev/null <==\n\n==> standard input <==\n");
}

TEST(ProgramTest, AFullDiskIsNamed) {
  Board board;
  board.Write("F", "x\r\n");
  RunResult run = board.Run("/bin/sh", {"-c", QuotedExe() + " --text F > /dev/full"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "pcbview: standard output: cannot be written: no space left on device\n");
}

TEST(ProgramTest, IncludesStayOnTheBoardAndAreNamedWhenNotShown) {
  Board board;
  board.Write("c/PCB/HEAD", "heading\r\n");
  board.Write("gen/BLT", "%C:\\PCB\\HEAD\r\n%/etc/passwd\r\n%/proc/self/environ\r\n"
                         "%C:\\PCB\\GONE\r\n%BLT\r\nend\r\n");
  const std::map<std::string, std::string> env = {{"PCB_DRIVE_C", board.Path("c")}};
  RunResult run = board.Run(PcbviewExe(), {"--text", "gen/BLT"}, env);
  EXPECT_EQ(run.exit_code, 0);
  const std::string outside = ": outside the mapped drives and the file's folder";
  EXPECT_EQ(run.err, "pcbview: gen/BLT: cannot show /etc/passwd" + outside + "\n" +
                         "pcbview: gen/BLT: cannot show /proc/self/environ" + outside + "\n" +
                         "pcbview: gen/BLT: cannot show C:\\PCB\\GONE: file not found\n" +
                         "pcbview: gen/BLT: cannot show BLT" + outside + "\n");
  EXPECT_EQ(run.out.rfind("heading\n(cannot show /etc/passwd: outside", 0), 0u) << run.out;
  EXPECT_EQ(run.out.find("root:"), std::string::npos);
  // With --strict, an include not shown makes the exit status 1.
  EXPECT_EQ(board.Run(PcbviewExe(), {"--strict", "gen/BLT"}, env).exit_code, 1);
  board.Write("gen/SUB/PART", "part\r\n");
  // A relative path is taken from the current folder, here the board's.
  board.Write("gen/OK", "%C:\\PCB\\HEAD\r\n%gen\\SUB\\PART\r\n");
  RunResult strict = board.Run(PcbviewExe(), {"--strict", "gen/OK"}, env);
  EXPECT_EQ(strict.exit_code, 0) << strict.err;
  EXPECT_EQ(strict.out, "heading\npart\n");
  // Standard input read from a file has that file's folder; a pipe has
  // none, only the drives.
  RunResult redirected =
      board.Run("/bin/sh", {"-c", QuotedExe() + " --strict /dev/stdin < gen/OK"}, env);
  EXPECT_EQ(redirected.exit_code, 0) << redirected.err;
  EXPECT_EQ(redirected.out, "heading\npart\n");
  RunResult piped = board.Run("/bin/sh", {"-c", "cat gen/OK | " + QuotedExe() + " -"}, env);
  EXPECT_EQ(piped.err, "pcbview: standard input: cannot show gen\\SUB\\PART" + outside + "\n");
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
  // The layout codes act all the same.
  board.Write("L", "ab@POS:10@c@CLREOL@@USER@\r\n");
  run = board.Run(PcbviewExe(), {"--raw-macros", "L"});
  EXPECT_EQ(run.out, "ab       c@USER@\n");
}

TEST(ProgramTest, AnsiOutputAnywhereWithTheColoursAsked) {
  Board board;
  board.Write("F", "@X1Ex\r\n");
  EXPECT_EQ(board.Run(PcbviewExe(), {"--ansi", "F"}).out,
            "\x1b[0;38;2;255;255;85;48;2;0;0;170mx\x1b[0m\r\n");
  EXPECT_EQ(board.Run(PcbviewExe(), {"--ansi", "--colors", "16", "F"}).out,
            "\x1b[0;93;44mx\x1b[0m\r\n");
}

TEST(ProgramTest, PagesForAWebSite) {
  Board board;
  board.Write("in/BLT1", "@X4FBulletin <one>\r\n");
  board.Write("in/blt1.txt", "plain\r\n");
  board.Write("in/other/BLT1", "second of the name\r\n");
  board.Write("in/INDEX", "not the index\r\n");
  board.Write("c/WEB/.keep", "");
  const std::map<std::string, std::string> env = {{"PCB_DRIVE_C", board.Path("c")}};
  RunResult run = board.Run(PcbviewExe(), {"--html", "--out", "C:\\web", "in/BLT1", "in/GONE",
                                           "in/other/BLT1", "in/INDEX", "C:\\WEB\\.keep"},
                            env);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "pcbview: in/GONE: file not found\n");
  EXPECT_EQ(run.out, "");
  // Pages and index name each file by its own name, or its DOS path as
  // given, never by the host folders above it.
  std::string index = board.Read("c/WEB/index.html");
  EXPECT_NE(index.find("<a href=\"BLT1.html\">BLT1</a>"), std::string::npos);
  EXPECT_NE(index.find("<a href=\"BLT1-2.html\">BLT1</a>"), std::string::npos);
  EXPECT_NE(index.find("<a href=\"INDEX-2.html\">INDEX</a>"), std::string::npos);
  EXPECT_NE(index.find("<a href=\"_.keep.html\">C:\\WEB\\.keep</a>"), std::string::npos);
  EXPECT_EQ(index.find("GONE"), std::string::npos);
  EXPECT_EQ(index.find("in/"), std::string::npos);
  const std::string page = board.Read("c/WEB/BLT1.html");
  EXPECT_NE(page.find("Bulletin &lt;one&gt;"), std::string::npos);
  EXPECT_NE(page.find("<title>BLT1</title>"), std::string::npos);
  EXPECT_EQ(page.find("in/"), std::string::npos);
  EXPECT_NE(page.find("<a href=\"index.html\">"), std::string::npos);  // back to the index
  EXPECT_NE(board.Read("c/WEB/BLT1-2.html").find("second of the name"), std::string::npos);
  EXPECT_NE(board.Read("c/WEB/INDEX-2.html").find("not the index"), std::string::npos);

  // The next run: a file keeps its page whatever else is given, and the
  // pages of files no longer given are removed, but nothing that pcbview
  // did not write.
  board.Write("c/WEB/mine.html", "the sysop's own page");
  run = board.Run(PcbviewExe(), {"--html", "--out", "C:\\web", "in/other/BLT1", "in/blt1.txt"},
                  env);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(board.Read("c/WEB/BLT1-2.html").find("second of the name"), std::string::npos);
  EXPECT_NE(board.Read("c/WEB/blt1.txt.html").find("plain"), std::string::npos);
  for (const char* gone : {"BLT1.html", "INDEX-2.html", "_.keep.html"}) {
    EXPECT_FALSE(board.Exists(std::string("c/WEB/") + gone)) << gone;
  }
  EXPECT_TRUE(board.Exists("c/WEB/mine.html"));
  EXPECT_TRUE(board.Exists("c/WEB/.keep"));
  index = board.Read("c/WEB/index.html");
  EXPECT_NE(index.find("<a href=\"BLT1-2.html\">BLT1</a>"), std::string::npos);
  EXPECT_EQ(index.find("\"BLT1.html\""), std::string::npos);

  // Pictures are kept apart from pages: a --png run into the folder leaves
  // them be.
  run = board.Run(PcbviewExe(), {"--png", "--out", "C:\\web", "in/INDEX"}, env);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(board.Exists("c/WEB/INDEX.png"));
  EXPECT_TRUE(board.Exists("c/WEB/BLT1-2.html"));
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

// A folder of the versions of BRDM, one named in lower case; each shows
// its own name.
void WriteVersions(const Board& board) {
  for (const char* name : {"BRDM", "BRDMG", "BRDM40", "brdm40g", "BRDM.FRE", "BRDM10G.FRE",
                           "BRDM100"}) {
    board.Write(std::string("c/GEN/") + name, std::string(name) + "\r\n");
  }
}

TEST(ProgramTest, TheVersionACallerGets) {
  Board board;
  WriteVersions(board);
  const std::map<std::string, std::string> env = {{"PCB_DRIVE_C", board.Path("c")}};
  struct Case {
    std::vector<std::string> options;
    std::string shown;  // the file's text; also the message's name unless "BRDM" is shown
  };
  const Case kCases[] = {
      {{}, "BRDM"},
      {{"--graphics"}, "BRDMG"},
      {{"--security", "40"}, "BRDM40"},
      // Found ignoring letter case.
      {{"--security", "40", "--graphics"}, "brdm40g"},
      // No BRDM20G nor BRDM20: the graphics version.
      {{"--security", "20", "--graphics"}, "BRDMG"},
      {{"--language", "fre"}, "BRDM.FRE"},
      // No BRDMG.FRE: the language goes first.
      {{"--graphics", "--language", "FRE"}, "BRDMG"},
      {{"--security", "10", "--graphics", "--language", ".FRE"}, "BRDM10G.FRE"},
      // No BRDM10.FRE nor BRDM10: the security level goes last.
      {{"--security", "10", "--language", "FRE"}, "BRDM.FRE"},
      {{"--security", "40", "--language", "FRE"}, "BRDM40"},
      {{"--security", "100"}, "BRDM100"},
      {{"--security", "7"}, "BRDM"},
  };
  for (const Case& c : kCases) {
    std::vector<std::string> args = c.options;
    args.push_back("C:\\GEN\\BRDM");
    RunResult run = board.Run(PcbviewExe(), args, env);
    std::string line;
    for (const auto& a : args) line += a + " ";
    EXPECT_EQ(run.exit_code, 0) << line << run.err;
    EXPECT_EQ(run.out, c.shown + "\n") << line;
    std::string suffix = c.shown.substr(4);
    for (char& ch : suffix) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(run.err, c.options.empty() ? ""
                                          : "pcbview: C:\\GEN\\BRDM: showing C:\\GEN\\BRDM" +
                                                suffix + "\n")
        << line;
  }
  // A picture is named after the base it was asked for.
  board.Write("pics/.keep", "");
  RunResult picture = board.Run(
      PcbviewExe(), {"--png", "--out", "pics", "--graphics", "C:\\GEN\\BRDM"}, env);
  EXPECT_EQ(picture.exit_code, 0) << picture.err;
  EXPECT_TRUE(board.Exists("pics/BRDM.png"));
  // A base without any version is a file not found.
  RunResult none = board.Run(PcbviewExe(), {"--graphics", "C:\\GEN\\WELCOME"}, env);
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_EQ(none.err, "pcbview: C:\\GEN\\WELCOME: file not found\n");
}

TEST(ProgramTest, EveryVersionSideBySide) {
  Board board;
  WriteVersions(board);
  board.Write("c/GEN/BRDM.BAK", "a copy\r\n");
  board.Write("c/GEN/BRDMX", "another file\r\n");
  board.Write("c/GEN/BRDM040", "not a level\r\n");
  board.Write("c/GEN/BLT1", "bulletin\r\n");
  board.Write("c/WEB/.keep", "");
  const std::map<std::string, std::string> env = {{"PCB_DRIVE_C", board.Path("c")}};
  // Base first, then by language, level and graphics; any extension is a
  // language, and a level is written without leading zeros.
  RunResult text = board.Run(PcbviewExe(), {"--versions", "C:\\GEN\\BRDM"}, env);
  EXPECT_EQ(text.exit_code, 0) << text.err;
  EXPECT_EQ(text.out, "==> C:\\GEN\\BRDM <==\nBRDM\n\n"
                      "==> C:\\GEN\\BRDMG <==\nBRDMG\n\n"
                      "==> C:\\GEN\\BRDM40 <==\nBRDM40\n\n"
                      "==> C:\\GEN\\brdm40g <==\nbrdm40g\n\n"
                      "==> C:\\GEN\\BRDM100 <==\nBRDM100\n\n"
                      "==> C:\\GEN\\BRDM.BAK <==\na copy\n\n"
                      "==> C:\\GEN\\BRDM.FRE <==\nBRDM.FRE\n\n"
                      "==> C:\\GEN\\BRDM10G.FRE <==\nBRDM10G.FRE\n");

  // --out: one page for the base, its versions side by side, one entry in
  // the index; a file given alone keeps a page of its own.
  RunResult pages = board.Run(
      PcbviewExe(), {"--html", "--versions", "--out", "C:\\WEB", "C:\\GEN\\BRDM", "C:\\GEN\\BLT1"},
      env);
  EXPECT_EQ(pages.exit_code, 0) << pages.err;
  const std::string index = board.Read("c/WEB/index.html");
  EXPECT_NE(index.find("<li><a href=\"BRDM.html\">C:\\GEN\\BRDM</a> (BRDM, BRDMG, BRDM40, "
                       "brdm40g, BRDM100, BRDM.BAK, BRDM.FRE, BRDM10G.FRE)</li>"),
            std::string::npos)
      << index;
  EXPECT_NE(index.find("<li><a href=\"BLT1.html\">C:\\GEN\\BLT1</a> (BLT1)</li>"),
            std::string::npos);
  EXPECT_FALSE(board.Exists("c/WEB/BRDMG.html"));
  const std::string page = board.Read("c/WEB/BRDM.html");
  const size_t group = page.find("<div class=\"versions\">");
  ASSERT_NE(group, std::string::npos);
  size_t at = group;
  for (const char* name : {"BRDM", "BRDMG", "BRDM40", "brdm40g", "BRDM.FRE"}) {
    at = page.find(std::string("<h2>C:\\GEN\\") + name + "</h2>", at);
    EXPECT_NE(at, std::string::npos) << name;
  }
  EXPECT_LT(at, page.find("</div>", group));
}

TEST(ProgramTest, InfoShowsTheSauceRecord) {
  Board board;
  board.Write("ART.ANS", pcbview_test::AnsiArt());
  board.Write("PLAIN", "@X1Fno record\r\n");
  RunResult run = board.Run(PcbviewExe(), {"--info", "ART.ANS", "PLAIN"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            "==> ART.ANS <==\n"
            "Title: Sample menu\n"
            "Author: Jane\n"
            "Group: Lighthouse\n"
            "Date: 1994-05-01\n"
            "Comment: Drawn for the tests of pcbview\n"
            "\n==> PLAIN <==\n"
            "No SAUCE record\n");
  // A stream is read to its end for it.
  RunResult piped = board.Run("/bin/sh", {"-c", "cat ART.ANS | " + QuotedExe() + " --info -"});
  EXPECT_EQ(piped.out.rfind("Title: Sample menu\n", 0), 0u) << piped.out << piped.err;
  // The screen never shows it.
  RunResult shown = board.Run(PcbviewExe(), {"--ansi", "ART.ANS"});
  EXPECT_EQ(shown.out.find("SAUCE"), std::string::npos);
  EXPECT_EQ(shown.out.find("Lighthouse"), std::string::npos);
}

}  // namespace
