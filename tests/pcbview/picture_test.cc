// The PNG output, decoded with libpng: its size and the colours of chosen
// cells.  A cell is 9 x 16 pixels, as on a VGA screen.
#include <gtest/gtest.h>

#include "common/display/include_files.h"
#include "pcbview/picture.h"
#include "tests/pcbview/screen_reader.h"

namespace {

using pcbview_test::CellHas;
using pcbview_test::kCellHeight;
using pcbview_test::kCellWidth;
using pcbview_test::Picture;
using pcbview_test::ToString;

Picture Draw(std::string_view bytes, PictureRenderer* picture) {
  display::MemorySource source(bytes);
  display::FileIncludeOpener includes;
  picture->BeginFile("FIXTURE");
  display::ShowDisplay(source, FileIdentity{}, {}, includes, *picture);
  picture->EndFile();
  std::string png, error;
  EXPECT_TRUE(picture->Draw(&png, &error)) << error;
  return pcbview_test::DecodePng(png);
}

TEST(PictureTest, DrawsTheCellsInTheVgaPalette) {
  PictureRenderer renderer(PictureRenderer::kDefaultRows);
  Picture p = Draw(pcbview_test::kFixture, &renderer);
  // Four rows, the rule of the cleared screen, the second page.
  ASSERT_EQ(p.width, 80 * kCellWidth);
  ASSERT_EQ(p.height, 6 * kCellHeight);
  const auto& vga = vga::kPalette;
  const int middle = kCellHeight / 2;
  // @CLREOL@ painted row 0 blue to the last column; row 5 grey.
  EXPECT_EQ(ToString(p.At(79 * kCellWidth + 4, middle)), ToString(vga[1]));
  EXPECT_EQ(ToString(p.At(60 * kCellWidth + 4, 5 * kCellHeight + middle)), ToString(vga[7]));
  // The full block of row 1 is light grey through; the glyphs of "White"
  // are white, "bright" yellow, "Blink" light red on black (a still
  // picture does not blink, and the high bit is no bright background).
  EXPECT_EQ(ToString(p.At(8 * kCellWidth + 4, kCellHeight + middle)), ToString(vga[7]));
  EXPECT_TRUE(CellHas(p, 0, 0, vga[15]));
  EXPECT_TRUE(CellHas(p, 38, 1, vga[14]));
  EXPECT_TRUE(CellHas(p, 45, 1, vga[12]));
  EXPECT_FALSE(CellHas(p, 45, 1, vga[8]));
  // @X00 ... @XFF: "cyan" light green on cyan, " again" yellow on red.
  EXPECT_TRUE(CellHas(p, 13, 2, vga[10]));
  EXPECT_EQ(ToString(p.At(13 * kCellWidth, 2 * kCellHeight)), ToString(vga[3]));
  EXPECT_EQ(ToString(p.At(17 * kCellWidth, 2 * kCellHeight)), ToString(vga[4]));
  // The page break is a dark grey rule; cells never written are black.
  EXPECT_TRUE(CellHas(p, 40, 4, vga[8]));
  EXPECT_EQ(ToString(p.At(79 * kCellWidth + 4, 3 * kCellHeight + middle)), ToString(vga[0]));
}

TEST(PictureTest, ALongFileIsCutToItsFirstRows) {
  std::string lines;
  for (int i = 0; i < 30; ++i) lines += "@X1Fline\r\n";
  PictureRenderer renderer(12);
  Picture p = Draw(lines, &renderer);
  EXPECT_EQ(renderer.TotalRows(), 30);
  EXPECT_EQ(renderer.DrawnRows(), 12);
  EXPECT_EQ(p.height, 12 * kCellHeight);

  PictureRenderer empty(12);
  Picture none = Draw("", &empty);
  EXPECT_EQ(none.height, kCellHeight);  // an empty file is one black row
  EXPECT_EQ(ToString(none.At(5, 5)), ToString(vga::kPalette[0]));
}

}  // namespace
