// One run at a time over the same files.
//
// Two runs of one program over the same board, or in the same current
// folder (where its work file lives), must never interleave: the nightly
// job and a run started by hand would write the same lists and work files.
// Each run takes an exclusive lock on a small lock file in /tmp, named
// after the program and the file or folder that the lock stands for (its
// device and inode numbers, so that every spelling of a path, links
// included, gives the same lock).  A later run waits until the earlier one
// ends.  The kernel drops a lock when its run ends, however it ends, so a
// killed run never blocks the next one.
#ifndef COMMON_FILES_RUN_LOCK_H_
#define COMMON_FILES_RUN_LOCK_H_

#include <string>
#include <string_view>

#include "common/files/file_layer.h"

class RunLock {
 public:
  RunLock() = default;
  ~RunLock() { Release(); }
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

  // Holds the lock of |program| over the file or folder at |host_path|,
  // first waiting, after the console line "Waiting for another run to
  // finish...", while another run holds it.  A lock held before is
  // released first.  Nothing is locked when the path does not exist or the
  // lock file cannot be opened: the run goes on as it would have.
  void Acquire(std::string_view program, const std::string& host_path);
  void Release();
  bool held() const { return file_.valid(); }

 private:
  FileHandle file_;
  std::string path_;  // the lock file
};

#endif  // COMMON_FILES_RUN_LOCK_H_
