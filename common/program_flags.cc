#include "common/program_flags.h"

#include "common/console.h"
#include "common/text_output.h"

namespace {

// --help and --version are read on a terminal or piped into a pager, not
// handed to PCBoard, so their lines end with a plain LF rather than the
// CR LF of the outputs.
void WriteTerminalLine(TextOutput& out, std::string_view text) {
  out.Write(text);
  out.WriteBytes("\n");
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
  TextOutput out;
  out.Create("");  // the standard output: nothing to open, cannot fail
  if (wants_help) {
    for (const char* line : help.usage) WriteTerminalLine(out, line);
    WriteTerminalLine(out, "");
    out.Write(help.summary);
  } else {
    WriteTerminalLine(out, CreditLine(help.program));
  }
  out.Close();  // a failed write (a full disk) is a runtime error 101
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
