// The layout of the league season's fixtures.
#pragma once

#include <array>
#include <cstdint>

struct DivisionShape {
    int16_t clubs;        // 0: no such division
    int16_t fourMeetings; // 1: every pair meets four times
};

// Per nation and division 0 .. 4.
constexpr std::array<std::array<DivisionShape, 5>, 3> ClubsPerDivision = {{
    {{{20, 0}, {24, 0}, {24, 0}, {24, 0}, {22, 0}}},
    {{{10, 1}, {10, 1}, {10, 1}, {10, 1}, {0, 1}}},
    {{{18, 0}, {20, 0}, {18, 0}, {18, 0}, {0, 0}}},
}};

// At a new game and a new season, from day 0's civil date, which it leaves as it was.
void BuildSeasonFixtures();
