#include "common/dates.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "common/text.h"

namespace {

// The instant that SOURCE_DATE_EPOCH fixes, when it holds a decimal count.
bool FixedEpoch(time_t* out) {
  const char* value = std::getenv("SOURCE_DATE_EPOCH");
  if (value == nullptr || *value == '\0') return false;
  long long seconds = 0;
  for (const char* p = value; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    seconds = seconds * 10 + (*p - '0');
    if (seconds > 253402300799LL) return false;  // beyond the year 9999
  }
  *out = static_cast<time_t>(seconds);
  return true;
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

LocalTime CurrentLocalTime() {
  time_t now;
  if (!FixedEpoch(&now)) now = std::time(nullptr);
  // The clock is read at every call; only the conversion of an instant
  // already converted is saved (the age test asks for today once per line).
  // The zone is part of the key: a caller may change TZ between calls.
  static time_t cached_instant = -1;
  static std::string cached_zone;
  static LocalTime cached{};
  const char* zone = std::getenv("TZ");
  std::string_view zone_text = zone != nullptr ? zone : "\x01unset";
  if (now != cached_instant || zone_text != cached_zone) {
    struct tm parts {};
    localtime_r(&now, &parts);
    cached = LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                       parts.tm_min};
    cached_instant = now;
    cached_zone.assign(zone_text);
  }
  return cached;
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
