#include "season/traininghistory.h"

std::array<std::array<std::array<uint16_t, 3>, kTrainingHistoryEntries>, 4> TrainingHistory{};

void ResetTrainingHistory() {
    for (auto& row : TrainingHistory)
        for (auto& entry : row) entry = {0, 0, 0};
}
