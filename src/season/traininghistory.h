// The human managers' record of changed training settings, for the training screens; not saved.
#pragma once

#include <array>
#include <cstdint>

constexpr int kTrainingHistoryEntries = 500;
// Per human manager index 0 .. 3 and entry: type (0 free), player, value.
extern std::array<std::array<std::array<uint16_t, 3>, kTrainingHistoryEntries>, 4> TrainingHistory;

// A new game: every field of every entry 0.
void ResetTrainingHistory();
