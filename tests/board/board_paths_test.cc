// Where the board ends on the host, and the state of its drives.
#include "common/board/board_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/test_util.h"
#include "tests/support/board.h"

namespace {

using board_test::Board;
using common_test::ScopedCwd;
using common_test::ScopedEnv;

// Drive C: is the folder "c" of the board, drive D: its folder "d" (a link
// to "media"), and CNAMES.@@@ lies on C:.  The current directory is the
// board's root, which is not part of the board itself.
class BoardPathsTest : public ::testing::Test {
 protected:
  BoardPathsTest() {
    board_.Write("c/PCB/CNAMES.@@@", "");
    board_.Write("media/FILES/A.ZIP", "");
    std::filesystem::create_directory_symlink(board_.Path("media"), board_.Path("d"));
  }

  Board board_;
  ScopedEnv drive_c_{"PCB_DRIVE_C", board_.Path("c")};
  ScopedEnv drive_d_{"PCB_DRIVE_D", board_.Path("d")};
  ScopedEnv no_drive_e_{"PCB_DRIVE_E", std::nullopt};
  ScopedCwd cwd_{board_.root()};
};

TEST_F(BoardPathsTest, PathsWithoutADriveLetterMustLeadIntoTheBoard) {
  const BoardFolders board("C:\\PCB\\CNAMES.@@@");
  const std::vector<std::string> inside = {
      "C:\\PCB\\DIR1",      "C:FILES\\..\\DIR1",        "c\\PCB\\DIR1",
      "c/PCB/../MAIN/DIR1", board_.Path("c/MAIN/DIR1"), board_.Path("c"),
      ".\\d\\FILES\\A.ZIP", board_.Path("media/FILES"),  // D: as the system resolves it
      "E:\\ANYWHERE",  // a drive that is not mapped leads nowhere at all
  };
  for (const std::string& path : inside) EXPECT_EQ(board.Outside(path), "") << path;

  const std::vector<std::string> outside = {
      "C:\\..\\ETC\\PASSWD",
      "C:..\\X",
      "E:\\..\\..\\ETC",
      "..\\..\\etc\\passwd",
      "\\etc\\passwd",
      "/etc/passwd",
      "OUTSIDE.TXT",
      "c\\..\\OUTSIDE.TXT",
      "c\\PCB\\..\\..\\X",
      board_.Path("cc/X"),  // a neighbour with a longer name
      board_.Path("c") + "/../OUTSIDE.TXT",
      // The system reads a path up to its first NUL.
      std::string("c\\PCB\\..\\..") + '\0' + "\\c\\PCB",
      std::string("C:\\PCB\\..\\..") + '\0' + "\\PCB",
  };
  for (const std::string& path : outside) EXPECT_NE(board.Outside(path), "") << path;
  EXPECT_EQ(board.Outside("OUTSIDE.TXT"),
            "it leads to " + board_.Path("OUTSIDE.TXT") +
                ", out of the board (the folder of CNAMES.@@@ and the folders of the mapped "
                "drives)");
  EXPECT_EQ(board.Outside("C:\\..\\X"), "its \"..\" climb above the root of drive C:");
}

TEST_F(BoardPathsTest, TheFolderOfCnamesBelongsToTheBoard) {
  board_.Write("bbs/CNAMES.@@@", "");
  const BoardFolders board(board_.Path("bbs/CNAMES.@@@"));
  EXPECT_EQ(board.Outside("bbs\\MAIN\\DIR1"), "");
  EXPECT_NE(board.Outside("bbsx\\DIR1"), "");
  const BoardFolders relative("bbs\\CNAMES.@@@");
  EXPECT_EQ(relative.Outside(board_.Path("bbs/DIR1")), "");
}

TEST_F(BoardPathsTest, DrivesAreUsableWhenMappedToAFolderThatHoldsSomething) {
  std::filesystem::create_directories(board_.Path("cdrom"));
  board_.Write("file", "");
  struct Case {
    std::string variable;  // of drive F:; "-" for none
    DriveState state;
    std::string trouble;
  };
  const std::vector<Case> cases = {
      {"-", DriveState::kUnmapped, "drive F: is not mapped (PCB_DRIVE_F is not set)"},
      {"", DriveState::kUnmapped, "drive F: is not mapped (PCB_DRIVE_F is not set)"},
      {board_.Path("gone"), DriveState::kMissing,
       "drive F: stands for " + board_.Path("gone") + " (PCB_DRIVE_F), which does not exist"},
      {board_.Path("file"), DriveState::kMissing,
       "drive F: stands for " + board_.Path("file") + " (PCB_DRIVE_F), which is no folder"},
      {board_.Path("cdrom"), DriveState::kEmpty,
       "drive F: stands for " + board_.Path("cdrom") +
           " (PCB_DRIVE_F), which is empty: is the drive mounted?"},
      {board_.Path("media"), DriveState::kUsable, ""},
  };
  for (const Case& c : cases) {
    ScopedEnv drive("PCB_DRIVE_F",
                    c.variable == "-" ? std::nullopt : std::optional<std::string>(c.variable));
    std::string trouble;
    EXPECT_EQ(CheckDrive("f:\\FILES\\", &trouble), c.state) << c.variable;
    EXPECT_EQ(trouble, c.trouble);
    EXPECT_EQ(PathTrouble("F:\\FILES\\A.ZIP"), c.trouble);
  }
  std::string trouble;
  EXPECT_EQ(CheckDrive("FILES\\A.ZIP", &trouble), DriveState::kNoDrive);
  EXPECT_EQ(DriveBit("f:\\X"), 1u << 5);
  EXPECT_EQ(DriveBit("X"), 0u);
}

}  // namespace
