// ANSI screens through every output: each case of the table that the
// interpreter's tests use, and an art screen, read back from the terminal
// output, the text, the web page and the picture.
#include <gtest/gtest.h>

#include "common/text/cp437.h"
#include "pcbview/html_page.h"
#include "pcbview/picture.h"
#include "pcbview/plain_text.h"
#include "pcbview/terminal.h"
#include "tests/pcbview/screen_reader.h"
#include "tests/support/ansi_cases.h"

namespace {

using pcbview_test::Render;
using pcbview_test::ScreenRows;

// The text output that |rows| (display_rows.h notation) give: the glyphs
// up to where the text ends, a form feed for a page break.
std::string TextOf(const display_test::Rows& rows) {
  std::string text;
  for (const std::string& row : rows) {
    if (row == "<CLS>" || row == "<MORE>") {
      text += "\f\n";
      continue;
    }
    for (size_t i = 0; i < row.size() && row[i] != '|'; ++i) {
      if (row[i] == '{') {
        i += 3;  // a colour: {XY}
      } else {
        text += cp437::kUtf8[static_cast<unsigned char>(row[i])];
      }
    }
    text += '\n';
  }
  return text;
}

pcbview_test::Picture Draw(std::string_view bytes) {
  PictureRenderer picture(PictureRenderer::kDefaultRows);
  display::MemorySource source(bytes);
  display::FileIncludeOpener includes;
  picture.BeginFile("FIXTURE");
  display::ShowDisplay(source, FileIdentity{}, {}, includes, picture);
  picture.EndFile();
  std::string png, error;
  EXPECT_TRUE(picture.Draw(&png, &error)) << error;
  return pcbview_test::DecodePng(png);
}

// Every output of |input| shows the interpreter's cells.
void ExpectEveryOutputShows(const std::string& input, const std::string& what) {
  SCOPED_TRACE(what);
  const ScreenRows cells = pcbview_test::BlankNuls(pcbview_test::Interpret(input));
  const std::string ansi = Render(input, {}, [](OutputFile& o) {
    return std::make_unique<TerminalRenderer>(o, ColourDepth::k24, false, false);
  });
  EXPECT_EQ(pcbview_test::ReadTerminalOutput(ansi), cells) << "--ansi";
  const std::string page = Render(input, {}, [](OutputFile& o) {
    return std::make_unique<HtmlRenderer>(o, "F", false);
  });
  EXPECT_EQ(pcbview_test::ReadHtmlOutput(page), cells) << "--html";
  pcbview_test::ExpectPictureShows(Draw(input), cells);
}

std::string Text(const std::string& input) {
  return Render(input, {}, [](OutputFile& o) { return std::make_unique<TextRenderer>(o, false); });
}

TEST(AnsiOutputTest, EveryCaseReadsBackFromEveryOutput) {
  for (const display_test::AnsiCase& c : display_test::AnsiCases()) {
    ExpectEveryOutputShows(c.input, c.what);
    EXPECT_EQ(Text(c.input), TextOf(c.rows)) << c.what << ": --text";
  }
}

TEST(AnsiOutputTest, AnArtScreen) {
  const std::string art = pcbview_test::AnsiArt();
  ExpectEveryOutputShows(art, "art");
  const std::string text = Text(art);
  EXPECT_EQ(text, pcbview_test::kAnsiArtText);
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_EQ(text.find("SAUCE"), std::string::npos);

  const ScreenRows cells = pcbview_test::Interpret(art);
  ASSERT_EQ(cells.size(), 7u);
  // The bar is painted yellow on blue to the end of its row.
  ASSERT_EQ(cells[0].cells.size(), 80u);
  EXPECT_EQ(cells[0].cells[1], (display::Cell{'P', 0x1E}));
  EXPECT_EQ(cells[0].cells[79], (display::Cell{' ', 0x1E}));
  // Inside the box: what cursor-forward skipped is blank and black; the
  // word put there from below blinks in light red.
  EXPECT_EQ(cells[3].cells[0], (display::Cell{0xB3, 0x03}));
  EXPECT_EQ(cells[3].cells[1], display::Cell{});
  EXPECT_EQ(cells[3].cells[3], (display::Cell{'B', 0x8C}));
  EXPECT_EQ(cells[3].cells[21], (display::Cell{0xB3, 0x03}));
  // Reverse video, bold black, and an @X code on the row the cursor came
  // back to.
  EXPECT_EQ(cells[5].cells[1], (display::Cell{'R', 0x70}));
  EXPECT_EQ(cells[5].cells[10], (display::Cell{'d', 0x08}));
  EXPECT_EQ(cells[5].cells[20], (display::Cell{'@', 0x0E}));

  // The page: the blinking word is a blinking span; the picture shows it
  // in its visible phase, light red on black.
  const std::string page = Render(art, {}, [](OutputFile& o) {
    return std::make_unique<HtmlRenderer>(o, "F", false);
  });
  EXPECT_NE(page.find("<span class=\"fC b0 k\">Blink</span>"), std::string::npos);
  const pcbview_test::Picture picture = Draw(art);
  EXPECT_TRUE(pcbview_test::CellHas(picture, 3, 3, vga::kPalette[12]));
  EXPECT_EQ(pcbview_test::ToString(picture.At(3 * pcbview_test::kCellWidth + 8, 3 * 16)),
            pcbview_test::ToString(vga::kPalette[0]));
}

}  // namespace
