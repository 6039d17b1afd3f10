// The codes that PCBoard acts on when it shows a DIR file line: "@X" and
// two hexadecimal digits (a colour) and the @-macros of display files.
// Text from outside must hold neither, or a caller's screen does what the
// text says.
#ifndef PCBADD_SCREEN_CODES_H_
#define PCBADD_SCREEN_CODES_H_

#include <cstddef>
#include <string_view>

#include "common/text/colour_codes.h"

// The length of the @-macro token (display_macros.h: "@NAME@",
// "@NAME:nn@" ...) at the start of |text|; 0 when there is none.
size_t MacroTokenLength(std::string_view text);

// The first colour code or macro token in |text|, as a view of it; empty
// when there is none.
std::string_view FirstScreenCode(std::string_view text);

#endif  // PCBADD_SCREEN_CODES_H_
