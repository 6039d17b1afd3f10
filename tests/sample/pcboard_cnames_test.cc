// The three batch programs on a CNAMES.@@@ as PCBSetup writes it: the record
// size in front, a NUL after every path, the rest of each field NUL, and the
// upload sort type in the byte before the public upload path.  The programs
// read the file in 548-byte blocks from its first byte, so they find the
// NULs and the sort byte in front of each path; they must still find the
// paths that PCBoard finds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/board.h"

namespace {

using board_test::Board;
using board_test::ConferenceFields;
using board_test::DirListEntry;
using board_test::EntryLine;
using board_test::RunResult;

const std::vector<std::string> kConfig = {
    "NAME Test Board", "CNAMES CNAMES.@@@", "PROCESS 0-1", "PUBLICUPLOAD",
    "OUTPUT ALL.LST",  "OLDDAYS 0",         "HDR 3",       "TOTALREPASCII TOTALS.TXT"};

// Two conferences, each with one listed directory and a public upload
// directory; conference 1's records follow the NULs of conference 0's.
void WriteBoard(const Board& board, char upload_sort) {
  std::vector<ConferenceFields> conferences;
  for (const std::string& c : std::vector<std::string>{"0", "1"}) {
    ConferenceFields fields;
    fields.name = "Conf" + c;
    fields.dir_list = "LIST" + c;
    fields.public_dir = "UP" + c;
    fields.upload_sort = upload_sort;
    conferences.push_back(fields);
    board.Write("LIST" + c, board_test::PcbDirList({{"DIR" + c, "", "Files " + c}}));
    board.WriteLines("DIR" + c, {EntryLine("A" + c + ".ZIP", 1000, "03-01-26", "Listed")});
    board.WriteLines("UP" + c, {EntryLine("U" + c + ".ZIP", 3000, "03-02-26", "Uploaded"),
                                EntryLine("V" + c + ".ZIP", 4000, "03-03-26", "Uploaded")});
  }
  board.Write("CNAMES.@@@", board_test::PcbCnames(conferences));
  board.WriteLines("RUN.CFG", kConfig);
}

class PcboardCnames : public testing::TestWithParam<char> {};

TEST_P(PcboardCnames, HalbrixHeadsEveryDirectory) {
  Board board;
  WriteBoard(board, GetParam());
  RunResult run = board.Run(board_test::HalbrixExe(), {"RUN.CFG"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  for (const std::string& c : std::vector<std::string>{"0", "1"}) {
    for (const std::string& dir : std::vector<std::string>{"DIR" + c, "UP" + c}) {
      EXPECT_TRUE(board.Exists(dir + ".HEA")) << dir;
      EXPECT_EQ(board.Read(dir).substr(0, dir.size() + 7), "%" + dir + ".HEA\r\n") << dir;
    }
  }
  EXPECT_NE(run.err.find("    1 - Files 0"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("    1 - Files 1"), std::string::npos) << run.err;
}

TEST_P(PcboardCnames, VortainListsEveryDirectory) {
  Board board;
  WriteBoard(board, GetParam());
  board.WriteLines("RUN.CFG", {"NAME Test Board", "CNAMES CNAMES.@@@", "PROCESS 1",
                               "PUBLICUPLOAD", "OUTPUT ALL.LST", "OLDDAYS 0", "HDR 3"});
  RunResult run = board.Run(board_test::VortainExe(), {"RUN.CFG"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string list = board.Read("ALL.LST");
  for (const char* name : {"A1.ZIP", "U1.ZIP", "V1.ZIP"}) {
    EXPECT_NE(list.find(name), std::string::npos) << name;
  }
  EXPECT_NE(list.find("Public Uploads Directory"), std::string::npos);
}

TEST_P(PcboardCnames, QuendoCountsEveryDirectory) {
  Board board;
  WriteBoard(board, GetParam());
  RunResult run = board.Run(board_test::QuendoExe(), {"RUN.CFG"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // Three files of 1000, 3000 and 4000 bytes in each conference: 3 files
  // and 6 KB.
  const std::string totals = board.Read("TOTALS.TXT");
  for (const char* name : {"Conf0", "Conf1"}) {
    size_t row = totals.find(name);
    ASSERT_NE(row, std::string::npos) << totals;
    const std::string line = totals.substr(row, totals.find("\r\n", row) - row);
    EXPECT_NE(line.find(" 3 "), std::string::npos) << line;
    EXPECT_NE(line.find(" 6"), std::string::npos) << line;
  }
}

// Sort types 0 (none) to 4 (date descending); 32 is the highest byte that
// still counts as fill.
INSTANTIATE_TEST_SUITE_P(UploadSortTypes, PcboardCnames, testing::Values(0, 1, 2, 4, 32));

}  // namespace
