/*
 * Reads configuration lines: each is trimmed, empty and comment lines are skipped, and keywords
 * are matched either at its start in either case or anywhere in its upper-cased form; values
 * follow the keyword's length, and list items become numbers or ranges.
 */
#include "common/run/config_line.h"

#include "common/text/text.h"

bool StartsWithKeyword(const ShortString& line, std::string_view keyword) {
  if (line.size() < keyword.size()) return false;
  for (size_t i = 0; i < keyword.size(); ++i) {
    // The size check keeps every index within the line.
    if (UpperChar(line.data()[i]) != UpperChar(keyword[i])) return false;
  }
  return true;
}

ShortString KeywordValue(const ShortString& line, std::string_view keyword) {
  // Copy starts at character size + 1, counted from 1: "BANNER  hi" with "BANNER" copies "  hi"
  // from character 7, which trims to "hi".
  return Trim(line.Copy(static_cast<int>(keyword.size()) + 1, ShortString::kMaxLength));
}

bool ConfigLine(const ShortString& raw_line, ShortString* line) {
  *line = Trim(raw_line);
  return !line->empty() && !line->Is(1, ';');
}

bool MatchesKeyword(std::string_view word, KeywordTest test, const ShortString& line,
                    const ShortString& upper_line) {
  return test == KeywordTest::kStart ? StartsWithKeyword(line, word)
                                     : ContainsKeyword(upper_line, word);
}

NumberSpan ParseNumberSpan(const ShortString& item) {
  NumberSpan span;
  // "-" is no word separator under ",", so it survives into the item.
  if (!item.Contains("-")) {
    span.first = span.last = static_cast<uint16_t>(StrToInt(item));
    return span;
  }
  span.range = true;
  span.first = static_cast<uint16_t>(StrToInt(ExtractWord(item, 1, '-')));
  span.last = static_cast<uint16_t>(StrToInt(ExtractWord(item, 2, '-')));
  return span;
}
