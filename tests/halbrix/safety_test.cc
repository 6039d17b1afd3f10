// The board's directory files survive whatever happens to a run: a kill at
// any moment, a full disk, a failed rename, names that clash with the work
// files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/halbrix/halbrix_fixture.h"
#include "tests/support/board.h"

namespace halbrix_test {
namespace {

using board_test::Board;
using board_test::LargeDirectoryFile;
using board_test::CrLf;
using board_test::EntryLine;

// Starts halbrix H.CFG in the board's directory, its console discarded.
// |file_size_limit| (bytes, 0 for none) stands in for a full disk.
pid_t StartHalbrix(const Board& board, rlim_t file_size_limit = 0) {
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (::chdir(board.root().c_str()) != 0) _exit(127);
  int null = ::open("/dev/null", O_RDWR);
  ::dup2(null, 0);
  ::dup2(null, 1);
  ::dup2(null, 2);
  ::setenv("SOURCE_DATE_EPOCH", std::to_string(board_test::kTestEpoch).c_str(), 1);
  ::setenv("TZ", "UTC", 1);
  if (file_size_limit != 0) {
    // A write beyond the limit then fails with EFBIG, as on a full disk.
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {file_size_limit, file_size_limit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  std::string exe = board_test::HalbrixExe();
  char* argv[] = {exe.data(), const_cast<char*>("H.CFG"), nullptr};
  ::execv(exe.c_str(), argv);
  _exit(127);
}

int Wait(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(Safety, KilledRunLeavesOldOrNewDirectoryFile) {
  Board board;
  const std::string old_content = LargeDirectoryFile();
  const std::string new_content = "%DIR1.HEA\r\n" + old_content;
  WriteSimpleBoard(board, {});
  // Kills spread over the whole run: while it starts, copies, syncs,
  // renames and writes the heading.
  const int kDelaysUs[] = {0,    200,  400,  700,  1000,  1500,  2000,  2500,  3000,  4000,
                           5000, 6000, 7000, 8000, 10000, 12000, 15000, 20000, 30000, 50000};
  for (int delay : kDelaysUs) {
    board.Write("DIR1", old_content);
    pid_t pid = StartHalbrix(board);
    struct timespec pause = {0, delay * 1000L};
    ::nanosleep(&pause, nullptr);
    ::kill(pid, SIGKILL);
    Wait(pid);
    std::string now = board.Read("DIR1");
    EXPECT_TRUE(now == old_content || now == new_content)
        << "killed after " << delay << " us: " << now.size() << " bytes";
  }
  // Left to finish, the run gives the new content.
  board.Write("DIR1", old_content);
  ASSERT_EQ(Wait(StartHalbrix(board)), 0);
  EXPECT_EQ(board.Read("DIR1"), new_content);
}

TEST(Safety, FullDiskLeavesTheDirectoryFileWhole) {
  Board board;
  const std::string old_content = LargeDirectoryFile();
  WriteSimpleBoard(board, {});
  board.Write("DIR1", old_content);
  EXPECT_EQ(Wait(StartHalbrix(board, 256 * 1024)), 101);  // "Runtime error 101"
  EXPECT_EQ(board.Read("DIR1"), old_content);
  EXPECT_FALSE(board.Exists("DIR1.HEA"));
}

// A directory file named like its own temporary or heading file is left
// alone; its number still counts.  A file of that name beside a directory
// file is no work file of the run any more, and stays as it is.
TEST(Safety, NamesThatClashWithWorkFilesAreSkipped) {
  Board board;
  board.WriteCnames("CNAMES.@@@", {{"MAIN", "DIR.LST", "UPLOAD.TMP"}});
  board.WriteDirList("DIR.LST", {{"DIR7.TMP", "Seven"}, {"up.hea", "Up"}, {"DIR1", "One"}});
  board.WriteLines("DIR7.TMP", {"seven"});
  board.WriteLines("up.hea", {"up"});
  board.WriteLines("DIR1", {"one"});
  board.Write("DIR1.TMP/inside", "not the run's");
  board.WriteLines("UPLOAD.TMP", {"upload"});
  board.WriteLines("H.CFG", {"CNAMES CNAMES.@@@", "PROCESS 0", "PUBLICUPLOAD"});
  board_test::RunResult r = RunHalbrix(board);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string pad(22, ' ');
  EXPECT_NE(r.err.find("\nSkipped DIR7.TMP" + pad + ", its name clashes with the work files\n"
                       "Skipped up.hea" + pad + "  , its name clashes with the work files\n"
                       "    3 - One"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("\nSkipped UPLOAD.TMP, its name clashes with the work files\n"), std::string::npos);
  EXPECT_EQ(board.Read("DIR7.TMP"), CrLf({"seven"}));
  EXPECT_EQ(board.Read("up.hea"), CrLf({"up"}));
  EXPECT_EQ(board.Read("UPLOAD.TMP"), CrLf({"upload"}));
  EXPECT_FALSE(board.Exists("DIR7.HEA"));
  EXPECT_FALSE(board.Exists("UPLOAD.HEA"));
  EXPECT_EQ(board.Read("DIR1"), CrLf({"%DIR1.HEA", "one"}));
  EXPECT_EQ(board.Read("DIR1.TMP/inside"), "not the run's");
}

}  // namespace
}  // namespace halbrix_test
