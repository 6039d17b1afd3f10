// The members of an archive that describe it, and what reading them found.
// Shared by the two archive readers (libarchive, lsar/unar).
#ifndef PCBADD_ARCHIVE_MEMBERS_H_
#define PCBADD_ARCHIVE_MEMBERS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The describing members, in the order they are preferred.
enum DescriptionMember { kFileIdDiz = 0, kDescSdi = 1, kDescriptionMembers = 2 };

// "FILE_ID.DIZ" or "DESC.SDI".
std::string_view MemberName(DescriptionMember member);

// The describing member that the archive path |path| names, or
// kDescriptionMembers for any other.  Only a member at the top level
// counts: "FILE_ID.DIZ" and "./file_id.diz" do, "DOCS/FILE_ID.DIZ",
// "../../FILE_ID.DIZ", "/FILE_ID.DIZ" and "DOCS\FILE_ID.DIZ" do not.
// Names are compared ignoring ASCII letter case.
DescriptionMember MemberOfPath(std::string_view path);

// How far a reader may go in one archive.
struct ArchiveLimits {
  // The bytes of one describing member; more is "description too large".
  size_t member_bytes = 64 * 1024;
  // The members looked at before the search gives up.
  uint64_t members = 65536;
  // In an archive whose members are packed together (7z, RAR, CAB, a
  // compressed tar), passing over a member unpacks it: the bytes of
  // members passed over before the search gives up.
  uint64_t unpacked_bytes = 64ull << 20;
  // How long lsar or unar may run, each time.
  int helper_seconds = 20;
};

// What one describing member turned out to be.
struct MemberOutcome {
  enum class State {
    kAbsent,     // not in the archive (or not reached)
    kRead,       // |text| holds it whole
    kTooLarge,   // more than member_bytes
    kEncrypted,  // cannot be read without a password
    kDamaged,    // reading it failed: |detail| says how
  };
  State state = State::kAbsent;
  std::string text;
  std::string detail;
};

// The outcome of one archive.  Kept from file to file by its owner, so
// that the text buffers are allocated once.
struct ArchiveFindings {
  MemberOutcome members[kDescriptionMembers];
  // The archive as a whole could not be read to its end (or to the
  // describing member): |problem| says why; empty when it could.
  std::string problem;
  // The search stopped at a limit before the end: |limit| says which.
  std::string limit;
  // Compressed data (gzip ...) that holds no tar that can be read.
  bool no_tar = false;

  void Clear();
  // True when FILE_ID.DIZ was read and holds something: nothing further
  // is looked for.
  bool Done() const {
    return members[kFileIdDiz].state == MemberOutcome::State::kRead &&
           !members[kFileIdDiz].text.empty();
  }
  // True when nothing more is to be gained from the rest of the archive.
  bool BothMet() const {
    return members[kFileIdDiz].state != MemberOutcome::State::kAbsent &&
           members[kDescSdi].state != MemberOutcome::State::kAbsent;
  }
};

#endif  // PCBADD_ARCHIVE_MEMBERS_H_
