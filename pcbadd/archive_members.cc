/*
 * Maps archive paths to the describing members, comparing top-level names without regard to letter
 * case, and resets a findings record to all members absent for the next archive.
 */
#include "pcbadd/archive_members.h"

#include "common/text/text.h"

namespace {

// |name| is |upper| (in capitals) but for the case of its letters.
bool SameIgnoringCase(std::string_view name, std::string_view upper) {
  if (name.size() != upper.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (UpperChar(name[i]) != upper[i]) return false;
  }
  return true;
}

}  // namespace

std::string_view MemberName(DescriptionMember member) {
  return member == kFileIdDiz ? "FILE_ID.DIZ" : "DESC.SDI";
}

DescriptionMember MemberOfPath(std::string_view path) {
  while (path.substr(0, 2) == "./") path.remove_prefix(2);
  if (path.find_first_of("/\\") != std::string_view::npos) return kDescriptionMembers;
  for (DescriptionMember member : {kFileIdDiz, kDescSdi}) {
    if (SameIgnoringCase(path, MemberName(member))) return member;
  }
  return kDescriptionMembers;
}

void ArchiveFindings::Clear() {
  for (MemberOutcome& member : members) {
    member.state = MemberOutcome::State::kAbsent;
    member.text.clear();
    member.detail.clear();
  }
  problem.clear();
  limit.clear();
  no_tar = false;
}
