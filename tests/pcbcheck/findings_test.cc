// End to end: the findings about the board's edges, each on a small board
// in PCBoard's layout: paths that the batch programs see cut, drives that
// cannot be read, paths out of the board, names in two download folders, a
// flood of broken directories, and what a message says about its cause.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/pcbcheck/real_board.h"
#include "tests/support/board.h"

namespace {

using board_test::Board;
using board_test::ConferenceFields;
using board_test::DirListEntry;
using board_test::EntryLine;
using board_test::PcbCnames;
using board_test::PcbDirList;
using board_test::RunResult;
using namespace pcbcheck_test;

// The size 1000 matches the 1000-byte files that several tests write, so the listed and the actual
// sizes agree.
std::string Entry(const std::string& name) {
  return EntryLine(name, 1000, "03-01-26", "A file of the board");
}

// A path of |length| characters in C:\PCB.
std::string PathOf(size_t length, char fill) {
  // "C:\PCB\" and ".LST" take 11 characters, so the length must be at least 11. For example,
  // PathOf(31, 'D') has 20 D's.
  return "C:\\PCB\\" + std::string(length - 11, fill) + ".LST";
}

// Conference 0, "Main", with a DIR.LST of |directories| and no DLPATH.LST.
void WriteMain(const Board& board, const std::vector<DirListEntry>& directories) {
  // A single conference. It has no DLPATH.LST, so these boards test only the DIR files.
  board.Write("PCB/CNAMES.@@@", PcbCnames({{.name = "Main", .dir_list = "C:\\PCB\\DIR.LST"}}));
  board.Write("PCB/DIR.LST", PcbDirList(directories));
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  // The search restarts one byte after each match, so overlapping matches are counted too.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The fields are read two bytes early. For example, a 29-character menu path shows up as "MM"
// followed by the first 31 characters of a 33-character DIR.LST path, and a 28-character one shows
// up as "E". The limits are 31 for the DIR.LST and news paths and 27 for the menu and upload
// paths, and the sort type 3 causes nothing while the letter 'x' becomes part of the upload path.
TEST(PcbcheckFindings, PathsTheBatchProgramsSeeCutAreErrorsWithAdviceForPcbsetup) {
  const std::string news31(31, 'N'), news32(32, 'N');
  const std::string menu27(27, 'M'), menu28 = std::string(27, 'M') + "E", menu29(29, 'M');
  const std::string upload = "C:\\PCB\\UPLOAD";
  const std::string they_end = "; they end with a fatal error at this conference (exit 99)";
  const std::string upload_lost =
      "; quendo leaves the public upload directory out without a word, and vortain and halbrix "
      "end with a fatal error at this conference when told to take it (PUBLICUPLOAD)";
  const std::string blocks =
      ": they take CNAMES.@@@ in 548-byte blocks from its first byte, which sees every field two "
      "bytes early";
  struct Case {
    const char* name;
    ConferenceFields fields;
    std::string message;  // "" for none
    std::string action;
  };
  const std::vector<Case> cases = {
      {"DIR.LST of 31", {.dir_list = PathOf(31, 'D')}, "", ""},
      {"DIR.LST of 32",
       {.dir_list = PathOf(32, 'D')},
       "vortain, halbrix and quendo read this DIR.LST path as \"" + PathOf(32, 'D').substr(0, 31) +
           "\"" + blocks + they_end,
       "Shorten the DIR.LST path to 31 characters in PCBSetup"},
      {"menu of 27", {.dir_list = "C:\\PCB\\DIR.LST", .dir_menu = menu27}, "", ""},
      {"menu of 28",
       {.dir_list = "C:\\PCB\\DIR.LST", .dir_menu = menu28},
       "vortain, halbrix and quendo read this DIR.LST path as \"E\"" + blocks + they_end,
       "Shorten the directories menu path to 27 characters in PCBSetup"},
      {"menu of 29 and DIR.LST of 33",
       {.dir_list = PathOf(33, 'D'), .dir_menu = menu29},
       "vortain, halbrix and quendo read this DIR.LST path as \"MM" +
           PathOf(33, 'D').substr(0, 31) + "\"" + blocks + they_end,
       "Shorten the directories menu path to 27 characters and shorten the DIR.LST path to 31 "
       "characters in PCBSetup"},
      {"news of 31 and a sort type",
       {.public_dir = upload, .upload_sort = 3, .news = news31},
       "",
       ""},
      {"news of 32",
       {.public_dir = upload, .news = news32},
       "vortain, halbrix and quendo read this public upload DIR file path as \"N\"" + blocks +
           upload_lost,
       "Shorten the conference news path to 31 characters in PCBSetup"},
      {"upload path of 28",
       {.public_dir = PathOf(28, 'U')},
       "vortain, halbrix and quendo read this public upload DIR file path as \"" +
           PathOf(28, 'U').substr(0, 27) + "\"" + blocks + upload_lost,
       "Shorten the public upload DIR file path to 27 characters in PCBSetup"},
      {"a sort type that is a letter",
       {.public_dir = upload, .upload_sort = 'x'},
       "vortain, halbrix and quendo read this public upload DIR file path as \"x" + upload + "\"" +
           blocks + upload_lost,
       "Choose the sort type of the public upload DIR file again in PCBSetup"},
      // Old bytes behind the closing NUL: vortain and quendo keep the blank
      // before it, halbrix trims it.
      {"blank before the NUL",
       {.dir_list = std::string("C:\\PCB\\DIR.LST \0OLD", 19)},
       "vortain and quendo read this DIR.LST path as \"C:\\PCB\\DIR.LST \", halbrix as PCBoard "
       "does" +
           blocks + "; vortain and quendo end with a fatal error at this conference (exit 99)",
       "Type the DIR.LST path again without blanks at its end in PCBSetup"},
  };
  // Each case gets a fresh board. The name is set here, so each case lists only the fields that it
  // changes.
  for (const Case& c : cases) {
    Board board;
    ConferenceFields fields = c.fields;
    fields.name = "Main";
    board.Write("PCB/CNAMES.@@@", PcbCnames({fields}));
    // --no-disk leaves only the findings that come from CNAMES.@@@ itself. LinesOf keeps the
    // path-cut lines.
    const std::vector<std::string> cut =
        LinesOf(Check(board, {"--json", "--no-disk"}).out, "path-cut");
    if (c.message.empty()) {
      // The streamed cut[0] is evaluated only when the expectation fails, that is, only when cut
      // has a line.
      EXPECT_TRUE(cut.empty()) << c.name << ": " << cut[0];
      continue;
    }
    ASSERT_EQ(cut.size(), 1u) << c.name;
    EXPECT_EQ(JsonField(cut[0], "severity"), "error") << c.name;
    EXPECT_EQ(JsonField(cut[0], "message"), c.message) << c.name;
    EXPECT_EQ(JsonField(cut[0], "action"), c.action) << c.name;
  }
}

// Conference 0 (and 1) keep their files on drive D:, in D:\FILES\ (or its
// root); DIR1 lists two files.
void BuildBoardOnDriveD(const Board& board, const std::string& folder) {
  // Both conferences share one DLPATH.LST that names the folder on D:. DIR1 lists two files and
  // DIR2 lists one.
  board.Write(
      "PCB/CNAMES.@@@",
      PcbCnames(
          {{.name = "Main", .dir_list = "C:\\PCB\\DIR.LST", .dlpath = "C:\\PCB\\DLPATH.LST"},
           {.name = "Second", .dir_list = "C:\\PCB\\DIR2.LST", .dlpath = "C:\\PCB\\DLPATH.LST"}}));
  board.WriteLines("PCB/DLPATH.LST", {folder});
  board.Write("PCB/DIR.LST", PcbDirList({{"C:\\PCB\\DIR1", folder, "On D:"}}));
  board.Write("PCB/DIR2.LST", PcbDirList({{"C:\\PCB\\DIR2", folder, "On D: too"}}));
  board.WriteLines("PCB/DIR1", {Entry("A.ZIP"), Entry("B.ZIP")});
  board.WriteLines("PCB/DIR2", {Entry("C.ZIP")});
}

TEST(PcbcheckFindings, ADriveThatCannotBeReadIsAnErrorOnceForTheRun) {
  struct Case {
    const char* name;
    std::string folder;  // of the files on D:
    std::string drive;   // PCB_DRIVE_D below the board's root; "-" unset
    std::string trouble;
  };
  const std::vector<Case> cases = {
      {"unset", "D:\\FILES\\", "-", "drive D: is not mapped (PCB_DRIVE_D is not set)"},
      {"missing", "D:\\FILES\\", "nas",
       "drive D: stands for $/nas (PCB_DRIVE_D), which does not "
       "exist"},
      {"unmounted", "D:\\FILES\\", "cdrom",
       "drive D: stands for $/cdrom (PCB_DRIVE_D), which is empty: is the drive mounted?"},
      {"unmounted root", "D:\\", "cdrom",
       "drive D: stands for $/cdrom (PCB_DRIVE_D), which is empty: is the drive mounted?"},
  };
  for (const Case& c : cases) {
    Board board;
    BuildBoardOnDriveD(board, c.folder);
    // "cdrom" exists but is empty, which stands for an unmounted drive; "nas" is never made.
    std::filesystem::create_directories(board.Path("cdrom"));
    std::map<std::string, std::string> env;
    // "-" leaves PCB_DRIVE_D out of the environment altogether.
    if (c.drive != "-") env["PCB_DRIVE_D"] = board.Path(c.drive);
    std::string trouble = c.trouble;
    // The board's root is known only at run time, so the "$" in the expected text is replaced by
    // it.
    if (size_t at = trouble.find('$'); at != std::string::npos)
      trouble.replace(at, 1, board.root());

    RunResult r = Check(board, {"--json"}, env);
    EXPECT_EQ(r.exit_code, 1) << c.name;
    std::vector<std::string> expected = {"error drive-unusable 0/1 C:\\PCB\\DIR1:1"};
    // A folder below the drive's root does not exist either.
    if (c.folder != "D:\\") {
      expected.insert(expected.begin(), "warning dlpath-folder-missing 0/- C:\\PCB\\DLPATH.LST:1");
      expected.insert(expected.begin() + 1, "warning disk-path-missing 0/1 D:\\FILES\\:-");
      expected.push_back("warning dlpath-folder-missing 1/- C:\\PCB\\DLPATH.LST:1");
      expected.push_back("warning disk-path-missing 1/1 D:\\FILES\\:-");
    }
    EXPECT_EQ(Findings(r.out), expected) << c.name;
    const std::vector<std::string> drive = LinesOf(r.out, "drive-unusable");
    ASSERT_EQ(drive.size(), 1u) << c.name;
    EXPECT_EQ(JsonField(drive[0], "message"),
              trouble +
                  ": the files listed on it cannot be looked up (said once, at the first "
                  "entry not found elsewhere)")
        << c.name;
    EXPECT_EQ(JsonField(drive[0], "action"),
              c.drive == "-" ? "Set PCB_DRIVE_D to the folder of drive D:"
                             : "Mount the drive, or set PCB_DRIVE_D to the folder of drive D:");
    const std::vector<std::string> folders = LinesOf(r.out, "dlpath-folder-missing");
    if (!folders.empty()) {
      EXPECT_EQ(JsonField(folders[0], "message"),
                "DLPATH.LST names the folder D:\\FILES\\, but " +
                    (c.drive == "cdrom" ? "it does not exist; " + trouble : trouble));
    }
  }
}

TEST(PcbcheckFindings, AnEmptyDriveIsNoFaultUntilListedFilesAreMissing) {
  // The upload location is the root of an emptied drive, and the upload
  // DIR file lists nothing; the listed files are on C:.
  Board board;
  board.Write("PCB/CNAMES.@@@", PcbCnames({{.name = "Main",
                                            .dir_list = "C:\\PCB\\DIR.LST",
                                            .dlpath = "C:\\PCB\\DLPATH.LST",
                                            .public_dir = "C:\\PCB\\UPLOAD",
                                            .public_folder = "U:\\"}}));
  board.WriteLines("PCB/DLPATH.LST", {"C:\\FILES\\", "U:\\"});
  board.Write("PCB/DIR.LST", PcbDirList({{"C:\\PCB\\DIR1", "C:\\FILES\\", "Files"}}));
  board.WriteLines("PCB/DIR1", {Entry("A.ZIP")});
  board.Write("PCB/UPLOAD", "");
  board.Write("FILES/A.ZIP", std::string(1000, 'a'));
  std::filesystem::create_directories(board.Path("uploads"));
  RunResult r = Check(board, {}, {{"PCB_DRIVE_U", board.Path("uploads")}});
  EXPECT_EQ(r.out, "1 conference, 2 directories, 1 entry: 0 errors, 0 warnings, 0 notes\n");
  EXPECT_EQ(r.exit_code, 0);
}

TEST(PcbcheckFindings, PathsThatLeadOutOfTheBoardAreNotOpened) {
  // Drive C: is the folder "c"; the board's root, the current directory,
  // is not part of the board.  OUTSIDE.TXT there lists a file, as does the
  // DIR file that OUTSIDE.LST names.
  Board board;
  board.Write(
      "c/PCB/CNAMES.@@@",
      PcbCnames(
          {{.name = "Main", .dir_list = "C:\\PCB\\DIR.LST", .dlpath = "C:\\PCB\\DLPATH.LST"},
           {.name = "Second", .dir_list = "OUTSIDE.LST", .dlpath = "C:\\PCB\\DLPATH.LST"},
           {.name = "Third", .dir_list = "C:\\PCB\\DIR3.LST", .dlpath = "..\\..\\DLPATH.LST"}}));
  board.Write("c/PCB/DIR.LST", PcbDirList({{"OUTSIDE.TXT", "", "Relative, outside"},
                                           {"c\\..\\OUTSIDE.TXT", "", "Climbing out"},
                                           {"\\etc\\passwd", "", "A host path"},
                                           {"c\\PCB\\DIR1", "", "Relative, inside"}}));
  board.Write("c/PCB/DIR3.LST", "");
  board.Write("c/PCB/DLPATH.LST", "");
  board.WriteLines("c/PCB/DIR1", {Entry("inside.zip")});
  board.WriteLines("OUTSIDE.TXT", {Entry("secret1.zip")});
  board.Write("OUTSIDE.LST", PcbDirList({{"SECRET", "", "Secret"}}));
  board.WriteLines("SECRET", {Entry("secret2.zip")});
  // C: maps to the folder "c", while relative paths resolve against the board's root, which lies
  // outside it.
  RunResult r = Check(board, {"--json"}, {{"PCB_DRIVE_C", board.Path("c")}});
  // Only the relative path that climbs back into "c" is read, which gives the lower-case note for
  // its entry. The other conferences are stopped at their DIR.LST and DLPATH.LST paths.
  EXPECT_EQ(Findings(r.out), (std::vector<std::string>{
                                 "error path-outside 0/1 OUTSIDE.TXT:-",
                                 "error path-outside 0/2 c\\..\\OUTSIDE.TXT:-",
                                 "error path-outside 0/3 \\etc\\passwd:-",
                                 "note entry-lower-case 0/4 c\\PCB\\DIR1:1",
                                 "error path-outside 1/- OUTSIDE.LST:-",
                                 "error path-outside 2/- ..\\..\\DLPATH.LST:-",
                             }));
  // Neither the entries of the outside files nor the contents of the host file appear anywhere in
  // the output.
  EXPECT_EQ(r.out.find("secret"), std::string::npos);
  EXPECT_EQ(r.out.find("root:"), std::string::npos);
  const std::vector<std::string> outside = LinesOf(r.out, "path-outside");
  ASSERT_FALSE(outside.empty());
  EXPECT_EQ(JsonField(outside[0], "message"),
            "the DIR file path is not read: it leads to " + board.Path("OUTSIDE.TXT") +
                ", out of the board (the folder of CNAMES.@@@ and the folders of the mapped "
                "drives)");
}

TEST(PcbcheckFindings, OnlyFoldersThatOneConferenceSearchesMakeDuplicates) {
  // Conference 0 searches A and B (A named twice), conference 1 C; the
  // disk path D of directory 1 is searched by nobody.  X.ZIP is in A and
  // B, Y.ZIP in A and C, Z.ZIP in B and D.
  Board board;
  board.Write(
      "PCB/CNAMES.@@@",
      PcbCnames(
          {{.name = "Main", .dir_list = "C:\\PCB\\DIR.LST", .dlpath = "C:\\PCB\\DLPATH.LST"},
           {.name = "Second", .dir_list = "C:\\PCB\\DIR2.LST", .dlpath = "C:\\PCB\\DLPATH2.LST"}}));
  board.WriteLines("PCB/DLPATH.LST", {"C:\\A\\", "C:\\B\\", "c:\\a"});
  board.WriteLines("PCB/DLPATH2.LST", {"C:\\C\\"});
  board.Write("PCB/DIR.LST", PcbDirList({{"C:\\PCB\\DIR1", "C:\\D\\", "Own disk path"},
                                         {"C:\\PCB\\DIR3", "C:\\B\\", "In DLPATH.LST"}}));
  board.Write("PCB/DIR2.LST", PcbDirList({{"C:\\PCB\\DIR2", "", "Second"}}));
  board.WriteLines("PCB/DIR1", {Entry("X.ZIP"), Entry("Y.ZIP"), Entry("GONE1.ZIP")});
  board.WriteLines("PCB/DIR3", {Entry("Z.ZIP"), Entry("GONE2.ZIP")});
  board.WriteLines("PCB/DIR2", {Entry("NEW.ZIP")});
  for (const char* file :
       {"A/X.ZIP", "B/X.ZIP", "A/Y.ZIP", "C/Y.ZIP", "B/Z.ZIP", "D/Z.ZIP", "C/NEW.ZIP"}) {
    board.Write(file, std::string(1000, 'f'));
  }
  RunResult r = Check(board, {"--json"});
  // Only X.ZIP counts. Y.ZIP lies in folders of two different conferences, and Z.ZIP's second
  // folder D is searched by nobody.
  const std::vector<std::string> duplicates = LinesOf(r.out, "duplicate-on-disk");
  ASSERT_EQ(duplicates.size(), 1u) << r.out;
  EXPECT_EQ(Findings(duplicates[0]),
            std::vector<std::string>{"warning duplicate-on-disk 0/- C:\\A\\X.ZIP:-"});
  EXPECT_EQ(JsonField(duplicates[0], "message"),
            "X.ZIP is in 2 folders of the conference's DLPATH.LST: C:\\A\\ and C:\\B\\");
  // The folders looked in, each once.
  const std::vector<std::string> missing = LinesOf(r.out, "file-missing");
  ASSERT_EQ(missing.size(), 2u) << r.out;
  EXPECT_EQ(JsonField(missing[0], "message"),
            "GONE1.ZIP is listed, but not on disk: looked for in its disk path C:\\D\\ and the 2 "
            "folders of DLPATH.LST");
  EXPECT_EQ(JsonField(missing[1], "message"),
            "GONE2.ZIP is listed, but not on disk: looked for in its disk path C:\\B\\ and the "
            "other folder of DLPATH.LST");
}

// Of the 25 unopenable DIR files, the first 10 get their own finding. The other 15 are folded into
// one at DIR.LST with no directory ("0/-"). Only the first finding carries the "walk stops"
// consequence.
TEST(PcbcheckFindings, ADamagedDirListGivesAFewFindingsOfAKind) {
  Board board;
  std::vector<DirListEntry> directories;
  for (int k = 1; k <= 25; ++k)
    directories.push_back({"C:\\PCB\\NOPE" + std::to_string(k), "", ""});
  WriteMain(board, directories);
  RunResult r = Check(board, {"--json", "--no-disk"});
  std::vector<std::string> expected;
  for (int k = 1; k <= 10; ++k) {
    expected.push_back("error dir-file-missing 0/" + std::to_string(k) + " C:\\PCB\\NOPE" +
                       std::to_string(k) + ":-");
  }
  expected.push_back("error dir-file-missing 0/- C:\\PCB\\DIR.LST:-");
  EXPECT_EQ(Findings(r.out), expected);
  const std::vector<std::string> lines = LinesOf(r.out, "dir-file-missing");
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(JsonField(lines[0], "message"),
            "the DIR file cannot be opened (file not found): vortain's walk stops at this "
            "directory, and directories 2 to 25 are missing from the master list; halbrix and "
            "quendo end with a fatal error");
  EXPECT_EQ(JsonField(lines[1], "message"), "the DIR file cannot be opened (file not found)");
  EXPECT_EQ(JsonField(lines[10], "message"),
            "15 more directories with a DIR file that cannot be opened, the last is directory 25");
  EXPECT_EQ(Count(r.out, "walk stops"), 1u);
  // The totals still count all 25 directories.
  EXPECT_NE(r.out.find("\"totals\":{\"conferences\":1,\"directories\":25,"), std::string::npos);

  // One directory after the one that stops the walk.
  WriteMain(board, {{"C:\\PCB\\NOPE", "", ""}, {"C:\\PCB\\DIR2", "", ""}});
  board.Write("PCB/DIR2", "");
  // JsonField applied to the whole output takes the first "message" field, which here is the only
  // finding.
  EXPECT_EQ(JsonField(Check(board, {"--json", "--no-disk"}).out, "message"),
            "the DIR file cannot be opened (file not found): vortain's walk stops at this "
            "directory, and directory 2 is missing from the master list; halbrix and quendo end "
            "with a fatal error");
}

TEST(PcbcheckFindings, ADirFileThatIsTheConferencesListIsNotReadWithOrWithoutTheDisk) {
  Board board;
  board.Write("PCB/CNAMES.@@@", PcbCnames({{.name = "Main",
                                            .dir_list = "C:\\PCB\\DIR.LST",
                                            .dlpath = "C:\\PCB\\DLPATH.LST"}}));
  board.Write("PCB/DIR.LST", PcbDirList({{"C:\\PCB\\DLPATH.LST", "", "The paths"}}));
  // A list of folders, each line of which would be a line of a DIR file.
  board.WriteLines("PCB/DLPATH.LST", {"C:\\FILES\\", Entry("X.ZIP")});
  std::filesystem::create_directories(board.Path("FILES"));
  // The same single finding comes with and without the disk checks.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--json"}, std::vector<std::string>{"--json", "--no-disk"}}) {
    const std::vector<std::string> lines = LinesOf(Check(board, args).out, "dir-file-not-text");
    ASSERT_EQ(lines.size(), 1u) << args.size();
    EXPECT_EQ(JsonField(lines[0], "message"),
              "the DIR file is the conference's DIR.LST or DLPATH.LST itself; it is not read");
  }
}

TEST(PcbcheckFindings, AFileThatCannotBeOpenedIsToldByItsCause) {
  Board board;
  std::vector<DirListEntry> directories;
  for (const char* name : {"FOLDER", "PIPE", "DEVICE", "LOOP", "BROKEN"}) {
    directories.push_back({std::string("C:\\PCB\\") + name, "", ""});
  }
  WriteMain(board, directories);
  std::filesystem::create_directories(board.Path("PCB/FOLDER"));
  // The FIFO is a real named pipe. DEVICE leads to /dev/null, LOOP leads to itself, and BROKEN
  // leads to GONE, which is never made.
  ASSERT_EQ(::mkfifo(board.Path("PCB/PIPE").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", board.Path("PCB/DEVICE"));
  std::filesystem::create_symlink("LOOP", board.Path("PCB/LOOP"));
  std::filesystem::create_symlink("GONE", board.Path("PCB/BROKEN"));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"it is a folder, not a file", "Correct the path, or put the file in the place of a folder"},
      {"it is a FIFO (named pipe), not a file",
       "Correct the path, or put the file in the place of a FIFO (named pipe)"},
      {"it is a device, not a file", "Correct the path, or put the file in the place of a device"},
      {"its symbolic links lead round in a loop", "Correct the symbolic links on its path"},
      {"it is a symbolic link to nothing",
       "Restore the file that the link leads to, or correct the link"},
  };
  RunResult r = Check(board, {"--json", "--no-disk"});
  const std::vector<std::string> lines = LinesOf(r.out, "dir-file-missing");
  ASSERT_EQ(lines.size(), expected.size()) << r.out;
  // The findings follow the order of DIR.LST. rfind(text, 0) == 0 checks that the message starts
  // with the given text.
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(JsonField(lines[i], "message")
                  .rfind("the DIR file cannot be opened (" + expected[i].first + ")", 0),
              0u)
        << lines[i];
    EXPECT_EQ(JsonField(lines[i], "action"), expected[i].second);
  }
}

TEST(PcbcheckFindings, AFileThatMayNotBeReadIsToldSo) {
  Board board;
  WriteMain(board, {{"C:\\PCB\\DIR1", "", ""}});
  board.WriteLines("PCB/DIR1", {Entry("A.ZIP")});
  ::chmod(board.Path("PCB/DIR1").c_str(), 0);
  RunResult r;
  // A process run as root passes the permission checks, so the check is run as uid and gid 65534
  // with no groups. The two folders are made 0755 so that this user can still reach DIR1.
  if (::geteuid() == 0) {
    // Root reads anything: the check runs as nobody.
    for (const char* folder : {"", "PCB"}) ::chmod(board.Path(folder).c_str(), 0755);
    r = board.Run("/usr/bin/setpriv",
                  {"--reuid=65534", "--regid=65534", "--clear-groups", board_test::PcbcheckExe(),
                   "--json", "--no-disk", "C:\\PCB\\CNAMES.@@@"},
                  {{"PCB_DRIVE_C", board.root()}});
  } else {
    r = Check(board, {"--json", "--no-disk"});
  }
  const std::vector<std::string> lines = LinesOf(r.out, "dir-file-missing");
  ASSERT_EQ(lines.size(), 1u) << r.out << r.err;
  EXPECT_EQ(
      JsonField(lines[0], "message")
          .rfind("the DIR file cannot be opened (permission denied: the user that runs the check "
                 "may not read it)",
                 0),
      0u)
      << lines[0];
  EXPECT_EQ(JsonField(lines[0], "action"),
            "Let the user that runs the programs read the file and enter its folders");
}

// The JSON output gives each name decoded and also as the hex of its raw bytes.
TEST(PcbcheckFindings, JsonGivesEveryNameAlsoAsItsBytes) {
  Board board;
  board.Write("PCB/CNAMES.@@@", PcbCnames({{.name = "Caf\x82 Chessmen",
                                            .dir_list = "C:\\PCB\\DIR.LST",
                                            .dlpath = "C:\\PCB\\DLPATH.LST"}}));
  board.WriteLines("PCB/DLPATH.LST", {"C:\\FILES\\"});
  board.Write("PCB/DIR.LST", PcbDirList({{"C:\\PCB\\DIR\x82", "C:\\FILES\\", ""}}));
  board.WriteLines("PCB/DIR\x82", {Entry("A.ZIP")});
  board.Write("FILES/A.ZIP", std::string(1000, 'a'));
  // This empty file is not listed, so it gives the one file-unlisted finding. Its bytes come back
  // unchanged as hex rather than decoded.
  board.Write("FILES/\xc3\x9c.ZIP", "");  // a name the host wrote in UTF-8
  const std::string out = Check(board, {"--json"}).out;
  const std::vector<std::string> unlisted = LinesOf(out, "file-unlisted");
  ASSERT_EQ(unlisted.size(), 1u) << out;
  EXPECT_EQ(JsonField(unlisted[0], "file_bytes"), Hex("C:\\FILES\\\xc3\x9c.ZIP"));
  // The raw byte 0x82 in the conference name comes out as "é" in the decoded field.
  EXPECT_EQ(JsonField(unlisted[0], "conference_name"), "Café Chessmen");
  EXPECT_EQ(JsonField(unlisted[0], "conference_name_bytes"), Hex("Caf\x82 Chessmen"));
  // A place without a file has null for both.
  const std::vector<std::string> cut = LinesOf(out, "name-cut");
  ASSERT_EQ(cut.size(), 1u) << out;
  EXPECT_EQ(JsonField(cut[0], "file"), "null");
  EXPECT_EQ(JsonField(cut[0], "file_bytes"), "null");
}

}  // namespace
