// Date and time stamps and the age test of directory dates.
//
// The current time is the local time of the system clock, read anew at every
// call, unless SOURCE_DATE_EPOCH holds a count of seconds since 1970-01-01
// UTC: then that instant is "now" for every call, so a run can be repeated
// byte for byte.
//
// Day numbers are 32-bit: dates after June 2039 (directory years 39 to 69)
// and before 1860 compare correctly.
#ifndef COMMON_TEXT_DATES_H_
#define COMMON_TEXT_DATES_H_

#include <cstdint>
#include <ctime>
#include <string_view>

#include "common/text/short_string.h"

struct LocalTime {
  int year;    // four digits
  int month;   // 1-12
  int day;     // 1-31
  int hour;    // 0-23
  int minute;  // 0-59
};

LocalTime CurrentLocalTime();
// The local time of |instant| (a file's modification time, say).
LocalTime LocalTimeAt(time_t instant);
// The environment (SOURCE_DATE_EPOCH, TZ) is read once, at the first call;
// a caller that changes it afterwards (a test) calls this.
void ReloadClockSettings();

ShortString DateText();     // MM-DD-YYYY
ShortString TimeText();     // HH:MM
ShortString TodayDigits();  // MMDDYYYY
// MM-DD-YY, the date of a DIR file entry.
ShortString DirDateText(const LocalTime& time);

// The Gregorian day count of a date, in floating point.
double DayCount(double month, double day, double year);
// The integer part of DayCount, computed in whole numbers: the same value
// for every month 0-99 and year 0-9999 (and any day), without the floating
// point of the general formula.  The age test runs once per file entry.
int32_t WholeDayCount(int32_t month, int32_t day, int32_t year);
// Day number of the eight-character text MMDDYYYY (18 September 1949 is 0).
int32_t DayNumber(std::string_view mmddyyyy);
// Day number of a directory date MM-DD-YY (years 70-99: 19xx, else 20xx).
// Eight plain digits and dashes take a shortcut in whole numbers.
int32_t DirDateDayNumber(std::string_view mm_dd_yy);
// The same by the general steps alone, for any text: a seven-character date
// gets a leading "0", the dashes go, the century goes in front of the
// year, and DayNumber reads the result.
int32_t DirDateDayNumberBySteps(std::string_view mm_dd_yy);
// True when the directory date lies at most |days| days before today, or later.
bool IsWithinDays(std::string_view mm_dd_yy, uint16_t days);

#endif  // COMMON_TEXT_DATES_H_
