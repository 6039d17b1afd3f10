/*
 * Tests the shared command-line layer of the tools: option parsing into a ToolCommandLine, bounded
 * decimal parsing, and number lists with IsSelected. Read flattens each parse into one string, so
 * a whole table of argument lists is checked against expected text in a single loop.
 */
#include "common/run/tool_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests show what each spec means: json is long-only and takes no value, quiet also answers to
// -q, and conf (-c) takes a value.
constexpr OptionSpec kSpecs[] = {
    {"json", 0, false},
    {"quiet", 'q', false},
    {"conf", 'c', true},
};

// The command line as one text: "name=value" for each option, then
// "| operands", or "error: ..." for a usage error.
std::string Read(std::vector<const char*> args) {
  // The parser takes argc/argv like main, so argv[0] must be a program name; without it, the first
  // real argument would be skipped.
  args.insert(args.begin(), "tool");
  ToolCommandLine line;
  std::string error;
  if (!ParseToolCommandLine(kSpecs, static_cast<int>(args.size()), args.data(), &line, &error)) {
    return "error: " + error;
  }
  std::string text;
  if (line.help) text += "help ";
  if (line.version) text += "version ";
  // Options keep the order given, and repeats are not merged: "--conf=3 -c4 -c 5" reads "conf=3
  // conf=4 conf=5".
  for (const GivenOption& option : line.options) {
    text += std::string(option.name) + "=" + option.value + " ";
  }
  text += "|";
  for (const std::string& operand : line.operands) text += " " + operand;
  return text;
}

// This is appended to every unknown-option error. For "-qj" it shows that switches are not
// bundled.
const std::string kPutDashes = " (a file whose name starts with \"-\": put -- before it)";

TEST(ToolOptions, OneReadingForEveryTool) {
  const struct {
    std::vector<const char*> args;
    std::string read;
  } cases[] = {
      {{"--json", "A"}, "json= | A"},
      {{"-q", "--conf", "0-5", "A"}, "quiet= conf=0-5 | A"},
      {{"--conf=3", "-c4", "-c", "5"}, "conf=3 conf=4 conf=5 |"},
      {{"--conf="}, "conf= |"},  // an empty value, given
      {{"-", "A"}, "| - A"},      // the standard input
      {{"--", "-q", "--json"}, "| -q --json"},
      {{"--help"}, "help |"},
      {{"-h", "--version"}, "help version |"},
      {{"-x"}, "error: unknown option -x" + kPutDashes},
      {{"--jsn"}, "error: unknown option --jsn" + kPutDashes},
      {{"--jsn=1"}, "error: unknown option --jsn" + kPutDashes},
      {{"-qj"}, "error: unknown option -qj" + kPutDashes},  // switches are not bundled
      {{"--json=yes"}, "error: --json takes no value"},
      {{"--help=me"}, "error: --help takes no value"},
      {{"--conf"}, "error: --conf needs a value"},
      {{"A", "-c"}, "error: -c needs a value"},
  };
  for (const auto& c : cases) {
    // The first argument labels a failing case, and an empty argument list gets an empty label.
    EXPECT_EQ(Read(c.args), c.read) << (c.args.empty() ? "" : c.args[0]);
  }
}

TEST(ToolOptions, DecimalNumbersOnly) {
  uint32_t value = 7;
  EXPECT_TRUE(ParseDecimal("14", 1, 2000, &value));
  EXPECT_EQ(value, 14u);
  // These are refused for different reasons: "0" is below 1, "2001" is above 2000, and
  // "9999999999" is too large for 32 bits. Signs, spaces, exponents and empty text are not decimal
  // digits.
  for (const char* text : {"", "0", "2001", "1e3", "-1", "+1", " 1", "9999999999"}) {
    EXPECT_FALSE(ParseDecimal(text, 1, 2000, &value)) << text;
  }
  EXPECT_EQ(value, 14u);  // untouched by a refusal
}

TEST(ToolOptions, NumberListsAreStrict) {
  const struct {
    const char* list;
    bool valid;
    std::vector<std::pair<int, int>> ranges;
  } cases[] = {
      {"0-5,9", true, {{0, 5}, {9, 9}}},
      {" 3 \t4,,", true, {{3, 3}, {4, 4}}},
      {"65535", true, {{65535, 65535}}},
      {"65536", false, {}},
      {"5-3", false, {}},  // backwards
      {"x", false, {}},
      {"1-2-5", false, {}},
      {"3-", false, {}},
      {"", false, {}},
      {" , ", false, {}},
  };
  for (const auto& c : cases) {
    std::vector<NumberRange> ranges;
    EXPECT_EQ(ParseNumberList(c.list, &ranges), c.valid) << c.list;
    if (!c.valid) continue;
    std::vector<std::pair<int, int>> read;
    // A single number n is read as the range n-n: "0-5,9" gives {0,5},{9,9}.
    for (const NumberRange& r : ranges) read.emplace_back(r.first, r.last);
    EXPECT_EQ(read, c.ranges) << c.list;
  }
  std::vector<NumberRange> ranges;
  // An empty list selects every number.
  EXPECT_TRUE(IsSelected(ranges, 40));  // no list: everything
  ASSERT_TRUE(ParseNumberList("2-3", &ranges));
  EXPECT_TRUE(IsSelected(ranges, 3));
  EXPECT_FALSE(IsSelected(ranges, 4));
}

}  // namespace
