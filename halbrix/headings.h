// The heading file (".HEA") of one file directory: a screen of PCBoard
// colour codes and box-drawing characters that PCBoard shows above the
// directory, in one of nine styles.
#ifndef HALBRIX_HEADINGS_H_
#define HALBRIX_HEADINGS_H_

#include <cstdint>

#include "common/files/text_output.h"
#include "common/text/short_string.h"

struct HeadingFacts {
  ShortString board_name;   // shown whole or centred, per style
  ShortString description;  // as the caller passes it, fill included
  int64_t bytes = 0;        // size sum of the directory's entries
  int32_t entries = 0;      // number of entries
  int32_t number = 0;       // directory number within the conference
};

// Writes "@CLS@" (no line end) and the lines of |style| into |out|.  Styles
// 1 to 9 exist; every other value draws style 1.  The caller creates and
// closes |out|.
void WriteDirectoryHeading(TextOutput& out, const HeadingFacts& facts, int16_t style);

#endif  // HALBRIX_HEADINGS_H_
