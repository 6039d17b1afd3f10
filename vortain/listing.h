// Listing one file directory: the counting pass, the section of the master
// list and the directory's summary row.
//
// The section's heading shows the directory's totals, so the directory
// file is counted before it is listed.  The lines to list are gathered in
// the counting pass too, and written after the heading; a directory too
// large to hold them, or one whose lines do not all end in CR LF (the two
// passes read lines apart), is read a second time instead.
#ifndef VORTAIN_LISTING_H_
#define VORTAIN_LISTING_H_

#include <cstdint>

#include "common/files/text_input.h"
#include "common/files/text_output.h"
#include "common/text/short_string.h"
#include "vortain/held_lines.h"
#include "vortain/list_cycle.h"
#include "vortain/settings.h"

// What the counting pass found in one directory file.
struct DirectoryCounters {
  int32_t entries = 0;
  int64_t bytes = 0;  // 64-bit: a directory may hold more than 2 GB
  bool no_entries = false;
};

// First pass over the open directory file: counts the entries that the list
// will show and sums their sizes; closes the file.  With |held|, the lines
// the list will show are also held there, for after the section's heading;
// true when they all were, and the second pass is not needed.
bool CountListedEntries(TextInput& dir_file, const ListSettings& settings,
                        DirectoryCounters& counters, HeldLines* held = nullptr);
// Writes the summary row, adds to the totals and writes the section
// |section| of the master list: its lines are those the first pass held
// in the cycle, or, with |dir_file| (the file reopened), read in a second pass,
// which closes the file.
void ListDirectory(ListCycle& cycle, TextInput* dir_file, const ShortString& section,
                   const DirectoryCounters& counters);
// The row of the summary table for one directory (73 characters when the
// numbers fit their fields).
ShortString SummaryRow(uint16_t number, const ShortString& section, int32_t entries,
                       int64_t bytes);

#endif  // VORTAIN_LISTING_H_
