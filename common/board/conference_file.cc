/*
 * Reads conference records from CNAMES.@@@. Open takes the little-endian record size from the
 * two-byte header and works out how many whole records follow. Read then fetches record k from
 * byte 2 + k times that size into a ConferenceData. ConferenceData's accessors cut fields out of
 * those raw bytes, either at the field's own offset or, for the InBlock readers, at the field's
 * width starting two bytes early.
 */
#include "common/board/conference_file.h"

#include <cstring>

#include "common/text/text.h"

std::string_view ConferenceData::Text(const TextField& field) const {
  std::string_view all(reinterpret_cast<const char*>(bytes_.data()) + field.offset, field.width);
  return all.substr(0, all.find('\0'));
}

bool ConferenceData::Terminated(const TextField& field) const {
  return std::memchr(bytes_.data() + field.offset, 0, field.width) != nullptr;
}

std::string ConferenceData::Path(const TextField& field) const {
  return TrimLeft(TrimRight(Text(field))).str();
}

bool ConferenceData::InUse() const {
  for (const TextField* field :
       {&cnames::kName, &cnames::kPublicUploadDir, &cnames::kPublicUploadFolder,
        &cnames::kPrivateUploadDir, &cnames::kPrivateUploadFolder, &cnames::kDirList,
        &cnames::kDownloadPaths}) {
    if (!Path(*field).empty()) return true;
  }
  return false;
}

std::string ConferenceData::PathTrimmedInBlock(const TextField& field) const {
  const std::string trimmed = TrimmedField(InBlock(field)).str();
  // Trimming runs before the NUL cut, so a blank just before an inner NUL survives.
  return trimmed.substr(0, trimmed.find('\0'));
}

std::string ConferenceData::PathSkippingFillInBlock(const TextField& field) const {
  return ConferencePath(InBlock(field)).str();
}

ShortString ConferenceData::InBlock(const TextField& field) const {
  // Subtracting the header size from the field's offset starts the field two bytes early in the
  // record's bytes.
  return FieldBytes(bytes_.data(),
                    {field.offset - cnames::kHeaderSize, field.width, field.name});
}

bool ConferenceFile::Open(std::string_view dos_path, CnamesProblem* problem, int* dos_error) {
  *problem = CnamesProblem::kNone;
  if (!file_.Open(dos_path, 1, dos_error, AccessTime::kKeep)) {
    *problem = CnamesProblem::kCannotOpen;
    return false;
  }
  unsigned char header[cnames::kHeaderSize];
  if (!file_.ReadAt(0, header, sizeof header)) {
    *problem = CnamesProblem::kNoRecordSize;
    return false;
  }
  // For example, header bytes 0x24 0x02 give 548.
  record_size_ = static_cast<uint16_t>(header[0] | header[1] << 8);
  if (record_size_ < cnames::kRecordSize) {
    *problem = CnamesProblem::kRecordTooSmall;
    return false;
  }
  const uint64_t size = file_.SizeInBytes();
  // A file of 2 + 3 × 548 + 100 bytes with size 548 gives count 3 and tail 100.
  count_ = static_cast<uint32_t>((size - cnames::kHeaderSize) / record_size_);
  tail_ = (size - cnames::kHeaderSize) % record_size_;
  if (count_ == 0) {
    *problem = CnamesProblem::kNoWholeRecord;
    return false;
  }
  return true;
}

bool ConferenceFile::Read(uint32_t number, ConferenceData* record) {
  std::vector<unsigned char>& bytes = record->bytes();
  // The buffer takes the stored size, so the bytes beyond the known fields are read too.
  bytes.resize(record_size_);
  return file_.ReadAt(cnames::kHeaderSize + uint64_t{number} * record_size_, bytes.data(),
                      record_size_);
}
