// The screens' dates: the calendar's own dates, 29 February in a leap year, and weekdays right in every
// year, against a Gregorian count of its own.
#include "query/dates.h"

#include <gtest/gtest.h>

#include <string>

#include "database/gamedate.h"
#include "support/database.h"
#include "support/daywalker.h"

namespace {

// Checks the conversion from a day number of the season to a date and weekday, first on chosen
// days and then on every day of four seasons. The expected dates come from a separate day count in
// the test support, so the two calculations check each other. SetSeasonDay moves the calendar
// first where a function reads its year from there instead of taking it as an argument. Months
// count from 0 in the calendar and the day count, but from 1 in the dates the functions return;
// weekday 0 is Saturday.
class DatesTest : public DatabaseTest {
protected:
    // The calendar at day dayNo of the season that began on 11 July of the year.
    static void SetSeasonDay(int year, int dayNo) {
        // Month 6 is July here. Adding the day number to a plain day count lets month ends, new
        // year and 29 February fall out by themselves: day 174 of 1998 becomes 1 January 1999, so
        // the calendar's year moves on while the season number stays 0.
        const CivilDate date = CivilFromDays(DaysFromCivil({year, 6, 11}) + dayNo);
        SeasonCalendar.Year = static_cast<int16_t>(date.year);
        SeasonCalendar.Month = static_cast<int16_t>(date.month);
        SeasonCalendar.DayOfMonth = static_cast<int16_t>(date.day);
        SeasonCalendar.DayNo = static_cast<int16_t>(dayNo);
        SeasonCalendar.SeasonNumber = static_cast<int16_t>(year - 1998);
    }
};

// The rows sit on the edges: month ends, new year, both sides of the end of February and the
// season's last day. Day 233 is 1 March in the 1998 season but 29 February in that of 1999. A
// negative day number gives the season's first day.
TEST_F(DatesTest, DaysOfTheSeasonHaveTheirCalendarDates) {
    struct Case {
        int seasonYear;
        int16_t dayNo;
        int day, month, year, weekday;
    };
    const Case cases[] = {
        {1998, 0, 11, 7, 1998, 0},   {1998, 20, 31, 7, 1998, 6},  {1998, 21, 1, 8, 1998, 0},
        {1998, 174, 1, 1, 1999, 6},  {1998, 232, 28, 2, 1999, 1}, {1998, 233, 1, 3, 1999, 2},
        {1998, 364, 10, 7, 1999, 0}, {1999, 174, 1, 1, 2000, 0},  {1999, 232, 28, 2, 2000, 2},
        {1999, 233, 29, 2, 2000, 3}, {1999, 234, 1, 3, 2000, 4},  {1999, 365, 10, 7, 2000, 2},
        {2000, 0, 11, 7, 2000, 3},   {2000, -5, 11, 7, 2000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seasonYear) + " day " + std::to_string(c.dayNo));
        int16_t day = 0, month = 0, weekday = -1;
        TBX_GetDateAndWeekdayOfDayNo(c.dayNo, &day, &month, &weekday, static_cast<int16_t>(c.seasonYear));
        EXPECT_EQ(day, c.day);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(weekday, c.weekday);
        // TBX_GetDateOfDayNo takes no year, so the calendar has to stand in the right season
        // before the call; day 100 is simply a day within it.
        SetSeasonDay(c.seasonYear, 100);
        TBX_GetDateOfDayNo(c.dayNo, &day, &month);
        EXPECT_EQ(day, c.day);
        EXPECT_EQ(month, c.month);
    }
}

// Every day of the seasons from 1998/99 to 2001/02, from any day of the season the calendar stands on.
TEST_F(DatesTest, EveryDayOfFourSeasonsAgreesWithTheGregorianCalendar) {
    for (int year = 1998; year <= 2001; ++year) {
        const int64_t first = DaysFromCivil({year, 6, 11});
        const int days = TBX_GetDaysInYear(static_cast<int16_t>(year));
        EXPECT_EQ(days, DaysFromCivil({year + 1, 6, 11}) - first) << year;
        // Days 173 and 174 are 31 December and 1 January. The calendar's year differs between them
        // although the season is the same, and the answers mustn't change with it. The other two
        // are the season's first and last days.
        for (int today : {0, 173, 174, days - 1}) {
            SetSeasonDay(year, today);
            for (int dayNo = 0; dayNo < days; ++dayNo) {
                const CivilDate expected = CivilFromDays(first + dayNo);
                int16_t day = 0, month = 0, weekday = -1;
                TBX_GetDateOfDayNo(static_cast<int16_t>(dayNo), &day, &month);
                // Assertions that stop the test keep one wrong rule from reporting a failure for
                // each day that follows.
                ASSERT_EQ(day, expected.day) << year << " " << dayNo;
                ASSERT_EQ(month, expected.month + 1) << year << " " << dayNo;
                TBX_GetDateAndWeekdayOfDayNo(static_cast<int16_t>(dayNo), &day, &month, &weekday,
                                             static_cast<int16_t>(year));
                ASSERT_EQ(day, expected.day) << year << " " << dayNo;
                ASSERT_EQ(month, expected.month + 1) << year << " " << dayNo;
                ASSERT_EQ(weekday, WeekdayOfDays(first + dayNo)) << year << " " << dayNo;
            }
        }
    }
}

// A season is told from year and month alone, and July, month 6, already belongs to the new one.
// The season that starts in 1999 has 366 days because 29 February 2000 falls within it.
TEST_F(DatesTest, SeasonsOfDatesAndTheirLengths) {
    EXPECT_EQ(TBX_GetSeasonOfDate(1999, 5), 0);
    EXPECT_EQ(TBX_GetSeasonOfDate(1999, 6), 1);
    EXPECT_EQ(TBX_GetSeasonOfDate(1998, 11), 0);
    EXPECT_EQ(TBX_GetSeasonOfDate(2000, 0), 1);
    for (auto [year, days] : {std::pair{1998, 365}, {1999, 366}, {2000, 365}, {2003, 366}, {2099, 366}})
        EXPECT_EQ(TBX_GetDaysInYear(static_cast<int16_t>(year)), days) << year;
}

// The getters hand back the calendar's fields as stored, so month 1 is February and weekday 3 is
// Tuesday in the text.
TEST_F(DatesTest, TodayFromTheCalendar) {
    SeasonCalendar = {};
    SeasonCalendar.DayNo = 233;
    SeasonCalendar.Weekday = 3;
    SeasonCalendar.DayOfMonth = 29;
    SeasonCalendar.Month = 1;
    SeasonCalendar.Year = 2000;
    SeasonCalendar.SeasonNumber = 1;
    SeasonCalendar.FirstLeagueDay = 28;
    SeasonCalendar.Finalday = 301;
    EXPECT_EQ(TBX_GetDayNo(), 233);
    EXPECT_EQ(TBX_GetWeekday(), 3);
    EXPECT_EQ(TBX_GetDayOfMonth(), 29);
    EXPECT_EQ(TBX_GetMonth(), 1);
    EXPECT_EQ(TBX_GetYear(), 2000);
    EXPECT_EQ(TBX_GetSeasonNumber(), 1);
    EXPECT_EQ(TBX_GetFirstLeagueDay(), 28);
    EXPECT_EQ(TBX_GetSeasonEndDay(), 301);
    EXPECT_STREQ(TBX_GetDateText(), "Tuesday 29 February 2000");
    const int16_t* lengths = TBX_GetMonthLengths();
    EXPECT_EQ(lengths[0], 31);
    // The table keeps 28 for February even with the calendar in leap year 2000, so a caller has to
    // add the 29th itself.
    EXPECT_EQ(lengths[1], 28);
    EXPECT_EQ(lengths[11], 31);
    ResetDatabaseState();
    EXPECT_STREQ(TBX_GetDateText(), "Saturday 11 July 1998");
}

} // namespace
