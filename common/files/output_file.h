// Writing a file's bytes through a buffer: a list, a bulletin, a page, a
// picture.
//
// An output that the board or its callers read (a list, a bulletin, a
// heading, a DIR file) is begun with Replace: it is written as a new
// version beside the old file and put in its place whole when it is closed
// (see common/files/file_replacement.h); dropped unclosed, it leaves the
// old file as it was.  Create writes a file in place, for the work files.
//
// A failed write, or a failed flush, is a runtime error 101.
//
// Every output sent to the standard output shares one buffer, so that
// several of them (a list and its bulletins with empty paths) come out in
// the order they were written.
#ifndef COMMON_FILES_OUTPUT_FILE_H_
#define COMMON_FILES_OUTPUT_FILE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "common/files/file_layer.h"
#include "common/files/file_replacement.h"

class OutputFile {
 public:
  static constexpr size_t kBufferSize = 64 * 1024;

  OutputFile();
  // A file written in place: writes out what is buffered and closes it,
  // ignoring failures.  A new version that was not closed is abandoned.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates (or empties) the file at |dos_path|.  An empty path writes to
  // the standard output.  False and the DOS error on failure.  A file still
  // open is written out and closed first.
  bool Create(std::string_view dos_path, int* dos_error = nullptr);
  // Begins a new version of the file at |dos_path|, to replace it whole at
  // Close.  An empty path writes to the standard output.  False and the DOS
  // error when the file could not be written.  A file still open is
  // written out and closed first.
  bool Replace(std::string_view dos_path, int* dos_error = nullptr,
               FileReplacement::Use use = FileReplacement::Use::kOutput);
  bool IsOpen() const { return open_; }

  // Writes |bytes| as they are.
  void WriteBytes(std::string_view bytes);

  // Writes out the buffer (a failure is a runtime error 101) and closes the
  // file; false when closing fails.  Standard output is flushed, not closed.
  // A new version is forced to disk (a failure is a runtime error 101) and
  // put in place of the old file; false when that fails, and the old file
  // stays.
  bool Close();
  // Writes out the buffer and hands over the new version begun by Replace,
  // not yet on disk nor in place, to a caller that syncs and installs many
  // at once (a ReplacementBatch).  The output is closed.  An output sent to
  // the standard output, or never opened, hands over an inactive version.
  FileReplacement Finish();

 protected:
  struct Buffer {
    std::unique_ptr<char[]> bytes;
    size_t used = 0;
    int fd = -1;
    size_t capacity = kBufferSize;
  };
  // Where the bytes go now: the own buffer, or the one of the standard
  // output.  For the fast paths of the text writer.
  Buffer& sink() { return *sink_; }
  // Writes out the buffer.
  void Flush();

 private:
  // The buffer of the standard output, shared by every output sent there.
  static Buffer& StandardOutput();

  // Counts bytes written to a new version, and starts their writeback
  // every kWritebackStep bytes.
  void Written(size_t bytes);
  // Points the own buffer at |fd|.
  void UseOwnBuffer(int fd);

  static constexpr uint64_t kWritebackStep = 8 * 1024 * 1024;

  FileHandle file_;
  FileReplacement replacement_;
  uint64_t written_ = 0;
  uint64_t writeback_from_ = 0;
  bool open_ = false;
  Buffer own_;
  Buffer* sink_ = &own_;
};

#endif  // COMMON_FILES_OUTPUT_FILE_H_
