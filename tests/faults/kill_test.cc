// Each program killed at any moment of its run.  Every output and every
// directory file is always whole: last night's version or the new one.  A
// normal run afterwards leaves the board exactly as a run that was never
// interrupted.
#include <gtest/gtest.h>
#include <signal.h>
#include <time.h>

#include <map>
#include <string>
#include <vector>

#include "common/files/file_replacement.h"
#include "tests/faults/fault_board.h"

namespace faults_test {
namespace {

using board_test::CrLf;
using board_test::EntryLine;
using board_test::LargeDirectoryFile;

// The outputs of every program, with last night's version of each.
const std::vector<std::string> kOutputConfig = {"REPORTPCB BLT.PCB", "REPORTASCII BLT.TXT",
                                                "TOTALREPPCB TOTALS.PCB"};
const std::map<std::string, std::string> kLastNight = {
    {"ALL.LST", "last night's list\r\n"},      {"BLT.PCB", "last night's bulletin\r\n"},
    {"BLT.TXT", "last night's bulletin\r\n"},  {"TOTALS.PCB", "last night's totals\r\n"},
    {"TOTALS.TXT", "last night's totals\r\n"},
};

struct Layout {
  const char* what;
  // The directory files of conference 0, name to content.
  std::map<std::string, std::string> directories;
};

std::vector<Layout> Layouts() {
  Layout many{"many small directories", {}};
  for (int i = 0; i < 150; ++i) {
    const std::string id = std::to_string(i);
    many.directories["D" + id] = CrLf({EntryLine("F" + id + ".ZIP", 100 + i, "03-01-26", "Small")});
  }
  return {{"one large directory", {{"DIR1", LargeDirectoryFile()}}}, many};
}

void WriteLayout(const Board& board, const Layout& layout) {
  WriteFaultBoard(board, kOutputConfig);
  // Conference 1 gets a directory of its own, so that every file is
  // written once in a run and has just two versions.
  board.WriteDirList("DIR2.LST", {{"SECOND", "Second conference"}});
  board.Write("SECOND", CrLf({EntryLine("S.ZIP", 1, "03-01-26", "Second")}));
  std::vector<board_test::Directory> list;
  for (const auto& [name, content] : layout.directories) {
    list.push_back({name, "Area " + name});
    board.Write(name, content);
  }
  board.WriteDirList("DIR.LST", list);
  for (const auto& [name, content] : kLastNight) board.Write(name, content);
}

void KillAfter(const board_test::StartedRun& run, int microseconds) {
  struct timespec pause = {microseconds / 1000000, (microseconds % 1000000) * 1000L};
  ::nanosleep(&pause, nullptr);
  ::kill(run.pid, SIGKILL);
  Board::Wait(run);
}

// The board without the new version that a kill can leave at the very
// moment of a rename; it is named so that nobody takes it for a board file.
std::map<std::string, std::string> BoardFiles(const Board& board) {
  std::map<std::string, std::string> files = Snapshot(board);
  std::erase_if(files, [](const auto& file) { return file.first.ends_with(kNewVersionSuffix); });
  return files;
}

TEST(Kill, EveryFileStaysWholeAndTheNextRunCompletesIt) {
  const int kDelaysUs[] = {0,     300,   700,   1000,  1500,  2000,  3000,  4000,
                           5000,  6500,  8000,  10000, 12000, 15000, 18000, 22000,
                           27000, 33000, 40000, 50000, 65000, 90000};
  for (const Program& program : Programs()) {
    for (const Layout& layout : Layouts()) {
      SCOPED_TRACE(std::string(program.name) + ", " + layout.what);
      Board reference;
      WriteLayout(reference, layout);
      const auto before = Snapshot(reference);
      ASSERT_EQ(RunProgram(reference, program).exit_code, 0);
      const auto expected = Snapshot(reference);

      for (int delay : kDelaysUs) {
        Board board;
        WriteLayout(board, layout);
        KillAfter(board.Start(program.exe(), {"ALL.CFG"}), delay);
        for (const auto& [name, now] : BoardFiles(board)) {
          const bool old = before.count(name) != 0 && now == before.at(name);
          const bool fresh = expected.count(name) != 0 && now == expected.at(name);
          // The work files of a killed cycle are left, as always.
          if (name == "VORTAIN.TMP" || name == "QUENDO.TMP") continue;
          EXPECT_TRUE(old || fresh) << name << " after a kill at " << delay << " us: "
                                    << now.size() << " bytes";
        }
        RunResult r = RunProgram(board, program);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(BoardFiles(board), expected) << "after a kill at " << delay << " us";
      }
    }
  }
}

}  // namespace
}  // namespace faults_test
