#include "common/text/cp437.h"

namespace cp437 {

bool FromUtf8(std::string_view utf8, std::string* bytes) {
  std::string converted;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    size_t length = lead < 0x80 ? 1 : lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3
                                                     : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > utf8.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) return false;
    }
    const std::string_view character = utf8.substr(i, length);
    // ASCII stays itself: the table shows 0x00 as a blank, and control
    // bytes as their pictures, which are other characters.
    int found = lead < 0x80 ? lead : -1;
    for (int b = 0x80; found < 0 && b < 256; ++b) {
      if (character == kUtf8[b]) found = b;
    }
    if (found < 0) return false;
    converted.push_back(static_cast<char>(found));
    i += length;
  }
  *bytes = std::move(converted);
  return true;
}

}  // namespace cp437
