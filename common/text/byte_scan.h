// Searching and copying bytes sixteen at a time, for the line readers, the
// output buffer, vortain's listing and pcbcheck's DIR file reader.  A line of a DIR file is some sixty
// bytes long: one inline search for either of two bytes replaces two or
// three short library calls per line, and a byte-by-byte loop would cost
// more than either.
//
// The blocks are GCC/Clang vector types, which every target compiles (to
// SSE2 on x86-64, to plain word operations where there is no vector unit).
#ifndef COMMON_TEXT_BYTE_SCAN_H_
#define COMMON_TEXT_BYTE_SCAN_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace byte_scan {

constexpr size_t kBlock = 16;
typedef unsigned char Block __attribute__((vector_size(kBlock)));

inline Block Load(const char* p) {
  Block block;
  std::memcpy(&block, p, kBlock);
  return block;
}

inline void Store(char* p, Block block) { std::memcpy(p, &block, kBlock); }

// A bit for each byte of |mask| that is not zero, the first byte in bit 0.
inline uint32_t MarkBits(Block mask) {
#if defined(__SSE2__)
  return static_cast<uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(mask)));
#else
  uint32_t bits = 0;
  for (size_t i = 0; i < kBlock; ++i) bits |= (mask[i] != 0 ? 1u : 0u) << i;
  return bits;
#endif
}

// The first byte in [p, end) that is |a| or |b|; |end| when there is none.
// It reads nothing outside [p, end): a span of at least a block ends with a
// block that overlaps the one before it.
inline const char* FindEither(const char* p, const char* end, char a, char b) {
  const size_t size = static_cast<size_t>(end - p);
  if (size < kBlock) {
    for (; p < end; ++p) {
      if (*p == a || *p == b) return p;
    }
    return end;
  }
  const auto byte_a = static_cast<unsigned char>(a);
  const auto byte_b = static_cast<unsigned char>(b);
  auto marks = [&](const char* at) {
    const Block bytes = Load(at);
    return MarkBits(reinterpret_cast<Block>((bytes == byte_a) | (bytes == byte_b)));
  };
  const char* last = end - kBlock;
  for (; p < last; p += kBlock) {
    if (uint32_t bits = marks(p)) return p + std::countr_zero(bits);
  }
  if (uint32_t bits = marks(last)) return last + std::countr_zero(bits);
  return end;
}

// A bit for each of the 64 bytes at |p| that is |a| or |b|, the first byte
// in bit 0.  Reads 64 bytes.
inline uint64_t MarkEither64(const char* p, char a, char b) {
  const auto byte_a = static_cast<unsigned char>(a);
  const auto byte_b = static_cast<unsigned char>(b);
  uint64_t bits = 0;
  for (size_t i = 0; i < 64; i += kBlock) {
    const Block bytes = Load(p + i);
    bits |= uint64_t{MarkBits(reinterpret_cast<Block>((bytes == byte_a) | (bytes == byte_b)))} << i;
  }
  return bits;
}

// A bit for each of the 64 bytes at |p| whose code is below |limit|, the
// first byte in bit 0.  Reads 64 bytes.
inline uint64_t MarkBelow64(const char* p, unsigned char limit) {
  uint64_t bits = 0;
  for (size_t i = 0; i < 64; i += kBlock) {
    bits |= uint64_t{MarkBits(reinterpret_cast<Block>(Load(p + i) < limit))} << i;
  }
  return bits;
}

// Marks bytes in a bitmap, a bit per byte and 64 to a word: |mark64| gives
// the bits of the 64 bytes at a place.  The |size| bytes at |bytes| must be
// followed by 63 readable ones; their marks are cleared.
template <typename Mark64>
inline void MarkAll(const char* bytes, size_t size, uint64_t* marks, Mark64 mark64) {
  for (size_t at = 0; at < size; at += 64) {
    uint64_t bits = mark64(bytes + at);
    if (size - at < 64) bits &= (uint64_t{1} << (size - at)) - 1;
    marks[at / 64] = bits;
  }
}

// MarkAll with MarkBelow64: a bit for each byte below |limit|.  Where the
// processor compares 64 bytes in one instruction (AVX-512BW, asked at run
// time), it does so: every byte of a DIR file is marked this way.
void MarkAllBelow(const char* bytes, size_t size, uint64_t* marks, unsigned char limit);

// The first marked byte of such a bitmap at or after |from| and before
// |end| (every mark at or after |end| is clear); |end| when there is none.
inline size_t NextMark(const uint64_t* marks, size_t from, size_t end) {
  if (from >= end) return end;
  size_t word = from / 64;
  uint64_t bits = marks[word] & (~uint64_t{0} << (from % 64));
  const size_t last_word = (end - 1) / 64;
  while (bits == 0) {
    if (word == last_word) return end;
    bits = marks[++word];
  }
  return word * 64 + static_cast<size_t>(std::countr_zero(bits));
}

// The first byte in [p, end) whose code is below |limit|; |end| when there
// is none.  One test finds every control byte (CR, LF, NUL, 0x1A...) of a
// line at once.  It reads nothing outside [p, end).
inline const char* FindBelow(const char* p, const char* end, unsigned char limit) {
  const size_t size = static_cast<size_t>(end - p);
  if (size < kBlock) {
    for (; p < end; ++p) {
      if (static_cast<unsigned char>(*p) < limit) return p;
    }
    return end;
  }
  auto marks = [limit](const char* at) {
    return MarkBits(reinterpret_cast<Block>(Load(at) < limit));
  };
  const char* last = end - kBlock;
  for (; p < last; p += kBlock) {
    if (uint32_t bits = marks(p)) return p + std::countr_zero(bits);
  }
  if (uint32_t bits = marks(last)) return last + std::countr_zero(bits);
  return end;
}

// Copies |size| bytes with every NUL turned into a blank.  The last block
// may overlap the one before it; it is copied again from the source, which
// gives the same bytes.
inline void CopyNulAsBlank(char* to, const char* from, size_t size) {
  if (size < kBlock) {
    for (size_t i = 0; i < size; ++i) to[i] = from[i] == '\0' ? ' ' : from[i];
    return;
  }
  auto blank_nuls = [](Block bytes) {
    return bytes | (reinterpret_cast<Block>(bytes == 0) & static_cast<unsigned char>(' '));
  };
  for (size_t i = 0; i + kBlock <= size; i += kBlock) Store(to + i, blank_nuls(Load(from + i)));
  Store(to + size - kBlock, blank_nuls(Load(from + size - kBlock)));
}

}  // namespace byte_scan

#endif  // COMMON_TEXT_BYTE_SCAN_H_
