/*
 * Converts UTF-8 text to code page 437 bytes, returning the input unchanged when the conversion
 * fails.
 */
#include "pcbview/glyphs.h"

namespace glyphs {

std::string ToCodePage437(std::string_view utf8) {
  std::string bytes;
  return cp437::FromUtf8(utf8, &bytes) ? bytes : std::string(utf8);
}

}  // namespace glyphs
