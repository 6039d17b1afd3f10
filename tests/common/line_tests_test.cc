#include "common/board/line_tests.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/text/text.h"
#include "tests/support/board.h"

namespace {

using board_test::EntryLine;

std::string S(const ShortString& text) { return text.str(); }
ShortString L(std::string_view line) { return ShortString(line); }

// A line from its column groups: the name padded to columns 1-12, the size
// right-aligned in 13-21, then the gap, the date and the rest as given.
std::string Columns(const std::string& name, const std::string& size, const std::string& gap,
                    const std::string& date, const std::string& rest) {
  std::string line = name;
  line.resize(12, ' ');
  line += std::string(size.size() < 9 ? 9 - size.size() : 0, ' ') + size;
  return line + gap + date + rest;
}

// A line and what a test should say of it.
struct LineCase {
  std::string line;
  bool expected;
};

// An entry line of exactly |length| characters (cut or filled with
// description letters).
std::string EntryOfLength(size_t length) {
  std::string line = EntryLine("FILE.ZIP", 1234, "03-05-96", "");
  line.resize(length, 'd');
  return line;
}

TEST(StripColourCodes, RemovesFourBytesFromEveryCapitalX) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"@X0FHello @X07World", "Hello World"},
      {"@x0Fkeep", "@x0Fkeep"},  // a lower-case x is no code
      {"abc@X", "abc"},           // a code cut short takes the rest
      {"abc@X0", "abc"},
      {"abc@X0F", "abc"},
      {"@X", ""},
      {"@XZZtext", "text"},  // any two characters go with the "@X"
      // The search starts again from the beginning: a deletion that forms
      // a new "@X" removes it too.
      {"@@X0FX07z", "z"},
      {"a@@X1FX2E@X30b", "ab"},
      {"", ""},
      {"no codes @ X", "no codes @ X"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(S(StripColourCodes(L(in))), out) << in;
}

TEST(IsEntryLine, NeedsThirtyFourCharactersAndTheRulesInOrder) {
  EXPECT_FALSE(IsEntryLine(L(EntryOfLength(33))));
  EXPECT_TRUE(IsEntryLine(L(EntryOfLength(34))));
  EXPECT_TRUE(IsEntryLine(L(EntryLine("FILE.ZIP", 1234, "03-05-96", "A tool"))));

  const std::vector<LineCase> cases = {
      // Rule 2: "il" in columns 2 and 3, whatever follows.
      {EntryLine("Filename", 1, "03-05-96", "a heading"), false},
      {EntryLine("FILENAME", 1, "03-05-96", "capitals are a file"), true},
      {EntryLine("files.zip", 1, "03-05-96", "lower case too"), false},
      // Rule 3: a "%" line.
      {EntryLine("%C:\\X.HEA", 1, "03-05-96", "reference"), false},
      // Rule 4: digits in 21 and 24, "-" in 26 and 29.
      {EntryLine("A.ZIP", 0, "12-31-69", "size 0"), true},
      {EntryLine("A.ZIP", 5, "1X-XX-XX", "only the tested columns count"), true},
      {Columns("A.ZIP", "12 ", "  ", "03-05-96", "  size not ending in column 21"), false},
      {Columns("A.ZIP", "123", "  ", "03-05-96", " description in column 33"), true},
      {Columns("A.ZIP", "123", "  ", "03/05/96", "  wrong separators"), false},
      {Columns("A.ZIP", "123", "  ", "03-05-96", ""), false},
      {Columns("A.ZIP", "123", "   ", "03-05-96", "  date one column late"), false},
      {Columns("A.ZIP", "123", " ", "03-05-96", "  separators in 25 and 28"), false},
      // Rule 5: DELETE in 24-29 stands for the date, size or not.
      {EntryLine("GONE.ZIP", 1234, "DELETED", "was here"), true},
      {EntryLine("GONE.ZIP", 1234, "DELETE", "was here"), true},
      {Columns("GONE.ZIP", "", "  ", "DELETE", "    no size"), true},
      {EntryLine("GONE.ZIP", 1234, "deleted", "lower case"), false},
      {EntryLine("%GONE.ZIP", 1234, "DELETED", "rule 3 comes first"), false},
      // Continuation and uploader lines.
      {std::string(31, ' ') + "| more of the description", false},
      {std::string(33, ' ') + "Uploaded by: Someone", false},
  };
  for (const LineCase& c : cases) EXPECT_EQ(IsEntryLine(L(c.line)), c.expected) << c.line;
}

TEST(IsListableLine, DropsHeadingsRulesAndDisplayLines) {
  const std::vector<LineCase> cases = {
      {"Filename   Size      Date    Description", false},
      {"FILENAME   Size      Date    Description", true},
      {"Filenam", true},
      {"========", false},
      {"=======  ", true},
      {"%C:\\PCB\\DIR1.HEA", false},
      {"!C:\\PCB\\BANNER.PCB", false},
      {"!C:\\PCB\\BANNER.pcb", false},
      {"!SHOW.TXT", true},
      {"!no dot here p", true},
      {" !BANNER.PCB", true},
      {"- a display line", false},
      {"-- a rule", true},
      {"-", true},
      {"", true},
      {EntryLine("A.ZIP", 1, "03-05-96", "file.pcb"), true},
  };
  for (const LineCase& c : cases) EXPECT_EQ(IsListableLine(L(c.line)), c.expected) << c.line;
}

TEST(IsUploaderLine, UploaderOrAllThreeStatistics) {
  const std::vector<LineCase> cases = {
      {std::string(33, ' ') + "Uploaded by: John Smith", true},
      {"uPlOaDeD bY: x", true},
      {"Uploaded by John", false},
      {"Files: 12  Oldest: 01-01-96  Newest: 03-05-96", true},
      {"newest: x files: y oldest: z", true},
      {"Files: 12  Newest: 03-05-96", false},
      {"Files 12 Oldest 01-01-96 Newest 03-05-96", false},
      {"", false},
      // A marker may end any of several ":"s, or lie inside a longer word.
      {"Note:Uploaded by:x", true},
      {"PROFILES: 3  OLDEST: a  NEWEST: b", true},
  };
  for (const LineCase& c : cases) EXPECT_EQ(IsUploaderLine(L(c.line)), c.expected) << c.line;
}

TEST(IsUploaderLine, AgreesWithSearchingTheUpperCasedLine) {
  // Lines pieced together from parts of the markers, in any case and order.
  const std::vector<std::string> pieces = {"uploaded by:", "UPLOADED BY", "Uploaded", " by:",
                                           "files:", "Oldest:", "NEWEST:", "Files", ":", " ",
                                           "x", "newest", "@X0F"};
  std::mt19937 random(1996);
  for (int i = 0; i < 20000; ++i) {
    // Every other line from column 34, where uploads write their marker.
    std::string text(i % 2 == 0 ? 0 : 33, ' ');
    for (int n = static_cast<int>(random() % 9); n > 0; --n) text += pieces[random() % pieces.size()];
    ShortString upper = UpperCase(text);
    bool expected = upper.Contains("UPLOADED BY:") ||
                    (upper.Contains("FILES:") && upper.Contains("OLDEST:") && upper.Contains("NEWEST:"));
    ASSERT_EQ(IsUploaderLine(L(text)), expected) << text;
  }
}

TEST(SizeInKLine, RoundsUpIntoColumns13To21) {
  struct Case {
    int64_t bytes;
    const char* kilobytes;
  };
  const std::vector<Case> cases = {
      {1, "1"},       {1024, "1"},        {1025, "2"},           {0, "0"},
      {1048576, "1,024"}, {999999999, "976,563"},
      {-5000, "-3"},  // rounded toward zero, as the division does
  };
  for (const Case& c : cases) {
    std::string line = EntryLine("A.ZIP", c.bytes, "03-05-96", "Desc");
    // The figure right-aligned in 13-21, "k" in 22, the date still in 24.
    EXPECT_EQ(S(SizeInKLine(L(line))), Columns("A.ZIP", c.kilobytes, "k ", "03-05-96", "  Desc"))
        << c.bytes;
  }
  // A size field in hexadecimal reads as StrToLong reads it; the largest
  // still fits the nine columns.
  EXPECT_EQ(S(SizeInKLine(L(Columns("A.ZIP", "$7FFFFFFF", "  ", "03-05-96", "  x")))),
            Columns("A.ZIP", "2,097,152", "k ", "03-05-96", "  x"));
  // Leading control bytes go, so does a field that is no number.
  EXPECT_EQ(S(SizeInKLine(L(Columns("A.ZIP", "\t    2048", "  ", "03-05-96", "  x")))),
            Columns("A.ZIP", "2", "k ", "03-05-96", "  x"));
  EXPECT_EQ(S(SizeInKLine(L(Columns("A.ZIP", "1,234", "  ", "03-05-96", "  x")))),
            Columns("A.ZIP", "0", "k ", "03-05-96", "  x"));
}

TEST(SizeInKLine, KeepsAtMost81Characters) {
  std::string description(100, 'd');
  std::string line = EntryLine("A.ZIP", 2048, "03-05-96", description);
  ShortString result = SizeInKLine(L(line));
  ASSERT_EQ(result.length(), 81);
  EXPECT_EQ(S(result), Columns("A.ZIP", "2", "k ", "03-05-96", "  " + std::string(48, 'd')));
  // A line of exactly 81 characters keeps them all.
  line = EntryLine("A.ZIP", 2048, "03-05-96", std::string(48, 'e'));
  EXPECT_EQ(SizeInKLine(L(line)).length(), 81);
  // So does a long line of 255.
  line = EntryLine("A.ZIP", 2048, "03-05-96", std::string(222, 'f'));
  EXPECT_EQ(SizeInKLine(L(line)).length(), 81);
}

TEST(EntrySize, ReadsTheTrimmedSizeColumns) {
  EXPECT_EQ(EntrySize(L(EntryLine("A.ZIP", 1234, "03-05-96", "x"))), 1234);
  EXPECT_EQ(EntrySize(L(EntryLine("A.ZIP", 999999999, "03-05-96", "x"))), 999999999);
  EXPECT_EQ(EntrySize(L(EntryLine("A.ZIP", 0, "03-05-96", "x"))), 0);
  EXPECT_EQ(EntrySize(L(Columns("A.ZIP", "1,234", "  ", "03-05-96", "  x"))), 0);
  EXPECT_EQ(EntrySize(L(Columns("A.ZIP", "1234     ", "  ", "03-05-96", "  x"))), 1234);
  // Only spaces are trimmed here, unlike the kilobyte rewrite.
  EXPECT_EQ(EntrySize(L(Columns("A.ZIP", "\t    1234", "  ", "03-05-96", "  x"))), 0);
  EXPECT_EQ(EntrySize(L(Columns("A.ZIP", "-1234", "  ", "03-05-96", "  x"))), -1234);
  EXPECT_EQ(EntrySize(L(Columns("A.ZIP", "$1F", "  ", "03-05-96", "  x"))), 31);
  EXPECT_EQ(EntrySize(L(Columns("A.ZIP", "12 34", "  ", "03-05-96", "  x"))), 0);
  EXPECT_EQ(EntrySize(L("A.ZIP")), 0);
  EXPECT_EQ(EntrySize(L(Columns("A.ZIP", "12", "", "", ""))), 12);
}

TEST(DirDate, TakenOnlyWithADigitInColumn24) {
  std::string line = EntryLine("A.ZIP", 1, "03-05-96", "x");
  EXPECT_TRUE(HasDirDate(L(line)));
  EXPECT_EQ(S(DirDate(L(line))), "03-05-96");
  EXPECT_FALSE(HasDirDate(L(EntryLine("A.ZIP", 1, "DELETED", "x"))));
  EXPECT_FALSE(HasDirDate(L(Columns("A.ZIP", "1", "  ", "", ""))));
  EXPECT_EQ(S(DirDate(L(Columns("A.ZIP", "", "  ", "03-0", "")))), "03-0");
}

}  // namespace
