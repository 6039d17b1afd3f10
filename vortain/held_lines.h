// Lines of the master list held back in memory.
//
// A section's heading shows the directory's counts, so the counting pass
// of a directory file gathers the lines the section will show, and they
// are written after the heading.  At most kCapacity bytes are held: the
// lines of a larger directory are read a second time instead.
#ifndef VORTAIN_HELD_LINES_H_
#define VORTAIN_HELD_LINES_H_

#include <cstddef>
#include <memory>
#include <string_view>

#include "common/files/text_output.h"

class HeldLines {
 public:
  static constexpr size_t kCapacity = 8 * 1024 * 1024;

  // Starts holding anew.
  void Clear();
  // Holds |text| as TextOutput::WriteLine writes it: each NUL as a blank,
  // and CR LF.  A line that does not fit is not held, and nothing is
  // held from then on.
  void WriteLine(std::string_view text);
  // False when more was written than can be held.
  bool complete() const { return !overflow_; }
  // Writes what is held to |list|.
  void WriteTo(TextOutput& list) const;

 private:
  std::unique_ptr<char[]> bytes_;
  size_t used_ = 0;
  bool overflow_ = false;
};

#endif  // VORTAIN_HELD_LINES_H_
