/*
 * Parses one control sequence with a byte-at-a-time state machine whose parameters build up across
 * calls to Take. Begin resets the state, and Take is fed bytes while active() holds. Apply is
 * meaningful only once Take has stopped, and it sends the final byte to a Screen call.
 */
#include "common/display/ansi_sequence.h"

#include <algorithm>

namespace display {

size_t AnsiSequence::Take(const char* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b >= '0' && b <= '9') {
      // A digit before any ";" opens parameter 1.
      if (count_ == 0) count_ = 1;
      if (count_ <= kMaxParams) {
        int& value = params_[count_ - 1];
        // Each value is capped after every digit, so "123456" stays 9999, and the running value
        // never exceeds 99999.
        value = std::min(value * 10 + (b - '0'), kMaxValue);
      }
    } else if (b == ';') {
      // "ESC[;5H" leaves parameter 1 at 0 (row 1) and puts 5 in parameter 2.
      if (count_ == 0) count_ = 1;  // an empty first parameter
      if (count_ <= kMaxParams) ++count_;
    } else if (b >= '<' && b <= '?') {
      // A marker counts as a private mode only as the very first byte.
      if (started_) {
        unknown_ = true;
      } else {
        private_ = true;
      }
    } else if (b == ':' || (b >= 0x20 && b <= 0x2F)) {
      unknown_ = true;
    } else if (b >= 0x40 && b <= 0x7E) {
      final_ = static_cast<char>(b);
      active_ = false;
      return i + 1;
    } else {
      // Returning i, not i + 1, leaves this byte for the caller to read as usual.
      active_ = false;  // unfinished; the byte is not the sequence's
      return i;
    }
    started_ = true;
  }
  return size;
}

int AnsiSequence::CountParam(int index, int fallback) const {
  // A missing parameter and an explicit 0 both yield |fallback|.
  return index < count_ && index < kMaxParams && params_[index] != 0 ? params_[index] : fallback;
}

void AnsiSequence::Apply(Screen& screen) const {
  if (final_ == 0 || private_ || unknown_) return;
  switch (final_) {
    case 'm':
      // count_ can reach kMaxParams + 1, hence the cap.
      screen.SelectGraphicRendition(params_, std::min(count_, kMaxParams));
      break;
    case 'H':
    case 'f':
      // Parameters are 1-based, so "ESC[5;10H" gives SetCursor(4, 9).
      screen.SetCursor(CountParam(0, 1) - 1, CountParam(1, 1) - 1);
      break;
    case 'A':
      screen.MoveCursor(-CountParam(0, 1), 0);
      break;
    case 'B':
      screen.MoveCursor(CountParam(0, 1), 0);
      break;
    case 'C':
      screen.MoveCursor(0, CountParam(0, 1));
      break;
    case 'D':
      screen.MoveCursor(0, -CountParam(0, 1));
      break;
    case 's':
      screen.SaveCursor();
      break;
    case 'u':
      screen.RestoreCursor();
      break;
    case 'J':
      if (CountParam(0, 0) == 2) screen.ClearScreen();
      break;
    case 'K':
      // Only ESC[K or ESC[0K clears; 1K and 2K do nothing.
      if (CountParam(0, 0) == 0) screen.ClearToEnd();
      break;
    default:
      break;
  }
}

}  // namespace display
