#include "pcbcheck/disk_index.h"

#include <algorithm>

#include "common/files/file_layer.h"
#include "common/text/text.h"
#include "pcbcheck/board_paths.h"

namespace {

std::string FoldCase(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = UpperChar(c);
  return folded;
}

}  // namespace

bool DiskIndex::IsCaseTwin(const FolderData& folder, uint32_t file) {
  for (uint32_t twin : folder.case_twins) {
    if (twin == file) return true;
  }
  return false;
}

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
  return name[name.size() - kSuffix.size() - 7] == '.';
}

uint32_t DiskIndex::Folder(std::string_view dos_path, std::string* problem) {
  std::string path(dos_path);
  if (auto known = by_path_.find(path); known != by_path_.end()) return known->second;
  uint32_t index = kNoFolder;
  const std::string host = FolderHostPath(dos_path);
  FileIdentity identity;
  switch (IdentifyFile(host, &identity)) {
    case FileKind::kMissing:
      *problem = "it does not exist";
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
      std::sort(listing.begin(), listing.end(),
                [](const FolderFile& a, const FolderFile& b) { return a.name < b.name; });
      FolderData folder;
      folder.dos_path = path;
      for (FolderFile& entry : listing) {
        const uint32_t at = static_cast<uint32_t>(folder.files.size());
        if (!folder.by_name.emplace(FoldCase(entry.name), at).second) {
          folder.case_twins.push_back(at);
        }
        folder.files.push_back({std::move(entry.name), entry.size, false});
      }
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
  file.listed = true;
  return &file;
}

void DiskIndex::WatchForUnlisted(uint32_t folder, const Place& place) {
  FolderData& data = folders_[folder];
  if (data.watched) return;
  data.watched = true;
  data.place = place;
}

void DiskIndex::ReportFolders(FindingSink& findings) const {
  for (const FolderData& folder : folders_) ReportFolder(folder, findings);
  ReportNamesInSeveralFolders(findings);
}

void DiskIndex::ReportFolder(const FolderData& folder, FindingSink& findings) const {
  Finding finding;
  finding.place = folder.place;
  if (!folder.watched) finding.place = Place();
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
    const File& first = folder.files[folder.by_name.at(FoldCase(file.name))];
    report(Severity::kNote, "case-twins", file,
           file.name + " and " + first.name +
               " differ only in letter case: for DOS they are one name, and " + first.name +
               " is the one found",
           "Rename or delete one of them");
  }
}

void DiskIndex::ReportNamesInSeveralFolders(FindingSink& findings) const {
  // Every name of every folder, sorted, so that the folders of one name
  // stand together.
  std::vector<std::pair<std::string, uint32_t>> names;
  for (uint32_t i = 0; i < folders_.size(); ++i) {
    for (const auto& [name, file] : folders_[i].by_name) {
      if (!IsLeftoverFile(folders_[i].files[file].name)) names.emplace_back(name, i);
    }
  }
  std::sort(names.begin(), names.end());
  for (size_t begin = 0; begin < names.size();) {
    size_t end = begin + 1;
    while (end < names.size() && names[end].first == names[begin].first) ++end;
    if (end - begin > 1) {
      const FolderData& first = folders_[names[begin].second];
      const File& file = first.files[first.by_name.at(names[begin].first)];
      std::string where;
      for (size_t i = begin; i < end; ++i) {
        where += (i == begin ? "" : (i + 1 == end ? " and " : ", ")) +
                 folders_[names[i].second].dos_path;
      }
      Finding finding;
      finding.severity = Severity::kWarning;
      finding.check = "duplicate-on-disk";
      finding.place.file = JoinDosPath(first.dos_path, file.name);
      finding.message =
          file.name + " is in " + std::to_string(end - begin) + " disk folders: " + where;
      finding.action = "Keep one copy; PCBoard sends a caller the first it finds";
      findings.Add(finding);
    }
    begin = end;
  }
}
