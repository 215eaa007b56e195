/*
 * Keeps a fixed table in which a type of 0 marks a free entry. A new record takes two calls:
 * FindFreeTrainingHistory gives an index and SetTrainingHistory writes there. A full row gives -1,
 * which the bounds check in EntryAt turns into no write at all. The getters read through the same
 * check.
 */
#include "season/traininghistory.h"

#include <cstddef>

std::array<std::array<std::array<uint16_t, 3>, kTrainingHistoryEntries>, kTrainingHistoryRows>
    TrainingHistory{};

namespace {

constexpr uint16_t kFreeEntry = 0;
constexpr uint16_t kFirstSettingType = 9;
constexpr uint16_t kLastSettingType = 13;

std::array<uint16_t, 3>* EntryAt(int16_t row, int16_t entry) {
    if (row < 0 || row >= kTrainingHistoryRows || entry < 0 || entry >= kTrainingHistoryEntries)
        return nullptr;
    return &TrainingHistory[static_cast<size_t>(row)][static_cast<size_t>(entry)];
}

// The cast brings back the sign: a player of -1 is stored as 65535 and read as -1 again.
int16_t Field(int16_t row, int16_t entry, size_t field) {
    const auto* at = EntryAt(row, entry);
    return at ? static_cast<int16_t>((*at)[field]) : int16_t{0};
}

} // namespace

void ResetTrainingHistory() {
    for (auto& row : TrainingHistory)
        for (auto& entry : row) entry = {0, 0, 0};
}

void ClearTrainingHistory(int16_t row) {
    if (row < 0 || row >= kTrainingHistoryRows) return;
    // Only the type is cleared, so the old player and value stay readable until the entry is
    // written again.
    for (auto& entry : TrainingHistory[static_cast<size_t>(row)])
        if (entry[0] >= kFirstSettingType && entry[0] <= kLastSettingType) entry[0] = kFreeEntry;
}

int16_t FindFreeTrainingHistory(int16_t row) {
    for (int16_t entry = 0; entry < kTrainingHistoryEntries; ++entry) {
        const auto* at = EntryAt(row, entry);
        if (at == nullptr) return -1;
        if ((*at)[0] == kFreeEntry) return entry;
    }
    return -1;
}

void SetTrainingHistory(int16_t row, int16_t entry, int16_t type, int16_t player, int16_t value) {
    if (auto* at = EntryAt(row, entry))
        *at = {static_cast<uint16_t>(type), static_cast<uint16_t>(player), static_cast<uint16_t>(value)};
}

int16_t GetTrainingHistoryType(int16_t row, int16_t entry) {
    return Field(row, entry, 0);
}

int16_t GetTrainingHistoryPlayer(int16_t row, int16_t entry) {
    return Field(row, entry, 1);
}

int16_t GetTrainingHistoryValue(int16_t row, int16_t entry) {
    return Field(row, entry, 2);
}
