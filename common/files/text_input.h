// Reading text files line by line, through one buffer per file.
//
// Two readers share the buffer; each caller uses the one its format needs:
//
// ReadTextLine / AtEndOfText: LF ends a line, a CR is dropped wherever it
// stands, 0x1A ends the line and the data (and is consumed).  A line keeps
// 255 bytes; the 256th is lost and the rest of the physical line is read as
// the next line.  At the end of the data an empty read gives the one-byte
// text 0x1A.  AtEndOfText is true when no byte is left or the next byte is
// 0x1A.
//
// ReadLine / AtEof (the standard text reader): a line ends at CR, and an LF
// right after it is skipped (an LF elsewhere is an ordinary byte).  A line
// keeps 255 bytes and the rest up to its CR is dropped.  The data ends at
// the last byte or at a 0x1A byte, which is never consumed.
//
// Neither reader allocates per line.  A failed read is a runtime error 100.
#ifndef COMMON_FILES_TEXT_INPUT_H_
#define COMMON_FILES_TEXT_INPUT_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "common/files/file_layer.h"
#include "common/text/short_string.h"

class TextInput {
 public:
  static constexpr size_t kDefaultBufferSize = 64 * 1024;

  explicit TextInput(size_t buffer_size = kDefaultBufferSize);
  ~TextInput() = default;
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  // Opens the file at |dos_path|; false and the DOS error on failure (an
  // empty path cannot be opened).
  bool Open(std::string_view dos_path, int* dos_error = nullptr,
            AccessTime access_time = AccessTime::kMayMove);
  bool IsOpen() const { return file_.valid(); }
  // False when closing fails.
  bool Close();
  // Starts reading again from the first byte.
  void Rewind();
  // The file's descriptor, while it is open.
  int fd() const { return file_.fd(); }
  // The identity of the file open (FileHandle::Identify).
  bool Identify(FileIdentity* identity) const { return file_.Identify(identity); }
  // The place in the file of the next byte to be read.
  uint64_t Offset() const { return file_offset_ - (end_ - pos_); }
  // Reads no byte at or past |limit| until the limit is moved; the data
  // then ends there.  A file that grows while it is read is read on when
  // the limit moves past the old end.
  void SetReadLimit(uint64_t limit) { read_limit_ = limit; }
  // True when ReadLine would have read the same lines as the ReadTextLine
  // calls since the file was opened (or rewound): every line ended in CR LF
  // (or, the last one, at the end of the data) and held no other CR, no
  // 0x1A and at most 255 bytes.
  bool ReadersAgreeSoFar() const { return lines_apart_ == 0; }
  // True when the next byte is a 0x1A: the data ends there for good.
  bool AtEndMark() { return Available() && buffer_[pos_] == kEndOfText; }

  bool AtEndOfText() { return !Available() || buffer_[pos_] == kEndOfText; }
  void ReadTextLine(ShortString& line) {
    if (!Available() || !ReadCrLfLine(line)) ReadTextLineByParts(line);
  }

  // ReadTextLine without the copy: the line is handed over as a view of the
  // reader's buffer when it lies there whole (valid until the next read),
  // else it is read into |scratch| and the view is of that.
  std::string_view ReadTextLineView(ShortString& scratch) {
    if (Available()) {
      const size_t n = CrLfLineLength();
      if (n != kNoCrLfLine) {
        std::string_view line(buffer_.get() + pos_, n);
        pos_ += n + 2;
        return line;
      }
    }
    ReadTextLineByParts(scratch);
    return scratch.view();
  }

  bool AtEof() { return !Available() || buffer_[pos_] == kEndOfText; }
  void ReadLine(ShortString& line) {
    if (!Available() || !ReadCrLfLine(line)) ReadLineByParts(line);
  }

 private:
  static constexpr char kEndOfText = 0x1A;

  // True when a byte is left, refilling the buffer when it is used up.
  // Inline: it is asked at least twice per line.
  bool Available() { return pos_ < end_ || Refill(); }
  // Most lines of a DIR file are read here: a line that ends in CR LF
  // within the buffer, holds no other CR or LF and no 0x1A, and fits a
  // ShortString.  Both readers read such a line alike (its text, then past
  // the CR LF).  False, with nothing read, for any other line.  A byte must
  // be available.
  bool ReadCrLfLine(ShortString& line) {
    const size_t n = CrLfLineLength();
    if (n == kNoCrLfLine) return false;
    std::memcpy(line.data(), buffer_.get() + pos_, n);
    line.SetLengthAfterFill(static_cast<int>(n));
    pos_ += n + 2;
    return true;
  }
  // The length of such a line at pos_, or kNoCrLfLine.
  static constexpr size_t kNoCrLfLine = SIZE_MAX;
  size_t CrLfLineLength();
  // Every other line: in runs between CRs, across refills, cut at 255
  // bytes, ended by 0x1A or the end of the data.
  void ReadTextLineByParts(ShortString& line);
  void ReadLineByParts(ShortString& line);
  // Reads the next block into the buffer; false when no byte is left.
  bool Refill();
  // The index of the first 0x1A at or after |from| in the buffer; end_ when
  // there is none.
  size_t FindEndOfText(size_t from) const;
  // The first 0x1A from pos_ on when it lies before |limit| (a place in the
  // buffer), else null.
  const char* EndOfTextBefore(const char* limit);

  // Marks every CR and LF of the buffer in |line_ends_|.
  void MarkLineEnds();

  FileHandle file_;
  std::unique_ptr<char[]> buffer_;  // capacity_ bytes, and 64 more to read past the end
  size_t capacity_;
  // A bit for every CR and LF of the buffer, set at each refill: most lines
  // are then found without looking at their bytes again.
  std::unique_ptr<uint64_t[]> line_ends_;
  size_t pos_ = 0;
  size_t end_ = 0;
  // A 0x1A is rare, so it is searched for once per refill (and again only
  // after one has been passed), not on every line: the first 0x1A of the
  // buffer at or after the place of the last search, or end_ when none.
  size_t end_of_text_ = 0;
  // Bytes read from the file into the buffer so far.
  uint64_t file_offset_ = 0;
  uint64_t read_limit_ = UINT64_MAX;
  // Lines of ReadTextLine that ReadLine would have read otherwise.
  uint64_t lines_apart_ = 0;
};

#endif  // COMMON_FILES_TEXT_INPUT_H_
