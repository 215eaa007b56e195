// The human managers' record of changed training settings, for the training screens; not saved.
#pragma once

#include <array>
#include <cstdint>

constexpr int kTrainingHistoryRows = 4; // one per human manager, manager - 1
constexpr int kTrainingHistoryEntries = 500;
// Per row and entry: type (0 free; 9 a team setting, 10 .. 13 a player's), player (-1 the team), value.
extern std::array<std::array<std::array<uint16_t, 3>, kTrainingHistoryEntries>, kTrainingHistoryRows>
    TrainingHistory;

// A new game: every field of every entry 0.
void ResetTrainingHistory();
// Frees every entry of the row whose type is 9 .. 13.
void ClearTrainingHistory(int16_t row);
// The row's first free entry, or -1 (also for a row outside 0 .. 3).
int16_t FindFreeTrainingHistory(int16_t row);
// Writes one entry; a row or an entry outside the table changes nothing.
void SetTrainingHistory(int16_t row, int16_t entry, int16_t type, int16_t player, int16_t value);
// One field of an entry; 0 outside the table.
int16_t GetTrainingHistoryType(int16_t row, int16_t entry);
int16_t GetTrainingHistoryPlayer(int16_t row, int16_t entry);
int16_t GetTrainingHistoryValue(int16_t row, int16_t entry);
