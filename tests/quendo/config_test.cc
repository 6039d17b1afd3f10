#include "quendo/config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/text_input.h"
#include "tests/support/board.h"

namespace {

using board_test::Board;

// The settings that differ from a fresh record, one word each, so that a
// case also fails when a line sets a field it should not touch.
std::string Describe(const TotalsSettings& s) {
  std::string text;
  auto add = [&text](const std::string& word) { text += (text.empty() ? "" : " ") + word; };
  auto path = [&](const char* name, bool seen, const ShortString& value) {
    if (seen) add(std::string(name) + "[" + value.str() + "]");
  };
  auto colour = [&](const char* name, const ColumnColour& c) {
    if (c.code.empty() && !c.active) return;
    add(std::string(name) + "[" + c.code.str() + (c.active ? "]on" : "]off"));
  };
  path("pcb", s.colour_enabled, s.colour_path);
  path("ascii", s.plain_enabled, s.plain_path);
  path("process", s.process_seen, s.process_list);
  path("cnames", s.cnames_seen, s.cnames_path);
  path("frame", !s.frame_colour.empty(), s.frame_colour);
  path("title", !s.title_colour.empty(), s.title_colour);
  colour("num", s.number_colour);
  colour("desc", s.description_colour);
  colour("size", s.size_colour);
  colour("files", s.files_colour);
  if (s.public_uploads) add("public");
  if (s.verbose) add("verbose");
  path("name", !s.board_name.empty(), s.board_name);
  return text;
}

struct LineCase {
  std::string line;
  std::string effect;
};

TEST(ApplyTotalsConfigLine, EachLineHasItsEffect) {
  const std::vector<LineCase> cases = {
      {"cnames C:\\PCB\\CNAMES.@@@", "cnames[C:\\PCB\\CNAMES.@@@]"},
      {"TOTALREPPCBC:\\BULL\\TOTALS.PCB", "pcb[C:\\BULL\\TOTALS.PCB]"},
      {"CNAMES = C:\\PCB\\CNAMES.@@@", "cnames[= C:\\PCB\\CNAMES.@@@]"},
      {"   ; PROCESS 1", ""},
      {"PROCESS 1 ; all", "process[1 ; all]"},
      {"  TotalRepAscii   C:\\Out Dir\\T.TXT  ", "ascii[C:\\Out Dir\\T.TXT]"},
      {"TOTALREPASCII", "ascii[]"},
      {"\tPROCESS 1", ""},  // only spaces are trimmed
      {"PROCESS\t1\t", "process[\t1\t]"},
      {"FRAMECOL @X01", "frame[@X01]"},
      {"TITCOL 0E no code", "title[0E no code]"},
      {"NUMREPCOL @X0F", "num[@X0F]on"},
      {"NUMREPCOL @x0F", "num[@x0F]off"},
      {"DESCREPCOL blue @X1E", "desc[blue @X1E]on"},
      {"SIZEREPCOL @X0C", "size[@X0C]on"},
      {"FILEREPCOL @X0B", "files[@X0B]on"},
      {"PUBLICUPLOAD no", "public"},
      {"VERBOSEBULLETINS NO", "verbose"},
      {"NAME   The  Board  ", "name[The  Board]"},
      {"nameplate x", "name[plate x]"},  // NAME is known by four letters
      {"NAM", ""},
      {"OLDDAYS 10", ""},  // another program's keyword
      {"", ""},
  };
  for (const LineCase& c : cases) {
    TotalsSettings settings;
    ApplyTotalsConfigLine(ShortString(c.line), settings);
    EXPECT_EQ(Describe(settings), c.effect) << "line: " << c.line;
  }
}

// Every file adds to the same record; nothing is ever reset.
TEST(ParseTotalsConfig, SettingsCarryOverBetweenFiles) {
  Board board;
  board.WriteLines("A.CFG", {"; first file", "TOTALREPPCB A.PCB", "TITCOL @X0E",
                             "NUMREPCOL @X0F", "PUBLICUPLOAD", "PROCESS 1"});
  board.WriteLines("B.CFG", {"NUMREPCOL 0F", "PROCESS 2-3", "CNAMES CNAMES.@@@"});
  TotalsSettings settings;
  for (const char* name : {"A.CFG", "B.CFG"}) {
    TextInput config;
    ASSERT_TRUE(config.Open(board.Path(name)));
    ParseTotalsConfig(config, settings);
  }
  EXPECT_EQ(Describe(settings),
            "pcb[A.PCB] process[2-3] cnames[CNAMES.@@@] title[@X0E] num[0F]off public");
}

// A line longer than 255 bytes is split by the line reader, and the rest is
// read as a line of its own.
TEST(ParseTotalsConfig, OverlongLineRestIsALineOfItsOwn) {
  Board board;
  board.WriteLines("A.CFG", {"NAME " + std::string(250, 'x') + "#PROCESS 7"});
  TotalsSettings settings;
  TextInput config;
  ASSERT_TRUE(config.Open(board.Path("A.CFG")));
  ParseTotalsConfig(config, settings);
  EXPECT_EQ(settings.board_name, std::string(250, 'x'));
  EXPECT_EQ(settings.process_list, "7");
}

}  // namespace
