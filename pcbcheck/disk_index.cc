/*
 * Lists each board folder once, found again either by the DOS path as given (by_path_) or by its
 * host identity (by_identity_), and keys its files by upper-cased name so that lookups ignore
 * letter case. Folder fills folders_; Find marks files as listed; WatchForUnlisted and
 * AddSearchList record which folders get unlisted files reported and which folders each conference
 * searches. ReportFolders must run after all lookups, since it reads the listed marks and the
 * search lists. Because by_name keeps the first index on a clash, the sort by name in Folder
 * decides which of two case twins a lookup finds.
 */
#include "pcbcheck/disk_index.h"

#include <algorithm>

#include "common/files/file_layer.h"
#include "common/text/text.h"
#include "common/board/board_paths.h"

namespace {

// Upper-cases byte by byte with UpperChar; the result is the key of by_name, so "readme.txt" and
// "README.TXT" give one key.
std::string FoldCase(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = UpperChar(c);
  return folded;
}

}  // namespace

// A linear scan of case_twins, called once per unlisted file of a watched folder.
bool DiskIndex::IsCaseTwin(const FolderData& folder, uint32_t file) {
  for (uint32_t twin : folder.case_twins) {
    if (twin == file) return true;
  }
  return false;
}

// The shortest match is ".X.ab12cd.pcbnew", 16 bytes; the bytes of NAME are not checked, only that
// there is at least one.
bool IsLeftoverFile(std::string_view name) {
  constexpr std::string_view kSuffix = ".pcbnew";
  // "." NAME "." six characters ".pcbnew", NAME at least one byte.
  if (name.size() < 1 + 1 + 1 + 6 + kSuffix.size() || name[0] != '.' || !name.ends_with(kSuffix)) {
    return false;
  }
  std::string_view random = name.substr(name.size() - kSuffix.size() - 6, 6);
  for (char c : random) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  // The byte just before the six characters: for ".X.ab12cd.pcbnew" this is index 16 - 7 - 7 = 2,
  // which is '.'.
  return name[name.size() - kSuffix.size() - 7] == '.';
}

// A known spelling returns at once, with no call to the host; only folders that could be read are
// cached by path, so a failing path is probed again, and |problem| set again, on each call.
uint32_t DiskIndex::Folder(std::string_view dos_path, std::string* problem) {
  std::string path(dos_path);
  if (auto known = by_path_.find(path); known != by_path_.end()) return known->second;
  uint32_t index = kNoFolder;
  const std::string host = FolderHostPath(dos_path);
  FileIdentity identity;
  switch (IdentifyFile(host, &identity)) {
    case FileKind::kMissing:
      switch (FindObstacle(host)) {
        case Obstacle::kLinkLoop:
          *problem = "its symbolic links lead round in a loop";
          break;
        case Obstacle::kBrokenLink:
          *problem = "it is a symbolic link to nothing";
          break;
        case Obstacle::kNoPermission:
          *problem = "permission denied: a folder on its path may not be entered";
          break;
        default:
          *problem = "it does not exist";
          break;
      }
      break;
    case FileKind::kFile:
    case FileKind::kOther:
      *problem = "it is no folder";
      break;
    case FileKind::kFolder: {
      auto key = std::make_pair(identity.device, identity.inode);
      if (auto same = by_identity_.find(key); same != by_identity_.end()) {
        index = same->second;
        break;
      }
      std::vector<FolderFile> listing;
      int error = 0;
      if (!ListFolderFiles(host, &listing, &error, AccessTime::kKeep)) {
        *problem = "it cannot be read (" + DosErrorText(error) + ")";
        break;
      }
      // Byte order puts upper case before lower case, so "README.TXT" comes before "readme.txt"
      // and becomes the name a lookup finds.
      std::sort(listing.begin(), listing.end(),
                [](const FolderFile& a, const FolderFile& b) { return a.name < b.name; });
      FolderData folder;
      folder.dos_path = path;
      for (FolderFile& entry : listing) {
        const uint32_t at = static_cast<uint32_t>(folder.files.size());
        // On a clash the later file becomes a case twin, but it still goes into files so that it
        // can be reported.
        if (!folder.by_name.emplace(FoldCase(entry.name), at).second) {
          folder.case_twins.push_back(at);
        }
        folder.files.push_back({std::move(entry.name), entry.size, false});
      }
      // The index is the folder's position in folders_; folders are only ever appended, so indexes
      // stay valid.
      index = static_cast<uint32_t>(folders_.size());
      folders_.push_back(std::move(folder));
      by_identity_.emplace(key, index);
      break;
    }
  }
  if (index != kNoFolder) by_path_.emplace(std::move(path), index);
  return index;
}

const DiskIndex::File* DiskIndex::Find(uint32_t folder, std::string_view name) {
  FolderData& data = folders_[folder];
  auto found = data.by_name.find(FoldCase(name));
  if (found == data.by_name.end()) return nullptr;
  File& file = data.files[found->second];
  // This mark is what ReportFolder reads for file-unlisted; a case twin is never marked, because
  // by_name leads only to the first of the twins.
  file.listed = true;
  return &file;
}

void DiskIndex::WatchForUnlisted(uint32_t folder, const Place& place) {
  FolderData& data = folders_[folder];
  // Only the first directory that watches a folder gives the place of its findings.
  if (data.watched) return;
  data.watched = true;
  data.place = place;
}

void DiskIndex::AddSearchList(const Place& conference, const std::vector<uint32_t>& folders) {
  // One folder holds each name once.
  if (folders.size() < 2 || by_folders_.contains(folders)) return;
  const uint32_t list = static_cast<uint32_t>(search_lists_.size());
  by_folders_.emplace(folders, list);
  search_lists_.push_back({conference, folders});
  // Only the conference is kept; ReportNameInFolders sets the file for each finding itself.
  search_lists_.back().conference.file.clear();
  search_lists_.back().conference.line = 0;
  for (uint32_t folder : folders) folders_[folder].search_lists.push_back(list);
}

void DiskIndex::ReportFolders(FindingSink& findings) const {
  for (const FolderData& folder : folders_) ReportFolder(folder, findings);
  ReportNamesInSeveralFolders(findings);
}

void DiskIndex::ReportFolder(const FolderData& folder, FindingSink& findings) const {
  Finding finding;
  finding.place = folder.place;
  if (!folder.watched) finding.place = Place();
  // Findings of a folder that no directory watches fall under the board as a whole.
  auto report = [&](Severity severity, std::string_view check, const File& file,
                    std::string message, std::string action) {
    finding.severity = severity;
    finding.check = check;
    finding.place.file = JoinDosPath(folder.dos_path, file.name);
    finding.message = std::move(message);
    finding.action = std::move(action);
    findings.Add(finding);
  };
  for (uint32_t i = 0; i < folder.files.size(); ++i) {
    const File& file = folder.files[i];
    // Leftovers are reported in every folder, watched or not, and never also as unlisted.
    if (IsLeftoverFile(file.name)) {
      report(Severity::kNote, "leftover-file", file,
             "left behind by a run of the suite that was interrupted", "Delete it");
    } else if (folder.watched && !file.listed && !IsCaseTwin(folder, i)) {
      report(Severity::kWarning, "file-unlisted", file,
             file.name + " is on disk, but no DIR file lists it",
             "Describe it in a DIR file, or delete it");
    }
  }
  for (uint32_t twin : folder.case_twins) {
    const File& file = folder.files[twin];
    // by_name leads from the twin's folded name to the file that hides it.
    const File& first = folder.files[folder.by_name.at(FoldCase(file.name))];
    report(Severity::kNote, "case-twins", file,
           file.name + " and " + first.name +
               " differ only in letter case: for DOS they are one name, and " + first.name +
               " is the one found",
           "Rename or delete one of them");
  }
}

void DiskIndex::ReportNamesInSeveralFolders(FindingSink& findings) const {
  if (search_lists_.empty()) return;
  // Every name of every folder that a conference searches, sorted, so that
  // the folders of one name stand together.
  std::vector<std::pair<std::string, uint32_t>> names;
  // Pairs of upper-cased name and folder index; sorting them groups each name's folders together.
  for (uint32_t i = 0; i < folders_.size(); ++i) {
    if (folders_[i].search_lists.empty()) continue;
    for (const auto& [name, file] : folders_[i].by_name) {
      if (!IsLeftoverFile(folders_[i].files[file].name)) names.emplace_back(name, i);
    }
  }
  std::sort(names.begin(), names.end());
  std::vector<uint32_t> holding;  // the folders of one name
  std::vector<uint32_t> lists;    // the search lists of those folders
  std::vector<std::vector<uint32_t>> reported;
  for (size_t begin = 0; begin < names.size();) {
    size_t end = begin + 1;
    while (end < names.size() && names[end].first == names[begin].first) ++end;
    // A name held by one folder only is skipped.
    if (end - begin > 1) {
      holding.clear();
      lists.clear();
      for (size_t i = begin; i < end; ++i) {
        holding.push_back(names[i].second);
        for (uint32_t list : folders_[names[i].second].search_lists) lists.push_back(list);
      }
      // Each list appears once for every folder of the name that it holds, so after sorting, a
      // list that holds two or more of them shows up as a run.
      std::sort(lists.begin(), lists.end());
      reported.clear();
      // A list named twice holds two of the name's folders.
      for (size_t i = 0; i + 1 < lists.size(); ++i) {
        // Only the start of a run is taken: for lists [0,0,0,2], i=0 is reported, i=1 is skipped
        // as inside the run, and i=2 is skipped because 0 differs from 2.
        if (lists[i] != lists[i + 1] || (i > 0 && lists[i - 1] == lists[i])) continue;
        const SearchList& list = search_lists_[lists[i]];
        std::vector<uint32_t> searched;  // in the conference's order
        for (uint32_t folder : list.folders) {
          if (std::find(holding.begin(), holding.end(), folder) != holding.end()) {
            searched.push_back(folder);
          }
        }
        // Two search lists that narrow to the same folders, in the same order, for this name give
        // one finding, under the list with the lower index.
        if (std::find(reported.begin(), reported.end(), searched) != reported.end()) continue;
        reported.push_back(searched);
        ReportNameInFolders(names[begin].first, list.conference, searched, findings);
      }
    }
    begin = end;
  }
}

void DiskIndex::ReportNameInFolders(const std::string& name, const Place& conference,
                                    const std::vector<uint32_t>& folders,
                                    FindingSink& findings) const {
  const FolderData& first = folders_[folders.front()];
  // The name comes from the first folder's by_name entry, so it is spelled as the case winner
  // there.
  const File& file = first.files[first.by_name.at(name)];
  std::string where;
  // Joins the paths as "A and B" for two folders, and as "A, B and C" for three.
  for (size_t i = 0; i < folders.size(); ++i) {
    where +=
        (i == 0 ? "" : (i + 1 == folders.size() ? " and " : ", ")) + folders_[folders[i]].dos_path;
  }
  Finding finding;
  finding.severity = Severity::kWarning;
  finding.check = "duplicate-on-disk";
  finding.place = conference;
  finding.place.file = JoinDosPath(first.dos_path, file.name);
  finding.message = file.name + " is in " + std::to_string(folders.size()) +
                    " folders of the conference's DLPATH.LST: " + where;
  finding.action = "Keep one copy; PCBoard sends a caller the first it finds";
  findings.Add(finding);
}
