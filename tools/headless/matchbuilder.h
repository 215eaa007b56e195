// The record of a match between two clubs of the game in memory, built as the match day builds it but
// from the players' stored values alone (no fatigue, form, crowd or derby of the day), for the tests,
// the benchmarks and the match tool.
#pragma once

#include <array>
#include <cstdint>

struct MatchOptions {
    int16_t code = 0; // CompetitionCode, for PlayMatch
    uint8_t extraTime = 0;
    uint8_t penalties = 0;
    uint8_t goldenGoals = 0;
    uint8_t awayGoalsRule = 0; // 1: the second leg of a two-legged tie
    int16_t bench = 5;         // NumAvailableSubs
    std::array<int16_t, 2> firstLegGoals = {0, 0};
};

// EnterGameInfo and MatchLineUp of the two clubs, each team picked afresh (SelectClubTeam for the
// squad), then MatchTactics of both sides. Each club needs a manager whose formation the team
// selection knows.
void BuildMatch(int16_t home, int16_t away, const MatchOptions& options = {});
// BuildMatch, then PlayMatch with the options' code and rules (no ticker); PlayMatch's result.
int16_t PlayBuiltMatch(int16_t home, int16_t away, const MatchOptions& options = {});
