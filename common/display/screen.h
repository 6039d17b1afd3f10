// The caller's screen as the interpreter draws on it: the last 25 rows of
// a page that grows downwards, the cursor, the colour, and the page breaks.
//
// A display file is a long page: PCBoard sends it line after line, and the
// caller's 25 rows scroll.  The window holds the 25 rows that the cursor
// can still reach, the rows of the screen as the caller has it now.  Row 1
// of the screen is the window's top row.  A line end or a wrap on the
// last row scrolls: the top row leaves the screen, can no longer change,
// and goes to the sink.  Cursor moves (ANSI) stay inside the window, so
// that art drawn upwards within the screen lands where it belongs; a move
// past an edge stops at the edge, as ANSI.SYS does.  A clear screen, and a
// More? prompt when pages are marked, end the page: the rows above go to
// the sink before the break.  At the end, the rows down to the last one
// written or ended go out.
//
// Memory is the 25 rows, whatever the file; every call takes a time
// bounded by a row's width.
#ifndef COMMON_DISPLAY_SCREEN_H_
#define COMMON_DISPLAY_SCREEN_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "common/display/cells.h"

namespace display {

constexpr int kScreenRows = 25;

class Screen {
 public:
  explicit Screen(DisplaySink& sink) : sink_(sink) {}

  // The colour.  An @X code sets the whole attribute (and ends reverse
  // video); @X00 saves it and @XFF restores it.
  uint8_t attribute() const { return attribute_; }
  void SetAttribute(uint8_t attribute);
  void SaveColour() { saved_colour_ = attribute_; }
  void RestoreColour() { SetAttribute(saved_colour_); }
  // ANSI's SGR with |count| parameters (none: a reset), as ANSI.SYS reads
  // them: 0 reset, 1 bright foreground, 5 blink, 7 reverse, 22, 25 and 27
  // undo them, 30-37 and 40-47 the colours in ANSI's order, 39 and 49 the
  // default ones.  Others are ignored.
  void SelectGraphicRendition(const int* params, int count);

  // True when the cursor is in column 1 of a row that holds nothing.
  bool AtRowStart() const { return column_ == 0 && Current().paint_width == 0; }

  // Writes at the cursor in the current colour.  A glyph after column 80
  // wraps to the next row first.
  void Put(uint8_t glyph);
  void PutRun(const char* glyphs, size_t size);
  // The same in |attribute|, the colour left as it was.
  void PutRunIn(uint8_t attribute, const char* glyphs, size_t size);
  void PutBlanks(int count);
  // @POS: blanks up to |column| (1-80); nothing when the cursor is there
  // or past it.
  void MoveTo(int column);
  // @CLREOL@ and ESC[K: the rest of the row painted in the current colour.
  void ClearToEnd();
  // A line end: column 1 of the next row; the row is finished, even empty.
  void EndLine();
  // @CLS@ and ESC[2J: a page break, then an empty screen with the cursor
  // at its top left.
  void ClearScreen();
  // A More? prompt: the page ends with the row that holds it, or before
  // the row when the prompt starts it (nothing of the row is shown yet).
  void MarkPageEnd();
  // The end of the display: the rows still on the screen.  A page break
  // with no row after it is dropped.
  void Finish();

  // ANSI cursor moves, 0-based and clamped to the screen; none scrolls.
  void SetCursor(int row, int column);
  void MoveCursor(int rows, int columns);
  void SaveCursor();
  void RestoreCursor();

 private:
  struct ScreenRow {
    std::array<Cell, kColumns> cells{};
    int text_width = 0;
    int paint_width = 0;
  };

  ScreenRow& RowAt(int row) { return rows_[(top_ + row) % kScreenRows]; }
  const ScreenRow& Current() const { return rows_[(top_ + row_) % kScreenRows]; }
  ScreenRow& Current() { return RowAt(row_); }
  // The cursor leaves the row downwards: scrolls on the last row.
  void LineFeed();
  // Sends the top |count| rows (those down to the last used one) and
  // shifts the rest up; the cursor is the caller's to place.
  void ScrollOut(int count);
  void Emit(const ScreenRow& row);
  void Used() {
    if (row_ > bottom_) bottom_ = row_;
  }
  // A pending wrap ends where the cursor is moved: column 80 is the last.
  void SettleColumn() {
    if (column_ == kColumns) column_ = kColumns - 1;
  }

  DisplaySink& sink_;
  std::array<ScreenRow, kScreenRows> rows_{};
  int top_ = 0;      // rows_ index of screen row 1
  int row_ = 0;      // 0-24
  int column_ = 0;   // 0-80; at 80 the next glyph wraps
  int bottom_ = -1;  // the last row written or ended; -1 for none
  int saved_row_ = 0;
  int saved_column_ = 0;

  uint8_t attribute_ = kDefaultAttribute;  // as shown
  uint8_t rendition_ = kDefaultAttribute;  // before reverse video
  bool reverse_ = false;
  uint8_t saved_colour_ = kDefaultAttribute;

  bool rows_since_break_ = false;
  bool more_pending_ = false;
  std::optional<PageBreak> pending_break_;
};

}  // namespace display

#endif  // COMMON_DISPLAY_SCREEN_H_
