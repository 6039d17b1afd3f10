// One row of output, built in a fixed buffer for the renderers' inner
// loops: a glyph is copied as one fixed block of 8 bytes, a code as a
// short text, and nothing is allocated per row.
#ifndef PCBVIEW_ROW_BUFFER_H_
#define PCBVIEW_ROW_BUFFER_H_

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

// A glyph's bytes (UTF-8, or an HTML entity), padded to 8.
struct GlyphBytes {
  char bytes[8] = {};
  uint8_t size = 0;
};
using GlyphTable = std::array<GlyphBytes, 256>;

// Code page 437 as UTF-8; with |escape_html|, "&", "<" and ">" as entities.
GlyphTable MakeGlyphTable(bool escape_html);

class RowBuffer {
 public:
  // A row of 80 cells, each with its colour code, takes under 6 KB.
  static constexpr size_t kCapacity = 16 * 1024;

  void Clear() { size_ = 0; }
  void Append(std::string_view text) {
    Reserve(text.size());
    std::memcpy(bytes_.data() + size_, text.data(), text.size());
    size_ += text.size();
  }
  void Append(const GlyphBytes& glyph) {
    Reserve(sizeof glyph.bytes);
    std::memcpy(bytes_.data() + size_, glyph.bytes, sizeof glyph.bytes);
    size_ += glyph.size;
  }
  void Push(char c) {
    Reserve(1);
    bytes_[size_++] = c;
  }
  std::string_view View() const { return std::string_view(bytes_.data(), size_); }

 private:
  void Reserve(size_t n) {
    if (n > kCapacity - size_) std::abort();  // no row is that long
  }

  std::array<char, kCapacity> bytes_;
  size_t size_ = 0;
};

#endif  // PCBVIEW_ROW_BUFFER_H_
