// A fixture table laid out from a list of matches with their results, for tests of what reads it.
#pragma once

#include <cstdint>
#include <vector>

struct LaidMatch {
    int32_t day;
    int32_t comp;
    int32_t home, away;
    int32_t homeGoals, awayGoals; // 15 and 15 for a match not played
};

// The fixture table holds exactly these matches, in day order (matches of one day as given).
void LayFixtures(std::vector<LaidMatch> matches);
