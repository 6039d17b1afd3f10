/*
 * Reads PCBoard's fixed-record files and pulls path text out of their fixed-width fields.
 * RecordFile::Open stores the record size and the handle. Read turns a record index into a byte
 * offset for ReadAt.
 */
#include "common/board/records.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/text/text.h"

ShortString FieldPath(const ShortString& field) {
  std::string_view text = field.view();
  size_t nul = text.find('\0');
  // Everything from the first NUL on is dropped before trimming. For example, "C:\PCB\0junk" gives
  // "C:\PCB".
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  return TrimLeft(TrimRight(text));
}

ShortString ConferencePath(const ShortString& field) {
  std::string_view text = field.view();
  size_t start = 0;
  while (start < text.size() && static_cast<unsigned char>(text[start]) <= ' ') ++start;
  // The leading fill is skipped before FieldPath runs. A NUL lead byte would otherwise make
  // FieldPath cut at offset 0 and return an empty path.
  return FieldPath(ShortString(text.substr(start)));
}

ShortString TrimmedField(const ShortString& field) { return TrimLeft(TrimRight(field)); }

bool RecordFile::Open(std::string_view dos_path, size_t record_size, int* dos_error,
                      AccessTime access_time) {
  record_size_ = record_size;
  file_ = OpenForReading(dos_path, dos_error, access_time);
  return file_.valid();
}

bool RecordFile::Read(uint64_t index, void* dest) {
  // For example, DIR.LST record 3 starts at byte 288. Before Open, the record size is 1.
  return ReadAt(index * record_size_, dest, record_size_);
}

bool RecordFile::ReadAt(uint64_t offset, void* dest, size_t size) {
  if (!file_.valid()) return false;
  char* out = static_cast<char*>(dest);
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::pread(file_.fd(), out + done, size - done,
                        static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    // A return of 0 means the file ended before |size| bytes arrived, so a partial record fails.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

uint64_t RecordFile::SizeInBytes() const {
  struct stat info;
  // A closed file or a failed fstat reads as size 0, the same as an empty file.
  if (!file_.valid() || ::fstat(file_.fd(), &info) != 0) return 0;
  return static_cast<uint64_t>(info.st_size);
}
