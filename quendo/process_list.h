// The PROCESS list: conference numbers and ranges, in the order given.
#ifndef QUENDO_PROCESS_LIST_H_
#define QUENDO_PROCESS_LIST_H_

#include <cstdint>
#include <string_view>

// The conferences one item names: first to last, none when last < first.
struct ConferenceSpan {
  uint16_t first = 0;
  uint16_t last = 0;
  bool empty = false;
};

// Items are separated by any byte of code 44 (",") or less, so blanks,
// tabs and commas all work, and runs of them count as one.
int ProcessItemCount(std::string_view list);
// Item |number| (from 1) of the list as the span of conferences it names.
// An item holding "-" is a range of its first two words under "-" ("1-2-5"
// covers 1 to 2); the bounds compare as unsigned 16-bit numbers, as the
// conference numbers are.  A text that is no number stands for 0.
ConferenceSpan ProcessItem(std::string_view list, int number);

#endif  // QUENDO_PROCESS_LIST_H_
