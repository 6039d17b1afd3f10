#include "pcbcheck/conference_file.h"

#include <cstring>

#include "common/files/file_layer.h"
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

std::string ConferenceData::PathInBlocks(const TextField& field) const {
  std::string_view early(reinterpret_cast<const char*>(bytes_.data()) + field.offset - 2,
                         field.width);
  return Trimmed(early);
}

bool ConferenceFile::Open(std::string_view dos_path, std::string* problem) {
  int error = 0;
  if (!file_.Open(dos_path, 1, &error, AccessTime::kKeep)) {
    *problem = "cannot open " + std::string(dos_path) + ": " + DosErrorText(error);
    std::string trouble = PathTrouble(dos_path);
    if (!trouble.empty()) *problem += "; " + trouble;
    return false;
  }
  unsigned char header[2];
  if (!file_.ReadAt(0, header, 2)) {
    *problem = std::string(dos_path) + " is too short to hold its record size";
    return false;
  }
  record_size_ = static_cast<uint16_t>(header[0] | header[1] << 8);
  if (record_size_ < cnames::kMinRecordSize) {
    *problem = std::string(dos_path) + " gives its records " + std::to_string(record_size_) +
               " bytes; a conference record holds " + std::to_string(cnames::kMinRecordSize) +
               ": this is no CNAMES.@@@ of PCBoard";
    return false;
  }
  const uint64_t size = file_.SizeInBytes();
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
  return file_.ReadAt(2 + uint64_t{number} * record_size_, bytes.data(), record_size_);
}
