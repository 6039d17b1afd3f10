// What a program shows about itself: the usage screen of a run without
// arguments, and the answers to --help, -h and --version.
//
// Only a first argument of exactly "--help", "-h" or "--version" is a flag;
// every other argument is a configuration file name, as it always was, so
// batch files that name their configuration files keep working.
#ifndef COMMON_RUN_PROGRAM_FLAGS_H_
#define COMMON_RUN_PROGRAM_FLAGS_H_

#include <span>
#include <string_view>

#include "common/run/title_box.h"

struct ProgramHelp {
  const ProgramIdentity& program;
  std::span<const char* const> usage;  // the usage lines, "" for an empty one
  std::string_view summary;            // one paragraph, its lines ended by LF
};

// The screen of a run without arguments: the title box, then the usage
// lines from row 12, on the console.
void ShowUsage(const ProgramHelp& help);

// Answers |argument| if it is one of the flags, on the standard output, and
// returns true; returns false for anything else.
bool AnswerProgramFlag(std::string_view argument, const ProgramHelp& help);

// The answers that end a run before its first cycle: the usage screen when
// there is no argument (exit code 99), a flag (exit code 0).  Returns true
// and sets |exit_code| when the run ends here.
bool AnswerWithoutCycles(int argc, char** argv, const ProgramHelp& help, int* exit_code);

#endif  // COMMON_RUN_PROGRAM_FLAGS_H_
