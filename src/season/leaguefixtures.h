// The layout of the league season's fixtures.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "database/competitions.h"

// Per nation and division, one entry per half-week of the season: even entries the weekends (the
// Saturdays), odd ones the midweeks (the Tuesdays), entry 0 the weekend of day 0.
constexpr int kHalfWeeks = 104;
constexpr int16_t kNoLeagueRound = 0;
constexpr int16_t kFirstLeagueRound = 4;
constexpr int16_t kLastLeagueRound = 5; // its half-week is Finalday
constexpr int16_t kInternationalDate = 6;
using HalfWeekRow = std::array<int16_t, kHalfWeeks>;

namespace halfweeks {
constexpr HalfWeekRow Row(const char (&digits)[kHalfWeeks + 1]) {
    HalfWeekRow row{};
    for (int i = 0; i < kHalfWeeks; ++i) row[static_cast<size_t>(i)] = static_cast<int16_t>(digits[i] - '0');
    return row;
}
constexpr HalfWeekRow kNone{};
} // namespace halfweeks

// clang-format off
constexpr std::array<std::array<HalfWeekRow, 5>, kFixtureNations> HalfWeekCalendar = {{
    {{halfweeks::Row("00000000001111101010061010101006101010101011100010011006101010101010101010101010101010500006060000000000"),
      halfweeks::Row("00000000411010101010101011101010101010101111101010111010101010101010101010111010101010500000000000000000"),
      halfweeks::Row("00000000411010101010101011101010101010101111100010111010101010101010101110111010101010500000000000000000"),
      halfweeks::Row("00000000411010101010101011101010101010101111100010111010101010101010101110111010101010500000000000000000"),
      halfweeks::Row("00000000401010101010101011101010101010101110100010101010101010101010101010111010101010500000000000000000")}},
    {{halfweeks::Row("00000000004010101010100610101010061010101010101000101010061010101010101010111010101010500006060000000000"),
      halfweeks::Row("00000000004010101010101010101010001010101010100000101010101010101010101010101010101010500000000000000000"),
      halfweeks::Row("00000000004010101010101010101010001010101010100000101010101010101010101010101010101010500000000000000000"),
      halfweeks::Row("00000000004010101010101010101010001010101010100000101010101010101010101010101010101010500000000000000000"),
      halfweeks::kNone}},
    {{halfweeks::Row("00000000000000101010061010101006101010101011100010011006101010101010101010101010101010500006060000000000"),
      halfweeks::Row("00000000000000401010101010101010101010101010101010101010101011101010101010101010101010500000000000000000"),
      halfweeks::Row("00000000000000101010001010101000101010001010101010101010101010101010101010101010101010500000000000000000"),
      halfweeks::Row("00000000000000101010001010101000101010001010101010101010101010101010101010101010101010500000000000000000"),
      halfweeks::kNone}},
}};
// clang-format on

// The pairing table of one division: per round, entries 2k and 2k + 1 are the home and away index
// (into the division's DivisionList row) of pair k; -1 = no pair.
constexpr int kRoundRobinSize = 24;
using RoundRobinRows = std::array<std::array<int16_t, kRoundRobinSize>, kRoundRobinSize>;
extern RoundRobinRows RoundRobinTable;
// The club count of the division being laid out.
extern int16_t ClubsInDivision;

// The rounds of a pairing table of n clubs: n - 1, or n when n is odd.
constexpr int16_t RoundRobinRounds(int16_t n) {
    return static_cast<int16_t>(n % 2 == 0 ? n - 1 : n);
}

// At a new game and a new season, after the table has been cleared, from day 0's civil date, which it
// leaves as it was: every league fixture and international date of the played nation, the key days of
// the season and the season-opening match. A division whose clubs do not match its size is a data
// error.
void BuildSeasonFixtures();
// A random pairing table of 2 to 24 clubs in which every pair meets once; a search that finds none
// within its bounds is a data error.
void GenerateRoundRobin(int16_t n);
// Today's internationals: fifteen pairs of the 32 nations, the played nation among them.
void AddInternationalDay();
