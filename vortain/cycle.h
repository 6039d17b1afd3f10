// One cycle of the master list builder: one configuration file, from the
// work file to the closed list.
#ifndef VORTAIN_CYCLE_H_
#define VORTAIN_CYCLE_H_

#include <cstdint>
#include <string_view>

#include "common/records.h"
#include "common/run_lock.h"
#include "common/text_input.h"
#include "common/text_output.h"
#include "vortain/settings.h"

// The work file that carries the summary rows from the walk to the summary
// writers; it lives in the current directory and never outlives a cycle
// that ends normally.
inline constexpr std::string_view kListWorkFile = "VORTAIN.TMP";

// Everything a cycle opens, and the counters it keeps.  Each file is open
// from the step that opens it until CloseListFiles.
struct ListCycle {
  explicit ListCycle(const ListSettings& s) : settings(s) {}

  const ListSettings& settings;
  RunLock board_lock;  // one run at a time over the conference's board
  TextInput config;
  RecordFile cnames;
  ConferenceRecord conference{};
  RecordFile dir_list;
  TextOutput list;            // the master list (OUTPUT)
  TextOutput work;            // VORTAIN.TMP while the walk writes it
  TextInput work_rows;        // VORTAIN.TMP while the summaries reread it
  TextOutput colour_bulletin; // REPORTPCB
  TextOutput plain_bulletin;  // REPORTASCII
  ListTotals totals;
  uint16_t directory_number = 0;  // the directory being listed
};

// Runs the cycle of the configuration file |config_path| (as typed).
// Returns false when COMPRESSPATH asked for an archive of the list and none
// was made.
bool RunListCycle(const char* config_path, ListSettings& settings);

// Reads the conference's block of CNAMES.@@@, creates the master list and
// opens the conference's DIR.LST.
void OpenConferenceData(ListCycle& cycle);
// Closes the files of the cycle, deletes the work file and compresses the
// list; the plain bulletin is left to the driver.  Returns what
// CompressList returns.
bool CloseListFiles(ListCycle& cycle);

#endif  // VORTAIN_CYCLE_H_
