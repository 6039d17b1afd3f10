#include "quendo/cycle.h"

#include <string>

#include "common/board/records.h"
#include "common/files/file_layer.h"
#include "common/files/run_lock.h"
#include "common/files/text_input.h"
#include "common/files/text_output.h"
#include "common/run/console.h"
#include "common/run/heap.h"
#include "common/run/run_end.h"
#include "common/run/title_box.h"
#include "common/text/text.h"
#include "quendo/bulletins.h"
#include "quendo/config.h"
#include "quendo/walk.h"

namespace {

void ReadConfiguration(std::string_view config_path, TotalsSettings& settings) {
  TextInput config;
  if (!config.Open(config_path)) {
    FatalError(std::string(" Can't open configuration file ").append(config_path));
  }
  ParseTotalsConfig(config, settings);
  config.Close();
}

// The settings may come from this file or any earlier one of the run.
void CheckSettings(const TotalsSettings& settings) {
  if (!settings.colour_enabled && !settings.plain_enabled) {
    FatalError(" You must specify at least one bulletin for output in cfg");
  }
  if (!settings.process_seen) FatalError(" Missing \"Process\" keyword in cfg");
  if (!settings.cnames_seen) FatalError(" Missing \"CNames\" keyword in cfg");
}

// Walks the conferences into the work file and returns the cycle's totals.
RunTotals WalkConferences(const TotalsSettings& settings, TextOutput& work) {
  RecordFile cnames;
  // A blank CNAMES path is a file that cannot be opened, never the
  // standard input.
  if (!cnames.Open(settings.cnames_path, ConferenceRecord::kSize)) {
    FatalError(" Can't open conference file " + settings.cnames_path);
  }
  ShowAvailableHeap();
  RunTotals totals;
  WalkProcessList(settings, cnames, work, totals);
  if (!cnames.Close()) FatalError(" Can't close conference file " + settings.cnames_path);
  return totals;
}

}  // namespace

void RunTotalsCycle(int number, std::string_view config_path, TotalsSettings& settings) {
  console::WriteLine(LongToStr(number));
  // The work file is created before anything else of the cycle is opened.
  TextOutput work;
  if (!work.Create(kTotalsWorkFile)) FatalError("Unable to rewrite temporary file");

  ReadConfiguration(config_path, settings);
  CheckSettings(settings);
  RunLock board_lock;  // one run at a time over the board, until the cycle ends
  board_lock.Acquire(kQuendo.display_name, HostPath(settings.cnames_path));

  ShowTitleBox(kQuendo);
  console::GotoXY(1, 8);
  console::WriteLine(CenterText(CreditLine(kQuendo), 80));

  RunTotals totals = WalkConferences(settings, work);
  // The bulletin writers read the rows back from the file, so they must
  // all be on disk first.
  if (!work.Close()) FatalError(" Can't close temporary file");

  WriteColourTotalsBulletin(settings, totals);
  WritePlainTotalsBulletin(settings, totals);

  if (!EraseFile(kTotalsWorkFile, nullptr)) FatalError(" Can't erase temporary file");
}
