// The clubs' daily income and expenses and the season's books.
#pragma once

#include <array>
#include <cstdint>

// The TV money of a televised match by its row (0 league and season opener, 1 play-off legs, 2 the
// play-off final, 3 .. 7 unused by those, a cup match by its round) and broadcast slot (0 .. 2 the top
// division's three best matches, 3 .. 5 the best of divisions 1 .. 3).
constexpr int kTVMoneyRows = 8;
constexpr int kBroadcastSlots = 6;
constexpr std::array<std::array<uint32_t, kBroadcastSlots>, kTVMoneyRows> TVMoneyTable = {{
    {250000, 200000, 150000, 100000, 50000, 25000},
    {275000, 225000, 175000, 125000, 75000, 37500},
    {300000, 250000, 200000, 150000, 100000, 50000},
    {325000, 275000, 225000, 175000, 125000, 62500},
    {350000, 300000, 250000, 240000, 137500, 75000},
    {400000, 350000, 300000, 260000, 150000, 80000},
    {500000, 400000, 350000, 300000, 200000, 100000},
    {550000, 500000, 400000, 350000, 300000, 200000},
}};

// The row of TVMoneyTable for a competition code.
int TVMoneyRow(int32_t comp);
// The club's attraction to television, 0 .. 63: its reputation early in the season, its place in the
// tables later. A club of another nation stands as the top of the top division.
int16_t GetClubTVAppeal(int16_t club);
// Every day after the day's matches: the TV money of the day's best matches, and every league club's
// week of merchandising, ground staff and upkeep balanced by a miscellaneous entry. No balance moves.
void DailyClubFinances();
// Every club's season totals become 0.
void ResetSeasonFinances();
// Every club's BalanceCarriedForward becomes its balance.
void CarryBalanceForward();
