// One cycle of the run: one configuration file, from its settings to its
// bulletins.
#ifndef QUENDO_CYCLE_H_
#define QUENDO_CYCLE_H_

#include <string_view>

#include "quendo/settings.h"

// Runs the cycle of the |number|th configuration file (counted from 1),
// adding its settings to |settings|.
void RunTotalsCycle(int number, std::string_view config_path, TotalsSettings& settings);

#endif  // QUENDO_CYCLE_H_
