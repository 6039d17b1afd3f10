#include "common/run/config_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text/text.h"

namespace {

TEST(ConfigLine, KeywordAtTheStartInEitherCase) {
  EXPECT_TRUE(StartsWithKeyword("CNAMES C:\\PCB\\CNAMES.@@@", "CNAMES"));
  EXPECT_TRUE(StartsWithKeyword("cNaMeS", "CNAMES"));
  EXPECT_TRUE(StartsWithKeyword("CNAMESX", "CNAMES"));  // no word boundary
  EXPECT_FALSE(StartsWithKeyword("CNAME", "CNAMES"));
  EXPECT_FALSE(StartsWithKeyword(" CNAMES", "CNAMES"));
  EXPECT_FALSE(StartsWithKeyword("", "HDR"));
  // Only ASCII letters fold: code page 437 letters compare as stored.
  EXPECT_FALSE(StartsWithKeyword("\x81", "\x9A"));
}

TEST(ConfigLine, ValueFollowsAsManyCharactersAsTheKeywordHas) {
  EXPECT_EQ(KeywordValue("CNAMES  C:\\PCB\\CNAMES.@@@  ", "CNAMES").str(), "C:\\PCB\\CNAMES.@@@");
  EXPECT_EQ(KeywordValue("HDR 3", "HDR").str(), "3");
  EXPECT_EQ(KeywordValue("HDR", "HDR").str(), "");
  EXPECT_EQ(KeywordValue("HDR\t3", "HDR").str(), "\t3");  // spaces only are trimmed
  // The anywhere test finds a keyword inside another keyword's value; the
  // value is still cut at the keyword's length from the start.
  ShortString line = "TITLE The OLDDAYS list";
  EXPECT_TRUE(ContainsKeyword(UpperCase(line), "OLDDAYS"));
  EXPECT_EQ(KeywordValue(line, "OLDDAYS").str(), "he OLDDAYS list");
}

TEST(ConfigLine, ColourValueNeedsACapitalX) {
  EXPECT_TRUE(HasColourCode("@X0F"));
  EXPECT_TRUE(HasColourCode("blue @X1F"));
  EXPECT_FALSE(HasColourCode("@x0F"));
  EXPECT_FALSE(HasColourCode(""));
}

// The numbers that a whole list names, items split at "," as the programs
// split PROCESS and INCDIRS.
std::vector<int> Numbers(const std::string& list) {
  std::vector<int> numbers;
  for (int i = 1; i <= WordCount(list, ','); ++i) {
    const NumberSpan span = ParseNumberSpan(ExtractWord(list, i, ','));
    for (int n = span.first; n <= span.last; ++n) numbers.push_back(n);
  }
  return numbers;
}

TEST(ConfigLine, NumbersAndRangesInListOrder) {
  const struct {
    std::string list;
    std::vector<int> numbers;
  } cases[] = {
      {"1,3-5,2", {1, 3, 4, 5, 2}},
      {"5-3", {}},
      {"3-3", {3}},
      {"1 2", {1, 2}},
      {"1,\t 2,,", {1, 2}},
      {"2,2", {2, 2}},
      {"1-2-5", {1, 2}},  // a range takes its first two words
      {"", {}},
      {" , ,", {}},
      {"$A", {0}},      // "$" separates items: no hexadecimal here
      {"x,4", {0, 4}},  // no number: 0
      {"3-", {}},       // a missing bound is 0
      {"-2", {}},       // "-" makes it a range 2 to 0
      {"0;1", {0}},     // ";" does not separate items
      {"40000-1", {}},  // bounds compare unsigned: 40000 > 1
  };
  for (const auto& c : cases) EXPECT_EQ(Numbers(c.list), c.numbers) << "list: " << c.list;
}

TEST(ConfigLine, SpansAreSixteenBit) {
  NumberSpan span = ParseNumberSpan("70000");  // keeps the low 16 bits
  EXPECT_FALSE(span.range);
  EXPECT_EQ(span.first, 4464);
  span = ParseNumberSpan("65530-65535");
  EXPECT_TRUE(span.range);
  EXPECT_FALSE(span.empty());
  EXPECT_EQ(span.first, 65530);
  EXPECT_EQ(span.last, 65535);
  EXPECT_TRUE(ParseNumberSpan("3-3").range);
}

enum class Seen { kName, kBanner, kTitle };
constexpr Keyword<Seen> kTable[] = {
    {"NAME", KeywordTest::kStart, Seen::kName},
    {"BANNER", KeywordTest::kAnywhere, Seen::kBanner},
    {"TITLE", KeywordTest::kStart, Seen::kTitle},
};

TEST(ConfigLine, TheFirstMatchingRowTakesTheLine) {
  const struct {
    std::string line;
    const Keyword<Seen>* row;
  } cases[] = {
      {"TITLE BANNER PAGE", &kTable[1]},  // the anywhere test looks into values
      {"title The Files", &kTable[2]},
      {"NAMES Board", &kTable[0]},  // a longer word that begins with NAME
      {"My NAME", nullptr},          // a start keyword must open the line
      {"banner c:\\x", &kTable[1]}, // the anywhere test upper-cases the line
      {"", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchKeyword<Seen>(kTable, ShortString(c.line)), c.row) << c.line;
  }
}

TEST(ConfigLine, CommentsAndEmptyLinesAreNoLines) {
  ShortString line;
  EXPECT_FALSE(ConfigLine("   ; PROCESS 5", &line));
  EXPECT_FALSE(ConfigLine("    ", &line));
  EXPECT_TRUE(ConfigLine("  HDR 3  ", &line));
  EXPECT_EQ(line.str(), "HDR 3");
  EXPECT_TRUE(ConfigLine("\tHDR 3", &line));  // a tab is no space to the keywords
}

}  // namespace
