// The helper programs are outside code: their output and their time are
// bounded, and they get the file they are to read, never a path.
#include "pcbadd/child_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "common/files/file_layer.h"
#include "tests/common/test_util.h"

namespace {

TEST(ChildOutput, ReadsTheOutputAndTheExitCode) {
  std::string output;
  ChildResult result = RunForOutput("/bin/sh", {"-c", "printf 'one\\ntwo'; exit 3"}, -1, 100, 10,
                                    &output);
  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_FALSE(result.Succeeded());
  EXPECT_EQ(output, "one\ntwo");
  result = RunForOutput("/bin/sh", {"-c", "echo ok"}, -1, 100, 10, &output);
  EXPECT_TRUE(result.Succeeded());
  EXPECT_EQ(output, "ok\n");
  EXPECT_FALSE(RunForOutput("/nonexistent/program", {}, -1, 100, 10, &output).started);
}

TEST(ChildOutput, TooMuchOutputEndsTheProgram) {
  std::string output;
  const ChildResult result = RunForOutput("/usr/bin/yes", {}, -1, 1000, 10, &output);
  EXPECT_TRUE(result.too_long);
  EXPECT_EQ(output.size(), 1000u);
}

TEST(ChildOutput, AProgramThatNeverEndsIsEnded) {
  std::string output;
  // One that writes nothing, and one that closes its output and goes on.
  for (const char* script : {"sleep 30", "exec >&-; sleep 30"}) {
    const ChildResult result = RunForOutput("/bin/sh", {"-c", script}, -1, 100, 1, &output);
    EXPECT_TRUE(result.timed_out) << script;
    EXPECT_FALSE(result.Succeeded()) << script;
  }
}

TEST(ChildOutput, TheChildGetsTheOpenFileAndNoTerminalInput) {
  char name[] = "/tmp/pcbadd-child-XXXXXX";
  const int fd = ::mkstemp(name);
  ASSERT_GE(fd, 0);
  FileHandle file(fd);
  ASSERT_TRUE(WriteAllBytes(fd, "the file's text"));
  ::unlink(name);  // the child cannot find it by name
  std::string output;
  const ChildResult result = RunForOutput(
      "/bin/sh", {"-c", "cat \"$0\"; cat; tty >/dev/null || echo ' no tty'", kChildFilePath},
      fd, 100, 10, &output);
  EXPECT_TRUE(result.Succeeded());
  EXPECT_EQ(output, "the file's text no tty\n");
}

TEST(FindOnPath, SearchesThePathOnly) {
  {
    common_test::ScopedEnv path("PATH", "/nonexistent::/bin");
    EXPECT_EQ(FindOnPath("sh"), "/bin/sh");
    EXPECT_EQ(FindOnPath("no-such-program-here"), "");
  }
  common_test::ScopedEnv empty("PATH", "");
  EXPECT_EQ(FindOnPath("sh"), "");
}

}  // namespace
