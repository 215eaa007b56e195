// The ranking of the played nation's clubs, their prize money and their weekly books.
#pragma once

#include <array>
#include <cstdint>

#include "database/teamnumbers.h"

// The nation's clubs in ranking order for the cup draws; -1 = empty. Saved with the game.
extern std::array<int16_t, kClubRankingSize> ClubRankingList;

// Prize money: points by final place (0-based) times the division's base.
constexpr std::array<int32_t, 24> PrizePoints = {28, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10,
                                                 9,  8,  7,  6,  5,  4,  3,  2,  1,  0,  0,  0};
constexpr std::array<int32_t, 5> PrizeBase = {500000, 78000, 17000, 9000, 3000};

// Clubs with a ClubRecord of the played nation in a division below 5.
int16_t CountLeagueClubs();
// A new game's ranking list, from the nation's seed.
void SeedClubRankingList();
// On Finalday: the clubs of the tables take their league rank's entry (rank 1 entry 0); the other
// clubs keep their order in the entries left.
void ReorderClubRankingList();
// Mondays and at a new game: the clubs' weekly finance fields become 0.
void ResetWeeklyFinances();
// At the end of the season: every club's prize for its final place, out of the money pool.
void AwardSeasonPrizeMoney();
// Today's fixtures of the first human club's competition go first, its own match last among them;
// 0 when that club has no fixture today.
int16_t ReorderTodaysFixtures();
