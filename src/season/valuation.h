// What a player is worth: to his club's board, on the market and before the clubless rule; and the
// cutting of amounts to a few leading digits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr int kValuedPositions = 13; // Position 0 .. 12; a manager who does not play (13) is worth 0
constexpr int kValueAges = 24;       // age field 0 .. 23; older players take the entry for 23
constexpr int kValuedDivisions = 5;

// Percent by Position and age field.
constexpr std::array<std::array<int16_t, kValueAges>, kValuedPositions> AgeValueFactor = [] {
    // Every row is 100 up to age field 9; from 10 on, the Positions share five patterns.
    constexpr std::array<std::array<int16_t, kValueAges - 10>, 5> patterns = {{
        {100, 100, 100, 100, 100, 100, 100, 100, 90, 80, 65, 45, 15, 0}, // 0
        {100, 95, 90, 85, 80, 75, 50, 30, 10, 0, 0, 0, 0, 0},            // 1, 3
        {100, 98, 95, 90, 85, 80, 75, 50, 30, 10, 0, 0, 0, 0},           // 2, 4, 5, 8, 10, 12
        {98, 95, 90, 85, 80, 75, 50, 30, 10, 0, 0, 0, 0, 0},             // 6, 7, 11
        {100, 100, 90, 80, 65, 50, 35, 25, 15, 10, 5, 0, 0, 0},          // 9
    }};
    constexpr std::array<size_t, kValuedPositions> patternOf = {0, 1, 2, 1, 2, 2, 3, 3, 2, 4, 2, 3, 2};
    std::array<std::array<int16_t, kValueAges>, kValuedPositions> table{};
    for (size_t p = 0; p < table.size(); ++p)
        for (size_t age = 0; age < table[p].size(); ++age)
            table[p][age] = age < 10 ? int16_t{100} : patterns[patternOf[p]][age - 10];
    return table;
}();
constexpr std::array<int16_t, kValuedPositions> PositionValueFactor = {40, 60, 55, 60, 50,  70, 60,
                                                                       75, 70, 65, 70, 100, 95};
// Percent by the division of the player's club, for players without caps; a division beyond the table
// counts 0.
constexpr std::array<int16_t, kValuedDivisions> DivisionValueFactor = {100, 85, 50, 25, 5};
// A player of a club in the division worth less than this is worth nothing; no minimum beyond the
// table. A tenth of it is also the rating a club short of a position group asks of a new player.
constexpr std::array<int32_t, kValuedDivisions> DivisionMinimumValue = {50000, 25000, 10000, 5000, 1000};

// The board's valuation: 0 for a player without a club (a code of 250 or more other than 252).
int32_t GetPlayerValue(int16_t player);
// The base of asking prices and fees: weighs the contract, the listing and a first-team place.
int32_t GetPlayerMarketValue(int16_t player);
// The valuation without the rule for players without a club.
int32_t GetPlayerRawValue(int16_t player);

// Below 1,000 gives 0; otherwise cut down to two leading digits (three from 100,000,000 on).
int32_t RoundPriceToTwoDigits(int32_t amount);
// Below 100 gives 0; below 1,000 cut down to a multiple of 10; from 1,000 on unchanged.
int32_t RoundPriceToTens(int32_t amount);
