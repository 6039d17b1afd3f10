#include "common/files/text_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "common/run/run_end.h"
#include "tests/common/test_util.h"
#include "tests/support/board.h"

namespace {

using board_test::Board;
using common_test::CaptureFd;

// The exit code of the runtime error that |body| ends with; 0 when it
// returns normally.
template <typename Body>
int RuntimeErrorOf(Body body) {
  try {
    body();
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.kind, RunEnd::Kind::kRuntime);
    return end.exit_code;
  }
  return 0;
}

TEST(TextOutput, CrLfLineEndsAndNulAsBlank) {
  Board board;
  TextOutput out;
  ASSERT_TRUE(out.Create(board.Path("OUT.TXT")));
  out.WriteLine("first");
  out.WriteLine("");
  out.Write(std::string("a\0b\0", 4));
  out.EndLine();
  // Bytes copied from a file stay as they are.
  out.WriteBytes(std::string("c\0d", 3));
  out.EndLine();
  out.Write("\xC4\xB3\x1A\x7F\r");
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(board.Read("OUT.TXT"),
            std::string("first\r\n\r\na b \r\nc") + '\0' + "d\r\n\xC4\xB3\x1A\x7F\r");
}

TEST(TextOutput, CreateEmptiesAnExistingFile) {
  Board board;
  board.Write("OUT.TXT", "a much longer old content");
  TextOutput out;
  ASSERT_TRUE(out.Create(board.Path("OUT.TXT")));
  out.WriteLine("new");
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(board.Read("OUT.TXT"), "new\r\n");
}

TEST(TextOutput, CreatingAgainFinishesTheOpenFileFirst) {
  // One output reused for the next file must not lose what it buffered.
  Board board;
  TextOutput out;
  ASSERT_TRUE(out.Create(board.Path("FIRST.TXT")));
  out.WriteLine("first");
  ASSERT_TRUE(out.Create(board.Path("SECOND.TXT")));
  out.WriteLine("second");
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(board.Read("FIRST.TXT"), "first\r\n");
  EXPECT_EQ(board.Read("SECOND.TXT"), "second\r\n");
}

TEST(TextOutput, EmptyPathWritesToStandardOutput) {
  std::string written = CaptureFd(STDOUT_FILENO, [] {
    TextOutput out;
    ASSERT_TRUE(out.Create(""));
    out.WriteLine(std::string("to\0stdout", 9));
    EXPECT_TRUE(out.Close());
  });
  EXPECT_EQ(written, "to stdout\r\n");
  // Standard output is flushed, not closed.
  EXPECT_NE(::fcntl(STDOUT_FILENO, F_GETFD), -1);
}

TEST(TextOutput, OutputsSharingStandardOutputKeepTheirOrder) {
  // A list and its bulletin both sent to the standard output come out line
  // by line in the order they were written, not buffer by buffer.
  std::string written = CaptureFd(STDOUT_FILENO, [] {
    TextOutput list;
    TextOutput bulletin;
    ASSERT_TRUE(list.Create(""));
    ASSERT_TRUE(bulletin.Create(""));
    list.WriteLine("list 1");
    bulletin.WriteLine("bulletin 1");
    list.WriteLine("list 2");
    EXPECT_TRUE(bulletin.Close());
    EXPECT_TRUE(list.Close());
  });
  EXPECT_EQ(written, "list 1\r\nbulletin 1\r\nlist 2\r\n");
}

TEST(TextOutput, LargeWritesCrossTheBufferIntact) {
  // Lines of every length around the buffer size, NULs on both sides of
  // each boundary, in one Write and in many.
  std::string big;
  for (size_t i = 0; i < 3 * TextOutput::kBufferSize + 17; ++i) {
    big += static_cast<char>(i % 7 == 0 ? '\0' : 'a' + i % 26);
  }
  std::string expected = big;
  for (char& c : expected) {
    if (c == '\0') c = ' ';
  }
  Board board;
  TextOutput out;
  ASSERT_TRUE(out.Create(board.Path("BIG")));
  out.Write(std::string(TextOutput::kBufferSize - 1, 'x'));
  out.EndLine();  // its CR fills the buffer, its LF starts the next
  out.Write(big);
  out.WriteBytes(big);
  for (size_t i = 0; i < big.size(); i += 250) out.Write(std::string_view(big).substr(i, 250));
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(board.Read("BIG"),
            std::string(TextOutput::kBufferSize - 1, 'x') + "\r\n" + expected + big + expected);
}

TEST(TextOutput, AFullDiskIsRuntimeError101) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  {
    TextOutput out;
    ASSERT_TRUE(out.Create("/dev/full"));
    out.WriteLine("buffered");
    EXPECT_EQ(RuntimeErrorOf([&] { out.Close(); }), 101);
  }
  {
    // A write larger than the buffer fails while it is written.
    TextOutput out;
    ASSERT_TRUE(out.Create("/dev/full"));
    EXPECT_EQ(RuntimeErrorOf([&] { out.Write(std::string(3 * TextOutput::kBufferSize, 'x')); }),
              101);
  }
}

// Bytes of the buffer's size or more go out at once, after what is
// buffered, and a picture's bytes stay as they are.
TEST(TextOutput, LongRunsOfBytesFollowWhatIsBuffered) {
  Board board;
  OutputFile out;
  ASSERT_TRUE(out.Replace(board.Path("OUT.PNG")));
  const std::string large(OutputFile::kBufferSize + 7, '\0');
  out.WriteBytes("head");
  out.WriteBytes(large);
  out.WriteBytes("tail");
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(board.Read("OUT.PNG"), "head" + large + "tail");
}

TEST(TextOutput, FailuresToCreateAndWritingUnopened) {
  Board board;
  TextOutput out;
  int error = 0;
  EXPECT_FALSE(out.Create(board.Path("NO/SUCH/DIR/OUT.TXT"), &error));
  EXPECT_EQ(error, 3);
  EXPECT_FALSE(out.IsOpen());
  EXPECT_EQ(RuntimeErrorOf([&] { out.WriteLine("x"); }), 103);
  EXPECT_EQ(RuntimeErrorOf([&] { out.WriteBytes("x"); }), 103);
  EXPECT_TRUE(out.Close());
}

}  // namespace
