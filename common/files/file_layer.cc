/*
 * Turns stored DOS paths into host paths and opens, creates, lists, erases and syncs the files
 * they name, reporting failures as DOS error numbers. HostPath swaps a mapped drive prefix for its
 * folder and backslashes for slashes, then ResolveCaseBlind walks the path one component at a
 * time, scanning a folder through VisitFolder whenever the exact name is absent. The DOS-path
 * functions call HostPath and then the matching host-path function. An error is stored through
 * SetError, which skips a null pointer. FileHandle owns each descriptor and closes it when
 * destroyed or assigned over.
 */
#include "common/files/file_layer.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/run/run_end.h"

namespace {

// lstat rather than stat, so a dangling symbolic link counts as existing and keeps its exact name.
bool PathExists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// open(2) for reading; with AccessTime::kKeep, O_NOATIME first, and a
// plain open when the system does not allow it for this file (EPERM: the
// user neither owns it nor has CAP_FOWNER).
int OpenReadOnly(const char* path, int flags, AccessTime access_time) {
#if defined(O_NOATIME)
  if (access_time == AccessTime::kKeep) {
    const int fd = ::open(path, flags | O_NOATIME);
    if (fd >= 0 || errno != EPERM) return fd;
  }
#else
  (void)access_time;  // the system has no way to keep it
#endif
  return ::open(path, flags);
}

// The entry of |directory| whose name equals |name| ignoring ASCII case,
// the first in byte order; empty when there is none.
std::string CaseBlindMatch(const std::string& directory, const std::string& name,
                           AccessTime access_time) {
  std::string best;
  // Errors are not reported (null error pointer), so a folder that cannot be read simply yields no
  // match.
  VisitFolder(directory.empty() ? "." : directory, nullptr, access_time,
              [&name, &best](const char* entry, int) {
                // The smallest matching name wins: for "Readme", both "readme" and "README" match,
                // and "README" is kept because 'R' (0x52) sorts before 'r' (0x72).
                if (::strcasecmp(entry, name.c_str()) == 0 &&
                    (best.empty() || std::string_view(entry) < best)) {
                  best = entry;
                }
                // Returning true makes the scan read every entry, so the minimum is taken over the
                // whole folder.
                return true;
              });
  return best;
}

// Resolves each component of |path| case-blind where the exact name does
// not exist.
std::string ResolveCaseBlind(const std::string& path, AccessTime access_time) {
  std::string result;
  size_t i = 0;
  if (!path.empty() && path[0] == '/') {
    result.push_back('/');
    i = 1;
  }
  // Once a component has no match, its folder does not exist, so the later components are kept as
  // written without any lookup.
  bool parent_exists = true;
  while (i <= path.size()) {
    size_t slash = path.find('/', i);
    if (slash == std::string::npos) slash = path.size();
    std::string component = path.substr(i, slash - i);
    i = slash + 1;
    // Repeated slashes collapse to one: "a//b" gives "a/" and then "a/b". A trailing slash is
    // dropped: "a/" gives "a", and "/" stays "/".
    if (component.empty()) {
      if (slash < path.size() && !result.empty() && result.back() != '/') result += '/';
      continue;
    }
    std::string base = result;
    if (!base.empty() && base.back() != '/') base += '/';
    std::string exact = base + component;
    // "." and ".." are never looked up, because a case-blind scan could not find them.
    if (parent_exists && component != "." && component != ".." && !PathExists(exact)) {
      // The first component of a relative path is searched for in the current folder.
      std::string directory = result.empty() ? "." : result;
      std::string match = CaseBlindMatch(directory, component, access_time);
      if (!match.empty()) {
        exact = base + match;
      } else {
        // With no match, the exact spelling stays, so a created file gets the name as given.
        parent_exists = false;
      }
    }
    result = exact;
    if (slash >= path.size()) break;
  }
  return result;
}

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void SetError(int* dos_error, int value) {
  if (dos_error != nullptr) *dos_error = value;
}

// ENOENT means "path not found" when the parent directory is missing.
int NotFoundKind(const std::string& host_path) {
  size_t slash = host_path.rfind('/');
  // A bare name, or a name in the root, has a folder that surely exists.
  if (slash == std::string::npos || slash == 0) return kFileNotFound;
  struct stat info;
  std::string parent = host_path.substr(0, slash);
  // For example, "/x/y/z" with "/x/y" missing, or with "/x/y" a plain file, is path not found.
  if (::stat(parent.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return kPathNotFound;
  return kFileNotFound;
}

}  // namespace

int DosErrorForPath(int posix_errno, const std::string& host_path) {
  // An empty path gives file not found without touching the file system.
  if (posix_errno == ENOENT) return host_path.empty() ? kFileNotFound : NotFoundKind(host_path);
  return DosErrorFromErrno(posix_errno);
}

bool HasDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && IsDriveLetter(path[0]);
}

std::string DriveVariable(char letter) {
  // Clearing bit 0x20 upper-cases an ASCII letter ('c' 0x63 becomes 'C' 0x43) and leaves a capital
  // as it is.
  return std::string("PCB_DRIVE_") + static_cast<char>(letter & ~0x20);
}

std::string UnmappedDriveAdvice(std::string_view dos_path) {
  if (!HasDrive(dos_path)) return std::string();
  std::string variable = DriveVariable(dos_path[0]);
  const char* drive = std::getenv(variable.c_str());
  // A variable that is set but empty counts as unmapped, just as HostPath treats it.
  if (drive != nullptr && *drive != '\0') return std::string();
  return "drive " + std::string(1, static_cast<char>(dos_path[0] & ~0x20)) +
         ": is not mapped (" + variable + " is not set)";
}

std::vector<std::string> MappedDriveFolders() {
  std::vector<std::string> folders;
  // The folders come in drive order A to Z; two drives mapped to the same folder give it twice.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const char* drive = std::getenv(DriveVariable(letter).c_str());
    if (drive != nullptr && *drive != '\0') folders.emplace_back(drive);
  }
  return folders;
}

std::string HostPath(std::string_view dos_path, AccessTime access_time) {
  std::string path(dos_path);
  if (path.empty()) return path;
  std::string prefix;
  if (HasDrive(path)) {
    const char* drive = std::getenv(DriveVariable(path[0]).c_str());
    // When the drive is unmapped, "X:" stays in the path and names a relative folder called "X:".
    if (drive != nullptr && *drive != '\0') {
      prefix = drive;
      path.erase(0, 2);
      if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    }
  }
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (!prefix.empty()) {
    // Leading slashes are dropped before the prefix is joined. With PCB_DRIVE_C=/srv/c, "C:\PCB"
    // becomes "/PCB" and then "/srv/c/PCB".
    size_t skip = 0;
    while (skip < path.size() && path[skip] == '/') ++skip;
    path = prefix + path.substr(skip);
  }
  // The mapped drive folder itself also goes through case-blind resolution.
  return ResolveCaseBlind(path, access_time);
}

int DosErrorFromErrno(int posix_errno) {
  switch (posix_errno) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EBADF:
      return kFileNotOpen;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskWriteError;
    default:
      // Any errno not listed above, such as EACCES, EROFS or EEXIST, becomes access denied.
      return kAccessDenied;
  }
}

std::string DosErrorText(int dos_error) {
  switch (dos_error) {
    case kFileNotFound:
      return "file not found";
    case kPathNotFound:
      return "path not found";
    case kTooManyOpenFiles:
      return "too many open files";
    case kAccessDenied:
      return "access denied";
    case kDiskReadError:
      return "read error";
    case kDiskWriteError:
      return "disk write failure";
    default:
      return "DOS error " + std::to_string(dos_error);
  }
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  // Without this check, self-assignment would close this handle's own descriptor and then take
  // back -1.
  if (this != &other) {
    Close();
    fd_ = other.Release();
  }
  return *this;
}

FileHandle::~FileHandle() { Close(); }

bool FileHandle::Identify(FileIdentity* identity) const {
  struct stat info;
  // On failure, *identity is left unchanged. Because fstat works on the descriptor, the identity
  // is that of the opened file even if its path was later replaced.
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return false;
  *identity = {info.st_dev, info.st_ino};
  return true;
}

bool FileHandle::Close() {
  if (fd_ < 0) return true;
  // The handle is emptied before close() runs, so it is empty whatever close() returns.
  int fd = Release();
  // A descriptor is released even when close() reports an error; EINTR is
  // not retried (Linux has closed it already).
  return ::close(fd) == 0 || errno == EINTR;
}

FileHandle OpenForReading(std::string_view dos_path, int* dos_error, AccessTime access_time) {
  return OpenHostFileForReading(HostPath(dos_path, access_time), dos_error, access_time);
}

FileHandle OpenHostFileForReading(const std::string& host, int* dos_error,
                                  AccessTime access_time) {
  if (host.empty()) {
    SetError(dos_error, kFileNotFound);
    return FileHandle();
  }
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  FileHandle file(OpenReadOnly(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, access_time));
  if (!file.valid()) {
    SetError(dos_error, DosErrorForPath(errno, host));
    return file;
  }
  struct stat info;
  // The type is checked on the opened descriptor, not on the path, so the file that was opened is
  // the one that was checked.
  if (::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode)) {
    SetError(dos_error, kAccessDenied);
    return FileHandle();
  }
  int flags = ::fcntl(file.fd(), F_GETFL);
  // Blocking mode is restored for later reads. A failing fcntl is ignored.
  if (flags >= 0) ::fcntl(file.fd(), F_SETFL, flags & ~O_NONBLOCK);
  return file;
}

FileHandle OpenStreamForReading(std::string_view dos_path, int* dos_error) {
  std::string host = HostPath(dos_path);
  if (host.empty()) {
    SetError(dos_error, kFileNotFound);
    return FileHandle();
  }
  // No O_NONBLOCK and no O_NOATIME here, so opening a FIFO waits for a writer.
  FileHandle file(::open(host.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) {
    SetError(dos_error, DosErrorForPath(errno, host));
    return file;
  }
  struct stat info;
  if (::fstat(file.fd(), &info) != 0 ||
      !(S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode))) {
    SetError(dos_error, kAccessDenied);
    return FileHandle();
  }
  return file;
}

bool VisitFolder(const std::string& host_folder, int* dos_error, AccessTime access_time,
                 const std::function<bool(const char* name, int folder_fd)>& visit) {
  // O_DIRECTORY makes a non-folder fail with ENOTDIR, which maps to path not found.
  FileHandle folder(
      OpenReadOnly(host_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, access_time));
  if (!folder.valid()) {
    // A folder that is not there is a path not found.
    SetError(dos_error, errno == ENOENT ? kPathNotFound : DosErrorFromErrno(errno));
    return false;
  }
  std::unique_ptr<DIR, DirCloser> dir(::fdopendir(folder.fd()));
  // On failure the FileHandle still owns the descriptor and closes it on return.
  if (!dir) {
    SetError(dos_error, DosErrorFromErrno(errno));
    return false;
  }
  folder.Release();  // the DIR closes it now
  // The descriptor passed to visit belongs to the DIR and is valid only during the call.
  const int fd = ::dirfd(dir.get());
  while (struct dirent* entry = ::readdir(dir.get())) {
    const char* name = entry->d_name;
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    if (!visit(name, fd)) break;
  }
  // The result is true even when visit stopped early; a readdir error looks the same as the end of
  // the folder.
  return true;
}

FileHandle CreateForWriting(std::string_view dos_path, int* dos_error) {
  return CreateHostFileForWriting(HostPath(dos_path), dos_error);
}

FileHandle CreateHostFileForWriting(const std::string& host, int* dos_error) {
  if (host.empty()) {
    // Unlike the read functions, an empty path here is path not found.
    SetError(dos_error, kPathNotFound);
    return FileHandle();
  }
  struct stat info;
  // Whether the file existed is taken before the open, so that only a file made here is given to
  // the folder's owner. stat follows links.
  const bool existed = ::stat(host.c_str(), &info) == 0;
  if (existed && S_ISDIR(info.st_mode)) {
    SetError(dos_error, kAccessDenied);
    return FileHandle();
  }
  // O_NONBLOCK: a FIFO without a reader must fail at once (ENXIO) instead
  // of stopping the run until someone reads; one with a reader still works.
  FileHandle file(
      ::open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666));
  if (!file.valid()) {
    SetError(dos_error, DosErrorForPath(errno, host));
    return file;
  }
  int flags = ::fcntl(file.fd(), F_GETFL);
  if (flags >= 0) ::fcntl(file.fd(), F_SETFL, flags & ~O_NONBLOCK);
  if (!existed) {
    GiveNewFileToFolderOwner(file.fd(), HostFolderOf(host));
  }
  return file;
}

bool EraseFile(std::string_view dos_path, int* dos_error) {
  std::string host = HostPath(dos_path);
  if (host.empty() || ::unlink(host.c_str()) != 0) {
    // The error is chosen by whether the path was empty, so errno is read only after a failed
    // unlink.
    SetError(dos_error, host.empty() ? kFileNotFound : DosErrorForPath(errno, host));
    return false;
  }
  return true;
}

bool IsExistingFile(const std::string& host_path) {
  struct stat info;
  // stat follows links, so a dangling link gives false.
  return ::stat(host_path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool SyncFolder(const std::string& host_folder, int* dos_error) {
  const std::string& folder = host_folder.empty() ? std::string(".") : host_folder;
  FileHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) {
    SetError(dos_error, DosErrorForPath(errno, folder));
    return false;
  }
  // EINVAL and EROFS come from file systems that cannot sync a folder; those count as done.
  if (::fsync(dir.fd()) != 0 && errno != EINVAL && errno != EROFS) {
    SetError(dos_error, kDiskWriteError);
    return false;
  }
  return true;
}

std::string HostFolderOf(const std::string& host_path) {
  size_t slash = host_path.rfind('/');
  // "a" gives ".", "/a" gives "/", "/x/a" gives "/x", and "x/" gives "x".
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host_path.substr(0, slash);
}

void GiveNewFileToFolderOwner(int fd, const std::string& host_folder) {
  if (::geteuid() != 0) return;
  struct stat folder;
  // If the folder cannot be stat'ed, the file keeps the run's owner. A failing fchown is ignored
  // below.
  if (::stat(host_folder.c_str(), &folder) != 0) return;
  if (::fchown(fd, folder.st_uid, folder.st_gid) != 0) {
    // Not permitted here (a network file system that maps root to nobody,
    // say): the file stays root's, as before.
  }
}

bool WriteAllBytes(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  size_t size = bytes.size();
  while (size > 0) {
    // A short write continues with the rest: of 10 bytes, if 4 are written, the next call writes 6
    // from data+4. EINTR retries the call, and a zero return fails rather than looping forever.
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}
