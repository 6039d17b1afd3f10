#include "common/files/file_lease.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>

#include <cerrno>

namespace {

bool g_refuse_for_testing = false;

// Leases held by the program, and the signal mask from before the first.
int g_leases_held = 0;
sigset_t g_mask_before;

sigset_t LeaseSignal() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGIO);
  return set;
}

// Called before a lease is asked for: a signal may come as soon as it is
// granted.
void BlockLeaseSignal() {
  if (g_leases_held++ > 0) return;
  const sigset_t set = LeaseSignal();
  sigprocmask(SIG_BLOCK, &set, &g_mask_before);
}

// Called when a lease is let go, or was not granted.
void UnblockLeaseSignal() {
  if (--g_leases_held > 0) return;
  const sigset_t set = LeaseSignal();
  // A SIGIO that the program itself held blocked is none of ours to drop.
  if (!sigismember(&g_mask_before, SIGIO)) {
    const struct timespec now = {0, 0};
    while (sigtimedwait(&set, nullptr, &now) == SIGIO) {
    }
  }
  sigprocmask(SIG_SETMASK, &g_mask_before, nullptr);
}

}  // namespace

void FileLease::RefuseLeasesForTesting(bool refuse) { g_refuse_for_testing = refuse; }

FileLease::~FileLease() { Release(); }

FileLease::Outcome FileLease::TakeRead(int fd) { return Take(fd, F_RDLCK); }

FileLease::Outcome FileLease::TakeWrite(int fd) { return Take(fd, F_WRLCK); }

FileLease::Outcome FileLease::Take(int fd, int type) {
  Release();
  if (g_refuse_for_testing) return Outcome::kRefused;
  BlockLeaseSignal();
  if (fcntl(fd, F_SETLEASE, type) == 0) {
    fd_ = fd;
    return Outcome::kGranted;
  }
  const int error = errno;
  UnblockLeaseSignal();
  // EAGAIN: the file is open in a way that conflicts, or another process
  // holds a lease on it that conflicts.
  return error == EAGAIN ? Outcome::kBusy : Outcome::kRefused;
}

void FileLease::Release() {
  if (fd_ < 0) return;
  fcntl(fd_, F_SETLEASE, F_UNLCK);
  fd_ = -1;
  UnblockLeaseSignal();
}
