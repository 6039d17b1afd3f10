#include "pcbadd/entry_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "common/board/line_tests.h"

namespace {

TEST(EntryLines, TheColumnsOfTheWidestFields) {
  const EntryText entry =
      EntryLines("FILENAME.ZIP", kLargestListedSize, "12-31-04", "Text", EntryOptions{});
  ASSERT_EQ(entry.lines.size(), 1u);
  EXPECT_EQ(entry.lines[0], "FILENAME.ZIP999999999  12-31-04  Text");
  EXPECT_EQ(EntrySize(entry.lines[0]), 999999999);
  EXPECT_EQ(DirDate(entry.lines[0]), "12-31-04");
  EXPECT_EQ(EntryLines("A", 0, "01-02-03", "x", EntryOptions{}).lines[0],
            "A                   0  01-02-03  x");
}

TEST(EntryLines, ColourCodesTakeNoColumns) {
  // 45 columns of text and three codes: one line, 57 bytes of description.
  const std::string text = "@X0E" + std::string(20, 'a') + "@X07 " + std::string(24, 'b') + "@X00";
  const EntryText entry = EntryLines("A.ZIP", 1, "01-02-03", text, EntryOptions{});
  ASSERT_EQ(entry.lines.size(), 1u);
  EXPECT_EQ(entry.lines[0].substr(33), text);
}

TEST(EntryLines, NoLineIsLongerThanTheSuiteReads) {
  // Codes without end: each line keeps to 255 bytes, the codes that do not
  // fit are left out, the text is all there.
  std::string text;
  for (int i = 0; i < 200; ++i) text += "@X1Fa";
  const EntryText entry = EntryLines("A.ZIP", 1, "01-02-03", text, EntryOptions{100});
  std::string letters;
  for (const std::string& line : entry.lines) {
    EXPECT_LE(line.size(), 255u);
    for (char c : line.substr(33)) letters += c == 'a' ? "a" : "";
  }
  EXPECT_EQ(letters, std::string(200, 'a'));
}

}  // namespace
