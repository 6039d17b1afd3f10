// One cycle of the master list builder: one configuration file, from the
// work file to the closed list.
#ifndef VORTAIN_CYCLE_H_
#define VORTAIN_CYCLE_H_

#include "vortain/list_cycle.h"
#include "vortain/settings.h"

// Runs the cycle of the configuration file |config_path| (as typed).
// Returns false when COMPRESSPATH asked for an archive of the list and none
// was made.
bool RunListCycle(const char* config_path, ListSettings& settings);

// Reads the conference's block of CNAMES.@@@, creates the master list and
// opens the conference's DIR.LST.
void OpenConferenceData(ListCycle& cycle);
// Closes the files of the cycle, deletes the work file, puts the list and
// the bulletins in place and compresses the list.  Returns what
// CompressList returns.
bool CloseListFiles(ListCycle& cycle);

#endif  // VORTAIN_CYCLE_H_
