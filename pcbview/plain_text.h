// The text output: the glyphs as UTF-8 with every code removed, one line
// per screen row, for grep, mail or a plain page.  A page break is a form
// feed on a line of its own.
#ifndef PCBVIEW_PLAIN_TEXT_H_
#define PCBVIEW_PLAIN_TEXT_H_

#include <string>

#include "common/text_output.h"
#include "pcbview/renderer.h"

class TextRenderer : public Renderer {
 public:
  explicit TextRenderer(TextOutput& out) : out_(out) {}

  void BeginFile(std::string_view) override {}
  void EndFile() override {}
  void OnRow(const display::Row& row) override;
  void OnPageBreak(display::PageBreak kind) override;

 private:
  TextOutput& out_;
  std::string line_;  // reused: no allocation per row
};

#endif  // PCBVIEW_PLAIN_TEXT_H_
