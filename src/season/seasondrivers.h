// The long sequences that set a season up: the turn of the season.
#pragma once

#include <cstdint>

constexpr uint16_t kNoProgress = 0xFFFF;

// The front end's progress display: the total and the step just finished of the long sequence that
// runs; kNoProgress in both between sequences.
struct ProgressStepsRecord {
    uint16_t total;
    uint16_t current;
};
extern ProgressStepsRecord ProgressSteps;

// Closes the season just ended and lays out the next; entered from AdvanceOneDay after the last day.
void NewSeason();
