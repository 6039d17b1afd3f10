// What kind of archive a file is, told from its first bytes (the name's
// extension says nothing: a board holds .EXE files that are archives and
// .ZIP files that are not).
#ifndef PCBADD_ARCHIVE_KIND_H_
#define PCBADD_ARCHIVE_KIND_H_

#include <cstddef>
#include <string_view>

enum class ArchiveKind {
  kNone,  // no archive that pcbadd reads
  // Read in memory through libarchive.
  kZip,
  kLzh,
  kRar,
  kSevenZip,
  kCab,
  kTar,
  kCompressed,  // gzip, bzip2, xz or zstd data: a tar inside, or no archive
  // Read through the unar package's lsar and unar, where installed.
  kArj,
  kArc,
  kZoo,
};

// The bytes DetectArchiveKind looks at (a tar's mark lies at 257).
inline constexpr size_t kArchiveHeadSize = 512;

// The kind of the file whose first bytes are |head| (fewer than
// kArchiveHeadSize when the file is shorter).
ArchiveKind DetectArchiveKind(std::string_view head);

// The kind's name in messages: "ZIP", "LZH", "RAR", "7z", "CAB", "tar",
// "compressed", "ARJ", "ARC", "ZOO"; empty for kNone.
std::string_view ArchiveKindName(ArchiveKind kind);

// True for the kinds that lsar and unar read.
inline bool NeedsUnar(ArchiveKind kind) {
  return kind == ArchiveKind::kArj || kind == ArchiveKind::kArc || kind == ArchiveKind::kZoo;
}

#endif  // PCBADD_ARCHIVE_KIND_H_
