// Each club's standing in its division's table this season, and the tables themselves.
#pragma once

#include <array>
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

using TableRows = std::array<std::array<uint8_t, kTableRowSize>, kTableRows>;
// Row d: the clubs of division d by club number; kNoTableClub for unused entries.
extern TableRows DivisionList;
// Row d: the clubs of division d in table order, top first; kNoTableClub for unused entries.
extern TableRows TableOrder;

// Every day up to and including Finalday, and once at a new game.
void SortLeagueTables();
// 0 for a club not of the played nation; else its 1-based rank over the tables of divisions 0 .. 4 in
// turn, or kRankOutsideTables when it is in none.
int16_t GetClubLeagueRank(int16_t club);
