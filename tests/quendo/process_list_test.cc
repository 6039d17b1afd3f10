#include "quendo/process_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The conferences that the whole list names, in order.
std::vector<int> Conferences(const std::string& list) {
  std::vector<int> numbers;
  for (int i = 1; i <= ProcessItemCount(list); ++i) {
    ConferenceSpan span = ProcessItem(list, i);
    if (span.empty) continue;
    for (int n = span.first; n <= span.last; ++n) numbers.push_back(n);
  }
  return numbers;
}

struct ListCase {
  std::string list;
  std::vector<int> conferences;
};

TEST(ProcessList, ItemsAndRangesInListOrder) {
  const std::vector<ListCase> cases = {
      {"1,3-5,2", {1, 3, 4, 5, 2}},
      {"5-3", {}},
      {"3-3", {3}},
      {"1 2", {1, 2}},
      {"1,\t 2,,", {1, 2}},
      {"2,2", {2, 2}},
      {"1-2-5", {1, 2}},  // a range takes its first two words
      {"", {}},
      {" , ,", {}},
      {"$A", {0}},         // "$" separates items: no hexadecimal here
      {"x,4", {0, 4}},     // no number: conference 0
      {"3-", {}},          // a missing bound is 0
      {"-2", {}},          // "-" makes it a range 2 to 0
      {"0;1", {0}},        // ";" does not separate items
      {"40000-1", {}},     // bounds compare unsigned: 40000 > 1
  };
  for (const ListCase& c : cases) {
    EXPECT_EQ(Conferences(c.list), c.conferences) << "list: " << c.list;
  }
}

TEST(ProcessList, NumbersAreSixteenBit) {
  ConferenceSpan span = ProcessItem("70000", 1);  // keeps the low 16 bits
  EXPECT_EQ(span.first, 4464);
  span = ProcessItem("65530-65535", 1);
  EXPECT_FALSE(span.empty);
  EXPECT_EQ(span.first, 65530);
  EXPECT_EQ(span.last, 65535);
}

}  // namespace
