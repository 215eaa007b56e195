// The screens' dates: today's date and the season's key days from the calendar, and the date and
// weekday of any day of a season, in the calendar's own dates (29 February in a leap year).
#pragma once

#include <cstdint>

int16_t TBX_GetDayNo();
int16_t TBX_GetDayOfMonth(); // 1 .. 31
int16_t TBX_GetMonth();      // 0 = January
int16_t TBX_GetYear();
int16_t TBX_GetWeekday(); // 0 = Saturday
int16_t TBX_GetSeasonNumber();
int16_t TBX_GetFirstLeagueDay();
// Finalday: the last day of the league season.
int16_t TBX_GetSeasonEndDay();
// The season's last transfer deadline (DeadlineDay 2).
int16_t TBX_GetTransferDeadline();
// The calendar's twelve month lengths, January first (February with 28 days).
const int16_t* TBX_GetMonthLengths();
// "<weekday> <day> <month> <year>" of today, such as "Saturday 11 July 1998"; a buffer of its own.
const char* TBX_GetDateText();
// The same text of another date (a saved game's): weekday 0 = Saturday, month 0 = January.
const char* DateText(int16_t weekday, int16_t day, int16_t month, int16_t year);
// The season a month belongs to: year - 1999 from January to June, year - 1998 from July on.
int16_t TBX_GetSeasonOfDate(int16_t year, int16_t month);
// Day of month and month 1 .. 12 of a day of the current season, counted from its 11 July.
void TBX_GetDateOfDayNo(int16_t dayNo, int16_t* day, int16_t* month);
// The same counted from 11 July of the year, with the weekday (0 = Saturday).
void TBX_GetDateAndWeekdayOfDayNo(int16_t dayNo, int16_t* day, int16_t* month, int16_t* weekday,
                                  int16_t year);
// The days of the season that begins on 11 July of the year: 366 when it holds a 29 February, else 365.
int16_t TBX_GetDaysInYear(int16_t year);
