// Test support for pcbview: the interpreter's own rows of a fixture, the
// same rows read back from the terminal output's SGR sequences, and PNG
// pictures decoded with libpng.
#ifndef TESTS_PCBVIEW_SCREEN_READER_H_
#define TESTS_PCBVIEW_SCREEN_READER_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/display/display.h"
#include "common/display/vga_palette.h"

namespace pcbview_test {

// A row of cells (up to the painted width), or a page break.
struct ScreenRow {
  bool page_break = false;
  std::vector<display::Cell> cells;
  bool operator==(const ScreenRow&) const = default;
};
using ScreenRows = std::vector<ScreenRow>;

// The rows the interpreter gives for |bytes|, with the sample macros.
ScreenRows Interpret(std::string_view bytes, const display::DisplayOptions& options = {});

// Reads the terminal output back: SGR sequences (24-bit and 16 colours)
// give each glyph's attribute, UTF-8 gives the code page 437 glyph, a line
// ended by CR LF is a row; a clear-screen sequence or a grey rule of 80 "─"
// is a page break.  A NUL glyph reads back as a blank.  Fails the test on anything it
// cannot read.
ScreenRows ReadTerminalOutput(std::string_view output);

// The rows with every NUL glyph turned into a blank, as outputs show them.
ScreenRows BlankNuls(ScreenRows rows);

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, row by row
  vga::Rgb At(int x, int y) const;
};
// Decodes |png|; a picture of size 0 when it cannot be decoded.
Picture DecodePng(const std::string& png);

std::string ToString(const vga::Rgb& rgb);

// The fixture file of the renderer tests: colours, blink, @CLREOL@,
// code page 437 glyphs, HTML's special characters and a <script>.
extern const char kFixture[];

}  // namespace pcbview_test

#endif  // TESTS_PCBVIEW_SCREEN_READER_H_
