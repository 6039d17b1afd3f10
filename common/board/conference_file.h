// CNAMES.@@@ as PCBoard lays it out: a 2-byte little-endian record size,
// then one record per conference (conference k at byte 2 + k * size).
// PCBoard's records are 548 bytes; a later release may make them longer,
// with the known fields first, so the stored size is the one used.  The
// fields are in record_fields.h.
//
// vortain, halbrix and quendo read the file in 548-byte blocks from its
// first byte, so they see each field two bytes early: the last two bytes
// of the field in front of it, then all of it but its own last two bytes.
// A record can tell what they read of a path.
#ifndef COMMON_BOARD_CONFERENCE_FILE_H_
#define COMMON_BOARD_CONFERENCE_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/board/record_fields.h"
#include "common/board/records.h"

// One conference record, of the file's record size.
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
  // The byte at |offset| of the record.
  unsigned char Byte(size_t offset) const { return bytes_[offset]; }

  // The conference is public: any caller may join it.
  bool IsPublic() const { return Byte(cnames::kPublicFlag) != 0; }
  // The security a caller needs to join the conference.
  uint16_t RequiredSecurity() const {
    return static_cast<uint16_t>(Byte(cnames::kRequiredSecurity) |
                                 Byte(cnames::kRequiredSecurity + 1) << 8);
  }
  // The record names a conference: a name or a path of the file areas.  A
  // record that names none is a free slot of the file.
  bool InUse() const;

  // The path as vortain and quendo open it, read from a file of 548-byte
  // blocks: the field's width starting two bytes early, without characters
  // of code 32 or less at either end (TrimmedField), up to a NUL inside
  // (where opening a file stops reading its path).
  std::string PathTrimmedInBlock(const TextField& field) const;
  // The same as halbrix reads it (ConferencePath): the leading fill
  // skipped, then the text before the next NUL, trimmed.
  std::string PathSkippingFillInBlock(const TextField& field) const;

 private:
  // The field's width from two bytes before it, as the blocks show it.
  ShortString InBlock(const TextField& field) const;

  std::vector<unsigned char> bytes_;
};

// Why CNAMES.@@@ gives not a single conference.
enum class CnamesProblem {
  kNone,
  kCannotOpen,     // the DOS error says why
  kNoRecordSize,   // the file is too short to hold its record size
  kRecordTooSmall, // the record size is below cnames::kRecordSize
  kNoWholeRecord,  // the file ends inside the first record
};

class ConferenceFile {
 public:
  // Opens the file (keeping its access time) and reads its record size.
  // False, what is wrong and for kCannotOpen the DOS error, when not a
  // single conference can be read from it.
  bool Open(std::string_view dos_path, CnamesProblem* problem, int* dos_error);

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

#endif  // COMMON_BOARD_CONFERENCE_FILE_H_
