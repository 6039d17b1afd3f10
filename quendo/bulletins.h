// The two totals bulletins: the table rows of the work file between a
// heading and a box with the cycle's totals, once in PCBoard colour codes
// and once as plain text.
#ifndef QUENDO_BULLETINS_H_
#define QUENDO_BULLETINS_H_

#include "common/text/short_string.h"
#include "quendo/settings.h"

// Each writer does nothing unless its bulletin is enabled.  An empty path
// writes the bulletin to the standard output.
void WriteColourTotalsBulletin(const TotalsSettings& settings, const RunTotals& totals);
void WritePlainTotalsBulletin(const TotalsSettings& settings, const RunTotals& totals);

// The column headings above the rows (not verbose), 72 characters.
ShortString TotalsHeadingRow();
// "Total of N files using N kb": the file count is not grouped.
ShortString TotalsText(const RunTotals& totals);
// A work file row with the active column colours inserted in front of its
// number, description, files and size columns, and "@X07" at its end.
ShortString InsertColumnColours(const ShortString& row, const TotalsSettings& settings);

#endif  // QUENDO_BULLETINS_H_
