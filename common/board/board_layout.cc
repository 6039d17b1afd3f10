/*
 * Walks the board once. Open reads CNAMES.@@@ and keeps its identity, then Read goes conference by
 * conference, reading each record, its DIR.LST and its two upload directories into one flat
 * directories_ vector. Each conference keeps only the start and length of its slice, which
 * DirectoriesOf and FindDirectory index into. AddDirectory classifies every directory in a fixed
 * order. It opens the DIR file through opener_ to get the identity of the file really read, and
 * uses readable_ so that only the first directory showing a given device and inode is kReadable.
 * Open must come before Read, and each Read starts afresh.
 */
#include "common/board/board_layout.h"

#include <algorithm>

#include "common/board/records.h"
#include "common/files/file_layer.h"

// folders_ is built from the same path here, so the board's roots follow the environment and
// current directory as they are at construction.
BoardLayout::BoardLayout(std::string_view cnames) : cnames_path_(cnames), folders_(cnames) {}

bool BoardLayout::Open(CnamesProblem* problem, int* dos_error) {
  if (!cnames_.Open(cnames_path_, problem, dos_error)) return false;
  // A missing file only leaves cnames_found_ false and does not fail Open; the identity lets
  // AddDirectory recognise a DIR file that is CNAMES.@@@ itself.
  cnames_found_ =
      IdentifyFile(HostPath(cnames_path_, AccessTime::kKeep), &cnames_identity_) !=
      FileKind::kMissing;
  return true;
}

void BoardLayout::Read(const std::function<bool(uint32_t number)>& wanted) {
  conferences_.clear();
  directories_.clear();
  readable_.clear();
  // Numbers ascend from 0, so conferences_ stays sorted by number, which the binary search of
  // FindConference relies on.
  for (uint32_t number = 0; number < cnames_.count(); ++number) {
    if (wanted && !wanted(number)) continue;
    BoardConference& conference = conferences_.emplace_back();
    conference.number = number;
    // The start is taken before ReadConference appends and the count after it, so the slice holds
    // exactly this conference's directories; an unreadable record gets a count of 0.
    conference.first_directory = directories_.size();
    conference.readable = cnames_.Read(number, &conference.record);
    if (conference.readable) ReadConference(conference);
    conference.directory_count = directories_.size() - conference.first_directory;
  }
}

const BoardConference* BoardLayout::FindConference(uint32_t number) const {
  // A conference skipped by |wanted| is absent from conferences_ and gives null.
  const auto at = std::lower_bound(
      conferences_.begin(), conferences_.end(), number,
      [](const BoardConference& conference, uint32_t n) { return conference.number < n; });
  return at != conferences_.end() && at->number == number ? &*at : nullptr;
}

const BoardDirectory* BoardLayout::FindDirectory(const BoardConference& conference,
                                                 uint64_t number) const {
  // Every record of DIR.LST is a directory, in order, and the public upload
  // directory follows them.
  const std::span<const BoardDirectory> directories = DirectoriesOf(conference);
  // Numbers are 1-based: with 3 records listed, 1 to 3 give indexes 0 to 2 and 4 gives index 3,
  // the public upload directory; 0 or 5 give null.
  if (number == 0 || number > directories.size()) return nullptr;
  const BoardDirectory& directory = directories[number - 1];
  // Without a public upload directory, the private one sits at index |listed| and is refused here,
  // since it has no number of its own.
  return directory.area == DirectoryArea::kPrivateUpload ? nullptr : &directory;
}

ListFile BoardLayout::FindList(const ConferenceData& record, const TextField& field) const {
  ListFile list;
  list.path = record.Path(field);
  if (list.path.empty()) return list;
  // A path leading out of the board is never identified, so found stays false and it can never
  // match a DIR file.
  list.outside = folders_.Outside(list.path);
  if (list.outside.empty()) {
    list.found = IdentifyFile(HostPath(list.path, AccessTime::kKeep), &list.identity) !=
                 FileKind::kMissing;
  }
  return list;
}

void BoardLayout::ReadConference(BoardConference& conference) {
  const ConferenceData& record = conference.record;
  // Both lists are set before any directory is added, because AddDirectory compares each DIR
  // file's identity with them.
  conference.download_paths = FindList(record, cnames::kDownloadPaths);
  ReadDirList(conference);

  BoardDirectory upload;
  upload.conference = conference.number;
  upload.area = DirectoryArea::kPublicUpload;
  // For example, 12 whole records in DIR.LST make the public upload directory number 13.
  upload.number = conference.listed + 1;
  upload.dir_file = record.Path(cnames::kPublicUploadDir);
  upload.disk_path = record.Path(cnames::kPublicUploadFolder);
  upload.sort = record.Byte(cnames::kPublicUploadSort);
  if (!upload.dir_file.empty()) AddDirectory(conference, std::move(upload));

  // The reset keeps the public entry's fields, such as its number, from carrying over; the private
  // directory keeps number 0.
  upload = BoardDirectory();
  upload.conference = conference.number;
  upload.area = DirectoryArea::kPrivateUpload;
  upload.dir_file = record.Path(cnames::kPrivateUploadDir);
  upload.disk_path = record.Path(cnames::kPrivateUploadFolder);
  upload.sort = record.Byte(cnames::kPrivateUploadSort);
  if (!upload.dir_file.empty()) AddDirectory(conference, std::move(upload));
}

void BoardLayout::ReadDirList(BoardConference& conference) {
  // Opened, not merely found: its records are read.
  conference.dir_list.path = conference.record.Path(cnames::kDirList);
  ListFile& list_file = conference.dir_list;
  // An empty or outside path adds no listed directories and leaves |listed| at 0, so the public
  // upload directory becomes number 1.
  if (list_file.path.empty()) return;
  list_file.outside = folders_.Outside(list_file.path);
  if (!list_file.outside.empty()) return;
  RecordFile list;
  if (!list.Open(list_file.path, DirListRecord::kSize, &conference.dir_list_error,
                 AccessTime::kKeep)) {
    return;
  }
  conference.dir_list_opened = true;
  list_file.found = IdentifyFile(HostPath(list_file.path, AccessTime::kKeep),
                                 &list_file.identity) != FileKind::kMissing;
  const uint64_t size = list.SizeInBytes();
  // A file of 3 records and 10 more bytes gives listed 3 and tail 10; the cut record adds no
  // directory.
  conference.listed = size / DirListRecord::kSize;
  conference.tail = size % DirListRecord::kSize;
  for (uint64_t k = 1; k <= conference.listed; ++k) {
    BoardDirectory directory;
    directory.conference = conference.number;
    directory.area = DirectoryArea::kListed;
    directory.number = k;
    DirListRecord record;
    // An unreadable record still takes its slot, so later directories keep number k and the index
    // arithmetic of FindDirectory holds.
    if (!list.Read(k - 1, record.bytes)) {
      directory.state = DirFileState::kRecordUnreadable;
      directories_.push_back(std::move(directory));
      continue;
    }
    directory.dir_file = FieldPath(record.PathField()).str();
    directory.disk_path = FieldPath(record.DiskPathField()).str();
    directory.description = FieldPath(record.Description()).str();
    directory.sort = record.Sort();
    AddDirectory(conference, std::move(directory));
  }
}

void BoardLayout::AddDirectory(const BoardConference& conference, BoardDirectory directory) {
  // The order of the tests is the order in which a reader would stop.
  auto state = [&directory](DirFileState state) { directory.state = state; };
  if (directory.dir_file.empty()) {
    state(DirFileState::kEmptyPath);
  } else if (directory.outside = folders_.Outside(directory.dir_file);
             !directory.outside.empty()) {
    state(DirFileState::kOutside);
  } else if (!opener_.Open(directory.dir_file, &directory.dos_error)) {
    state(DirFileState::kCannotOpen);
  } else {
    // The file opened, not its path once more: the very file a reader
    // reads.
    opener_.Identify(&directory.identity);
    // Closed at once, so opener_ is free for the next directory and no file stays open.
    opener_.Close();
    const auto is = [&directory](const ListFile& list) {
      return list.found && list.identity == directory.identity;
    };
    if (is(conference.dir_list)) {
      directory.board_file = BoardFile::kDirList;
    } else if (is(conference.download_paths)) {
      directory.board_file = BoardFile::kDownloadPaths;
    } else if (cnames_found_ && cnames_identity_ == directory.identity) {
      directory.board_file = BoardFile::kCnames;
    }
    if (directory.board_file != BoardFile::kNone) {
      state(DirFileState::kBoardFile);
    } else {
      // The value is the index this directory gets at the push_back below; a later directory with
      // the same device and inode becomes kShared and points back to it.
      const auto [first, added] = readable_.try_emplace(
          std::make_pair(directory.identity.device, directory.identity.inode),
          directories_.size());
      if (added) {
        state(DirFileState::kReadable);
      } else {
        state(DirFileState::kShared);
        directory.same_as = first->second;
      }
    }
  }
  // Every directory is appended whatever its state, keeping each conference's slice contiguous.
  directories_.push_back(std::move(directory));
}
