/*
 * Reads PCBoard conference records from CNAMES.@@@ and takes their text fields out the way
 * different programs see them. ConferenceFile::Open must succeed before Read. Open takes the
 * record size from the 2-byte header and works out the record count and the leftover bytes. Read
 * fills a ConferenceData buffer with one record, which its accessors slice by field offset and
 * width.
 */
#include "pcbcheck/conference_file.h"

#include <cstring>

#include "common/text/text.h"
#include "pcbcheck/board_paths.h"

namespace {

std::string Trimmed(std::string_view text) { return TrimLeft(TrimRight(text)).str(); }

}  // namespace

std::string_view ConferenceData::Text(const TextField& field) const {
  std::string_view all(reinterpret_cast<const char*>(bytes_.data()) + field.offset, field.width);
  return all.substr(0, all.find('\0'));
}

bool ConferenceData::Terminated(const TextField& field) const {
  return std::memchr(bytes_.data() + field.offset, 0, field.width) != nullptr;
}

std::string ConferenceData::Path(const TextField& field) const { return Trimmed(Text(field)); }

std::string ConferenceData::PathTrimmedInBlock(const TextField& field) const {
  const std::string trimmed = Trimmed(InBlock(field));
  return trimmed.substr(0, trimmed.find('\0'));
}

std::string ConferenceData::PathSkippingFillInBlock(const TextField& field) const {
  // Every byte of code 32 or less is skipped first, NULs included, so a NUL among the leading
  // bytes does not cut the path short.
  std::string_view text = InBlock(field);
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  return Trimmed(text.substr(0, text.find('\0')));
}

std::string_view ConferenceData::InBlock(const TextField& field) const {
  return std::string_view(reinterpret_cast<const char*>(bytes_.data()) + field.offset - 2,
                          field.width);
}

bool ConferenceFile::Open(std::string_view dos_path, std::string* problem, std::string* action) {
  int error = 0;
  if (!file_.Open(dos_path, 1, &error, AccessTime::kKeep)) {
    const OpenProblem why = WhyNotOpened(dos_path, error);
    *problem = "cannot open " + std::string(dos_path) + ": " + why.cause;
    *action = why.action.empty()
                  ? "Give the path of CNAMES.@@@, and set PCB_DRIVE_ for its drive letter"
                  : why.action;
    return false;
  }
  *action = "Restore CNAMES.@@@ from a backup, or save the conferences again in PCBSetup";
  unsigned char header[2];
  if (!file_.ReadAt(0, header, 2)) {
    *problem = std::string(dos_path) + " is too short to hold its record size";
    return false;
  }
  // The size is little-endian: bytes 0x24 0x02 give 0x0224, which is 548.
  record_size_ = static_cast<uint16_t>(header[0] | header[1] << 8);
  if (record_size_ < cnames::kMinRecordSize) {
    *problem = std::string(dos_path) + " gives its records " + std::to_string(record_size_) +
               " bytes; a conference record holds " + std::to_string(cnames::kMinRecordSize) +
               ": this is no CNAMES.@@@ of PCBoard";
    return false;
  }
  const uint64_t size = file_.SizeInBytes();
  // These are whole records after the 2-byte header: a 1650-byte file holds (1650 - 2) / 548 = 3
  // records and a 4-byte tail.
  count_ = static_cast<uint32_t>((size - 2) / record_size_);
  tail_ = (size - 2) % record_size_;
  if (count_ == 0) {
    *problem = std::string(dos_path) + " holds no whole conference record";
    return false;
  }
  return true;
}

bool ConferenceFile::Read(uint32_t number, ConferenceData* record) {
  std::vector<unsigned char>& bytes = record->bytes();
  bytes.resize(record_size_);
  // Widening number to 64 bits before the multiply keeps a high record's offset from wrapping. The
  // buffer takes the stored record size, which may be more than 548.
  return file_.ReadAt(2 + uint64_t{number} * record_size_, bytes.data(), record_size_);
}
