// Code page 437 glyphs as UTF-8, with their lengths, for the renderers'
// inner loops.
#ifndef PCBVIEW_GLYPHS_H_
#define PCBVIEW_GLYPHS_H_

#include <array>
#include <string>
#include <string_view>

#include "common/text/cp437.h"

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

// The code page 437 bytes of |utf8| when it is valid UTF-8 whose every
// character has a glyph in the code page; otherwise |utf8| as it is.
std::string ToCodePage437(std::string_view utf8);

}  // namespace glyphs

#endif  // PCBVIEW_GLYPHS_H_
