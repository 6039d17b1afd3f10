#include "common/files/text_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/board.h"

namespace {

using board_test::Board;

// All lines of |bytes| read through a buffer of |buffer| bytes, with the
// line reader (ReadTextLine) or the standard text reader (ReadLine).
enum class Reader { kTextLine, kStandard };
std::vector<std::string> Lines(Reader reader, const std::string& bytes, size_t buffer) {
  Board board;
  board.Write("f", bytes);
  TextInput in(buffer);
  EXPECT_TRUE(in.Open(board.Path("f")));
  std::vector<std::string> lines;
  ShortString line;
  while (reader == Reader::kTextLine ? !in.AtEndOfText() : !in.AtEof()) {
    if (reader == Reader::kTextLine) {
      in.ReadTextLine(line);
    } else {
      in.ReadLine(line);
    }
    lines.push_back(line.str());
  }
  return lines;
}
std::vector<std::string> TextLines(const std::string& bytes, size_t buffer) {
  return Lines(Reader::kTextLine, bytes, buffer);
}
std::vector<std::string> StandardLines(const std::string& bytes, size_t buffer) {
  return Lines(Reader::kStandard, bytes, buffer);
}

struct ReaderCase {
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(ReadTextLine, SplitsAsTheLineReaderDoes) {
  std::string s300(300, 'x');
  for (size_t i = 0; i < s300.size(); ++i) s300[i] = static_cast<char>('a' + i % 26);
  const std::vector<ReaderCase> cases = {
      {"ab\r\nc\n", {"ab", "c"}},
      {"a\rb\n", {"ab"}},
      {"\r\n", {""}},
      {"last", {"last"}},
      {"x\r\n\x1A", {"x"}},
      {"ab\x1A" "cd\n", {"ab", "cd"}},
      {"a\x1A" "b\x1A" "c\n", {"a", "b", "c"}},  // one 0x1A after another
      {s300 + "\n", {s300.substr(0, 255), s300.substr(256)}},
      {std::string(255, 'q') + "\n", {std::string(255, 'q')}},
      {std::string(255, 'q') + "\r\n", {std::string(255, 'q')}},
      {s300.substr(0, 256) + "\r\nz\r\n", {s300.substr(0, 255), "", "z"}},
      {"ab\x1A" "cd\r\n", {"ab", "cd"}},
      {"a\nb\r\n", {"a", "b"}},
      {"", {}},
      {"\x1A", {}},
  };
  for (size_t buffer : {size_t{1}, size_t{3}, size_t{64 * 1024}}) {
    for (const ReaderCase& c : cases) {
      EXPECT_EQ(TextLines(c.bytes, buffer), c.lines) << "buffer " << buffer << " bytes " << c.bytes;
    }
  }
}

TEST(ReadTextLine, EmptyReadGivesTheEndOfTextByte) {
  Board board;
  board.Write("f", "");
  TextInput in;
  ASSERT_TRUE(in.Open(board.Path("f")));
  ShortString line = "old";
  in.ReadTextLine(line);
  EXPECT_EQ(line, "\x1A");
}

TEST(ReadLine, SplitsAsTheStandardReaderDoes) {
  std::string s300(300, 'y');
  const std::vector<ReaderCase> cases = {
      {"ab\r\ncd\r\n", {"ab", "cd"}},
      {"ab\ncd\r\n", {"ab\ncd"}},  // a lone LF is an ordinary byte
      {"ab\r\rcd", {"ab", "", "cd"}},
      {"x\r\n\x1Ay\r\n", {"x"}},  // 0x1A ends the data
      {"ab\x1A" "cd", {"ab"}},
      {s300 + "\r\nz\r\n", {s300.substr(0, 255), "z"}},
      {std::string(255, 'q') + "\r\n", {std::string(255, 'q')}},
      {"ab\x1A" "cd\r\n", {"ab"}},
      {"last", {"last"}},
      {"", {}},
  };
  for (size_t buffer : {size_t{1}, size_t{2}, size_t{64 * 1024}}) {
    for (const ReaderCase& c : cases) {
      EXPECT_EQ(StandardLines(c.bytes, buffer), c.lines) << "buffer " << buffer << " bytes " << c.bytes;
    }
  }
}

// The text reader tells when the standard reader would have read the same
// lines: vortain then lists a directory from its counting pass.  It may
// say no to a file that would read alike; it must never say yes wrongly.
TEST(ReadersAgreeSoFar, OnlyWhereBothReadersGiveTheSameLines) {
  struct AgreeCase {
    std::string bytes;
    bool agree;
  };
  const AgreeCase cases[] = {
      {"ab\r\ncd\r\n", true},
      {"ab\r\nlast", true},
      {"x\r\n\x1Ahidden\r\n", true},  // both stop at the 0x1A
      {std::string(255, 'q') + "\r\n", true},
      {"", true},
      {"ab\ncd\r\n", false},
      {"ab\rcd\r\n", false},
      {"ab\r\r\n", false},
      {"ab\r", false},
      {"ab\x1A" "cd\r\n", false},
      {std::string(256, 'q') + "\r\n", false},
  };
  Board board;
  for (size_t buffer : {size_t{1}, size_t{3}, size_t{64 * 1024}}) {
    for (const AgreeCase& c : cases) {
      board.Write("f", c.bytes);
      TextInput in(buffer);
      ASSERT_TRUE(in.Open(board.Path("f")));
      ShortString line;
      while (!in.AtEndOfText()) in.ReadTextLine(line);
      EXPECT_EQ(in.ReadersAgreeSoFar(), c.agree) << "buffer " << buffer << " bytes " << c.bytes;
      if (c.agree) {
        EXPECT_EQ(TextLines(c.bytes, buffer), StandardLines(c.bytes, buffer));
      }
    }
  }
}

}  // namespace
