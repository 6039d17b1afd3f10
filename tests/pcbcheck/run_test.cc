// End to end: pcbcheck on whole boards in PCBoard's layout.  A board with
// one of each problem gives exactly those findings, in the order of the
// walk; a clean board gives none; no run changes a byte or a time stamp;
// a board that cannot be read, or a wrong command line, ends with status 2.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "tests/pcbcheck/real_board.h"
#include "tests/support/board.h"

namespace {

using board_test::Board;
using board_test::CrLf;
using board_test::EntryLine;
using board_test::PcbcheckExe;
using board_test::PcbCnames;
using board_test::PcbDirList;
using board_test::DirListEntry;
using board_test::RunResult;
using namespace pcbcheck_test;

// The defaults pair with PutFile's: a 1000-byte entry matches a 1000-byte file, so only what a
// caller changes gives a finding.
std::string Entry(const std::string& name, int64_t size = 1000,
                  const std::string& date = "03-01-26") {
  return EntryLine(name, size, date, "A file of the board");
}

// The start of the continuation lines in the DIR files below, which follow it with a bar and text.
const std::string kIndent(31, ' ');

// A file of |size| bytes on disk.
void PutFile(const Board& board, const std::string& path, size_t size = 1000) {
  board.Write(path, std::string(size, 'z'));
}

// One of each problem that pcbcheck reports, and the findings they give.
std::vector<std::string> BuildProblemBoard(const Board& board) {
  // Conference 0's name ends in byte 0x82, é in code page 437, which the report must give as
  // UTF-8. Conference 1 puts each field at an edge. The 100 bytes after the last record cut a
  // record short, giving cnames-truncated.
  board.Write(
      "PCB/CNAMES.@@@",
      PcbCnames(
          {{"Main Caf\x82", "C:\\MAIN\\DIR.LST", "C:\\MAIN\\DLPATH.LST", "C:\\MAIN\\UPLOAD",
            "C:\\FILES\\UP\\", "C:\\MAIN\\PRIVATE", "C:\\FILES\\PRIV\\"},
           // A 13-character name, a DIR.LST path of 32 characters, a
           // DLPATH.LST path that fills its 33 bytes, a public upload DIR
           // file without a folder, a private folder without a DIR file.
           {"PROGRAMMING X", "C:\\PROG\\LISTS\\ALLS\\DIRECTORY.LST",
            "C:\\PROG\\DLPATH\\DOWNLOADS\\DLPATH.L", "C:\\PROG\\UPLOAD", "", "", "C:\\FILES\\UP\\"},
           {}}) +
          std::string(100, 'x'));  // a conference record cut short
  board.WriteLines("MAIN/DLPATH.LST", {"C:\\FILES\\A\\", "", "C:\\FILES\\GONE\\"});
  // Directories are numbered from 1 in this order, so NOPE is dir 3, the empty path is dir 4,
  // DIR.LST naming itself is dir 6 and DIR1 listed again is dir 7; the 40 NUL bytes after the last
  // record give dir-list-tail.
  board.Write("MAIN/DIR.LST", PcbDirList({{"C:\\MAIN\\DIR1", "C:\\FILES\\A\\", "Utilities"},
                                       {"C:\\MAIN\\DIR2", "C:\\FILES\\B\\", "Games"},
                                       {"C:\\MAIN\\NOPE", "", "Gone"},
                                       {"", "", "No DIR file"},
                                       {"C:\\..\\..\\ETC\\PASSWD", "", "Outside"},
                                       {"C:\\MAIN\\DIR.LST", "", "Itself"},
                                       {"C:\\MAIN\\DIR1", "C:\\FILES\\A\\", "Utilities again"}}) +
                                  std::string(40, '\0'));

  std::string size_text = Entry("B.ZIP");
  size_text.replace(12, 9, "    1,234");
  board.Write("MAIN/DIR1",
              CrLf({"@X0E  Utilities of the main board", Entry("A.ZIP"), kIndent + "| more text",
                    size_text, Entry("C.ZIP", 1000, "13-01-96"), Entry("d.zip"),
                    Entry("E.ZIP").substr(0, 33), "@X0F" + Entry("F.ZIP"), Entry("G.ZIP"),
                    kIndent + "x has no bar", std::string(79, '-'), std::string("bad\0line", 8),
                    Entry("H.ZIP", 999), Entry("MISSING.ZIP"), Entry("A.ZIP"), Entry("TWIN.ZIP")}) +
                  "an LF alone\n" + std::string(1 << 20, 'L') + "\r\n\x1A" +
                  CrLf({Entry("HIDDEN.ZIP")}));
  board.WriteLines("MAIN/DIR2", {Entry("ONLYB.ZIP"), Entry("C.ZIP"), "the end"}, false);
  board.WriteLines("MAIN/UPLOAD", {Entry("NEWUP.ZIP")});
  // MISSING.ZIP is left off disk and H.ZIP has 1000 bytes against the 999 listed. TWIN.ZIP and
  // twin.zip differ only in case, and with the unlisted file and the dot file each gives a disk
  // finding in FILES\A.
  for (const char* name : {"A.ZIP", "B.ZIP", "C.ZIP", "D.ZIP", "E.ZIP", "F.ZIP", "G.ZIP", "H.ZIP",
                           "TWIN.ZIP", "twin.zip", "UNLISTED.ZIP", ".DIR1.ab12cd.pcbnew"}) {
    PutFile(board, std::string("FILES/A/") + name);
  }
  PutFile(board, "FILES/B/ONLYB.ZIP");
  PutFile(board, "FILES/B/C.ZIP");
  PutFile(board, "FILES/UP/NEWUP.ZIP");

  // DIR1 lists A.ZIP, already listed in conference 0, and DIR2's folder FILES\NONE is never
  // created.
  board.Write("PROG/LISTS/ALLS/DIRECTORY.LST",
              PcbDirList({{"C:\\PROG\\DIR1", "C:\\FILES\\A\\", "Sources"},
                       {"C:\\PROG\\DIR2", "C:\\FILES\\NONE\\", "Tools"}}));
  board.WriteLines("PROG/DIR1", {Entry("A.ZIP")});
  board.WriteLines("PROG/DIR2", {Entry("NEW.ZIP")});
  board.Write("PROG/UPLOAD", "");

  // In the order the report gives them; the disk findings of FILES\A come after those of
  // conference 1.
  return {
      "error cnames-truncated -/- C:\\PCB\\CNAMES.@@@:-",
      "warning dlpath-folder-missing 0/- C:\\MAIN\\DLPATH.LST:3",
      "error upload-folder-missing 0/private C:\\FILES\\PRIV\\:-",
      "warning entry-size 0/1 C:\\MAIN\\DIR1:4",
      "warning entry-date 0/1 C:\\MAIN\\DIR1:5",
      "note entry-lower-case 0/1 C:\\MAIN\\DIR1:6",
      "warning entry-no-description 0/1 C:\\MAIN\\DIR1:7",
      "warning colour-code-in-columns 0/1 C:\\MAIN\\DIR1:8",
      "warning continuation-bar 0/1 C:\\MAIN\\DIR1:10",
      "note line-too-long 0/1 C:\\MAIN\\DIR1:11",
      "warning nul-byte 0/1 C:\\MAIN\\DIR1:12",
      "warning size-differs 0/1 C:\\MAIN\\DIR1:13",
      "error file-missing 0/1 C:\\MAIN\\DIR1:14",
      "warning duplicate-in-directory 0/1 C:\\MAIN\\DIR1:15",
      "warning line-too-long 0/1 C:\\MAIN\\DIR1:18",
      "warning line-end 0/1 C:\\MAIN\\DIR1:17",
      "error text-after-end-mark 0/1 C:\\MAIN\\DIR1:19",
      "warning duplicate-in-conference 0/2 C:\\MAIN\\DIR2:2",
      "warning line-end 0/2 C:\\MAIN\\DIR2:3",
      "error disk-path-not-in-dlpath 0/2 C:\\FILES\\B\\:-",
      "error dir-file-missing 0/3 C:\\MAIN\\NOPE:-",
      "error dir-file-empty-path 0/4 C:\\MAIN\\DIR.LST:-",
      "error path-outside 0/5 C:\\..\\..\\ETC\\PASSWD:-",
      "error dir-file-not-text 0/6 C:\\MAIN\\DIR.LST:-",
      "warning dir-file-shared 0/7 C:\\MAIN\\DIR1:-",
      "error dir-list-tail 0/- C:\\MAIN\\DIR.LST:-",
      "warning dir-file-missing 0/private C:\\MAIN\\PRIVATE:-",
      "warning cnames-field 1/- C:\\PROG\\DLPATH\\DOWNLOADS\\DLPATH.L:-",
      "note name-cut 1/- -:-",
      "error path-cut 1/- C:\\PROG\\LISTS\\ALLS\\DIRECTORY.LST:-",
      "error dlpath-missing 1/- C:\\PROG\\DLPATH\\DOWNLOADS\\DLPATH.L:-",
      "warning upload-folder-unset 1/-u -:-",
      "warning upload-dir-unset 1/private C:\\FILES\\UP\\:-",
      "note duplicate-in-board 1/1 C:\\PROG\\DIR1:1",
      "warning disk-path-missing 1/2 C:\\FILES\\NONE\\:-",
      "note leftover-file 0/1 C:\\FILES\\A\\.DIR1.ab12cd.pcbnew:-",
      "warning file-unlisted 0/1 C:\\FILES\\A\\UNLISTED.ZIP:-",
      "note case-twins 0/1 C:\\FILES\\A\\twin.zip:-",
      // C.ZIP in FILES\A and FILES\B is no duplicate: conference 0 searches
      // FILES\A alone.
  };
}

TEST(PcbcheckRun, FindsEachProblemOfTheBoardAndNothingElse) {
  Board board;
  const std::vector<std::string> expected = BuildProblemBoard(board);
  RunResult r = Check(board, {"--json"});
  // Errors among the findings end the run with status 1.
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_EQ(Findings(r.out), expected);
  EXPECT_EQ(r.err, "");
  // Texts of the board are code page 437; the report is UTF-8.
  EXPECT_EQ(JsonField(r.out.substr(r.out.find("\"conference\":0")), "conference_name"),
            "Main Café");
  EXPECT_NE(r.out.find("{\"totals\":{\"conferences\":2,\"directories\":12,"), std::string::npos)
      << r.out.substr(r.out.rfind('{'));

  // The readable report has the same findings, one line each, and ends
  // with the totals.
  RunResult text = Check(board, {});
  EXPECT_EQ(text.exit_code, 1);
  // In the readable form the severity is padded to a fixed width, and the place reads conf, dir
  // and path before the message.
  EXPECT_NE(
      text.out.find("\n  error    conf 0, dir 3, C:\\MAIN\\NOPE: the DIR file cannot be opened "
                    "(file not found): vortain's walk stops at this directory, and directories "
                    "4 to 7 are missing from the master list; halbrix and quendo end with a "
                    "fatal error. Restore the DIR file, or correct its path.\n"),
      std::string::npos)
      << text.out;
  // The 38 expected findings split as 12 errors, 20 warnings and 6 notes.
  const std::string totals = "12 errors, 20 warnings, 6 notes\n";
  EXPECT_EQ(text.out.substr(text.out.size() - totals.size()), totals);
}

TEST(PcbcheckRun, OptionsNarrowTheCheck) {
  Board board;
  const std::vector<std::string> all = BuildProblemBoard(board);
  // Substrings that mark a check needing the disk; dlpath- and upload- each cover several checks,
  // and a finding matches when one of them follows a space.
  const std::vector<std::string> disk_checks = {"dlpath-",      "upload-",    "size-differs",
                                                "file-missing", "disk-path",  "file-unlisted",
                                                "leftover",     "case-twins", "duplicate-on-disk"};
  std::vector<std::string> without_disk;
  for (const std::string& finding : all) {
    bool disk = false;
    for (const std::string& check : disk_checks)
      disk |= finding.find(" " + check) != std::string::npos;
    if (!disk) without_disk.push_back(finding);
  }
  EXPECT_EQ(Findings(Check(board, {"--json", "--no-disk"}).out), without_disk);

  // Conference 0 lies outside 1-3, so none of its findings may remain; findings with no conference
  // are still allowed.
  for (const std::string& finding : Findings(Check(board, {"--json", "--conf", "1-3"}).out)) {
    EXPECT_EQ(finding.find(" 0/"), std::string::npos) << finding;
  }

  RunResult quiet = Check(board, {"--quiet"});
  EXPECT_EQ(quiet.exit_code, 1);
  // With --quiet only the totals line is printed, so the first newline is the last character.
  EXPECT_EQ(quiet.out.find('\n'), quiet.out.size() - 1) << quiet.out;
  EXPECT_EQ(quiet.out.rfind("2 conferences, 12 directories, ", 0), 0u) << quiet.out;
  RunResult json_quiet = Check(board, {"--quiet", "--json"});
  // With --json as well, the output starts with the totals object.
  EXPECT_EQ(json_quiet.out.rfind("{\"totals\":{", 0), 0u) << json_quiet.out;
}

TEST(PcbcheckRun, CleanBoardGivesNoFindings) {
  Board board;
  board.Write("PCB/CNAMES.@@@", PcbCnames({{"Main", "C:\\PCB\\DIR.LST", "C:\\PCB\\DLPATH.LST",
                                         "C:\\PCB\\UPLOAD", "C:\\FILES\\UP\\"}}));
  board.WriteLines("PCB/DLPATH.LST", {"C:\\FILES\\ALL\\"});
  // The DIR.LST folder is in lower case and has no closing backslash, yet it matches the
  // DLPATH.LST line. The disk file a.zip matches the listed A.ZIP. Neither gives a finding.
  board.Write("PCB/DIR.LST", PcbDirList({{"C:\\PCB\\DIR1", "c:\\files\\all", "All files"}}));
  // A blank line, continuation lines with a bar, an uploaded-by line and an entry dated DELETED
  // are all accepted.
  board.WriteLines("PCB/DIR1", {"@X0E  All the files", "", Entry("A.ZIP", 1234),
                                kIndent + "| and more", kIndent + "| Uploaded by: Sysop",
                                EntryLine("OLD.ZIP", 10, "DELETED", "withdrawn")});
  board.WriteLines("PCB/UPLOAD", {Entry("NEW.ZIP", 77)});
  PutFile(board, "FILES/ALL/a.zip", 1234);
  PutFile(board, "FILES/UP/NEW.ZIP", 77);
  RunResult r = Check(board, {});
  EXPECT_EQ(r.exit_code, 0) << r.out;
  // The two directories are DIR1 and the upload directory; the three entries are A.ZIP, OLD.ZIP
  // and NEW.ZIP.
  EXPECT_EQ(r.out, "1 conference, 2 directories, 3 entries: 0 errors, 0 warnings, 0 notes\n");
}

// Every file and folder below the board's root, and the bytes of each file.
std::map<std::string, std::string> Contents(const Board& board) {
  std::map<std::string, std::string> contents;
  // Keys are full paths under the root, while Read takes the path relative to it; folders map to
  // an empty string.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(board.root())) {
    contents[entry.path()] = entry.is_regular_file()
                                 ? board.Read(std::filesystem::relative(entry.path(), board.root()))
                                 : "";
  }
  return contents;
}

// The size, mode and time stamps of each of |paths|, read without listing
// a folder or reading a file (which would move their access times).
using Stamps = std::map<std::string, std::tuple<off_t, mode_t, long, long, long, long>>;

Stamps TakeStamps(const std::map<std::string, std::string>& paths) {
  Stamps stamps;
  for (const auto& [path, bytes] : paths) {
    struct stat info;
    // lstat reads the stamps of the entry itself, without following a link or opening the file.
    EXPECT_EQ(::lstat(path.c_str(), &info), 0);
    stamps[path] = {info.st_size,         info.st_mode,        info.st_mtim.tv_sec,
                    info.st_mtim.tv_nsec, info.st_atim.tv_sec, info.st_atim.tv_nsec};
  }
  return stamps;
}

TEST(PcbcheckRun, ChangesNothingNotEvenAnAccessTime) {
  Board board;
  BuildProblemBoard(board);
  const std::map<std::string, std::string> before = Contents(board);
  // Access times two days old: a plain read would move them, relatime or
  // not.
  const time_t now = ::time(nullptr);
  // The access time goes two days back and UTIME_OMIT keeps the modification time. Under relatime
  // a read still moves an access time older than a day, so any read by the runs would show.
  const struct timespec times[2] = {{now - 2 * 86400, 0}, {0, UTIME_OMIT}};
  for (const auto& [path, bytes] : before) {
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
  }
  const Stamps stamps = TakeStamps(before);
  Check(board, {});
  Check(board, {"--json", "--conf", "0"});
  // The stamps are compared before Contents reads every file again, because those reads would move
  // the access times themselves.
  EXPECT_TRUE(TakeStamps(before) == stamps);
  EXPECT_TRUE(Contents(board) == before);
}

TEST(PcbcheckRun, RecordsLongerThanPcboardsAreReadByTheirSize) {
  Board board;
  // Records of 600 bytes, longer than PCBoard's, give one cnames-record-size warning and nothing
  // else.
  board.Write("PCB/CNAMES.@@@",
              PcbCnames({{"Main", "C:\\PCB\\DIR.LST"}, {"Second", "C:\\PCB\\DIR.LST"}}, 600));
  board.Write("PCB/DIR.LST", "");
  RunResult r = Check(board, {"--json", "--no-disk"});
  EXPECT_EQ(Findings(r.out),
            std::vector<std::string>{"warning cnames-record-size -/- C:\\PCB\\CNAMES.@@@:-"});
  // A warning alone leaves the status at 0.
  EXPECT_EQ(r.exit_code, 0);
}

TEST(PcbcheckRun, EndsWithStatusTwoWhenItCannotCheck) {
  struct Case {
    std::string cnames;             // the bytes of CNAMES.@@@; "-" for none
    std::vector<std::string> args;  // before the path
    std::string message;            // part of what standard error says
  };
  const std::string one = PcbCnames({{"Main"}});
  // Each case runs on a fresh board: standard error holds the message and standard output stays
  // empty.
  const std::vector<Case> cases = {
      {"-", {}, "cannot open C:\\PCB\\CNAMES.@@@: path not found"},
      {"\x24", {}, "too short to hold its record size"},
      {PcbCnames({{"Main"}}, 100), {}, "gives its records 100 bytes"},
      {one.substr(0, 300), {}, "holds no whole conference record"},
      {one,
       {"--conf", "4-9"},
       "--conf selects no conference of C:\\PCB\\CNAMES.@@@, which holds conference 0 only"},
      {one, {"--colour"}, "unknown option --colour"},
  };
  for (const Case& c : cases) {
    Board board;
    if (c.cnames != "-") board.Write("PCB/CNAMES.@@@", c.cnames);
    RunResult r = Check(board, c.args);
    EXPECT_EQ(r.exit_code, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << c.message;

    // With --json (--quiet or not), one line says why, as a finding; a
    // wrong command line is no board's fault and gives none.
    for (const std::vector<std::string>& form :
         {std::vector<std::string>{"--json"}, std::vector<std::string>{"--json", "--quiet"}}) {
      std::vector<std::string> args = c.args;
      args.insert(args.begin(), form.begin(), form.end());
      RunResult json = Check(board, args);
      EXPECT_EQ(json.exit_code, 2) << c.message;
      EXPECT_EQ(json.err, r.err);
      // A command line pcbcheck cannot read gives no JSON line at all.
      if (c.message.starts_with("unknown option")) {
        EXPECT_EQ(json.out, "");
        continue;
      }
      // Every other case prints exactly one line, the cnames-unusable finding.
      ASSERT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 1) << json.out;
      EXPECT_EQ(Findings(json.out),
                std::vector<std::string>{"error cnames-unusable -/- C:\\PCB\\CNAMES.@@@:-"});
      // Its message is standard error's text without the pcbcheck: prefix and the newline, and
      // file_bytes holds the path's bytes in the form Hex gives.
      EXPECT_EQ("pcbcheck: " + JsonField(json.out, "message") + "\n", r.err);
      EXPECT_EQ(JsonField(json.out, "file_bytes"), Hex("C:\\PCB\\CNAMES.@@@"));
      EXPECT_NE(JsonField(json.out, "action"), "");
    }
  }
  Board board;
  // This run is started directly, without Check's PCB_DRIVE_C, on a path of drive D:; with
  // PCB_DRIVE_D unset it ends with status 2.
  RunResult unmapped = board.Run(PcbcheckExe(), {"D:\\PCB\\CNAMES.@@@"});
  EXPECT_EQ(unmapped.exit_code, 2);
  EXPECT_NE(unmapped.err.find("drive D: is not mapped (PCB_DRIVE_D is not set)"), std::string::npos)
      << unmapped.err;
}

TEST(PcbcheckRun, AnswersHelpAndVersion) {
  Board board;
  RunResult help = board.Run(PcbcheckExe(), {"--help"});
  EXPECT_EQ(help.exit_code, 0);
  // Only the first line of the help is fixed: rfind at position 0 tests that the output starts
  // with it.
  EXPECT_EQ(
      help.out.rfind("Usage: pcbcheck [--json] [--quiet] [--no-disk] [--conf LIST] CNAMES\n", 0),
      0u);
  RunResult version = board.Run(PcbcheckExe(), {"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, "pcbcheck 1.6\n");
}

}  // namespace
