/*
 * Builds one table entry per byte, from cp437 UTF-8 or an HTML entity.
 */
#include "pcbview/row_buffer.h"

#include "common/text/cp437.h"

GlyphTable MakeGlyphTable(bool escape_html) {
  GlyphTable table;
  for (int b = 0; b < 256; ++b) {
    std::string_view text = cp437::kUtf8[b];
    if (escape_html && b == '&') text = "&amp;";
    if (escape_html && b == '<') text = "&lt;";
    if (escape_html && b == '>') text = "&gt;";
    // Unused bytes stay zero, since RowBuffer copies all eight.
    std::memcpy(table[b].bytes, text.data(), text.size());
    table[b].size = static_cast<uint8_t>(text.size());
  }
  return table;
}
