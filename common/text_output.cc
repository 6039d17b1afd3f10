#include "common/text_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/byte_scan.h"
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

TextOutput::Buffer& TextOutput::StandardOutput() {
  static Buffer buffer{std::unique_ptr<char[]>(new char[kBufferSize]), 0, STDOUT_FILENO};
  return buffer;
}

TextOutput::TextOutput() = default;

TextOutput::~TextOutput() {
  if (!open_) return;
  WriteAll(sink_->fd, sink_->bytes.get(), sink_->used);
  sink_->used = 0;
}

bool TextOutput::Create(std::string_view dos_path, int* dos_error) {
  // An output reused for the next file first finishes the one it holds:
  // dropping its buffer would lose the end of that file without a word.
  if (open_ && !Close()) RuntimeError(kDiskWriteError);
  if (dos_path.empty()) {
    file_ = FileHandle();
    sink_ = &StandardOutput();
    open_ = true;
    return true;
  }
  file_ = CreateForWriting(dos_path, dos_error);
  open_ = file_.valid();
  if (!own_.bytes) own_.bytes.reset(new char[kBufferSize]);
  own_.used = 0;
  own_.fd = file_.fd();
  sink_ = &own_;
  return open_;
}

void TextOutput::Write(std::string_view text) {
  if (!open_) RuntimeError(kFileNotOpen);
  Buffer& sink = *sink_;
  while (!text.empty()) {
    if (sink.used == kBufferSize) Flush();
    size_t n = text.size() < kBufferSize - sink.used ? text.size() : kBufferSize - sink.used;
    byte_scan::CopyNulAsBlank(sink.bytes.get() + sink.used, text.data(), n);
    sink.used += n;
    text.remove_prefix(n);
  }
}

void TextOutput::WriteBytes(std::string_view bytes) {
  if (!open_) RuntimeError(kFileNotOpen);
  Buffer& sink = *sink_;
  while (!bytes.empty()) {
    if (sink.used == kBufferSize) Flush();
    size_t n = bytes.size() < kBufferSize - sink.used ? bytes.size() : kBufferSize - sink.used;
    std::memcpy(sink.bytes.get() + sink.used, bytes.data(), n);
    sink.used += n;
    bytes.remove_prefix(n);
  }
}

void TextOutput::EndLine() {
  // Every line ends here: the two bytes go straight into the buffer when
  // they fit.
  Buffer& sink = *sink_;
  if (open_ && kBufferSize - sink.used >= 2) {
    sink.bytes[sink.used++] = '\r';
    sink.bytes[sink.used++] = '\n';
    return;
  }
  WriteBytes("\r\n");
}

void TextOutput::WriteLine(std::string_view text) {
  // Most lines fit in the buffer whole, with their CR LF: they are put there
  // in one step.
  Buffer& sink = *sink_;
  if (open_ && kBufferSize - sink.used >= text.size() + 2) {
    char* at = sink.bytes.get() + sink.used;
    byte_scan::CopyNulAsBlank(at, text.data(), text.size());
    at[text.size()] = '\r';
    at[text.size() + 1] = '\n';
    sink.used += text.size() + 2;
    return;
  }
  Write(text);
  EndLine();
}

void TextOutput::Flush() {
  size_t used = sink_->used;
  sink_->used = 0;
  if (!WriteAll(sink_->fd, sink_->bytes.get(), used)) RuntimeError(kDiskWriteError);
}

void TextOutput::Sync() {
  Flush();
  if (sink_ == &own_ && ::fsync(own_.fd) != 0) RuntimeError(kDiskWriteError);
}

bool TextOutput::Close() {
  if (!open_) return true;
  Flush();
  open_ = false;
  if (sink_ != &own_) return true;
  return file_.Close();
}
