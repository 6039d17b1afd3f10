// Code page 437 glyphs as UTF-8, with their lengths, for the renderers'
// inner loops.
#ifndef PCBVIEW_GLYPHS_H_
#define PCBVIEW_GLYPHS_H_

#include <array>
#include <string>
#include <string_view>

#include "common/text/cp437_table.h"

namespace glyphs {

inline constexpr std::array<std::string_view, 256> kUtf8 = [] {
  std::array<std::string_view, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = cp437::kUtf8[i];
  return table;
}();

// The UTF-8 text of code page 437 |bytes|.
inline std::string ToUtf8(std::string_view bytes) {
  std::string text;
  for (char c : bytes) text += kUtf8[static_cast<unsigned char>(c)];
  return text;
}

// The code page 437 bytes of |utf8| in |bytes|.  False when |utf8| is not
// valid UTF-8 (|missing| empty) or when a character has no glyph in the
// code page (that character in |missing|).
bool ToCodePage437(std::string_view utf8, std::string* bytes, std::string* missing);

}  // namespace glyphs

#endif  // PCBVIEW_GLYPHS_H_
