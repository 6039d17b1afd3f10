// The HTML page in a real browser: headless Chromium takes a screenshot of
// a fixture's page, and the colours of chosen cells are checked against the
// VGA palette; its DOM shows that a <script> in the file did not run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "common/display/vga_palette.h"
#include "tests/pcbview/screen_reader.h"
#include "tests/support/board.h"

namespace {

using board_test::Board;
using pcbview_test::ToString;

// The browser: CHROMIUM, or chromium on PATH; empty when there is none.
std::string FindChromium() {
  if (const char* named = std::getenv("CHROMIUM")) return named;
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    for (const char* name : {"chromium", "chromium-browser"}) {
      std::string candidate = dirs.substr(start, end - start) + "/" + name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return std::string();
}

// Each row a block of one colour; row 2 half green, half brown; row 3 full
// blocks in light red; row 4 a script that marks the page if it runs.
std::string Fixture() {
  std::string bytes = "@X1F@CLREOL@\r\n@X4E@CLREOL@\r\n@X20" + std::string(40, ' ') +
                      "@X60@CLREOL@\r\n@X0C" + std::string(80, '\xDB') + "\r\n";
  bytes += "@X07<script>document.documentElement.setAttribute('data-ran','y'+'es')</script>\r\n";
  return bytes;
}

class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    chromium_ = FindChromium();
    if (chromium_.empty()) GTEST_SKIP() << "chromium is not installed (tools/setup installs it)";
    board_.Write("SCREEN.PCB", Fixture());
    board_test::RunResult page = board_.Run(board_test::PcbviewExe(), {"--html", "SCREEN.PCB"});
    ASSERT_EQ(page.exit_code, 0) << page.err;
    board_.Write("screen.html", page.out);
  }

  // Runs the browser on the page with |extra| arguments.
  board_test::RunResult Browse(std::vector<std::string> extra) {
    std::vector<std::string> args = {
        "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--disable-quic", "--hide-scrollbars", "--user-data-dir=" + board_.Path("profile"),
        "--window-size=900,400"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back("file://" + board_.Path("screen.html"));
    return board_.Run(chromium_, args, {}, 120);
  }

  std::string chromium_;
  Board board_;
};

TEST_F(BrowserTest, CellsShowTheVgaColours) {
  board_test::RunResult run = Browse({"--screenshot=" + board_.Path("shot.png")});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  pcbview_test::Picture shot = pcbview_test::DecodePng(board_.Read("shot.png"));
  ASSERT_EQ(shot.width, 900);

  // The grid starts where the blue row does, down the middle of the page.
  const auto& vga = vga::kPalette;
  const int row = 19;  // the page's cell height
  int top = -1;
  for (int y = 0; y < shot.height && top < 0; ++y) {
    if (shot.At(300, y) == vga[1]) top = y;
  }
  ASSERT_GE(top, 0) << "no blue row in the screenshot";
  const int left = 16;  // the page's padding
  auto at = [&](int x, int r) { return ToString(shot.At(x, top + r * row + row / 2)); };
  EXPECT_EQ(at(left + 5, 0), ToString(vga[1]));
  EXPECT_EQ(at(left + 700, 0), ToString(vga[1]));
  EXPECT_EQ(at(300, 1), ToString(vga[4]));
  EXPECT_EQ(at(left + 100, 2), ToString(vga[2]));
  EXPECT_EQ(at(left + 600, 2), ToString(vga[6]));
  EXPECT_EQ(at(300, 3), ToString(vga[12]));
  // Coloured rows meet without a gap.
  EXPECT_EQ(ToString(shot.At(300, top + row - 1)), ToString(vga[1]));
  EXPECT_EQ(ToString(shot.At(300, top + row)), ToString(vga[4]));
}

TEST_F(BrowserTest, AScriptInTheFileDoesNotRun) {
  board_test::RunResult run = Browse({"--dump-dom"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out.find("data-ran"), run.out.find("data-ran','y'+'es')")) << run.out;
  EXPECT_EQ(run.out.find("data-ran=\"yes\""), std::string::npos);
  EXPECT_NE(run.out.find("&lt;script&gt;document.documentElement"), std::string::npos);
}

}  // namespace
