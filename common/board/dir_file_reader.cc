/*
 * Reads a file through the file layer into one buffer refilled with read(). After each refill,
 * MarkControls sets a bit for every byte below 0x20, so FastLine can jump straight to a line's
 * first control byte. Lines FastLine declines go to SlowLine, which walks byte by byte across
 * refills. It keeps up to ShortString::kMaxLength bytes in slow_text_ while counting the full
 * length, lone CRs and the first NUL. A 0x1A sets at_end_mark_, which stops both paths until
 * ResumeAfterEndMark.
 */
#include "common/board/dir_file_reader.h"

#include <unistd.h>

#include <cerrno>

#include "common/text/byte_scan.h"

namespace {
constexpr char kLf = 0x0A;
constexpr char kCr = 0x0D;
}  // namespace

// A size of 0 is raised to 1. The 64 extra bytes are zeroed, and controls_ holds one bit per byte
// rounded up to whole words: 256K bytes gives 4097 words.
DirFileReader::DirFileReader(size_t buffer_size)
    : buffer_(new char[(buffer_size < 1 ? 1 : buffer_size) + 64]()),
      capacity_(buffer_size < 1 ? 1 : buffer_size),
      controls_(new uint64_t[capacity_ / 64 + 1]) {}

bool DirFileReader::Open(std::string_view dos_path, int* dos_error) {
  file_ = OpenForReading(dos_path, dos_error, AccessTime::kKeep);
  pos_ = end_ = 0;
  at_end_mark_ = after_end_mark_ = failed_ = false;
  return file_.valid();
}

void DirFileReader::ResumeAfterEndMark() {
  if (!at_end_mark_) return;
  at_end_mark_ = false;
  after_end_mark_ = true;
  // SlowLine leaves the 0x1A at pos_. After this, after_end_mark_ makes any later 0x1A an ordinary
  // byte.
  ++pos_;  // the 0x1A
}

bool DirFileReader::Refill() {
  if (!file_.valid() || at_end_mark_ || failed_) return false;
  ssize_t n;
  do {
    n = ::read(file_.fd(), buffer_.get(), capacity_);
  } while (n < 0 && errno == EINTR);
  // A read error ends the data like end of file; failed_ then keeps Refill from reading again.
  if (n < 0) {
    failed_ = true;
    n = 0;
  }
  pos_ = 0;
  end_ = static_cast<size_t>(n);
  MarkControls();
  return n > 0;
}

void DirFileReader::MarkControls() {
  byte_scan::MarkAllBelow(buffer_.get(), end_, controls_.get(), 0x20);
}

bool DirFileReader::SlowLine(DirLine& line) {
  ShortString& text = slow_text_;
  text.Clear();
  line.text = std::string_view();
  line.length = 0;
  line.lone_crs = 0;
  line.first_nul = 0;
  bool any = false;         // a byte of the line (or its end) has been read
  bool pending_cr = false;  // a CR that is a line end if an LF follows
  auto add = [&line, &text](char c) {
    // first_nul counts from 1 over all bytes, kept or not: a NUL as the third byte gives 3.
    if (c == '\0' && line.first_nul == 0) line.first_nul = line.length + 1;
    if (text.length() < ShortString::kMaxLength) text.Append(c);
    ++line.length;
    line.text = text.view();
  };
  while (Available()) {
    const char c = buffer_[pos_];
    if (c == kLf) {
      ++pos_;
      line.end = pending_cr ? LineEnd::kCrLf : LineEnd::kLf;
      return true;
    }
    // A CR not followed by an LF becomes a byte of the line, placed before the current byte so the
    // order holds.
    if (pending_cr) {
      ++line.lone_crs;
      add(kCr);
      pending_cr = false;
    }
    if (c == kEndMark && !after_end_mark_) {
      // The 0x1A stays unread: ResumeAfterEndMark steps over it.
      at_end_mark_ = true;
      line.end = LineEnd::kEndMark;
      // A line ended by the 0x1A is still returned, with end kEndMark; a 0x1A at a line's very
      // start gives false, ending the data.
      return any;
    }
    ++pos_;
    any = true;
    if (c == kCr) {
      pending_cr = true;
    } else {
      add(c);
    }
  }
  // A CR as the file's last byte has no LF after it, so it counts as a lone CR.
  if (pending_cr) {
    ++line.lone_crs;
    add(kCr);
  }
  line.end = LineEnd::kNone;
  return any;
}
