// End of the season: titles, promotion and relegation, play-offs and honours.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "season/clubnumbers.h"

// After the matches of Finalday.
void EndOfSeason();
// After the play-off semi-finals' second legs.
void CreatePlayOffFinals();
// The honours roll moves on one season.
void ShiftHonoursRoll();
// A new game: every entry of the roll empty.
void ResetHonoursRoll();
// A new game: entry 0 from the nation's honours of the season before.
void SeedHonoursRoll();
// Entry 0 from 70 seed values of a nation: the 25 title teams, then per division the award winners
// (Manager of the Year clubs and surname ids, Player and Young Player of the Year surname ids and
// clubs, Golden Boot surname ids, clubs and goals). Teams become clubs of the played nation, 255
// where the nation has no such club.
void SeedHonoursEntry(const int16_t* seed);
// The club of the played nation that won cup 0 .. 6 in the seed's season, else 255.
uint8_t SeedCupWinner(const int16_t* seed, int cup);
// A new game: every club's history rows unplaced, and the season lists of every club record empty.
void InitClubHistories();
// The season lists of a ClubRecord slot (0 .. 113) emptied; any other slot is a data error.
void ClearClubGoalList(int16_t slot);
void ClearClubBookings(int16_t slot);
void ClearClubMiscStats(int16_t slot);

// The titles and awards of 50 seasons: entry 0 the current season, entry 1 the last one.
constexpr int kHonoursSeasons = 50;
constexpr size_t kHonoursEntrySize = 178;
using HonoursEntry = std::array<uint8_t, kHonoursEntrySize>;
extern std::array<HonoursEntry, kHonoursSeasons> HonoursRoll;
// Title slot k is cup k for k 0 .. 6 and division k - 7 above; each a winner byte and a runner-up byte.
constexpr int kHonoursTitleSlots = 12;
constexpr int kHonoursLeagueSlot = 7;
constexpr uint8_t kNoHonour = 255;
constexpr int HonoursWinnerByte(int slot) {
    return 2 * slot;
}
constexpr int HonoursRunnerUpByte(int slot) {
    return 2 * slot + 1;
}

// Per nation the honours of the season before a new game: team numbers of the 25 title bytes, then
// per division the award winners (Manager, Player and Young Player of the Year: clubs and surname
// ids; Golden Boot: surname ids, clubs and goals). Made by the build with the nation's data files.
constexpr int kHonoursSeedSize = 70;
extern const std::array<std::array<int16_t, kHonoursSeedSize>, kTeamTableNations> HonoursSeed;

// Per division 0 .. 4 the clubs of its play-off in entry order; kNoHonour for none. Saved with the game.
constexpr int kPlayOffRows = 5;
constexpr int kPlayOffEntries = 4;
extern std::array<std::array<uint8_t, kPlayOffEntries>, kPlayOffRows> PlayOffEntrants;
