#include "vortain/held_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/board.h"

namespace {

// Held lines come out where they are written, after what was written
// meanwhile; more than can be held is dropped and said so, never cut.
TEST(HeldLines, FollowWhatIsWrittenAfterThem) {
  board_test::Board board;
  TextOutput out;
  HeldLines held;
  ASSERT_TRUE(out.Replace(board.Path("OUT.TXT")));
  out.WriteLine("title");
  held.Clear();
  held.WriteLine(std::string("held\0", 5));
  EXPECT_TRUE(held.complete());
  out.WriteLine("heading");
  held.WriteTo(out);

  held.Clear();
  const std::string line(999, 'x');
  for (size_t size = 0; size <= HeldLines::kCapacity; size += line.size() + 2) held.WriteLine(line);
  EXPECT_FALSE(held.complete());
  held.Clear();
  EXPECT_TRUE(held.complete());
  out.WriteLine("end");
  held.WriteTo(out);
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(board.Read("OUT.TXT"), "title\r\nheading\r\nheld \r\nend\r\n");
}

}  // namespace
