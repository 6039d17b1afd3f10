// The board's counters (files, kilobytes, entries) are 32-bit numbers that
// wrap around when a sum grows past them, as they always have on the board.
// Signed overflow is undefined in C++, so every such sum is made in 64 bits
// and cut back to 32 bits here, through unsigned arithmetic.
#ifndef COMMON_TEXT_WRAP_H_
#define COMMON_TEXT_WRAP_H_

#include <cstdint>

inline int32_t Wrap32(int64_t value) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

#endif  // COMMON_TEXT_WRAP_H_
