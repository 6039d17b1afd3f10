// Listing one file directory: the counting pass, the section of the master
// list and the directory's summary row.
#ifndef VORTAIN_LISTING_H_
#define VORTAIN_LISTING_H_

#include <cstdint>

#include "common/short_string.h"
#include "common/text_input.h"
#include "common/text_output.h"
#include "vortain/cycle.h"
#include "vortain/settings.h"

// What the counting pass found in one directory file.
struct DirectoryCounters {
  int32_t entries = 0;
  int64_t bytes = 0;  // 64-bit: a directory may hold more than 2 GB
  bool no_entries = false;
};

// First pass over the open directory file: counts the entries that the list
// will show and sums their sizes; closes the file.
void CountListedEntries(TextInput& dir_file, const ListSettings& settings,
                        DirectoryCounters& counters);
// Second pass over the reopened file: writes the summary row, adds to the
// totals and writes the section |section| of the master list; closes the
// file.
void ListDirectory(ListCycle& cycle, TextInput& dir_file, const ShortString& section,
                   const DirectoryCounters& counters);
// Writes one kept line of a directory file as the format switches say;
// |is_entry| tells whether it is a file entry (IsEntryLine).
void WriteEntryLine(const ListSettings& settings, TextOutput& list, ShortString& line,
                    bool is_entry);
// The row of the summary table for one directory (73 characters when the
// numbers fit their fields).
ShortString SummaryRow(uint16_t number, const ShortString& section, int32_t entries,
                       int64_t bytes);

#endif  // VORTAIN_LISTING_H_
