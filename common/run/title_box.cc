/*
 * Holds the identities of the suite's three programs and builds their 80-column title box. The box
 * has a border row, three content rows and a closing border row. Each content row places one logo
 * row at logo_column and one subtitle at subtitle_column. ShowTitleBox clears the screen and
 * writes the five rows at screen rows 1 to 5.
 */
#include "common/run/title_box.h"

#include "common/run/console.h"
#include "common/text/text.h"

const ProgramIdentity kVortain = {
    "Vortain",
    {"\xD2   \xC2 \xD6\xC4\xC4\xBF \xD6\xC4\xC4\xBF \xC4\xD2\xC4 \xD6\xC4\xC4\xBF \xC4\xD2\xC4 \xD6\xC4\xC4\xBF",
     "\xBA   \xB3 \xBA  \xB3 \xC7\xC4\xC2\xD9  \xBA  \xC7\xC4\xC4\xB4  \xBA  \xBA  \xB3",
     "\xD3\xC4\xC2\xC4\xD9 \xD3\xC4\xC4\xD9 \xD0  \xC1  \xD0  \xD0  \xC1 \xC4\xD0\xC4 \xD0  \xC1"},
    3,
    55,
    {"Vortain File List", "Creator.", ""},
};

const ProgramIdentity kHalbrix = {
    "Halbrix",
    {"\xD2  \xC2 \xD6\xC4\xC4\xBF \xD2   \xD6\xC4\xC4\xBF \xD6\xC4\xC4\xBF \xC4\xD2\xC4 \xD2   \xC2",
     "\xC7\xC4\xC4\xB4 \xC7\xC4\xC4\xB4 \xBA   \xC7\xC4\xC4\xB4 \xC7\xC4\xC2\xD9  \xBA   \xC7\xC4\xB4 ",
     "\xD0  \xC1 \xD0  \xC1 \xD3\xC4\xC4 \xD3\xC4\xC4\xD9 \xD0  \xC1 \xC4\xD0\xC4 \xD0   \xC1"},
    4,
    43,
    {"PCBoard File Directories Heading", "", ""},
};

const ProgramIdentity kQuendo = {
    "Quendo",
    {"\xD6\xC4\xC4\xBF  \xD2  \xC2 \xD6\xC4\xC4 \xD6\xC4\xC4\xBF \xD6\xC4\xC4\xBF \xD6\xC4\xC4\xBF",
     "\xBA  \xB3  \xBA  \xB3 \xC7\xC4  \xBA  \xB3 \xBA  \xB4 \xBA  \xB3",
     "\xD3\xC4\xC4\xC1\xC4 \xD3\xC4\xC4\xD9 \xD3\xC4\xC4 \xD0  \xC1 \xD3\xC4\xC4\xD9 \xD3\xC4\xC4\xD9"},
    4,
    43,
    {"PCBoard File Conferences Totalizer", "", ""},
};

ShortString CreditLine(const ProgramIdentity& program) {
  return ShortString(program.display_name) + " ver. 1.6";
}

ShortString TitleBoxRow(const ProgramIdentity& program, int row) {
  if (row == 1) return "\xDA" + Repeat('\xC4', 78) + "\xBF";
  if (row == 5) return "\xC0" + Repeat('\xC4', 78) + "\xD9";
  // Only rows 1 to 5 are meant: rows 2, 3 and 4 take logo and subtitle entries 0, 1 and 2.
  int content = row - 2;  // 0..2
  // Columns 2..79 of the screen hold the content; build it up to the
  // subtitle column, then fill to the closing bar at column 80.
  ShortString line = "\xB3";
  // The bar is column 1, so logo_column - 2 blanks follow it: for Halbrix, 4 - 2 = 2 blanks, and
  // the logo starts at column 4.
  line += PadRight("", program.logo_column - 2);
  line += program.logo[content];
  // Padding to subtitle_column - 1 characters puts the subtitle at that column: 42 characters,
  // then the subtitle at column 43.
  line = PadRight(line, program.subtitle_column - 1);
  line += program.subtitle[content];
  // 79 characters and the closing bar make the 80 of every row.
  line = PadRight(line, 79);
  line += "\xB3";
  return line;
}

void ShowTitleBox(const ProgramIdentity& program) {
  console::ClearScreen();
  for (int row = 1; row <= 5; ++row) {
    console::GotoXY(1, row);
    console::WriteLine(TitleBoxRow(program, row));
  }
}
