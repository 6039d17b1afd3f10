// The terminal output (--ansi): UTF-8 with ANSI colours, every cell in its
// exact colour (the terminal's own default colours are never relied on),
// each row ended by CR LF so that a raw serial or telnet line, or a
// terminal in its default state, shows it without staircasing.  With
// several files, each begins with its heading line (FileHeading), and a
// blank line comes between one file and the next heading.
#ifndef PCBVIEW_TERMINAL_H_
#define PCBVIEW_TERMINAL_H_

#include <array>
#include <string>

#include "common/files/output_file.h"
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
  // |clear|: a cleared screen (@CLS@, ESC[2J) clears the terminal.
  // |name_files|: begin each file with its heading.
  TerminalRenderer(OutputFile& out, ColourDepth depth, bool clear, bool name_files);

  void BeginFile(std::string_view name) override;
  void EndFile() override {}
  void OnRow(const display::Row& row) override;
  // A page break is a grey rule across the screen, as on a web page or a
  // picture, so that nothing shown before it is lost; with |clear| a
  // cleared screen clears the terminal instead.
  void OnPageBreak(display::PageBreak kind) override;

 private:
  OutputFile& out_;
  bool clear_;
  bool name_files_;
  bool first_file_ = true;
  std::array<std::string, 256> sgr_;
  GlyphTable glyphs_;
  RowBuffer line_;
};

#endif  // PCBVIEW_TERMINAL_H_
