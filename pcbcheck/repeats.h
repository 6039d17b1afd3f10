// A problem that repeats on many lines of one DIR file (a converted file
// has thousands of lines with the same fault): its first few lines are
// reported one by one, the rest are counted, and one finding at the end of
// the file sums them up.
#ifndef PCBCHECK_REPEATS_H_
#define PCBCHECK_REPEATS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "pcbcheck/finding.h"

struct RepeatedProblem {
  Severity severity;
  std::string_view check;
  std::string_view what;  // "a file name in lower case"
};

class RepeatCount {
 public:
  static constexpr uint64_t kShown = 10;

  // Counts line |line|; true when it is to be reported on its own.
  bool Count(uint64_t line) {
    last_ = line;
    return ++lines_ <= kShown;
  }
  // Sets |finding| to the one that sums up the lines not reported on their
  // own, in the file of |place|; false when there are none.
  bool SumUp(const RepeatedProblem& problem, const Place& place, Finding* finding) const {
    if (lines_ <= kShown) return false;
    finding->severity = problem.severity;
    finding->check = problem.check;
    finding->place = place;
    finding->place.line = last_;
    finding->message = std::to_string(lines_ - kShown) + " more lines with " +
                       std::string(problem.what) + ", the last is line " + std::to_string(last_);
    finding->action = "See the lines above";
    return true;
  }

 private:
  uint64_t lines_ = 0;
  uint64_t last_ = 0;
};

#endif  // PCBCHECK_REPEATS_H_
