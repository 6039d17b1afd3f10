/*
 * Tests what the console helpers write to standard error in plain mode: the title box and credit
 * line of each program, text with cursor, colour and sound calls dropped, control bytes turned
 * into glyphs, and the exit codes and messages of the ways RunProgram can end. It also covers the
 * run timer's seconds text and the available heap line. Console switches plain mode on, then
 * captures standard error around the body and flushes before the capture closes, so every check
 * sees all the bytes written.
 */
#include "common/run/console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "common/run/heap.h"
#include "common/run/run_end.h"
#include "common/run/run_timer.h"
#include "common/run/title_box.h"
#include "tests/common/test_util.h"

namespace {

using common_test::CaptureFd;

// What the console writes to standard error in plain mode while |body| runs.
template <typename Body>
std::string Console(Body body) {
  // Plain mode is never switched back off here, so it stays on for every later test in this
  // process.
  console::SetPlainModeForTesting(true);
  return CaptureFd(STDERR_FILENO, [&] {
    body();
    // Flushing inside the capture makes buffered text that has no line end reach the captured
    // descriptor before it is read.
    console::Flush();
  });
}

// --- The title box, as each program shows it.

struct TitleCase {
  const ProgramIdentity* program;
  // 1-based column of the leftmost logo glyph in rows 2 to 4.
  int logo_column;
  // 1-based column where the subtitle text starts.
  int subtitle_column;
  std::vector<std::string> subtitles;  // rows 2 to 4
};

const std::vector<TitleCase>& TitleCases() {
  static const std::vector<TitleCase> cases = {
      {&kVortain, 3, 55, {"Vortain File List", "Creator.", ""}},
      {&kHalbrix, 4, 43, {"PCBoard File Directories Heading", "", ""}},
      {&kQuendo, 4, 43, {"PCBoard File Conferences Totalizer", "", ""}},
  };
  return cases;
}

bool IsLogoGlyph(unsigned char c) {
  static const unsigned char kGlyphs[] = {0xD2, 0xD6, 0xC7, 0xD0, 0xD3, 0xBA, 0xC4,
                                          0xBF, 0xD9, 0xC1, 0xC2, 0xB4, 0xB3};
  for (unsigned char glyph : kGlyphs) {
    if (c == glyph) return true;
  }
  return false;
}

TEST(TitleBox, FiveRowsOfEightyColumns) {
  const std::string rule(78, '\xC4');
  for (const TitleCase& c : TitleCases()) {
    SCOPED_TRACE(c.program->display_name);
    EXPECT_EQ(TitleBoxRow(*c.program, 1).str(), "\xDA" + rule + "\xBF");
    EXPECT_EQ(TitleBoxRow(*c.program, 5).str(), "\xC0" + rule + "\xD9");

    // Starts past every scanned column, so std::min keeps the first glyph column found.
    int first_logo_column = 80;
    // A '#' marks a column that holds a glyph in any of the three rows; each run of marks is one
    // block letter.
    std::string logo_columns(80, ' ');  // which columns hold a glyph in any row
    for (int row = 2; row <= 4; ++row) {
      std::string line = TitleBoxRow(*c.program, row).str();
      ASSERT_EQ(line.size(), 80u) << "row " << row;
      EXPECT_EQ(line.front(), '\xB3');
      EXPECT_EQ(line.back(), '\xB3');
      // The subtitle from its column, then spaces up to the closing bar.
      std::string subtitle = c.subtitles[static_cast<size_t>(row - 2)];
      // Pads to the columns from subtitle_column up to 79, leaving column 80 for the bar: for
      // Vortain, 80 - 55 = 25 characters, read from index 54 through 78.
      subtitle.resize(static_cast<size_t>(80 - c.subtitle_column), ' ');
      EXPECT_EQ(line.substr(static_cast<size_t>(c.subtitle_column - 1), subtitle.size()), subtitle)
          << "row " << row;
      // The logo: box glyphs and blanks only, left of the subtitle with at
      // least one blank column between.
      bool glyph_in_row = false;
      // Columns are 1-based, so column c is byte c - 1; column 1 holds the opening bar.
      for (int column = 2; column < c.subtitle_column; ++column) {
        unsigned char byte = static_cast<unsigned char>(line[static_cast<size_t>(column - 1)]);
        if (byte == ' ') continue;
        EXPECT_TRUE(IsLogoGlyph(byte)) << "row " << row << " column " << column;
        // A glyph at most at subtitle_column - 2 keeps one blank column before the subtitle.
        EXPECT_LT(column, c.subtitle_column - 1) << "row " << row;
        first_logo_column = std::min(first_logo_column, column);
        logo_columns[static_cast<size_t>(column - 1)] = '#';
        glyph_in_row = true;
      }
      EXPECT_TRUE(glyph_in_row) << "the logo is three rows high; row " << row;
    }
    EXPECT_EQ(first_logo_column, c.logo_column);
    // One block letter per letter of the name, one blank column apart.
    int letters = 0;
    for (size_t i = 0; i < logo_columns.size(); ++i) {
      // Counts each marked column whose left neighbour is unmarked, so "##.##" gives two letters.
      if (logo_columns[i] == '#' && (i == 0 || logo_columns[i - 1] != '#')) ++letters;
    }
    // For example, "Vortain" has 7 characters, so its logo needs 7 separate runs.
    EXPECT_EQ(letters, static_cast<int>(std::strlen(c.program->display_name)));
  }
}

TEST(TitleBox, PlainModeWritesEachRowAsALine) {
  std::string shown = Console([] { ShowTitleBox(kQuendo); });
  std::string rule;
  for (int i = 0; i < 78; ++i) rule += "─";
  // The 78 rule characters take rule.size() bytes; each corner takes three bytes in UTF-8 and the
  // newline one, hence the 7.
  ASSERT_EQ(shown.substr(0, rule.size() + 7), "┌" + rule + "┐\n");
  EXPECT_EQ(shown.substr(shown.size() - rule.size() - 7), "└" + rule + "┘\n");
  size_t lines = 0;
  for (char c : shown) lines += c == '\n';
  EXPECT_EQ(lines, 5u);
  // The subtitle starts at column 43, and 80 - 43 = 37 columns reach the bar; the 34-character
  // subtitle leaves 3 spaces.
  EXPECT_NE(shown.find("PCBoard File Conferences Totalizer" + std::string(3, ' ') + "│\n"),
            std::string::npos);
  EXPECT_EQ(shown.find('\x1b'), std::string::npos);
}

TEST(TitleBox, CreditLine) {
  EXPECT_EQ(CreditLine(kVortain).str(), "Vortain ver. 1.6");
  EXPECT_EQ(CreditLine(kHalbrix).str(), "Halbrix ver. 1.6");
  EXPECT_EQ(CreditLine(kQuendo).str(), "Quendo ver. 1.6");
}

// --- Plain mode.

TEST(Console, PlainModeWritesNoControlSequences) {
  std::string shown = Console([] {
    console::ClearScreen();
    console::GotoXY(5, 12);
    console::SetTextColor(12);
    console::Tone(218, 200);
    console::Delay(80);
    console::Write("Done!");
    console::EndLine();
  });
  // Only the written text and its line end remain; clearing, moving, colour, tone and delay write
  // nothing.
  EXPECT_EQ(shown, "Done!\n");
}

TEST(Console, ControlBytesShowAsTheirGlyphs) {
  // A stored description can neither break the line nor move the cursor.
  std::string shown = Console([] {
    // The explicit length of 16 keeps the bytes after the embedded NUL.
    console::WriteLine(std::string("a\0b\nc\x1A\x7F\r\x01\x1B[2J\xB3\xC4\xE1", 16));
  });
  EXPECT_EQ(shown, "a b◙c→⌂♪☺←[2J│─ß\n");
}

// --- The early ends of a run.

TEST(RunProgram, FatalErrorShowsItsMessageAndGives99) {
  int code = 0;
  std::string shown = Console([&] {
    code = RunProgram(
        [](int, char**) -> int {
          console::WriteLine("progress");
          // The lambda has no return after this call; RunProgram turns the error into exit code
          // 99.
          FatalError(" Can't open CNAMES file");
        },
        0, nullptr);
  });
  EXPECT_EQ(code, 99);
  // The earlier output comes first, then the header line, then the message as given, with its
  // leading space.
  EXPECT_EQ(shown, "progress\n Fatal Error\n Can't open CNAMES file\n");

  // A message longer than the screen is written whole.
  const std::string long_message(120, 'm');
  shown = Console([&] {
    code = RunProgram([](int, char**) -> int { FatalError(std::string(120, 'm')); }, 0, nullptr);
  });
  EXPECT_EQ(code, 99);
  EXPECT_EQ(shown, " Fatal Error\n" + long_message + "\n");
}

TEST(RunProgram, RuntimeErrorStopAndNormalEnd) {
  int code = 0;
  std::string shown = Console([&] {
    code = RunProgram([](int, char**) -> int { RuntimeError(101); }, 0, nullptr);
  });
  EXPECT_EQ(code, 101);
  EXPECT_EQ(shown, "Runtime error 101\n");

  shown = Console([&] {
    code = RunProgram([](int, char**) -> int { RuntimeError(2); }, 0, nullptr);
  });
  EXPECT_EQ(code, 2);
  EXPECT_EQ(shown, "Runtime error 2\n");

  shown = Console([&] {
    code = RunProgram(
        [](int, char**) -> int {
          console::WriteLine("Nothing to do");
          StopRun(0);
        },
        0, nullptr);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(shown, "Nothing to do\n");

  shown = Console([&] {
    code = RunProgram(
        [](int argc, char**) -> int {
          console::Write("no line end yet");
          // The body's return value becomes the exit code: argc 1 + 6 = 7.
          return argc + 6;
        },
        1, nullptr);
  });
  EXPECT_EQ(code, 7);
  EXPECT_EQ(shown, "no line end yet");  // flushed at the end of the run
}

// --- The run timer.

TEST(RunTimer, ReportsSecondsWithTwoDecimals) {
  // Nanoseconds are rounded to the nearest hundredth of a second: 4,999,999 gives 0.00, 5,000,000
  // gives 0.01, and 61,237,000,000 gives 61.24.
  const std::vector<std::pair<int64_t, std::string>> cases = {
      {0, "0.00"},
      {4'999'999, "0.00"},
      {5'000'000, "0.01"},
      {50'000'000, "0.05"},
      {12'344'999'999, "12.34"},
      {61'237'000'000, "61.24"},
      {3'600'000'000'000, "3600.00"},
      // A run of hours is reported in full.
      {10'800'004'999'999, "10800.00"},
  };
  for (const auto& [ns, seconds] : cases) {
    EXPECT_EQ(RunTimeText(ns).str(), "Active for " + seconds + " seconds.") << ns;
  }
  std::string shown = Console([] {
    StartRunTimer();
    console::Write("Thanks for using Quendo! ");
    ReportRunTime();
  });
  // "Thanks for using Quendo! " is 25 characters and "Active for " is 11, which makes 36.
  EXPECT_EQ(shown.substr(0, 36), "Thanks for using Quendo! Active for ");
  EXPECT_EQ(shown.substr(shown.size() - 10), " seconds.\n");
}

TEST(Heap, AvailableHeapLine) {
  EXPECT_GT(AvailableHeapBytes(), 0);
  std::string shown = Console([] { ShowAvailableHeap(); });
  // The 16-byte prefix plus "Kb\n" is 19 bytes, so anything longer holds at least one digit.
  ASSERT_GT(shown.size(), 19u);
  EXPECT_EQ(shown.substr(0, 16), "Available Heap: ");
  EXPECT_EQ(shown.substr(shown.size() - 3), "Kb\n");
  // Every byte between the prefix and "Kb" must be a digit, so the number has no sign or
  // separators.
  for (size_t i = 16; i < shown.size() - 3; ++i) EXPECT_TRUE(isdigit(shown[i])) << shown;
}

}  // namespace
