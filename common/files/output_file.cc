#include "common/files/output_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/run/run_end.h"

OutputFile::Buffer& OutputFile::StandardOutput() {
  static Buffer buffer{std::unique_ptr<char[]>(new char[kBufferSize]), 0, STDOUT_FILENO,
                       kBufferSize};
  return buffer;
}

OutputFile::OutputFile() = default;

OutputFile::~OutputFile() {
  if (!open_ || replacement_.active()) return;
  WriteAllBytes(sink_->fd, {sink_->bytes.get(), sink_->used});
  sink_->used = 0;
}

bool OutputFile::Create(std::string_view dos_path, int* dos_error) {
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

bool OutputFile::Replace(std::string_view dos_path, int* dos_error, FileReplacement::Use use) {
  if (dos_path.empty()) return Create(dos_path, dos_error);
  if (open_ && !Close()) RuntimeError(kDiskWriteError);
  file_ = FileHandle();
  open_ = replacement_.Begin(dos_path, dos_error, use);
  UseOwnBuffer(replacement_.fd());
  return open_;
}

void OutputFile::UseOwnBuffer(int fd) {
  if (!own_.bytes) own_.bytes.reset(new char[kBufferSize]);
  own_.used = 0;
  written_ = writeback_from_ = 0;
  own_.fd = fd;
  sink_ = &own_;
}

void OutputFile::WriteBytes(std::string_view bytes) {
  if (!open_) RuntimeError(kFileNotOpen);
  Buffer& sink = *sink_;
  if (bytes.size() >= sink.capacity) {
    // Written straight from where they are, after what is buffered.
    Flush();
    if (!WriteAllBytes(sink.fd, bytes)) RuntimeError(kDiskWriteError, errno);
    Written(bytes.size());
    return;
  }
  while (!bytes.empty()) {
    if (sink.used == sink.capacity) Flush();
    size_t n = bytes.size() < sink.capacity - sink.used ? bytes.size() : sink.capacity - sink.used;
    std::memcpy(sink.bytes.get() + sink.used, bytes.data(), n);
    sink.used += n;
    bytes.remove_prefix(n);
  }
}

void OutputFile::Flush() {
  size_t used = sink_->used;
  sink_->used = 0;
  if (!WriteAllBytes(sink_->fd, {sink_->bytes.get(), used})) {
    RuntimeError(kDiskWriteError, errno);
  }
  Written(used);
}

void OutputFile::Written(size_t bytes) {
  if (!replacement_.active()) return;
  // A large new version is sent to the disk while it is written, so that
  // the sync at its end has little left to wait for.
  written_ += bytes;
  if (written_ - writeback_from_ >= kWritebackStep) {
    replacement_.StartWriteback(writeback_from_, written_ - writeback_from_);
    writeback_from_ = written_;
  }
}

bool OutputFile::Close() {
  if (!open_) return true;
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

FileReplacement OutputFile::Finish() {
  if (open_) Flush();
  open_ = false;
  return std::move(replacement_);
}
