// The walk of the board: conferences in order, in each the directories of
// DIR.LST, then the public and the private upload directory, and what is
// known of each DIR file without reading it.
#include "common/board/board_layout.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/test_util.h"
#include "tests/support/board.h"

namespace {

using board_test::Board;
using board_test::PcbCnames;
using board_test::PcbDirList;
using common_test::ScopedCwd;
using common_test::ScopedEnv;

// Maps each DirFileState to the short word that Walk prints. The switch has no default, so a value
// outside the listed enumerators falls through to "?".
const char* StateName(DirFileState state) {
  switch (state) {
    case DirFileState::kReadable: return "readable";
    case DirFileState::kShared: return "shared";
    case DirFileState::kBoardFile: return "board-file";
    case DirFileState::kCannotOpen: return "cannot-open";
    case DirFileState::kOutside: return "outside";
    case DirFileState::kEmptyPath: return "empty";
    case DirFileState::kRecordUnreadable: return "unreadable";
  }
  return "?";
}

// "conference/number area state" of each directory, in the walk's order:
// area "u" for the public upload directory, "p" for the private one.
std::vector<std::string> Walk(const BoardLayout& board) {
  // The strings follow the order the layout keeps: conferences as conferences() gives them, and
  // within each the directories that DirectoriesOf returns.
  std::vector<std::string> walk;
  for (const BoardConference& conference : board.conferences()) {
    for (const BoardDirectory& directory : board.DirectoriesOf(conference)) {
      // A listed directory gets no suffix, so "0/1 readable" is directory 1 of conference 0 taken
      // from DIR.LST. Any area that is neither listed nor public upload prints as "p".
      const char* area = directory.area == DirectoryArea::kListed         ? ""
                         : directory.area == DirectoryArea::kPublicUpload ? "u"
                                                                          : "p";
      walk.push_back(std::to_string(directory.conference) + "/" +
                     std::to_string(directory.number) + area + " " + StateName(directory.state));
    }
  }
  return walk;
}

// Drive C: is mapped to the board's root through PCB_DRIVE_C, and the current directory is that
// root, so the DOS paths in the records lead to files written under board_.
class BoardLayoutTest : public ::testing::Test {
 protected:
  BoardLayoutTest() {
    // Five slots: Main at 0, an empty slot at 1, Other at 2 and Outside at 3, both sharing Main's
    // public upload file, and Gone at 4, whose DIR.LST is never written and which names no upload
    // directory.
    board_.Write("PCB/CNAMES.@@@",
                 PcbCnames({{.name = "Main",
                             .dir_list = "C:\\MAIN\\DIR.LST",
                             .dlpath = "C:\\MAIN\\DLPATH.LST",
                             .public_dir = "C:\\MAIN\\UPLOAD",
                             .public_folder = "C:\\UP\\",
                             .private_dir = "C:\\MAIN\\PRIVATE",
                             .upload_sort = 3},
                            {},
                            {.name = "Other",
                             .dir_list = "C:\\OTHER\\DIR.LST",
                             .public_dir = "C:\\MAIN\\UPLOAD"},
                            {.name = "Outside",
                             .dir_list = "..\\OUT.LST",
                             .public_dir = "C:\\MAIN\\UPLOAD"},
                            {.name = "Gone", .dir_list = "C:\\GONE\\DIR.LST"}}));
    // Each of the nine records is one case: readable, empty path, climbing out, missing, DIR.LST
    // itself, DLPATH.LST, CNAMES.@@@, DIR1 again in lower case, and a folder. The ten NULs make no
    // whole record and become the tail of 10.
    board_.Write("MAIN/DIR.LST", PcbDirList({{"C:\\MAIN\\DIR1", "C:\\FILES\\A\\", "Utilities", 1},
                                             {"", "", "No DIR file"},
                                             {"C:\\..\\..\\ETC\\PASSWD", "", "Outside"},
                                             {"C:\\MAIN\\NOPE", "", "Gone"},
                                             {"C:\\MAIN\\DIR.LST", "", "Its list"},
                                             {"C:\\MAIN\\DLPATH.LST", "", "Its paths"},
                                             {"C:\\PCB\\CNAMES.@@@", "", "The board"},
                                             {"c:\\main\\dir1", "", "Again"},
                                             {"C:\\MAIN\\FOLDER", "", "A folder"}}) +
                                      std::string(10, '\0'));
    // This file exists only so that download_paths.found holds for conference 0.
    board_.WriteLines("MAIN/DLPATH.LST", {"C:\\FILES\\A\\"});
    board_.WriteLines("MAIN/DIR1", {"A line"});
    // The upload files are empty, and the walk still reports them as readable.
    board_.WriteLines("MAIN/UPLOAD", {});
    board_.WriteLines("MAIN/PRIVATE", {});
    // A real folder in the place of a DIR file is the case expected to give DOS error 5.
    std::filesystem::create_directories(board_.Path("MAIN/FOLDER"));
    // The first record repeats Main's DIR1, which makes "2/1 shared". The second points to Other's
    // own file.
    board_.Write("OTHER/DIR.LST",
                 PcbDirList({{"C:\\MAIN\\DIR1", "", "Main's"}, {"C:\\OTHER\\DIR1", "", "Own"}}));
    board_.WriteLines("OTHER/DIR1", {});
  }

  // Members are built in declaration order, so board_ must come first: drive_c_ and cwd_ take
  // their paths from its root.
  Board board_;
  ScopedEnv drive_c_{"PCB_DRIVE_C", board_.root()};
  ScopedCwd cwd_{board_.root()};
};

TEST_F(BoardLayoutTest, WalksAsPcboardDoesAndKnowsEachDirFileUnread) {
  // The path is in DOS form and is found through the drive mapping, not through the host path.
  BoardLayout board("C:\\PCB\\CNAMES.@@@");
  CnamesProblem problem;
  int error = 0;
  // Open must succeed before Read. Read is what fills conferences() and directories().
  ASSERT_TRUE(board.Open(&problem, &error));
  board.Read();

  // Conference 0 lists 1 to 9, then its public upload as 10 and its private upload as 0. The free
  // slot 1 adds nothing. Gone adds nothing, because it has no upload directory and its list cannot
  // be opened.
  const std::vector<std::string> expected = {
      "0/1 readable",     "0/2 empty",      "0/3 outside",    "0/4 cannot-open",
      "0/5 board-file",   "0/6 board-file", "0/7 board-file", "0/8 shared",
      "0/9 cannot-open",  "0/10u readable", "0/0p readable",  "2/1 shared",
      "2/2 readable",     "2/3u shared",    "3/1u shared",
  };
  EXPECT_EQ(Walk(board), expected);

  // The vector is flat across conferences: indexes 0 to 8 are Main's listed directories, 9 and 10
  // its uploads, 11 to 13 Other's, and 14 Outside's upload.
  const std::vector<BoardDirectory>& all = board.directories();
  ASSERT_EQ(all.size(), expected.size());
  // The fields of the record, and of the conference record for uploads.
  EXPECT_EQ(all[0].dir_file, "C:\\MAIN\\DIR1");
  EXPECT_EQ(all[0].disk_path, "C:\\FILES\\A\\");
  EXPECT_EQ(all[0].description, "Utilities");
  EXPECT_EQ(all[0].sort, 1);
  // An upload directory takes its DIR file, disk folder and sort from the conference record:
  // public_dir, public_folder and upload_sort 3.
  EXPECT_EQ(all[9].dir_file, "C:\\MAIN\\UPLOAD");
  EXPECT_EQ(all[9].disk_path, "C:\\UP\\");
  EXPECT_EQ(all[9].sort, 3);
  // What the walk found.
  EXPECT_EQ(all[2].outside, "its \"..\" climb above the root of drive C:");
  // DOS error 2 is file not found.
  EXPECT_EQ(all[3].dos_error, 2);
  EXPECT_EQ(all[8].dos_error, 5);  // a folder is refused
  // Each file the board itself uses is told apart by which one it is.
  EXPECT_EQ(all[4].board_file, BoardFile::kDirList);
  EXPECT_EQ(all[5].board_file, BoardFile::kDownloadPaths);
  EXPECT_EQ(all[6].board_file, BoardFile::kCnames);
  // Shown before: in this conference, in another, by an upload directory.
  EXPECT_EQ(all[7].same_as, 0u);
  EXPECT_EQ(all[7].identity, all[0].identity);
  EXPECT_EQ(all[11].same_as, 0u);
  EXPECT_EQ(all[13].same_as, 9u);
  EXPECT_EQ(all[14].same_as, 9u);

  const std::vector<BoardConference>& conferences = board.conferences();
  ASSERT_EQ(conferences.size(), 5u);
  // Nine whole records are listed. The ten trailing NULs are the tail.
  EXPECT_EQ(conferences[0].listed, 9u);
  EXPECT_EQ(conferences[0].tail, 10u);
  EXPECT_TRUE(conferences[0].download_paths.found);
  // A free slot, read but without a directory.
  EXPECT_TRUE(conferences[1].readable);
  EXPECT_FALSE(conferences[1].record.InUse());
  EXPECT_EQ(conferences[1].directory_count, 0u);
  // No DLPATH.LST named.
  EXPECT_EQ(conferences[2].download_paths.path, "");
  EXPECT_FALSE(conferences[2].download_paths.found);
  // A DIR.LST out of the board is not opened: the public upload directory
  // is directory 1.
  EXPECT_NE(conferences[3].dir_list.outside, "");
  EXPECT_FALSE(conferences[3].dir_list_opened);
  // C:\GONE does not exist, so opening the list fails with DOS error 3, path not found.
  EXPECT_EQ(conferences[4].dir_list_error, 3);
  EXPECT_FALSE(conferences[4].dir_list_opened);

  // Found by the numbers PCBoard gives them.
  ASSERT_EQ(board.FindConference(2), &conferences[2]);
  // Only five slots exist, numbered 0 to 4.
  EXPECT_EQ(board.FindConference(5), nullptr);
  EXPECT_EQ(board.FindDirectory(conferences[0], 1), &all[0]);
  EXPECT_EQ(board.FindDirectory(conferences[0], 10), &all[9]);  // the public uploads
  EXPECT_EQ(board.FindDirectory(conferences[0], 11), nullptr);   // the private ones have none
  // Number 0 finds nothing, even though the walk prints the private upload as "0p".
  EXPECT_EQ(board.FindDirectory(conferences[0], 0), nullptr);
  // Conference 3's list was never opened, so its public upload takes number 1.
  EXPECT_EQ(board.FindDirectory(conferences[3], 1), &all[14]);
}

TEST_F(BoardLayoutTest, WalksTheWantedConferencesAlone) {
  BoardLayout board("C:\\PCB\\CNAMES.@@@");
  CnamesProblem problem;
  int error = 0;
  ASSERT_TRUE(board.Open(&problem, &error));
  // The predicate receives each conference number. Only those it accepts are walked and stored.
  board.Read([](uint32_t number) { return number == 2; });
  EXPECT_EQ(board.FindConference(0), nullptr);
  // Conference 0 is not walked: conference 2 shows its DIR files first.
  EXPECT_EQ(Walk(board), (std::vector<std::string>{"2/1 readable", "2/2 readable",
                                                   "2/3u readable"}));
}

TEST_F(BoardLayoutTest, ARecordThatCannotBeReadIsKnownAsSuch) {
  // A file of the kernel whose size says more than it holds: each record
  // of it fails to read.
  const std::string kernel = "/sys/kernel/mm/transparent_hugepage";
  struct stat info;
  // The test is skipped unless the file reports at least 200 bytes, which is two whole 96-byte
  // records.
  if (::stat((kernel + "/hpage_pmd_size").c_str(), &info) != 0 || info.st_size < 200) {
    GTEST_SKIP() << "no file of the kernel that says it holds more than it does";
  }
  // Drive S: is mapped to the kernel's folder, so the DIR.LST path below names a file in it.
  ScopedEnv drive_s("PCB_DRIVE_S", kernel);
  board_.Write("PCB/CNAMES.@@@", PcbCnames({{.name = "Kernel",
                                             .dir_list = "S:\\HPAGE_PMD_SIZE",
                                             .public_dir = "C:\\MAIN\\UPLOAD"}}));
  BoardLayout board("C:\\PCB\\CNAMES.@@@");
  CnamesProblem problem;
  int error = 0;
  ASSERT_TRUE(board.Open(&problem, &error));
  board.Read();
  const BoardConference& conference = board.conferences()[0];
  ASSERT_TRUE(conference.dir_list_opened);
  // For example, a reported size of 4096 gives 42 records (4032 bytes) and a tail of 64.
  const uint64_t records = static_cast<uint64_t>(info.st_size) / 96;
  EXPECT_EQ(conference.listed, records);
  EXPECT_EQ(conference.tail, static_cast<uint64_t>(info.st_size) % 96);
  // The extra directory is the public upload. No private upload directory is named.
  ASSERT_EQ(conference.directory_count, records + 1);
  for (const BoardDirectory& directory : board.DirectoriesOf(conference)) {
    if (directory.area != DirectoryArea::kListed) continue;
    EXPECT_EQ(directory.state, DirFileState::kRecordUnreadable) << directory.number;
  }
  // The public upload comes after the listed ones, so it is numbered records + 1.
  EXPECT_EQ(board.directories().back().number, records + 1);
}

}  // namespace
