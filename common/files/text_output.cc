#include "common/files/text_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/run/run_end.h"
#include "common/text/byte_scan.h"

TextOutput::Buffer& TextOutput::StandardOutput() {
  static Buffer buffer{std::unique_ptr<char[]>(new char[kBufferSize]), 0, STDOUT_FILENO,
                       kBufferSize};
  return buffer;
}

TextOutput::TextOutput() = default;

TextOutput::~TextOutput() {
  if (sink_ == &held_) sink_ = held_for_;
  if (!open_ || replacement_.active()) return;
  WriteAllBytes(sink_->fd, {sink_->bytes.get(), sink_->used});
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
  UseOwnBuffer(file_.fd());
  return open_;
}

bool TextOutput::Replace(std::string_view dos_path, int* dos_error, FileReplacement::Use use) {
  if (dos_path.empty()) return Create(dos_path, dos_error);
  if (open_ && !Close()) RuntimeError(kDiskWriteError);
  file_ = FileHandle();
  open_ = replacement_.Begin(dos_path, dos_error, use);
  UseOwnBuffer(replacement_.fd());
  return open_;
}

void TextOutput::UseOwnBuffer(int fd) {
  if (!own_.bytes) own_.bytes.reset(new char[kBufferSize]);
  own_.used = 0;
  written_ = writeback_from_ = 0;
  own_.fd = fd;
  sink_ = &own_;
}

void TextOutput::Write(std::string_view text) {
  if (!open_) RuntimeError(kFileNotOpen);
  Buffer& sink = *sink_;
  while (!text.empty()) {
    if (sink.used == sink.capacity) Flush();
    size_t n = text.size() < sink.capacity - sink.used ? text.size() : sink.capacity - sink.used;
    byte_scan::CopyNulAsBlank(sink.bytes.get() + sink.used, text.data(), n);
    sink.used += n;
    text.remove_prefix(n);
  }
}

void TextOutput::WriteBytes(std::string_view bytes) {
  if (!open_) RuntimeError(kFileNotOpen);
  Buffer& sink = *sink_;
  while (!bytes.empty()) {
    if (sink.used == sink.capacity) Flush();
    size_t n = bytes.size() < sink.capacity - sink.used ? bytes.size() : sink.capacity - sink.used;
    std::memcpy(sink.bytes.get() + sink.used, bytes.data(), n);
    sink.used += n;
    bytes.remove_prefix(n);
  }
}

void TextOutput::EndLine() {
  // Every line ends here: the two bytes go straight into the buffer when
  // they fit.
  Buffer& sink = *sink_;
  if (open_ && sink.capacity - sink.used >= 2) {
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
  if (open_ && sink.capacity - sink.used >= text.size() + 2) {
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
  if (sink_ == &held_) {
    // Held bytes have nowhere to go: what does not fit is not held at all.
    held_overflow_ = true;
    held_.used = 0;
    return;
  }
  size_t used = sink_->used;
  sink_->used = 0;
  if (!WriteAllBytes(sink_->fd, {sink_->bytes.get(), used})) {
    RuntimeError(kDiskWriteError, errno);
  }
  Written(used);
}

void TextOutput::Written(size_t bytes) {
  if (!replacement_.active()) return;
  // A large new version is sent to the disk while it is written, so that
  // the sync at its end has little left to wait for.
  written_ += bytes;
  if (written_ - writeback_from_ >= kWritebackStep) {
    replacement_.StartWriteback(writeback_from_, written_ - writeback_from_);
    writeback_from_ = written_;
  }
}

void TextOutput::Hold() {
  if (!open_) RuntimeError(kFileNotOpen);
  if (!held_.bytes) {
    held_.bytes.reset(new char[kHoldSize]);
    held_.capacity = kHoldSize;
  }
  held_.used = 0;
  held_overflow_ = false;
  held_for_ = sink_;
  sink_ = &held_;
}

bool TextOutput::EndHold() {
  sink_ = held_for_;
  if (held_overflow_) held_.used = 0;
  return !held_overflow_;
}

void TextOutput::WriteHeld() {
  // Written straight from where it is held, after what is buffered.
  Flush();
  if (!WriteAllBytes(sink_->fd, {held_.bytes.get(), held_.used})) {
    RuntimeError(kDiskWriteError, errno);
  }
  if (sink_ == &own_) Written(held_.used);
  held_.used = 0;
}

bool TextOutput::Close() {
  if (!open_) return true;
  if (sink_ == &held_) EndHold();
  Flush();
  open_ = false;
  if (sink_ != &own_) return true;
  if (!replacement_.active()) return file_.Close();
  FileReplacement version = std::move(replacement_);
  int error = 0;
  if (!version.Sync(&error)) RuntimeError(error, errno);
  // The folder is not synced after the rename: a crash may bring back the
  // old version, which is whole too, and nothing is added to an output
  // once it is in place.
  return version.Install(&error);
}

FileReplacement TextOutput::Finish() {
  if (open_) {
    if (sink_ == &held_) EndHold();
    Flush();
  }
  open_ = false;
  return std::move(replacement_);
}
