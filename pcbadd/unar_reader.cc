/*
 * Reads describing members through two outside programs. lsar lists the archive as JSON into
 * listing_; ReadLsarListing picks the first usable entry of each describing name; then unar writes
 * each chosen member, by index, to standard output, straight into its MemberOutcome. Both get the
 * open descriptor through RunForOutput, with bounded output and time. Once the programs are found,
 * every failure is set in the findings and Read still returns true.
 */
#include "pcbadd/unar_reader.h"

#include <vector>

#include "pcbadd/child_output.h"
#include "pcbadd/lsar_listing.h"

namespace {

// lsar's listing takes some 600 bytes per member: room for thousands.
constexpr size_t kListingLimit = 8 << 20;

// Gives the reason a child failed, checked in this order: not started, timed out, wrote too much,
// and otherwise its exit code.
std::string Failure(const char* program, const ChildResult& result) {
  std::string text(program);
  if (!result.started) return text + " could not be started";
  if (result.timed_out) return text + " did not finish in time";
  if (result.too_long) return text + " wrote too much";
  return text + " failed (exit code " + std::to_string(result.exit_code) + ")";
}

}  // namespace

bool UnarReader::FindPrograms() {
  // PATH is looked at for every archive: a test (or a long run) may change
  // it, and these archives are few.
  lsar_ = FindOnPath("lsar");
  unar_ = FindOnPath("unar");
  return !lsar_.empty() && !unar_.empty();
}

bool UnarReader::Read(int fd, const ArchiveLimits& limits, ArchiveFindings* findings) {
  findings->Clear();
  if (!FindPrograms()) return false;
  const ChildResult listed = RunForOutput(lsar_, {"-ja", "-nr", "--", kChildFilePath}, fd,
                                          kListingLimit, limits.helper_seconds, &listing_);
  if (!listed.Succeeded()) {
    findings->problem = Failure("lsar", listed);
    return true;
  }
  // -1 marks a describing member that has no index chosen yet.
  int64_t index[kDescriptionMembers] = {-1, -1};
  uint64_t members = 0;
  const bool whole = ReadLsarListing(listing_, [&](const LsarMember& found) {
    // Members past the limit are still counted but not looked at, so the count tells below that
    // the limit was passed.
    if (++members > limits.members) return;
    const DescriptionMember which = MemberOfPath(found.name);
    if (which == kDescriptionMembers || found.directory || found.link || found.index < 0) return;
    MemberOutcome& member = findings->members[which];
    // The first usable entry of each name wins: an encrypted one settles its slot as kEncrypted,
    // and later entries of that name are ignored.
    if (member.state != MemberOutcome::State::kAbsent || index[which] >= 0) return;
    if (found.encrypted) {
      member.state = MemberOutcome::State::kEncrypted;
    } else {
      index[which] = found.index;
    }
  });
  if (!whole) findings->problem = "lsar's listing could not be read";
  if (members > limits.members)
    findings->limit = "stopped looking after " + std::to_string(limits.members) + " members";

  // FILE_ID.DIZ is read before DESC.SDI, and once Done is true the second unar is not run.
  for (DescriptionMember which : {kFileIdDiz, kDescSdi}) {
    if (index[which] < 0) continue;
    ReadMember(fd, index[which], limits, &findings->members[which]);
    if (findings->Done()) break;
  }
  return true;
}

void UnarReader::ReadMember(int fd, int64_t index, const ArchiveLimits& limits,
                            MemberOutcome* member) {
  // "-o -": no file is made, the member goes to standard output.
  const ChildResult result = RunForOutput(
      unar_, {"-o", "-", "-i", "-nr", "-q", "--", kChildFilePath, std::to_string(index)}, fd,
      limits.member_bytes, limits.helper_seconds, &member->text);
  // Too much output is checked first, so a member cut off at member_bytes counts as kTooLarge, not
  // as damaged.
  if (result.too_long) {
    member->text.clear();
    member->state = MemberOutcome::State::kTooLarge;
  } else if (!result.Succeeded()) {
    member->text.clear();
    member->state = MemberOutcome::State::kDamaged;
    member->detail = Failure("unar", result);
  } else {
    member->state = MemberOutcome::State::kRead;
  }
}
