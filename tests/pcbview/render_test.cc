// The renderers: what the terminal, text and HTML outputs make of a fixture,
// each checked against the interpreter's own cells.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/display/include_files.h"
#include "common/files/output_file.h"
#include "pcbview/html_page.h"
#include "pcbview/output_names.h"
#include "pcbview/plain_text.h"
#include "pcbview/terminal.h"
#include "tests/pcbview/screen_reader.h"
#include "tests/support/board.h"

namespace {

using pcbview_test::kFixture;

using pcbview_test::Render;

TEST(TerminalOutputTest, ReadsBackAsTheCellsInBothColourDepths) {
  const std::string input = std::string(kFixture) + "one@MORE@\r\ntwo" +
                            std::string("\x00\xFF\x7F", 3) + "@X9F@CLREOL@\r\n";
  display::DisplayOptions options{nullptr, false, true, nullptr};
  const pcbview_test::ScreenRows expected =
      pcbview_test::BlankNuls(pcbview_test::Interpret(input, options));
  ASSERT_GT(expected.size(), 6u);
  for (ColourDepth depth : {ColourDepth::k24, ColourDepth::k16}) {
    // @CLS@ is a rule that keeps what came before, or with --clear the
    // real clear; either reads back as the page break.
    for (bool clear : {false, true}) {
      std::string out = Render(input, options, [depth, clear](OutputFile& o) {
        return std::make_unique<TerminalRenderer>(o, depth, clear, false);
      });
      EXPECT_EQ(pcbview_test::ReadTerminalOutput(out), expected)
          << (depth == ColourDepth::k24 ? "24-bit" : "16 colours") << (clear ? ", clear" : "");
      EXPECT_EQ(out.find("\x1b[2J") != std::string::npos, clear);
    }
  }
}

TEST(TerminalOutputTest, SgrOfAnAttribute) {
  // Bright foregrounds are SGR 90-97 and red and blue swap places in ANSI's
  // order; a blinking background is SGR 5 over its dark colour.
  EXPECT_EQ(AttributeSgr(0x1E, ColourDepth::k16), "\x1b[0;93;44m");
  EXPECT_EQ(AttributeSgr(0xC4, ColourDepth::k16), "\x1b[0;31;41;5m");
  EXPECT_EQ(AttributeSgr(0x1E, ColourDepth::k24), "\x1b[0;38;2;255;255;85;48;2;0;0;170m");
}

TEST(TextOutputTest, KeepsTheGlyphsAndDropsEveryCode) {
  std::string out = Render(kFixture, {}, [](OutputFile& o) {
    return std::make_unique<TextRenderer>(o, false);
  });
  EXPECT_EQ(out,
            "White on blue, painted to the end\n"
            "Box ╔═╗ █▒░ ☺ café & <b>bold?</b> bright Blink\n"
            "Yellow on redcyan again\n"
            "<script>document.documentElement.setAttribute('data-ran','y'+'es')</script>\n"
            "\f\n"
            "Second page, black on grey\n");
}

TEST(HtmlOutputTest, EscapesEveryByteAndLoadsNothing) {
  std::string page = Render(kFixture, {}, [](OutputFile& o) {
    return std::make_unique<HtmlRenderer>(o, "<FIXTURE>", false);
  });
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;document"), std::string::npos);
  EXPECT_NE(page.find("&amp; &lt;b&gt;bold?&lt;/b&gt;"), std::string::npos);
  EXPECT_NE(page.find("<title>&lt;FIXTURE&gt;</title>"), std::string::npos);
  for (const char* outside : {"http:", "https:", "src=", "url(", "@import"}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  EXPECT_NE(page.find("Content-Security-Policy"), std::string::npos);
  // One span per run of a colour, glyphs as Unicode, blink as a class.
  EXPECT_NE(page.find("<span class=\"fF b1\">White on blue, painted to the end" +
                      std::string(47, ' ') + "</span>\n"),
            std::string::npos);
  EXPECT_NE(page.find("<span class=\"f7 b0\">Box ╔═╗ █▒░ ☺ café"), std::string::npos);
  EXPECT_NE(page.find("<span class=\"fC b0 k\">Blink</span>"), std::string::npos);
  EXPECT_NE(page.find(".fC{color:#FF5555}"), std::string::npos);
  EXPECT_NE(page.find(".b6{background:#AA5500}"), std::string::npos);
  EXPECT_NE(page.find("<div class=\"break\">screen cleared</div>"), std::string::npos);
}

TEST(HtmlOutputTest, AnEmptyFirstRowIsKept) {
  // A parser drops one line end right after <pre>: the page must give it one
  // to drop, or a screen that starts with an empty line loses it.
  std::string page = Render("\r\n@CLS@\r\nx", {}, [](OutputFile& o) {
    return std::make_unique<HtmlRenderer>(o, "F", false);
  });
  EXPECT_NE(page.find("<pre class=\"screen\">\n\n</pre>"), std::string::npos) << page;
  EXPECT_NE(page.find("<pre class=\"screen\">\n\n<span"), std::string::npos) << page;
}

TEST(OutputNamesTest, SafeAndDistinctIgnoringCase) {
  OutputNames names("index.html");
  const std::pair<const char*, const char*> kCases[] = {
      {"C:\\PCB\\MAIN\\DIR1", "DIR1.html"},
      {"/srv/board/dir1", "dir1-2.html"},  // the file layer is case-blind
      {"INDEX", "INDEX-2.html"},           // the index page keeps its name
      {"C:BLT", "BLT.html"},
      {"gen/.hidden", "_.hidden.html"},
      {"..", "_...html"},
      {"a b<c>\"", "a_b_c__.html"},
      {"dir/", "_.html"},
  };
  for (const auto& [input, name] : kCases) EXPECT_EQ(names.For(input, ".html"), name) << input;
}

}  // namespace
