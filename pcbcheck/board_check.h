// The walk over the board: CNAMES.@@@, then conference by conference its
// record, its DLPATH.LST and upload locations, its DIR.LST and every
// directory's DIR file (line by line, each entry looked up on disk and among
// the names listed before), and last the disk folders as a whole.  Nothing
// is written, locked or created: every file is opened for reading only,
// and files and folders are read without moving their access times where
// the system allows it (AccessTime::kKeep).
#ifndef PCBCHECK_BOARD_CHECK_H_
#define PCBCHECK_BOARD_CHECK_H_

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/files/folder_listing.h"
#include "pcbcheck/board_paths.h"
#include "pcbcheck/conference_file.h"
#include "pcbcheck/dir_file_reader.h"
#include "pcbcheck/dir_lines.h"
#include "pcbcheck/dir_scan.h"
#include "pcbcheck/disk_index.h"
#include "pcbcheck/name_table.h"
#include "pcbcheck/options.h"
#include "pcbcheck/progress.h"
#include "pcbcheck/repeats.h"
#include "pcbcheck/report.h"

// Holds the findings of a chunk of a DIR file, and hands them on in the
// order of the lines: the findings of the line checks come with the chunk,
// those of the entries (names listed before, the disk) after it.
class LineOrder : public FindingSink {
 public:
  explicit LineOrder(FindingSink& out) : out_(out) {}
  void Add(const Finding& finding) override;
  void Hold() { holding_ = true; }
  // Hands on what is held, line by line, and stops holding.
  void Release();

 private:
  FindingSink& out_;
  bool holding_ = false;
  std::vector<Finding> held_;
};

class BoardCheck : private ChunkSink {
 public:
  BoardCheck(const Options& options, Report& report);
  ~BoardCheck() override;

  // Opens CNAMES.@@@.  False, in |problem| why and in |action| what to do,
  // when the board cannot be read at all (or --conf selects none of its
  // conferences).
  bool Open(std::string* problem, std::string* action = nullptr);
  // Checks the board, handing every finding to the report.  On a board of
  // more than one DIR file, a second thread reads them ahead of the walk.
  void Run();

  const CheckCounts& counts() const { return counts_; }

 private:
  // The directory whose DIR file is being read.
  struct Directory {
    Place place;
    uint32_t index = 0;  // into directories_
    uint32_t disk_folder = DiskIndex::kNoFolder;
    bool upload = false;                   // an upload directory
    uint32_t unusable_drives = 0;          // of its folders, as DriveBit
    uint64_t only_in_disk_folder = 0;      // entries found there alone
    std::string searched;                  // the folders looked in
    std::array<RepeatCount, 5> repeats{};  // of the entry problems, by EntryProblem
  };
  // What a duplicate names of an earlier listing.
  struct DirectoryName {
    int conference;
    std::string text;  // "dir 3 (C:\PCB\MAIN\DIR3)"
  };

  void CheckConference(uint32_t number, const ConferenceData& record);
  void CheckFields(const ConferenceData& record, const Place& place);
  // The DIR.LST and public upload paths as the batch programs read them.
  void CheckPathsInBlocks(const ConferenceData& record, const Place& place);
  void ReadDownloadPaths(const ConferenceData& record, const Place& place, bool has_directories);
  void CheckUploadFolder(const ConferenceData& record, const TextField& folder,
                         const TextField& dir_file, const Place& place);
  void CheckDirList(const std::string& path, const Place& conference, uint64_t* count);
  // False when the DIR file cannot be opened; |cannot_open| says what that
  // does.
  bool CheckDirectory(Directory& directory, const std::string& dir_file, std::string_view disk_path,
                      std::string_view cannot_open);
  void UseDiskFolder(Directory& directory, std::string_view disk_path);
  // The folder |path| for looking files up, listed the first time; kNoFolder
  // and in |problem| why, when it cannot be used.  A folder on a drive that
  // cannot be read adds the drive to |drives| (as DriveBit), to be reported
  // when a lookup misses.
  uint32_t FolderForLookups(std::string_view path, std::string* problem, uint32_t* drives);
  // Reports, once for the run, each drive of |directory| that cannot be
  // read: a lookup on line |line| missed.
  void ReportDrives(const Directory& directory, uint64_t line);
  // For a finding about |place|, a directory: true when it is to be
  // reported.  A directory of DIR.LST counts it among its file's, of which
  // only the first few of a kind are reported (RecordProblem).
  bool DirectoryShown(int problem, const Place& place);
  // The lines of the directory's DIR file, read by the thread ahead or
  // here.
  void CheckLines(Directory& directory, const std::string& dir_file);
  std::unique_ptr<ScanChunk> Fresh() override;
  void Send(std::unique_ptr<ScanChunk> chunk) override;
  // Takes in a chunk of the DIR file being read.
  void Consume(const ScanChunk& chunk);
  // The entry on line |line| of the DIR file.
  void CheckEntry(const ScannedEntry& entry, uint64_t line);
  void LookUp(const ScannedEntry& entry, uint64_t line);
  // Counts a problem of the entry on |line|; true when the file has not
  // shown it too often already, and it is to be reported (AddForEntry).
  bool Shown(int problem, uint64_t line);
  void AddForEntry(int problem, uint64_t line, std::string message, std::string action);
  // The DIR files that the walk reads, in its order, found by a walk that
  // reads none and reports nothing.
  std::vector<ScanTask> Plan();
  // The folders where the files of |directory| are looked for, in words.
  std::string SearchedFolders(const Directory& directory) const;
  uint64_t CountDirectories();

  void Add(Severity severity, std::string_view check, const Place& place, std::string message,
           std::string action);

  const Options& options_;
  Report& report_;
  BoardFolders board_;
  DriveStates drives_;
  ConferenceFile cnames_;
  FileIdentity cnames_identity_;
  CheckCounts counts_;
  NameTable names_;
  DiskIndex disk_;
  DirFileReader reader_;
  LineOrder findings_{report_};
  std::unique_ptr<ScanChunk> inline_chunk_;  // for the files read here
  std::unique_ptr<ScanAhead> scan_ahead_;
  std::unique_ptr<Progress> progress_;
  // A walk that only makes the plan of the DIR files to read.
  bool planning_ = false;
  std::vector<ScanTask> plan_;

  std::vector<DirectoryName> directories_;
  // The DIR files read so far, by their identity on the host: a DIR file
  // that several directories share is read once.
  std::map<std::pair<dev_t, ino_t>, uint32_t> dir_files_;
  // The conference being checked.
  std::vector<uint32_t> download_folders_;      // DLPATH.LST, in its order, each once
  uint32_t download_drives_ = 0;                // of them, that cannot be read
  bool downloads_listed_ = false;               // DLPATH.LST was read
  std::vector<FileIdentity> conference_files_;  // its DIR.LST and DLPATH.LST
  Directory* directory_ = nullptr;              // the one being read
  // The DIR.LST being walked: its problems by RecordProblem.
  std::vector<RepeatCount>* record_repeats_ = nullptr;
  uint32_t drives_reported_ = 0;  // the drives that cannot be read, as DriveBit
};

#endif  // PCBCHECK_BOARD_CHECK_H_
