// The programs on a board that stays online: PCBoard appends uploads to DIR
// files while halbrix rewrites them, lists and DIR files are shared through
// links, and a second run may start while the first one still goes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/files/run_lock.h"
#include "common/run/title_box.h"
#include "tests/faults/fault_board.h"

namespace faults_test {
namespace {

using board_test::CrLf;
using board_test::EntryLine;
using board_test::StartedRun;

// True while the run has not ended; it is left to Board::Wait to collect.
bool Running(const StartedRun& run) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(run.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == 0;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Appends |line| and its CR LF in one write, as PCBoard adds an upload.
void AppendLine(const std::string& path, const std::string& line) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  const std::string bytes = line + "\r\n";
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

void SleepMicroseconds(long microseconds) {
  struct timespec pause = {0, microseconds * 1000L};
  ::nanosleep(&pause, nullptr);
}

ino_t Inode(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

bool IsLink(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Uploads land at every moment of the rewrite of a directory file of about
// 100 MB: before it is read, while it is read, between the copy and the
// rename, and after.  Every one of them is in the new file exactly once.
TEST(LiveBoard, UploadsAppendedDuringTheRewriteAreKeptOnce) {
  Board board;
  WriteFaultBoard(board, {"PROCESS 0"});
  std::string big;
  const std::string block = board_test::LargeDirectoryFile();
  while (big.size() < 100u * 1024 * 1024) big += block;
  board.Write("DIR1", big);

  std::vector<std::string> uploads;
  int during = 0;
  const StartedRun run = board.Start(board_test::HalbrixExe(), {"ALL.CFG"}, {}, 600);
  for (int i = 0; Running(run); ++i) {
    uploads.push_back(EntryLine("UP" + std::to_string(i) + ".ZIP", i, "03-15-26", "Upload"));
    AppendLine(board.Path("DIR1"), uploads.back());
    ++during;
    SleepMicroseconds(1000);
  }
  RunResult r = Board::Wait(run);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_GE(during, 50);

  const std::string after = board.Read("DIR1");
  const std::string head = "%DIR1.HEA\r\n" + big;
  ASSERT_EQ(after.compare(0, head.size(), head), 0) << "the old lines are not kept as they were";
  std::vector<std::string> kept;
  for (size_t at = head.size(); at < after.size();) {
    size_t end = after.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    kept.push_back(after.substr(at, end - at));
    at = end + 2;
  }
  std::sort(kept.begin(), kept.end());
  std::sort(uploads.begin(), uploads.end());
  EXPECT_EQ(kept, uploads);
}

// Shared DIR files, lists and bulletins put in place by symbolic and hard
// links keep their links, and every name shows the new version.
TEST(LiveBoard, LinkedFilesStayLinked) {
  Board board;
  board.WriteCnames("C/PCB/CNAMES.@@@", {{"MAIN", "C:\\PCB\\MAIN\\DIR.LST", ""},
                                         {"HAM", "C:\\PCB\\HAM\\DIR.LST", ""}});
  board.WriteDirList("C/PCB/MAIN/DIR.LST", {{"C:\\PCB\\MAIN\\DIR1", "Own"},
                                            {"C:\\PCB\\MAIN\\DIR2", "Shared by a link"},
                                            {"C:\\PCB\\MAIN\\DIR3", "Shared by a hard link"}});
  board.WriteDirList("C/PCB/HAM/DIR.LST", {{"C:\\PCB\\HAM\\DIR3", "The same files"}});
  board.Write("C/PCB/MAIN/DIR1", CrLf({EntryLine("ONE.ZIP", 100, "03-01-26", "One")}));
  board.Write("C/PCB/SHARED/DIR2", CrLf({EntryLine("TWO.ZIP", 200, "03-01-26", "Two")}));
  board.Write("C/PCB/MAIN/DIR3", CrLf({EntryLine("THREE.ZIP", 300, "03-01-26", "Three")}));
  board.Write("C/WEB/ALL.LST", "last night's list\r\n");
  board.Write("C/PCB/GEN/BLT1", "last night's bulletin\r\n");
  board.Write("C/PCB/GEN/TOTALS.TXT", "last night's totals\r\n");
  ASSERT_EQ(::symlink("../SHARED/DIR2", board.Path("C/PCB/MAIN/DIR2").c_str()), 0);
  ASSERT_EQ(::link(board.Path("C/PCB/MAIN/DIR3").c_str(), board.Path("C/PCB/HAM/DIR3").c_str()), 0);
  ASSERT_EQ(::symlink("../../WEB/ALL.LST", board.Path("C/PCB/GEN/ALL.LST").c_str()), 0);
  ASSERT_EQ(::link(board.Path("C/PCB/GEN/BLT1").c_str(), board.Path("C/WEB/BLT1.TXT").c_str()), 0);
  ASSERT_EQ(::link(board.Path("C/PCB/GEN/TOTALS.TXT").c_str(), board.Path("C/WEB/TOTALS.TXT").c_str()),
            0);
  board.WriteLines("ALL.CFG",
                   {"CNAMES C:\\PCB\\CNAMES.@@@", "PROCESS 0-1", "OLDDAYS 0", "HDR 1",
                    "OUTPUT C:\\PCB\\GEN\\ALL.LST", "REPORTASCII C:\\PCB\\GEN\\BLT1",
                    "TOTALREPASCII C:\\PCB\\GEN\\TOTALS.TXT"});
  const std::map<std::string, std::string> drive = {{"PCB_DRIVE_C", board.Path("C")}};
  for (const Program& program : Programs()) {
    RunResult r = board.Run(program.exe(), {"ALL.CFG"}, drive, kRunTimeoutSeconds);
    ASSERT_EQ(r.exit_code, 0) << program.name << "\n" << r.err;
    EXPECT_EQ(r.err.find("still holding"), std::string::npos) << r.err;
  }

  EXPECT_TRUE(IsLink(board.Path("C/PCB/MAIN/DIR2")));
  EXPECT_EQ(board.Read("C/PCB/SHARED/DIR2").substr(0, 23), "%C:\\PCB\\MAIN\\DIR2.HEA\r\n");
  EXPECT_TRUE(board.Exists("C/PCB/MAIN/DIR2.HEA"));
  // Both conferences list the hard-linked file: it stays one file, and the
  // later conference's reference line is the one it holds.
  EXPECT_EQ(Inode(board.Path("C/PCB/MAIN/DIR3")), Inode(board.Path("C/PCB/HAM/DIR3")));
  EXPECT_EQ(board.Read("C/PCB/MAIN/DIR3").substr(0, 22), "%C:\\PCB\\HAM\\DIR3.HEA\r\n");

  EXPECT_TRUE(IsLink(board.Path("C/PCB/GEN/ALL.LST")));
  EXPECT_NE(board.Read("C/WEB/ALL.LST").find("THREE.ZIP"), std::string::npos);
  for (const auto& [gen, web] : {std::pair{"C/PCB/GEN/BLT1", "C/WEB/BLT1.TXT"},
                                  std::pair{"C/PCB/GEN/TOTALS.TXT", "C/WEB/TOTALS.TXT"}}) {
    EXPECT_EQ(Inode(board.Path(gen)), Inode(board.Path(web))) << gen;
    EXPECT_EQ(board.Read(gen).find("last night"), std::string::npos) << gen;
  }
}

// Two runs of a program started at the same moment take turns: the board
// ends as one run leaves it, whichever of them ran first.
TEST(LiveBoard, TwoRunsStartedTogetherGiveTheBoardOfOne) {
  for (const Program& program : Programs()) {
    SCOPED_TRACE(program.name);
    Board reference;
    WriteFaultBoard(reference, {"REPORTPCB BLT.PCB", "TOTALREPPCB TOTALS.PCB"});
    ASSERT_EQ(RunProgram(reference, program).exit_code, 0);
    const auto expected = Snapshot(reference);
    for (int round = 0; round < 20; ++round) {
      Board board;
      WriteFaultBoard(board, {"REPORTPCB BLT.PCB", "TOTALREPPCB TOTALS.PCB"});
      const StartedRun first = board.Start(program.exe(), {"ALL.CFG"}, {}, kRunTimeoutSeconds);
      const StartedRun second = board.Start(program.exe(), {"ALL.CFG"}, {}, kRunTimeoutSeconds);
      EXPECT_EQ(Board::Wait(first).exit_code, 0);
      EXPECT_EQ(Board::Wait(second).exit_code, 0);
      EXPECT_EQ(Snapshot(board), expected) << "round " << round;
    }
  }
}

// A run that finds the board taken says so and waits; it touches nothing
// until the other run is over.
TEST(LiveBoard, ASecondRunWaitsForTheFirst) {
  struct Case {
    const Program& program;
    const ProgramIdentity& identity;
    bool by_folder;  // the lock of the current folder (the work file's)
  };
  const Case kCases[] = {
      {ProgramNamed("halbrix"), kHalbrix, false},
      {ProgramNamed("vortain"), kVortain, false},
      {ProgramNamed("vortain"), kVortain, true},
      {ProgramNamed("quendo"), kQuendo, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.program.name) + (c.by_folder ? " (folder)" : " (board)"));
    Board board;
    WriteFaultBoard(board);
    const auto before = Snapshot(board);
    RunLock other;
    other.Acquire(c.identity.display_name, c.by_folder ? board.root() : board.Path("CNAMES.@@@"));
    ASSERT_TRUE(other.held());
    const StartedRun run = board.Start(c.program.exe(), {"ALL.CFG"}, {}, kRunTimeoutSeconds);
    std::string console;
    while (Running(run) && console.find("Waiting") == std::string::npos) {
      SleepMicroseconds(5000);
      console = ReadFile(run.err_path);
    }
    EXPECT_NE(console.find("Waiting for another run to finish...\n"), std::string::npos) << console;
    // Its work file aside, nothing has been touched.
    const auto waiting = Snapshot(board);
    for (const auto& [name, bytes] : before) EXPECT_EQ(waiting.at(name), bytes) << name;
    EXPECT_TRUE(Running(run));
    other.Release();
    RunResult r = Board::Wait(run);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(Snapshot(board), before);
  }
}

}  // namespace
}  // namespace faults_test
