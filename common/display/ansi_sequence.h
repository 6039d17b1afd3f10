// The ANSI control sequences of display files ("ESC [", parameters, a
// final byte), read as the DOS driver ANSI.SYS reads them.
//
// A sequence is read byte by byte, so that one of any length (a file of
// endless parameters) takes constant memory and arrives in any number of
// reads.  Parameters are decimal numbers separated by ";", each kept up to
// 9999; the first 16 count and the rest are read and ignored.  A sequence
// that ANSI.SYS does not know (another final byte, a private mode such as
// "ESC[?7h", intermediate bytes) is read whole and does nothing.  A byte
// that cannot be part of a sequence (a control byte, a line end, 0x1A, a
// byte above 0x7E) ends it unfinished: the sequence does nothing and the
// byte is read as usual.  No byte of a sequence is ever shown.
#ifndef COMMON_DISPLAY_ANSI_SEQUENCE_H_
#define COMMON_DISPLAY_ANSI_SEQUENCE_H_

#include <cstddef>

#include "common/display/screen.h"

namespace display {

class AnsiSequence {
 public:
  static constexpr int kMaxParams = 16;
  static constexpr int kMaxValue = 9999;

  // A sequence begins: its "ESC [" has been read.
  void Begin() { *this = AnsiSequence(); active_ = true; }
  // True while the sequence wants more bytes.
  bool active() const { return active_; }
  // Reads the sequence's bytes from the |size| at |bytes| and returns how
  // many it used: up to its final byte, or up to the byte that ends it
  // unfinished, or all of them when it goes on.
  size_t Take(const char* bytes, size_t size);
  // What a finished sequence does to |screen|: SGR (m), the cursor moves
  // (H and f, A, B, C, D), save and restore (s, u), clear screen (2J),
  // clear to the end of the line (K).  Nothing for any other.
  void Apply(Screen& screen) const;

 private:
  // Parameter |index|, or |fallback| when it is missing or 0.
  int CountParam(int index, int fallback) const;

  bool active_ = false;
  char final_ = 0;       // the final byte, once read
  bool started_ = false;  // a byte after "ESC [" was read
  bool private_ = false;  // "?", "=", "<" or ">" first: a private mode
  bool unknown_ = false;  // intermediate bytes or misplaced markers
  int count_ = 0;         // parameters begun, up to kMaxParams + 1
  int params_[kMaxParams] = {};
};

}  // namespace display

#endif  // COMMON_DISPLAY_ANSI_SEQUENCE_H_
