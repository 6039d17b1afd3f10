#include "common/files/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/files/text_output.h"
#include "common/run/console.h"
#include "common/run/run_end.h"
#include "tests/common/test_util.h"
#include "tests/support/board.h"

namespace {

using board_test::Board;
using common_test::CaptureFd;
using common_test::Names;
using common_test::ScopedEnv;

constexpr FileReplacement::Use kOutput = FileReplacement::Use::kOutput;

ino_t Inode(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Drive C: is the board's folder "c"; the board holds C:\PCB\LIST.TXT.
class FileReplacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    console::SetPlainModeForTesting(true);
    board_.Write("c/PCB/LIST.TXT", "last night\r\n");
  }

  // Writes |text| as the new version of |dos_path| and closes it; the
  // console lines of the run are returned.
  std::string ReplaceWith(const std::string& dos_path, const std::string& text) {
    return CaptureFd(2, [&] {
      TextOutput out;
      ASSERT_TRUE(out.Replace(dos_path));
      out.WriteLine(text);
      ASSERT_TRUE(out.Close());
      console::Flush();
    });
  }

  // The new version of C:\PCB\LIST.TXT, holding "new" and not yet closed.
  static void BeginNewList(FileReplacement& version) {
    int error = 0;
    ASSERT_TRUE(version.Begin("C:\\PCB\\LIST.TXT", &error, kOutput));
    ASSERT_TRUE(WriteAllBytes(version.fd(), "new\r\n"));
  }

  Board board_;
  ScopedEnv drive_c_{"PCB_DRIVE_C", board_.Path("c")};
};

TEST_F(FileReplacementTest, TheOldFileStaysWholeUntilTheNewOneIsClosed) {
  const std::string list = board_.Path("c/PCB/LIST.TXT");
  ASSERT_EQ(::chmod(list.c_str(), 0640), 0);
  const ino_t old_inode = Inode(list);
  {
    TextOutput out;
    ASSERT_TRUE(out.Replace("C:\\PCB\\list.txt"));  // case-blind, as every path
    out.WriteLine(std::string(100000, 'n'));
    // Written out, but not closed: a caller still gets last night's list.
    EXPECT_EQ(board_.Read("c/PCB/LIST.TXT"), "last night\r\n");
    ASSERT_TRUE(out.Close());
  }
  EXPECT_EQ(board_.Read("c/PCB/LIST.TXT"), std::string(100000, 'n') + "\r\n");
  EXPECT_NE(Inode(list), old_inode);  // a new file, not the old one emptied
  struct stat info;
  ASSERT_EQ(::stat(list.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(Names(board_.Path("c/PCB")), std::vector<std::string>{"LIST.TXT"});
}

// A run that ends early drops its new versions: the old files stay, and no
// other file is left in their folder.
TEST_F(FileReplacementTest, AnUnclosedNewVersionLeavesNothingBehind) {
  try {
    TextOutput list;
    ASSERT_TRUE(list.Replace("C:\\PCB\\LIST.TXT"));
    TextOutput fresh;
    ASSERT_TRUE(fresh.Replace("C:\\PCB\\NEW.TXT"));
    list.WriteLine(std::string(200000, 'x'));
    fresh.WriteLine("half");
    FatalError("stop");
  } catch (const RunEnd&) {
  }
  EXPECT_EQ(board_.Read("c/PCB/LIST.TXT"), "last night\r\n");
  EXPECT_EQ(Names(board_.Path("c/PCB")), std::vector<std::string>{"LIST.TXT"});
}

// Where the folder offers no unnamed files, or when a kill comes at the
// moment of the rename, the new version has a name of its own: one that no
// file has, which is never a board file's name.
TEST_F(FileReplacementTest, ANamedNewVersionIsRecognisableAndCleanedUp) {
  FileReplacement::NameNewVersionsForTesting(true);
  for (bool install : {false, true}) {
    FileReplacement version;
    int error = 0;
    BeginNewList(version);
    std::vector<std::string> names = Names(board_.Path("c/PCB"));
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].substr(0, 10), ".LIST.TXT.");
    EXPECT_EQ(names[0].size(), 10 + 6 + kNewVersionSuffix.size());
    EXPECT_TRUE(names[0].ends_with(kNewVersionSuffix));
    if (install) {
      ASSERT_TRUE(version.Sync(&error) && version.Install(&error));
    } else {
      version.Abandon();
    }
    EXPECT_EQ(Names(board_.Path("c/PCB")), std::vector<std::string>{"LIST.TXT"});
    EXPECT_EQ(board_.Read("c/PCB/LIST.TXT"), install ? "new\r\n" : "last night\r\n");
  }
  FileReplacement::NameNewVersionsForTesting(false);
}

TEST_F(FileReplacementTest, ALinkIsFollowedAndKept) {
  board_.Write("shared/LIST.TXT", "shared\r\n");
  ASSERT_EQ(::symlink("../../shared/LIST.TXT", board_.Path("c/PCB/LINKED.TXT").c_str()), 0);
  // A link whose target does not exist yet makes the target.
  ASSERT_EQ(::symlink("FUTURE.TXT", board_.Path("c/PCB/DANGLING.TXT").c_str()), 0);
  ReplaceWith("C:\\PCB\\LINKED.TXT", "new shared");
  ReplaceWith("C:\\PCB\\DANGLING.TXT", "future");

  struct stat info;
  ASSERT_EQ(::lstat(board_.Path("c/PCB/LINKED.TXT").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(board_.Read("shared/LIST.TXT"), "new shared\r\n");
  ASSERT_EQ(::lstat(board_.Path("c/PCB/DANGLING.TXT").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(board_.Read("c/PCB/FUTURE.TXT"), "future\r\n");
  EXPECT_EQ(Names(board_.Path("shared")), std::vector<std::string>{"LIST.TXT"});
}

// Hard links found in the folder or under a mapped drive move to the new
// version; one that cannot be found is named on the console.
TEST_F(FileReplacementTest, HardLinksMoveToTheNewVersion) {
  const std::string list = board_.Path("c/PCB/LIST.TXT");
  std::filesystem::create_directories(board_.Path("c/WEB/FILES"));
  std::filesystem::create_directories(board_.Path("elsewhere"));
  ASSERT_EQ(::link(list.c_str(), board_.Path("c/PCB/COPY.TXT").c_str()), 0);
  ASSERT_EQ(::link(list.c_str(), board_.Path("c/WEB/FILES/ALL.TXT").c_str()), 0);
  EXPECT_EQ(ReplaceWith("C:\\PCB\\LIST.TXT", "new"), "");
  const ino_t inode = Inode(list);
  EXPECT_EQ(Inode(board_.Path("c/PCB/COPY.TXT")), inode);
  EXPECT_EQ(Inode(board_.Path("c/WEB/FILES/ALL.TXT")), inode);
  EXPECT_EQ(board_.Read("c/WEB/FILES/ALL.TXT"), "new\r\n");
  EXPECT_EQ(Names(board_.Path("c/PCB")), (std::vector<std::string>{"COPY.TXT", "LIST.TXT"}));

  ASSERT_EQ(::link(list.c_str(), board_.Path("elsewhere/OUT.TXT").c_str()), 0);
  EXPECT_EQ(ReplaceWith("C:\\PCB\\LIST.TXT", "newer"),
            "Hard links not found, still holding the old C:\\PCB\\LIST.TXT: 1\n");
  EXPECT_EQ(board_.Read("c/PCB/COPY.TXT"), "newer\r\n");
  EXPECT_EQ(board_.Read("elsewhere/OUT.TXT"), "new\r\n");
}

// Targets that are not regular files are written as they are; targets that
// could never be written fail as before, and leave nothing behind.
TEST_F(FileReplacementTest, OddTargets) {
  FileReplacement device;
  int error = 0;
  ASSERT_TRUE(device.Begin("/dev/null", &error, kOutput));
  EXPECT_TRUE(device.in_place());
  EXPECT_TRUE(WriteAllBytes(device.fd(), "gone"));
  EXPECT_TRUE(device.Sync(&error) && device.Install(&error));

  struct Failure {
    const char* path;
    int dos_error;
  };
  std::filesystem::create_directories(board_.Path("c/PCB/FOLDER"));
  const Failure kFailures[] = {
      {"C:\\NOWHERE\\LIST.TXT", kPathNotFound},
      {"C:\\PCB\\FOLDER", kAccessDenied},
      {"", kPathNotFound},
  };
  for (const Failure& f : kFailures) {
    FileReplacement version;
    error = 0;
    EXPECT_FALSE(version.Begin(f.path, &error, kOutput)) << f.path;
    EXPECT_EQ(error, f.dos_error) << f.path;
  }
  EXPECT_EQ(Names(board_.Path("c/PCB")), (std::vector<std::string>{"FOLDER", "LIST.TXT"}));
}

// A rename that fails (the target became a folder meanwhile) leaves the
// new version's name nowhere.
TEST_F(FileReplacementTest, AFailedInstallLeavesNoNewFile) {
  FileReplacement version;
  int error = 0;
  BeginNewList(version);
  ASSERT_TRUE(version.Sync(&error));
  board_.Remove("c/PCB/LIST.TXT");
  board_.Write("c/PCB/LIST.TXT/inside", "x");
  EXPECT_FALSE(version.Install(&error));
  version.Abandon();
  EXPECT_EQ(Names(board_.Path("c/PCB")), std::vector<std::string>{"LIST.TXT"});
  EXPECT_EQ(board_.Read("c/PCB/LIST.TXT/inside"), "x");
}

// Lines appended once the new version is in place land behind whatever
// another program appended meanwhile.
TEST_F(FileReplacementTest, AppendAfterInstallKeepsOtherWriters) {
  FileReplacement version;
  int error = 0;
  BeginNewList(version);
  ASSERT_TRUE(version.Sync(&error) && version.Install(&error));
  board_.Write("c/PCB/LIST.TXT", board_.Read("c/PCB/LIST.TXT") + "theirs\r\n");
  ASSERT_TRUE(version.Append("mine\r\n", &error));
  EXPECT_EQ(board_.Read("c/PCB/LIST.TXT"), "new\r\ntheirs\r\nmine\r\n");
}

// A batch forces its new versions to disk together; each is put in place
// only when its caller says so.  One with nothing to put in place (an
// output never opened, or sent to the standard output) is passed over, and a batch dropped
// before its versions are installed leaves the old files alone.
TEST_F(FileReplacementTest, ABatchInstallsEachVersionWhenTold) {
  board_.Write("c/PCB/BLT.TXT", "last night's bulletin\r\n");
  auto queue = [](ReplacementBatch& batch, const std::string& path, const std::string& text) {
    TextOutput out;
    ASSERT_TRUE(out.Replace(path));
    out.WriteLine(text);
    batch.Add(out.Finish());
  };
  {
    ReplacementBatch dropped;
    queue(dropped, "C:\\PCB\\LIST.TXT", "dropped");
    int error = 0;
    ASSERT_TRUE(dropped.Sync(&error));
  }
  EXPECT_EQ(board_.Read("c/PCB/LIST.TXT"), "last night\r\n");

  ReplacementBatch batch;
  queue(batch, "C:\\PCB\\LIST.TXT", "new list");
  queue(batch, "C:\\PCB\\BLT.TXT", "new bulletin");
  TextOutput never_opened;  // as a bulletin that is not asked for
  batch.Add(never_opened.Finish());
  int error = 0;
  EXPECT_FALSE(batch.Install(0, &error));  // not on disk yet
  ASSERT_TRUE(batch.Sync(&error));
  EXPECT_EQ(board_.Read("c/PCB/LIST.TXT"), "last night\r\n");
  ASSERT_TRUE(batch.Install(1, &error));
  EXPECT_EQ(board_.Read("c/PCB/BLT.TXT"), "new bulletin\r\n");
  EXPECT_EQ(board_.Read("c/PCB/LIST.TXT"), "last night\r\n");
  ASSERT_TRUE(batch.Install(0, &error));
  ASSERT_TRUE(batch.Install(2, &error));
  EXPECT_EQ(board_.Read("c/PCB/LIST.TXT"), "new list\r\n");
  EXPECT_EQ(Names(board_.Path("c/PCB")), (std::vector<std::string>{"BLT.TXT", "LIST.TXT"}));
}

}  // namespace
