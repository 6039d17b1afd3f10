// The section headings of the master list: nine designs chosen by HDR, and
// the closing blocks of two of them.
#ifndef VORTAIN_HEADINGS_H_
#define VORTAIN_HEADINGS_H_

#include <cstdint>

#include "common/files/text_output.h"
#include "common/text/short_string.h"

// The values a section heading shows.
struct SectionValues {
  ShortString board;    // the board name (NAME)
  ShortString section;  // the 35 stored bytes of the DIR.LST description,
                        // or "Public Uploads Directory"
  int32_t kilobytes;    // the directory's bytes div 1024
  int32_t entries;      // counted entries of the directory
  int32_t dirno;        // the directory number
  int64_t bytes;        // the sum of the entries' sizes
  int16_t style;        // the header style (HDR)
};

// Writes the heading of |values.style| to the list; nothing for a style
// outside 1 to 9.
void WriteSectionHeading(TextOutput& list, const SectionValues& values);
// Writes the closing block of styles 6 and 9; nothing for any other style.
void WriteSectionClosing(TextOutput& list, const SectionValues& values);

#endif  // VORTAIN_HEADINGS_H_
