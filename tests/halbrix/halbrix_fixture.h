// Helpers shared by the halbrix tests: code page 437 text written with the
// glyphs themselves, and a one-conference board.
#ifndef TESTS_HALBRIX_HALBRIX_FIXTURE_H_
#define TESTS_HALBRIX_HALBRIX_FIXTURE_H_

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/board.h"

namespace halbrix_test {

// |utf8| with every box-drawing or shading glyph turned into its code page
// 437 byte; ASCII stays.  Lets expected headings be written as they look.
std::string Cp437(std::string_view utf8);
// |count| copies of |glyph|, still UTF-8 (for lines that go through Cp437).
std::string Rep(std::string_view glyph, int count);

// Fields as the formatting rules make them, written independently of the
// program: cut to |width|, then filled with blanks.
std::string PadR(const std::string& text, int width);
std::string PadL(const std::string& text, int width);
std::string Centre(const std::string& text, int width);       // both sides
std::string CentreFront(const std::string& text, int width);  // in front only

// The text with "@X" and the two characters after it removed.
std::string StripCodes(std::string text);
// The lines of |bytes| split at CR LF (the last line end is required).
std::vector<std::string> SplitCrLf(const std::string& bytes);

// A board with conference 0 ("MAIN", DIR.LST listing DIR1 "Utilities") and
// a configuration H.CFG with the given extra lines.
void WriteSimpleBoard(const board_test::Board& board, const std::vector<std::string>& dir1_lines,
                      const std::vector<std::string>& extra_config = {});
board_test::RunResult RunHalbrix(const board_test::Board& board,
                                 const std::vector<std::string>& args = {"H.CFG"});

// The console text of a fatal error.
std::string FatalText(const std::string& message);

}  // namespace halbrix_test

#endif  // TESTS_HALBRIX_HALBRIX_FIXTURE_H_
