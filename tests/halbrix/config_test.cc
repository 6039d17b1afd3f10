// Reading configuration files into the run's settings.
#include "halbrix/config.h"

#include <gtest/gtest.h>

#include <string>

#include "common/files/text_input.h"
#include "tests/support/board.h"

namespace {

using board_test::Board;

// Reads |bytes| as one configuration file into |settings|.
void Parse(const std::string& bytes, HeadingSettings& settings) {
  Board board;
  board.Write("H.CFG", bytes);
  TextInput file;
  ASSERT_TRUE(file.Open(board.Path("H.CFG")));
  ParseHeadingConfig(file, settings);
}

HeadingSettings ParseLine(const std::string& line) {
  HeadingSettings settings;
  Parse(line + "\r\n", settings);
  return settings;
}

TEST(ParseHeadingConfig, KeywordsAndTheirValues) {
  HeadingSettings s = ParseLine("cnames C:\\PCB\\CNAMES.@@@");
  EXPECT_TRUE(s.cnames_seen);
  EXPECT_EQ(s.cnames_path, "C:\\PCB\\CNAMES.@@@");

  s = ParseLine("PROCESS 1-9");
  EXPECT_TRUE(s.process_seen);
  EXPECT_EQ(s.process_list, "1-9");
  EXPECT_EQ(ParseLine("PROCESS1,2,3").process_list, "1,2,3");

  EXPECT_EQ(ParseLine("HDR 7").header_style, 7);
  EXPECT_EQ(ParseLine("HDR seven").header_style, 0);
  EXPECT_EQ(ParseLine("hdr 3").header_style, 3);
  EXPECT_EQ(ParseLine("OLDDAYS 14").days_old, 14);
  EXPECT_EQ(ParseLine("OLDDAYS 0").days_old, 0);
  EXPECT_TRUE(ParseLine("PUBLICUPLOAD NO").public_uploads);
  EXPECT_TRUE(ParseLine("FIXSIMTEL").fix_entries);
  EXPECT_EQ(ParseLine("  NAME   Example Board  ").board_name, "Example Board");
  // A start test also matches a longer word; the value is still cut by the
  // keyword's own length.
  EXPECT_EQ(ParseLine("NAMES Board").board_name, "S Board");
  // No separator is recognised: it becomes part of the value.
  EXPECT_EQ(ParseLine("CNAMES=X.@@@").cnames_path, "=X.@@@");
}

// The anywhere test looks inside values, and the first keyword of the table
// wins: the line is lost to the keyword that was meant.
TEST(ParseHeadingConfig, EarlierKeywordsWinInsideValues) {
  HeadingSettings s = ParseLine("CNAMES C:\\PCB\\START\\CNAMES.@@@");
  EXPECT_FALSE(s.cnames_seen);
  EXPECT_TRUE(s.cnames_path.empty());

  s = ParseLine("OUTPUT C:\\LISTS\\CNAMES.LST");
  EXPECT_FALSE(s.cnames_seen);

  s = ParseLine("PROCESS 1 ; see OLDDAYS");
  EXPECT_FALSE(s.process_seen);
  EXPECT_EQ(s.days_old, 0);  // "OLDDAYS" cut from "PROCESS 1 ; ..." is no number

  s = ParseLine("CNAMES C:\\PCB\\FIXSIMTEL.@@@");
  EXPECT_TRUE(s.fix_entries);
  EXPECT_FALSE(s.cnames_seen);
}

TEST(ParseHeadingConfig, LinesThatDoNothing) {
  for (const char* line : {"   ; PROCESS 5", "TITLE BANNER PAGE", "REPORTPCB C:\\PCB\\TOTALREPPCB.BLT",
                           "NAM", "INCDIRS 1-5", "", "   "}) {
    HeadingSettings s = ParseLine(line);
    EXPECT_FALSE(s.process_seen) << line;
    EXPECT_FALSE(s.cnames_seen) << line;
    EXPECT_TRUE(s.board_name.empty()) << line;
    EXPECT_EQ(s.header_style, 0) << line;
  }
}

TEST(ParseHeadingConfig, ReadsDosTextFiles) {
  HeadingSettings s;
  // CR alone ends a line; an LF that follows no CR is part of the line; a
  // 0x1A ends the file.
  Parse("NAME First\rHDR 4\r\nPROCESS 2\n3\r\x1A" "CNAMES Y\r\n", s);
  EXPECT_EQ(s.board_name, "First");
  EXPECT_EQ(s.header_style, 4);
  EXPECT_EQ(s.process_list, "2\n3");
  EXPECT_FALSE(s.cnames_seen);
}

TEST(ParseHeadingConfig, SettingsCarryOverBetweenFiles) {
  HeadingSettings s;
  Parse("NAME Board\r\nPROCESS 1\r\nCNAMES C.@@@\r\nFIXSIMTEL\r\nHDR 3\r\n", s);
  Parse("HDR 9\r\n\r\n", s);
  EXPECT_EQ(s.board_name, "Board");  // an empty line leaves it alone
  EXPECT_EQ(s.process_list, "1");
  EXPECT_TRUE(s.process_seen);
  EXPECT_TRUE(s.cnames_seen);
  EXPECT_TRUE(s.fix_entries);
  EXPECT_EQ(s.header_style, 9);
}

}  // namespace
