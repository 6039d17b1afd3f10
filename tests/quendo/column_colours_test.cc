/*
 * Checks InsertColumnColours, which puts the code of each active column colour in a TotalsSettings
 * in front of a fixed column of a 79-character row and ends the row with @X07. NumberedRow makes a
 * row whose characters show where each column sits. CodesBefore builds the expected text by
 * putting codes in front of 1-based columns of that bare row, so each case is just a list of
 * column and code pairs. The cases cover each colour alone and all together, the verbose shift of
 * the size column, rows shorter than those columns, and the 255-byte cut.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quendo/bulletins.h"

namespace {

// A 79-character row whose every column shows its own number's last digit.
std::string NumberedRow() {
  std::string row;
  // column % 10 repeats the digits 1 to 9 and then 0, so column 11 shows '1' and column 58 shows
  // '8'.
  for (int column = 1; column <= 79; ++column) row += static_cast<char>('0' + column % 10);
  return row;
}

// The row with |code| placed in front of each listed column (1-based).
std::string CodesBefore(const std::string& row,
                        const std::vector<std::pair<int, std::string>>& codes) {
  std::string result;
  // next moves through codes in step with the columns, so codes must be sorted by column; several
  // codes at one column are all inserted, in list order.
  size_t next = 0;
  // The loop runs one past the row's end, so a code at column 80 of a 79-byte row is placed after
  // its last character; a code listed beyond that column is never reached.
  for (int column = 1; column <= static_cast<int>(row.size()) + 1; ++column) {
    for (; next < codes.size() && codes[next].first == column; ++next) result += codes[next].second;
    if (column <= static_cast<int>(row.size())) result += row[column - 1];
  }
  return result;
}

struct ColourCase {
  bool number, description, files, size, verbose;
  std::vector<std::pair<int, std::string>> expected;  // column in the bare row, code
};

TEST(InsertColumnColours, EachColourStandsInFrontOfItsColumn) {
  const std::vector<ColourCase> cases = {
      {false, false, false, false, false, {{80, "@X07"}}},
      {true, false, false, false, false, {{1, "@X0F"}, {80, "@X07"}}},
      {false, true, false, false, false, {{11, "@X1E"}, {80, "@X07"}}},
      {false, false, true, false, false, {{48, "@X0B"}, {80, "@X07"}}},
      {false, false, false, true, false, {{58, "@X0C"}, {80, "@X07"}}},
      {false, false, false, true, true, {{61, "@X0C"}, {80, "@X07"}}},
      {true, true, true, true, false,
       {{1, "@X0F"}, {11, "@X1E"}, {48, "@X0B"}, {58, "@X0C"}, {80, "@X07"}}},
      {true, true, true, true, true,
       {{1, "@X0F"}, {11, "@X1E"}, {48, "@X0B"}, {61, "@X0C"}, {80, "@X07"}}},
  };
  const std::string row = NumberedRow();
  // Column 80 holds @X07 in every case, even when no colour is active, so the closing code does
  // not depend on the flags.
  for (const ColourCase& c : cases) {
    TotalsSettings settings;
    settings.verbose = c.verbose;
    settings.number_colour = {"@X0F", c.number};
    settings.description_colour = {"@X1E", c.description};
    settings.files_colour = {"@X0B", c.files};
    settings.size_colour = {"@X0C", c.size};
    // The failure message prints the four flags and verbose, to show which case broke.
    EXPECT_EQ(InsertColumnColours(ShortString(row), settings).str(), CodesBefore(row, c.expected))
        << c.number << c.description << c.files << c.size << " verbose " << c.verbose;
  }
}

TEST(InsertColumnColours, ShortRowsGetTheirCodesAppended) {
  TotalsSettings settings;
  settings.number_colour = {"@X0F", true};
  settings.files_colour = {"@X0B", true};
  // With an empty or short row, each active code is added in column order and followed by @X07;
  // the inactive description and size colours add nothing.
  EXPECT_EQ(InsertColumnColours(ShortString(""), settings), "@X0F@X0B@X07");
  EXPECT_EQ(InsertColumnColours(ShortString("ab"), settings), "@X0Fab@X0B@X07");
}

// Long colour codes push the row past 255 bytes: it keeps its first 255,
// and the closing code falls off.
TEST(InsertColumnColours, RowIsCutAt255Bytes) {
  TotalsSettings settings;
  settings.number_colour = {ShortString(std::string(100, 'n')), true};
  settings.description_colour = {ShortString(std::string(100, 'd')), true};
  std::string row = NumberedRow();
  std::string expected =
      std::string(100, 'n') + row.substr(0, 10) + std::string(100, 'd') + row.substr(10);
  EXPECT_EQ(InsertColumnColours(ShortString(row), settings).str(), expected.substr(0, 255));
}

}  // namespace
