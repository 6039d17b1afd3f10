// What the display interpreter hands out: character cells, finished rows
// of 80 of them, and page breaks, to a DisplaySink.
#ifndef COMMON_DISPLAY_CELLS_H_
#define COMMON_DISPLAY_CELLS_H_

#include <array>
#include <cstdint>

namespace display {

constexpr int kColumns = 80;

// The colour a display starts in: light grey on black.
constexpr uint8_t kDefaultAttribute = 0x07;

// One character cell: a code page 437 glyph and a PC text attribute (bits
// 0-3 the foreground, 4-6 the background, 7 blink), the byte that an @X
// code's two digits spell.
struct Cell {
  uint8_t glyph = ' ';
  uint8_t attribute = kDefaultAttribute;

  int foreground() const { return attribute & 0x0F; }
  int background() const { return (attribute >> 4) & 0x07; }
  bool blink() const { return (attribute & 0x80) != 0; }
  bool operator==(const Cell&) const = default;
};

// A finished row.  |text_width| counts the columns that glyphs, blanks of
// @POS@ and field padding reached; |paint_width| is at least that, and
// counts the columns @CLREOL@ and ESC[K painted as well.  Cells at and
// beyond |paint_width|, and cells that a cursor move skipped, were never
// written: they are blank and black.
struct Row {
  const std::array<Cell, kColumns>& cells;
  int text_width;
  int paint_width;
};

enum class PageBreak {
  kClearScreen,  // @CLS@ or ESC[2J
  kMore,         // @MORE@, @PAUSE@ or @WAIT@, when pages are marked
};

class DisplaySink {
 public:
  virtual ~DisplaySink() = default;
  virtual void OnRow(const Row& row) = 0;
  // Never sent before the first row or twice in a row: a screen cleared
  // while empty shows nothing new.
  virtual void OnPageBreak(PageBreak kind) = 0;
};

}  // namespace display

#endif  // COMMON_DISPLAY_CELLS_H_
