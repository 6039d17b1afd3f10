// A problem that repeats on many lines of one DIR file (a converted file
// has thousands of lines with the same fault), or on many directories of
// one DIR.LST (a damaged one has millions of records): its first few lines
// or directories are reported one by one, the rest are counted, and one
// finding at the end of the file sums them up.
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

  // Counts line (or directory) |line|; true when it is to be reported on
  // its own.
  bool Count(uint64_t line) {
    last_ = line;
    return ++lines_ <= kShown;
  }
  // Sets |finding| to the one that sums up the lines not reported on their
  // own, in the file of |place|; false when there are none.
  bool SumUp(const RepeatedProblem& problem, const Place& place, Finding* finding) const {
    if (!SumUp(problem, place, "line", "lines", finding)) return false;
    finding->place.line = last_;
    return true;
  }
  // The same for the directories of a DIR.LST, |place| naming the DIR.LST.
  bool SumUpDirectories(const RepeatedProblem& problem, const Place& place,
                        Finding* finding) const {
    return SumUp(problem, place, "directory", "directories", finding);
  }

 private:
  bool SumUp(const RepeatedProblem& problem, const Place& place, std::string_view one,
             std::string_view many, Finding* finding) const {
    if (lines_ <= kShown) return false;
    finding->severity = problem.severity;
    finding->check = problem.check;
    finding->place = place;
    finding->message = std::to_string(lines_ - kShown) + " more " + std::string(many) + " with " +
                       std::string(problem.what) + ", the last is " + std::string(one) + " " +
                       std::to_string(last_);
    finding->action = "See the " + std::string(many) + " above";
    return true;
  }

  uint64_t lines_ = 0;
  uint64_t last_ = 0;
};

#endif  // PCBCHECK_REPEATS_H_
