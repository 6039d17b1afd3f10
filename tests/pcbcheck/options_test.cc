// The command line: what is accepted, what is refused, and the conference
// lists of --conf.
#include "pcbcheck/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What is wrong with the command line; empty when nothing is.
std::string Parse(std::vector<const char*> args, Options* options) {
  args.insert(args.begin(), "pcbcheck");
  std::string error;
  if (ParseOptions(static_cast<int>(args.size()), args.data(), options, &error)) return "";
  EXPECT_NE(error, "");
  return error;
}

TEST(PcbcheckOptions, ReadsSwitchesAndThePath) {
  Options options;
  ASSERT_EQ(
      Parse({"--json", "--quiet", "--no-disk", "--conf", "0-5,9", "C:\\PCB\\CNAMES.@@@"}, &options),
      "");
  EXPECT_TRUE(options.json);
  EXPECT_TRUE(options.quiet);
  EXPECT_FALSE(options.disk);
  EXPECT_EQ(options.cnames, "C:\\PCB\\CNAMES.@@@");
  for (uint32_t n : {0u, 5u, 9u}) EXPECT_TRUE(IsSelected(options.conferences, n)) << n;
  for (uint32_t n : {6u, 10u}) EXPECT_FALSE(IsSelected(options.conferences, n)) << n;

  Options defaults;
  ASSERT_EQ(Parse({"--", "--odd-name"}, &defaults), "");
  EXPECT_EQ(defaults.cnames, "--odd-name");
  EXPECT_TRUE(defaults.disk);
  EXPECT_TRUE(IsSelected(defaults.conferences, 65535));
}

TEST(PcbcheckOptions, RefusesWhatItCannotRead) {
  const std::vector<std::vector<const char*>> cases = {
      {},                        // no CNAMES.@@@
      {"A", "B"},                // two of them
      {"--colour", "A"},         // unknown option
      {"--conf"},                // no list
      {"--conf", "main", "A"},   // a word
      {"--conf", "5-3", "A"},    // a range backwards
      {"--conf", "1-2-5", "A"},  // a range of three
      {"--conf", "65536", "A"},  // beyond the conference numbers
      {"--conf", ",", "A"},      // nothing in it
  };
  for (const auto& args : cases) {
    Options options;
    EXPECT_NE(Parse(args, &options), "") << (args.empty() ? "(none)" : args[0]);
  }
  Options help;
  EXPECT_EQ(Parse({"--help"}, &help), "");  // needs no path
  EXPECT_TRUE(help.help);
}

}  // namespace
