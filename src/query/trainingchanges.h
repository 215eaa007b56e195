// The training screens' record of changed settings, per human manager row 0 .. 3 (manager - 1): type 0
// free, 9 a team setting, 10 .. 13 a player's.
#pragma once

#include <cstdint>

void TBX_SetTrainingHistory(int16_t row, int16_t entry, int16_t type, int16_t player, int16_t value);
// The row's first free entry, -1 when none.
int16_t TBX_FindFreeTrainingHistory(int16_t row);
// Frees the row's settings (types 9 .. 13).
void TBX_ClearTrainingHistory(int16_t row);
int16_t TBX_GetTrainingHistoryType(int16_t row, int16_t entry);
int16_t TBX_GetTrainingHistoryPlayer(int16_t row, int16_t entry);
int16_t TBX_GetTrainingHistoryValue(int16_t row, int16_t entry);
