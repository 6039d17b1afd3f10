// A DIR file read as PCBoard shows it to a caller: a run of items, each a
// heading line, an include line or a file entry with the lines that go on
// with it.
//
//   @X0E  Utilities                         a heading: free text (banners,
//   Filename     Size     Date               column headings, rules, blank
//                                            lines) before and between entries
//   %C:\PCB\GEN\UTILS.TXT                    an include: "%" and a path; PCBoard
//                                            shows that file at this point
//   UNZIP.EXE      45678  03-15-26  An un... an entry: its entry line
//                                 | ...and   (IsEntryLine), its continuation
//                                  Uploaded  lines and uploader line
//
// The lines are told apart with the suite's line tests (line_tests.h), as
// pcbcheck tells them: after an entry, every line whose columns 1-31 are
// blank goes on with it (GoesOnWithEntry); any other line ends it.  A line
// that the tests do not take for an entry is a heading, even one that a
// caller may read as an entry (pcbcheck reports those).
//
// The file is read as a stream (dir_file_reader.h): up to its end or its
// first 0x1A, after which PCBoard shows nothing.  A line keeps its first
// 255 bytes, as the suite reads it; a longer one is marked cut.  Each line
// of an entry is copied once into the item, whose room is kept from entry
// to entry: nothing else is allocated per line.
#ifndef COMMON_BOARD_DIR_ENTRIES_H_
#define COMMON_BOARD_DIR_ENTRIES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/board/dir_file_reader.h"

enum class DirItemKind : uint8_t {
  kHeading,
  kInclude,
  kEntry,
};

// What a line of an item is.
enum class ItemLineKind : uint8_t {
  kFirst,         // the item's own line: the heading, the include, the entry line
  kContinuation,  // "|" in column 32: the description goes on (ContinuationText)
  kUploader,      // who uploaded the file (IsUploaderLine)
  kIndented,      // indented as a continuation, without its "|": shown as it stands
};

class DirItem {
 public:
  DirItemKind kind() const { return kind_; }
  // The number of its first line in the file, from 1.
  uint64_t line() const { return line_; }
  // Its first line: the heading, the include line or the entry line (the
  // first 255 bytes).
  std::string_view text() const { return LineText(0); }

  // An include: the path after the "%", without blanks at either end.
  std::string_view IncludePath() const;

  // Its lines: the first, and for an entry the lines that go on with it.
  // An entry keeps its first kMaxLines lines; more_lines() counts the lines
  // after them that go on with it.
  static constexpr size_t kMaxLines = 1000;
  size_t line_count() const { return lines_.size(); }
  uint64_t more_lines() const { return more_lines_; }
  std::string_view LineText(size_t i) const {
    return std::string_view(text_.data() + lines_[i].offset, lines_[i].length);
  }
  ItemLineKind LineKind(size_t i) const { return lines_[i].kind; }
  // The line was longer than the 255 bytes kept.
  bool LineCut(size_t i) const { return lines_[i].cut; }

  // The fields of the entry line (line_tests.h): the file name, the size
  // (-1 when the size column holds no plain number: EntryBytes), the date
  // columns as they stand, and the description from column 34.
  std::string_view Name() const;
  int64_t Size() const;
  std::string_view Date() const;
  bool Deleted() const;  // marked DELETED instead of a date
  std::string_view Description() const;

 private:
  friend class DirEntryReader;

  struct Line {
    uint32_t offset;
    uint16_t length;
    ItemLineKind kind;
    bool cut;
  };

  void Start(DirItemKind kind, uint64_t line);
  void Add(const DirLine& line, ItemLineKind kind);

  DirItemKind kind_ = DirItemKind::kHeading;
  uint64_t line_ = 0;
  uint64_t more_lines_ = 0;
  std::string text_;         // the lines one after another
  std::vector<Line> lines_;  // where each lies in text_
};

class DirEntryReader {
 public:
  explicit DirEntryReader(size_t buffer_size = DirFileReader::kDefaultBufferSize);
  DirEntryReader(const DirEntryReader&) = delete;
  DirEntryReader& operator=(const DirEntryReader&) = delete;

  // Opens the DIR file (keeping its access time); false and the DOS error
  // on failure.
  bool Open(std::string_view dos_path, int* dos_error);
  // Reads the next item into |item|, whose texts stay valid until the next
  // call; false at the end of what PCBoard shows, or when reading fails.
  bool Next(DirItem& item);

  // The data ended at a 0x1A: the file may hold more behind it, which no
  // caller sees.
  bool at_end_mark() const { return lines_.at_end_mark(); }
  bool failed() const { return lines_.failed(); }

 private:
  DirFileReader lines_;
  DirLine pending_;           // read, and not yet part of an item
  bool has_pending_ = false;  // its text still lies in the reader's buffer
  uint64_t line_number_ = 0;  // of the last line read
};

#endif  // COMMON_BOARD_DIR_ENTRIES_H_
