#include "pcbview/plain_text.h"


void TextRenderer::OnRow(const display::Row& row) {
  line_.Clear();
  for (int c = 0; c < row.text_width; ++c) line_.Append(glyphs_[row.cells[c].glyph]);
  line_.Push('\n');
  out_.WriteBytes(line_.View());
}

void TextRenderer::OnPageBreak(display::PageBreak) { out_.WriteBytes("\f\n"); }
