/*
 * Measures the run's time on the steady clock, from a start set at static initialization that
 * StartRunTimer may reset, and reports it in hundredths of a second.
 */
#include "common/run/run_timer.h"

#include <chrono>

#include "common/run/console.h"
#include "common/text/text.h"

namespace {
std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();
}

void StartRunTimer() { g_start = std::chrono::steady_clock::now(); }

// Half-up rounding: 1,235,000,000 ns gives 124 hundredths, 1,234,999,999 ns gives 123.
ShortString RunTimeText(int64_t elapsed_ns) {
  // Rounded to the nearest hundredth of a second.
  int64_t hundredths = (elapsed_ns + 5'000'000) / 10'000'000;
  return "Active for " + HundredthsToStr(hundredths) + " seconds.";
}

void ReportRunTime() {
  auto elapsed = std::chrono::steady_clock::now() - g_start;
  console::WriteLine(
      RunTimeText(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()));
}
