/*
 * Hands each call straight to the season's training history without checks or state of its own. A
 * caller that looks for a free entry before setting one has to test the result for -1 itself.
 */
#include "query/trainingchanges.h"

#include "season/traininghistory.h"

void TBX_SetTrainingHistory(int16_t row, int16_t entry, int16_t type, int16_t player, int16_t value) {
    SetTrainingHistory(row, entry, type, player, value);
}

int16_t TBX_FindFreeTrainingHistory(int16_t row) {
    return FindFreeTrainingHistory(row);
}

void TBX_ClearTrainingHistory(int16_t row) {
    ClearTrainingHistory(row);
}

int16_t TBX_GetTrainingHistoryType(int16_t row, int16_t entry) {
    return GetTrainingHistoryType(row, entry);
}

int16_t TBX_GetTrainingHistoryPlayer(int16_t row, int16_t entry) {
    return GetTrainingHistoryPlayer(row, entry);
}

int16_t TBX_GetTrainingHistoryValue(int16_t row, int16_t entry) {
    return GetTrainingHistoryValue(row, entry);
}
