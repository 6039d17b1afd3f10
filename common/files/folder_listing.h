// Reading folders: what files a folder holds and their sizes, and whether
// two paths name the same file or folder.  Read-only: nothing here opens a
// file, and listing a folder changes neither it nor its files.
#ifndef COMMON_FILES_FOLDER_LISTING_H_
#define COMMON_FILES_FOLDER_LISTING_H_

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/files/file_layer.h"

struct FolderFile {
  std::string name;   // as the host stores it
  uint64_t size = 0;  // bytes
};

// The regular files of the host folder |host_path|, symbolic links
// followed; subfolders, devices and links that lead nowhere are left out.
// False and the DOS error when the folder cannot be read.
bool ListFolderFiles(const std::string& host_path, std::vector<FolderFile>* files, int* dos_error,
                     AccessTime access_time = AccessTime::kMayMove);
// True when the host folder |host_path| can be listed and holds no entry at
// all (an unmounted mount point looks like that).
bool IsEmptyFolder(const std::string& host_path, AccessTime access_time = AccessTime::kMayMove);

enum class FileKind { kMissing, kFile, kFolder, kOther };

// What |host_path| names (symbolic links followed), and its identity when it
// exists.
FileKind IdentifyFile(const std::string& host_path, FileIdentity* identity);

// What stands in the way of reading the file at |host_path|, for telling
// why opening it failed in the host's own terms.
enum class Obstacle {
  kNone,    // nothing that the path shows: the DOS error says it all
  kFolder,  // a folder where the file should be
  kFifo,    // a FIFO (named pipe)
  kDevice,  // a character or block device
  kSocket,
  kLinkLoop,      // symbolic links that lead round in a loop
  kBrokenLink,    // a symbolic link to nothing
  kNoPermission,  // the file, or a folder on its way, may not be read
};
Obstacle FindObstacle(const std::string& host_path);

#endif  // COMMON_FILES_FOLDER_LISTING_H_
