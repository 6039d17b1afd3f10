// halbrix: gives every file directory of the selected conferences a
// heading.  The driver: the command line, one cycle per configuration file,
// the console and the exit code.
#include <cerrno>

#include "common/console.h"
#include "common/file_layer.h"
#include "common/heap.h"
#include "common/run_end.h"
#include "common/run_timer.h"
#include "common/text.h"
#include "common/text_input.h"
#include "common/title_box.h"
#include "halbrix/config.h"
#include "halbrix/walk.h"

namespace {

void ShowUsage() {
  console::ClearScreen();
  ShowTitleBox(kHalbrix);
  console::GotoXY(1, 12);
  console::WriteLine("Usage:    HALBRIX configfile configfile configfile");
  console::WriteLine("E.g..:    HALBRIX VORTAIN.CFG HALBRIX.CNF MAINBORD.LST");
  console::WriteLine("");
  console::WriteLine("For further details about the CFG file, please refer to enclosed doc");
}

// One configuration file: its settings join those of the files before it,
// then its conferences are headed.
void RunCycle(const char* argument, HeadingSettings& settings) {
  TextInput config;
  if (!config.Open(argument)) FatalError(ShortString(" Can't open configuration file ") + argument);
  ParseHeadingConfig(config, settings);
  if (!config.Close()) RuntimeError(DosErrorFromErrno(errno));
  if (!settings.process_seen) FatalError(" Missing \"Process\" keyword in cfg");
  if (!settings.cnames_seen) FatalError(" Missing \"CNames\" keyword in cfg");
  ShowAvailableHeap();
  HeadConferences(settings.process_list, settings);
}

int Main(int argc, char** argv) {
  StartRunTimer();
  if (argc < 2) {
    ShowUsage();
    return 99;
  }
  console::ClearScreen();
  ShowTitleBox(kHalbrix);
  console::GotoXY(1, 8);
  console::WriteLine(CenterText(CreditLine(kHalbrix), 80));
  console::WriteLine("");

  HeadingSettings settings;  // carries over from one file to the next
  for (int i = 1; i < argc; ++i) RunCycle(argv[i], settings);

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
