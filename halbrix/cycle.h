// One configuration file of a run.
#ifndef HALBRIX_CYCLE_H_
#define HALBRIX_CYCLE_H_

#include "halbrix/config.h"

// Reads the configuration file at |config_path| into |settings| (which keep
// what earlier files set), checks that PROCESS and CNAMES have been seen,
// and heads the conferences of the PROCESS list.
void RunHeadingCycle(const char* config_path, HeadingSettings& settings);

#endif  // HALBRIX_CYCLE_H_
