// quendo: writes a totals bulletin of the files and kilobytes of a list of
// conferences, once per configuration file on the command line.
#include "common/console.h"
#include "common/run_end.h"
#include "common/run_timer.h"
#include "common/text.h"
#include "common/title_box.h"
#include "quendo/cycle.h"
#include "quendo/settings.h"

namespace {

void ShowUsage() {
  ShowTitleBox(kQuendo);
  console::GotoXY(1, 12);
  console::WriteLine("Usage:    QUENDO configfile configfile configfile etc.");
  console::WriteLine("E.g..:    QUENDO QUENDO.CFG CONF0.CFG CONF12.CFG");
  console::WriteLine("");
  console::WriteLine("For further details about the CFG file, please RTFM :-)");
}

int Main(int argc, char** argv) {
  if (argc < 2) {
    ShowUsage();
    return 99;
  }
  StartRunTimer();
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
