// --info: what a display file says about itself, its SAUCE record
// (common/display/sauce.h), as lines of UTF-8 text:
//   Title: ...
//   Author: ...
//   Group: ...
//   Date: 1994-05-01        (as stored when it is not CCYYMMDD)
//   Comment: ...            (one line each)
// or "No SAUCE record".
#ifndef PCBVIEW_INFO_H_
#define PCBVIEW_INFO_H_

#include "common/display/sauce.h"
#include "common/files/output_file.h"

// Writes the lines for |record| (null: the file has none), each ended by
// LF.
void WriteInfo(OutputFile& out, const display::SauceRecord* record);

#endif  // PCBVIEW_INFO_H_
