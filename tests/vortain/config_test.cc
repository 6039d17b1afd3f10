// Reading configuration lines into ListSettings, and the checks of the
// required keywords.
#include "vortain/config.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/run/run_end.h"
#include "tests/support/board.h"

namespace {

// One configuration line and the assertions run on the settings it produces.
struct LineCase {
  std::string line;
  std::function<void(const ListSettings&)> check;
};

// Starts from default-constructed settings on every call, so each check sees only what its own
// line changed and no case leaks into the next.
ListSettings Parsed(const std::string& line) {
  ListSettings settings;
  ParseListConfigLine(ShortString(line), settings);
  return settings;
}

// The table pins down keyword matching. It ignores case ("cnames", "process 12", "names of the
// board"). The value is the rest of the line after the keyword's length, trimmed, so
// "OUTPUTC:\..." still parses and "OUTPUT = X" keeps the "= ".
TEST(ParseListConfig, HandlesEachLineAsTheKeywordTableSays) {
  const std::vector<LineCase> cases = {
      {"cnames C:\\PCB\\CNAMES.@@@",
       [](const ListSettings& s) {
         EXPECT_EQ(s.cnames_path, "C:\\PCB\\CNAMES.@@@");
         EXPECT_TRUE(s.cnames_seen);
       }},
      {"OUTPUTC:\\LISTS\\ALL.LST", [](const ListSettings& s) { EXPECT_EQ(s.output_path, "C:\\LISTS\\ALL.LST"); }},
      {"OUTPUT = C:\\LISTS\\ALL.LST",
       [](const ListSettings& s) { EXPECT_EQ(s.output_path, "= C:\\LISTS\\ALL.LST"); }},
      {"   ; OUTPUT X.LST", [](const ListSettings& s) { EXPECT_FALSE(s.output_seen); }},
      {"OLDDAYS 7 days",
       [](const ListSettings& s) {
         // "7 days" is not a whole number, so days_old keeps its default of 0, yet the keyword
         // still counts as seen.
         EXPECT_EQ(s.days_old, 0);
         EXPECT_TRUE(s.days_old_seen);
       }},
      {"OLDDAYS -1", [](const ListSettings& s) { EXPECT_EQ(s.NewFileDays(), 65535); }},
      {"HDR 12",
       [](const ListSettings& s) {
         EXPECT_EQ(s.header_style, 12);
         EXPECT_TRUE(s.header_style_seen);
       }},
      // The value is cut by the keyword's length: "S 3" is no number.
      {"HDRS 3",
       [](const ListSettings& s) {
         // The failed number leaves the default while the seen flag is raised, and that flag is
         // what CheckListSettings looks at.
         EXPECT_EQ(s.header_style, 0);
         EXPECT_TRUE(s.header_style_seen);
       }},
      {"COMPRESSPATH C:\\ARC",
       [](const ListSettings& s) {
         // A trailing backslash is added only when missing; a trailing tab is dropped before that,
         // and a bare keyword leaves just "\". Naming the keyword turns compression on.
         EXPECT_EQ(s.compress_path, "C:\\ARC\\");
         EXPECT_TRUE(s.compress_on);
       }},
      {"COMPRESSPATH C:\\ARC\\", [](const ListSettings& s) { EXPECT_EQ(s.compress_path, "C:\\ARC\\"); }},
      {"COMPRESSPATH C:\\ARC\t", [](const ListSettings& s) { EXPECT_EQ(s.compress_path, "C:\\ARC\\"); }},
      {"COMPRESSPATH", [](const ListSettings& s) { EXPECT_EQ(s.compress_path, "\\"); }},
      {"NUMREPCOL @X0F",
       [](const ListSettings& s) {
         // Across these cases only the upper-case "@X" prefix turns a colour on. "@x0F" and
         // "plain" keep their text but leave it off.
         EXPECT_EQ(s.number_colour.text, "@X0F");
         EXPECT_TRUE(s.number_colour.on);
       }},
      {"NUMREPCOL @x0F",
       [](const ListSettings& s) {
         EXPECT_EQ(s.number_colour.text, "@x0F");
         EXPECT_FALSE(s.number_colour.on);
       }},
      {"SHORTFORMAT NO", [](const ListSettings& s) { EXPECT_TRUE(s.short_format); }},
      {"FOOTER C:\\PCB\\FOOT.TXT",
       [](const ListSettings& s) {
         // A line whose keyword is not in the table raises neither the output nor the banner
         // flags.
         EXPECT_FALSE(s.output_seen);
         EXPECT_FALSE(s.banner_on);
       }},
      {"TITLE BANNER PAGE",
       [](const ListSettings& s) {
         // Two lines whose text merely contains BANNER set the banner path and not the setting of
         // their leading keyword. The value is the line cut by BANNER's six letters and then
         // trimmed.
         EXPECT_EQ(s.banner_path, "BANNER PAGE");
         EXPECT_TRUE(s.banner_on);
         EXPECT_TRUE(s.list_title.empty());
       }},
      {"OUTPUT C:\\LISTS\\BANNER.TXT",
       [](const ListSettings& s) {
         EXPECT_EQ(s.banner_path, "C:\\LISTS\\BANNER.TXT");
         EXPECT_FALSE(s.output_seen);
       }},
      {"REPORTPCB C:\\PCB\\HOTFILES.PCB",
       [](const ListSettings& s) {
         // The line contains HOTFILES, which is taken ahead of REPORTPCB. Cutting the eight
         // letters of HOTFILES from the line start leaves "B C:\...", and the report bulletin
         // stays off.
         EXPECT_EQ(s.hotfiles_path, "B C:\\PCB\\HOTFILES.PCB");
         EXPECT_FALSE(s.report_pcb_on);
       }},
      {"NAM", [](const ListSettings& s) { EXPECT_TRUE(s.board_name.empty()); }},
      {"names of the board", [](const ListSettings& s) { EXPECT_EQ(s.board_name, "s of the board"); }},
      {"OUTPUT",
       [](const ListSettings& s) {
         // A bare keyword is seen with an empty value; the driver tests show an empty output path
         // sends the list to standard output.
         EXPECT_TRUE(s.output_path.empty());
         EXPECT_TRUE(s.output_seen);
       }},
      {"  INCDIRS 3, 1-2  ",
       [](const ListSettings& s) {
         // Blanks around the whole line are trimmed while the inner spaces of the value are kept.
         EXPECT_EQ(s.incdirs, "3, 1-2");
         EXPECT_TRUE(s.incdirs_seen);
       }},
      {"process 12", [](const ListSettings& s) { EXPECT_EQ(s.conference, 12); }},
      {"TITCOL @X1F", [](const ListSettings& s) { EXPECT_TRUE(s.title_colour.on); }},
      {"PUBLICUPLOAD", [](const ListSettings& s) { EXPECT_TRUE(s.public_upload); }},
      {"MIXCASE", [](const ListSettings& s) { EXPECT_TRUE(s.mix_case); }},
      {"SIZESINKB", [](const ListSettings& s) { EXPECT_TRUE(s.sizes_in_kb); }},
  };
  for (const LineCase& c : cases) {
    // Tags any failure with the line under test.
    SCOPED_TRACE(c.line);
    c.check(Parsed(c.line));
  }
}

// Settings accumulate over several ParseListConfig calls on the same object. A later file replaces
// only the keywords it names (OLDDAYS 5 becomes 0), and the rest stay from the earlier file.
TEST(ParseListConfig, LaterLinesAndFilesOnlyOverride) {
  board_test::Board board;
  board.WriteLines("A.CFG", {"REPORTPCB FIRST.PCB", "TITCOL @X0F", "OLDDAYS 5", "SHORTFORMAT"});
  board.WriteLines("B.CFG", {"OLDDAYS 0", "TITCOL plain"});
  ListSettings settings;
  for (const char* name : {"A.CFG", "B.CFG"}) {
    TextInput config;
    // Aborts the whole test if a written file can't be opened, rather than parsing nothing.
    ASSERT_TRUE(config.Open(board.Path(name)));
    ParseListConfig(config, settings);
  }
  EXPECT_EQ(settings.report_pcb_path, "FIRST.PCB");
  EXPECT_TRUE(settings.report_pcb_on);
  EXPECT_TRUE(settings.short_format);
  EXPECT_EQ(settings.days_old, 0);
  // A colour is tested again each time it is named: the second file turns
  // it off, keeping the text.
  EXPECT_EQ(settings.title_colour.text, "plain");
  EXPECT_FALSE(settings.title_colour.on);
}

// Parses the lines into fresh settings and runs the check. Returns the RunEnd message, expecting
// exit code 99, or "" when the check passes.
std::string CheckMessage(const std::vector<std::string>& lines) {
  ListSettings settings;
  for (const std::string& line : lines) ParseListConfigLine(ShortString(line), settings);
  try {
    CheckListSettings(settings);
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.exit_code, 99);
    return end.message;
  }
  return "";
}

// The checks run in a fixed order: output, days old, directory to process, CNAMES, header. So each
// case omits one keyword and supplies every keyword checked before it.
TEST(CheckListSettings, ReportsTheFirstMissingKeyword) {
  EXPECT_EQ(CheckMessage({"OLDDAYS 0", "PROCESS 0", "CNAMES C", "HDR 1"}),
            "Output file list is not specified in configuration");
  EXPECT_EQ(CheckMessage({"OUTPUT L", "PROCESS 0", "CNAMES C"}),
            "Days Old is not specified in configuration");
  EXPECT_EQ(CheckMessage({"OUTPUT L", "OLDDAYS 0", "HDR 1"}),
            "Directory to process is not specified in configuration");
  EXPECT_EQ(CheckMessage({"OUTPUT L", "OLDDAYS 0", "PROCESS 0", "HDR 1"}),
            "Can't open CNAMES.@@@ file specified in configuration");
  EXPECT_EQ(CheckMessage({"OUTPUT L", "OLDDAYS 0", "PROCESS 0", "CNAMES C"}),
            "Header type is not specified in configuration");
  // Bare keywords with no usable values pass, since only the seen flags are checked.
  EXPECT_EQ(CheckMessage({"OUTPUT", "OLDDAYS x", "PROCESS", "CNAMES", "HDR"}), "");
}

}  // namespace
