/*
 * Checks a board's layout: CNAMES.@@@, each conference's DIR.LST, DLPATH.LST and upload settings,
 * and every entry of every DIR file, adding each finding to the report. Run reads the board, may
 * start a ScanAhead over the readable DIR files, then checks each conference: its record's fields,
 * its download and upload folders, then its listed and upload directories. A DIR file's entries
 * arrive as ScanChunks, from ScanAhead or from ScanDirFile through Fresh and Send; Consume runs
 * CheckEntry on each to find names listed twice and files missing on disk. A RepeatCount per
 * problem kind decides which findings are shown and sums up the rest, per directory or per
 * DIR.LST.
 */
#include "pcbcheck/board_check.h"

#include <algorithm>

#include "common/board/download_paths.h"
#include "common/text/text.h"

namespace {

// E.g. Plural(1, "byte", "bytes") is "1 byte" and Plural(3, "byte", "bytes") is "3 bytes".
std::string Plural(uint64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Why a file could not be opened, in the words of the report.
struct OpenProblem {
  std::string cause;
  // What to do about it; empty when the caller's own advice (restore the
  // file, correct its path) holds.
  std::string action;
};

// Turns WhyNotOpened's answer into the report's words. A file in the way sets advice to put the
// file in its place, but a link loop, a broken link or a missing permission replaces that advice;
// any further trouble is added to the cause after a semicolon.
OpenProblem WhyNotOpenedHere(std::string_view dos_path, int dos_error) {
  const OpenFailure failure = WhyNotOpened(dos_path, dos_error);
  OpenProblem problem;
  problem.cause = failure.cause;
  if (!failure.in_the_way.empty()) {
    problem.action =
        "Correct the path, or put the file in the place of " + std::string(failure.in_the_way);
  }
  switch (failure.obstacle) {
    case Obstacle::kLinkLoop:
      problem.action = "Correct the symbolic links on its path";
      break;
    case Obstacle::kBrokenLink:
      problem.action = "Restore the file that the link leads to, or correct the link";
      break;
    case Obstacle::kNoPermission:
      problem.cause += ": the user that runs the check may not read it";
      problem.action = "Let the user that runs the programs read the file and enter its folders";
      break;
    default:
      break;
  }
  if (!failure.trouble.empty()) problem.cause += "; " + failure.trouble;
  return problem;
}

// The advice for a file that could not be opened: what its problem asks
// for, else |usual|.
std::string OpenAction(const OpenProblem& problem, std::string_view usual) {
  return problem.action.empty() ? std::string(usual) : problem.action;
}

// How a finding names a directory: "dir 3 (C:\PCB\MAIN\DIR3)".
std::string DirectoryText(const BoardDirectory& directory) {
  const std::string name = directory.area == DirectoryArea::kPrivateUpload
                               ? "the private uploads"
                               : "dir " + std::to_string(directory.number);
  return name + " (" + directory.dir_file + ")";
}

// The problems of an entry that the walk finds; one file may have them on
// many lines.
enum EntryProblem {
  // These values index kEntryProblems and each directory's repeats, so their order must match that
  // table's rows.
  kListedTwiceHere,
  kListedInConference,
  kListedInBoard,
  kNotOnDisk,
  kOtherSize,
};

// One row per EntryProblem, in the same order: the severity, the check code and the words that
// SumUp uses for the rest of that kind.
constexpr RepeatedProblem kEntryProblems[] = {
    {Severity::kWarning, "duplicate-in-directory", "a name listed twice in this DIR file"},
    {Severity::kWarning, "duplicate-in-conference", "a name listed in another directory"},
    {Severity::kNote, "duplicate-in-board", "a name listed in another conference"},
    {Severity::kError, "file-missing", "a file that is not on disk"},
    {Severity::kWarning, "size-differs", "a file whose size on disk differs"},
};

// The problems of a directory of DIR.LST that the walk finds; a damaged
// DIR.LST of millions of records has them on most.
enum RecordProblem {
  // These values index kRecordProblems; kRecordProblemCount sizes both that table and
  // CheckDirList's repeat counts.
  kRecordUnreadable,
  kNoDirFile,
  kDirFileOutside,
  kDirFileMissing,
  kDirFileNotText,
  kDirFileShared,
  kDiskPathMissing,
  kOnlyInDiskPath,
  kRecordProblemCount,
};

constexpr RepeatedProblem kRecordProblems[kRecordProblemCount] = {
    {Severity::kError, "dir-list-unreadable", "a record that cannot be read"},
    {Severity::kError, "dir-file-empty-path", "an empty DIR file path"},
    {Severity::kError, "path-outside", "a DIR file path that is not read"},
    {Severity::kError, "dir-file-missing", "a DIR file that cannot be opened"},
    {Severity::kError, "dir-file-not-text", "a list of the board as its DIR file"},
    {Severity::kWarning, "dir-file-shared", "a DIR file shown twice"},
    {Severity::kWarning, "disk-path-missing", "a disk path that cannot be used"},
    {Severity::kError, "disk-path-not-in-dlpath",
     "files only in a disk path that DLPATH.LST does not name"},
};

// What to change in PCBSetup so that the batch programs, reading |field|
// two bytes early, see its path whole: the field |before| it, when its text
// reaches into those two bytes (to the room left before them); the sort
// type of the public upload DIR file (the byte between it and its path),
// when that is no sort type; the path, when it is longer than the blocks
// show.  Else only blanks at the end of the path, with old bytes behind its
// NUL, can make a difference.
std::string ChangeInPcbSetup(const ConferenceData& record, const TextField& field,
                             const TextField& before) {
  // The two bytes in front of |field| are where the programs start reading it. E.g. with the field
  // at offset 100 and |before| at offset 60 with width 42, bytes 98 and 99 lie inside |before|; a
  // non-blank byte there asks to shorten |before| to 98 - 60 = 38 characters.
  const size_t front = field.offset - 2;
  std::string fixes;
  auto add = [&fixes](const std::string& fix) { fixes += (fixes.empty() ? "" : " and ") + fix; };
  auto shorten = [](std::string_view name, size_t length) {
    return "shorten the " + std::string(name) + " path to " + std::to_string(length) +
           " characters";
  };
  for (size_t at = front; at < before.offset + before.width; ++at) {
    if (record.Byte(at) > ' ') {
      add(shorten(before.name, front - before.offset));
      break;
    }
  }
  // For the public upload DIR file, these in-between bytes are its sort type; any non-blank one
  // asks for the sort type to be chosen again.
  for (size_t at = before.offset + before.width; at < field.offset; ++at) {
    if (record.Byte(at) > ' ')
      add("choose the sort type of the " + std::string(field.name) + " again");
  }
  // The blocks show the path two bytes short of its field: a 66-byte field shows 64 bytes of path.
  const size_t shown = field.width - 2;  // of the path's bytes
  if (TrimRight(record.Text(field)).length() > static_cast<int>(shown)) {
    add(shorten(field.name, shown));
  }
  if (fixes.empty())
    add("type the " + std::string(field.name) + " path again without blanks at its end");
  // Every fix begins with a lowercase ASCII letter ("shorten", "choose" or "type"), so this
  // capitalizes the sentence; fixes is never empty here.
  fixes[0] = static_cast<char>(fixes[0] - 'a' + 'A');
  return fixes + " in PCBSetup";
}

}  // namespace

// While holding, findings wait to be sorted by line; otherwise they go straight to the output.
void LineOrder::Add(const Finding& finding) {
  if (holding_) {
    held_.push_back(finding);
  } else {
    out_.Add(finding);
  }
}

// The sort is stable, so findings on one line keep the order they were added in; holding stops
// until the next Hold.
void LineOrder::Release() {
  std::stable_sort(held_.begin(), held_.end(),
                   [](const Finding& a, const Finding& b) { return a.place.line < b.place.line; });
  for (const Finding& finding : held_) out_.Add(finding);
  held_.clear();
  holding_ = false;
}

BoardCheck::BoardCheck(const Options& options, Report& report)
    : options_(options), report_(report), board_(options.cnames) {}

BoardCheck::~BoardCheck() = default;

// Every finding of the check passes through here into findings_, so during Consume all of them go
// through its line ordering.
void BoardCheck::Add(Severity severity, std::string_view check, const Place& place,
                     std::string message, std::string action) {
  Finding finding;
  finding.severity = severity;
  finding.check = check;
  finding.place = place;
  finding.message = std::move(message);
  finding.action = std::move(action);
  findings_.Add(finding);
}

// Opens CNAMES.@@@ and fails with |problem| and |action| when the file cannot be used, or when
// --conf selects none of its conferences.
bool BoardCheck::Open(std::string* problem, std::string* action) {
  std::string advice;
  // A null |action| writes to a local string, so a caller that wants only the problem may pass
  // null.
  if (action == nullptr) action = &advice;
  const ConferenceFile& cnames = board_.cnames();
  const std::string& path = options_.cnames;
  CnamesProblem why = CnamesProblem::kNone;
  int error = 0;
  // The restore advice is the default; only a file that cannot be opened replaces it.
  if (!board_.Open(&why, &error)) {
    *action = "Restore CNAMES.@@@ from a backup, or save the conferences again in PCBSetup";
    switch (why) {
      case CnamesProblem::kNone:
      // A failed open that gives kNone is treated like a file that could not be opened.
      case CnamesProblem::kCannotOpen: {
        const OpenProblem cause = WhyNotOpenedHere(path, error);
        *problem = "cannot open " + path + ": " + cause.cause;
        *action = OpenAction(cause,
                             "Give the path of CNAMES.@@@, and set PCB_DRIVE_ for its drive letter");
        break;
      }
      case CnamesProblem::kNoRecordSize:
        *problem = path + " is too short to hold its record size";
        break;
      case CnamesProblem::kRecordTooSmall:
        *problem = path + " gives its records " + std::to_string(cnames.record_size()) +
                   " bytes; a conference record holds " + std::to_string(cnames::kRecordSize) +
                   ": this is no CNAMES.@@@ of PCBoard";
        break;
      case CnamesProblem::kNoWholeRecord:
        *problem = path + " holds no whole conference record";
        break;
    }
    return false;
  }
  if (!options_.conferences.empty()) {
    bool any = false;
    // A range counts when its first number is below the count: with 5 conferences, --conf 4-9
    // selects conference 4 and --conf 5-9 none.
    for (const NumberRange& range : options_.conferences)
      any = any || range.first < cnames.count();
    if (!any) {
      *problem = "--conf selects no conference of " + path + ", which holds " +
                 (cnames.count() == 1 ? std::string("conference 0 only")
                                      : "conferences 0 to " + std::to_string(cnames.count() - 1));
      *action = "Choose conferences that CNAMES.@@@ holds";
      return false;
    }
  }
  return true;
}

// Copies the conference's place and adds the directory's area, number and DIR file path.
Place BoardCheck::PlaceOf(const BoardDirectory& directory, const Place& conference) const {
  Place place = conference;
  switch (directory.area) {
    case DirectoryArea::kListed:
      place.area = Area::kListed;
      break;
    case DirectoryArea::kPublicUpload:
      place.area = Area::kPublicUpload;
      break;
    case DirectoryArea::kPrivateUpload:
      place.area = Area::kPrivateUpload;
      break;
  }
  place.directory = static_cast<int>(directory.number);
  place.file = directory.dir_file;
  return place;
}

// Lists only the readable DIR files, conference by conference in the order that DirectoriesOf
// gives, paired with their places for ScanAhead.
std::vector<ScanTask> BoardCheck::Plan() const {
  std::vector<ScanTask> plan;
  for (const BoardConference& conference : board_.conferences()) {
    Place place;
    place.conference = static_cast<int>(conference.number);
    place.conference_name = std::string(conference.record.Text(cnames::kName));
    for (const BoardDirectory& directory : board_.DirectoriesOf(conference)) {
      if (directory.state == DirFileState::kReadable) {
        plan.push_back({PlaceOf(directory, place), directory.dir_file});
      }
    }
  }
  return plan;
}

void BoardCheck::Run() {
  // Only the conferences that --conf selects are read.
  board_.Read([this](uint32_t number) { return IsSelected(options_.conferences, number); });
  // One progress step per directory of the board, taken as each one is checked.
  if (Progress::Wanted()) progress_ = std::make_unique<Progress>(board_.directories().size());
  if (options_.read_ahead) {
    // The check reads the readable DIR files in this very order.
    std::vector<ScanTask> plan = Plan();
    // With one readable file or none, no ScanAhead is made, and CheckLines reads the file in
    // place.
    if (plan.size() > 1) scan_ahead_ = std::make_unique<ScanAhead>(std::move(plan));
  }
  const ConferenceFile& cnames = board_.cnames();
  report_.StartPart(options_.cnames);
  Place board;
  board.file = options_.cnames;
  if (cnames.record_size() != cnames::kRecordSize) {
    Add(Severity::kWarning, "cnames-record-size", board,
        "its records are " + std::to_string(cnames.record_size()) +
            " bytes long, not 548: vortain, halbrix and quendo read 548-byte records and "
            "misread every conference after the first",
        "Keep to a PCBoard release whose CNAMES.@@@ has 548-byte records, or leave out the "
        "programs that read it");
  }
  if (cnames.tail() > 0) {
    Add(Severity::kError, "cnames-truncated", board,
        "the file ends inside the record of conference " + std::to_string(cnames.count()) + " (" +
            std::to_string(cnames.tail()) + " of its " + std::to_string(cnames.record_size()) +
            " bytes): that conference is lost",
        "Restore CNAMES.@@@ from a backup, or save the conferences again in PCBSetup");
  }
  for (const BoardConference& conference : board_.conferences()) {
    if (!conference.readable) {
      Add(Severity::kError, "cnames-unreadable", board,
          "the record of conference " + std::to_string(conference.number) + " cannot be read",
          "Check the disk; restore CNAMES.@@@ from a backup");
      continue;
    }
    // Records that are not in use are passed over without a finding.
    if (conference.record.InUse()) CheckConference(conference);
  }
  if (options_.disk) {
    report_.StartPart("Disk folders");
    disk_.ReportFolders(report_);
  }
  // Once every conference is walked, the scan-ahead and progress objects are released.
  scan_ahead_.reset();
  progress_.reset();
}

void BoardCheck::CheckConference(const BoardConference& conference) {
  const ConferenceData& record = conference.record;
  ++counts_.conferences;
  Place place;
  place.conference = static_cast<int>(conference.number);
  place.conference_name = std::string(record.Text(cnames::kName));
  report_.StartPart("Conference " + std::to_string(conference.number) + ": " +
                    place.conference_name);
  CheckFields(record, place);

  // A conference with a DIR.LST or a public upload DIR file has files to download, so only then is
  // a missing DLPATH.LST reported.
  const bool has_directories =
      !conference.dir_list.path.empty() || !record.Path(cnames::kPublicUploadDir).empty();
  // These three belong to one conference and are reset before ReadDownloadPaths fills them;
  // without --disk they stay empty.
  download_folders_.clear();
  download_drives_ = 0;
  downloads_listed_ = false;
  if (options_.disk) {
    ReadDownloadPaths(conference, place, has_directories);
    CheckUploadFolder(record, cnames::kPublicUploadFolder, cnames::kPublicUploadDir, place);
    CheckUploadFolder(record, cnames::kPrivateUploadFolder, cnames::kPrivateUploadDir, place);
  }

  // DIR.LST's directories are checked here; the upload directories follow in the loop below.
  if (!conference.dir_list.path.empty()) CheckDirList(conference, place);
  for (const BoardDirectory& directory : board_.DirectoriesOf(conference)) {
    switch (directory.area) {
      case DirectoryArea::kListed:
        break;  // checked with DIR.LST
      case DirectoryArea::kPublicUpload:
        CheckDirectory(directory, place,
                       "vortain and halbrix end with a fatal error at this conference when told "
                       "to take the public upload directory (PUBLICUPLOAD); quendo leaves it out");
        break;
      case DirectoryArea::kPrivateUpload:
        CheckDirectory(directory, place, "");
        break;
    }
  }
}

void BoardCheck::CheckFields(const ConferenceData& record, const Place& conference) {
  Place place = conference;
  for (const TextField* field :
       {&cnames::kName, &cnames::kPublicUploadDir, &cnames::kPublicUploadFolder,
        &cnames::kPrivateUploadDir, &cnames::kPrivateUploadFolder, &cnames::kDirList,
        &cnames::kDownloadPaths}) {
    // A field that holds its closing NUL gives no finding.
    if (record.Terminated(*field)) continue;
    place.file = std::string(record.Text(*field));
    // The name's finding is placed at the conference; the others at the path their field holds.
    Add(Severity::kWarning, "cnames-field", field == &cnames::kName ? conference : place,
        "the " + std::string(field->name) + " fills all " + std::to_string(field->width) +
            " bytes of its field, without the closing NUL: PCBoard reads on into the next field",
        "Shorten it to " + std::to_string(field->width - 1) + " characters in PCBSetup");
  }
  const std::string_view name = record.Text(cnames::kName);
  // E.g. a 15-character name is shown as its first 12 characters.
  if (name.size() > 12) {
    Add(Severity::kNote, "name-cut", conference,
        "the conference name has " + std::to_string(name.size()) +
            " characters: vortain, halbrix and quendo show only the first 12, \"" +
            std::string(name.substr(0, 12)) + "\"",
        "Shorten the name to 12 characters if the cut matters");
  }
  // The other programs read a file of 548-byte records two bytes early.
  if (board_.cnames().record_size() == cnames::kRecordSize) CheckPathsInBlocks(record, conference);
}

void BoardCheck::CheckPathsInBlocks(const ConferenceData& record, const Place& conference) {
  // Each path field the programs open, and the field whose last two bytes
  // they see in front of it (the public upload DIR file has the sort type
  // of its DIR file in between).
  struct Seen {
    const TextField& field;
    const TextField& before;
  };
  for (const Seen& seen : {Seen{cnames::kDirList, cnames::kDirectoriesMenu},
                           Seen{cnames::kPublicUploadDir, cnames::kConferenceNews}}) {
    const TextField& field = seen.field;
    const std::string path = record.Path(field);
    const std::string trimmed = record.PathTrimmedInBlock(field);       // vortain, quendo
    const std::string skipped = record.PathSkippingFillInBlock(field);  // halbrix
    // When both block readings give PCBoard's own path, there is nothing to report.
    if (trimmed == path && skipped == path) continue;
    const bool dir_list = &field == &cnames::kDirList;
    const bool vortain_and_quendo = trimmed != path, halbrix = skipped != path;
    const std::string name(field.name);

    std::string message;
    // When both readings are wrong and alike, all three programs are named together; otherwise
    // each reading is given on its own.
    if (vortain_and_quendo && halbrix && trimmed == skipped) {
      message = "vortain, halbrix and quendo read this " + name + " path as \"" + trimmed + "\"";
    } else if (vortain_and_quendo) {
      message = "vortain and quendo read this " + name + " path as \"" + trimmed + "\"" +
                (halbrix ? ", halbrix as \"" + skipped + "\"" : ", halbrix as PCBoard does");
    } else {
      message = "halbrix reads this " + name + " path as \"" + skipped +
                "\", vortain and quendo as PCBoard does";
    }
    message +=
        ": they take CNAMES.@@@ in 548-byte blocks from its first byte, which sees every field "
        "two bytes early; ";
    if (dir_list) {
      message += vortain_and_quendo && halbrix ? "they end"
                 : vortain_and_quendo          ? "vortain and quendo end"
                                               : "halbrix ends";
      message += " with a fatal error at this conference (exit 99)";
    } else {
      if (vortain_and_quendo)
        message += "quendo leaves the public upload directory out without a word, and ";
      message += vortain_and_quendo && halbrix ? "vortain and halbrix end"
                 : vortain_and_quendo          ? "vortain ends"
                                               : "halbrix ends";
      message += " with a fatal error at this conference when told to take it (PUBLICUPLOAD)";
    }
    // The finding is placed at the path as PCBoard reads it.
    Place place = conference;
    place.file = path;
    Add(Severity::kError, "path-cut", place, message, ChangeInPcbSetup(record, field, seen.before));
  }
}

void BoardCheck::ReadDownloadPaths(const BoardConference& conference, const Place& where,
                                   bool has_directories) {
  const ListFile& list_file = conference.download_paths;
  const std::string& path = list_file.path;
  Place place = where;
  place.file = path;
  // An empty DLPATH.LST path is an error only when the conference has directories whose files
  // callers download.
  if (path.empty()) {
    if (has_directories) {
      Add(Severity::kError, "dlpath-missing", place,
          "the conference has no DLPATH.LST: PCBoard finds none of its files when a caller "
          "downloads",
          "Name a DLPATH.LST with the folders of the conference's files in PCBSetup");
    }
    return;
  }
  if (!list_file.outside.empty()) {
    Add(Severity::kError, "path-outside", place,
        "the DLPATH.LST path is not read: " + list_file.outside, "Correct the path in PCBSetup");
    return;
  }
  DownloadPathList list;
  int error = 0;
  if (!list.Open(path, &error)) {
    const OpenProblem why = WhyNotOpenedHere(path, error);
    Add(Severity::kError, "dlpath-missing", place,
        "DLPATH.LST cannot be opened (" + why.cause +
            "): PCBoard finds none of the conference's files when a caller downloads",
        OpenAction(why, "Restore DLPATH.LST, or correct its path in PCBSetup"));
    return;
  }
  // Set once the list opens, even when it names no usable folder; LookUp then counts files found
  // only in a disk path.
  downloads_listed_ = true;
  while (list.Next()) {
    place.line = list.line();
    const std::string folder_path(list.folder());
    std::string problem;
    // Unusable drives of the list's folders collect in download_drives_, which each directory of
    // the conference then starts from.
    const uint32_t index = FolderForLookups(folder_path, &problem, &download_drives_);
    if (index == DiskIndex::kNoFolder) {
      Add(Severity::kWarning, "dlpath-folder-missing", place,
          "DLPATH.LST names the folder " + folder_path + ", but " + problem,
          "Create the folder, or take the line out of DLPATH.LST");
      continue;
    }
    // A folder named twice (or in two spellings) is searched once.
    if (std::find(download_folders_.begin(), download_folders_.end(), index) ==
        download_folders_.end()) {
      download_folders_.push_back(index);
    }
  }
  // The conference's distinct folders are registered with disk_ under the conference's place.
  disk_.AddSearchList(where, download_folders_);
}

// Gives the disk index's folder for |path|, or kNoFolder with |problem| filled in. A path outside
// the board's folders is refused first, then an unmapped or missing drive, whose bit is set in
// |drives| so that ReportDrives can report it later.
uint32_t BoardCheck::FolderForLookups(std::string_view path, std::string* problem,
                                      uint32_t* drives) {
  *problem = board_.folders().Outside(path);
  if (!problem->empty()) return DiskIndex::kNoFolder;
  std::string trouble;
  const DriveState drive = drives_.Check(path, &trouble);
  if (drive == DriveState::kUnmapped || drive == DriveState::kMissing) {
    *drives |= DriveBit(path);
    *problem = trouble;
    return DiskIndex::kNoFolder;
  }
  const uint32_t folder = disk_.Folder(path, problem);
  // The empty folder of a drive is no fault in itself (an upload location
  // that was emptied): it becomes one when listed files are not found.
  if (drive == DriveState::kEmpty) {
    *drives |= DriveBit(path);
    // Only when the folder itself cannot be used is the drive's trouble added to the problem.
    if (folder == DiskIndex::kNoFolder) *problem += "; " + trouble;
  }
  return folder;
}

void BoardCheck::CheckUploadFolder(const ConferenceData& record, const TextField& folder,
                                   const TextField& dir_file, const Place& conference) {
  const std::string path = record.Path(folder);
  const bool listed = !record.Path(dir_file).empty();
  Place place = conference;
  // The folder field passed in decides whether the place is public or private.
  place.area = &folder == &cnames::kPublicUploadFolder ? Area::kPublicUpload : Area::kPrivateUpload;
  place.file = path;
  if (path.empty()) {
    if (listed) {
      Add(Severity::kWarning, "upload-folder-unset", place,
          "there is a " + std::string(dir_file.name) + ", but no " + std::string(folder.name) +
              ": PCBoard has no folder to store the uploads in",
          "Set the " + std::string(folder.name) + " in PCBSetup");
    }
    return;
  }
  std::string problem;
  uint32_t drives = 0;  // reported when a lookup misses
  // A usable folder is only a concern when no DIR file lists its uploads.
  if (FolderForLookups(path, &problem, &drives) != DiskIndex::kNoFolder) {
    if (!listed) {
      Add(Severity::kWarning, "upload-dir-unset", place,
          "there is a " + std::string(folder.name) + ", but no " + std::string(dir_file.name) +
              ": uploads are stored but never listed",
          "Set the " + std::string(dir_file.name) + " in PCBSetup");
    }
    return;
  }
  Add(Severity::kError, "upload-folder-missing", place,
      "the " + std::string(folder.name) + " " + path + " cannot be used: " + problem +
          "; uploads to this conference fail",
      "Create the folder, or correct the path in PCBSetup");
}

void BoardCheck::CheckDirList(const BoardConference& conference, const Place& where) {
  const std::string& path = conference.dir_list.path;
  Place place = where;
  place.file = path;
  if (!conference.dir_list.outside.empty()) {
    Add(Severity::kError, "path-outside", place,
        "the DIR.LST path is not read: " + conference.dir_list.outside,
        "Correct the path in PCBSetup");
    return;
  }
  if (!conference.dir_list_opened) {
    const OpenProblem why = WhyNotOpenedHere(path, conference.dir_list_error);
    Add(Severity::kError, "dir-list-missing", place,
        "DIR.LST cannot be opened (" + why.cause +
            "): vortain, halbrix and quendo end with a fatal error at this conference, and "
            "callers see none of its file directories",
        OpenAction(why, "Restore DIR.LST, or correct its path in PCBSetup"));
    return;
  }
  const uint64_t count = conference.listed;
  // record_repeats_ points at this local during the walk, so DirectoryShown counts the listed
  // directories' problems here; it is reset before the local goes.
  std::vector<RepeatCount> repeats(kRecordProblemCount);
  record_repeats_ = &repeats;
  // The programs stop at the first directory they cannot read: that is
  // said there, and not again at the directories after it.
  bool walk_stopped = false;
  for (const BoardDirectory& directory : board_.DirectoriesOf(conference)) {
    if (directory.area != DirectoryArea::kListed) continue;
    // k is the directory's number and count the conference's listed total: with count 10, a walk
    // stopping at directory 7 leaves directories 8 to 10 off the master list, one stopping at 9
    // only directory 10.
    const uint64_t k = directory.number;
    Place at = PlaceOf(directory, where);
    if (directory.state == DirFileState::kRecordUnreadable) {
      if (progress_) progress_->Step();
      at.file = path;
      if (DirectoryShown(kRecordUnreadable, at))
        Add(Severity::kError, "dir-list-unreadable", at,
            "the record of this directory in DIR.LST cannot be read", "Check the disk");
      continue;
    }
    std::string stops;
    // Only the first directory that stops the walk carries these words; the directories after it
    // get an empty |stops|.
    if (!walk_stopped) {
      stops = "vortain's walk stops at this directory";
      if (k + 1 == count) {
        stops += ", and directory " + std::to_string(count) + " is missing from the master list";
      } else if (k < count) {
        stops += ", and directories " + std::to_string(k + 1) + " to " + std::to_string(count) +
                 " are missing from the master list";
      }
      stops += "; halbrix and quendo end with a fatal error";
    }
    if (directory.state == DirFileState::kEmptyPath) {
      ++counts_.directories;
      if (progress_) progress_->Step();
      walk_stopped = true;
      at.file = path;
      if (DirectoryShown(kNoDirFile, at))
        Add(Severity::kError, "dir-file-empty-path", at,
            "the DIR file path of this directory is empty" + (stops.empty() ? "" : ": " + stops),
            "Name its DIR file in PCBSetup, or remove the directory");
      continue;
    }
    // CheckDirectory returns false when the DIR file cannot be opened or its lines cannot be read,
    // which also stops the programs' walk.
    if (!CheckDirectory(directory, where, stops)) walk_stopped = true;
  }
  record_repeats_ = nullptr;
  // The rest of each kind, summed up under DIR.LST.
  for (int problem = 0; problem < kRecordProblemCount; ++problem) {
    Finding finding;
    if (repeats[problem].SumUpDirectories(kRecordProblems[problem], place, &finding)) {
      findings_.Add(finding);
    }
  }
  // E.g. a DIR.LST with 40 bytes after its last whole 96-byte record reports those 40 bytes.
  if (const uint64_t tail = conference.tail; tail > 0) {
    Add(Severity::kError, "dir-list-tail", place,
        "DIR.LST ends with " + Plural(tail, "byte", "bytes") +
            " that make no whole 96-byte record: vortain and quendo stop there with runtime "
            "error 100, halbrix skips the rest of the conference",
        "Cut DIR.LST to whole records, or save the directories again in PCBSetup");
  }
}

// Reports the state of one directory's DIR file and, when it is readable, checks its disk path and
// its lines. Returns false for an unreadable record, an empty path, a file that cannot be opened,
// or lines that could not be read; true for the other states.
bool BoardCheck::CheckDirectory(const BoardDirectory& board_directory, const Place& conference,
                                std::string_view cannot_open) {
  ++counts_.directories;
  if (progress_) progress_->Step();
  Directory directory;
  directory.place = PlaceOf(board_directory, conference);
  // The directory's index in board_.directories(), from its address; names_ records each listing
  // under this index, and CheckEntry looks the earlier one up by it.
  directory.index = static_cast<size_t>(&board_directory - board_.directories().data());
  directory.upload = board_directory.area != DirectoryArea::kListed;
  const Place& place = directory.place;
  switch (board_directory.state) {
    case DirFileState::kRecordUnreadable:
    case DirFileState::kEmptyPath:
      return false;  // the caller reports them
    case DirFileState::kOutside:
      if (DirectoryShown(kDirFileOutside, place))
        Add(Severity::kError, "path-outside", place,
            "the DIR file path is not read: " + board_directory.outside,
            "Correct the path in PCBSetup");
      return true;
    case DirFileState::kCannotOpen:
      ReportCannotOpen(directory, board_directory.dos_error, cannot_open);
      return false;
    case DirFileState::kBoardFile:
      if (DirectoryShown(kDirFileNotText, place)) {
        Add(Severity::kError, "dir-file-not-text", place,
            board_directory.board_file == BoardFile::kCnames
                ? "the DIR file is CNAMES.@@@ itself; it is not read"
                : "the DIR file is the conference's DIR.LST or DLPATH.LST itself; it is not read",
            "Name the directory's own DIR file in PCBSetup");
      }
      return true;
    case DirFileState::kShared: {
      // Conferences may share a directory; one conference showing a DIR
      // file twice is a slip.
      const BoardDirectory& first = board_.directories()[board_directory.same_as];
      // Only a DIR file shown twice within one conference is reported; sharing one across
      // conferences gives no finding.
      if (static_cast<int>(first.conference) == place.conference &&
          DirectoryShown(kDirFileShared, place)) {
        Add(Severity::kWarning, "dir-file-shared", place,
            "this directory shows the same DIR file as " + DirectoryText(first) +
                ": callers see its files twice",
            "Take one of the two out of DIR.LST");
      }
      return true;
    }
    case DirFileState::kReadable:
      break;
  }

  if (options_.disk) {
    // Each directory starts with the conference's unusable download drives; its own disk path's
    // drive may be added to them.
    directory.unusable_drives = download_drives_;
    UseDiskFolder(directory, board_directory.disk_path);
  }
  if (!CheckLines(directory, cannot_open)) return false;

  // LookUp counts these while the lines are checked.
  if (directory.only_in_disk_folder > 0) {
    Place folder = place;
    folder.file = disk_.FolderPath(directory.disk_folder);
    if (DirectoryShown(kOnlyInDiskPath, place))
      Add(Severity::kError, "disk-path-not-in-dlpath", folder,
          Plural(directory.only_in_disk_folder, "listed file is", "listed files are") +
              " only in the disk path " + folder.file +
              ", which DLPATH.LST does not name: callers cannot download " +
              (directory.only_in_disk_folder == 1 ? "it" : "them"),
          "Add " + folder.file + " to DLPATH.LST");
  }
  return true;
}

void BoardCheck::ReportCannotOpen(const Directory& directory, int dos_error,
                                  std::string_view cannot_open) {
  const Place& place = directory.place;
  if (!DirectoryShown(kDirFileMissing, place)) return;
  const OpenProblem why = WhyNotOpenedHere(place.file, dos_error);
  std::string message = "the DIR file cannot be opened (" + why.cause + ")";
  if (!cannot_open.empty()) message += ": " + std::string(cannot_open);
  // A private upload directory's missing DIR file is a warning, any other an error.
  Add(place.area == Area::kPrivateUpload ? Severity::kWarning : Severity::kError,
      "dir-file-missing", place, message,
      OpenAction(why, "Restore the DIR file, or correct its path"));
}

void BoardCheck::UseDiskFolder(Directory& directory, std::string_view disk_path) {
  if (disk_path.empty()) return;
  Place place = directory.place;
  place.file = std::string(disk_path);
  std::string problem;
  directory.disk_folder = FolderForLookups(disk_path, &problem, &directory.unusable_drives);
  // A failed lookup leaves disk_folder at kNoFolder, so LookUp then searches only the download
  // folders.
  if (directory.disk_folder == DiskIndex::kNoFolder) {
    // An upload location that cannot be used has been reported already.
    if (!directory.upload && DirectoryShown(kDiskPathMissing, directory.place)) {
      Add(Severity::kWarning, "disk-path-missing", place,
          "the disk path of this directory cannot be used: " + problem,
          "Create the folder, or correct the disk path in PCBSetup");
    }
    return;
  }
  disk_.WatchForUnlisted(directory.disk_folder, place);
}

bool BoardCheck::DirectoryShown(int problem, const Place& place) {
  // Outside CheckDirList, or for upload directories, every problem is shown; a listed directory
  // goes through the DIR.LST repeat counter, keyed by its number.
  if (record_repeats_ == nullptr || place.area != Area::kListed) return true;
  return (*record_repeats_)[problem].Count(static_cast<uint64_t>(place.directory));
}

void BoardCheck::ReportDrives(const Directory& directory, uint64_t line) {
  // drives_reported_ keeps the drives already reported, so a drive that fails for many directories
  // is reported once for the whole check, at the first entry that missed.
  const uint32_t pending = directory.unusable_drives & ~drives_reported_;
  if (pending == 0) return;
  drives_reported_ |= pending;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string drive{letter, ':'};
    if ((pending & DriveBit(drive)) == 0) continue;
    std::string trouble;
    // The drive is checked again to choose the advice: an unmapped drive only needs PCB_DRIVE_
    // set, a missing one may also be mounted.
    const DriveState state = drives_.Check(drive, &trouble);
    const std::string map =
        "PCB_DRIVE_" + std::string(1, letter) + " to the folder of drive " + drive;
    Place place = directory.place;
    place.line = line;
    Add(Severity::kError, "drive-unusable", place,
        trouble +
            ": the files listed on it cannot be looked up (said once, at the first entry "
            "not found elsewhere)",
        state == DriveState::kUnmapped ? "Set " + map : "Mount the drive, or set " + map);
  }
}

bool BoardCheck::CheckLines(Directory& directory, std::string_view cannot_open) {
  // The plan is the readable DIR files of the layout, and so is the walk:
  // the next file of the plan is this one.
  bool read_here = !scan_ahead_;
  // Moves ScanAhead on to its next planned file; the chunks taken after this belong to this DIR
  // file, up to the one marked last.
  if (scan_ahead_) scan_ahead_->NextFile();
  while (scan_ahead_) {
    std::unique_ptr<ScanChunk> chunk = scan_ahead_->Take();
    const bool last = chunk->last;
    if (chunk->unread) {
      // A chunk marked unread means the thread could not open the file, so it is read again here,
      // where a failure is reported.
      read_here = true;  // the thread could not open it: gone since the layout was read?
    } else {
      directory_ = &directory;
      Consume(*chunk);
      directory_ = nullptr;
    }
    // Every chunk goes back to ScanAhead, whether it was consumed or not.
    scan_ahead_->GiveBack(std::move(chunk));
    if (last) break;
  }
  if (!read_here) return true;
  int error = 0;
  if (!reader_.Open(directory.place.file, &error)) {
    ReportCannotOpen(directory, error, cannot_open);
    return false;
  }
  // directory_ tells CheckEntry and Consume which directory the entries belong to while
  // ScanDirFile calls back Fresh and Send.
  directory_ = &directory;
  ScanDirFile(reader_, directory.place, *this);
  directory_ = nullptr;
  return true;
}

// Hands out the one chunk that Send kept, cleared, or a new one when none is kept, so reading in
// place reuses that chunk's memory.
std::unique_ptr<ScanChunk> BoardCheck::Fresh() {
  if (!inline_chunk_) return std::make_unique<ScanChunk>();
  inline_chunk_->Clear();
  return std::move(inline_chunk_);
}

// Checks the chunk at once and keeps it for the next Fresh.
void BoardCheck::Send(std::unique_ptr<ScanChunk> chunk) {
  Consume(*chunk);
  inline_chunk_ = std::move(chunk);
}

void BoardCheck::Consume(const ScanChunk& chunk) {
  // The chunk's findings and those of its entries are held and released sorted by line, so they
  // reach the report in line order.
  findings_.Hold();
  for (const Finding& finding : chunk.findings) findings_.Add(finding);
  // Each name's slot is asked for some names ahead of its use.
  constexpr size_t kAhead = 32;
  const std::vector<ScannedEntry>& entries = chunk.entries;
  for (size_t i = 0; i < entries.size() && i < kAhead; ++i) names_.Prefetch(entries[i].key);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i + kAhead < entries.size()) names_.Prefetch(entries[i + kAhead].key);
    CheckEntry(entries[i], chunk.LineOf(entries[i]));
  }
  findings_.Release();
  // Only the last chunk of a file adds the file's summary, its entry count and the summed-up
  // repeats.
  if (!chunk.last) return;
  for (const Finding& finding : chunk.summary) findings_.Add(finding);
  counts_.entries += chunk.entry_count;
  for (int problem = 0; problem < static_cast<int>(std::size(kEntryProblems)); ++problem) {
    Finding finding;
    if (directory_->repeats[problem].SumUp(kEntryProblems[problem], directory_->place, &finding)) {
      findings_.Add(finding);
    }
  }
}

void BoardCheck::CheckEntry(const ScannedEntry& entry, uint64_t line) {
  Directory& directory = *directory_;
  const Place& place = directory.place;
  ListingPlace previous;
  const ListingPlace here{static_cast<uint32_t>(directory.index), static_cast<uint32_t>(line)};
  // previous.directory indexes board_.directories(), the same index that CheckDirectory sets, and
  // it decides which of the three cases is reported.
  if (names_.Record(entry.key, here, &previous)) {
    const std::string name(entry.key.view());
    const BoardDirectory& earlier = board_.directories()[previous.directory];
    const std::string earlier_line = "line " + std::to_string(previous.line);
    if (previous.directory == here.directory) {
      if (Shown(kListedTwiceHere, line))
        AddForEntry(kListedTwiceHere, line,
                    name + " is listed twice in this DIR file, also in " + earlier_line,
                    "Remove one of the two entries");
    } else if (static_cast<int>(earlier.conference) == place.conference) {
      if (Shown(kListedInConference, line))
        AddForEntry(kListedInConference, line,
                    name + " is also listed in " + DirectoryText(earlier) + ", " + earlier_line,
                    "Keep one of the entries, or mark the other DELETED");
    } else {
      if (Shown(kListedInBoard, line))
        AddForEntry(kListedInBoard, line,
                    name + " is also listed in conf " + std::to_string(earlier.conference) + ", " +
                        DirectoryText(earlier) + ", " + earlier_line,
                    "Nothing, if the conferences are meant to share the file");
    }
  }
  if (options_.disk) LookUp(entry, line);
}

void BoardCheck::LookUp(const ScannedEntry& entry, uint64_t line) {
  Directory& directory = *directory_;
  const DiskIndex::File* found = nullptr;
  // Every download folder is searched, and the first hit in DLPATH.LST order is kept.
  for (uint32_t folder : download_folders_) {
    const DiskIndex::File* file = disk_.Find(folder, entry.key.view());
    if (found == nullptr) found = file;
  }
  bool any_folder = !download_folders_.empty();
  if (directory.disk_folder != DiskIndex::kNoFolder) {
    any_folder = true;
    const DiskIndex::File* file = disk_.Find(directory.disk_folder, entry.key.view());
    bool in_download_folders = false;
    for (uint32_t folder : download_folders_)
      in_download_folders |= folder == directory.disk_folder;
    // The disk path is used only when no download folder has the file; then, if DLPATH.LST was
    // opened but does not name that folder, the file counts as reachable only there.
    if (found == nullptr && file != nullptr) {
      found = file;
      // PCBoard looks only in the DLPATH.LST folders.
      if (downloads_listed_ && !in_download_folders && !directory.upload) {
        ++directory.only_in_disk_folder;
      }
    }
  }
  // Neither a download folder nor a disk path was usable for this directory.
  if (!any_folder) {
    // No folder to look in: reported for the conference, and the drives
    // that cannot be read are reported now.
    if (directory.unusable_drives != 0) ReportDrives(directory, line);
    return;
  }
  if (found == nullptr) {
    // The file may lie on a drive that cannot be read: the drive is
    // reported instead.
    if (directory.unusable_drives != 0) {
      ReportDrives(directory, line);
      return;
    }
    // The words for the folders searched are built once per directory, at its first missing file.
    if (directory.searched.empty()) directory.searched = SearchedFolders(directory);
    if (Shown(kNotOnDisk, line))
      AddForEntry(kNotOnDisk, line,
                  std::string(entry.key.view()) + " is listed, but not on disk: looked for in " +
                      directory.searched,
                  "Put the file back, or mark the entry DELETED");
    return;
  }
  // A negative entry size is never compared with the size on disk.
  if (entry.size >= 0 && static_cast<uint64_t>(entry.size) != found->size) {
    if (Shown(kOtherSize, line))
      AddForEntry(kOtherSize, line,
                  std::string(entry.key.view()) + " has " + std::to_string(found->size) +
                      " bytes on disk, but the entry says " + std::to_string(entry.size),
                  "Correct the size in the entry");
  }
}

// The directory's repeat counter for |problem| decides, by line, whether this finding is shown.
bool BoardCheck::Shown(int problem, uint64_t line) {
  return directory_->repeats[problem].Count(line);
}

void BoardCheck::AddForEntry(int problem, uint64_t line, std::string message,
                             std::string action) {
  Place at = directory_->place;
  at.line = line;
  Add(kEntryProblems[problem].severity, kEntryProblems[problem].check, at, std::move(message),
      std::move(action));
}

// E.g. a disk path that is one of three DLPATH.LST folders gives "its disk path X and the 2 other
// folders of DLPATH.LST"; when it is the list's only folder, "its disk path X, the one folder of
// DLPATH.LST".
std::string BoardCheck::SearchedFolders(const Directory& directory) const {
  std::string text;
  size_t others = download_folders_.size();  // distinct folders
  std::string_view other;
  if (directory.disk_folder != DiskIndex::kNoFolder) {
    text = (directory.upload ? "the upload location " : "its disk path ") +
           disk_.FolderPath(directory.disk_folder);
    if (std::find(download_folders_.begin(), download_folders_.end(), directory.disk_folder) !=
        download_folders_.end()) {
      if (others == 1) return text + ", the one folder of DLPATH.LST";
      --others;
      other = "other ";
    }
  }
  if (others > 0) {
    if (!text.empty()) text += " and ";
    text += others == 1 ? "the " + std::string(other) + "folder of DLPATH.LST"
                        : "the " + std::to_string(others) + " " + std::string(other) +
                              "folders of DLPATH.LST";
  }
  return text;
}
