// Replacing a file whole.
//
// Callers download the master list and PCBoard reads and appends to DIR
// files while a run writes them, so no output is ever emptied and written
// over in place.  Its new version is written beside it, forced to disk, and
// put in its place in one step (a rename) once it is complete.  Until then
// the old file is untouched; a run that ends early leaves it as it was.
//
//   - The new version is an unnamed file in the target's folder where the
//     file system offers one (it vanishes by itself if the run is killed);
//     it gets a name only for the moment of the rename.  Elsewhere it is
//     named ".NAME.xxxxxx.pcbnew" from the start.  Either way the name is
//     one that no file has, made with O_EXCL, so it never replaces or
//     deletes a file that the run did not create.
//   - It takes the old file's owner (where permitted) and mode.  A file
//     that did not exist takes, in a run as root, the owner and group of
//     its folder, so that a later run as the board's user can replace it.
//   - A symbolic link is followed: its target is replaced, the link stays.
//   - Other hard links of the old file are moved to the new version where
//     they can be found (the target's folder, then the folders of the
//     mapped drives), each in one step; names that cannot be moved are
//     named on the console.
//   - A target that is not a regular file (a device, a FIFO) is written
//     directly, as before.
//   - A target that could not be written before still fails, with the same
//     DOS error: a missing folder, a folder of that name, a file that may
//     not be written.
#ifndef COMMON_FILES_FILE_REPLACEMENT_H_
#define COMMON_FILES_FILE_REPLACEMENT_H_

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/file_layer.h"

// The suffix of every named new version, so that one left by a kill is
// never taken for a board file.
inline constexpr std::string_view kNewVersionSuffix = ".pcbnew";

class FileReplacement {
 public:
  // For tests: name every new version from the start (true), as on a file
  // system without unnamed files.
  static void NameNewVersionsForTesting(bool named);

  // What the target has always been to the program that writes it.
  enum class Use {
    // An output that used to be emptied and written in place: the target
    // must be a file that may be written, and where its folder takes no
    // new file it is still written in place (with a console line).
    kOutput,
    // A board file that has always been rewritten through a new file
    // beside it: only the folder must take one.
    kRewrite,
  };

  FileReplacement() = default;
  // Abandons a new version that was not installed.
  ~FileReplacement();
  FileReplacement(FileReplacement&& other) noexcept;
  FileReplacement& operator=(FileReplacement&& other) noexcept;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Begins a new version of the file at |dos_path|.  False and the DOS
  // error when the target cannot be written.
  bool Begin(std::string_view dos_path, int* dos_error, Use use);

  bool active() const { return file_.valid(); }
  // Where the new version is written.
  int fd() const { return file_.fd(); }
  // True when the target itself is written (not a regular file, or
  // a closed folder made an output be written in place): there is nothing to sync or install.
  bool in_place() const { return in_place_; }
  // The host folder of the target (links followed), for callers that sync
  // the folders of many replacements once each.
  const std::string& folder() const { return folder_; }

  // Starts writing |length| bytes of the new version from |offset| (0: all
  // the rest) to disk, without waiting: the disk writes while the program
  // goes on, and Sync has less left to wait for.
  void StartWriteback(uint64_t offset, uint64_t length);
  // Waits until the new version's data is on disk.  False and the DOS
  // error on failure.
  bool Sync(int* dos_error);
  // Sync for many new versions at once.  A sync of each file costs a
  // journal commit and a flush of the disk's cache; here each file system
  // that holds one of them is synced once, for all.
  static bool SyncAll(const std::vector<FileReplacement*>& versions, int* dos_error);
  // Puts the new version in place of the target in one step.  False and
  // the DOS error when that fails; the old file then stays.
  bool Install(int* dos_error);
  // Adds |bytes| at the end of the new version (after Install: at the end
  // of the file now in place, as any other appending program does) and
  // forces them to disk.
  bool Append(std::string_view bytes, int* dos_error);
  // Removes a new version that was not installed and closes it.
  void Abandon();

 private:
  bool BeginInPlace(const std::string& host, int* dos_error);
  bool CreateBeside(int* dos_error);
  void KeepOwnerAndMode();
  void MoveOtherLinks();

  FileHandle file_;
  std::string naming_;  // the path as given, for console lines
  std::string target_;  // host path of the file replaced, links followed
  std::string folder_;
  std::string base_;       // the target's file name
  std::string temporary_;  // host path of a named new version, else empty
  bool in_place_ = false;
  bool installed_ = false;
  bool had_old_ = false;
  struct stat old_ {};  // the old file, as found when the new version was begun
};

// New versions put in place together.  A sync of each file costs a journal
// commit and a flush of the disk's cache; a batch forces all its new
// versions to disk at once (FileReplacement::SyncAll), then puts each in
// place, in the order it was queued, when its caller says so.
//
// A caller whose run ends early while it queues still syncs and installs
// what it had queued, as a run that closed each file in turn would have
// left it.  A failed sync is never tried again: the data is then not known
// to be on disk, and nothing of the batch is put in place.
class ReplacementBatch {
 public:
  ReplacementBatch() = default;
  ReplacementBatch(const ReplacementBatch&) = delete;
  ReplacementBatch& operator=(const ReplacementBatch&) = delete;

  // Queues a new version that is written complete (TextOutput::Finish), not
  // yet on disk nor in place.  One that is not active (an output sent to
  // the standard output, or one never begun) has nothing to put in place.
  void Add(FileReplacement version);
  size_t size() const { return versions_.size(); }
  const FileReplacement& at(size_t index) const { return versions_[index]; }
  // Forces every version queued since the last Sync to disk, at once.
  // False and the DOS error on failure.
  bool Sync(int* dos_error);
  // Puts the synced version |index| in place.  False and the DOS error when
  // that fails (or it was not synced); the old file then stays.
  bool Install(size_t index, int* dos_error);
  // Drops every version; those not installed are abandoned.
  void Clear();

 private:
  std::vector<FileReplacement> versions_;
  size_t synced_ = 0;  // versions_[0, synced_) are on disk
  bool failed_ = false;
};

#endif  // COMMON_FILES_FILE_REPLACEMENT_H_
