#include "common/run/program_flags.h"

#include <cstdio>
#include <string>

#include "common/run/console.h"
#include "common/run/run_end.h"

namespace {

// --help and --version are read on a terminal or piped into a pager, not
// handed to PCBoard, so their lines end with a plain LF rather than the
// CR LF of the outputs.
void AddTerminalLine(std::string& text, std::string_view line) {
  text += line;
  text += '\n';
}

}  // namespace

void ShowUsage(const ProgramHelp& help) {
  ShowTitleBox(help.program);
  console::GotoXY(1, 12);
  for (const char* line : help.usage) console::WriteLine(line);
}

bool AnswerProgramFlag(std::string_view argument, const ProgramHelp& help) {
  bool wants_help = argument == "--help" || argument == "-h";
  if (!wants_help && argument != "--version") return false;
  std::string text;
  if (wants_help) {
    for (const char* line : help.usage) AddTerminalLine(text, line);
    AddTerminalLine(text, "");
    text += help.summary;
  } else {
    AddTerminalLine(text, CreditLine(help.program).view());
  }
  // Nothing else has been written to the standard output yet.  A failed
  // write (a full disk) is a runtime error 101.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    RuntimeError(kDiskWriteError);
  }
  return true;
}

bool AnswerWithoutCycles(int argc, char** argv, const ProgramHelp& help, int* exit_code) {
  if (argc < 2) {
    ShowUsage(help);
    *exit_code = 99;
    return true;
  }
  if (AnswerProgramFlag(argv[1], help)) {
    *exit_code = 0;
    return true;
  }
  return false;
}
