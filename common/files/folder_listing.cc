#include "common/files/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "common/files/file_layer.h"
#include "common/run/run_end.h"

namespace {

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

bool ListFolderFiles(const std::string& host_path, std::vector<FolderFile>* files, int* dos_error) {
  files->clear();
  std::unique_ptr<DIR, DirCloser> dir(::opendir(host_path.empty() ? "." : host_path.c_str()));
  if (!dir) {
    if (dos_error != nullptr)
      *dos_error = errno == ENOENT ? kPathNotFound : DosErrorFromErrno(errno);
    return false;
  }
  const int fd = ::dirfd(dir.get());
  while (struct dirent* entry = ::readdir(dir.get())) {
    struct stat info;
    if (::fstatat(fd, entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode)) continue;
    files->push_back({entry->d_name, static_cast<uint64_t>(info.st_size)});
  }
  return true;
}

FileKind IdentifyFile(const std::string& host_path, FileIdentity* identity) {
  struct stat info;
  if (host_path.empty() || ::stat(host_path.c_str(), &info) != 0) return FileKind::kMissing;
  if (identity != nullptr) *identity = {info.st_dev, info.st_ino};
  if (S_ISREG(info.st_mode)) return FileKind::kFile;
  if (S_ISDIR(info.st_mode)) return FileKind::kFolder;
  return FileKind::kOther;
}
