/*
 * Names, picks and lists a display file's versions. VersionNames builds the candidate names from
 * the caller's parts in most-specific-first order, and PickVersion takes the first that exists;
 * FindVersions instead lists the folder and keeps every name whose rest after the base parses as a
 * suffix, sorted so the base comes first.
 */
#include "pcbview/versions.h"

#include <strings.h>

#include <algorithm>
#include <tuple>

#include "common/files/file_layer.h"
#include "common/files/folder_listing.h"
#include "common/text/text.h"

namespace {

constexpr int kMaxSecurity = 255;

bool IsAlnum(char c) {
  return IsDigit(static_cast<unsigned char>(c)) || (UpperChar(c) >= 'A' && UpperChar(c) <= 'Z');
}

// The parts of a version's suffix: what follows the base name.
struct Suffix {
  std::string language;  // upper case; empty for none
  int security = -1;     // -1 for none
  bool graphics = false;
  auto Order() const { return std::tie(language, security, graphics); }
};

// Reads "[level][G][.EXT]", the level written as PCBoard writes a number
// (no leading zero); false for anything else.
bool ParseSuffix(std::string_view text, Suffix* suffix) {
  size_t i = 0;
  while (i < text.size() && IsDigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i > 0) {
    // At most three digits and no leading zero: "40" and "0" pass, "040" does not.
    if (i > 3 || (i > 1 && text[0] == '0')) return false;
    suffix->security = std::stoi(std::string(text.substr(0, i)));
    if (suffix->security > kMaxSecurity) return false;
  }
  if (i < text.size() && UpperChar(text[i]) == 'G') {
    suffix->graphics = true;
    ++i;
  }
  if (i == text.size()) return true;
  // Anything else must be a dot and an extension, as in "40G.FRE".
  return text[i] == '.' && ParseLanguage(text.substr(i), &suffix->language);
}

}  // namespace

bool ParseLanguage(std::string_view text, std::string* extension) {
  if (!text.empty() && text[0] == '.') text.remove_prefix(1);
  if (text.empty() || text.size() > 3) return false;
  std::string upper;
  for (char c : text) {
    if (!IsAlnum(c)) return false;
    upper += UpperChar(c);
  }
  *extension = upper;
  return true;
}

std::vector<std::string> VersionNames(std::string_view base, const Caller& caller) {
  // Bit 2 the security level, bit 1 graphics, bit 0 the language: counting
  // down drops the language first and the security level last.
  const int wanted = (caller.security ? 4 : 0) | (caller.graphics ? 2 : 0) |
                     (caller.language.empty() ? 0 : 1);
  std::vector<std::string> names;
  // Masks from 7 down skip any part the caller lacks; with security 40 and graphics, wanted is 6
  // and gives BRDM40G, BRDM40, BRDMG, BRDM.
  for (int parts = 7; parts >= 0; --parts) {
    if ((parts & ~wanted) != 0) continue;
    std::string name(base);
    if (parts & 4) name += std::to_string(*caller.security);
    if (parts & 2) name += 'G';
    if (parts & 1) name += "." + caller.language;
    names.push_back(name);
  }
  return names;
}

std::string PickVersion(std::string_view base, const Caller& caller) {
  for (const std::string& name : VersionNames(base, caller)) {
    // The first existing name wins; when even the base is missing the result is empty.
    if (IsExistingFile(HostPath(name))) return name;
  }
  return std::string();
}

std::vector<std::string> FindVersions(std::string_view base) {
  const size_t cut = base.find_last_of("/\\:");
  const std::string_view folder = cut == std::string_view::npos ? "" : base.substr(0, cut + 1);
  const std::string_view stem = base.substr(folder.size());
  std::vector<FolderFile> files;
  int dos_error = 0;
  // A folder path without its last separator, except a drive's "C:" or "/".
  std::string host_folder(folder);
  // E.g. "C:\PCB\GEN\" lists "C:\PCB\GEN"; "C:" and "/" stay as they are.
  if (host_folder.size() > 1 && host_folder.back() != ':') host_folder.pop_back();
  if (stem.empty() || !ListFolderFiles(HostPath(host_folder), &files, &dos_error)) return {};

  const std::string stem_text(stem);
  std::vector<std::pair<Suffix, std::string>> found;
  for (const FolderFile& file : files) {
    Suffix suffix;
    // The stem is matched ignoring case, and the rest must parse whole, so BRDMX is skipped but
    // brdm40 is kept.
    if (::strncasecmp(file.name.c_str(), stem_text.c_str(), stem.size()) != 0 ||
        !ParseSuffix(std::string_view(file.name).substr(stem.size()), &suffix)) {
      continue;
    }
    found.emplace_back(suffix, std::string(folder) + file.name);
  }
  // Empty language and security -1 sort first, so the base leads; equal suffixes, like BRDM.fre
  // and BRDM.FRE, fall back to the name.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first.Order() < b.first.Order() ||
           (a.first.Order() == b.first.Order() && a.second < b.second);
  });
  std::vector<std::string> names;
  for (auto& [suffix, name] : found) names.push_back(std::move(name));
  return names;
}
