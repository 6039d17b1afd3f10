// Leases on open files (fcntl F_SETLEASE), for a program that replaces a
// file to which other programs append.
//
// Linux grants a read lease only while no process holds the file open for
// writing, and a write lease only while no other process holds it open at
// all.  While a lease is held, a process that opens the file in a way that
// conflicts with it waits until the lease is let go (or until the system's
// lease-break-time, 45 seconds by default, has passed).  A lease is granted
// only to the file's owner or to a process with CAP_LEASE (root), and only
// on file systems that offer leases: most network file systems do not.
//
// The kernel tells a lease holder that someone waits by a signal, SIGIO,
// whose default action would end the program.  SIGIO is therefore held
// blocked while any lease is held, and the signals sent meanwhile are
// discarded when the last lease is let go: no handler is set, and the
// signal mask is afterwards as it was.  For single-threaded programs.
#ifndef COMMON_FILES_FILE_LEASE_H_
#define COMMON_FILES_FILE_LEASE_H_

class FileLease {
 public:
  enum class Outcome {
    kGranted,
    // A process holds the file open in a way that conflicts with the lease.
    kBusy,
    // No lease is to be had here: the file system offers none, the run's
    // user does not own the file, or leases are switched off.
    kRefused,
  };

  FileLease() = default;
  // Lets the lease go.
  ~FileLease();
  FileLease(const FileLease&) = delete;
  FileLease& operator=(const FileLease&) = delete;

  // A read lease on |fd|, which must be open read-only.
  Outcome TakeRead(int fd);
  // A write lease on |fd|, which must be open for writing.
  Outcome TakeWrite(int fd);
  bool held() const { return fd_ >= 0; }
  // Lets the lease go; whoever waited to open the file goes on.  Before the
  // file descriptor is closed.
  void Release();

  // For tests: every lease is refused, as on a file system without leases.
  static void RefuseLeasesForTesting(bool refuse);

 private:
  Outcome Take(int fd, int type);

  int fd_ = -1;
};

#endif  // COMMON_FILES_FILE_LEASE_H_
