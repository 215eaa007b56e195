// How a club is doing against what is expected of it: its form, its league place against its strength,
// its finances; the board's letters on form, and the harmony of the squads.
#pragma once

#include <array>
#include <cstdint>

#include "database/club.h"

// The league clubs of the played nation, strongest first: an entry's index is the club's expected
// place in the whole league pyramid. Rebuilt, not saved.
struct ClubStrengthEntry {
    int16_t club;
    int64_t strength; // half the paid squad's value times Rep / 63
};
extern std::array<ClubStrengthEntry, kClubNumbers> ClubStrengthTable;
extern int16_t ClubStrengthCount;

// By division: the balance that rates 1 percent of the full finance rating.
constexpr std::array<int32_t, 5> FinanceRatingDivisor = {300000, 100000, 30000, 15000, 2000};

// 0 .. 60, 30 without a counted match: the played competitive matches before today, over the last 30
// days, the last 14 days, and every one in the fixture table.
int16_t GetClubFormRating(int16_t club);
int16_t GetClubRecentFormRating(int16_t club);
int16_t GetClubSeasonFormRating(int16_t club);
// GetClubFormRating of every club number a fixture can hold, from one reading of the table: for a
// pass over many clubs in which no fixture changes.
void GetEveryClubFormRating(std::array<int16_t, 256>& ratings);
// 0 .. 24, about 12 where the strength table expects the club; 12 while the table is empty.
int16_t GetClubLeaguePosRating(int16_t club);
// 0 .. 16: the balance against the division's yardstick; 0 in debt or outside divisions 0 .. 4.
int16_t GetClubFinanceRating(int16_t club);

// Mondays, at the turn of the season, at a new game and after a load.
void BuildClubStrengthTable();
// An empty table, as before a game.
void ClearClubStrengthTable();
// Monthly inside the league season: the board's letters on the human managers' form.
void BoardFormReview();
// On one day in seven on average: the harmony of every league squad.
void CheckSquadHarmony();
