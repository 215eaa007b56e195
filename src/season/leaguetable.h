// Each club's standing in its division's table this season, and the tables themselves.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct LeagueStandingRecord {
    int16_t Played;
    int16_t HomeWon;
    int16_t HomeDrawn;
    int16_t HomeLost;
    int16_t HomeFor;
    int16_t HomeAgainst;
    int16_t AwayWon;
    int16_t AwayDrawn;
    int16_t AwayLost;
    int16_t AwayFor;
    int16_t AwayAgainst;
    int16_t Points;
    int16_t Place; // 0-based place in the division's table
};

extern std::array<LeagueStandingRecord, 250> LeagueStanding;

constexpr int kTableRows = 6;
constexpr int kTableRowSize = 24;
constexpr int kLeagueDivisions = 5;
constexpr uint8_t kNoTableClub = 255;
constexpr int16_t kRankOutsideTables = 114;
constexpr size_t kLeagueRankClubs = 250;

using TableRows = std::array<std::array<uint8_t, kTableRowSize>, kTableRows>;
// Row d: the clubs of division d by club number; kNoTableClub for unused entries.
extern TableRows DivisionList;
// Row d: the clubs of division d in table order, top first; kNoTableClub for unused entries.
extern TableRows TableOrder;

// Per nation and division: how clubs level on points are ordered, the points for a win and the
// substitutes a match allows.
constexpr uint8_t kTieGoalDifference = 0; // goal difference, then goals scored
constexpr uint8_t kTieGoalsScored = 1;    // goals scored, then goal difference
struct DivisionRule {
    uint8_t tieBreak;
    uint8_t winPoints;
    uint8_t substitutes;
};
constexpr std::array<std::array<DivisionRule, kLeagueDivisions>, 3> DivisionRules = {{
    {{{0, 3, 5}, {1, 3, 3}, {1, 3, 3}, {1, 3, 3}, {1, 3, 3}}},
    {{{0, 3, 3}, {0, 3, 3}, {0, 3, 3}, {0, 3, 3}, {0, 0, 0}}},
    {{{0, 3, 5}, {0, 3, 5}, {0, 3, 5}, {0, 3, 5}, {0, 0, 0}}},
}};

// Every day up to and including Finalday, and once at a new game: each division's table from its
// clubs in number order, by points and its tie-break, and each club's Place. A division whose row holds
// fewer clubs than the division has is a data error.
void SortLeagueTables();
// 0 for a club not of the played nation; else its 1-based rank over the tables of divisions 0 .. 4 in
// turn, or kRankOutsideTables when it is in none.
int16_t GetClubLeagueRank(int16_t club);
// Every club's 1-based rank over the tables as GetClubLeagueRank counts it, whatever the club's nation
// (kRankOutsideTables when in none), in one walk of the tables.
std::array<int16_t, kLeagueRankClubs> LeagueTableRanks();
// A played league match into both clubs' standings: the home club's division gives the points for a
// win, a draw is worth 1 to each.
void AddLeagueResult(int16_t home, int16_t away, int32_t homeGoals, int32_t awayGoals);
// The same for two clubs of the standing table (0 .. 249), with the points the winner gets.
void CountLeagueResult(int16_t home, int16_t away, int32_t homeGoals, int32_t awayGoals, int16_t winPoints);

// The season summaries of a club's history entry. A cup block is five 32-bit values of one of the club's
// fixtures in the cup, the earliest in the table: code, home goals, away goals, the shoot-out flag and
// the other club; it is left as it is when there is none.
constexpr size_t kCupResultBlockSize = 20;
void CollectClubCupResults0(int16_t club, uint8_t* block);
void CollectClubCupResults1(int16_t club, uint8_t* block);
void CollectClubCupResults2(int16_t club, uint8_t* block);
void CollectClubCupResults3(int16_t club, uint8_t* block);
void CollectClubCupResults4(int16_t club, uint8_t* block);
void CollectClubCupResults5(int16_t club, uint8_t* block);
void CollectClubCupResults6(int16_t club, uint8_t* block);
using CupResultCollector = void (*)(int16_t club, uint8_t* block);
inline constexpr std::array<CupResultCollector, 7> CupResultCollectors = {
    CollectClubCupResults0, CollectClubCupResults1, CollectClubCupResults2, CollectClubCupResults3,
    CollectClubCupResults4, CollectClubCupResults5, CollectClubCupResults6};
// Five {i16 player, i16 goals}: the club's leading outfield scorers of the season, most goals first, the
// rest {-1, 0}. Builds the club's SquadList.
constexpr int kTopScorers = 5;
constexpr size_t kTopScorerBlockSize = 20;
void CollectClubTopScorers(int16_t club, uint8_t* block);
