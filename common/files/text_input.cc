#include "common/files/text_input.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/run/run_end.h"
#include "common/text/byte_scan.h"

namespace {
constexpr char kLf = 0x0A;
constexpr char kCr = 0x0D;
}  // namespace

TextInput::TextInput(size_t buffer_size)
    : buffer_(new char[(buffer_size < 1 ? 1 : buffer_size) + 64]()),
      capacity_(buffer_size < 1 ? 1 : buffer_size),
      line_ends_(new uint64_t[capacity_ / 64 + 1]) {}

bool TextInput::Open(std::string_view dos_path, int* dos_error, AccessTime access_time) {
  file_ = OpenForReading(dos_path, dos_error, access_time);
  pos_ = end_ = 0;
  file_offset_ = 0;
  read_limit_ = UINT64_MAX;
  lines_apart_ = 0;
  return file_.valid();
}

bool TextInput::Close() {
  pos_ = end_ = 0;
  return file_.Close();
}

void TextInput::Rewind() {
  if (::lseek(file_.fd(), 0, SEEK_SET) < 0) RuntimeError(kDiskReadError);
  pos_ = end_ = 0;
  file_offset_ = 0;
  lines_apart_ = 0;
}

bool TextInput::Refill() {
  if (!file_.valid()) RuntimeError(kFileNotOpen);
  size_t want = capacity_;
  if (file_offset_ >= read_limit_) {
    want = 0;
  } else if (read_limit_ - file_offset_ < want) {
    want = static_cast<size_t>(read_limit_ - file_offset_);
  }
  ssize_t n = 0;
  if (want > 0) {
    do {
      n = ::read(file_.fd(), buffer_.get(), want);
    } while (n < 0 && errno == EINTR);
  }
  if (n < 0) RuntimeError(kDiskReadError);
  pos_ = 0;
  end_ = static_cast<size_t>(n);
  file_offset_ += end_;
  end_of_text_ = FindEndOfText(0);
  MarkLineEnds();
  return n > 0;
}

void TextInput::MarkLineEnds() {
  // Past the data the buffer holds stale bytes, or none: no marks there.
  byte_scan::MarkAll(buffer_.get(), end_, line_ends_.get(),
                     [](const char* p) { return byte_scan::MarkEither64(p, kCr, kLf); });
}

size_t TextInput::FindEndOfText(size_t from) const {
  const char* begin = buffer_.get();
  const void* found = std::memchr(begin + from, kEndOfText, end_ - from);
  return found ? static_cast<size_t>(static_cast<const char*>(found) - begin) : end_;
}

const char* TextInput::EndOfTextBefore(const char* limit) {
  // No 0x1A lies between the place of the last search and the one it
  // found, so that one is still the next unless it has been passed.
  if (end_of_text_ < pos_) end_of_text_ = FindEndOfText(pos_);
  const char* next = buffer_.get() + end_of_text_;
  return next < limit ? next : nullptr;
}

size_t TextInput::CrLfLineLength() {
  // The first CR or LF at or after pos_, from the marks.
  const size_t at = byte_scan::NextMark(line_ends_.get(), pos_, end_);
  if (at == end_) return kNoCrLfLine;
  const char* cr = buffer_.get() + at;
  if (end_ - at < 2 || cr[0] != kCr || cr[1] != kLf) return kNoCrLfLine;
  const size_t n = at - pos_;
  if (n > ShortString::kMaxLength || EndOfTextBefore(cr) != nullptr) return kNoCrLfLine;
  return n;
}

void TextInput::ReadTextLineByParts(ShortString& line) {
  char* out = line.data();
  int n = 0;
  // The CRs dropped, and the bytes kept since the last of them: the line
  // reads alike under ReadLine when its one CR stands right before its LF.
  int crs = 0;
  size_t since_cr = 0;
  while (Available()) {
    // The buffered bytes up to the next LF, or up to a 0x1A before it, are
    // moved in runs between the CRs (usually one, at the end of the line).
    const char* begin = buffer_.get() + pos_;
    const char* stop = static_cast<const char*>(std::memchr(begin, kLf, end_ - pos_));
    const char* limit = stop ? stop : buffer_.get() + end_;
    const char* eot = EndOfTextBefore(limit);
    if (eot != nullptr) limit = eot;
    for (const char* p = begin; p < limit;) {
      const char* cr = static_cast<const char*>(std::memchr(p, kCr, limit - p));
      const char* run_end = cr ? cr : limit;
      size_t run = static_cast<size_t>(run_end - p);
      size_t room = static_cast<size_t>(ShortString::kMaxLength - n);
      if (run > room) {
        // The line is full: the next byte is dropped and the rest of the
        // physical line is read as a line of its own.
        std::memcpy(out + n, p, room);
        pos_ = static_cast<size_t>(p + room + 1 - buffer_.get());
        line.SetLengthAfterFill(ShortString::kMaxLength);
        ++lines_apart_;
        return;
      }
      std::memcpy(out + n, p, run);
      n += static_cast<int>(run);
      since_cr += run;
      if (cr != nullptr) {
        ++crs;
        since_cr = 0;
      }
      p = cr ? cr + 1 : limit;  // a CR is dropped wherever it stands
    }
    if (eot != nullptr) {
      pos_ = static_cast<size_t>(eot + 1 - buffer_.get());
      if (n == 0) out[n++] = kEndOfText;
      line.SetLengthAfterFill(n);
      ++lines_apart_;
      return;
    }
    pos_ = static_cast<size_t>(limit - buffer_.get());
    if (stop != nullptr) {
      ++pos_;  // the LF
      line.SetLengthAfterFill(n);
      if (crs != 1 || since_cr != 0) ++lines_apart_;
      return;
    }
  }
  if (n == 0 || crs != 0) ++lines_apart_;
  if (n == 0) out[n++] = kEndOfText;
  line.SetLengthAfterFill(n);
}

void TextInput::ReadLineByParts(ShortString& line) {
  char* out = line.data();
  int n = 0;
  while (Available()) {
    const char* begin = buffer_.get() + pos_;
    const char* stop = static_cast<const char*>(std::memchr(begin, kCr, end_ - pos_));
    const char* limit = stop ? stop : buffer_.get() + end_;
    // A 0x1A ends the data where it stands and stays unread.
    const char* eot = EndOfTextBefore(limit);
    if (eot != nullptr) limit = eot;
    size_t take = static_cast<size_t>(limit - begin);
    size_t room = static_cast<size_t>(ShortString::kMaxLength - n);
    std::memcpy(out + n, begin, take < room ? take : room);
    n += static_cast<int>(take < room ? take : room);
    pos_ += take;
    if (eot != nullptr) break;
    if (stop != nullptr) {
      ++pos_;  // the CR
      if (Available() && buffer_[pos_] == kLf) ++pos_;
      break;
    }
  }
  line.SetLengthAfterFill(n);
}
