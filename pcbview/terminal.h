// The terminal output: UTF-8 with ANSI colours, every cell in its exact
// colour (the terminal's own default colours are never relied on).
#ifndef PCBVIEW_TERMINAL_H_
#define PCBVIEW_TERMINAL_H_

#include <array>
#include <string>

#include "common/files/text_output.h"
#include "pcbview/renderer.h"
#include "pcbview/row_buffer.h"

enum class ColourDepth {
  k16,  // the 16 standard ANSI colours (SGR 30-37, 90-97, 40-47)
  k24,  // the VGA palette as 24-bit colour (SGR 38;2 and 48;2)
};

// The SGR sequence that sets a PC text attribute: the foreground, the
// background, and SGR 5 for blink.  Each starts from SGR 0.
std::string AttributeSgr(uint8_t attribute, ColourDepth depth);

class TerminalRenderer : public Renderer {
 public:
  TerminalRenderer(TextOutput& out, ColourDepth depth);

  void BeginFile(std::string_view) override {}
  void EndFile() override {}
  void OnRow(const display::Row& row) override;
  // A cleared screen clears the terminal; a More? prompt is a grey rule.
  void OnPageBreak(display::PageBreak kind) override;

 private:
  TextOutput& out_;
  std::array<std::string, 256> sgr_;
  GlyphTable glyphs_;
  RowBuffer line_;
};

#endif  // PCBVIEW_TERMINAL_H_
