// The programs on a board that stays online: PCBoard appends uploads to DIR
// files while halbrix rewrites them, lists and DIR files are shared through
// links, and a second run may start while the first one still goes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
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

// One line that the full-speed writer appended: its number (the order in
// which it was written) and the file it went to, as the writer opened it.
struct Appended {
  long number = 0;
  ino_t inode = 0;
};

// An upload line that carries its number.
std::string NumberedUpload(long number) {
  std::string name = std::to_string(number) + ".ZIP";
  name.insert(0, 1, 'U');
  return EntryLine(name, number, "03-15-26", "Upload");
}

long NumberOf(const std::string& line) {
  return std::stol(line.substr(1, line.find('.') - 1));
}

// A writer process, started at once: it appends one numbered upload line at
// a time to |paths| in turn, each time opening the file by name, writing
// the line in one write and closing the file, as PCBoard does, as fast as
// it can, until Stop.  Then it reports each line's file and inode.
class FullSpeedWriter {
 public:
  FullSpeedWriter(const std::vector<std::string>& paths, const std::string& report)
      : report_(report) {
    int ends[2];
    if (::pipe(ends) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ends[1]);
      _exit(Write(paths, ends[0], report));
    }
    ::close(ends[0]);
    if (pid_ > 0) {
      stop_ = ends[1];
    } else {
      ::close(ends[1]);
    }
  }
  ~FullSpeedWriter() {
    if (stop_ < 0) return;
    ::close(stop_);
    ::waitpid(pid_, nullptr, 0);
  }
  FullSpeedWriter(const FullSpeedWriter&) = delete;
  FullSpeedWriter& operator=(const FullSpeedWriter&) = delete;

  bool started() const { return pid_ > 0; }

  // Stops the writer; the lines it wrote, per file, in the order written.
  // Empty when it failed.
  std::vector<std::vector<Appended>> Stop(size_t files) {
    ::close(stop_);
    stop_ = -1;
    int status = 0;
    if (::waitpid(pid_, &status, 0) != pid_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      return {};
    }
    std::vector<std::vector<Appended>> lines(files);
    std::istringstream in(ReadFile(report_));
    size_t file;
    Appended line;
    while (in >> line.number >> file >> line.inode) lines.at(file).push_back(line);
    return lines;
  }

 private:
  static int Write(const std::vector<std::string>& paths, int stop, const std::string& report) {
    std::vector<std::pair<size_t, ino_t>> written;
    struct pollfd stopped = {stop, POLLIN, 0};
    for (long number = 0;; ++number) {
      // The parent closes its end of the pipe to stop the writer.
      if (number % 32 == 0 && ::poll(&stopped, 1, 0) != 0) break;
      const size_t file = static_cast<size_t>(number) % paths.size();
      const std::string bytes = NumberedUpload(number) + "\r\n";
      const int fd = ::open(paths[file].c_str(), O_WRONLY | O_APPEND);
      struct stat info;
      if (fd < 0 || ::fstat(fd, &info) != 0 ||
          ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
          ::close(fd) != 0) {
        return 1;
      }
      written.emplace_back(file, info.st_ino);
    }
    FILE* out = std::fopen(report.c_str(), "w");
    if (out == nullptr) return 1;
    for (size_t number = 0; number < written.size(); ++number) {
      std::fprintf(out, "%zu %zu %lu\n", number, written[number].first,
                   static_cast<unsigned long>(written[number].second));
    }
    return std::fclose(out) == 0 ? 0 : 1;
  }

  std::string report_;
  pid_t pid_ = -1;
  int stop_ = -1;
};

// Uploads appended at full speed by a writer that opens, appends and closes,
// over five DIR files while halbrix rewrites them, ten runs.  A writer that
// opened a DIR file just before its rename writes to the old version after
// it: halbrix waits until the old version is let go and carries the line
// over.  Every line is there exactly once.  Lines keep the order in which
// they were written, except that a line written to the old version at the
// moment of the rename may come after lines written to the new one at that
// moment: within each version, the order is kept.
TEST(LiveBoard, UploadsAppendedAtFullSpeedAreKeptOnce) {
  const std::vector<std::string> kNames = {"DIR1", "DIR2", "DIR3", "DIR4", "DIR5"};
  const std::string original = board_test::LargeDirectoryFile();
  int moved = 0;  // lines that came after lines written after them
  for (int run = 0; run < 10; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    Board board;
    board.WriteCnames("CNAMES.@@@", {{"MAIN", "DIR.LST", ""}});
    std::vector<board_test::Directory> list;
    std::vector<std::string> paths;
    std::vector<ino_t> old_inodes;
    for (const std::string& name : kNames) {
      list.push_back({name, "Area " + name});
      board.Write(name, original);
      paths.push_back(board.Path(name));
      old_inodes.push_back(Inode(paths.back()));
    }
    board.WriteDirList("DIR.LST", list);
    board.WriteLines("ALL.CFG", {"CNAMES CNAMES.@@@", "PROCESS 0", "HDR 1"});

    FullSpeedWriter writer(paths, board.root() + ".writer");
    ASSERT_TRUE(writer.started());
    RunResult r = Board::Wait(board.Start(board_test::HalbrixExe(), {"ALL.CFG"}, {},
                                          kRunTimeoutSeconds));
    const std::vector<std::vector<Appended>> appended = writer.Stop(kNames.size());
    ::unlink((board.root() + ".writer").c_str());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    if (r.err.find("Can't take a lease") != std::string::npos) {
      GTEST_SKIP() << "no leases on this file system: " << r.err;
    }
    EXPECT_EQ(r.err.find("still open for writing"), std::string::npos) << r.err;
    ASSERT_EQ(appended.size(), kNames.size()) << "the writer failed";

    for (size_t file = 0; file < kNames.size(); ++file) {
      SCOPED_TRACE(kNames[file]);
      const std::string after = board.Read(kNames[file]);
      std::string head = kNames[file] + ".HEA\r\n" + original;
      head.insert(0, 1, '%');
      ASSERT_EQ(after.compare(0, head.size(), head), 0) << "the old lines are not kept";
      std::map<long, ino_t> written;
      for (const Appended& line : appended[file]) written[line.number] = line.inode;
      std::map<long, int> kept;
      long last_old = -1, last_new = -1;
      for (size_t at = head.size(); at < after.size();) {
        size_t end = after.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        const long number = NumberOf(after.substr(at, end - at));
        at = end + 2;
        ++kept[number];
        ASSERT_EQ(written.count(number), 1u) << "line " << number << " was never written here";
        long& last = written[number] == old_inodes[file] ? last_old : last_new;
        EXPECT_GT(number, last) << "line " << number << " is out of order within its version";
        if (number < std::max(last_old, last_new)) ++moved;
        last = number;
      }
      for (const auto& [number, inode] : written) {
        EXPECT_EQ(kept[number], 1) << "line " << number << " is kept " << kept[number] << " times";
      }
    }
  }
  RecordProperty("lines_moved_at_a_rename", moved);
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
