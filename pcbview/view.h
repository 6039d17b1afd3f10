// Showing the files of a command line on the chosen output.
#ifndef PCBVIEW_VIEW_H_
#define PCBVIEW_VIEW_H_

#include "pcbview/options.h"

// Shows every file of |options| (whose kind is set) and returns the exit
// status: 0 when all were shown, 1 when one could not be (a message on
// standard error names it; the others are still shown).
int ViewFiles(const Options& options);

#endif  // PCBVIEW_VIEW_H_
