/*
 * Runs one configuration file: parses it into the settings shared across the run, closes it, and
 * stops unless PROCESS and CNAMES are known. Then it takes the lock named by the CNAMES path and
 * heads the PROCESS list's conferences while holding it.
 */
#include "halbrix/cycle.h"

#include <cerrno>

#include "common/files/file_layer.h"
#include "common/files/run_lock.h"
#include "common/files/text_input.h"
#include "common/run/heap.h"
#include "common/run/run_end.h"
#include "common/run/title_box.h"
#include "halbrix/walk.h"

void RunHeadingCycle(const char* config_path, HeadingSettings& settings) {
  TextInput config;
  if (!config.Open(config_path)) {
    FatalError(ShortString(" Can't open configuration file ") + config_path);
  }
  ParseHeadingConfig(config, settings);
  if (!config.Close()) RuntimeError(DosErrorFromErrno(errno));
  // Checked after parsing, so a keyword set by an earlier file of the run satisfies it.
  if (!settings.process_seen) FatalError(" Missing \"Process\" keyword in cfg");
  if (!settings.cnames_seen) FatalError(" Missing \"CNames\" keyword in cfg");
  RunLock board_lock;  // one run at a time over the board, until the cycle ends
  board_lock.Acquire(kHalbrix.display_name, HostPath(settings.cnames_path));
  ShowAvailableHeap();
  HeadConferences(settings.process_list, settings);
}
