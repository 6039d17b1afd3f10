/*
 * Fills a bitmap with one bit per byte whose code is below a limit. On the first call it chooses
 * between a 64-byte AVX-512BW comparison and the portable MarkAll over MarkBelow64, which give the
 * same bits.
 */
#include "common/text/byte_scan.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define BYTE_SCAN_WIDE 1
#endif

namespace byte_scan {

namespace {

#if defined(BYTE_SCAN_WIDE)
// Compiled for the wider instructions, called only where they exist.
__attribute__((target("avx512bw"))) void MarkAllBelowWide(const char* bytes, size_t size,
                                                          uint64_t* marks, unsigned char limit) {
  const __m512i limits = _mm512_set1_epi8(static_cast<char>(limit));
  for (size_t at = 0; at < size; at += 64) {
    uint64_t bits = _mm512_cmplt_epu8_mask(_mm512_loadu_si512(bytes + at), limits);
    // The last, partial word keeps only its first size - at bits: for 70 bytes, the second word
    // keeps 6.
    if (size - at < 64) bits &= (uint64_t{1} << (size - at)) - 1;
    marks[at / 64] = bits;
  }
}
#endif

}  // namespace

void MarkAllBelow(const char* bytes, size_t size, uint64_t* marks, unsigned char limit) {
#if defined(BYTE_SCAN_WIDE)
  // The processor is asked once per process, at the first call.
  static const bool wide = __builtin_cpu_supports("avx512bw");
  if (wide) {
    MarkAllBelowWide(bytes, size, marks, limit);
    return;
  }
#endif
  MarkAll(bytes, size, marks, [limit](const char* p) { return MarkBelow64(p, limit); });
}

}  // namespace byte_scan
