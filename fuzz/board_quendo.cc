// quendo's cycle for fuzz_board, in a file of its own: quendo's headers and
// vortain's each declare a kWorkFileName, so one file cannot include both.
#include "quendo/cycle.h"
#include "quendo/settings.h"

void RunQuendoCycle(const char* config_path) {
  TotalsSettings settings;  // fresh for every input
  RunTotalsCycle(1, config_path, settings);
}
