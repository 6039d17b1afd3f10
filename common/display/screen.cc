/*
 * Draws on a ring of 25 rows whose start, top_, advances as rows scroll off. ScrollOut sends the
 * top rows to the sink through Emit, clears them and moves top_ and bottom_; rows below bottom_
 * are cleared without being sent. A page break waits in pending_break_ and goes out just before
 * the next emitted row, so a break that no row follows is never sent.
 */
#include "common/display/screen.h"

#include <algorithm>

#include "common/display/vga_palette.h"

namespace display {

namespace {

// Foreground and background traded, bright and blink bits in place: what
// reverse video shows.
uint8_t Reversed(uint8_t attribute) {
  // Example 0x1E gives 0x69: the bright bit 0x08 stays on the new foreground, and the blink bit
  // 0x80 stays on the new background.
  return static_cast<uint8_t>((attribute & 0x88) | (attribute & 0x07) << 4 |
                              (attribute >> 4 & 0x07));
}

// The PC colour of ANSI colour |ansi| (0-7): the orders differ by two swaps,
// so the table is its own inverse.
int PcColour(int ansi) { return vga::kAnsiOrder[ansi]; }

}  // namespace

void Screen::SetAttribute(uint8_t attribute) {
  attribute_ = rendition_ = attribute;
  reverse_ = false;
}

// Changes apply to rendition_, and reverse video is applied once, at the end, so "7;31" and "31;7"
// give the same attribute.
void Screen::SelectGraphicRendition(const int* params, int count) {
  static constexpr int kReset = 0;
  if (count == 0) params = &kReset, count = 1;
  for (int i = 0; i < count; ++i) {
    const int p = params[i];
    switch (p) {
      case 0:
        rendition_ = kDefaultAttribute;
        reverse_ = false;
        break;
      case 1:
        rendition_ |= 0x08;
        break;
      case 5:
        rendition_ |= 0x80;
        break;
      case 7:
        reverse_ = true;
        break;
      case 22:
        rendition_ &= 0xF7;
        break;
      case 25:
        rendition_ &= 0x7F;
        break;
      case 27:
        reverse_ = false;
        break;
      case 30: case 31: case 32: case 33: case 34: case 35: case 36: case 37: case 39:
        // Only the low three bits change, so bright survives a colour change; 39 sets foreground
        // 7, and 49 sets background 0 with blink kept.
        rendition_ = static_cast<uint8_t>((rendition_ & 0xF8) | (p == 39 ? 7 : PcColour(p - 30)));
        break;
      case 40: case 41: case 42: case 43: case 44: case 45: case 46: case 47: case 49:
        rendition_ =
            static_cast<uint8_t>((rendition_ & 0x8F) | (p == 49 ? 0 : PcColour(p - 40)) << 4);
        break;
      default:
        break;
    }
  }
  attribute_ = reverse_ ? Reversed(rendition_) : rendition_;
}

void Screen::Put(uint8_t glyph) {
  // Column 80 is a pending wrap: the row breaks only when another glyph comes, so 80 glyphs and a
  // line end make one row.
  if (column_ == kColumns) EndLine();  // the glyph wraps
  ScreenRow& row = Current();
  row.cells[column_] = Cell{glyph, attribute_};
  ++column_;
  row.text_width = std::max(row.text_width, column_);
  row.paint_width = std::max(row.paint_width, column_);
  Used();
}

void Screen::PutRun(const char* glyphs, size_t size) {
  while (size > 0) {
    if (column_ == kColumns) EndLine();
    ScreenRow& row = Current();
    const size_t n = std::min(size, static_cast<size_t>(kColumns - column_));
    Cell* cell = &row.cells[column_];
    for (size_t i = 0; i < n; ++i) cell[i] = Cell{static_cast<uint8_t>(glyphs[i]), attribute_};
    column_ += static_cast<int>(n);
    row.text_width = std::max(row.text_width, column_);
    row.paint_width = std::max(row.paint_width, column_);
    Used();
    glyphs += n;
    size -= n;
  }
}

void Screen::PutRunIn(uint8_t attribute, const char* glyphs, size_t size) {
  const uint8_t shown = attribute_;
  attribute_ = attribute;
  PutRun(glyphs, size);
  attribute_ = shown;
}

void Screen::PutBlanks(int count) {
  for (int i = 0; i < count; ++i) Put(' ');
}

void Screen::MoveTo(int column) {
  column = std::min(column, kColumns);
  // Example: with the cursor in column 4 (column_ 3), MoveTo(10) puts 6 blanks in the current
  // colour and leaves it at column 10.
  if (column - 1 > column_) PutBlanks(column - 1 - column_);
}

void Screen::ClearToEnd() {
  if (column_ == kColumns) return;
  ScreenRow& row = Current();
  for (int c = column_; c < kColumns; ++c) row.cells[c] = Cell{' ', attribute_};
  // Glyphs right of the cursor are gone.
  row.text_width = std::min(row.text_width, column_);
  // Painted to the edge so that the current background shows across the row, while text_width
  // drops to the cursor.
  row.paint_width = kColumns;
  Used();
}

void Screen::EndLine() {
  Used();
  column_ = 0;
  if (more_pending_) {
    // The page ends with this row: it and the rows above go out, then the
    // break.
    more_pending_ = false;
    // Sends the rows down to and including the prompt's row; bottom_ keeps rows never used from
    // going out.
    ScrollOut(row_ + 1);
    row_ = 0;
    pending_break_ = PageBreak::kMore;
    rows_since_break_ = false;
    return;
  }
  LineFeed();
}

void Screen::LineFeed() {
  if (row_ < kScreenRows - 1) {
    ++row_;
  } else {
    ScrollOut(1);
  }
}

void Screen::ClearScreen() {
  const bool more = more_pending_;
  more_pending_ = false;
  ScrollOut(kScreenRows);
  row_ = column_ = 0;
  // When nothing has been sent since the last break, no break is set, so a file that starts with a
  // clear gives no break before its first row.
  if (!rows_since_break_) return;
  if (more) {
    // The prompt's row was the last before the clear: one break, the
    // prompt's.
    pending_break_ = PageBreak::kMore;
    rows_since_break_ = false;
  } else {
    pending_break_ = PageBreak::kClearScreen;
  }
}

void Screen::MarkPageEnd() {
  if (!AtRowStart()) {
    more_pending_ = true;
    return;
  }
  ScrollOut(row_);
  row_ = 0;
  // At a row start, the rows above end the page; a break is set only after rows were sent and when
  // none is waiting.
  if (rows_since_break_ && !pending_break_) pending_break_ = PageBreak::kMore;
}

void Screen::Finish() {
  more_pending_ = false;
  ScrollOut(kScreenRows);
  row_ = column_ = 0;
}

void Screen::SetCursor(int row, int column) {
  row_ = std::clamp(row, 0, kScreenRows - 1);
  column_ = std::clamp(column, 0, kColumns - 1);
}

void Screen::MoveCursor(int rows, int columns) {
  // From a pending wrap, a move counts from column 80 itself, so one step left lands in column 79.
  SettleColumn();
  SetCursor(row_ + rows, column_ + columns);
}

void Screen::SaveCursor() {
  saved_row_ = row_;
  saved_column_ = std::min(column_, kColumns - 1);
}

void Screen::RestoreCursor() { SetCursor(saved_row_, saved_column_); }

void Screen::ScrollOut(int count) {
  for (int r = 0; r < count; ++r) {
    ScreenRow& row = RowAt(r);
    // Example: with bottom_ 3, ScrollOut(25) sends rows 0-3, clears all 25 and sets bottom_ to -1;
    // only the painted cells need clearing.
    if (r <= bottom_) Emit(row);
    for (int c = 0; c < row.paint_width; ++c) row.cells[c] = Cell{};
    row.text_width = row.paint_width = 0;
  }
  top_ = (top_ + count) % kScreenRows;
  bottom_ = std::max(bottom_ - count, -1);
}

void Screen::Emit(const ScreenRow& row) {
  if (pending_break_) {
    sink_.OnPageBreak(*pending_break_);
    pending_break_.reset();
  }
  sink_.OnRow(Row{row.cells, row.text_width, row.paint_width});
  rows_since_break_ = true;
}

}  // namespace display
