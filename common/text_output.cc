#include "common/text_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/run_end.h"

namespace {

// Writes all of |size| bytes; false on failure.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

TextOutput::TextOutput() : buffer_(new char[kBufferSize]) {}

TextOutput::~TextOutput() {
  if (!open_) return;
  WriteAll(to_stdout_ ? STDOUT_FILENO : file_.fd(), buffer_.get(), used_);
}

bool TextOutput::Create(std::string_view dos_path, int* dos_error) {
  // An output reused for the next file first finishes the one it holds:
  // dropping its buffer would lose the end of that file without a word.
  if (open_ && !Close()) RuntimeError(kDiskWriteError);
  used_ = 0;
  if (dos_path.empty()) {
    file_ = FileHandle();
    to_stdout_ = true;
    open_ = true;
    return true;
  }
  to_stdout_ = false;
  file_ = CreateForWriting(dos_path, dos_error);
  open_ = file_.valid();
  return open_;
}

void TextOutput::Write(std::string_view text) {
  if (!open_) RuntimeError(kFileNotOpen);
  while (!text.empty()) {
    if (used_ == kBufferSize) Flush();
    size_t n = text.size() < kBufferSize - used_ ? text.size() : kBufferSize - used_;
    char* begin = buffer_.get() + used_;
    char* end = begin + n;
    std::memcpy(begin, text.data(), n);
    for (char* p = begin; (p = static_cast<char*>(std::memchr(p, '\0', end - p))) != nullptr;) {
      *p++ = ' ';
    }
    used_ += n;
    text.remove_prefix(n);
  }
}

void TextOutput::WriteBytes(std::string_view bytes) {
  if (!open_) RuntimeError(kFileNotOpen);
  while (!bytes.empty()) {
    if (used_ == kBufferSize) Flush();
    size_t n = bytes.size() < kBufferSize - used_ ? bytes.size() : kBufferSize - used_;
    std::memcpy(buffer_.get() + used_, bytes.data(), n);
    used_ += n;
    bytes.remove_prefix(n);
  }
}

void TextOutput::Flush() {
  size_t used = used_;
  used_ = 0;
  if (!WriteAll(to_stdout_ ? STDOUT_FILENO : file_.fd(), buffer_.get(), used)) {
    RuntimeError(kDiskWriteError);
  }
}

void TextOutput::Sync() {
  Flush();
  if (!to_stdout_ && ::fsync(file_.fd()) != 0) RuntimeError(kDiskWriteError);
}

bool TextOutput::Close() {
  if (!open_) return true;
  Flush();
  open_ = false;
  if (to_stdout_) return true;
  return file_.Close();
}
