// The board as PCBoard walks it: conference by conference, and in each
// conference the directories of its DIR.LST (1 to n), then the public upload
// directory (n + 1), then the private upload directory.
//
// One walk reads CNAMES.@@@ and every DIR.LST, and opens (but does not
// read) every DIR file: what can be known of a directory without reading
// its DIR file is then known for the whole board, in the walk's order, for
// every program that goes on to read the DIR files (their entries:
// dir_entries.h; their lines: dir_file_reader.h).  Read-only: nothing is
// written, and files are opened without moving their access times where
// the system allows it.  A path that leads out of the board
// (board_paths.h) is never opened.
//
//   BoardLayout board("C:\\PCB\\CNAMES.@@@");
//   if (!board.Open(&problem, &dos_error)) ...
//   board.Read();
//   for (const BoardConference& conference : board.conferences())
//     for (const BoardDirectory& directory : board.DirectoriesOf(conference))
//       if (directory.state == DirFileState::kReadable) ... read directory.dir_file
//
// Memory: the records of CNAMES.@@@ and, per directory, its paths and
// description (a few hundred bytes).
#ifndef COMMON_BOARD_BOARD_LAYOUT_H_
#define COMMON_BOARD_BOARD_LAYOUT_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/board/board_paths.h"
#include "common/board/conference_file.h"
#include "common/board/dir_file_reader.h"
#include "common/files/folder_listing.h"

enum class DirectoryArea : uint8_t {
  kListed,         // a directory of the conference's DIR.LST
  kPublicUpload,   // the public upload directory, one past the last listed
  kPrivateUpload,  // the private upload directory (the sysop's)
};

// What the walk found of a directory's DIR file.  Only a kReadable one is
// for reading: each DIR file of the board is kReadable in one directory
// alone, the first that shows it.
enum class DirFileState : uint8_t {
  kReadable,          // it opens, and no directory before shows it
  kShared,            // it opens, and |same_as| showed it before
  kBoardFile,         // it is one of the board's lists (|board_file|), no DIR file
  kCannotOpen,        // opening it failed with |dos_error|
  kOutside,           // its path leads out of the board (|outside| says how)
  kEmptyPath,         // the record names no DIR file
  kRecordUnreadable,  // its record of DIR.LST cannot be read
};

// Which of the board's lists a DIR file is.
enum class BoardFile : uint8_t {
  kNone,
  kDirList,        // the conference's DIR.LST
  kDownloadPaths,  // the conference's DLPATH.LST
  kCnames,         // CNAMES.@@@
};

struct BoardDirectory {
  uint32_t conference = 0;  // its number
  DirectoryArea area = DirectoryArea::kListed;
  // 1 to n for the directories of DIR.LST, n + 1 for the public upload
  // directory; 0 for the private one.
  uint64_t number = 0;
  // The fields of its record, each without characters of code 32 or less
  // at either end (FieldPath); an upload directory has the DIR file and
  // location of the conference record, and no description.
  std::string dir_file;
  std::string disk_path;
  std::string description;
  uint8_t sort = 0;  // record_fields.h

  DirFileState state = DirFileState::kEmptyPath;
  BoardFile board_file = BoardFile::kNone;  // kBoardFile
  int dos_error = 0;                        // kCannotOpen
  std::string outside;                      // kOutside
  FileIdentity identity;                    // kReadable, kShared
  size_t same_as = 0;                       // kShared: the directory, in directories()
};

// A list of a conference (DIR.LST, DLPATH.LST), as its path names it.
struct ListFile {
  std::string path;     // the record's field without blanks at either end
  std::string outside;  // why the path leads out of the board; empty when it stays in
  bool found = false;   // the file exists: |identity| is known
  FileIdentity identity;
};

struct BoardConference {
  uint32_t number = 0;
  bool readable = false;  // its record could be read; else nothing more is known
  ConferenceData record;

  // DIR.LST, opened and read when its path is inside the board.
  ListFile dir_list;
  bool dir_list_opened = false;
  int dir_list_error = 0;  // the DOS error when opening failed
  uint64_t listed = 0;     // its whole records: directories 1 to |listed|
  uint64_t tail = 0;       // the bytes after them, of a record cut short
  // DLPATH.LST, found but not read (download_paths.h reads it).
  ListFile download_paths;

  // Its directories in directories(), in the walk's order.
  size_t first_directory = 0;
  size_t directory_count = 0;
};

class BoardLayout {
 public:
  // The board of the CNAMES.@@@ at |cnames| (board_paths.h: BoardFolders).
  explicit BoardLayout(std::string_view cnames);
  BoardLayout(const BoardLayout&) = delete;
  BoardLayout& operator=(const BoardLayout&) = delete;

  // Opens CNAMES.@@@; false and why (ConferenceFile::Open) when not a
  // single conference can be read from it.
  bool Open(CnamesProblem* problem, int* dos_error);
  // The walk: the conferences that |wanted| selects (every one without
  // it), their records and lists, and their directories.
  void Read(const std::function<bool(uint32_t number)>& wanted = {});

  const std::string& cnames_path() const { return cnames_path_; }
  const ConferenceFile& cnames() const { return cnames_; }
  const BoardFolders& folders() const { return folders_; }

  // In the order of their numbers.
  const std::vector<BoardConference>& conferences() const { return conferences_; }
  // Every directory of those conferences, in the walk's order.
  const std::vector<BoardDirectory>& directories() const { return directories_; }
  std::span<const BoardDirectory> DirectoriesOf(const BoardConference& conference) const {
    return {directories_.data() + conference.first_directory, conference.directory_count};
  }
  // Conference |number|; null when it was not walked (or is not there).
  const BoardConference* FindConference(uint32_t number) const;
  // Directory |number| of |conference| as PCBoard numbers them: 1 to
  // |listed| of DIR.LST, |listed| + 1 the public upload directory; null
  // when there is none of that number.  (The private upload directory is
  // the last of DirectoriesOf, when there is one.)
  const BoardDirectory* FindDirectory(const BoardConference& conference, uint64_t number) const;

 private:
  void ReadConference(BoardConference& conference);
  void ReadDirList(BoardConference& conference);
  // The directory |directory|, whose fields are set, as the walk finds its
  // DIR file.
  void AddDirectory(const BoardConference& conference, BoardDirectory directory);
  // |list| named by |field| of the conference's record, found when inside
  // the board.
  ListFile FindList(const ConferenceData& record, const TextField& field) const;

  std::string cnames_path_;
  BoardFolders folders_;
  ConferenceFile cnames_;
  bool cnames_found_ = false;
  FileIdentity cnames_identity_;
  std::vector<BoardConference> conferences_;
  std::vector<BoardDirectory> directories_;
  // Opens each DIR file as its readers open it, to learn its identity.
  DirFileReader opener_{1};
  // The readable DIR files so far, by their identity: their directory.
  std::map<std::pair<dev_t, ino_t>, size_t> readable_;
};

#endif  // COMMON_BOARD_BOARD_LAYOUT_H_
