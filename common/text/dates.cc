#include "common/text/dates.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "common/text/text.h"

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

// Day numbers count from 18 September 1949: its day count, less 32767.
constexpr int32_t kDayNumberOffset = 679351 + 32767;

int32_t DayNumberOfDigits(std::string_view text) {
  double month = DigitValue(text, 0, 2);
  double day = DigitValue(text, 2, 2);
  double year = DigitValue(text, 4, 4);
  return static_cast<int32_t>(std::trunc(DayCount(month, day, year))) - kDayNumberOffset;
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
    g_converted = LocalTimeAt(now);
    g_converted_instant = now;
  }
  return g_converted;
}

LocalTime LocalTimeAt(time_t instant) {
  struct tm parts {};
  localtime_r(&instant, &parts);
  return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                   parts.tm_min};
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

ShortString DirDateText(const LocalTime& time) {
  return TwoDigits(time.month) + "-" + TwoDigits(time.day) + "-" + TwoDigits(time.year % 100);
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

int32_t WholeDayCount(int32_t month, int32_t day, int32_t year) {
  // Term by term the formula of DayCount.  Integer division truncates
  // towards zero as the formula's Int does; (q + 1) * 0.75 is exact in
  // floating point, so Int of it is 3 * (q + 1) / 4; and 0.4 * m + 2.3 is
  // never within 0.1 of a whole number (4 * m + 23 is odd), so rounding
  // cannot move its Int away from (4 * m + 23) / 10.
  int32_t x = 365 * year + day + 31 * (month - 1);
  if (month < 3) {
    x = x + (year - 1) / 4 - 3 * ((year - 1) / 100 + 1) / 4;
  } else {
    x = x - (4 * month + 23) / 10 + year / 4 - 3 * (year / 100 + 1) / 4;
  }
  return x;
}

int32_t DayNumber(std::string_view mmddyyyy) {
  ShortString text(mmddyyyy.substr(0, 8));
  if (text.length() == 7) text.Insert(1, "0");
  return DayNumberOfDigits(text);
}

namespace {

// The value of the two characters of |text| from |first| (0-based), or -1
// when either is not a digit.
int32_t DigitPair(std::string_view text, size_t first) {
  unsigned char tens = static_cast<unsigned char>(text[first]);
  unsigned char ones = static_cast<unsigned char>(text[first + 1]);
  if (!IsDigit(tens) || !IsDigit(ones)) return -1;
  return (tens - '0') * 10 + (ones - '0');
}

// The day number of the dates nearly every DIR file line holds: eight
// characters with digits in the month, day and year places (the
// separators are not looked at, as in the general steps).  Read straight
// from the digits, it is what the general steps compute for such a date,
// without their text edits; nothing for every other text.
std::optional<int32_t> PlainDirDateDayNumber(std::string_view mm_dd_yy) {
  if (mm_dd_yy.size() != 8) return std::nullopt;
  int32_t month = DigitPair(mm_dd_yy, 0);
  int32_t day = DigitPair(mm_dd_yy, 3);
  int32_t year = DigitPair(mm_dd_yy, 6);
  if (month < 0 || day < 0 || year < 0) return std::nullopt;
  year += year < 70 ? 2000 : 1900;
  return WholeDayCount(month, day, year) - kDayNumberOffset;
}

}  // namespace

int32_t DirDateDayNumber(std::string_view mm_dd_yy) {
  if (std::optional<int32_t> number = PlainDirDateDayNumber(mm_dd_yy)) return *number;
  // A short date, or odd characters in the digit places.
  return DirDateDayNumberBySteps(mm_dd_yy);
}

int32_t DirDateDayNumberBySteps(std::string_view mm_dd_yy) {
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
  return WholeDayCount(now.month, now.day, now.year) - kDayNumberOffset;
}

}  // namespace

bool IsWithinDays(std::string_view mm_dd_yy, uint16_t days) {
  int32_t threshold = TodayDayNumber() - static_cast<int32_t>(days);
  return DirDateDayNumber(mm_dd_yy) >= threshold;
}
