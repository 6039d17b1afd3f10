/*
 * Answers questions about host paths without opening any file. ListFolderFiles and IsEmptyFolder
 * walk a folder through VisitFolder with a callback per entry name, an empty path meaning the
 * current folder. IdentifyFile and FindObstacle classify a path with stat, so symbolic links are
 * followed throughout, and FindObstacle turns a failed stat's errno into a reason.
 */
#include "common/files/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/files/file_layer.h"
#include "common/run/run_end.h"

bool ListFolderFiles(const std::string& host_path, std::vector<FolderFile>* files, int* dos_error,
                     AccessTime access_time) {
  files->clear();
  return VisitFolder(host_path.empty() ? "." : host_path, dos_error, access_time,
                     [files](const char* name, int folder_fd) {
                       struct stat info;
                       // Flags 0 follow links, so a link to a file is listed with its target's
                       // size; a link to nothing fails fstatat and is skipped.
                       if (::fstatat(folder_fd, name, &info, 0) == 0 && S_ISREG(info.st_mode)) {
                         files->push_back({name, static_cast<uint64_t>(info.st_size)});
                       }
                       // True keeps the walk going, even after an entry that could not be read.
                       return true;
                     });
}

bool IsEmptyFolder(const std::string& host_path, AccessTime access_time) {
  bool empty = true;
  const bool listed = VisitFolder(host_path.empty() ? "." : host_path, nullptr, access_time,
                                  [&empty](const char*, int) { return empty = false; });
  return listed && empty;
}

FileKind IdentifyFile(const std::string& host_path, FileIdentity* identity) {
  struct stat info;
  if (host_path.empty() || ::stat(host_path.c_str(), &info) != 0) return FileKind::kMissing;
  if (identity != nullptr) *identity = {info.st_dev, info.st_ino};
  if (S_ISREG(info.st_mode)) return FileKind::kFile;
  if (S_ISDIR(info.st_mode)) return FileKind::kFolder;
  return FileKind::kOther;
}

Obstacle FindObstacle(const std::string& host_path) {
  if (host_path.empty()) return Obstacle::kNone;
  struct stat info;
  if (::stat(host_path.c_str(), &info) != 0) {
    switch (errno) {
      case ELOOP:
        return Obstacle::kLinkLoop;
      case EACCES:
        return Obstacle::kNoPermission;  // a folder on the way
      case ENOENT:
        // A missing file and a link whose target is missing both give ENOENT; lstat tells them
        // apart.
        if (::lstat(host_path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
          return Obstacle::kBrokenLink;
        }
        break;
    }
    // Other errors, and a plain missing file, name no obstacle: the DOS error alone explains them.
    return Obstacle::kNone;
  }
  if (S_ISDIR(info.st_mode)) return Obstacle::kFolder;
  if (S_ISFIFO(info.st_mode)) return Obstacle::kFifo;
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return Obstacle::kDevice;
  if (S_ISSOCK(info.st_mode)) return Obstacle::kSocket;
  // access(2) asks with the real user, who is the one that runs the
  // programs.
  if (::access(host_path.c_str(), R_OK) != 0 && errno == EACCES) return Obstacle::kNoPermission;
  return Obstacle::kNone;
}
