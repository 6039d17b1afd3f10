#include "common/text/cp437.h"

namespace cp437 {
namespace {

// The length of the UTF-8 character at the start of |text|; 0 when it is
// not a well-formed one (a stray continuation byte, a cut or overlong
// sequence).
size_t CharacterLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const size_t length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3
                        : lead < 0xF5 ? 4 : 0;
  if (length == 0 || length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

bool FromUtf8(std::string_view utf8, std::string* bytes, std::string* missing) {
  std::string converted;
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t length = CharacterLength(utf8.substr(i));
    if (length == 0) return false;
    const std::string_view character = utf8.substr(i, length);
    // ASCII stays itself: the table shows 0x00 as a blank, and control
    // bytes as their pictures, which are other characters.
    int found = length == 1 ? static_cast<unsigned char>(character[0]) : -1;
    for (int b = 0x80; found < 0 && b < 256; ++b) {
      if (character == kUtf8[b]) found = b;
    }
    if (found < 0) {
      if (missing != nullptr) missing->assign(character);
      return false;
    }
    converted.push_back(static_cast<char>(found));
    i += length;
  }
  *bytes = std::move(converted);
  return true;
}

}  // namespace cp437
