// halbrix killed at any moment: while it rewrites a large directory file,
// and while it writes the headings of many small ones.  Every directory
// file is always whole (the old version or the new one), and a normal run
// afterwards leaves the board exactly as a run that was never interrupted.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "tests/faults/fault_board.h"

namespace faults_test {
namespace {

using board_test::CrLf;
using board_test::LargeDirectoryFile;
using board_test::EntryLine;

// halbrix ALL.CFG in the board's directory, its console discarded.
pid_t StartHalbrix(const Board& board) {
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (::chdir(board.root().c_str()) != 0) _exit(127);
  if (!std::freopen("/dev/null", "w", stderr) || !std::freopen("/dev/null", "w", stdout)) _exit(127);
  ::setenv("SOURCE_DATE_EPOCH", std::to_string(board_test::kTestEpoch).c_str(), 1);
  ::setenv("TZ", "UTC", 1);
  std::string exe = board_test::HalbrixExe();
  char* argv[] = {exe.data(), const_cast<char*>("ALL.CFG"), nullptr};
  ::execv(exe.c_str(), argv);
  _exit(127);
}

void KillAfter(pid_t pid, int microseconds) {
  struct timespec pause = {microseconds / 1000000, (microseconds % 1000000) * 1000L};
  ::nanosleep(&pause, nullptr);
  ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
}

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
  WriteFaultBoard(board, {"PROCESS 0"});
  std::vector<board_test::Directory> list;
  for (const auto& [name, content] : layout.directories) {
    list.push_back({name, "Area " + name});
    board.Write(name, content);
  }
  board.WriteDirList("DIR.LST", list);
}

TEST(Kill, AnInterruptedRunIsCompletedByTheNextOne) {
  const int kDelaysUs[] = {0, 500, 1000, 2000, 3000, 5000, 8000, 12000, 20000, 35000, 60000};
  for (const Layout& layout : Layouts()) {
    SCOPED_TRACE(layout.what);
    Board reference;
    WriteLayout(reference, layout);
    ASSERT_EQ(RunProgram(reference, ProgramNamed("halbrix")).exit_code, 0);
    const auto expected = Snapshot(reference);

    for (int delay : kDelaysUs) {
      Board board;
      WriteLayout(board, layout);
      KillAfter(StartHalbrix(board), delay);
      for (const auto& [name, old_content] : layout.directories) {
        const std::string now = board.Read(name);
        EXPECT_TRUE(now == old_content || now == expected.at(name))
            << name << " after a kill at " << delay << " us: " << now.size() << " bytes";
      }
      RunResult r = RunProgram(board, ProgramNamed("halbrix"));
      ASSERT_EQ(r.exit_code, 0) << r.err;
      EXPECT_EQ(Snapshot(board), expected) << "after a kill at " << delay << " us";
    }
  }
}

}  // namespace
}  // namespace faults_test
