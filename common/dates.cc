#include "common/dates.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "common/text.h"

namespace {

// What the environment says about the clock, read once: SOURCE_DATE_EPOCH
// (a decimal count of seconds) freezes the current time.
struct ClockSettings {
  bool loaded = false;
  bool fixed = false;
  time_t epoch = 0;
};

ClockSettings g_clock;
// The last instant converted to local time, and its conversion.
time_t g_converted_instant = -1;
LocalTime g_converted{};

const ClockSettings& Clock() {
  if (g_clock.loaded) return g_clock;
  g_clock = ClockSettings{true, false, 0};
  const char* value = std::getenv("SOURCE_DATE_EPOCH");
  if (value == nullptr || *value == '\0') return g_clock;
  long long seconds = 0;
  for (const char* p = value; *p; ++p) {
    if (*p < '0' || *p > '9') return g_clock;
    seconds = seconds * 10 + (*p - '0');
    if (seconds > 253402300799LL) return g_clock;  // beyond the year 9999
  }
  g_clock.fixed = true;
  g_clock.epoch = static_cast<time_t>(seconds);
  return g_clock;
}

ShortString TwoDigits(int value) {
  ShortString text = LongToStr(value);
  return text.length() < 2 ? "0" + text : text;
}

// The value of |count| characters from |first| (0-based), each counting as
// its code minus 48; a character past the end counts as the digit 0.
int32_t DigitValue(std::string_view text, size_t first, size_t count) {
  int32_t value = 0;
  for (size_t i = first; i < first + count; ++i) {
    int32_t digit = i < text.size() ? static_cast<unsigned char>(text[i]) - 48 : 0;
    value = value * 10 + digit;
  }
  return value;
}

int32_t DayNumberOfDigits(std::string_view text) {
  double month = DigitValue(text, 0, 2);
  double day = DigitValue(text, 2, 2);
  double year = DigitValue(text, 4, 4);
  return static_cast<int32_t>(std::trunc(DayCount(month, day, year))) - 679351 - 32767;
}

}  // namespace

void ReloadClockSettings() {
  g_clock.loaded = false;
  g_converted_instant = -1;
  ::tzset();
}

LocalTime CurrentLocalTime() {
  const ClockSettings& clock = Clock();
  // The clock is read at every call; only the conversion of an instant
  // already converted is saved (the age test asks for today once per line).
  time_t now = clock.fixed ? clock.epoch : std::time(nullptr);
  if (now != g_converted_instant) {
    struct tm parts {};
    localtime_r(&now, &parts);
    g_converted = LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                            parts.tm_hour, parts.tm_min};
    g_converted_instant = now;
  }
  return g_converted;
}

ShortString DateText() {
  LocalTime now = CurrentLocalTime();
  return TwoDigits(now.month) + "-" + TwoDigits(now.day) + "-" + LongToStr(now.year);
}

ShortString TimeText() {
  LocalTime now = CurrentLocalTime();
  return TwoDigits(now.hour) + ":" + TwoDigits(now.minute);
}

ShortString TodayDigits() {
  LocalTime now = CurrentLocalTime();
  return (TwoDigits(now.month) + TwoDigits(now.day) + LongToStr(now.year)).Copy(1, 8);
}

double DayCount(double month, double day, double year) {
  double x = 365 * year + day + 31 * (month - 1);
  if (month < 3) {
    x = x + std::trunc((year - 1) / 4) - std::trunc((std::trunc((year - 1) / 100) + 1) * 0.75);
  } else {
    x = x - std::trunc(0.4 * month + 2.3) + std::trunc(year / 4) -
        std::trunc((std::trunc(year / 100) + 1) * 0.75);
  }
  return x;
}

int32_t DayNumber(std::string_view mmddyyyy) {
  ShortString text(mmddyyyy.substr(0, 8));
  if (text.length() == 7) text.Insert(1, "0");
  return DayNumberOfDigits(text);
}

int32_t DirDateDayNumber(std::string_view mm_dd_yy) {
  ShortString text(mm_dd_yy);
  if (text.length() == 7) text.Insert(1, "0");
  text.Delete(3, 1);
  text.Delete(5, 1);
  uint16_t year = static_cast<uint16_t>(StrToInt(text.Copy(5, 2)));
  text.Insert(5, year < 70 ? "20" : "19");
  return DayNumberOfDigits(text);
}

namespace {

// The day number of today: DayNumber of TodayDigits, computed from the date
// itself for the four-digit years that a clock gives.
int32_t TodayDayNumber() {
  LocalTime now = CurrentLocalTime();
  if (now.year < 1000 || now.year > 9999) return DayNumber(TodayDigits());
  return static_cast<int32_t>(std::trunc(DayCount(now.month, now.day, now.year))) - 679351 -
         32767;
}

}  // namespace

bool IsWithinDays(std::string_view mm_dd_yy, uint16_t days) {
  int32_t threshold = TodayDayNumber() - static_cast<int32_t>(days);
  return DirDateDayNumber(mm_dd_yy) >= threshold;
}
