// The rows of the totals table, as the conference walk writes them to the
// work file and the bulletins copy them.  The colour bulletin inserts its
// column colours at fixed columns of these rows, so their widths matter.
#ifndef QUENDO_ROWS_H_
#define QUENDO_ROWS_H_

#include <cstdint>

#include "common/board/records.h"
#include "common/text/short_string.h"

// The conference's name: the 12 name bytes without their padding.  The two
// bytes in front of the name in CNAMES.@@@ belong to the block before and
// are left out, so no letter of the name is ever lost.
ShortString ConferenceName(const ConferenceRecord& conference);

// Verbose: the line above a conference's directory rows.
ShortString ConferenceHeadingRow(const ConferenceRecord& conference);
// Not verbose: one row per conference (76 characters).
ShortString ConferenceRow(uint16_t number, const ConferenceRecord& conference, int32_t files,
                          int32_t kilobytes);
// Verbose: one row per directory (79 characters); the size is in bytes.
ShortString DirectoryRow(uint16_t position, const ShortString& description, int32_t entries,
                         int64_t bytes);
// Verbose: the conference's totals below its directory rows (79 characters).
ShortString TotalRow(int32_t files, int32_t kilobytes);

#endif  // QUENDO_ROWS_H_
