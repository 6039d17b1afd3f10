// How pcbcheck treats the DOS paths that the board's files hold.
#ifndef PCBCHECK_BOARD_PATHS_H_
#define PCBCHECK_BOARD_PATHS_H_

#include <string>
#include <string_view>

// Why |dos_path| leads nowhere on this host: it names a drive that no
// PCB_DRIVE_X maps, or its ".." climb above the root of its drive (where
// DOS would stop, the host would go on into folders outside the board).
// Empty when neither is so.
std::string PathTrouble(std::string_view dos_path);

// True when the trouble of PathTrouble is the climb out of the drive: such
// a path is not opened at all.
bool LeavesItsDrive(std::string_view dos_path);

// The host path of a folder named by |dos_path| ("C:\FILES\UTIL\"), its
// trailing backslash dropped.
std::string FolderHostPath(std::string_view dos_path);

// |folder| and |name| joined by a backslash, as DOS writes a file's path.
std::string JoinDosPath(std::string_view folder, std::string_view name);

#endif  // PCBCHECK_BOARD_PATHS_H_
