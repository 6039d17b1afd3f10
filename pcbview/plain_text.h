// The text output: the glyphs as UTF-8 with every code removed, one line
// per screen row, for grep, mail or a plain page.  A page break is a form
// feed on a line of its own.
#ifndef PCBVIEW_PLAIN_TEXT_H_
#define PCBVIEW_PLAIN_TEXT_H_

#include "common/files/text_output.h"
#include "pcbview/renderer.h"
#include "pcbview/row_buffer.h"

class TextRenderer : public Renderer {
 public:
  explicit TextRenderer(TextOutput& out) : out_(out), glyphs_(MakeGlyphTable(false)) {}

  void BeginFile(std::string_view) override {}
  void EndFile() override {}
  void OnRow(const display::Row& row) override;
  void OnPageBreak(display::PageBreak kind) override;

 private:
  TextOutput& out_;
  GlyphTable glyphs_;
  RowBuffer line_;
};

#endif  // PCBVIEW_PLAIN_TEXT_H_
