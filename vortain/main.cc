// vortain CONF.CFG [MORE.CFG ...]: builds a conference's master file list,
// one cycle per configuration file, in command-line order.
#include "common/console.h"
#include "common/run_end.h"
#include "common/run_timer.h"
#include "common/text.h"
#include "common/title_box.h"
#include "vortain/cycle.h"
#include "vortain/settings.h"

namespace {

void ShowUsage() {
  ShowTitleBox(kVortain);
  console::GotoXY(1, 12);
  console::WriteLine("Usage:    VORTAIN configfile");
  console::WriteLine("E.g..:    VORTAIN VORTAIN.CFG");
  console::WriteLine("");
  console::WriteLine("For further details about the CFG file, please RTFM :-)");
}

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
  if (argc < 2) {
    ShowUsage();
    return 99;
  }
  // One record for the whole run: later files add to what earlier ones set.
  ListSettings settings;
  for (int i = 1; i < argc; ++i) RunListCycle(argv[i], settings);
  ShowClosingLines();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return RunProgram(Main, argc, argv); }
