/*
 * Hands out the calendar's fields and converts day numbers of a season to dates.
 * DateAfterSeasonStart walks from 11 July through years and months, and WeekdayOf counts the days
 * from a known Saturday; both rest on DayIndex and the month lengths. Months are 0-based inside
 * and in the calendar, but 1-based in the results of the two day-number conversions.
 */
#include "query/dates.h"

#include <cstdio>

#include "database/gamedate.h"
#include "database/texts.h"
#include "season/friendlies.h"

namespace {

constexpr int16_t kWeekdayText = 2;
constexpr int16_t kMonthText = 9;
constexpr int kJuly = 6;
constexpr int kSeasonFirstDay = 11;
// Days from 11 July to the end of the year: day 174 of a season is 1 January.
constexpr int kFirstJanuary = 174;
// A known Saturday, weekday 0.
constexpr int32_t kSaturdayYear = 1998;

// Shared by every DateText call, so a text must be used or copied before the next one is made.
char g_dateText[64];

int32_t MonthLength(int32_t year, int month) {
    // Month 1 is February; the stored length has 28 days and the leap day is added here.
    return MonthLengths[static_cast<size_t>(month)] + (month == 1 && IsLeapYear(year) ? 1 : 0);
}

int32_t YearLength(int32_t year) {
    return IsLeapYear(year) ? 366 : 365;
}

// Rounds down where C++ division rounds towards zero: -1 by 7 gives -1, not 0. The weekdays of
// dates before the known Saturday need this.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// Days from 1 January of year 0 by the calendar's leap rule.
int64_t DayIndex(int32_t year, int month, int day) {
    // The second term counts the leap days of the years before this one, with year 0 as a leap
    // year: year 4 gives 7 / 4 = 1, year 5 gives 2. It has to agree with IsLeapYear, which
    // supplies the leap day of the year itself through MonthLength.
    int64_t days = 365 * int64_t{year} + FloorDiv(int64_t{year} + 3, 4);
    for (int m = 0; m < month; ++m) days += MonthLength(year, m);
    return days + day - 1;
}

struct Date {
    int32_t year;
    int month; // 0 = January
    int day;
};

// The day dayNo days after 11 July of the year; no days for a negative count.
Date DateAfterSeasonStart(int32_t year, int32_t dayNo) {
    // The offset counts from 1 January. In 1998, 11 July is offset 191, so day 174 gives 365,
    // which the year loop turns into offset 0 of 1999.
    int32_t offset = (dayNo > 0 ? dayNo : 0) +
                     static_cast<int32_t>(DayIndex(year, kJuly, kSeasonFirstDay) - DayIndex(year, 0, 1));
    while (offset >= YearLength(year)) offset -= YearLength(year++);
    // The offset is now less than the year's length, so the month loop ends by December. Day 21 of
    // 1998 has offset 212; less the 181 days to the end of June and the 31 of July it is 0, or 1
    // August.
    int month = 0;
    while (offset >= MonthLength(year, month)) offset -= MonthLength(year, month++);
    return {year, month, offset + 1};
}

int16_t WeekdayOf(const Date& date) {
    const int64_t days =
        DayIndex(date.year, date.month, date.day) - DayIndex(kSaturdayYear, kJuly, kSeasonFirstDay);
    // The remainder is 0 .. 6 for earlier dates too: 174 days on gives 174 - 168 = 6, a Friday,
    // and one day before gives -1 + 7 = 6 as well.
    return static_cast<int16_t>(days - 7 * FloorDiv(days, 7));
}

// The year of the current season's 11 July.
int32_t SeasonFirstYear() {
    // The calendar's year moves on at 1 January while the season keeps its number of days running,
    // so from day 174 the season began in the year before.
    return SeasonCalendar.Year - (SeasonCalendar.DayNo >= kFirstJanuary ? 1 : 0);
}

} // namespace

int16_t TBX_GetDayNo() {
    return SeasonCalendar.DayNo;
}

int16_t TBX_GetDayOfMonth() {
    return SeasonCalendar.DayOfMonth;
}

int16_t TBX_GetMonth() {
    return SeasonCalendar.Month;
}

int16_t TBX_GetYear() {
    return SeasonCalendar.Year;
}

int16_t TBX_GetWeekday() {
    return SeasonCalendar.Weekday;
}

int16_t TBX_GetSeasonNumber() {
    return SeasonCalendar.SeasonNumber;
}

int16_t TBX_GetFirstLeagueDay() {
    return SeasonCalendar.FirstLeagueDay;
}

int16_t TBX_GetSeasonEndDay() {
    return SeasonCalendar.Finalday;
}

const int16_t* TBX_GetMonthLengths() {
    return MonthLengths.data();
}

const char* TBX_GetDateText() {
    const SeasonCalendarRecord& c = SeasonCalendar;
    return DateText(c.Weekday, c.DayOfMonth, c.Month, c.Year);
}

const char* DateText(int16_t weekday, int16_t day, int16_t month, int16_t year) {
    g_dateText[0] = '\0';
    // A text longer than 63 characters is cut off, still with its closing zero.
    std::snprintf(g_dateText, sizeof g_dateText, "%s %d %s %d",
                  GetText(static_cast<int16_t>(kWeekdayText + weekday)), day,
                  GetText(static_cast<int16_t>(kMonthText + month)), year);
    return g_dateText;
}

int16_t TBX_GetSeasonOfDate(int16_t year, int16_t month) {
    // The month is 0-based, so 5 is June: June 1999 gives 0 and July 1999 gives 1.
    return static_cast<int16_t>(month <= 5 ? year - 1999 : year - 1998);
}

void TBX_GetDateOfDayNo(int16_t dayNo, int16_t* day, int16_t* month) {
    const Date date = DateAfterSeasonStart(SeasonFirstYear(), dayNo);
    *day = static_cast<int16_t>(date.day);
    *month = static_cast<int16_t>(date.month + 1);
}

void TBX_GetDateAndWeekdayOfDayNo(int16_t dayNo, int16_t* day, int16_t* month, int16_t* weekday,
                                  int16_t year) {
    const Date date = DateAfterSeasonStart(year, dayNo);
    *day = static_cast<int16_t>(date.day);
    *month = static_cast<int16_t>(date.month + 1);
    *weekday = WeekdayOf(date);
}

int16_t TBX_GetDaysInYear(int16_t year) {
    // The February of a season falls in the year after its start, so the season from July 1999
    // takes the length of 2000.
    return static_cast<int16_t>(YearLength(year + 1));
}

int16_t TBX_GetTransferDeadline() {
    return GetTransferDeadline();
}
