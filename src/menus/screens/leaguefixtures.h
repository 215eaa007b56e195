// League Fixtures (today's league and play-off matches of one division) and League Results (the last
// seven days', newest first).
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem LeagueFixturesScreen[]; // 13
extern const MenuItem LeagueResultsScreen[];  // 32

constexpr int kLeagueListRows = 15;
constexpr int kLeagueListSize = 3400;
struct LeagueListState {
    int16_t division, rebuild, count, top;
    std::array<int16_t, kLeagueListSize> list;
    std::array<int16_t, kLeagueListRows> rowHome, rowAway;
    // What the rows show.
    std::array<int16_t, kLeagueListRows> home, away, middle, homeGoals, awayGoals, weekday, day, slash, month;
    int16_t label, message;
};
extern LeagueListState LeagueFixturesState;
extern LeagueListState LeagueResultsState;
// The screen's entry and its every pass; results is false for League Fixtures.
void EnterLeagueList(LeagueListState& s);
void BuildLeagueList(LeagueListState& s, bool results);
