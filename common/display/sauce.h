// SAUCE records: what ANSI art editors append to the files they save.
//
// A file with SAUCE ends with 0x1A (which ends the display, so none of it
// is ever shown), an optional comment block ("COMNT" and 64 bytes a line)
// and the 128-byte record itself:
//   offset  0  "SAUCE"        5
//           5  version "00"   2
//           7  title         35
//          42  author        20
//          62  group         20
//          82  date          8  CCYYMMDD
//          90  file size, data type, file type, four numbers of the type,
//              the number of comment lines (offset 104), flags, a font name
// The texts are code page 437, filled with blanks (or NULs).
#ifndef COMMON_DISPLAY_SAUCE_H_
#define COMMON_DISPLAY_SAUCE_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/file_layer.h"

namespace display {

constexpr size_t kSauceRecordSize = 128;
// The most that a record and its comment block (255 lines) take.
constexpr size_t kMaxSauceSize = kSauceRecordSize + 5 + 255 * 64;

struct SauceRecord {
  // Code page 437, the fill at the end dropped.
  std::string title;
  std::string author;
  std::string group;
  std::string date;  // as stored: CCYYMMDD
  std::vector<std::string> comments;
};

// The record at the end of |tail|, the last bytes of a file (up to
// kMaxSauceSize of them).  False when the file has none.  Comments are
// read when the block stands where the record says; a record whose count
// does not match its block keeps none.
bool ParseSauce(std::string_view tail, SauceRecord* record);

// The record at the end of |file|: a regular file is read at its end, a
// stream through to its end.  False when there is none; |read_failed|
// tells whether reading failed.
bool ReadSauce(const FileHandle& file, SauceRecord* record, bool* read_failed);

}  // namespace display

#endif  // COMMON_DISPLAY_SAUCE_H_
