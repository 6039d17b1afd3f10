#include "pcbview/picture.h"

#include <ansilove.h>
#include <sys/mman.h>

#include <array>

void PictureRenderer::BeginFile(std::string_view) {
  total_rows_ = 0;
  screen_.clear();
}

void PictureRenderer::AddRow(const display::Cell* cells, int count) {
  ++total_rows_;
  if (total_rows_ > max_rows_) return;
  for (int c = 0; c < display::kColumns; ++c) {
    // Cells never written are blank and black.
    const display::Cell cell = c < count ? cells[c] : display::Cell{};
    screen_.push_back(static_cast<char>(cell.glyph));
    // A still picture shows a blinking cell in its visible phase.
    // libansilove would draw the blink bit as a bright background.
    screen_.push_back(static_cast<char>(cell.attribute & 0x7F));
  }
}

void PictureRenderer::OnRow(const display::Row& row) {
  AddRow(row.cells.data(), row.paint_width);
}

void PictureRenderer::OnPageBreak(display::PageBreak) {
  std::array<display::Cell, display::kColumns> rule;
  rule.fill(display::Cell{0xC4, 0x08});  // a dark grey line
  AddRow(rule.data(), display::kColumns);
}

bool PictureRenderer::Draw(std::string* png, std::string* error) const {
  ansilove_ctx context;
  ansilove_options options;
  if (ansilove_init(&context, &options) != 0) {
    *error = "libansilove cannot start";
    return false;
  }
  options.columns = display::kColumns;
  options.font = ANSILOVE_FONT_CP437;
  options.bits = 9;            // the VGA card's 9-pixel character cell
  // libansilove reads from ctx.buffer and unmaps it in ansilove_clean()
  // unless it is MAP_FAILED: it only borrows the rows here, and gets
  // MAP_FAILED back before cleaning.
  std::vector<char> screen = screen_;
  if (screen.empty()) screen.resize(kRowBytes, 0);  // an empty file: one black row
  context.buffer = reinterpret_cast<uint8_t*>(screen.data());
  context.length = screen.size();
  context.maplen = 0;
  const bool drawn = ansilove_binary(&context, &options) == 0;
  if (drawn) {
    png->assign(reinterpret_cast<const char*>(context.png.buffer),
                static_cast<size_t>(context.png.length));
  } else {
    const char* reason = ansilove_error(&context);
    *error = reason != nullptr ? reason : "libansilove cannot draw it";
  }
  context.buffer = static_cast<uint8_t*>(MAP_FAILED);
  ansilove_clean(&context);
  return drawn;
}
