// The rewritten directory files, byte for byte, and the totals that their
// headings show.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/files/file_lease.h"
#include "common/run/console.h"
#include "halbrix/names.h"
#include "halbrix/rewrite.h"
#include "tests/common/test_util.h"
#include "tests/halbrix/halbrix_fixture.h"
#include "tests/support/board.h"

namespace halbrix_test {
namespace {

using board_test::Board;
using board_test::CrLf;
using board_test::EntryLine;

const std::string kRef = "%DIR1.HEA\r\n";

ino_t Inode(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

bool WriteText(int fd, const std::string& text) {
  return ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// DIR1 of |board| (holding "one") read into its new version and synced,
// ready for InstallDirectoryFile.
struct ReadyRewrite {
  explicit ReadyRewrite(const Board& board, const std::string& name = "DIR1")
      : path(board.Path(name)),
        rewrite(ShortString(path), ShortString(name), DirectoryKind::kListed) {
    board.Write(name, "one\r\n");
    int error = 0;
    copied = CopyDirectoryFile(rewrite, settings) && rewrite.copy.Sync(&error);
  }
  std::string Expected(const std::vector<std::string>& lines) const {
    const ShortString reference = "%" + HeadingFileName(ShortString(path));
    std::vector<std::string> all = {reference.str(), "one"};
    all.insert(all.end(), lines.begin(), lines.end());
    return CrLf(all);
  }

  std::string path;
  HeadingSettings settings;
  DirectoryRewrite rewrite;
  bool copied = false;
};

struct RewriteCase {
  const char* label;
  std::string before;  // DIR1 as stored
  bool fix_entries;
  std::string after;   // DIR1 after the run
  std::string totals;  // the totals line of a style 5 heading, trimmed
};

// Runs the program (style 5 headings) on DIR1 holding |before|; returns the
// totals text of the heading.
std::string RunOn(const Board& board, const std::string& before, bool fix_entries) {
  std::vector<std::string> extra = {"HDR 5"};
  if (fix_entries) extra.push_back("FIXSIMTEL");
  WriteSimpleBoard(board, {}, extra);
  board.Write("DIR1", before);
  board_test::RunResult r = RunHalbrix(board);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> heading = SplitCrLf(board.Read("DIR1.HEA"));
  return heading.size() > 5 ? heading[5].substr(heading[5].find_first_not_of(' ')) : "";
}

std::string Entry(const std::string& name, int64_t size) {
  return EntryLine(name, size, "03-01-26", "Some file");
}

TEST(RewriteDirectoryFile, CopiesEveryLineBehindTheReferenceLine) {
  const std::string long_line(300, 'x');
  // Name, size and date, no description: 33 columns.
  const std::string thirty_three = EntryLine("cmdline.zip", 512, "06-01-96", "");
  const std::string ninety = EntryLine("tool.zip", 2048, "03-01-26", std::string(56, 'd'));
  const std::string continuation = std::string(31, ' ') + "| " + std::string(80, 'c');
  const RewriteCase kCases[] = {
      {"three entries", CrLf({"Banner", Entry("A.ZIP", 100), Entry("B.ZIP", 200), Entry("C.ZIP", 300)}),
       false, kRef + CrLf({"Banner", Entry("A.ZIP", 100), Entry("B.ZIP", 200), Entry("C.ZIP", 300)}),
       "600 bytes in 3 files"},
      {"reference lines", CrLf({"%DIR1.HEA", "Banner", "%c:\\pcb\\dir7.hea", "%C:\\PCB\\WELCOME.HEA",
                                "%C:\\PCB\\WELCOME.TXT"}),
       false, kRef + CrLf({"Banner", "%c:\\pcb\\dir7.hea", "%C:\\PCB\\WELCOME.TXT"}), "0 bytes in 0 files"},
      {"empty file", "", false, kRef, "0 bytes in 0 files"},
      {"no final line end", "Banner\r\n" + Entry("A.ZIP", 5), false, kRef + CrLf({"Banner", Entry("A.ZIP", 5)}),
       "5 bytes in 1 files"},
      {"LF line ends", "one\ntwo\n", false, kRef + CrLf({"one", "two"}), "0 bytes in 0 files"},
      {"300 characters", long_line + "\r\n", false,
       kRef + CrLf({long_line.substr(0, 255), long_line.substr(256)}), "0 bytes in 0 files"},
      {"NUL and high bytes kept", std::string("A\0B\xB3\xFE", 5) + "\r\n", false,
       kRef + std::string("A\0B\xB3\xFE", 5) + "\r\n", "0 bytes in 0 files"},
      // An end-of-text mark ends the data at the start of a line; a mark
      // that the reader turns into a line of its own is never written back.
      {"end-of-text mark", "A\r\n\x1Ahidden\r\n", false, kRef + CrLf({"A"}), "0 bytes in 0 files"},
      {"end-of-text after a CR", "A\r\n\r\x1A" "B\r\n", false, kRef + CrLf({"A", "B"}), "0 bytes in 0 files"},
      {"sizes beyond 2 GB", CrLf({Entry("A", 999999999), Entry("B", 999999999), Entry("C", 999999999)}), false,
       kRef + CrLf({Entry("A", 999999999), Entry("B", 999999999), Entry("C", 999999999)}),
       "2,999,999,997 bytes in 3 files"},
      {"33 columns, no repair", CrLf({thirty_three}), false, kRef + CrLf({thirty_three}), "0 bytes in 0 files"},
      {"33 columns, repaired", CrLf({thirty_three}), true,
       kRef + CrLf({"CMDLINE.ZIP       512  06-01-96  *** No Description Available ***"}),
       "512 bytes in 1 files"},
      {"entry cut to 79", CrLf({ninety, continuation, "lower case banner"}), true,
       kRef + CrLf({"TOOL.ZIP" + ninety.substr(8, 71), continuation, "lower case banner"}),
       "2,048 bytes in 1 files"},
      {"entry uncut without repair", CrLf({ninety}), false, kRef + CrLf({ninety}), "2,048 bytes in 1 files"},
  };
  for (const RewriteCase& c : kCases) {
    Board board;
    EXPECT_EQ(RunOn(board, c.before, c.fix_entries), c.totals) << c.label;
    std::string first = board.Read("DIR1");
    EXPECT_EQ(first, c.after) << c.label;
    EXPECT_FALSE(board.Exists("DIR1.TMP")) << c.label;
    // A second run changes nothing.
    EXPECT_EQ(RunOn(board, first, c.fix_entries), c.totals) << c.label;
    EXPECT_EQ(board.Read("DIR1"), first) << c.label << " (second run)";
  }
}

TEST(RepairEntryLine, RepairsEntriesOnly) {
  ShortString repaired = RepairEntryLine("cmdline.zip       512  06-01-96  ");
  EXPECT_EQ(repaired, "CMDLINE.ZIP       512  06-01-96  *** No Description Available ***");
  EXPECT_EQ(repaired.length(), 65);
  // A 33-column line without a date digit in column 24 stays.
  EXPECT_EQ(RepairEntryLine("cmdline.zip       512  xx-01-96  "), "cmdline.zip       512  xx-01-96  ");
  EXPECT_EQ(RepairEntryLine("a short line"), "a short line");
  const ShortString other(std::string(100, 'z'));
  EXPECT_EQ(RepairEntryLine(other), other);
}

// DOS paths: the reference line and the names of the work files keep the
// DOS text; the files are found case-blind through the drive mapping.
TEST(RewriteDirectoryFile, DerivedNamesFollowTheDosPath) {
  Board board;
  board.WriteCnames("CNAMES.@@@", {{"MAIN", "C:\\PCB\\DIR.LST", ""}});
  board.WriteDirList("c/pcb/dir.lst", {{"C:\\PCB\\FILES.DIR", "Files"},
                                       {"C:\\PCB\\DIR7", "Seven"},
                                       {"C:\\PCB.V2\\DIR8", "Eight"}});
  board.WriteLines("c/pcb/files.dir", {"one"});
  board.WriteLines("c/pcb/DIR7", {"seven"});
  board.WriteLines("c/PCB.V2/dir8", {"eight"});
  board.WriteLines("H.CFG", {"CNAMES CNAMES.@@@", "PROCESS 0"});
  board_test::RunResult r =
      board.Run(board_test::HalbrixExe(), {"H.CFG"}, {{"PCB_DRIVE_C", board.Path("c")}});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(board.Read("c/pcb/files.dir"), CrLf({"%C:\\PCB\\FILES.HEA", "one"}));
  EXPECT_FALSE(board.Exists("c/pcb/FILES.DIR"));  // replaced in place, not added
  EXPECT_TRUE(board.Exists("c/pcb/FILES.HEA"));
  EXPECT_EQ(board.Read("c/pcb/DIR7"), CrLf({"%C:\\PCB\\DIR7.HEA", "seven"}));
  EXPECT_TRUE(board.Exists("c/pcb/DIR7.HEA"));
  EXPECT_EQ(board.Read("c/PCB.V2/dir8"), CrLf({"%C:\\PCB.V2\\DIR8.HEA", "eight"}));
  EXPECT_FALSE(board.Exists("c/pcb/FILES.TMP"));
}

// The new file takes the old one's place for PCBoard too: same permissions,
// same owner.
TEST(RewriteDirectoryFile, KeepsModeAndOwner) {
  Board board;
  WriteSimpleBoard(board, {"Banner"});
  ASSERT_EQ(::chmod(board.Path("DIR1").c_str(), 0640), 0);
  bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(board.Path("DIR1").c_str(), 4321, 4322), 0);
  }
  ASSERT_EQ(RunHalbrix(board).exit_code, 0);
  struct stat info;
  ASSERT_EQ(::stat(board.Path("DIR1").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
  }
}

// A DIR file that is replaced, or loses lines, between its reading and its
// rename is read again from its start: what stands in it then is what the
// new version holds.  Lines appended meanwhile are carried over.
TEST(InstallDirectoryFile, TakesWhatTheFileHoldsAtTheRename) {
  struct Case {
    const char* label;
    void (*change)(const Board& board);
    std::string after;  // DIR1 without its reference line
  };
  const Case kCases[] = {
      {"replaced",
       [](const Board& b) {
         b.Write("DIR1.NEW", "fresh\r\n");
         ASSERT_EQ(::rename(b.Path("DIR1.NEW").c_str(), b.Path("DIR1").c_str()), 0);
       },
       "fresh\r\n"},
      {"shortened", [](const Board& b) { b.Write("DIR1", "one\r\n"); }, "one\r\n"},
      {"appended", [](const Board& b) { b.Write("DIR1", b.Read("DIR1") + "three\r\n"); },
       "one\r\ntwo\r\nthree\r\n"},
  };
  for (const Case& c : kCases) {
    Board board;
    board.Write("DIR1", "one\r\ntwo\r\n");
    const ShortString path(board.Path("DIR1"));
    HeadingSettings settings;
    DirectoryRewrite rewrite(path, "DIR1", DirectoryKind::kListed);
    ASSERT_TRUE(CopyDirectoryFile(rewrite, settings)) << c.label;
    c.change(board);
    int error = 0;
    ASSERT_TRUE(rewrite.copy.Sync(&error)) << c.label;
    ASSERT_TRUE(InstallDirectoryFile(rewrite, settings)) << c.label;
    const ShortString reference = "%" + HeadingFileName(path);
    EXPECT_EQ(board.Read("DIR1"), CrLf({reference.str()}) + c.after) << c.label;
  }
}

// A program that opened the DIR file just before the rename adds a line to
// the old version after it and closes it, then adds the next line by name,
// as PCBoard does.  The rewrite waits for the old version to be let go and
// carries its line over before the next one can land in the new version.
TEST(InstallDirectoryFile, CarriesOverALineAddedToTheOldVersionAfterTheRename) {
  Board board;
  ReadyRewrite ready(board);
  ASSERT_TRUE(ready.copied);
  const ino_t old_inode = Inode(ready.path);
  const int old_version = ::open(ready.path.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(old_version, 0);
  const pid_t writer = ::fork();
  if (writer == 0) {
    for (int i = 0; Inode(ready.path) == old_inode; ++i) {
      if (i == 600000) _exit(2);  // a minute: no rename is coming
      ::usleep(100);
    }
    bool written = WriteText(old_version, "two\r\n") && ::close(old_version) == 0;
    const int new_version = ::open(ready.path.c_str(), O_WRONLY | O_APPEND);
    written = written && new_version >= 0 && WriteText(new_version, "three\r\n");
    _exit(written && ::close(new_version) == 0 ? 0 : 1);
  }
  ::close(old_version);
  ASSERT_GT(writer, 0);
  EXPECT_TRUE(InstallDirectoryFile(ready.rewrite, ready.settings));
  int status = 0;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(board.Read("DIR1"), ready.Expected({"two", "three"}));
}

// A program that keeps the old version open is waited for a few seconds,
// then the console says so; what it had added is carried over.
TEST(InstallDirectoryFile, StopsWaitingForAWriterThatKeepsTheFileOpen) {
  Board board;
  ReadyRewrite ready(board);
  ASSERT_TRUE(ready.copied);
  const int keeper = ::open(ready.path.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(keeper, 0);
  ASSERT_TRUE(WriteText(keeper, "two\r\n"));
  console::SetPlainModeForTesting(true);
  const std::string console = common_test::CaptureFd(2, [&] {
    EXPECT_TRUE(InstallDirectoryFile(ready.rewrite, ready.settings));
    console::Flush();
  });
  ::close(keeper);
  EXPECT_EQ(console,
            "DIR1 is still open for writing 3 seconds after it was replaced: lines added to its "
            "old version from now on are lost\n");
  EXPECT_EQ(board.Read("DIR1"), ready.Expected({"two"}));
}

// Where no lease is to be had, the console says so once per run, and the
// lines are carried over as they stand right after the rename.
TEST(InstallDirectoryFile, WithoutLeasesSaysSoOncePerRun) {
  Board board;
  FileLease::RefuseLeasesForTesting(true);
  ForgetLeaseNoticeForTesting();
  console::SetPlainModeForTesting(true);
  const std::string console = common_test::CaptureFd(2, [&] {
    for (const char* name : {"DIR1", "DIR2"}) {
      ReadyRewrite ready(board, name);
      ASSERT_TRUE(ready.copied);
      board.Write(name, board.Read(name) + "two\r\n");
      EXPECT_TRUE(InstallDirectoryFile(ready.rewrite, ready.settings));
      EXPECT_EQ(board.Read(name), ready.Expected({"two"})) << name;
    }
    console::Flush();
  });
  FileLease::RefuseLeasesForTesting(false);
  EXPECT_EQ(console,
            "Can't take a lease on DIR1, so an upload added to a DIR file just as it is replaced "
            "may be lost\n");
}

}  // namespace
}  // namespace halbrix_test
