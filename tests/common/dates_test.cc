#include "common/text/dates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "common/text/text.h"
#include "tests/common/test_util.h"
#include "tests/support/board.h"

namespace {

using board_test::DaysAgo;
using board_test::kTestEpoch;
using common_test::ScopedEnv;

// "Now" is the tests' fixed instant, 03-15-2026 12:00 UTC.
class DatesTest : public ::testing::Test {
 protected:
  ScopedEnv epoch_{"SOURCE_DATE_EPOCH", std::to_string(kTestEpoch)};
  ScopedEnv zone_{"TZ", "UTC"};
};

TEST(DayCount, DifferencesAreExactDayCounts) {
  // 1996 and 2000 are leap years, 1900 is not.
  EXPECT_EQ(DayCount(3, 1, 1996) - DayCount(2, 28, 1996), 2);
  EXPECT_EQ(DayCount(3, 1, 1996) - DayCount(2, 29, 1996), 1);
  EXPECT_EQ(DayCount(3, 1, 2000) - DayCount(2, 29, 2000), 1);
  EXPECT_EQ(DayCount(3, 1, 1900) - DayCount(2, 28, 1900), 1);
  EXPECT_EQ(DayCount(1, 1, 1997) - DayCount(1, 1, 1996), 366);
  EXPECT_EQ(DayCount(1, 1, 1901) - DayCount(1, 1, 1900), 365);
  EXPECT_EQ(DayCount(1, 1, 2001) - DayCount(12, 31, 2000), 1);
  // The proleptic Gregorian ordinal plus 365.
  EXPECT_EQ(DayCount(1, 1, 1), 366);
  EXPECT_EQ(DayCount(3, 15, 2026), 739690 + 365);
}

TEST(DayNumber, CountsFrom18September1949WithoutWrapping) {
  EXPECT_EQ(DayNumber("09181949"), 0);
  EXPECT_EQ(DayNumber("12311859"), -32768);
  EXPECT_EQ(DayNumber("06052039"), 32767);
  // Past the old 16-bit range the numbers go on rising.
  EXPECT_EQ(DayNumber("06062039"), 32768);
  EXPECT_EQ(DayNumber("12301859"), -32769);
  EXPECT_EQ(DayNumber("03152026"), 27937);
  // Only the first eight characters count; seven get a "0" in front.
  EXPECT_EQ(DayNumber("03152026xyz"), 27937);
  EXPECT_EQ(DayNumber("3152026"), 27937);
}

TEST(DirDateDayNumber, CenturyAndShortDates) {
  struct Case {
    const char* dir_date;
    const char* same_as;  // MMDDYYYY
  };
  const std::vector<Case> cases = {
      {"12-31-69", "12312069"},
      {"01-01-70", "01011970"},
      {"03-05-96", "03051996"},
      {"02-29-00", "02292000"},
      {"06-06-39", "06062039"},
      {"3-05-96", "03051996"},  // seven characters read as 03-05-96
      {"03/05/96", "03051996"},  // the separators are not checked
      // A line that ends inside the date columns gives a short date: the
      // missing year digits count as 0, the century is 20.
      {"03-15-", "03152000"},
      {"03-15", "03152000"},
      // A year that is no number takes the century 20; "-5" is 65531
      // unsigned, so it takes 19.
      {"01-01-ab", "010120ab"},
      {"01-01--5", "010119-5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DirDateDayNumber(c.dir_date), DayNumber(c.same_as)) << c.dir_date;
  }
  EXPECT_EQ(DirDateDayNumber("03-01-96") - DirDateDayNumber("02-29-96"), 1);
  EXPECT_EQ(DirDateDayNumber("03-01-00") - DirDateDayNumber("02-29-00"), 1);
  EXPECT_EQ(DirDateDayNumber("01-01-70") - DirDateDayNumber("12-31-69"), 7410 - 43934);
  // Nothing fails, whatever the text holds.
  DirDateDayNumber("");
  DirDateDayNumber("1");
  DirDateDayNumber("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF");
}

TEST(WholeDayCount, EqualsTheIntegerPartOfDayCount) {
  // Every month of two digits and every year of four; the day only adds.
  int mismatches = 0;
  for (int32_t year = 0; year <= 9999; ++year) {
    for (int32_t month = 0; month <= 99; ++month) {
      int32_t day = (year + month) % 100;
      int32_t expected = static_cast<int32_t>(std::trunc(DayCount(month, day, year)));
      if (WholeDayCount(month, day, year) != expected && ++mismatches <= 5) {
        ADD_FAILURE() << month << "/" << day << "/" << year;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(DirDateDayNumber, TheStepsRewriteTheDateForDayNumber) {
  const struct {
    const char* date;
    const char* digits;  // what DayNumber reads
  } cases[] = {
      {"03-15-26", "03152026"}, {"03-15-69", "03152069"}, {"03-15-70", "03151970"},
      {"3-15-26", "03152026"},   // seven characters: a leading "0"
      {"03/15/96", "03151996"},  // whatever stands in the dash places goes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DirDateDayNumberBySteps(c.date), DayNumber(c.digits)) << c.date;
  }
}

// The quick reading of plain dates must agree with the general steps, on
// every date of digits and on odd texts.
TEST(DirDateDayNumber, EveryDateOfDigitsAgreesWithTheSteps) {
  int mismatches = 0;
  char date[9] = "00-00-00";
  for (int value = 0; value < 1000000; ++value) {
    int digits = value;
    for (int place : {7, 6, 4, 3, 1, 0}) {
      date[place] = static_cast<char>('0' + digits % 10);
      digits /= 10;
    }
    if (DirDateDayNumber(date) != DirDateDayNumberBySteps(date) && ++mismatches <= 5) {
      ADD_FAILURE() << date;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(DirDateDayNumber, RandomTextsAgreeWithTheSteps) {
  // Mostly digits, with separators, letters, blanks, high and control bytes
  // in any place, and every length around eight.
  const std::string alphabet = "0123456789012345678901234567890123456789-/ Ax\xFF\x1A";
  std::mt19937 random(1996);
  int mismatches = 0;
  for (int i = 0; i < 200000; ++i) {
    std::string text(random() % 11, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    if (DirDateDayNumber(text) != DirDateDayNumberBySteps(text) && ++mismatches <= 5) {
      ADD_FAILURE() << "\"" << text << "\"";
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_F(DatesTest, StampsFollowTheFixedInstant) {
  EXPECT_EQ(DateText().str(), "03-15-2026");
  EXPECT_EQ(TimeText().str(), "12:00");
  EXPECT_EQ(TodayDigits().str(), "03152026");
  {
    // 5 March 1996, 9:07:00 UTC: leading zeros everywhere.
    ScopedEnv early("SOURCE_DATE_EPOCH", "826016820");
    EXPECT_EQ(DateText().str(), "03-05-1996");
    EXPECT_EQ(TimeText().str(), "09:07");
    EXPECT_EQ(TodayDigits().str(), "03051996");
  }
  {
    // The stamps are local time: at 03:00 UTC it is still the evening
    // before five hours west of Greenwich.
    ScopedEnv three("SOURCE_DATE_EPOCH", std::to_string(kTestEpoch - 9 * 3600));
    EXPECT_EQ(DateText().str() + " " + TimeText().str(), "03-15-2026 03:00");
    ScopedEnv west("TZ", "EST5");
    EXPECT_EQ(DateText().str() + " " + TimeText().str(), "03-14-2026 22:00");
    EXPECT_EQ(TodayDigits().str(), "03142026");
  }
}

TEST_F(DatesTest, DirDatesOfAnInstantAreLocal) {
  // 5 March 1996 and 1 January 2005, 03:00 UTC: two-digit years with their
  // zeros, and the evening before five hours west of Greenwich.
  EXPECT_EQ(DirDateText(LocalTimeAt(826016820)).str(), "03-05-96");
  EXPECT_EQ(DirDateText(LocalTimeAt(1104548400)).str(), "01-01-05");
  ScopedEnv west("TZ", "EST5");
  EXPECT_EQ(DirDateText(LocalTimeAt(1104548400)).str(), "12-31-04");
}

TEST_F(DatesTest, IsWithinDaysAroundToday) {
  EXPECT_TRUE(IsWithinDays(DaysAgo(0), 0));
  EXPECT_TRUE(IsWithinDays(DaysAgo(-1), 0));
  EXPECT_TRUE(IsWithinDays(DaysAgo(-400), 0));
  EXPECT_FALSE(IsWithinDays(DaysAgo(1), 0));

  EXPECT_TRUE(IsWithinDays(DaysAgo(30), 30));
  EXPECT_FALSE(IsWithinDays(DaysAgo(31), 30));

  // The whole unsigned 16-bit range of days.
  EXPECT_TRUE(IsWithinDays("01-01-70", 65535));
  EXPECT_FALSE(IsWithinDays("01-01-70", 20000));
}

TEST_F(DatesTest, DatesPast2039AreLaterThanToday) {
  // With 16-bit day numbers these would wrap and look decades old.
  for (const char* date : {"06-06-39", "01-01-45", "12-31-69"}) {
    EXPECT_TRUE(IsWithinDays(date, 0)) << date;
  }
  EXPECT_GT(DirDateDayNumber("12-31-69"), DirDateDayNumber("06-05-39"));
  EXPECT_GT(DirDateDayNumber("06-06-39"), DirDateDayNumber("06-05-39"));
}

TEST_F(DatesTest, WithoutAFixedInstantTheClockIsRead) {
  ScopedEnv unset("SOURCE_DATE_EPOCH", "not a number");
  auto date_at = [](time_t when) {
    struct tm parts {};
    gmtime_r(&when, &parts);
    char text[16];
    std::strftime(text, sizeof text, "%m-%d-%Y", &parts);
    return std::string(text);
  };
  std::string before = date_at(std::time(nullptr));
  std::string date = DateText().str();
  std::string after = date_at(std::time(nullptr));
  EXPECT_TRUE(date == before || date == after) << date;
}

}  // namespace
