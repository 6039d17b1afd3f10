/*
 * Turns display rows into ANSI-coloured UTF-8 lines: every attribute's SGR string is built once in
 * the constructor, and OnRow emits one only where the attribute changes between cells. Each
 * painted row ends with a reset and CR LF, so colours never leak into the next line or heading.
 * Page breaks become a grey rule, or a real screen clear when asked.
 */
#include "pcbview/terminal.h"

#include "common/display/vga_palette.h"

namespace {

constexpr std::string_view kReset = "\x1b[0m";
constexpr std::string_view kLineEnd = "\r\n";

void AppendRgb(std::string& sgr, std::string_view lead, const vga::Rgb& rgb) {
  sgr += lead;
  sgr += std::to_string(rgb.red);
  sgr += ';';
  sgr += std::to_string(rgb.green);
  sgr += ';';
  sgr += std::to_string(rgb.blue);
}

}  // namespace

std::string AttributeSgr(uint8_t attribute, ColourDepth depth) {
  const display::Cell cell{' ', attribute};
  // Starting at SGR 0 drops any bold, blink or colour left by the previous sequence.
  std::string sgr = "\x1b[0";
  if (depth == ColourDepth::k24) {
    AppendRgb(sgr, ";38;2;", vga::kPalette[cell.foreground()]);
    AppendRgb(sgr, ";48;2;", vga::kPalette[cell.background()]);
  } else {
    const int foreground = cell.foreground();
    sgr += ';';
    // Foregrounds 8-15 use the bright codes 90-97, e.g. foreground 12 gives 90 plus kAnsiOrder[4].
    sgr += std::to_string((foreground >= 8 ? 90 : 30) + vga::kAnsiOrder[foreground & 7]);
    sgr += ';';
    sgr += std::to_string(40 + vga::kAnsiOrder[cell.background()]);
  }
  if (cell.blink()) sgr += ";5";
  sgr += "m";
  return sgr;
}

TerminalRenderer::TerminalRenderer(OutputFile& out, ColourDepth depth, bool clear,
                                   bool name_files)
    : out_(out), clear_(clear), name_files_(name_files), glyphs_(MakeGlyphTable(false)) {
  for (int a = 0; a < 256; ++a) sgr_[a] = AttributeSgr(static_cast<uint8_t>(a), depth);
}

void TerminalRenderer::BeginFile(std::string_view name) {
  if (!name_files_) return;
  if (!first_file_) out_.WriteBytes(kLineEnd);
  first_file_ = false;
  out_.WriteBytes(FileHeading(name) + std::string(kLineEnd));
}

void TerminalRenderer::OnRow(const display::Row& row) {
  line_.Clear();
  // -1 matches no attribute, so the first cell always sets its colour.
  int last = -1;
  for (int c = 0; c < row.paint_width; ++c) {
    const display::Cell& cell = row.cells[c];
    if (cell.attribute != last) {
      last = cell.attribute;
      line_.Append(sgr_[last]);
    }
    line_.Append(glyphs_[cell.glyph]);
  }
  // An empty row adds no reset, only CR LF.
  if (last >= 0) line_.Append(kReset);
  line_.Append(kLineEnd);
  out_.WriteBytes(line_.View());
}

void TerminalRenderer::OnPageBreak(display::PageBreak kind) {
  if (kind == display::PageBreak::kClearScreen && clear_) {
    out_.WriteBytes("\x1b[0m\x1b[2J\x1b[H");
    return;
  }
  line_.Clear();
  line_.Append(sgr_[0x08]);
  for (int c = 0; c < display::kColumns; ++c) line_.Append(glyphs_[0xC4]);
  line_.Append(kReset);
  line_.Append(kLineEnd);
  out_.WriteBytes(line_.View());
}
