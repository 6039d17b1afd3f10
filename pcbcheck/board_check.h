// The walk over the board: CNAMES.@@@, then conference by conference its
// record, its DLPATH.LST and upload locations, its DIR.LST and every
// directory's DIR file (line by line, each entry looked up on disk and among
// the names listed before), and last the disk folders as a whole.  The
// board's layout (common/board/board_layout.h) is read first, in one walk
// of CNAMES.@@@ and the DIR.LSTs; the check follows it, and the threads
// that read the DIR files ahead take their plan from it.  Nothing is
// written, locked or created: every file is opened for reading only, and
// files and folders are read without moving their access times where the
// system allows it (AccessTime::kKeep).
#ifndef PCBCHECK_BOARD_CHECK_H_
#define PCBCHECK_BOARD_CHECK_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/board/board_layout.h"
#include "common/board/board_paths.h"
#include "common/board/conference_file.h"
#include "common/board/dir_file_reader.h"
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
  // The directory being checked.
  struct Directory {
    Place place;
    size_t index = 0;  // into the layout's directories()
    uint32_t disk_folder = DiskIndex::kNoFolder;
    bool upload = false;                   // an upload directory
    uint32_t unusable_drives = 0;          // of its folders, as DriveBit
    uint64_t only_in_disk_folder = 0;      // entries found there alone
    std::string searched;                  // the folders looked in
    std::array<RepeatCount, 5> repeats{};  // of the entry problems, by EntryProblem
  };

  void CheckConference(const BoardConference& conference);
  void CheckFields(const ConferenceData& record, const Place& place);
  // The DIR.LST and public upload paths as the batch programs read them.
  void CheckPathsInBlocks(const ConferenceData& record, const Place& place);
  void ReadDownloadPaths(const BoardConference& conference, const Place& place,
                         bool has_directories);
  void CheckUploadFolder(const ConferenceData& record, const TextField& folder,
                         const TextField& dir_file, const Place& place);
  // DIR.LST and the directories it lists.
  void CheckDirList(const BoardConference& conference, const Place& place);
  // False when the DIR file cannot be opened; |cannot_open| says what that
  // does.
  bool CheckDirectory(const BoardDirectory& board_directory, const Place& conference,
                      std::string_view cannot_open);
  // Reports that the DIR file of |directory| cannot be opened.
  void ReportCannotOpen(const Directory& directory, int dos_error, std::string_view cannot_open);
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
  // here; false when it cannot be opened here.
  bool CheckLines(Directory& directory, std::string_view cannot_open);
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
  // The DIR files that the walk reads, in its order: the readable ones of
  // the layout.
  std::vector<ScanTask> Plan() const;
  // The place of a directory of the layout in the findings.
  Place PlaceOf(const BoardDirectory& directory, const Place& conference) const;
  // The folders where the files of |directory| are looked for, in words.
  std::string SearchedFolders(const Directory& directory) const;

  void Add(Severity severity, std::string_view check, const Place& place, std::string message,
           std::string action);

  const Options& options_;
  Report& report_;
  BoardLayout board_;
  DriveStates drives_;
  CheckCounts counts_;
  NameTable names_;
  DiskIndex disk_;
  DirFileReader reader_;
  LineOrder findings_{report_};
  std::unique_ptr<ScanChunk> inline_chunk_;  // for the files read here
  std::unique_ptr<ScanAhead> scan_ahead_;
  std::unique_ptr<Progress> progress_;

  // The conference being checked.
  std::vector<uint32_t> download_folders_;  // DLPATH.LST, in its order, each once
  uint32_t download_drives_ = 0;            // of them, that cannot be read
  bool downloads_listed_ = false;           // DLPATH.LST was read
  Directory* directory_ = nullptr;          // the one being read
  // The DIR.LST being walked: its problems by RecordProblem.
  std::vector<RepeatCount>* record_repeats_ = nullptr;
  uint32_t drives_reported_ = 0;  // the drives that cannot be read, as DriveBit
};

#endif  // PCBCHECK_BOARD_CHECK_H_
