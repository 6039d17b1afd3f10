#include "common/files/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "common/run/console.h"

namespace {

// Outside the board: a lock file must never be taken for a board file, and
// /tmp is there on every host.
constexpr const char* kLockFolder = "/tmp/";

// Opens the lock file, making it if it is missing.  Never through a
// symbolic link, and never by O_CREAT on another user's file (which a
// protected /tmp refuses): it is opened if it exists, made only if not.
FileHandle OpenLockFile(const std::string& path) {
  constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC;
  for (int attempt = 0; attempt < 3; ++attempt) {
    FileHandle file(::open(path.c_str(), kFlags));
    if (file.valid() || errno != ENOENT) return file;
    file = FileHandle(::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0644));
    if (file.valid()) {
      // Readable by every user, whatever the umask: a run of another user
      // must be able to take the same lock.
      ::fchmod(file.fd(), 0644);
      return file;
    }
    if (errno != EEXIST) return file;
  }
  return FileHandle();
}

}  // namespace

void RunLock::Acquire(std::string_view program, const std::string& host_path) {
  Release();
  struct stat info;
  if (host_path.empty() || ::stat(host_path.c_str(), &info) != 0) return;
  const std::string path = std::string(kLockFolder) + "pcbtools-" + std::string(program) + "-" +
                           std::to_string(info.st_dev) + "-" + std::to_string(info.st_ino) +
                           ".lock";
  bool told = false;
  for (int attempt = 0; attempt < 100; ++attempt) {
    FileHandle file = OpenLockFile(path);
    if (!file.valid()) return;
    if (::flock(file.fd(), LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK) return;
      if (!told) {
        console::WriteLine("Waiting for another run to finish...");
        console::Flush();
        told = true;
      }
      int result;
      do {
        result = ::flock(file.fd(), LOCK_EX);
      } while (result != 0 && errno == EINTR);
      if (result != 0) return;
    }
    // The run that held the lock removes its file as it lets go: a lock on
    // a removed file keeps nobody out, so it is taken anew on the file now
    // of that name.
    struct stat locked, named;
    if (::fstat(file.fd(), &locked) == 0 && ::stat(path.c_str(), &named) == 0 &&
        locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
      file_ = std::move(file);
      path_ = path;
      return;
    }
  }
}

void RunLock::Release() {
  if (!file_.valid()) return;
  // Removed while still locked, so that no later run locks it unseen.  In
  // /tmp only its owner may remove it; another user's file simply stays.
  ::unlink(path_.c_str());
  file_.Close();
}
