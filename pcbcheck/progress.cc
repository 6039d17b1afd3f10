/*
 * Draws a progress line on standard error. Step counts each directory and rewrites the line at
 * most every 200 ms, but only once a second has passed since construction. The destructor erases
 * the line only if one was drawn.
 */
#include "pcbcheck/progress.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

void WriteToTerminal(const std::string& text) {
  const char* data = text.data();
  size_t size = text.size();
  while (size > 0) {
    ssize_t n = ::write(STDERR_FILENO, data, size);
    // An interrupted write is retried with the same bytes.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a lost terminal is no reason to stop the check
    data += n;
    size -= static_cast<size_t>(n);
  }
}

}  // namespace

bool Progress::Wanted() { return ::isatty(STDERR_FILENO) == 1; }

Progress::Progress(uint64_t total) : total_(total), next_(Clock::now() + std::chrono::seconds(1)) {}

Progress::~Progress() {
  if (shown_) WriteToTerminal("\r\x1b[K");
}

void Progress::Step() {
  ++done_;
  const Clock::time_point now = Clock::now();
  if (now < next_) return;
  next_ = now + std::chrono::milliseconds(200);
  shown_ = true;
  WriteToTerminal("\rpcbcheck: " + std::to_string(done_) + " of " + std::to_string(total_) +
                  " directories\x1b[K");
}
