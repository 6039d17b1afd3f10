// PCBoard's fixed-record files: the 548-byte blocks of CNAMES.@@@ and the
// 96-byte records of a conference's DIR.LST.
//
// Fixed-width text fields carry no length byte: the text fills the field
// from its first byte and the rest is padding (blanks or NUL bytes).
#ifndef COMMON_BOARD_RECORDS_H_
#define COMMON_BOARD_RECORDS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/board/record_fields.h"
#include "common/files/file_layer.h"
#include "common/text/short_string.h"

// The bytes of |field| in |record|, as stored.
inline ShortString FieldBytes(const unsigned char* record, const TextField& field) {
  return ShortString(
      std::string_view(reinterpret_cast<const char*>(record) + field.offset, field.width));
}

// One 548-byte block of CNAMES.@@@; block n is conference n.  A block
// starts two bytes before PCBoard's record n (the record size stands in
// front of the first), and its fields lie at the record's offsets
// (record_fields.h): each field as a block shows it is the last two bytes
// of whatever stands before it, then all of the field but its own last two
// bytes.
struct ConferenceRecord {
  static constexpr size_t kSize = cnames::kRecordSize;
  unsigned char bytes[kSize];

  // The 14-byte name area as stored: two lead bytes (not part of the name:
  // in PCBoard's file the end of the record before, usually NULs), then the
  // 12 bytes of the name.
  ShortString NameArea() const { return Field(cnames::kName); }
  // The 12 bytes of the name, without the two lead bytes.
  ShortString NameBytes() const {
    return Field({cnames::kName.offset + kLead, cnames::kName.width - kLead, {}});
  }
  // The public upload directory file path, 29 bytes as stored.
  ShortString PublicUploadField() const { return Field(cnames::kPublicUploadDir); }
  // The DIR.LST path, 33 bytes as stored.
  ShortString DirListField() const { return Field(cnames::kDirList); }

 private:
  static constexpr size_t kLead = cnames::kHeaderSize;

  ShortString Field(const TextField& field) const { return FieldBytes(bytes, field); }
};

// One 96-byte record of DIR.LST; record k - 1 is directory k.
struct DirListRecord {
  static constexpr size_t kSize = dir_list::kRecordSize;
  unsigned char bytes[kSize];

  // The DIR file path, 30 bytes as stored.
  ShortString PathField() const { return Field(dir_list::kDirFile); }
  // The disk path (where the directory's files are stored), 30 bytes as
  // stored.
  ShortString DiskPathField() const { return Field(dir_list::kDiskPath); }
  // The description, 35 bytes as stored.
  ShortString Description() const { return Field(dir_list::kDescription); }
  // The sort type of the DIR file (record_fields.h).
  uint8_t Sort() const { return bytes[dir_list::kSort]; }

 private:
  ShortString Field(const TextField& field) const { return FieldBytes(bytes, field); }
};

// The path in a path field: the text before the field's first NUL, with
// characters of code 32 or less removed at both ends.
ShortString FieldPath(const ShortString& field);
// The path in a path field of a CNAMES.@@@ block.  PCBoard's own file starts
// with a 2-byte record size, so a 548-byte block sees each field two bytes
// early, behind the end of the field before it: NULs, or a small number
// such as the upload sort type.  That leading fill (characters of code 32
// or less) is skipped first; then, as FieldPath, the text before the next
// NUL, trimmed.
ShortString ConferencePath(const ShortString& field);
// A path field with characters of code 32 or less removed at both ends
// (TrimRight, then TrimLeft), NULs inside the text left alone.
ShortString TrimmedField(const ShortString& field);

// A file read as a sequence of fixed-size records.
class RecordFile {
 public:
  // Opens |dos_path|; false and the DOS error on failure.
  bool Open(std::string_view dos_path, size_t record_size, int* dos_error = nullptr,
            AccessTime access_time = AccessTime::kMayMove);
  bool IsOpen() const { return file_.valid(); }
  // Reads record |index| (from 0) whole into |dest|; false when the record
  // lies wholly or partly beyond the end of the file or the read fails.
  bool Read(uint64_t index, void* dest);
  // Reads |size| bytes from byte |offset| into |dest|; false when they lie
  // wholly or partly beyond the end of the file or the read fails.
  bool ReadAt(uint64_t offset, void* dest, size_t size);
  // The size of the file in bytes, as it is now.
  uint64_t SizeInBytes() const;
  // False when closing fails.
  bool Close() { return file_.Close(); }

 private:
  FileHandle file_;
  size_t record_size_ = 1;
};

#endif  // COMMON_BOARD_RECORDS_H_
