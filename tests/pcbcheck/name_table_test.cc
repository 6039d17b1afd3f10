// The table of listed names: a name is found again in any letter case, with
// the place it was last listed at, also after the table has grown.
#include "pcbcheck/name_table.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// "F<i>.ZIP" in the letter case of |f|.
std::string Name(char f, int i) {
  std::string name(1, f);
  name += std::to_string(i);
  name += f == 'F' ? ".ZIP" : ".zip";
  return name;
}

TEST(PcbcheckNameTable, FindsEveryNameAgainWithItsLastPlace) {
  NameTable table;
  ListingPlace previous;
  // Many times the first capacity: the later names are kept in the memory
  // of the slots that the table left behind as it grew.
  const int kNames = 200000;
  for (int i = 0; i < kNames; ++i) {
    ASSERT_FALSE(table.Record(Name('F', i), {1, static_cast<uint32_t>(i)}, &previous));
  }
  EXPECT_EQ(table.size(), static_cast<size_t>(kNames));
  // Every one: the names that wrapped round the end of the table move too.
  for (int i = 0; i < kNames; ++i) {
    ASSERT_TRUE(table.Record(Name('f', i), {2, 7}, &previous)) << i;
    EXPECT_EQ(previous.directory, 1u);
    EXPECT_EQ(previous.line, static_cast<uint32_t>(i));
    ASSERT_TRUE(table.Record(Name('F', i), {3, 9}, &previous));
    EXPECT_EQ(previous.directory, 2u);
  }
  // Names that differ only past a shorter one, or by length, are not one.
  EXPECT_FALSE(table.Record("F1.ZI", {1, 1}, &previous));
  EXPECT_FALSE(table.Record("ABCDEFGHIJKL", {1, 1}, &previous));
  EXPECT_FALSE(table.Record("ABCDEFGHIJK", {1, 1}, &previous));
  // A NUL kept in a damaged line's name pads like the bytes past its end:
  // only the length tells the two apart.
  EXPECT_FALSE(table.Record(std::string_view("F1.ZIP\0", 7), {1, 1}, &previous));
  EXPECT_EQ(table.size(), static_cast<size_t>(kNames) + 4);
}

}  // namespace
