// The files in the board's disk folders, for looking listed files up.
//
// Each folder is listed once, the first time a lookup needs it, and found
// again by its identity on the host, so that two spellings of one folder
// ("C:\FILES\UTIL\", "c:\files\util") share one listing.  Names are
// compared as DOS compares them, ignoring the letter case of A-Z.
//
// At the end, the folders that are some directory's disk path (or an upload
// location) are searched for files that no lookup found: files on disk that
// no DIR file lists; and the folders that one conference searches when a
// caller downloads (its DLPATH.LST) for names that two of them hold.
#ifndef PCBCHECK_DISK_INDEX_H_
#define PCBCHECK_DISK_INDEX_H_

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/files/folder_listing.h"
#include "pcbcheck/finding.h"

class DiskIndex {
 public:
  static constexpr uint32_t kNoFolder = UINT32_MAX;

  struct File {
    std::string name;  // as the host stores it
    uint64_t size = 0;
    bool listed = false;  // a lookup found it
  };

  // The folder that |dos_path| names, listed the first time.  kNoFolder,
  // and in |problem| why, when it is no folder that can be read.
  uint32_t Folder(std::string_view dos_path, std::string* problem);
  // The folder's path as the board first named it.
  const std::string& FolderPath(uint32_t folder) const { return folders_[folder].dos_path; }

  // The file called |name| (any letter case) in |folder|, marked as listed;
  // null when there is none.
  const File* Find(uint32_t folder, std::string_view name);

  // Makes |folder| one whose unlisted files are reported, under |place|
  // (the first directory that stores its files there).
  void WatchForUnlisted(uint32_t folder, const Place& place);
  // Records that the conference of |conference| searches |folders| (each
  // once, in their order) when a caller downloads.
  void AddSearchList(const Place& conference, const std::vector<uint32_t>& folders);

  // Reports what the folders hold that they should not: files that no DIR
  // file lists, files that interrupted runs left behind, names that only
  // letter case tells apart, and names found in several folders that one
  // conference searches.
  void ReportFolders(FindingSink& findings) const;

 private:
  struct FolderData {
    std::string dos_path;
    std::vector<File> files;  // sorted by name
    // Upper-cased name to the file's index; the first in byte order wins
    // when two names differ only in letter case.
    std::unordered_map<std::string, uint32_t> by_name;
    std::vector<uint32_t> case_twins;  // files hidden by such a first one
    bool watched = false;
    Place place;
    std::vector<uint32_t> search_lists;  // that hold it
  };
  // The folders that a conference searches, in its order; one for the
  // conferences that search the same.
  struct SearchList {
    Place conference;  // the first of them
    std::vector<uint32_t> folders;
  };

  // A file that DOS cannot reach because another name of the folder
  // differs from it only in letter case (reported as such, not as unlisted).
  static bool IsCaseTwin(const FolderData& folder, uint32_t file);
  void ReportFolder(const FolderData& folder, FindingSink& findings) const;
  void ReportNamesInSeveralFolders(FindingSink& findings) const;
  // Reports the name |name| (upper-cased) in |folders|, which |conference|
  // searches in that order.
  void ReportNameInFolders(const std::string& name, const Place& conference,
                           const std::vector<uint32_t>& folders, FindingSink& findings) const;

  std::vector<FolderData> folders_;
  std::vector<SearchList> search_lists_;
  std::map<std::vector<uint32_t>, uint32_t> by_folders_;  // into search_lists_
  std::map<std::pair<dev_t, ino_t>, uint32_t> by_identity_;
  std::unordered_map<std::string, uint32_t> by_path_;  // DOS path as given
};

// True for a file that an interrupted run of the suite left beside the
// file it was replacing: ".<NAME>.<6 characters a-z 0-9>.pcbnew".
bool IsLeftoverFile(std::string_view name);

#endif  // PCBCHECK_DISK_INDEX_H_
