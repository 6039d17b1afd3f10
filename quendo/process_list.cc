/*
 * Splits a PROCESS list into its items and turns one item into the span of conference numbers it
 * names.
 */
#include "quendo/process_list.h"

#include "common/text/text.h"

int ProcessItemCount(std::string_view list) { return WordCount(list, ','); }

ConferenceSpan ProcessItem(std::string_view list, int number) {
  ShortString item = ExtractWord(list, number, ',');
  ConferenceSpan span;
  if (!item.Contains("-")) {
    span.first = span.last = static_cast<uint16_t>(StrToInt(item));
    return span;
  }
  span.first = static_cast<uint16_t>(StrToInt(ExtractWord(item, 1, '-')));
  span.last = static_cast<uint16_t>(StrToInt(ExtractWord(item, 2, '-')));
  // Only a range can be empty: "9-3" gives first 9 and last 3.
  span.empty = span.first > span.last;
  return span;
}
