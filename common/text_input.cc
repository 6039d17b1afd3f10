/*
 * Buffers reads from a file handle and splits them into ShortString lines. ReadTextLine ends a
 * line at LF, drops each CR and stops at 0x1A. ReadLine ends at CR, takes a following LF and
 * leaves 0x1A unread. Both refill through Available, where pos_ and end_ mark the unread bytes.
 * Open, Close and Rewind reset them so no stale bytes follow a seek.
 */
#include "common/text_input.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/run_end.h"

namespace {
constexpr char kLf = 0x0A;
constexpr char kCr = 0x0D;
constexpr char kEndOfText = 0x1A;
}  // namespace

// A size of 0 becomes 1, so each read has room for at least one byte.
TextInput::TextInput(size_t buffer_size)
    : buffer_(new char[buffer_size < 1 ? 1 : buffer_size]),
      capacity_(buffer_size < 1 ? 1 : buffer_size) {}

bool TextInput::Open(std::string_view dos_path, int* dos_error) {
  file_ = OpenForReading(dos_path, dos_error);
  pos_ = end_ = 0;
  return file_.valid();
}

bool TextInput::Close() {
  pos_ = end_ = 0;
  return file_.Close();
}

void TextInput::Rewind() {
  if (::lseek(file_.fd(), 0, SEEK_SET) < 0) RuntimeError(kDiskReadError);
  pos_ = end_ = 0;
}

bool TextInput::Available() {
  if (pos_ < end_) return true;
  if (!file_.valid()) RuntimeError(kFileNotOpen);
  ssize_t n;
  do {
    // A read of 0 bytes sets end_ to 0, so the end of the file makes Available false.
    n = ::read(file_.fd(), buffer_.get(), capacity_);
  } while (n < 0 && errno == EINTR);
  if (n < 0) RuntimeError(kDiskReadError);
  pos_ = 0;
  end_ = static_cast<size_t>(n);
  return n > 0;
}

bool TextInput::AtEndOfText() { return !Available() || buffer_[pos_] == kEndOfText; }

void TextInput::ReadTextLine(ShortString& line) {
  char* out = line.data();
  int n = 0;
  while (Available()) {
    // Scan the buffered bytes up to the next LF in one pass.
    const char* begin = buffer_.get() + pos_;
    const char* stop = static_cast<const char*>(std::memchr(begin, kLf, end_ - pos_));
    const char* limit = stop ? stop : buffer_.get() + end_;
    for (const char* p = begin; p < limit; ++p) {
      char c = *p;
      if (c == kCr) continue;
      if (c == kEndOfText) {
        pos_ += static_cast<size_t>(p - begin) + 1;
        // A 0x1A met before any data gives a line holding just 0x1A, as the end of the file does.
        if (n == 0) out[n++] = kEndOfText;
        line.SetLengthAfterFill(n);
        return;
      }
      if (n == ShortString::kMaxLength) {
        // The 256th byte is dropped; the rest of the line is the next line.
        pos_ += static_cast<size_t>(p - begin) + 1;
        line.SetLengthAfterFill(n);
        return;
      }
      out[n++] = c;
    }
    pos_ += static_cast<size_t>(limit - begin);
    if (stop != nullptr) {
      ++pos_;  // the LF
      line.SetLengthAfterFill(n);
      return;
    }
  }
  if (n == 0) out[n++] = kEndOfText;
  line.SetLengthAfterFill(n);
}

bool TextInput::AtEof() { return !Available() || buffer_[pos_] == kEndOfText; }

void TextInput::ReadLine(ShortString& line) {
  char* out = line.data();
  int n = 0;
  while (Available()) {
    const char* begin = buffer_.get() + pos_;
    const char* stop = static_cast<const char*>(std::memchr(begin, kCr, end_ - pos_));
    const char* limit = stop ? stop : buffer_.get() + end_;
    // A 0x1A ends the data where it stands and stays unread.
    const char* eot = static_cast<const char*>(std::memchr(begin, kEndOfText, limit - begin));
    if (eot != nullptr) limit = eot;
    size_t take = static_cast<size_t>(limit - begin);
    size_t room = static_cast<size_t>(ShortString::kMaxLength - n);
    // Bytes beyond 255 are skipped over, not kept for the next line.
    std::memcpy(out + n, begin, take < room ? take : room);
    n += static_cast<int>(take < room ? take : room);
    pos_ += take;
    // pos_ stays on the 0x1A, so every later call returns an empty line.
    if (eot != nullptr) break;
    if (stop != nullptr) {
      ++pos_;  // the CR
      // The LF may lie in the next buffer load, hence the refill before the test.
      if (Available() && buffer_[pos_] == kLf) ++pos_;
      break;
    }
  }
  line.SetLengthAfterFill(n);
}
