#include "pcbview/plain_text.h"

#include "pcbview/glyphs.h"

void TextRenderer::OnRow(const display::Row& row) {
  line_.clear();
  for (int c = 0; c < row.text_width; ++c) line_ += glyphs::kUtf8[row.cells[c].glyph];
  line_ += '\n';
  out_.WriteBytes(line_);
}

void TextRenderer::OnPageBreak(display::PageBreak) { out_.WriteBytes("\f\n"); }
