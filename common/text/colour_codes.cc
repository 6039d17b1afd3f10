/*
 * Reads the screen attribute of a colour code and counts the columns of a line, taking four off
 * for each code found.
 */
#include "common/text/colour_codes.h"

#include <cstring>

namespace {

int HexDigitValue(char c) {
  // The byte must be a hex digit: letters are folded to lower case by bit 0x20, so "@X1F" and
  // "@X1f" both give 1 << 4 | 15 = 31.
  return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

}  // namespace

uint8_t ColourCodeAttribute(std::string_view text) {
  return static_cast<uint8_t>(HexDigitValue(text[2]) << 4 | HexDigitValue(text[3]));
}

size_t ScreenColumns(std::string_view text) {
  size_t columns = text.size();
  // Nearly every line holds no "@" at all.
  const char* at = static_cast<const char*>(std::memchr(text.data(), '@', text.size()));
  while (at != nullptr) {
    const size_t offset = static_cast<size_t>(at - text.data());
    size_t next = offset + 1;
    // A code is skipped whole; a lone "@" still counts as a column, and the search resumes just
    // after it.
    if (StartsWithColourCode(text.substr(offset))) {
      columns -= kColourCodeLength;
      next = offset + kColourCodeLength;
    }
    if (next >= text.size()) break;
    at = static_cast<const char*>(std::memchr(text.data() + next, '@', text.size() - next));
  }
  return columns;
}
