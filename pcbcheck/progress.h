// Progress of a long check on a terminal: "pcbcheck: 12 of 100 directories"
// on standard error, rewritten in place a few times a second.  Nothing at
// all when standard error is no terminal (cron, a log file, a pipe), and
// nothing for a check that is over within a second.
#ifndef PCBCHECK_PROGRESS_H_
#define PCBCHECK_PROGRESS_H_

#include <chrono>
#include <cstdint>

class Progress {
 public:
  // True when standard error is a terminal.
  static bool Wanted();

  explicit Progress(uint64_t total);
  // Clears the progress line.
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // One more directory is done.
  void Step();

 private:
  using Clock = std::chrono::steady_clock;

  uint64_t total_;
  uint64_t done_ = 0;
  bool shown_ = false;
  Clock::time_point next_;
};

#endif  // PCBCHECK_PROGRESS_H_
