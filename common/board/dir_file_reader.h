// Reading a DIR file as it lies on disk, line by line.
//
// The suite's line readers (common/files/text_input.h) give each line as the
// programs see it: CRs dropped or taken as line ends, long lines cut, the
// data ended at a 0x1A.  A health check needs what they hide, so this reader
// gives, besides the line's first 255 bytes for the line tests, how the line
// really ends, how long it is, and where a NUL or a stray CR stands in it.
//
// A line ends at an LF; the CR before it belongs to the line end.  Any other
// CR is a byte of the line (a "lone" CR).  The data ends at the end of the
// file or at its first 0x1A byte, as PCBoard reads it; ResumeAfterEndMark
// reads on behind the mark, where a 0x1A is an ordinary byte.
//
// Nothing is allocated or copied per line: a line is seen where it lies in
// the buffer.  A line of any length is read in passing: only its first 255
// bytes are kept.
#ifndef COMMON_BOARD_DIR_FILE_READER_H_
#define COMMON_BOARD_DIR_FILE_READER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "common/files/file_layer.h"
#include "common/files/folder_listing.h"
#include "common/text/byte_scan.h"
#include "common/text/short_string.h"

enum class LineEnd {
  kCrLf,
  kLf,       // an LF without the CR before it
  kEndMark,  // the 0x1A that ends the data follows right after the line
  kNone,     // the file ends right after the line
};

struct DirLine {
  // The line's first 255 bytes, where the reader keeps them: valid until
  // the next line is read.
  std::string_view text;
  uint64_t length = 0;  // all its bytes, without the line end
  LineEnd end = LineEnd::kCrLf;
  uint32_t lone_crs = 0;   // CRs in the line that are no part of a line end
  uint64_t first_nul = 0;  // the column of its first NUL byte; 0 when none
};

class DirFileReader {
 public:
  static constexpr size_t kDefaultBufferSize = 256 * 1024;

  explicit DirFileReader(size_t buffer_size = kDefaultBufferSize);
  DirFileReader(const DirFileReader&) = delete;
  DirFileReader& operator=(const DirFileReader&) = delete;

  // Opens the file (through the file layer, keeping its access time where
  // the system allows it); false and the DOS error on failure.
  bool Open(std::string_view dos_path, int* dos_error);
  // Sets |identity| to that of the file open; false when it cannot be had.
  bool Identify(FileIdentity* identity) const { return file_.Identify(identity); }
  // Closes the file before the next Open would.
  void Close() { file_ = FileHandle(); }

  // Reads the next line into |line|; false at the end of the data, or when
  // reading fails (then failed() is true).
  bool Next(DirLine& line) {
    if (FastLine(line)) return true;
    return SlowLine(line);
  }

  // True when the data ended at a 0x1A (rather than at the end of the file).
  bool at_end_mark() const { return at_end_mark_; }
  // Goes on reading behind the 0x1A that ended the data.
  void ResumeAfterEndMark();
  bool failed() const { return failed_; }

 private:
  static constexpr char kEndMark = 0x1A;

  // Most lines are read here: a line of at most 255 bytes that ends in
  // CR LF within the buffer and holds no other control byte.
  // False, with nothing read, for any other line.
  inline bool FastLine(DirLine& line);
  // Marks every control byte (below 0x20) of the buffer in |controls_|: a
  // line's end is then found from a word or two of marks rather than by
  // searching its bytes.
  void MarkControls();
  // Every other line, byte by byte, across refills.
  bool SlowLine(DirLine& line);
  // True when a byte is left, refilling the buffer when it is used up.
  bool Available() { return pos_ < end_ || Refill(); }
  bool Refill();

  FileHandle file_;
  std::unique_ptr<char[]> buffer_;  // capacity_ bytes and 64 more to mark
  size_t capacity_;
  std::unique_ptr<uint64_t[]> controls_;  // a bit per byte of the buffer
  size_t pos_ = 0;
  size_t end_ = 0;
  bool at_end_mark_ = false;
  bool after_end_mark_ = false;
  bool failed_ = false;
  // The first 255 bytes of a line read byte by byte.
  ShortString slow_text_;
};

inline bool DirFileReader::FastLine(DirLine& line) {
  if (pos_ >= end_ || at_end_mark_) return false;
  // The first control byte must be the CR of a CR LF: then the line holds
  // no NUL, no 0x1A and no stray CR.  A tab sends the line the slow way too.
  const size_t at = byte_scan::NextMark(controls_.get(), pos_, end_);
  const char* cr = buffer_.get() + at;
  if (end_ - at < 2 || cr[0] != '\r' || cr[1] != '\n') return false;
  const size_t n = at - pos_;
  if (n > ShortString::kMaxLength) return false;
  line.text = std::string_view(buffer_.get() + pos_, n);
  line.length = n;
  line.end = LineEnd::kCrLf;
  line.lone_crs = 0;
  line.first_nul = 0;
  pos_ += n + 2;
  return true;
}

#endif  // COMMON_BOARD_DIR_FILE_READER_H_
