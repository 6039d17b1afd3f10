// The DOS paths that the board's files hold, on this host: the drives they
// name, where the board ends, and why a file could not be opened.
#ifndef COMMON_BOARD_BOARD_PATHS_H_
#define COMMON_BOARD_BOARD_PATHS_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/folder_listing.h"

// The state of the drive that a path names.
enum class DriveState {
  kNoDrive,   // the path has no drive letter
  kUsable,    // PCB_DRIVE_X names a folder that holds something
  kUnmapped,  // PCB_DRIVE_X is not set
  kMissing,   // PCB_DRIVE_X names a folder that does not exist
  kEmpty,     // PCB_DRIVE_X names a folder without a single entry: an
              // unmounted CD-ROM or network drive looks like that
};

// The state of the drive of |dos_path|, and in |trouble| what keeps it from
// being read when it is unmapped, missing or empty ("drive D: is not mapped
// (PCB_DRIVE_D is not set)").
DriveState CheckDrive(std::string_view dos_path, std::string* trouble);
// The drive letter of |dos_path| as a bit (A: is bit 0); 0 without one.
uint32_t DriveBit(std::string_view dos_path);

// CheckDrive, found out once for each drive: the thousands of folders of a
// large board lie on a few drives, and an empty folder (a network drive's
// mount point) is told only by listing it.
class DriveStates {
 public:
  DriveState Check(std::string_view dos_path, std::string* trouble);

 private:
  struct Known {
    bool checked = false;
    DriveState state = DriveState::kNoDrive;
    std::string trouble;
  };
  std::array<Known, 26> drives_;
};

// Why |dos_path| leads nowhere on this host: the trouble of its drive, or
// its ".." climb above the root of its drive.  Empty when neither is so.
std::string PathTrouble(std::string_view dos_path);

// Why a file could not be opened, in the host's own terms when the path
// shows more than the DOS error: a folder where the file should be, a link
// loop, a permission.
struct OpenFailure {
  Obstacle obstacle = Obstacle::kNone;
  // For a folder, a FIFO, a device or a socket where the file should be,
  // what stands there ("a folder"); else empty.
  std::string_view in_the_way;
  // "it is a folder, not a file", "permission denied"; the DOS error in
  // words when nothing stands in the way.
  std::string cause;
  // What keeps the path from leading anywhere: the trouble of its drive,
  // or a ".." climb above the drive's root (PathTrouble); empty for none.
  std::string trouble;
};
OpenFailure WhyNotOpened(std::string_view dos_path, int dos_error);

// The board on the host: the folder of CNAMES.@@@ and the folder of every
// drive that a PCB_DRIVE_ variable maps.  The board's own files name paths
// in it; a path that leads out of it is not opened at all, so that a
// damaged or hostile file cannot make the report show the bytes of some
// other file of the host.
class BoardFolders {
 public:
  // The board of the CNAMES.@@@ at |cnames|, as the environment and the
  // current directory are now.
  explicit BoardFolders(std::string_view cnames);

  // Why |dos_path| leads out of the board; empty when it stays inside.  A
  // path on a drive leaves it when its ".." climb above the drive's root
  // (where DOS would stop, the host goes on).  A path without a drive
  // letter is a host path, relative to the current directory; with its "."
  // and ".." worked out (as written: symbolic links are not followed), it
  // must lie in one of the board's folders.
  std::string Outside(std::string_view dos_path) const;

 private:
  // Absolute, without "." or ".." or a trailing "/"; each folder both as
  // named and as the system resolves it, links and all.
  std::vector<std::string> roots_;
  std::string current_;  // the current directory; empty when unknown
};

// The host path of a folder named by |dos_path| ("C:\FILES\UTIL\"), its
// trailing backslash dropped.
std::string FolderHostPath(std::string_view dos_path);

// |folder| and |name| joined by a backslash, as DOS writes a file's path.
std::string JoinDosPath(std::string_view folder, std::string_view name);

#endif  // COMMON_BOARD_BOARD_PATHS_H_
