// A full disk: every output that fails to be written ends the run with
// "Runtime error 101" and exit code 101, and the board's own files stay
// byte for byte as they were.
#include <gtest/gtest.h>

#include <string>

#include "tests/faults/fault_board.h"

namespace faults_test {
namespace {

struct FullDiskCase {
  const char* program;
  std::string keyword;  // the output that lands on /dev/full
  bool list_in_place;   // the master list, finished before, is put in place
};

TEST(FullDisk, OutputOnAFullDeviceIsRuntimeError101) {
  const FullDiskCase cases[] = {
      {"vortain", "OUTPUT", false},        {"vortain", "REPORTPCB", true},
      {"vortain", "REPORTASCII", true},    {"quendo", "TOTALREPPCB", false},
      {"quendo", "TOTALREPASCII", false},
  };
  for (const FullDiskCase& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.keyword);
    Board board;
    WriteFaultBoard(board, {c.keyword + " /dev/full"});
    const auto before = Snapshot(board);
    RunResult r = RunProgram(board, ProgramNamed(c.program));
    EXPECT_EQ(r.exit_code, 101) << r.err;
    EXPECT_NE(r.err.find("Runtime error 101\n"), std::string::npos) << r.err;
    const auto after = Snapshot(board);
    for (const auto& [name, bytes] : before) EXPECT_EQ(after.at(name), bytes) << name;
    EXPECT_EQ(after.count("ALL.LST"), c.list_in_place ? 1u : 0u);
  }
}

// The shell line that runs a program under a file size limit of |blocks|
// 512-byte blocks (SIGXFSZ ignored, so a write past it fails with EFBIG, as
// on a full disk).  The console goes through a pipe, which the limit does
// not stop.
std::string UnderFileSizeLimit(int blocks) {
  return "trap '' XFSZ; { (ulimit -f " + std::to_string(blocks) +
         "; exec \"$0\" \"$@\") 2>&1; echo $? >STATUS; } | cat >&2; exit $(cat STATUS)";
}

// A list that fills the disk half-way: last night's list stays as it was,
// and no part of the new one is left anywhere.
TEST(FullDisk, ListPastTheFileSizeLimitLeavesLastNightsList) {
  Board board;
  WriteFaultBoard(board);
  board.Write("DIR1", board_test::LargeDirectoryFile());
  board.Write("ALL.LST", "last night's list\r\n");
  const auto before = Snapshot(board);
  RunResult r = board.Run("/bin/sh", {"-c", UnderFileSizeLimit(1024), board_test::VortainExe(),
                                      "ALL.CFG"},
                          {}, kRunTimeoutSeconds);
  EXPECT_EQ(r.exit_code, 101) << r.err;
  EXPECT_NE(r.err.find("Runtime error 101\n"), std::string::npos) << r.err;
  auto after = Snapshot(board);
  after.erase("STATUS");
  after.erase("VORTAIN.TMP");  // the work file, left by a run that ends early
  EXPECT_EQ(after, before);
}

// A heading file cannot be put on /dev/full; a limit of one block fills
// the disk for it instead.  The directory file is replaced before its
// heading is written, and is whole either way.
TEST(FullDisk, HalbrixHeadingPastTheFileSizeLimitIsRuntimeError101) {
  Board board;
  WriteFaultBoard(board);
  const auto before = Snapshot(board);
  RunResult r = board.Run("/bin/sh", {"-c", UnderFileSizeLimit(1), board_test::HalbrixExe(),
                                      "ALL.CFG"},
                          {}, kRunTimeoutSeconds);
  EXPECT_EQ(r.exit_code, 101) << r.err;
  EXPECT_NE(r.err.find("Runtime error 101\n"), std::string::npos) << r.err;
  const auto after = Snapshot(board);
  for (const auto& [name, bytes] : before) {
    if (name == "DIR1") {
      EXPECT_TRUE(after.at(name) == bytes || after.at(name) == "%DIR1.HEA\r\n" + bytes);
    } else {
      EXPECT_EQ(after.at(name), bytes) << name;
    }
  }
}

}  // namespace
}  // namespace faults_test
