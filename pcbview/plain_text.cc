/*
 * Writes each file's rows as bare UTF-8 glyph lines, with an optional heading per file.
 */
#include "pcbview/plain_text.h"

void TextRenderer::BeginFile(std::string_view name) {
  if (!name_files_) return;
  if (!first_file_) out_.WriteBytes("\n");
  first_file_ = false;
  out_.WriteBytes(FileHeading(name) + "\n");
}

void TextRenderer::OnRow(const display::Row& row) {
  line_.Clear();
  // Only the first text_width cells become text.
  for (int c = 0; c < row.text_width; ++c) line_.Append(glyphs_[row.cells[c].glyph]);
  line_.Push('\n');
  out_.WriteBytes(line_.View());
}

void TextRenderer::OnPageBreak(display::PageBreak) { out_.WriteBytes("\f\n"); }
