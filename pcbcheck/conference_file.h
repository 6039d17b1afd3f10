// CNAMES.@@@ as PCBoard lays it out: a 2-byte little-endian record size,
// then one record per conference (conference k at byte 2 + k * size).
// PCBoard's records are 548 bytes; a later release may make them longer,
// with the known fields first, so the stored size is the one used.
//
// vortain, halbrix and quendo read the file in 548-byte blocks from its
// first byte, so they see each field two bytes early: the last two bytes
// of the field in front of it, then all of it but its own last two bytes.
#ifndef PCBCHECK_CONFERENCE_FILE_H_
#define PCBCHECK_CONFERENCE_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/board/records.h"

// A text field of a record: NUL-terminated inside its width.
struct TextField {
  size_t offset;
  size_t width;
  std::string_view name;  // as the report names it
};

namespace cnames {
inline constexpr TextField kName{0, 14, "conference name"};
inline constexpr TextField kConferenceNews{123, 32, "conference news"};
inline constexpr TextField kPublicUploadDir{156, 29, "public upload DIR file"};
inline constexpr TextField kPublicUploadFolder{185, 26, "public upload location"};
inline constexpr TextField kPrivateUploadDir{212, 29, "private upload DIR file"};
inline constexpr TextField kPrivateUploadFolder{241, 26, "private upload location"};
inline constexpr TextField kDirectoriesMenu{453, 29, "directories menu"};
inline constexpr TextField kDirList{482, 33, "DIR.LST"};
inline constexpr TextField kDownloadPaths{515, 33, "DLPATH.LST"};
// The smallest record that holds every field above.
inline constexpr size_t kMinRecordSize = 548;
}  // namespace cnames

// One conference record.
class ConferenceData {
 public:
  std::vector<unsigned char>& bytes() { return bytes_; }

  // The text of the field: its bytes before the first NUL.
  std::string_view Text(const TextField& field) const;
  // False when the field fills its width without the closing NUL.
  bool Terminated(const TextField& field) const;
  // The path in the field: its text without characters of code 32 or less
  // at either end.
  std::string Path(const TextField& field) const;
  // The path as vortain and quendo open it, read from a file of 548-byte
  // blocks: the field's width starting two bytes early, without characters
  // of code 32 or less at either end, up to a NUL inside (where opening a
  // file stops reading its path).
  std::string PathTrimmedInBlock(const TextField& field) const;
  // The same as halbrix reads it: the leading fill (characters of code 32
  // or less) skipped, then the text before the next NUL, trimmed.
  std::string PathSkippingFillInBlock(const TextField& field) const;
  // The byte at |offset| of the record.
  unsigned char Byte(size_t offset) const { return bytes_[offset]; }

 private:
  // The field's width from two bytes before it, as the blocks show it.
  std::string_view InBlock(const TextField& field) const;

  std::vector<unsigned char> bytes_;
};

class ConferenceFile {
 public:
  // Opens the file and reads its record size.  False, what is wrong and
  // what to do when not a single conference can be read from it.
  bool Open(std::string_view dos_path, std::string* problem, std::string* action);

  uint16_t record_size() const { return record_size_; }
  // The number of whole records.
  uint32_t count() const { return count_; }
  // The bytes of an incomplete record at the end of the file.
  uint64_t tail() const { return tail_; }

  // Reads record |number| (below count()); false when the read fails.
  bool Read(uint32_t number, ConferenceData* record);

 private:
  RecordFile file_;
  uint16_t record_size_ = 0;
  uint32_t count_ = 0;
  uint64_t tail_ = 0;
};

#endif  // PCBCHECK_CONFERENCE_FILE_H_
