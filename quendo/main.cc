// quendo: writes a totals bulletin of the files and kilobytes of a list of
// conferences, once per configuration file on the command line.
#include "common/files/run_lock.h"
#include "common/run/console.h"
#include "common/run/program_flags.h"
#include "common/run/run_end.h"
#include "common/run/run_timer.h"
#include "common/run/title_box.h"
#include "common/text/text.h"
#include "quendo/cycle.h"
#include "quendo/settings.h"

namespace {

constexpr const char* kUsage[] = {
    "Usage:    QUENDO configfile configfile configfile etc.",
    "E.g..:    QUENDO QUENDO.CFG CONF0.CFG CONF12.CFG",
    "",
    "For further details about the CFG file, please RTFM :-)",
};

const ProgramHelp kHelp = {
    kQuendo, kUsage,
    "Writes a totals bulletin for each configuration file, in the order\n"
    "given: the files and kilobytes of every conference of its PROCESS list,\n"
    "in PCBoard colour codes, in plain text or both. The console goes to\n"
    "standard error. See quendo(1).\n",
};

int Main(int argc, char** argv) {
  if (int exit_code; AnswerWithoutCycles(argc, argv, kHelp, &exit_code)) return exit_code;
  StartRunTimer();
  // The work file lives in the current folder: one run there at a time.
  RunLock folder_lock;
  folder_lock.Acquire(kQuendo.display_name, ".");
  ShowTitleBox(kQuendo);
  // One settings record for the whole run: every file adds to it.
  TotalsSettings settings;
  for (int i = 1; i < argc; ++i) RunTotalsCycle(i, argv[i], settings);

  console::WriteLine("Done!");
  PlayClosingTone();
  console::WriteLine(CenterText(CreditLine(kQuendo), 79));
  console::Write("Thanks for using Quendo! ");
  ReportRunTime();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return RunProgram(Main, argc, argv); }
