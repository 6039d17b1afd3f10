// End-to-end: quendo on small boards, bulletins compared byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/quendo/quendo_board.h"

namespace {

using namespace quendo_test;
using board_test::CrLf;
using board_test::DaysAgo;
using board_test::EntryLine;
using board_test::QuendoExe;

// Three conferences:
//  0 MAIN: four directories of 1023, 1024, 2047 and 0 bytes (2 kb, as each
//    directory is truncated on its own), with lines that look like entries
//    but are headings, display lines or entries without a description;
//  1 SUPPORT: lead bytes that are no NULs, one directory ending in 0x1A
//    without a line end, and a public upload directory of 1,234 kb;
//  2 a blank name, a blank DIR.LST path and a missing upload file.
void BuildStandardBoard(const Board& board) {
  // Conference 1 has a public upload directory given with a backslash; conference 2 has a blank
  // name and a blank list path.
  board.WriteCnames("CNAMES.@@@", {{"MAIN", "MAIN.LST", ""},
                                   {"SUPPORT", "SUPPORT.LST", "UPLOADS\\PUB1", "XY"},
                                   {"", "", "NOPUB"}});
  board.WriteDirList("MAIN.LST", {{"DIR1", "Utilities"},
                                  {"DIR2", "Games"},
                                  {"dirs\\Dir3", "Archives"},
                                  {"DIR4", "Empty"}});
  // MAIN counts A, B, C and D (the deleted D is counted); the headings, the display lines and
  // NODESC.ZIP are not. Truncated per directory, 1023, 1024, 2047 and 0 bytes give 0 + 1 + 1 + 0 =
  // 2 kb, where the 4094-byte sum would give 3.
  const std::string date = DaysAgo(3);
  board.WriteLines("DIR1", {"Filename     Size      Date    Description",
                            "============ ========= ======== ============",
                            EntryLine("Filename", 888, date, "a heading shaped like an entry"),
                            EntryLine("- X.ZIP", 777, date, "a display line"),
                            EntryLine("!BANNER.PCB", 666, date, "a display file"),
                            EntryLine("A.ZIP", 1023, date, "First tool"),
                            "                               | continued description",
                            EntryLine("NODESC.ZIP", 5000, date, "")});  // 33 characters
  board.WriteLines("DIR2", {EntryLine("B.ZIP", 1024, date, "Second tool")});
  board.WriteLines("DIRS/DIR3", {EntryLine("C.ZIP", 2000, date, "Third tool"),
                                 EntryLine("D.ZIP", 47, "DELETED", "removed")});
  // An empty directory file still gets a console line and adds nothing.
  board.Write("DIR4", "");
  board.WriteDirList("SUPPORT.LST", {{"DIR5", "Support"}});
  // Only the first entry ends in CR LF; F.ZIP, followed only by 0x1A, still counts, as SUPPORT's
  // three files show.
  board.Write("DIR5", CrLf({EntryLine("E.ZIP", 10240, date, "Patch")}) +
                          EntryLine("F.ZIP", 999, date, "Notes") + "\x1A");
  // 1263616 bytes is exactly 1,234 kb. SUPPORT is 10 kb from E (F's 999 bytes truncate to 0) plus
  // 1,234 kb, which gives 1,244 kb.
  board.WriteLines("UPLOADS/PUB1", {EntryLine("G.ZIP", 1263616, date, "Upload")});
}

// Starts with a comment line; the colour keywords affect only the .PCB bulletin.
const std::vector<std::string> kStandardConfig = {
    "; the board's totals",   "CNAMES CNAMES.@@@",   "PROCESS 0-2",
    "TOTALREPPCB TOTALS.PCB", "TOTALREPASCII TOTALS.TXT", "NAME My Board",
    "PUBLICUPLOAD",           "FRAMECOL @X01",       "TITCOL @X0E",
    "NUMREPCOL @X0F",         "DESCREPCOL @X0D",     "FILEREPCOL @X0B",
    "SIZEREPCOL @X0C"};

// These blanks fit (79 - length) / 2 rounded down: 35 for the 8 letters here, and 37 for "First"
// in the carry-over test.
const std::string kBoardName = std::string(35, ' ') + "My Board";
// 7 files are MAIN's 4 and SUPPORT's 3, and 1,246 kb is 2 + 1,244.
const std::string kStandardTotals =
    "              Total of 7 files using 1,246 kb              ";

TEST(QuendoBulletins, StandardBoardBothBulletins) {
  Board board;
  BuildStandardBoard(board);
  board.WriteLines("Q.CFG", kStandardConfig);
  // The snapshot shows that a run changes nothing on the board except the two bulletins it writes.
  auto before = Snapshot(board);

  RunResult r = board.Run(QuendoExe(), {"Q.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "");

  // The blank name of conference 2 still gets " conference", so its description begins with a
  // blank.
  EXPECT_EQ(CrLfLines(board.Read("TOTALS.TXT")),
            (std::vector<std::string>{
                kRule,
                kBoardName,
                kDatedLine,
                "",
                kHeadingRow,
                kRule,
                "     0     MAIN conference                             4                2 kb",
                "     1     SUPPORT conference                          3            1,244 kb",
                "     2      conference                                 0                0 kb",
                "",
                kBoxTop,
                "\xB3" + kShadesIn + kStandardTotals + kShadesOut + "\xB3",
                kBoxBottom,
                kCreditLine,
            }));

  // The same lines as the plain bulletin, with each field of a row in its own colour and every
  // coloured line reset with @X07.
  EXPECT_EQ(CrLfLines(board.Read("TOTALS.PCB")),
            (std::vector<std::string>{
                "@X01" + kRule + "@X07",
                "@X0E" + kBoardName,
                "@X0E" + kDatedLine,
                "@X0E",
                kHeadingRow,
                "@X01" + kRule + "@X07",
                "@X0F" "     0    " "@X0D" " MAIN conference                     "
                "@X0B" "        4 " "@X0C" "               2 kb" "@X07",
                "@X0F" "     1    " "@X0D" " SUPPORT conference                  "
                "@X0B" "        3 " "@X0C" "           1,244 kb" "@X07",
                "@X0F" "     2    " "@X0D" "  conference                         "
                "@X0B" "        0 " "@X0C" "               0 kb" "@X07",
                "",
                "@X01" + kBoxTop + "@X07",
                "@X01\xB3@X09" + kShadesIn + "@X0A" + kStandardTotals + "@X09" + kShadesOut +
                    "@X01\xB3@X07",
                "@X01" + kBoxBottom + "@X07",
                "@X0E" + kCreditLine,
            }));

  // Eleven lines: the cycle number, the banner, the heap line, one line per listed directory (5),
  // Done!, the banner and the closing line.
  std::vector<std::string> console = ConsoleLines(r.err);
  ASSERT_EQ(console.size(), 11u) << r.err;
  EXPECT_EQ(console[0], "1");
  EXPECT_EQ(console[1], std::string(32, ' ') + "Quendo ver. 1.6");
  EXPECT_EQ(console[2].rfind("Available Heap: ", 0), 0u);
  EXPECT_EQ(console[2].substr(console[2].size() - 2), "Kb");
  // The position before it is raised, then the description as stored; the
  // public upload directory shows no line.
  EXPECT_EQ(console[3], "    0 - Utilities" + std::string(26, ' '));
  // Each console line is padded to the same width, 43 characters.
  EXPECT_EQ(console[4], "    1 - Games" + std::string(30, ' '));
  EXPECT_EQ(console[5], "    2 - Archives" + std::string(27, ' '));
  EXPECT_EQ(console[6], "    3 - Empty" + std::string(30, ' '));
  EXPECT_EQ(console[7], "    0 - Support" + std::string(28, ' '));
  EXPECT_EQ(console[8], "Done!");
  EXPECT_EQ(console[9], std::string(32, ' ') + "Quendo ver. 1.6");
  EXPECT_EQ(console[10].rfind("Thanks for using Quendo! Active for ", 0), 0u);

  // The temporary file is gone after a successful run.
  EXPECT_FALSE(board.Exists("QUENDO.TMP"));
  auto after = Snapshot(board);
  after.erase("TOTALS.PCB");
  after.erase("TOTALS.TXT");
  EXPECT_EQ(after, before);
}

// Verbose: a heading per conference, a row per directory (sizes in bytes,
// 64-bit), the public upload directory as the last position, a total row
// and an empty row; no column headings above the table.
TEST(QuendoBulletins, VerboseRowsAndTheirColours) {
  Board board;
  // A single conference whose public upload directory is PUB.
  board.WriteCnames("CNAMES.@@@", {{"MAIN", "MAIN.LST", "PUB", "AB"}});
  board.WriteDirList("MAIN.LST",
                     {{"DIR1", "Big files"}, {"DIR2", "Small"}, {"DIR3", "Nothing here"}});
  const std::string date = DaysAgo(1);
  board.WriteLines("DIR1", {EntryLine("A.ZIP", 999999999, date, "a"),
                            EntryLine("B.ZIP", 999999999, date, "b"),
                            EntryLine("C.ZIP", 999999999, date, "c")});
  board.WriteLines("DIR2", {EntryLine("D.ZIP", 1500, date, "d")});
  // Heading lines only, so 0 files, yet the directory still gets a row.
  board.WriteLines("DIR3", {"Filename     Size      Date    Description", "========"});
  board.WriteLines("PUB", {EntryLine("E.ZIP", 4096, date, "e")});
  board.WriteLines("Q.CFG", {"CNAMES CNAMES.@@@", "PROCESS 0", "TOTALREPPCB V.PCB",
                             "TOTALREPASCII V.TXT", "VERBOSEBULLETINS", "PUBLICUPLOAD",
                             "NAME My Board", "NUMREPCOL @X0F", "DESCREPCOL @X0D",
                             "FILEREPCOL @X0B", "SIZEREPCOL @X0C"});

  RunResult r = board.Run(QuendoExe(), {"Q.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;

  // DIR1 holds 2,999,999,997 bytes, beyond 32-bit signed range. Truncated per directory, 2,929,687
  // + 1 + 0 + 4 = 2,929,692 kb.
  const std::string totals = "            Total of 5 files using 2,929,692 kb            ";
  const std::vector<std::string> rows = {
      "Conference: MAIN",
      "      1     Big files                                     3       2,999,999,997",
      "      2     Small                                         1               1,500",
      "      3     Nothing here                                  0                   0",
      "      4     Public Uploads Directory                      1               4,096",
      "                                    Total:                5        2,929,692 kb",
      "",
  };
  // There is no heading row in verbose mode, so the second rule follows the date line directly.
  std::vector<std::string> plain = {kRule, kBoardName, kDatedLine, kRule};
  plain.insert(plain.end(), rows.begin(), rows.end());
  plain.insert(plain.end(), {"", kBoxTop, "\xB3" + kShadesIn + totals + kShadesOut + "\xB3",
                             kBoxBottom, kCreditLine});
  EXPECT_EQ(CrLfLines(board.Read("V.TXT")), plain);

  // Empty frame and title colours: the lines begin with the rule or the
  // centring blanks.  The size colour moves to column 61.
  EXPECT_EQ(CrLfLines(board.Read("V.PCB")),
            (std::vector<std::string>{
                kRule + "@X07",
                kBoardName,
                kDatedLine,
                kRule + "@X07",
                "@X0F" "Conference" "@X0D" ": MAIN" "@X0B" "@X0C" "@X07",
                "@X0F" "      1   " "@X0D" "  Big files                          "
                "@X0B" "           3 " "@X0C" "      2,999,999,997" "@X07",
                "@X0F" "      2   " "@X0D" "  Small                              "
                "@X0B" "           1 " "@X0C" "              1,500" "@X07",
                "@X0F" "      3   " "@X0D" "  Nothing here                       "
                "@X0B" "           0 " "@X0C" "                  0" "@X07",
                "@X0F" "      4   " "@X0D" "  Public Uploads Directory           "
                "@X0B" "           1 " "@X0C" "              4,096" "@X07",
                "@X0F" "          " "@X0D" "                          Total:     "
                "@X0B" "           5 " "@X0C" "       2,929,692 kb" "@X07",
                "@X0F@X0D@X0B@X0C@X07",
                "",
                kBoxTop + "@X07",
                "\xB3@X09" + kShadesIn + "@X0A" + totals + "@X09" + kShadesOut + "\xB3@X07",
                kBoxBottom + "@X07",
                kCreditLine,
            }));
}

// An empty path sends the bulletin to the standard output, colour bulletin
// first; the console stays on the standard error.
TEST(QuendoBulletins, EmptyPathsWriteToStandardOutput) {
  Board board;
  BuildStandardBoard(board);
  board.WriteLines("FILES.CFG", kStandardConfig);
  std::vector<std::string> to_stdout = kStandardConfig;
  // The keywords come after the file paths, so they override them: a bare keyword, or one followed
  // only by blanks, gives an empty path.
  to_stdout.insert(to_stdout.end(), {"TOTALREPPCB", "TOTALREPASCII   "});
  board.WriteLines("STDOUT.CFG", to_stdout);

  RunResult files = board.Run(QuendoExe(), {"FILES.CFG"});
  ASSERT_EQ(files.exit_code, 0) << files.err;
  RunResult r = board.Run(QuendoExe(), {"STDOUT.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The colour bulletin comes first, and both are byte for byte what the file run wrote.
  EXPECT_EQ(r.out, board.Read("TOTALS.PCB") + board.Read("TOTALS.TXT"));
  EXPECT_EQ(r.err.find("Vortain ver. 1.6"), std::string::npos);
  // The same console line count as the file run shows that no bulletin text reached the standard
  // error.
  EXPECT_EQ(ConsoleLines(r.err).size(), ConsoleLines(files.err).size());
}

// The rows of the plain bulletin: everything between the second rule and
// the empty line above the totals box.
std::vector<std::string> TableRows(const std::string& bulletin) {
  // Depends on the plain bulletin having exactly one rule above the heading row and one below it;
  // this fails for verbose bulletins, which have no heading row.
  std::vector<std::string> lines = CrLfLines(bulletin);
  std::vector<std::string> rows;
  int rules = 0;
  for (const std::string& line : lines) {
    if (line == kRule) {
      ++rules;
      continue;
    }
    // The first empty line after the second rule ends the table.
    if (rules == 2 && line.empty()) break;
    if (rules == 2) rows.push_back(line);
  }
  return rows;
}

// Builds a plain row. For 2, 1 and 2: two blanks, three more, "2", five blanks, "CONF2 conference
// " padded to 36, the file count right-aligned in 9 and the kb right-aligned in 17, then " kb".
std::string ConferenceRow(int number, int files, int kilobytes) {
  std::string n = std::to_string(number);
  std::string f = std::to_string(files);
  std::string k = std::to_string(kilobytes);
  std::string description = "CONF" + n + " conference ";
  return "  " + std::string(4 - n.size(), ' ') + n + "     " + description +
         std::string(36 - description.size(), ' ') + std::string(9 - f.size(), ' ') + f +
         std::string(17 - k.size(), ' ') + k + " kb";
}

// A PROCESS line, the conference rows it should produce in order, and the totals text expected.
struct ProcessCase {
  std::string process;
  std::vector<int> conferences;
  std::string totals;
};

// Conferences are handled in list order, a conference named twice is
// counted twice, and an empty list handles none.
TEST(QuendoBulletins, ProcessListDecidesRowsAndTotals) {
  Board board;
  std::vector<board_test::Conference> conferences;
  // Only conference 2 has a directory list; its single 2048-byte file gives 1 file and 2 kb.
  for (int n = 0; n <= 5; ++n) {
    conferences.push_back({"CONF" + std::to_string(n), n == 2 ? "TWO.LST" : "", ""});
  }
  board.WriteCnames("CNAMES.@@@", conferences);
  board.WriteDirList("TWO.LST", {{"DIR2", "Two"}});
  board.WriteLines("DIR2", {EntryLine("A.ZIP", 2048, DaysAgo(0), "a")});

  // A reversed range like 5-3 handles nothing, 0-1-5 handles only 0 and 1, and a bare PROCESS
  // handles none.
  const std::vector<ProcessCase> cases = {
      {"PROCESS 1,3-5,2", {1, 3, 4, 5, 2}, "Total of 1 files using 2 kb"},
      {"PROCESS 2 2", {2, 2}, "Total of 2 files using 4 kb"},
      {"PROCESS 5-3", {}, "Total of 0 files using 0 kb"},
      {"PROCESS 3-3", {3}, "Total of 0 files using 0 kb"},
      {"PROCESS 0-1-5", {0, 1}, "Total of 0 files using 0 kb"},
      {"PROCESS", {}, "Total of 0 files using 0 kb"},
  };
  for (const ProcessCase& c : cases) {
    board.WriteLines("Q.CFG", {"CNAMES CNAMES.@@@", c.process, "TOTALREPASCII T.TXT"});
    RunResult r = board.Run(QuendoExe(), {"Q.CFG"});
    ASSERT_EQ(r.exit_code, 0) << c.process << "\n" << r.err;
    std::vector<std::string> expected;
    // n == 2 turns into a file count of 1 for conference 2 and 0 for every other.
    for (int n : c.conferences) expected.push_back(ConferenceRow(n, n == 2, n == 2 ? 2 : 0));
    std::string bulletin = board.Read("T.TXT");
    EXPECT_EQ(TableRows(bulletin), expected) << c.process;
    EXPECT_NE(bulletin.find(c.totals), std::string::npos) << c.process;
  }
}

// Settings carry over: a later file changes only what it names, and a
// file of comments alone repeats the cycle before it.
TEST(QuendoBulletins, SettingsCarryOverAcrossConfigurationFiles) {
  Board board;
  board.WriteCnames("CNAMES.@@@", {{"ZERO", "", ""}, {"ONE", "ONE.LST", ""}});
  board.WriteDirList("ONE.LST", {{"DIR1", "One"}});
  board.WriteLines("DIR1", {EntryLine("A.ZIP", 3072, DaysAgo(0), "a")});
  // A.CFG sets everything, B.CFG changes only the conference list, and C.CFG holds only a comment.
  board.WriteLines("A.CFG", {"CNAMES CNAMES.@@@", "PROCESS 0", "TOTALREPPCB OUT.PCB",
                             "TITCOL @X0E", "NAME First"});
  board.WriteLines("B.CFG", {"PROCESS 1"});
  board.WriteLines("C.CFG", {"; nothing new"});

  RunResult r = board.Run(QuendoExe(), {"A.CFG", "B.CFG", "C.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> lines = CrLfLines(board.Read("OUT.PCB"));
  // The final OUT.PCB comes from the third cycle, which repeats B's settings on top of A's.
  ASSERT_EQ(lines.size(), 12u);
  // The title colour and the name still come from A.CFG.
  EXPECT_EQ(lines[1], "@X0E" + std::string(37, ' ') + "First");
  // The row shows conference ONE from B.CFG with no field colours, since no field colour was ever
  // set.
  EXPECT_EQ(lines[6],
            "     1     ONE conference                              1                3 kb@X07");
  EXPECT_NE(lines[9].find("Total of 1 files using 3 kb"), std::string::npos);

  // The cycle number is the argument's position, also for a repeated file.
  r = board.Run(QuendoExe(), {"A.CFG", "A.CFG"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Conference 0 has no directories, so the first cycle prints only its number, the banner and the
  // heap line before the second cycle's number.
  std::vector<std::string> console = ConsoleLines(r.err);
  ASSERT_GE(console.size(), 4u);
  EXPECT_EQ(console[0], "1");
  EXPECT_EQ(console[3], "2");
}

}  // namespace
