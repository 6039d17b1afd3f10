#include "common/text/byte_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Spans of every length around the block size, held in heap blocks of that
// exact size, so that a read past either end is caught by the sanitizer
// build.
constexpr size_t kLongest = 3 * byte_scan::kBlock + 3;

std::unique_ptr<char[]> Span(size_t size, char fill) {
  auto span = std::make_unique<char[]>(size);
  std::fill_n(span.get(), size, fill);
  return span;
}

TEST(ByteScan, FindEitherFindsTheFirstOfTwoBytes) {
  for (size_t size = 0; size <= kLongest; ++size) {
    for (size_t at = 0; at <= size; ++at) {  // at == size: not there
      auto span = Span(size, 'x');
      if (at < size) span[at] = ':';
      if (at + 1 < size) span[at + 1] = '@';  // a later hit does not count
      if (size > 0 && at < size - 1) span[size - 1] = ':';
      const char* begin = span.get();
      const char* end = begin + size;
      EXPECT_EQ(byte_scan::FindEither(begin, end, ':', '@') - begin, static_cast<long>(at))
          << "size " << size;
      EXPECT_EQ(byte_scan::FindEither(begin, end, '@', ':') - begin, static_cast<long>(at))
          << "size " << size;
      EXPECT_EQ(byte_scan::FindEither(begin, end, '\r', '\r'), end) << "size " << size;
    }
  }
}

TEST(ByteScan, CopyNulAsBlankTurnsEveryNulIntoABlank) {
  for (size_t size = 0; size <= kLongest; ++size) {
    for (size_t at = 0; at < size; ++at) {
      auto from = Span(size, '\xB0');
      from[at] = '\0';
      from[size - 1] = '\0';
      auto to = Span(size, '?');
      byte_scan::CopyNulAsBlank(to.get(), from.get(), size);
      std::string expected(size, '\xB0');
      expected[at] = ' ';
      expected[size - 1] = ' ';
      EXPECT_EQ(std::string(to.get(), size), expected) << "size " << size << " at " << at;
    }
  }
}

TEST(ByteScan, MarkEither64MarksEachOfTheTwoBytes) {
  for (size_t at = 0; at < 64; ++at) {
    auto span = Span(64, 'x');
    span[at] = '\r';
    span[63 - at] = '\n';
    const uint64_t expected = (uint64_t{1} << at) | (uint64_t{1} << (63 - at));
    EXPECT_EQ(byte_scan::MarkEither64(span.get(), '\r', '\n'), expected) << "at " << at;
  }
}

TEST(ByteScan, MarkBelow64MarksControlBytesOnly) {
  // A byte just below the limit is marked; the limit itself and the bytes
  // of the upper half (signed, they would be negative) are not.
  for (size_t at = 0; at < 64; ++at) {
    auto span = Span(64, ' ');
    span[at] = 0x1F;
    span[63 - at] = '\0';
    span[(at + 7) % 64] = static_cast<char>(0xB0);
    const uint64_t expected = (uint64_t{1} << at) | (uint64_t{1} << (63 - at));
    if ((at + 7) % 64 == at || (at + 7) % 64 == 63 - at) continue;
    EXPECT_EQ(byte_scan::MarkBelow64(span.get(), 0x20), expected) << "at " << at;
  }
}

TEST(ByteScan, MarkAllBelowMarksEveryControlByteUpToTheSize) {
  // Every byte value once, then again shifted, so that each lands in each
  // part of a word; the marks past |size| stay clear, whatever lies there.
  std::string bytes;
  for (int round = 0; round < 3; ++round) {
    for (int c = 0; c < 256; ++c) bytes += static_cast<char>((c * 7 + round * 13) & 0xFF);
  }
  for (size_t size : {size_t{0}, size_t{1}, size_t{63}, size_t{64}, size_t{65}, size_t{700}}) {
    std::vector<char> span(size + 63, '\0');
    std::copy_n(bytes.data(), size, span.data());
    std::vector<uint64_t> marks(size / 64 + 1, ~uint64_t{0});
    byte_scan::MarkAllBelow(span.data(), size, marks.data(), 0x20);
    for (size_t at = 0; at < (size + 63) / 64 * 64; ++at) {
      const bool below = at < size && static_cast<unsigned char>(span[at]) < 0x20;
      EXPECT_EQ((marks[at / 64] >> (at % 64)) & 1, below ? 1u : 0u)
          << "size " << size << " at " << at;
    }
  }
}

}  // namespace
