// The run timer: the elapsed time of the whole run, on a monotonic clock.
#ifndef COMMON_RUN_RUN_TIMER_H_
#define COMMON_RUN_RUN_TIMER_H_

#include <cstdint>

#include "common/text/short_string.h"

void StartRunTimer();
// Writes "Active for " + seconds with two decimals + " seconds." and ends
// the line; the caller has written the start of that line.
void ReportRunTime();
// The text of that report for a run of |elapsed_ns| nanoseconds.
ShortString RunTimeText(int64_t elapsed_ns);

#endif  // COMMON_RUN_RUN_TIMER_H_
