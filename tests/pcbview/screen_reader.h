// Test support for pcbview: the interpreter's own rows of a fixture, what
// a renderer makes of it, the same rows read back from the terminal
// output's SGR sequences and from the HTML page's spans, and PNG pictures
// decoded with libpng.
#ifndef TESTS_PCBVIEW_SCREEN_READER_H_
#define TESTS_PCBVIEW_SCREEN_READER_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/display/display.h"
#include "common/display/include_files.h"
#include "common/display/vga_palette.h"
#include "common/files/output_file.h"
#include "pcbview/html_page.h"
#include "tests/support/board.h"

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

// Reads an HTML page (or a --out page) back: each row of a screen is a
// line of spans whose classes give the colours and blink; the text between
// two screens is a page break.  Fails the test on anything it cannot read.
ScreenRows ReadHtmlOutput(std::string_view page);

// The rows with every NUL glyph turned into a blank, as outputs show them.
ScreenRows BlankNuls(ScreenRows rows);

// What the renderer that |renderer_for| makes of |bytes|, written through
// a OutputFile into a file, as the program writes it.
template <typename MakeRenderer>
std::string Render(std::string_view bytes, const display::DisplayOptions& options,
                   MakeRenderer renderer_for) {
  board_test::Board board;
  {
    OutputFile out;
    EXPECT_TRUE(out.Create(board.Path("out")));
    auto renderer = renderer_for(out);
    display::MemorySource source(bytes);
    display::FileIncludeOpener includes;
    renderer->BeginFile("FIXTURE");
    display::ShowDisplay(source, FileIdentity{}, options, includes, *renderer);
    renderer->EndFile();
    if constexpr (std::is_same_v<decltype(renderer), std::unique_ptr<HtmlRenderer>>) {
      renderer->Finish();
    }
    EXPECT_TRUE(out.Close());
  }
  return board.Read("out");
}

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, row by row
  vga::Rgb At(int x, int y) const;
};
// Decodes |png|; a picture of size 0 when it cannot be decoded.
Picture DecodePng(const std::string& png);

// A cell is 9 x 16 pixels, as on a VGA screen.
constexpr int kCellWidth = 9, kCellHeight = 16;
// True when some pixel of the cell at |column|, |row| has |colour|.
bool CellHas(const Picture& p, int column, int row, const vga::Rgb& colour);
// Checks that |picture| shows |rows|: one row of cells each (a page break
// too), each cell's background in its colour (blink drawn in its visible
// phase) and each letter or digit drawn in its foreground.  Block and line
// glyphs, which fill their cell's edge, are not looked at.
void ExpectPictureShows(const Picture& picture, const ScreenRows& rows);

std::string ToString(const vga::Rgb& rgb);

// The fixture file of the renderer tests: colours, blink, @CLREOL@,
// code page 437 glyphs, HTML's special characters and a <script>.
extern const char kFixture[];

// A small ANSI screen as an art editor saves it: a clear, a bar painted to
// the end of its row, a box whose inside is skipped with cursor-forward,
// a blinking word put inside the box by moving up and back down (save and
// restore), reverse video, bright and @X colours, a macro, and a SAUCE
// record with a comment behind 0x1A.
std::string AnsiArt();
// Its --text output.
extern const char kAnsiArtText[];

}  // namespace pcbview_test

#endif  // TESTS_PCBVIEW_SCREEN_READER_H_
