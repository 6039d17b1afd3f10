// vortain CONF.CFG [MORE.CFG ...]: builds a conference's master file list,
// one cycle per configuration file, in command-line order.
#include "common/files/run_lock.h"
#include "common/run/console.h"
#include "common/run/program_flags.h"
#include "common/run/run_end.h"
#include "common/run/run_timer.h"
#include "common/run/title_box.h"
#include "common/text/text.h"
#include "vortain/compress.h"
#include "vortain/cycle.h"
#include "vortain/settings.h"

namespace {

constexpr const char* kUsage[] = {
    "Usage:    VORTAIN configfile",
    "E.g..:    VORTAIN VORTAIN.CFG",
    "",
    "For further details about the CFG file, please RTFM :-)",
};

const ProgramHelp kHelp = {
    kVortain, kUsage,
    "Builds the master file list of one PCBoard conference per configuration\n"
    "file, in the order given: every file directory as a section under a\n"
    "framed heading, then a summary table and the totals; optionally the\n"
    "summary as a colour and a plain bulletin, and a ZIP of the list made\n"
    "with PKZIP.EXE. The console goes to standard error. See vortain(1).\n",
};

void ShowClosingLines() {
  console::Delay(80);
  console::WriteLine("Done!");
  PlayClosingTone();
  console::WriteLine(CenterText(CreditLine(kVortain), 79));
  console::WriteLine("");
  console::Write("Thanks for using Vortain! ");
  ReportRunTime();
}

int Main(int argc, char** argv) {
  StartRunTimer();
  if (int exit_code; AnswerWithoutCycles(argc, argv, kHelp, &exit_code)) return exit_code;
  // The work file lives in the current folder: one run there at a time.
  RunLock folder_lock;
  folder_lock.Acquire(kVortain.display_name, ".");
  // One record for the whole run: later files add to what earlier ones set.
  ListSettings settings;
  // A list left unpacked does not stop the run: the later lists are still
  // built, and the exit code tells the nightly job afterwards.
  bool all_packed = true;
  for (int i = 1; i < argc; ++i) {
    if (!RunListCycle(argv[i], settings)) all_packed = false;
  }
  ShowClosingLines();
  return all_packed ? 0 : kListNotPackedExit;
}

}  // namespace

int main(int argc, char** argv) { return RunProgram(Main, argc, argv); }
