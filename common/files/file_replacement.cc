#include "common/files/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/run/console.h"
#include "common/run/run_end.h"
#include "common/text/text.h"

namespace {

// Symbolic links followed before a path counts as a loop, as the kernel
// counts them.
constexpr int kMaxLinkHops = 40;
// A temporary name keeps at most this much of the target's name, so that
// it stays within the 255 bytes a file name may have.
constexpr size_t kMaxNameKept = 200;
// How many entries the search for other hard links may read in the
// folders of the mapped drives before it gives up.
constexpr long kLinkSearchBudget = 200000;
constexpr int kLinkSearchDepth = 8;

void SetError(int* dos_error, int value) {
  if (dos_error != nullptr) *dos_error = value;
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder == ".") return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The file a chain of symbolic links ends at (the path itself when it is no
// link, or when the chain ends at a name that does not exist).  Empty when
// the chain loops.
std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < kMaxLinkHops; ++hops) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char target[PATH_MAX];
    ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    if (n <= 0) return path;
    std::string link(target, static_cast<size_t>(n));
    path = link[0] == '/' ? link : Join(HostFolderOf(path), link);
  }
  return std::string();
}

// Six letters and digits that no other run is likely to pick at the same
// moment; O_EXCL makes sure of it.
std::string RandomPart() {
  static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[6];
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    struct timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned long mix = static_cast<unsigned long>(now.tv_nsec) * 2654435761UL ^
                        static_cast<unsigned long>(::getpid()) << 16;
    for (unsigned char& b : bytes) {
      b = static_cast<unsigned char>(mix);
      mix = mix * 6364136223846793005UL + 1442695040888963407UL;
      b ^= static_cast<unsigned char>(mix >> 33);
    }
  }
  std::string part;
  for (unsigned char b : bytes) part += kAlphabet[b % (sizeof kAlphabet - 1)];
  return part;
}

// ".NAME.xxxxxx.pcbnew" in |folder|.
std::string TemporaryName(const std::string& folder, const std::string& name) {
  std::string temporary = ".";
  temporary.append(name, 0, kMaxNameKept);
  temporary += '.';
  temporary += RandomPart();
  temporary += kNewVersionSuffix;
  return Join(folder, temporary);
}

bool g_named_for_testing = false;

// An unnamed file is given a name through /proc; without /proc every new
// version is named from the start.
bool CanNameUnnamedFiles() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can && !g_named_for_testing;
}

bool IsUnsupported(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS;
}

// The names of the inode |dev|/|ino| in |folder| (and below it, |depth|
// levels down), other than |skip|, appended to |found| until it holds
// |wanted| names or |budget| entries have been read.
void FindLinks(const std::string& folder, dev_t dev, ino_t ino, const std::string& skip,
               int depth, size_t wanted, long& budget, std::vector<std::string>& found) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> subfolders;
  while (struct dirent* entry = ::readdir(dir)) {
    if (found.size() >= wanted || --budget < 0) break;
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string path = Join(folder, name);
    if (entry->d_type == DT_DIR) {
      if (depth > 0) subfolders.push_back(path);
      continue;
    }
    if (entry->d_ino != ino && entry->d_type != DT_UNKNOWN) continue;
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      if (depth > 0) subfolders.push_back(path);
      continue;
    }
    if (info.st_dev == dev && info.st_ino == ino && path != skip) found.push_back(path);
  }
  ::closedir(dir);
  for (const std::string& sub : subfolders) {
    if (found.size() >= wanted || budget < 0) return;
    struct stat info;
    if (::lstat(sub.c_str(), &info) != 0 || info.st_dev != dev) continue;
    FindLinks(sub, dev, ino, skip, depth - 1, wanted, budget, found);
  }
}

}  // namespace

void FileReplacement::NameNewVersionsForTesting(bool named) { g_named_for_testing = named; }

FileReplacement::~FileReplacement() { Abandon(); }

FileReplacement::FileReplacement(FileReplacement&& other) noexcept { *this = std::move(other); }

FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept {
  if (this == &other) return *this;
  Abandon();
  file_ = std::move(other.file_);
  naming_ = std::move(other.naming_);
  target_ = std::move(other.target_);
  folder_ = std::move(other.folder_);
  base_ = std::move(other.base_);
  temporary_ = std::move(other.temporary_);
  other.temporary_.clear();
  in_place_ = other.in_place_;
  installed_ = other.installed_;
  had_old_ = other.had_old_;
  old_ = other.old_;
  return *this;
}

bool FileReplacement::Begin(std::string_view dos_path, int* dos_error, Use use) {
  Abandon();
  in_place_ = installed_ = had_old_ = false;
  naming_ = std::string(dos_path);
  std::string host = HostPath(dos_path);
  if (host.empty()) {
    SetError(dos_error, kPathNotFound);
    return false;
  }
  target_ = FollowLinks(host);
  if (target_.empty()) {
    SetError(dos_error, kPathNotFound);
    return false;
  }
  folder_ = HostFolderOf(target_);
  base_ = NameOf(target_);

  if (::stat(target_.c_str(), &old_) == 0) {
    if (S_ISDIR(old_.st_mode)) {
      SetError(dos_error, kAccessDenied);
      return false;
    }
    // A device or a FIFO has no new version: it is written as it is.
    if (!S_ISREG(old_.st_mode)) return BeginInPlace(target_, dos_error);
    // An output must be a file that may be written, as when it was emptied
    // and written in place; opening it for writing does not change it.
    if (use == Use::kOutput) {
      FileHandle probe(::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
      if (!probe.valid()) {
        SetError(dos_error, DosErrorForPath(errno, target_));
        return false;
      }
    }
    had_old_ = true;
  } else if (errno != ENOENT) {
    SetError(dos_error, DosErrorForPath(errno, target_));
    return false;
  }

  int error = 0;
  if (!CreateBeside(&error)) {
    if (use == Use::kOutput && had_old_ && error == kAccessDenied) {
      console::WriteLine("Can't make a new file beside " + naming_ + ", it is written in place");
      return BeginInPlace(target_, dos_error);
    }
    SetError(dos_error, error);
    return false;
  }
  KeepOwnerAndMode();
  return true;
}

bool FileReplacement::BeginInPlace(const std::string& host, int* dos_error) {
  file_ = CreateHostFileForWriting(host, dos_error);
  in_place_ = file_.valid();
  return in_place_;
}

bool FileReplacement::CreateBeside(int* dos_error) {
  if (CanNameUnnamedFiles()) {
    file_ = FileHandle(::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (file_.valid()) return true;
    if (!IsUnsupported(errno)) {
      SetError(dos_error, DosErrorForPath(errno, target_));
      return false;
    }
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = TemporaryName(folder_, base_);
    file_ = FileHandle(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file_.valid()) {
      temporary_ = name;
      return true;
    }
    if (errno != EEXIST) break;
  }
  SetError(dos_error, DosErrorForPath(errno, target_));
  return false;
}

void FileReplacement::KeepOwnerAndMode() {
  if (!had_old_) {
    GiveNewFileToFolderOwner(file_.fd(), folder_);
    return;
  }
  // PCBoard must still be able to add uploads to a DIR file when the
  // nightly job runs as another user.  An ordinary user may not give a
  // file away; the group and the mode are still kept where allowed.
  if (::fchown(file_.fd(), old_.st_uid, old_.st_gid) != 0 &&
      ::fchown(file_.fd(), static_cast<uid_t>(-1), old_.st_gid) != 0) {
    // Not permitted: the new version keeps the run's own owner.
  }
  ::fchmod(file_.fd(), old_.st_mode & 07777);
}

void FileReplacement::StartWriteback(uint64_t offset, uint64_t length) {
#ifdef __linux__
  if (active() && !in_place_) {
    ::sync_file_range(file_.fd(), static_cast<off64_t>(offset), static_cast<off64_t>(length),
                      SYNC_FILE_RANGE_WRITE);
  }
#else
  (void)offset;
  (void)length;
#endif
}

bool FileReplacement::Sync(int* dos_error) {
  if (!active()) {
    SetError(dos_error, kFileNotOpen);
    return false;
  }
  if (in_place_ || ::fdatasync(file_.fd()) == 0) return true;
  SetError(dos_error, kDiskWriteError);
  return false;
}

bool FileReplacement::SyncAll(const std::vector<FileReplacement*>& versions, int* dos_error) {
  std::vector<dev_t> synced;
  for (FileReplacement* version : versions) {
    if (!version->active()) {
      SetError(dos_error, kFileNotOpen);
      return false;
    }
    if (version->in_place_) continue;
    struct stat info;
    if (::fstat(version->fd(), &info) != 0) {
      SetError(dos_error, kDiskWriteError);
      return false;
    }
    if (std::find(synced.begin(), synced.end(), info.st_dev) != synced.end()) continue;
    // syncfs reports the write errors of the file system since the file
    // was opened; where it is missing, each file is synced on its own.
    if (::syncfs(version->fd()) != 0) {
      if (errno != ENOSYS) {
        SetError(dos_error, kDiskWriteError);
        return false;
      }
      for (FileReplacement* each : versions) {
        if (!each->Sync(dos_error)) return false;
      }
      return true;
    }
    synced.push_back(info.st_dev);
  }
  return true;
}

bool FileReplacement::Install(int* dos_error) {
  if (!active()) {
    SetError(dos_error, kFileNotOpen);
    return false;
  }
  if (in_place_ || installed_) return true;
  if (temporary_.empty()) {
    // The unnamed new version gets a name for the moment of the rename.
    const std::string self = "/proc/self/fd/" + std::to_string(file_.fd());
    for (int attempt = 0; attempt < 100 && temporary_.empty(); ++attempt) {
      std::string name = TemporaryName(folder_, base_);
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        temporary_ = name;
      } else if (errno != EEXIST) {
        SetError(dos_error, DosErrorForPath(errno, target_));
        return false;
      }
    }
    if (temporary_.empty()) {
      SetError(dos_error, kAccessDenied);
      return false;
    }
  }
  // rename() replaces the old file in one step: a reader sees the old file
  // or the new one, never a gap.
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    SetError(dos_error, DosErrorForPath(errno, target_));
    return false;
  }
  temporary_.clear();
  installed_ = true;
  if (had_old_ && old_.st_nlink > 1) MoveOtherLinks();
  return true;
}

void FileReplacement::MoveOtherLinks() {
  const size_t wanted = old_.st_nlink - 1;
  std::vector<std::string> found;
  long budget = kLinkSearchBudget;
  FindLinks(folder_, old_.st_dev, old_.st_ino, target_, 0, wanted, budget, found);
  for (char letter = 'A'; letter <= 'Z' && found.size() < wanted && budget > 0; ++letter) {
    const char* root = std::getenv((std::string("PCB_DRIVE_") + letter).c_str());
    if (root == nullptr || *root == '\0') continue;
    std::vector<std::string> more;
    FindLinks(root, old_.st_dev, old_.st_ino, target_, kLinkSearchDepth, wanted, budget, more);
    for (std::string& name : more) {
      if (found.size() < wanted && std::find(found.begin(), found.end(), name) == found.end()) {
        found.push_back(std::move(name));
      }
    }
  }
  for (const std::string& name : found) {
    // Each name is moved in one step, as the target was: a link to the new
    // version under a fresh name, renamed over the old name.
    bool moved = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string link = TemporaryName(HostFolderOf(name), NameOf(name));
      if (::link(target_.c_str(), link.c_str()) != 0) {
        if (errno == EEXIST) continue;
        break;
      }
      moved = ::rename(link.c_str(), name.c_str()) == 0;
      if (!moved) ::unlink(link.c_str());
      break;
    }
    if (!moved) console::WriteLine("Hard link " + name + " still holds the old " + naming_);
  }
  if (found.size() < wanted) {
    console::WriteLine("Hard links not found, still holding the old " + naming_ + ": " +
                       LongToStr(static_cast<int32_t>(wanted - found.size())).str());
  }
}

bool FileReplacement::Append(std::string_view bytes, int* dos_error) {
  if (!active()) {
    SetError(dos_error, kFileNotOpen);
    return false;
  }
  // O_APPEND: once the new version is in place, other programs append to
  // it too, and no byte of theirs may be written over.
  int flags = ::fcntl(file_.fd(), F_GETFL);
  if (flags >= 0) ::fcntl(file_.fd(), F_SETFL, flags | O_APPEND);
  if (!WriteAllBytes(file_.fd(), bytes) || (!in_place_ && ::fdatasync(file_.fd()) != 0)) {
    SetError(dos_error, kDiskWriteError);
    return false;
  }
  return true;
}

void FileReplacement::Abandon() {
  if (!installed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  file_.Close();
}

void ReplacementBatch::Add(FileReplacement version) { versions_.push_back(std::move(version)); }

bool ReplacementBatch::Sync(int* dos_error) {
  if (failed_) {
    SetError(dos_error, kDiskWriteError);
    return false;
  }
  std::vector<FileReplacement*> pending;
  for (size_t i = synced_; i < versions_.size(); ++i) {
    if (versions_[i].active()) pending.push_back(&versions_[i]);
  }
  if (!pending.empty() && !FileReplacement::SyncAll(pending, dos_error)) {
    failed_ = true;
    return false;
  }
  synced_ = versions_.size();
  return true;
}

bool ReplacementBatch::Install(size_t index, int* dos_error) {
  if (index >= synced_) {
    SetError(dos_error, kDiskWriteError);
    return false;
  }
  FileReplacement& version = versions_[index];
  return !version.active() || version.Install(dos_error);
}

void ReplacementBatch::Clear() {
  versions_.clear();
  synced_ = 0;
  failed_ = false;
}
