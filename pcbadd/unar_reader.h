// Reading the describing members of an ARJ, ARC or ZOO archive through the
// lsar and unar programs (Debian's unar package), which read those old
// formats: lsar lists the archive, unar writes one member to a pipe.
// Nothing is extracted to disk; both run with bounded output and time.
#ifndef PCBADD_UNAR_READER_H_
#define PCBADD_UNAR_READER_H_

#include <string>

#include "pcbadd/archive_members.h"

class UnarReader {
 public:
  // False when lsar or unar is not installed (on PATH): nothing is read.
  // Otherwise reads the archive that the regular file |fd| holds into
  // |findings| (cleared first).  The programs get the open file itself,
  // never its path.
  bool Read(int fd, const ArchiveLimits& limits, ArchiveFindings* findings);

 private:
  bool FindPrograms();
  void ReadMember(int fd, int64_t index, const ArchiveLimits& limits, MemberOutcome* member);

  std::string lsar_, unar_;
  std::string listing_;  // lsar's output, its memory kept from file to file
};

#endif  // PCBADD_UNAR_READER_H_
