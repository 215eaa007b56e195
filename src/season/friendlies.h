// Friendlies, tours and the helpers of the fixture table that the competitions share.
#pragma once

#include <array>
#include <cstdint>

// Exchanges two records of the fixture table whole, with their results and player reports.
void SwapFixtures(int32_t i, int32_t j);
// No long sequence runs: both words of ProgressSteps become 0xFFFF.
void ResetProgressSteps();

// Rebuilds the per-division club lists of the cup and friendly code.
void BuildDivisionClubLists();
// The season's pre-season friendlies and tours.
void ArrangePreSeasonFriendlies();

// Per division 0 .. 4 the played nation's clubs of that division by club number; -1 empty. Saved.
constexpr int kDivisionClubListRows = 5;
constexpr int kDivisionClubListSize = 24;
extern std::array<std::array<int16_t, kDivisionClubListSize>, kDivisionClubListRows> DivisionClubLists;
