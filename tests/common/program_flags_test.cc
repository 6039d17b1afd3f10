// --help, -h and --version of the three programs, run for real: the answer
// goes to the standard output with LF line ends and the console stays
// silent; anything else in the first place is still a configuration file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/board.h"

namespace {

using board_test::Board;
using board_test::RunResult;

struct Program {
  std::string exe;
  std::string version;     // the --version line
  std::string usage_line;  // the first line of the usage text
};

std::vector<Program> Programs() {
  return {
      {board_test::VortainExe(), "Vortain ver. 1.6\n", "Usage:    VORTAIN configfile\n"},
      {board_test::HalbrixExe(), "Halbrix ver. 1.6\n",
       "Usage:    HALBRIX configfile configfile configfile\n"},
      {board_test::QuendoExe(), "Quendo ver. 1.6\n",
       "Usage:    QUENDO configfile configfile configfile etc.\n"},
  };
}

// A flag is answered: exit status 0 and nothing on the console.
void ExpectAnswered(const RunResult& r) {
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.err, "");
}

TEST(ProgramFlags, HelpShowsTheUsageAndASummaryOnStandardOutput) {
  Board board;
  for (const Program& program : Programs()) {
    SCOPED_TRACE(program.exe);
    RunResult help = board.Run(program.exe, {"--help"});
    ExpectAnswered(help);
    ASSERT_EQ(help.out.rfind(program.usage_line, 0), 0u) << help.out;
    EXPECT_EQ(help.out.find('\r'), std::string::npos);
    // The usage lines, a blank line, then the summary paragraph.
    size_t blank = help.out.find("\n\n");
    ASSERT_NE(blank, std::string::npos);
    size_t paragraph = help.out.find("\n\n", blank + 2);
    ASSERT_NE(paragraph, std::string::npos);
    EXPECT_GT(help.out.size(), paragraph + 2 + 100);
    EXPECT_EQ(help.out.back(), '\n');
    // The same usage text as the screen of a run without arguments.
    RunResult plain = board.Run(program.exe, {});
    EXPECT_EQ(plain.exit_code, 99);
    EXPECT_NE(plain.err.find(help.out.substr(0, paragraph + 1)), std::string::npos) << plain.err;

    RunResult short_flag = board.Run(program.exe, {"-h"});
    ExpectAnswered(short_flag);
    EXPECT_EQ(short_flag.out, help.out);
  }
}

TEST(ProgramFlags, VersionPrintsTheCreditLine) {
  Board board;
  for (const Program& program : Programs()) {
    SCOPED_TRACE(program.exe);
    RunResult r = board.Run(program.exe, {"--version"});
    ExpectAnswered(r);
    EXPECT_EQ(r.out, program.version);
  }
}

TEST(ProgramFlags, OtherArgumentsAreConfigurationFiles) {
  // Only the first argument, and only the exact flags: "--helpx" is a file
  // name, and so is "--help" behind a configuration file.
  Board board;
  const std::vector<std::vector<std::string>> cases = {
      {"--helpx"}, {"-H"}, {"--HELP"}, {"NONE.CFG", "--help"}};
  for (const Program& program : Programs()) {
    for (const std::vector<std::string>& args : cases) {
      SCOPED_TRACE(program.exe + " " + args[0]);
      RunResult r = board.Run(program.exe, args);
      EXPECT_EQ(r.exit_code, 99);
      EXPECT_EQ(r.out, "");
      EXPECT_NE(r.err.find(" Fatal Error\n Can't open configuration file " + args[0] + "\n"),
                std::string::npos)
          << r.err;
    }
  }
}

}  // namespace
