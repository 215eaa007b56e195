// The game date and the game-wide values that change only at the turn of a season.
#pragma once

#include <array>
#include <cstdint>

struct SeasonCalendarRecord {
    int16_t DayNo;        // day of the season, 0 = first day
    int16_t Weekday;      // 0 = Saturday .. 6 = Friday
    int16_t DayOfMonth;   // 1 .. the month's length
    int16_t Month;        // 0 = January .. 11 = December
    int16_t Year;         // full year, such as 1998
    int16_t SeasonNumber; // 0 for the first season of a game
    int16_t FirstLeagueDay;
    int16_t Finalday;
    std::array<int16_t, 3> DeadlineDay;
    std::array<int16_t, 3> ReopenDay;
    int16_t DaysSinceLeagueStart;
    std::array<uint8_t, 3> CupHolder; // cups 4, 5 and 6; 255 when not a club of the played nation
    int8_t TxLevy;
    int8_t InterestRate;
    int8_t PoolTax;
    int8_t PlayedNation;
};

extern SeasonCalendarRecord SeasonCalendar;

struct StartDateRecord {
    uint8_t DayOfMonth;
    uint8_t Month; // 0 = January
    uint16_t Year;
};

// The first day of a game: Saturday 11 July 1998.
extern StartDateRecord StartDate;
constexpr StartDateRecord kGameStartDate{11, 6, 1998};

constexpr int kSaturday = 0;
constexpr int kMonday = 2;
constexpr int kTuesday = 3;
constexpr int kFriday = 6;
constexpr int kDaysPerWeek = 7;

// Days of each month; February has one more when the two low bits of the year are 0.
constexpr std::array<int16_t, 12> MonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr bool IsLeapYear(int32_t year) {
    return (year & 3) == 0;
}

// Nations with a calendar of their own.
constexpr int kCalendarNations = 3;

// A season has days 0 .. 364, or 0 .. 365 when it ends in a leap year; day kNewSeasonDay starts the
// next one.
constexpr int16_t kNewSeasonDay = 366;
