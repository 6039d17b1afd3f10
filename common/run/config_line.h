// The keyword tests of the configuration language that the three programs
// share: keyword lines, ";" comments, no "=" syntax.
#ifndef COMMON_RUN_CONFIG_LINE_H_
#define COMMON_RUN_CONFIG_LINE_H_

#include <string_view>

#include "common/text/short_string.h"

// Start test: the line begins with |keyword|, each letter compared in either
// case.  A line shorter than the keyword never matches.
bool StartsWithKeyword(const ShortString& line, std::string_view keyword);
// Anywhere test: the upper-cased line holds |keyword| anywhere, also inside
// what was meant as the value of another keyword.
inline bool ContainsKeyword(const ShortString& upper_line, std::string_view keyword) {
  return upper_line.Contains(keyword);
}
// The value of a keyword line: the line less as many leading characters as
// |keyword| has (wherever the keyword was found), trimmed of spaces.
ShortString KeywordValue(const ShortString& line, std::string_view keyword);
// A colour value switches its colour on when it holds "@X" (capital X).
inline bool HasColourCode(const ShortString& value) { return value.Contains("@X"); }

#endif  // COMMON_RUN_CONFIG_LINE_H_
