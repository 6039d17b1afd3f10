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
};

TEST(FullDisk, OutputOnAFullDeviceIsRuntimeError101) {
  const FullDiskCase cases[] = {
      {"vortain", "OUTPUT"},        {"vortain", "REPORTPCB"},   {"vortain", "REPORTASCII"},
      {"quendo", "TOTALREPPCB"},    {"quendo", "TOTALREPASCII"},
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
  }
}

// A heading file cannot be put on /dev/full; a file size limit of 512
// bytes makes the disk full for it instead (SIGXFSZ ignored, so the write
// fails with EFBIG).  The console goes through a pipe, which the limit does
// not stop.  The directory file is replaced before its heading is written,
// and is whole either way.
TEST(FullDisk, HalbrixHeadingPastTheFileSizeLimitIsRuntimeError101) {
  Board board;
  WriteFaultBoard(board);
  const auto before = Snapshot(board);
  const char* script =
      "trap '' XFSZ; { (ulimit -f 1; exec \"$0\" \"$@\") 2>&1; echo $? >STATUS; } | cat >&2;"
      "exit $(cat STATUS)";
  RunResult r = board.Run("/bin/sh", {"-c", script, board_test::HalbrixExe(), "ALL.CFG"}, {},
                          kRunTimeoutSeconds);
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
