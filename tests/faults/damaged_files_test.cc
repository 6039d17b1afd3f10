// Damaged and strange input: truncated conference and directory lists,
// directory files full of binary garbage, NUL bytes, endless lines or no
// line end at all, and a huge configuration file.  Every run ends by itself
// with an exit code of its own (0, 99 or a runtime error), never by a
// signal or a hang.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/faults/fault_board.h"

namespace faults_test {
namespace {

// Runs every program on the board that |setup| makes and checks that each
// ends in order.  halbrix's rewrites change no outcome of the others.
template <typename Setup>
void ExpectOrderlyRuns(const std::string& what, Setup setup) {
  Board board;
  setup(board);
  for (const Program& program : Programs()) {
    RunResult r = RunProgram(board, program);
    EXPECT_TRUE(IsOrderlyExit(r.exit_code))
        << program.name << ", " << what << ": exit " << r.exit_code << "\n" << r.err;
  }
}

// Every length from nothing to one record and a half: a cut inside the
// name, inside the paths, at the record boundary and inside the second one.
TEST(DamagedFiles, TruncatedCnamesEndsInOrder) {
  Board whole;
  WriteFaultBoard(whole);
  const std::string cnames = whole.Read("CNAMES.@@@");
  for (size_t length = 0; length <= 548 + 274; ++length) {
    const std::string bytes = std::to_string(length);
    ExpectOrderlyRuns("CNAMES.@@@ of " + bytes + " bytes", [&](const Board& b) {
      WriteFaultBoard(b);
      b.Write("CNAMES.@@@", cnames.substr(0, length));
    });
  }
}

TEST(DamagedFiles, TruncatedDirListEndsInOrder) {
  Board whole;
  WriteFaultBoard(whole);
  const std::string dir_list = whole.Read("DIR.LST");
  for (size_t length = 0; length <= 96 + 48; ++length) {
    const std::string bytes = std::to_string(length);
    ExpectOrderlyRuns("DIR.LST of " + bytes + " bytes", [&](const Board& b) {
      WriteFaultBoard(b);
      b.Write("DIR.LST", dir_list.substr(0, length));
      b.Write("DIR2.LST", dir_list.substr(0, length));
    });
  }
}

std::string RandomBytes(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// An entry line whose 9-column size field holds a hexadecimal number.
std::string HexSizeEntry(const std::string& name, const std::string& size) {
  return name + std::string(12 - name.size(), ' ') + size + "  03-01-26  x\r\n";
}

struct StrangeFile {
  const char* what;
  std::string bytes;
};

std::vector<StrangeFile> StrangeDirectoryFiles() {
  const std::string entry = board_test::EntryLine("A.ZIP", 100, board_test::DaysAgo(2), "x");
  return {
      {"binary garbage", RandomBytes(64 * 1024, 1)},
      {"garbage between entries", entry + "\r\n" + RandomBytes(4000, 2) + "\r\n" + entry + "\r\n"},
      {"NUL bytes", std::string(5000, '\0') + "\r\n" + entry + std::string(3, '\0') + "\r\n"},
      {"a line of 100,000 bytes", entry + std::string(100000, 'x') + "\r\n" + entry + "\r\n"},
      {"no line end", entry + entry + entry},
      {"CR only", entry + "\r" + entry + "\r" + entry + "\r"},
      {"LF only", entry + "\n" + entry + "\n"},
      {"end-of-text bytes", "\x1A" + entry + "\r\n\x1A\x1A" + entry},
      {"empty", ""},
      {"sizes at the ends of the 32-bit range",
       HexSizeEntry("A.ZIP", "$7FFFFFF9") + HexSizeEntry("B.ZIP", "$80000000")},
  };
}

TEST(DamagedFiles, StrangeDirectoryFilesEndInOrder) {
  for (const StrangeFile& file : StrangeDirectoryFiles()) {
    ExpectOrderlyRuns(file.what, [&](const Board& b) {
      WriteFaultBoard(b);
      b.Write("DIR1", file.bytes);
      b.Write("DIR2", file.bytes);
    });
  }
}

// halbrix copies the board's own lines byte for byte, NULs and all, behind
// its reference line.
TEST(DamagedFiles, HalbrixKeepsNulBytesOfTheDirectoryFile) {
  Board board;
  WriteFaultBoard(board);
  const std::string bytes = std::string("A\0B", 3) + "\r\n" + std::string(200, '\0') +
                            "\r\n" + Dir1Content();
  board.Write("DIR1", bytes);
  RunResult r = RunProgram(board, ProgramNamed("halbrix"));
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(board.Read("DIR1"), "%DIR1.HEA\r\n" + bytes);
}

// A configuration of 10 MB: the keywords at its end still count.
TEST(DamagedFiles, TenMegabyteConfigurationIsReadToTheEnd) {
  std::string junk;
  const std::string line = "; " + std::string(98, 'j') + "\r\n";
  while (junk.size() < 10 * 1024 * 1024) junk += line;
  for (const Program& program : Programs()) {
    Board board;
    WriteFaultBoard(board);
    board.Write("ALL.CFG", junk + board_test::CrLf(FaultConfig()));
    RunResult r = RunProgram(board, program);
    EXPECT_EQ(r.exit_code, 0) << program.name << "\n" << r.err;
  }
}

}  // namespace
}  // namespace faults_test
