// halbrix: gives every file directory of the selected conferences a
// heading.  The driver: the command line, one cycle per configuration file,
// the console and the exit code.
#include "common/run/console.h"
#include "common/run/program_flags.h"
#include "common/run/run_end.h"
#include "common/run/run_timer.h"
#include "common/run/title_box.h"
#include "common/text/text.h"
#include "halbrix/config.h"
#include "halbrix/cycle.h"

namespace {

constexpr const char* kUsage[] = {
    "Usage:    HALBRIX configfile configfile configfile",
    "E.g..:    HALBRIX VORTAIN.CFG HALBRIX.CNF MAINBORD.LST",
    "",
    "For further details about the CFG file, please refer to enclosed doc",
};

const ProgramHelp kHelp = {
    kHalbrix, kUsage,
    "Gives every file directory of the conferences that each configuration\n"
    "file selects a heading: a .HEA file in PCBoard colour codes beside the\n"
    "DIR file, and a first line in the DIR file that makes PCBoard show it.\n"
    "It rewrites the DIR files in place. The console goes to standard\n"
    "error. See halbrix(1).\n",
};

int Main(int argc, char** argv) {
  StartRunTimer();
  if (int exit_code; AnswerWithoutCycles(argc, argv, kHelp, &exit_code)) return exit_code;
  ShowTitleBox(kHalbrix);
  console::GotoXY(1, 8);
  console::WriteLine(CenterText(CreditLine(kHalbrix), 80));
  console::WriteLine("");

  HeadingSettings settings;  // carries over from one file to the next
  for (int i = 1; i < argc; ++i) RunHeadingCycle(argv[i], settings);

  console::WriteLine("Done!");
  console::WriteLine(CenterText(CreditLine(kHalbrix), 79));
  PlayClosingTone();
  console::SetTextColor(7);
  console::Write("Thanks for using Halbrix! ");
  ReportRunTime();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return RunProgram(Main, argc, argv); }
