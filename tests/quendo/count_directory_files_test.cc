/*
 * Writes byte strings to a file and checks that CountDirectoryFiles counts only the real entry
 * lines, adds up their sizes, and closes the file it was given. The cases cover empty input,
 * end-of-text bytes, lines without a description, a DELETE date, a size with a comma, heading and
 * display lines, and a total too big for 32 bits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/text_input.h"
#include "quendo/walk.h"
#include "tests/support/board.h"

namespace {

using board_test::Board;
using board_test::CrLf;
using board_test::EntryLine;

struct CountCase {
  std::string bytes;
  int32_t entries;
  // The total is 64-bit because the large case adds up to more than 32 bits can hold.
  int64_t bytes_total;
};

TEST(CountDirectoryFiles, CountsEntryLinesAndTheirSizes) {
  const std::string entry = EntryLine("A.ZIP", 1000, "03-01-26", "a tool");
  // Three entries of 999999999 bytes add up to 2999999997, which is more than int32's 2147483647.
  const std::string big = EntryLine("B.ZIP", 999999999, "03-01-26", "big");
  const std::vector<CountCase> cases = {
      {"", 0, 0},
      {"\x1A", 0, 0},
      {entry, 1, 1000},                  // no line end
      {CrLf({entry}) + "\x1A", 1, 1000},
      // The first line is read before the end is tested, so the lines
      // behind a leading end-of-text byte are still read.
      {std::string(1, '\x1A').append(CrLf({entry})), 1, 1000},
      {CrLf({entry.substr(0, 33)}), 0, 0},  // no description: no entry
      {CrLf({EntryLine("C.ZIP", 250, "DELETE", "gone")}), 1, 250},
      {CrLf({EntryLine("D.ZIP", 0, "03-01-26", "x").replace(12, 9, "    1,234")}), 1, 0},
      {CrLf({"Filename     Size      Date    Description", "=========", entry,
             EntryLine("- E.ZIP", 5, "03-01-26", "display line"),
             EntryLine("%F.ZIP", 5, "03-01-26", "display line"), "   | more"}),
       1, 1000},
      {CrLf({big, big, big}), 3, 2999999997},  // beyond 32 bits
  };
  // A single Board is used for every case; each case overwrites DIR before it opens the file
  // again.
  Board board;
  for (const CountCase& c : cases) {
    board.Write("DIR", c.bytes);
    TextInput file;
    ASSERT_TRUE(file.Open(board.Path("DIR")));
    DirectoryCount count = CountDirectoryFiles(file, "DIR");
    EXPECT_EQ(count.entries, c.entries) << c.bytes;
    EXPECT_EQ(count.bytes, c.bytes_total) << c.bytes;
    // The count must close the file on every input, even an empty one.
    EXPECT_FALSE(file.IsOpen());
  }
}

}  // namespace
