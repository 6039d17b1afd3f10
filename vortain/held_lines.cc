/*
 * Gathers master-list lines, each ending CR LF, in one buffer kept across Clear; the first line
 * that does not fit stops all holding until Clear.
 */
#include "vortain/held_lines.h"

#include "common/text/byte_scan.h"

void HeldLines::Clear() {
  used_ = 0;
  overflow_ = false;
}

void HeldLines::WriteLine(std::string_view text) {
  if (overflow_) return;
  // A line that fills the buffer exactly still fits: 10 free bytes hold an 8-byte text and its CR
  // LF.
  if (kCapacity - used_ < text.size() + 2) {
    overflow_ = true;
    return;
  }
  // Allocated at the first line held, once for the run.
  if (!bytes_) bytes_.reset(new char[kCapacity]);
  char* at = bytes_.get() + used_;
  byte_scan::CopyNulAsBlank(at, text.data(), text.size());
  at[text.size()] = '\r';
  at[text.size() + 1] = '\n';
  used_ += text.size() + 2;
}

void HeldLines::WriteTo(TextOutput& list) const {
  if (used_ > 0) list.WriteBytes(std::string_view(bytes_.get(), used_));
}
