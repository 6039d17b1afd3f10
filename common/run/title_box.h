// The title box at the top of the screen, and the identity of a program.
#ifndef COMMON_RUN_TITLE_BOX_H_
#define COMMON_RUN_TITLE_BOX_H_

#include "common/text/short_string.h"

struct ProgramIdentity {
  const char* display_name;  // "Vortain"
  const char* logo[3];       // block letters, code page 437, three rows
  int logo_column;           // screen column of the logo's first character
  int subtitle_column;       // screen column of the subtitle
  const char* subtitle[3];   // one text per content row ("" for none)
};

// The display name and " ver. 1.6".
ShortString CreditLine(const ProgramIdentity& program);
// The five rows of the box, each exactly 80 characters.
ShortString TitleBoxRow(const ProgramIdentity& program, int row);
// Clears the screen and draws the box from column 1 of row 1; the cursor
// ends at column 1 of row 6.
void ShowTitleBox(const ProgramIdentity& program);

// The three programs of the suite.
extern const ProgramIdentity kVortain;
extern const ProgramIdentity kHalbrix;
extern const ProgramIdentity kQuendo;

#endif  // COMMON_RUN_TITLE_BOX_H_
