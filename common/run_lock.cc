#include "common/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "common/console.h"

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
  std::string path = std::string(kLockFolder) + "pcbtools-" + std::string(program) + "-" +
                     std::to_string(info.st_dev) + "-" + std::to_string(info.st_ino) + ".lock";
  FileHandle file = OpenLockFile(path);
  if (!file.valid()) return;
  if (::flock(file.fd(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) return;
    console::WriteLine("Waiting for another run to finish...");
    console::Flush();
    int result;
    do {
      result = ::flock(file.fd(), LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) return;
  }
  file_ = std::move(file);
}
