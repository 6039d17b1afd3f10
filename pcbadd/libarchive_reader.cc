/*
 * Reads an archive's describing members in memory through libarchive, which gets the file through
 * pread-based callbacks that share one Input, so the descriptor's own offset is never moved. Read
 * registers only the formats of the given kind (for compressed data, only the built-in
 * decompressors plus tar), opens the archive, then walks its headers. A member whose path
 * MemberOfPath maps to a describing slot is read by ReadMember into that slot's MemberOutcome; the
 * others are passed over. The walk ends at the archive's end, at an error or limit, after a member
 * that is too large, or when the findings report enough.
 */
#include "pcbadd/libarchive_reader.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

// The size of each block ReadBlock hands libarchive; the reader allocates it once, in buffer_, and
// reuses it for every archive.
constexpr size_t kInputBufferSize = 64 * 1024;

// The file as libarchive's callbacks read it: by offset, so that seeks are
// free and the descriptor is shared with no one's offset.
struct Input {
  // Only read with pread, by offset, so the descriptor's own position is left as the caller had
  // it.
  int fd = -1;
  // The reader's buffer_, lent for one Read; libarchive gets pointers into it from ReadBlock.
  char* buffer = nullptr;
  // Where the next ReadBlock reads from; only ReadBlock, Seek and Skip move it.
  int64_t offset = 0;
  // The file's size from fstat: the base of SEEK_END and the bound that Skip keeps to.
  int64_t size = 0;
};

// Hands libarchive up to kInputBufferSize bytes from the current offset and moves the offset past
// them. A read at or past the end gets 0 bytes, which libarchive takes as the end of the data.
// EINTR is retried; any other failure is set as the archive's error and returns -1.
la_ssize_t ReadBlock(struct archive* archive, void* data, const void** block) {
  auto* input = static_cast<Input*>(data);
  ssize_t got;
  do {
    got = ::pread(input->fd, input->buffer, kInputBufferSize, input->offset);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    archive_set_error(archive, errno, "the file cannot be read");
    return -1;
  }
  input->offset += got;
  *block = input->buffer;
  return got;
}

// Moves the offset from the start, the current position or the end. A seek to before the start
// fails with ARCHIVE_FATAL; one past the end is kept, and later reads there return 0. E.g. with
// size 1000, SEEK_END and offset -22 give 978.
la_int64_t Seek(struct archive*, void* data, la_int64_t offset, int whence) {
  auto* input = static_cast<Input*>(data);
  int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? input->offset : input->size;
  if (offset < -base) return ARCHIVE_FATAL;
  input->offset = base + offset;
  return input->offset;
}

// Passes over up to |request| bytes without going past the end and returns how many it passed:
// with size 1000, offset 900 and a request of 500, it skips 100 and the offset becomes 1000. A
// negative request skips nothing.
la_int64_t Skip(struct archive*, void* data, la_int64_t request) {
  auto* input = static_cast<Input*>(data);
  const int64_t left = input->size > input->offset ? input->size - input->offset : 0;
  const int64_t skipped = request < 0 ? 0 : request < left ? request : left;
  input->offset += skipped;
  return skipped;
}

// Lets ArchivePtr free the archive with archive_read_free, so every early return from Read
// releases it.
struct ArchiveFree {
  void operator()(struct archive* archive) const { archive_read_free(archive); }
};
using ArchivePtr = std::unique_ptr<struct archive, ArchiveFree>;

// The decompressors that libarchive has built in.  Where it lacks one it
// would start an outside program instead: those are never registered.
struct Filters {
  bool gzip = false, bzip2 = false, xz = false, zstd = false;
};

// Probes each decompressor once, on a throwaway archive, and keeps the answer for the life of the
// process; a support call that does not return ARCHIVE_OK counts as not built in.
const Filters& BuiltInFilters() {
  static const Filters filters = [] {
    Filters found;
    auto probe = [](int (*support)(struct archive*)) {
      ArchivePtr archive(archive_read_new());
      return archive && support(archive.get()) == ARCHIVE_OK;
    };
    found.gzip = probe(archive_read_support_filter_gzip);
    found.bzip2 = probe(archive_read_support_filter_bzip2);
    found.xz = probe(archive_read_support_filter_xz);
    found.zstd = probe(archive_read_support_filter_zstd);
    return found;
  }();
  return filters;
}

// Registers with |archive| only the formats of |kind|, so a file is read only as the kind it was
// given. kCompressed adds the decompressors that BuiltInFilters found and reads what they give as
// tar; a kind not listed registers nothing.
void SupportKind(struct archive* archive, ArchiveKind kind) {
  switch (kind) {
    case ArchiveKind::kZip:
      archive_read_support_format_zip(archive);
      break;
    case ArchiveKind::kLzh:
      archive_read_support_format_lha(archive);
      break;
    case ArchiveKind::kRar:
      archive_read_support_format_rar(archive);
      archive_read_support_format_rar5(archive);
      break;
    case ArchiveKind::kSevenZip:
      archive_read_support_format_7zip(archive);
      break;
    case ArchiveKind::kCab:
      archive_read_support_format_cab(archive);
      break;
    case ArchiveKind::kCompressed: {
      const Filters& filters = BuiltInFilters();
      if (filters.gzip) archive_read_support_filter_gzip(archive);
      if (filters.bzip2) archive_read_support_filter_bzip2(archive);
      if (filters.xz) archive_read_support_filter_xz(archive);
      if (filters.zstd) archive_read_support_filter_zstd(archive);
      archive_read_support_format_tar(archive);
      break;
    }
    case ArchiveKind::kTar:
      archive_read_support_format_tar(archive);
      break;
    default:
      break;
  }
}

// Passing over a member of these unpacks it.
bool PacksMembersTogether(ArchiveKind kind) {
  // For these kinds Read adds up the sizes of the members it passes over and stops at
  // limits.unpacked_bytes.
  return kind == ArchiveKind::kSevenZip || kind == ArchiveKind::kRar ||
         kind == ArchiveKind::kCab || kind == ArchiveKind::kCompressed;
}

// libarchive's message for the last error, or a stock phrase when the message is null or empty.
std::string ErrorText(struct archive* archive) {
  const char* text = archive_error_string(archive);
  return text != nullptr && *text != '\0' ? text : "damaged or cut short";
}

// Reads the data of the current member into |member|, at most |limit|
// bytes.  False when the archive cannot be read on.
bool ReadMember(struct archive* archive, size_t limit, MemberOutcome* member) {
  std::string& text = member->text;
  // One byte more than allowed tells a member that is too large; the
  // string keeps its memory from archive to archive.
  text.resize(limit + 1);
  size_t length = 0;
  for (;;) {
    // Each call may fill only part of the room left in the limit + 1 bytes, so the loop goes on
    // until a call returns 0 (the member's end) or the spare byte is filled. With a limit of 4096,
    // a 5000-byte member stops at 4097 bytes and becomes kTooLarge.
    const la_ssize_t got = archive_read_data(archive, text.data() + length, limit + 1 - length);
    if (got < 0) {
      text.clear();
      member->state = MemberOutcome::State::kDamaged;
      member->detail = ErrorText(archive);
      // Only ARCHIVE_FATAL returns false and ends the walk; any other error marks just this member
      // kDamaged and lets Read go on to the next header.
      return got != ARCHIVE_FATAL;
    }
    length += static_cast<size_t>(got);
    if (got == 0 || length > limit) break;
  }
  if (length > limit) {
    text.clear();
    member->state = MemberOutcome::State::kTooLarge;
    return true;
  }
  text.resize(length);
  member->state = MemberOutcome::State::kRead;
  return true;
}

}  // namespace

// One input buffer per reader, lent to every archive that it reads.
LibarchiveReader::LibarchiveReader() : buffer_(new char[kInputBufferSize]) {}
LibarchiveReader::~LibarchiveReader() = default;

// The kinds that SupportKind registers a format for.
bool LibarchiveReader::Reads(ArchiveKind kind) {
  switch (kind) {
    case ArchiveKind::kZip:
    case ArchiveKind::kLzh:
    case ArchiveKind::kRar:
    case ArchiveKind::kSevenZip:
    case ArchiveKind::kCab:
    case ArchiveKind::kTar:
    case ArchiveKind::kCompressed:
      return true;
    default:
      return false;
  }
}

void LibarchiveReader::Read(int fd, ArchiveKind kind, const ArchiveLimits& limits,
                            ArchiveFindings* findings) {
  findings->Clear();
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    findings->problem = "the file cannot be read";
    return;
  }
  // The Input lives in this frame, and libarchive holds a pointer to it as callback data; owner is
  // declared after it and so freed first, before the Input goes.
  Input input{fd, buffer_.get(), 0, info.st_size};
  ArchivePtr owner(archive_read_new());
  struct archive* archive = owner.get();
  if (archive == nullptr) {
    findings->problem = "out of memory";
    return;
  }
  SupportKind(archive, kind);
  archive_read_set_read_callback(archive, ReadBlock);
  archive_read_set_seek_callback(archive, Seek);
  archive_read_set_skip_callback(archive, Skip);
  archive_read_set_callback_data(archive, &input);
  // Opening already reads the start of the file through the callbacks above to find its format.
  if (archive_read_open1(archive) != ARCHIVE_OK) {
    // Compressed data need not hold a tar at all; a tar cut short reads
    // the same.
    if (kind == ArchiveKind::kCompressed) {
      findings->no_tar = true;
    } else {
      findings->problem = ErrorText(archive);
    }
    return;
  }

  // members counts every header; passed_over adds only the sizes of members that are not read.
  uint64_t members = 0;
  uint64_t passed_over = 0;
  for (;;) {
    struct archive_entry* entry = nullptr;
    const int status = archive_read_next_header(archive, &entry);
    if (status == ARCHIVE_EOF) break;
    // ARCHIVE_WARN and ARCHIVE_FAILED still give an entry and the walk goes on; a FAILED entry is
    // simply never read below.
    if (status == ARCHIVE_FATAL || status == ARCHIVE_RETRY || entry == nullptr) {
      findings->problem = ErrorText(archive);
      break;
    }
    // With limits.members at 1000, the 1001st header stops the walk, so at most 1000 members are
    // looked at.
    if (++members > limits.members) {
      findings->limit = "stopped looking after " + std::to_string(limits.members) + " members";
      break;
    }
    const char* path = archive_entry_pathname(entry);
    DescriptionMember which = path != nullptr ? MemberOfPath(path) : kDescriptionMembers;
    // Only the first regular-file member of each describing name is read; a later one of the same
    // name falls through and is counted like any other member.
    if (which != kDescriptionMembers && status != ARCHIVE_FAILED &&
        archive_entry_filetype(entry) == AE_IFREG &&
        findings->members[which].state == MemberOutcome::State::kAbsent) {
      MemberOutcome& member = findings->members[which];
      if (archive_entry_is_data_encrypted(entry)) {
        member.state = MemberOutcome::State::kEncrypted;
      } else {
        if (!ReadMember(archive, limits.member_bytes, &member)) {
          findings->problem = member.detail;
          break;
        }
        // Passing over the rest of a member that is too large could mean
        // unpacking all of it: the search ends here.
        if (member.state == MemberOutcome::State::kTooLarge) break;
      }
      // ArchiveFindings judges when the search can end; passing over the remaining members is then
      // not needed.
      if (findings->Done() || findings->BothMet()) break;
      continue;
    }
    // Where passing over a member unpacks it, the declared sizes add up against the limit: with
    // 256 MB allowed, members of 200 MB and 100 MB stop the walk at the second, reported as "256
    // MB".
    if (PacksMembersTogether(kind) && archive_entry_size_is_set(entry)) {
      passed_over += static_cast<uint64_t>(archive_entry_size(entry));
      if (passed_over > limits.unpacked_bytes) {
        findings->limit = "stopped looking after " + std::to_string(limits.unpacked_bytes >> 20) +
                          " MB of packed members";
        break;
      }
    }
  }
}
