// Test support: the rows of the display interpreter written compactly, so
// that a table of cases can say which cells each input must give.
//
// A row is "{XY}" where the colour changes to attribute XY, then the
// glyphs; "|" where the text ends and the painting of @CLREOL@ or ESC[K
// goes on.  A page break is the row "<CLS>" or "<MORE>".
#ifndef TESTS_SUPPORT_DISPLAY_ROWS_H_
#define TESTS_SUPPORT_DISPLAY_ROWS_H_

#include <cstdio>
#include <string>
#include <vector>

#include "common/display/display.h"

namespace display_test {

using Rows = std::vector<std::string>;

class RowsSink : public display::DisplaySink {
 public:
  Rows rows;

  void OnRow(const display::Row& row) override {
    std::string text;
    int last = -1;
    for (int c = 0; c < row.paint_width; ++c) {
      if (c == row.text_width) text += '|';
      const display::Cell& cell = row.cells[c];
      if (cell.attribute != last) {
        char code[8];
        std::snprintf(code, sizeof code, "{%02X}", cell.attribute);
        text += code;
        last = cell.attribute;
      }
      text += static_cast<char>(cell.glyph);
    }
    rows.push_back(text);
  }
  void OnPageBreak(display::PageBreak kind) override {
    rows.push_back(kind == display::PageBreak::kClearScreen ? "<CLS>" : "<MORE>");
  }
};

}  // namespace display_test

#endif  // TESTS_SUPPORT_DISPLAY_ROWS_H_
