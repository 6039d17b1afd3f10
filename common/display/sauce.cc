/*
 * Finds the SAUCE record at the end of a display file. ReadSauce gathers the file's last
 * kMaxSauceSize bytes, by positioned reads at the end of a regular file or by reading a stream
 * through. ParseSauce then takes the record from the last 128 of them, and the comment block from
 * just before it.
 */
#include "common/display/sauce.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace display {

namespace {

constexpr std::string_view kRecordId = "SAUCE00";
constexpr std::string_view kCommentId = "COMNT";
constexpr size_t kCommentLine = 64;

// |field| without the blanks and NULs that fill it.
std::string Trimmed(std::string_view field) {
  // Only the fill at the end is dropped; leading blanks stay.
  size_t end = field.size();
  while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == '\0')) --end;
  return std::string(field.substr(0, end));
}

// Reads up to |size| bytes at |offset| (a regular file) or at the current
// place (|offset| < 0); the count read, -1 on failure.
ssize_t ReadSome(int fd, char* buffer, size_t size, off_t offset) {
  // Retries when a signal interrupts the read; pread leaves the file offset where it was.
  for (;;) {
    const ssize_t n = offset >= 0 ? ::pread(fd, buffer, size, offset) : ::read(fd, buffer, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

}  // namespace

bool ParseSauce(std::string_view tail, SauceRecord* record) {
  if (tail.size() < kSauceRecordSize) return false;
  const std::string_view bytes = tail.substr(tail.size() - kSauceRecordSize);
  if (bytes.substr(0, kRecordId.size()) != kRecordId) return false;
  SauceRecord result;
  result.title = Trimmed(bytes.substr(7, 35));
  result.author = Trimmed(bytes.substr(42, 20));
  result.group = Trimmed(bytes.substr(62, 20));
  result.date = Trimmed(bytes.substr(82, 8));
  // The comment count is one byte, so 0 to 255 lines.
  const size_t lines = static_cast<unsigned char>(bytes[104]);
  const size_t block = kCommentId.size() + lines * kCommentLine;
  // Example: 2 lines make a 133-byte block that must fit in |tail| before the record; if it does
  // not, or it lacks "COMNT", the record is still returned, with no comments.
  if (lines > 0 && tail.size() >= kSauceRecordSize + block) {
    const std::string_view comments = tail.substr(tail.size() - kSauceRecordSize - block, block);
    if (comments.substr(0, kCommentId.size()) == kCommentId) {
      for (size_t i = 0; i < lines; ++i) {
        result.comments.push_back(
            Trimmed(comments.substr(kCommentId.size() + i * kCommentLine, kCommentLine)));
      }
    }
  }
  *record = std::move(result);
  return true;
}

bool ReadSauce(const FileHandle& file, SauceRecord* record, bool* read_failed) {
  *read_failed = false;
  struct stat info;
  // A pipe or terminal, or a failed fstat, takes the streaming path below.
  if (::fstat(file.fd(), &info) == 0 && S_ISREG(info.st_mode)) {
    const auto size = static_cast<size_t>(info.st_size);
    const size_t length = std::min(size, kMaxSauceSize);
    std::string tail(length, '\0');
    size_t got = 0;
    while (got < length) {
      // Offsets count from size - length, so a 100-byte file is read from offset 0.
      const ssize_t n = ReadSome(file.fd(), tail.data() + got, length - got,
                                 static_cast<off_t>(size - length + got));
      if (n <= 0) {
        *read_failed = n < 0;
        tail.resize(got);
        break;
      }
      got += static_cast<size_t>(n);
    }
    return ParseSauce(tail, record);
  }
  // A stream: read through, keeping its last kMaxSauceSize bytes.
  constexpr size_t kChunk = 64 * 1024;
  // Room for the kept tail plus one chunk, so each read fits behind what is kept.
  const auto buffer = std::make_unique<char[]>(kMaxSauceSize + kChunk);
  size_t kept = 0;
  for (;;) {
    const ssize_t n = ReadSome(file.fd(), buffer.get() + kept, kChunk, -1);
    if (n <= 0) {
      *read_failed = n < 0;
      break;
    }
    kept += static_cast<size_t>(n);
    // Slides the last kMaxSauceSize bytes to the front; the file's end is all that ParseSauce
    // needs.
    if (kept > kMaxSauceSize) {
      std::memmove(buffer.get(), buffer.get() + kept - kMaxSauceSize, kMaxSauceSize);
      kept = kMaxSauceSize;
    }
  }
  return ParseSauce(std::string_view(buffer.get(), kept), record);
}

}  // namespace display
