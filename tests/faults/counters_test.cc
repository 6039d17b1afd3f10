// The file and kilobyte totals are 32-bit, as the board's have always been:
// past 2^31 they wrap around to negative figures, by design and through
// well-defined arithmetic (the sanitizer build ends a run on any signed
// overflow).  Two directories of 513 files of almost 2 GB each sum to more
// than 2^31 kilobytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/faults/fault_board.h"

namespace faults_test {
namespace {

std::string HugeDirectoryFile() {
  std::string bytes;
  for (int i = 0; i < 513; ++i) {
    const std::string id = std::to_string(i);
    const std::string name = "F" + id + ".ZIP";
    // $7FFFFFF9 = 2,147,483,641 bytes; the last column of the size must be
    // a digit for the line to be an entry.
    bytes += name + std::string(12 - name.size(), ' ') + "$7FFFFFF9  03-01-26  Big\r\n";
  }
  return bytes;
}

TEST(Counters, KilobyteTotalsWrapPast32Bits) {
  // Each directory: 513 * 2,147,483,641 bytes = 1,075,838,972 kb; the two
  // make 2,151,677,944 kb, which wraps to -2,143,289,352.
  struct Case {
    const char* program;
    const char* output;
    std::string totals;
  };
  const Case cases[] = {
      {"vortain", "ALL.LST", "Total of 1026 files using -2,143,289,352Kb"},
      {"quendo", "TOTALS.TXT", "Total of 1026 files using -2,143,289,352 kb"},
  };
  for (const Case& c : cases) {
    Board board;
    WriteFaultBoard(board, {"PROCESS 0", "VERBOSEBULLETINS"});
    board.Write("DIR1", HugeDirectoryFile());
    board.Write("DIR2", HugeDirectoryFile());
    RunResult r = RunProgram(board, ProgramNamed(c.program));
    ASSERT_EQ(r.exit_code, 0) << c.program << "\n" << r.err;
    const std::string output = board.Read(c.output);
    EXPECT_NE(output.find(c.totals), std::string::npos) << c.program << "\n" << output;
    EXPECT_NE(output.find("1,101,659,107,833"), std::string::npos) << c.program;
  }
}

}  // namespace
}  // namespace faults_test
