// The descriptions that real archives and lists hold, from the raw text to
// the finished lines of the DIR file entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/board/line_tests.h"
#include "pcbadd/description_text.h"
#include "pcbadd/entry_lines.h"

namespace {

// The columns of the first entry line in front of the description: 10 + 6 + 5 + 2 + 8 + 2 = 33
// characters. Adding 45 description columns gives the 78-column limit checked below.
constexpr const char* kPrefix = "SAMPLE.ZIP      12345  03-15-95  ";
// 31 blanks and "|", 32 characters. Lines adds a blank after it, so continuation text also starts
// at column 33 and ends by column 78.
constexpr const char* kBar = "                               |";

// One table row: a raw description, the expected text of each entry line, and the options; by
// default colours are removed and at most 10 lines are kept.
struct Case {
  const char* what;
  std::string raw;
  std::vector<std::string> pieces;  // the description columns of each line
  bool keep_colours = false;
  int max_lines = 10;
};

// The lines an entry of SAMPLE.ZIP with these description pieces has.
std::vector<std::string> Lines(const std::vector<std::string>& pieces) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i == 0) {
      lines.push_back(kPrefix + pieces[0]);
    } else {
      // A blank description line becomes the bare bar, with no trailing blank after the "|".
      lines.push_back(pieces[i].empty() ? std::string(kBar) : kBar + (" " + pieces[i]));
    }
  }
  return lines;
}

// The on-screen width of a line: "@X" codes take no column.
size_t ScreenWidth(const std::string& line) {
  size_t width = line.size();
  // Each "@X" counts as a four-character code, for example "@X0E"; the search resumes past those
  // four characters.
  for (size_t at = line.find("@X"); at != std::string::npos; at = line.find("@X", at + 4))
    width -= 4;
  return width;
}

std::string Numbered(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "Line " + std::to_string(i) + "\r\n";
  return text;
}

// 45 columns, the description width at which the table's long lines wrap.
const std::string k45(45, 'x');

// Each row runs through CleanDescription and then EntryLines, the same path a real archive's text
// takes.
const Case kCases[] = {
    {"plain DIZ", "SAMPLE 1.0 - a sample program\r\nfor the pcbadd tests.\r\n",
     {"SAMPLE 1.0 - a sample program", "for the pcbadd tests."}},
    {"long line wrapped at blanks",
     "This line is much longer than the forty-five columns that a description may take",
     {"This line is much longer than the forty-five", "columns that a description may take"}},
    {"word longer than the width is cut", std::string(50, 'x') + " end",
     {k45, "xxxxx end"}},
    {"exactly the width", k45 + "\r\nnext", {k45, "next"}},
    {"ANSI art", "\x1b[1;33mHELLO\x1b[0m \x1b[5Cworld\x1b]0;title\x07!\x1b(B\x1b" "7",
     {"HELLO world!"}},
    {"@X codes removed", "@X0ESAMPLE@X07 program @x1f@XZZ", {"SAMPLE program @x1f@XZZ"}},
    {"@X codes kept", "@X0ESAMPLE@X07 program", {"@X0ESAMPLE@X07 program"}, true},
    {"@-macros removed", "Call now! @HANGUP@@CLS@Hi @USER@, @BOARDNAME:20C@ @POS:79@rules",
     {"Call now! Hi ,  rules"}},
    {"a removed code leaves no other", "safe: @HANG@X1FUP@ @@X1FX1F!", {"safe: X1FUP@ !"}},
    {"a kept code never closes a macro", "@CLS@X1Fok", {"X1Fok"}, true},
    {"text that only looks like codes", "mail me: bob@example.com, 50 @ $1, @5 @ 6",
     {"mail me: bob@example.com, 50 @ $1, @5 @ 6"}},
    {"blank lines squeezed", "\r\n\r\nFirst\r\n\r\n\r\n\r\nSecond\r\n   \r\n\r\n",
     {"First", "", "Second"}},
    {"more lines than the limit", Numbered(12),
     {"Line 1", "Line 2", "Line 3", "Line 4", "Line 5", "Line 6", "Line 7", "Line 8",
      "Line 9", "Line 10"}},
    {"a cut never ends in a blank line", "One\r\n\r\nTwo\r\n\r\nThree", {"One", "", "Two"},
     false, 4},
    {"CP437 box drawing kept", "\xC9\xCD\xCD\xBB\r\n\xBA Hi \xBA\r\n\xC8\xCD\xCD\xBC",
     {"\xC9\xCD\xCD\xBB", "\xBA Hi \xBA", "\xC8\xCD\xCD\xBC"}},
    {"UTF-8 turned into CP437",
     "\xEF\xBB\xBF" "Caf\xC3\xA9 \xE2\x94\x80\xE2\x94\x80 \xE2\x82\xAC" "5 \xE2\x98\xBA",
     {"Caf\x82 \xC4\xC4 ?5 ?"}},
    {"control characters", std::string("Bell\x07 NUL\0 DEL\x7F end", 20), {"Bell NUL DEL end"}},
    {"tabs to the next multiple of 8", "A\tB\tC", {"A       B       C"}},
    {"text after the end mark", "Shown\x1AHidden", {"Shown"}},
    {"indentation kept, trailing blanks dropped", "   Centred art   \n  second  ",
     {"   Centred art", "  second"}},
    {"lone CR and LF end lines", "One\rTwo\nThree", {"One", "Two", "Three"}},
    {"an unended string sequence ends with its line", "A\x1b]0;title\r\nB", {"A", "B"}},
    {"wrapped lines lose their indentation",
     "    This line is much longer than the forty-five columns",
     {"    This line is much longer than the", "forty-five columns"}},
};

TEST(DescriptionCases, FromRawTextToEntryLines) {
  for (const Case& c : kCases) {
    std::string cleaned;
    CleanDescription(c.raw, CleanOptions{c.keep_colours}, &cleaned);
    const EntryText entry = EntryLines("SAMPLE.ZIP", 12345, "03-15-95", cleaned,
                                       EntryOptions{c.max_lines});
    EXPECT_EQ(entry.lines, Lines(c.pieces)) << c.what;
    for (size_t i = 0; i < entry.lines.size(); ++i) {
      const std::string& line = entry.lines[i];
      // Every line must fit 78 screen columns once colour codes are left out of the count.
      EXPECT_LE(ScreenWidth(line), 78u) << c.what;
      if (i == 0) {
        EXPECT_TRUE(IsEntryLine(line)) << c.what;
        EXPECT_EQ(EntrySize(line), 12345) << c.what;
      } else {
        // What pcbcheck takes for a continuation line: 31 blanks, "|".
        EXPECT_EQ(line.substr(0, 32), kBar) << c.what;
        EXPECT_FALSE(IsEntryLine(line)) << c.what;
      }
    }
  }
}

// Twelve lines against a limit of 10 are cut; wrapped_lines still counts all 12. With a limit of
// 12 nothing is cut.
TEST(DescriptionCases, ACutIsReported) {
  std::string cleaned;
  CleanDescription(Numbered(12), CleanOptions{}, &cleaned);
  const EntryText entry = EntryLines("SAMPLE.ZIP", 1, "03-15-95", cleaned, EntryOptions{10});
  EXPECT_TRUE(entry.cut());
  EXPECT_EQ(entry.wrapped_lines, 12);
  EXPECT_FALSE(EntryLines("SAMPLE.ZIP", 1, "03-15-95", cleaned, EntryOptions{12}).cut());
}

TEST(DescriptionCases, NothingLeftIsAnEmptyDescription) {
  for (const char* raw : {"", "   \r\n\r\n\t\x1A", "\x1b[2J\x1b[0m@CLS@\r\n@X07", "\x1A" "after"}) {
    // Starts with old text so the test shows that CleanDescription replaces the output rather than
    // appending to it.
    std::string cleaned = "old text";
    CleanDescription(raw, CleanOptions{}, &cleaned);
    EXPECT_EQ(cleaned, "") << raw;
  }
}

// Plain ASCII is not counted as UTF-8, and neither is any overlong, surrogate, out-of-range or
// cut-short sequence.
TEST(DescriptionCases, Utf8IsDetectedOnlyWhenValidAndWide) {
  EXPECT_TRUE(LooksLikeUtf8("caf\xC3\xA9"));
  EXPECT_FALSE(LooksLikeUtf8("plain ASCII"));
  EXPECT_FALSE(LooksLikeUtf8("\xC9\xCD\xBB"));       // CP437 box drawing
  EXPECT_FALSE(LooksLikeUtf8("\xC0\xAF"));           // an overlong "/"
  EXPECT_FALSE(LooksLikeUtf8("\xED\xA0\x80"));       // a surrogate
  EXPECT_FALSE(LooksLikeUtf8("\xF4\x90\x80\x80"));   // past U+10FFFF
  EXPECT_FALSE(LooksLikeUtf8("caf\xC3"));            // cut short
}

}  // namespace
