// The record of one cycle of the master list builder: the files it opens
// and the counters it keeps, shared by the walk, the listing and the
// summaries.
#ifndef VORTAIN_LIST_CYCLE_H_
#define VORTAIN_LIST_CYCLE_H_

#include <cstdint>
#include <string_view>

#include "common/board/records.h"
#include "common/files/run_lock.h"
#include "common/files/text_input.h"
#include "common/files/text_output.h"
#include "vortain/held_lines.h"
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
  HeldLines held;             // a section's lines, until its heading is written
  TextOutput work;            // VORTAIN.TMP while the walk writes it
  TextInput work_rows;        // VORTAIN.TMP while the summaries reread it
  TextOutput colour_bulletin; // REPORTPCB
  TextOutput plain_bulletin;  // REPORTASCII
  ListTotals totals;
  uint16_t directory_number = 0;  // the directory being listed
};

#endif  // VORTAIN_LIST_CYCLE_H_
