/*
 * Builds the reference screens of the renderer tests and reads renderer output back into the same
 * ScreenRow form, so the two can be compared cell by cell. Interpret runs the display interpreter
 * over bytes held in memory into a capturing sink, with every include refused. ReadTerminalOutput
 * parses SGR sequences and UTF-8, and ReadHtmlOutput parses span classes and entities; both map
 * UTF-8 back to code page 437 bytes through one reverse table. BlankNuls brings the interpreter's
 * rows in line with what the outputs show. The PNG helpers decode a picture with libpng and check
 * sampled pixels of each cell against the VGA palette.
 */
#include "tests/pcbview/screen_reader.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cctype>
#include <cstdio>
#include <map>

#include "common/text/cp437.h"
#include "tests/support/ansi_cases.h"

namespace pcbview_test {

// The @CLS@ on the last line splits the fixture into two screens, so every reader sees a page
// break before the final row.
const char kFixture[] =
    "@X1FWhite on blue, painted to the end@CLREOL@\r\n"
    "@X07Box \xC9\xCD\xBB \xDB\xB1\xB0 \x01 caf\x82 & <b>bold?</b> @X0Ebright @X8CBlink\r\n"
    "@X4EYellow on red@X00@X3Acyan@XFF again\r\n"
    "<script>document.documentElement.setAttribute('data-ran','y'+'es')</script>\r\n"
    "@CLS@@X70Second page, black on grey@CLREOL@\r\n";

std::string AnsiArt() {
  const std::string line(20, '\xC4');  // ─
  // The inner row of the box skips 20 columns with cursor-forward, the same length as |line|, so
  // its right edge lands under the top-right corner.
  return "\x1b[0m\x1b[2J\x1b[H"
         "\x1b[1;33;44m PCBoard Sample Board \x1b[K\x1b[0m\r\n"
         "\r\n"
         "\x1b[36m\xDA" + line + "\xBF\r\n"
         "\xB3\x1b[20C\xB3\r\n"
         "\xC0" + line + "\xD9\r\n"
         "\x1b[s\x1b[2A\x1b[3C\x1b[1;5;31mBlink\x1b[0m\x1b[u"
         "\x1b[7m Reverse \x1b[0m \x1b[1;30mdark grey@X0E @X yellow\r\n"
         "\x1b[0mWelcome, @FIRST@!\r\n" +
         display_test::SauceTail("Sample menu", "Jane", "Lighthouse", "19940501",
                                 {"Drawn for the tests of pcbview"});
}

// Blink lands at column 3 of the inner row of the box: the cursor saved at the start of the row
// below the box moves up 2 and right 3, and the restore brings it back so Reverse starts that row.
// A bare @X stays as text.
const char kAnsiArtText[] =
    " PCBoard Sample Board \n"
    "\n"
    "┌────────────────────┐\n"
    "│  Blink             │\n"
    "└────────────────────┘\n"
    " Reverse  dark grey @X yellow\n"
    "Welcome, JANE!\n";

namespace {

// Keeps rows and page breaks in the order the interpreter emits them, a page break as an empty
// marker row.
class CaptureSink : public display::DisplaySink {
 public:
  ScreenRows rows;
  void OnRow(const display::Row& row) override {
    // Cells past paint_width are dropped, so unpainted trailing cells never take part in a
    // comparison.
    rows.push_back(ScreenRow{false, {row.cells.begin(), row.cells.begin() + row.paint_width}});
  }
  void OnPageBreak(display::PageBreak) override { rows.push_back(ScreenRow{true, {}}); }
};

// Every include fails, so the rows from Interpret never depend on files on disk.
class NoIncludes : public display::IncludeOpener {
 public:
  std::unique_ptr<display::ByteSource> Open(std::string_view, FileIdentity*,
                                            std::string* error) override {
    *error = "file not found";
    return nullptr;
  }
};

using GlyphMap = std::map<std::string, uint8_t, std::less<>>;

// The code page 437 byte of each glyph's UTF-8; " " is the blank.
GlyphMap GlyphsOfUtf8() {
  GlyphMap glyph_of;
  // Walking down from 255 means that where two bytes share a UTF-8 string the lower byte wins,
  // because later assignments overwrite earlier ones. Byte 0 is never entered, so a NUL cannot be
  // read back.
  for (int b = 255; b >= 1; --b) glyph_of[cp437::kUtf8[b]] = static_cast<uint8_t>(b);
  // Set last, so a blank reads back as 32 even if some other byte's glyph is also a space.
  glyph_of[" "] = ' ';
  return glyph_of;
}

size_t Utf8Length(char lead_byte) {
  const auto lead = static_cast<unsigned char>(lead_byte);
  // A lead byte below 0x80 gives 1 byte, 0xF0 and up gives 4, 0xE0 and up gives 3, and anything
  // else gives 2.
  return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
}

// Takes digits or uppercase A-F only, as in the HTML classes such as "fF" and "fC".
int HexDigit(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

int PaletteIndex(int r, int g, int b) {
  for (int i = 0; i < 16; ++i) {
    const vga::Rgb& c = vga::kPalette[i];
    if (c.red == r && c.green == g && c.blue == b) return i;
  }
  // The test fails, but 0 is returned so the parse can go on and report further differences.
  ADD_FAILURE() << "not a VGA colour: " << r << "," << g << "," << b;
  return 0;
}

// Maps an ANSI colour number back to a PC colour index by its position in kAnsiOrder; a number not
// found gives 0.
int PcColour(int ansi) {
  for (int i = 0; i < 8; ++i) {
    if (vga::kAnsiOrder[i] == ansi) return i;
  }
  return 0;
}

// Applies the parameters of one SGR sequence to |attribute|.
void ApplySgr(const std::vector<int>& p, uint8_t* attribute) {
  // The attribute is unpacked as a low-nibble foreground, a background in bits 4-6 and blink in
  // bit 7. Starting from the current attribute means a sequence without 0 changes only what it
  // names.
  int fg = *attribute & 0x0F, bg = (*attribute >> 4) & 7;
  bool blink = (*attribute & 0x80) != 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const int v = p[i];
    // Resets to 0x07, the same value ReadTerminalOutput starts from.
    if (v == 0) {
      fg = 7, bg = 0, blink = false;
    } else if (v == 5) {
      blink = true;
    } else if ((v == 38 || v == 48) && i + 4 < p.size() && p[i + 1] == 2) {
      int colour = PaletteIndex(p[i + 2], p[i + 3], p[i + 4]);
      if (v == 38) {
        fg = colour;
      } else {
        // The attribute holds only three background bits, so a bright palette index here fails the
        // test.
        EXPECT_LT(colour, 8) << "a bright background";
        bg = colour & 7;
      }
      i += 4;
    } else if (v >= 30 && v <= 37) {
      fg = PcColour(v - 30);
    } else if (v >= 90 && v <= 97) {
      fg = 8 + PcColour(v - 90);
    } else if (v >= 40 && v <= 47) {
      bg = PcColour(v - 40);
    } else {
      ADD_FAILURE() << "unexpected SGR parameter " << v;
    }
  }
  *attribute = static_cast<uint8_t>((blink ? 0x80 : 0) | bg << 4 | fg);
}

}  // namespace

ScreenRows Interpret(std::string_view bytes, const display::DisplayOptions& options) {
  display::MemorySource source(bytes);
  NoIncludes includes;
  CaptureSink sink;
  display::ShowDisplay(source, FileIdentity{}, options, includes, sink);
  return sink.rows;
}

ScreenRows ReadTerminalOutput(std::string_view out) {
  const GlyphMap glyph_of = GlyphsOfUtf8();
  // A full-width row of byte 0xC4's glyph in the default attribute is how the terminal draws @CLS@
  // without --clear, so such a row is read as a page break.
  const std::string rule = [] {
    std::string r;
    for (int i = 0; i < display::kColumns; ++i) r += cp437::kUtf8[0xC4];
    return r;
  }();

  ScreenRows rows;
  ScreenRow row;
  std::string text;  // the row's glyphs as UTF-8, to spot a rule
  // The attribute carries across rows, because only SGR parameters change it.
  uint8_t attribute = 0x07;
  size_t i = 0;
  while (i < out.size()) {
    // The 11-byte reset, clear and home sequence is the --clear form of a page break and must
    // start a row.
    if (out.substr(i, 11) == "\x1b[0m\x1b[2J\x1b[H") {
      EXPECT_TRUE(row.cells.empty());
      rows.push_back(ScreenRow{true, {}});
      i += 11;
      continue;
    }
    if (out[i] == '\x1b') {
      EXPECT_EQ(out.substr(i, 2), "\x1b[");
      // Starts with a single 0, so "\x1b[m" resets. Each ';' opens a new parameter and digits
      // build it in decimal, so "\x1b[0;93;44m" gives {0, 93, 44}.
      std::vector<int> params{0};
      size_t j = i + 2;
      for (; j < out.size() && out[j] != 'm'; ++j) {
        if (out[j] == ';') {
          params.push_back(0);
        } else {
          EXPECT_TRUE(out[j] >= '0' && out[j] <= '9') << "in an escape sequence: " << out[j];
          params.back() = params.back() * 10 + (out[j] - '0');
        }
      }
      ApplySgr(params, &attribute);
      i = j + 1;
      continue;
    }
    if (out[i] == '\r' || out[i] == '\n') {
      // Every row ends in CR LF, for lines and terminals that need both.
      EXPECT_EQ(out.substr(i, 2), "\r\n") << "a row ends without CR LF at byte " << i;
      if (out[i] == '\r') ++i;
      // Requiring attribute 0x07 keeps a coloured row of the same glyphs as an ordinary row.
      if (text == rule && attribute == 0x07) {
        rows.push_back(ScreenRow{true, {}});
      } else {
        rows.push_back(row);
      }
      row = ScreenRow{};
      text.clear();
      ++i;
      continue;
    }
    // The length comes from the lead byte alone; an unknown glyph stops the read and returns the
    // rows so far.
    const size_t length = Utf8Length(out[i]);
    const std::string_view utf8 = out.substr(i, length);
    auto it = glyph_of.find(utf8);
    if (it == glyph_of.end()) {
      ADD_FAILURE() << "not a code page 437 glyph at byte " << i;
      return rows;
    }
    row.cells.push_back(display::Cell{it->second, attribute});
    text += utf8;
    i += length;
  }
  EXPECT_TRUE(row.cells.empty()) << "the last row has no line end";
  return rows;
}

ScreenRows ReadHtmlOutput(std::string_view page) {
  const GlyphMap glyph_of = GlyphsOfUtf8();
  constexpr std::string_view kOpen = "<pre class=\"screen\">\n", kClose = "</pre>";
  constexpr std::string_view kSpan = "<span class=\"f", kSpanEnd = "</span>";
  ScreenRows rows;
  bool first = true;
  // The opener includes the newline a parser drops, so the first row starts right after it. Every
  // screen after the first is preceded by a page-break row.
  for (size_t at = page.find(kOpen); at != std::string_view::npos; at = page.find(kOpen, at)) {
    // The text between two screens is a page break.
    if (!first) rows.push_back(ScreenRow{true, {}});
    first = false;
    at += kOpen.size();
    const size_t end = page.find(kClose, at);
    if (end == std::string_view::npos) {
      ADD_FAILURE() << "a screen without its end";
      return rows;
    }
    // Each line up to </pre> is one row, and a line without spans is an empty row: "<pre
    // class=\"screen\">\n\n</pre>" yields one empty row.
    while (at < end) {
      ScreenRow row;
      while (page.substr(at, kSpan.size()) == kSpan) {
        // <span class="fX bY k">, "k" when it blinks.
        at += kSpan.size();
        // In class "fX bY", X is a hex foreground at |at| and Y a single background digit at at +
        // 3. "fC b0" gives 0x0C, and " k" makes it 0x8C.
        int attribute = HexDigit(page[at]) | (page[at + 3] - '0') << 4;
        at += 4;
        if (page.substr(at, 2) == " k") attribute |= 0x80, at += 2;
        EXPECT_EQ(page.substr(at, 2), "\">");
        at += 2;
        while (at < end && page.substr(at, kSpanEnd.size()) != kSpanEnd) {
          uint8_t glyph = 0;
          size_t length = Utf8Length(page[at]);
          // Only these three entities are decoded; any other text must be the UTF-8 of a glyph.
          if (page.substr(at, 5) == "&amp;") {
            glyph = '&', length = 5;
          } else if (page.substr(at, 4) == "&lt;") {
            glyph = '<', length = 4;
          } else if (page.substr(at, 4) == "&gt;") {
            glyph = '>', length = 4;
          } else if (auto it = glyph_of.find(page.substr(at, length)); it != glyph_of.end()) {
            glyph = it->second;
          } else {
            ADD_FAILURE() << "not a code page 437 glyph at byte " << at;
            return rows;
          }
          row.cells.push_back(display::Cell{glyph, static_cast<uint8_t>(attribute)});
          at += length;
        }
        at += kSpanEnd.size();
      }
      EXPECT_EQ(page[at], '\n') << "a row ends without a line end at byte " << at;
      ++at;
      rows.push_back(row);
    }
    // The search for the next screen resumes from the closing tag.
    at = end;
  }
  return rows;
}

ScreenRows BlankNuls(ScreenRows rows) {
  for (ScreenRow& row : rows) {
    for (display::Cell& cell : row.cells) {
      // Only the glyph changes; the attribute stays, so a NUL's colour still counts.
      if (cell.glyph == 0) cell.glyph = ' ';
    }
  }
  return rows;
}

vga::Rgb Picture::At(int x, int y) const {
  // Three bytes per pixel, row by row: at width 720, pixel (1, 2) starts at (2 * 720 + 1) * 3 =
  // 4323.
  const size_t at = (static_cast<size_t>(y) * width + x) * 3;
  return vga::Rgb{rgb[at], rgb[at + 1], rgb[at + 2]};
}

Picture DecodePng(const std::string& png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  // If either libpng step fails, the result has width 0 and no pixels.
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return picture;
  // libpng converts any source format to 8-bit RGB, so rgb has the 3-byte layout that At expects.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  // A row stride of 0 lets libpng use the packed stride, which matches the buffer sized by
  // PNG_IMAGE_SIZE.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb = std::move(pixels);
  return picture;
}

bool CellHas(const Picture& p, int column, int row, const vga::Rgb& colour) {
  for (int y = row * kCellHeight; y < (row + 1) * kCellHeight; ++y) {
    for (int x = column * kCellWidth; x < (column + 1) * kCellWidth; ++x) {
      if (p.At(x, y) == colour) return true;
    }
  }
  return false;
}

void ExpectPictureShows(const Picture& picture, const ScreenRows& rows) {
  // The picture must be exactly kColumns cells wide and one cell row tall per ScreenRow, page
  // breaks included.
  ASSERT_EQ(picture.width, display::kColumns * kCellWidth);
  ASSERT_EQ(picture.height, static_cast<int>(rows.size()) * kCellHeight);
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].page_break) continue;  // a grey rule
    const int y = static_cast<int>(r);
    for (int x = 0; x < display::kColumns; ++x) {
      // Columns past the end of a row are expected as blanks on black, attribute 0x00.
      const display::Cell cell = x < static_cast<int>(rows[r].cells.size())
                                     ? rows[r].cells[static_cast<size_t>(x)]
                                     : display::Cell{' ', 0x00};
      // Glyphs 0xB0-0xDF are skipped, because they can reach the sampled pixel.
      if (cell.glyph >= 0xB0 && cell.glyph <= 0xDF) continue;
      // The ninth column of the top pixel row: blank in every other glyph.
      EXPECT_EQ(ToString(picture.At(x * kCellWidth + 8, y * kCellHeight)),
                ToString(vga::kPalette[cell.background()]))
          << "background of row " << r << " column " << x;
      // Only letters and digits are checked for a foreground pixel, since each of them is sure to
      // draw one.
      if (std::isalnum(cell.glyph)) {
        EXPECT_TRUE(CellHas(picture, x, y, vga::kPalette[cell.foreground()]))
            << "foreground of row " << r << " column " << x;
      }
    }
  }
}

std::string ToString(const vga::Rgb& rgb) {
  char text[8];
  // "#RRGGBB" is seven characters plus the terminator, so eight bytes always fit; strings make
  // failure messages readable.
  std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb.red, rgb.green, rgb.blue);
  return text;
}

}  // namespace pcbview_test
