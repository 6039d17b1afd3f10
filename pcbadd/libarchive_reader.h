// Reading the describing members of a ZIP, LZH, RAR, 7z, CAB or tar
// archive in memory, through libarchive: nothing is extracted to disk, a
// member is read through a bounded buffer, and the archive is read through
// one input buffer that lasts from file to file.
#ifndef PCBADD_LIBARCHIVE_READER_H_
#define PCBADD_LIBARCHIVE_READER_H_

#include <memory>

#include "pcbadd/archive_kind.h"
#include "pcbadd/archive_members.h"

class LibarchiveReader {
 public:
  LibarchiveReader();
  ~LibarchiveReader();
  LibarchiveReader(const LibarchiveReader&) = delete;
  LibarchiveReader& operator=(const LibarchiveReader&) = delete;

  // True for the kinds this reader handles.
  static bool Reads(ArchiveKind kind);

  // Reads the archive of |kind| that the regular file |fd| holds (from its
  // start, with pread: the descriptor's offset is not used) into
  // |findings| (cleared first).  The walk over the members stops as soon
  // as FILE_ID.DIZ is read, after a member that is too large, or at a
  // limit.  Compressed data that holds no tar (or a tar cut short) sets
  // |no_tar|, not |problem|: it need not be an archive at all.
  void Read(int fd, ArchiveKind kind, const ArchiveLimits& limits, ArchiveFindings* findings);

 private:
  std::unique_ptr<char[]> buffer_;
};

#endif  // PCBADD_LIBARCHIVE_READER_H_
