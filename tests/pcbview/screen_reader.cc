#include "tests/pcbview/screen_reader.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <map>

#include "common/text/cp437.h"

namespace pcbview_test {

const char kFixture[] =
    "@X1FWhite on blue, painted to the end@CLREOL@\r\n"
    "@X07Box \xC9\xCD\xBB \xDB\xB1\xB0 \x01 caf\x82 & <b>bold?</b> @X0Ebright @X8CBlink\r\n"
    "@X4EYellow on red@X00@X3Acyan@XFF again\r\n"
    "<script>document.documentElement.setAttribute('data-ran','y'+'es')</script>\r\n"
    "@CLS@@X70Second page, black on grey@CLREOL@\r\n";

namespace {

class CaptureSink : public display::DisplaySink {
 public:
  ScreenRows rows;
  void OnRow(const display::Row& row) override {
    rows.push_back(ScreenRow{false, {row.cells.begin(), row.cells.begin() + row.paint_width}});
  }
  void OnPageBreak(display::PageBreak) override { rows.push_back(ScreenRow{true, {}}); }
};

class NoIncludes : public display::IncludeOpener {
 public:
  std::unique_ptr<display::ByteSource> Open(std::string_view, std::string*,
                                            std::string* error) override {
    *error = "file not found";
    return nullptr;
  }
};

int PaletteIndex(int r, int g, int b) {
  for (int i = 0; i < 16; ++i) {
    const vga::Rgb& c = vga::kPalette[i];
    if (c.red == r && c.green == g && c.blue == b) return i;
  }
  ADD_FAILURE() << "not a VGA colour: " << r << "," << g << "," << b;
  return 0;
}

int PcColour(int ansi) {
  for (int i = 0; i < 8; ++i) {
    if (vga::kAnsiOrder[i] == ansi) return i;
  }
  return 0;
}

// Applies the parameters of one SGR sequence to |attribute|.
void ApplySgr(const std::vector<int>& p, uint8_t* attribute) {
  int fg = *attribute & 0x0F, bg = (*attribute >> 4) & 7;
  bool blink = (*attribute & 0x80) != 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const int v = p[i];
    if (v == 0) {
      fg = 7, bg = 0, blink = false;
    } else if (v == 5) {
      blink = true;
    } else if ((v == 38 || v == 48) && i + 4 < p.size() && p[i + 1] == 2) {
      int colour = PaletteIndex(p[i + 2], p[i + 3], p[i + 4]);
      if (v == 38) {
        fg = colour;
      } else {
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
  display::ShowDisplay(source, "fixture", options, includes, sink);
  return sink.rows;
}

ScreenRows ReadTerminalOutput(std::string_view out) {
  std::map<std::string, uint8_t, std::less<>> glyph_of;
  for (int b = 255; b >= 1; --b) glyph_of[cp437::kUtf8[b]] = static_cast<uint8_t>(b);
  glyph_of[" "] = ' ';
  const std::string rule = [] {
    std::string r;
    for (int i = 0; i < display::kColumns; ++i) r += cp437::kUtf8[0xC4];
    return r;
  }();

  ScreenRows rows;
  ScreenRow row;
  std::string text;  // the row's glyphs as UTF-8, to spot a rule
  uint8_t attribute = 0x07;
  size_t i = 0;
  while (i < out.size()) {
    if (out.substr(i, 11) == "\x1b[0m\x1b[2J\x1b[H") {
      EXPECT_TRUE(row.cells.empty());
      rows.push_back(ScreenRow{true, {}});
      i += 11;
      continue;
    }
    if (out[i] == '\x1b') {
      EXPECT_EQ(out.substr(i, 2), "\x1b[");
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
    const auto lead = static_cast<unsigned char>(out[i]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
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

ScreenRows BlankNuls(ScreenRows rows) {
  for (ScreenRow& row : rows) {
    for (display::Cell& cell : row.cells) {
      if (cell.glyph == 0) cell.glyph = ' ';
    }
  }
  return rows;
}

vga::Rgb Picture::At(int x, int y) const {
  const size_t at = (static_cast<size_t>(y) * width + x) * 3;
  return vga::Rgb{rgb[at], rgb[at + 1], rgb[at + 2]};
}

Picture DecodePng(const std::string& png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return picture;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb = std::move(pixels);
  return picture;
}

std::string ToString(const vga::Rgb& rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb.red, rgb.green, rgb.blue);
  return text;
}

}  // namespace pcbview_test
