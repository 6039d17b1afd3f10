// The configuration language that the three batch programs share: keyword
// lines, ";" comments, no "=" syntax.  Each program gives its keywords as a
// table; the first row that matches a line takes it.
#ifndef COMMON_RUN_CONFIG_LINE_H_
#define COMMON_RUN_CONFIG_LINE_H_

#include <cstdint>
#include <span>
#include <string_view>

#include "common/text/short_string.h"
#include "common/text/text.h"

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

// The line of a configuration file as its keywords see it: trimmed of
// spaces.  A comment (";" first) or an empty line gives false.
bool ConfigLine(const ShortString& raw_line, ShortString* line);

enum class KeywordTest { kStart, kAnywhere };

// One row of a program's keyword table: the keyword, its test, and what
// the program does with the line.
template <typename Effect>
struct Keyword {
  std::string_view word;
  KeywordTest test;
  Effect effect;
};

// Whether |line| (and |upper_line|, the same upper-cased) is a line of
// |word| under |test|.
bool MatchesKeyword(std::string_view word, KeywordTest test, const ShortString& line,
                    const ShortString& upper_line);

// The first row of |table| that matches |line|, or null.  The order of a
// table is part of the language: the anywhere test also looks inside
// values, so a line "TITLE BANNER PAGE" is a BANNER line where BANNER comes
// first.
template <typename Effect>
const Keyword<Effect>* MatchKeyword(std::span<const Keyword<Effect>> table,
                                    const ShortString& line) {
  const ShortString upper = UpperCase(line);
  for (const Keyword<Effect>& row : table) {
    if (MatchesKeyword(row.word, row.test, line, upper)) return &row;
  }
  return nullptr;
}

// A number or a range of numbers in a list of them (PROCESS, INCDIRS).  An
// item holding "-" is a range of its first two words under "-" ("1-2-5"
// covers 1 to 2; "3-" is 3 to 0); a text that is no number stands for 0.
// The numbers are unsigned 16-bit, as conference and directory numbers are,
// and compare so: a range whose first number is above its last is empty.
struct NumberSpan {
  uint16_t first = 0;
  uint16_t last = 0;
  bool range = false;
  bool empty() const { return first > last; }
};
NumberSpan ParseNumberSpan(const ShortString& item);

#endif  // COMMON_RUN_CONFIG_LINE_H_
