// The codes that PCBoard acts on when it shows a DIR file line: "@X" and
// two hexadecimal digits (a colour) and the @-macros of display files.
// Text from outside must hold neither, or a caller's screen does what the
// text says.
#ifndef PCBADD_SCREEN_CODES_H_
#define PCBADD_SCREEN_CODES_H_

#include <cstddef>
#include <string_view>

// True when |text| starts with "@X" and two hexadecimal digits (either
// case), as the display interpreter reads a colour code.
bool StartsWithColourCode(std::string_view text);
inline constexpr size_t kColourCodeLength = 4;

// The columns |text| takes on a caller's screen: its bytes, less the four
// of every colour code.
size_t ScreenColumns(std::string_view text);

// The length of the @-macro token (display_macros.h: "@NAME@",
// "@NAME:nn@" ...) at the start of |text|; 0 when there is none.
size_t MacroTokenLength(std::string_view text);

// The first colour code or macro token in |text|, as a view of it; empty
// when there is none.
std::string_view FirstScreenCode(std::string_view text);

#endif  // PCBADD_SCREEN_CODES_H_
