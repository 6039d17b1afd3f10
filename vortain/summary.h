// The summary of the master list and the two summary bulletins: a table of
// the listed directories (the rows that the walk left in the work file) and
// a totals box.
#ifndef VORTAIN_SUMMARY_H_
#define VORTAIN_SUMMARY_H_

#include "common/text/short_string.h"
#include "vortain/list_cycle.h"
#include "vortain/settings.h"

// Writes the summary block of the master list and, where enabled, the colour
// bulletin (PCBoard @X codes) and the plain bulletin.  The work file is
// closed for writing and reread once per copy of the table.
void WriteSummaries(ListCycle& cycle);

// A summary row with the column colours of the colour bulletin inserted.
ShortString ColourSummaryRow(const ListSettings& settings, const ShortString& row);

#endif  // VORTAIN_SUMMARY_H_
