#include "common/run/config_line.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
