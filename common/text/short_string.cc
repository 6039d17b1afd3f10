/*
 * Implements the 1-based editing of ShortString by moving bytes inside its fixed inline buffer. A
 * position that is out of range is clamped or ignored, so no call reads or writes past length_.
 */
#include "common/text/short_string.h"

void ShortString::Insert(int pos, std::string_view text) {
  if (pos < 1) pos = 1;
  if (pos > length_) {
    Append(text);
    return;
  }
  // Build in a scratch buffer: |text| may point into this string.
  char scratch[2 * kMaxLength];
  size_t head = static_cast<size_t>(pos - 1);
  size_t n = text.size() < kMaxLength ? text.size() : kMaxLength;
  std::memcpy(scratch, bytes_, head);
  std::memcpy(scratch + head, text.data(), n);
  std::memcpy(scratch + head + n, bytes_ + head, length_ - head);
  // Head, inserted text and tail fit in the 510-byte scratch uncut, and Assign then keeps the
  // first 255. For example, inserting 10 bytes at position 5 of a 250-byte text builds 260 bytes,
  // which are cut to 255.
  Assign(std::string_view(scratch, length_ + n));
}

void ShortString::Delete(int pos, int count) {
  if (pos < 1 || pos > length_ || count <= 0) return;
  int tail = length_ - (pos - 1);
  // When the deletion reaches the end, only the length shrinks. For example, with length 10, pos 4
  // and count 20, tail is 7 and the length becomes 3.
  if (count >= tail) {
    length_ = static_cast<uint8_t>(pos - 1);
    return;
  }
  std::memmove(bytes_ + pos - 1, bytes_ + pos - 1 + count, tail - count);
  length_ = static_cast<uint8_t>(length_ - count);
}

ShortString ShortString::Copy(int pos, int count) const {
  if (pos < 1) pos = 1;
  if (pos > length_ || count <= 0) return ShortString();
  int available = length_ - (pos - 1);
  if (count > available) count = available;
  return ShortString(std::string_view(bytes_ + pos - 1, count));
}

int ShortString::Pos(std::string_view needle) const {
  if (needle.empty()) return 0;
  size_t at = view().find(needle);
  // find counts from 0, so adding 1 gives the 1-based column and leaves 0 free to mean absent.
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}
