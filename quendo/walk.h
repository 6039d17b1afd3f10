// The conference walk: counts the files of every conference that the
// PROCESS list names and writes the rows of the totals table.
#ifndef QUENDO_WALK_H_
#define QUENDO_WALK_H_

#include <cstdint>
#include <string_view>

#include "common/board/records.h"
#include "common/files/text_input.h"
#include "common/files/text_output.h"
#include "quendo/settings.h"

struct DirectoryCount {
  int32_t entries = 0;
  // 64-bit, so that a directory of more than 2 GB shows its true size.
  int64_t bytes = 0;
};

// Counts the file entries of the open directory file |file| and the sum of
// their sizes, then closes it (|path| names it in the error message).
DirectoryCount CountDirectoryFiles(TextInput& file, std::string_view path);

// Handles the conferences of the PROCESS list in list order, reading their
// blocks from the open |cnames| file: writes their rows to |work|, shows one
// console line per directory and adds every conference to |totals|.
void WalkProcessList(const TotalsSettings& settings, RecordFile& cnames, TextOutput& work,
                     RunTotals& totals);

#endif  // QUENDO_WALK_H_
