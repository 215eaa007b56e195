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
