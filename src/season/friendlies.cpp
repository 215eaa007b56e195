#include "season/friendlies.h"

#include <utility>

#include "database/dataerror.h"
#include "season/fixtures.h"
#include "season/seasondrivers.h"

std::array<std::array<int16_t, kDivisionClubListSize>, kDivisionClubListRows> DivisionClubLists{};

void SwapFixtures(int32_t i, int32_t j) {
    if (i < 0 || i >= kFixtureCount || j < 0 || j >= kFixtureCount)
        DataError("SwapFixtures: bad fixture index '%d,%d'", i, j);
    // A fixture that moves takes its attendance and player reports with it.
    std::swap(FixtureTable[static_cast<size_t>(i)], FixtureTable[static_cast<size_t>(j)]);
}

void ResetProgressSteps() {
    ProgressSteps = {kNoProgress, kNoProgress};
}

// Filled in later.
void BuildDivisionClubLists() {}
void ArrangePreSeasonFriendlies() {}
