// The record of a match between two clubs of the game in memory: for the tests and the benchmarks built
// as the match day builds it but from the players' stored values alone (no fatigue, form, crowd or
// derby of the day, at a neutral ground); for the match tool prepared by the match day itself.
#pragma once

#include <array>
#include <cstdint>

struct PresentationTable;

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

// A league match of the two clubs at the home club's ground on the game's day, prepared as the match day
// prepares a fixture (the attendance and the gate money, the teams picked, the skills of the day with the
// home crowd's weight on the away side) and stretched as before kick-off; LaunchMatch then plays it as
// the match day does. No fixture is written.
void PrepareLeagueMatch(int16_t home, int16_t away);
// PrepareLeagueMatch's record with halves of the given minutes (DurationMinutes), finished as the launch
// finishes it and played by the 3D match under the headless presentation (or the one given), in
// highlights-only play or not, the motion-capture clips read from the game's pak sets.
void Play3DLeagueMatch(int16_t home, int16_t away, int16_t minutes,
                       const PresentationTable* presentation = nullptr, bool highlightsOnly = false);
