// A board whose files belong to the board's user, run in turn as that user
// and as root (the nightly job may be either).  A file that a run as root
// makes for the first time belongs to its folder's owner, so the next run
// as the board's user can replace it; a file that exists keeps its owner.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/faults/fault_board.h"

namespace faults_test {
namespace {

// The board's user: nobody, which every system has.
constexpr uid_t kBoardUser = 65534;
constexpr gid_t kBoardGroup = 65534;
constexpr uid_t kTestUser = static_cast<uid_t>(-1);

// True when the board's user can start |exe| (the build may lie in a
// folder that it cannot enter).
bool BoardUserCanRun(const std::string& exe) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kBoardGroup, kBoardGroup, kBoardGroup) != 0 ||
        ::setresuid(kBoardUser, kBoardUser, kBoardUser) != 0) {
      _exit(1);
    }
    _exit(::access(exe.c_str(), X_OK) == 0 ? 0 : 1);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

void GiveBoardToItsUser(const Board& board) {
  ASSERT_EQ(::lchown(board.root().c_str(), kBoardUser, kBoardGroup), 0);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(board.root())) {
    ASSERT_EQ(::lchown(entry.path().c_str(), kBoardUser, kBoardGroup), 0) << entry.path();
  }
}

// The files of the board that do not belong to the board's user and group.
std::vector<std::string> NotTheBoardUsers(const Board& board) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(board.root())) {
    struct stat info;
    if (::lstat(entry.path().c_str(), &info) != 0 || info.st_uid != kBoardUser ||
        info.st_gid != kBoardGroup) {
      names.push_back(entry.path().filename().string());
    }
  }
  return names;
}

class Owners : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can run the programs as another user";
    for (const Program& program : Programs()) {
      if (!BoardUserCanRun(program.exe())) {
        GTEST_SKIP() << "the board's user (" << kBoardUser << ") cannot start " << program.exe();
      }
    }
  }
};

// Every output (lists, bulletins, totals, headings, DIR files) first made
// by one run and replaced by the next, in both orders.
TEST_F(Owners, RunsAsRootAndAsTheBoardsUserTakeTurns) {
  struct Order {
    const char* name;
    std::vector<uid_t> runs;
  };
  const Order kOrders[] = {
      {"root, then the board's user", {kTestUser, kBoardUser}},
      {"the board's user, then root, then the board's user", {kBoardUser, kTestUser, kBoardUser}},
  };
  for (const Order& order : kOrders) {
    for (const Program& program : Programs()) {
      SCOPED_TRACE(std::string(program.name) + ": " + order.name);
      Board board;
      WriteFaultBoard(board,
                      {"REPORTPCB BLT.PCB", "REPORTASCII BLT.TXT", "TOTALREPPCB TOTALS.PCB"});
      GiveBoardToItsUser(board);
      for (size_t i = 0; i < order.runs.size(); ++i) {
        board.RunAs(order.runs[i], order.runs[i] == kTestUser ? kTestUser : kBoardGroup);
        RunResult r = RunProgram(board, program);
        ASSERT_EQ(r.exit_code, 0) << "run " << i + 1 << "\n" << r.err;
        EXPECT_EQ(NotTheBoardUsers(board), std::vector<std::string>()) << "after run " << i + 1;
      }
    }
  }
}

// A run as root that ends early leaves its work file behind, as always;
// the board's user's next run in that folder makes it afresh.
TEST_F(Owners, AWorkFileLeftByRootIsTheBoardUsers) {
  for (const char* name : {"vortain", "quendo"}) {
    SCOPED_TRACE(name);
    const Program& program = ProgramNamed(name);
    Board board;
    WriteFaultBoard(board, {"REPORTPCB BLT.PCB"});
    GiveBoardToItsUser(board);
    RunResult r = RunProgram(board, program, {"MISSING.CFG"});
    ASSERT_EQ(r.exit_code, 99) << r.err;
    EXPECT_EQ(NotTheBoardUsers(board), std::vector<std::string>());
    board.RunAs(kBoardUser, kBoardGroup);
    r = RunProgram(board, program);
    EXPECT_EQ(r.exit_code, 0) << r.err;
  }
}

}  // namespace
}  // namespace faults_test
