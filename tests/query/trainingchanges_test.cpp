/*
 * Checks the table of training changes kept for each manager, through the calls that write, read,
 * search and clear it. An entry is free when its type is 0, and a search returns the lowest free
 * one. Clearing therefore only resets types and leaves old players and values behind.
 */
#include "query/trainingchanges.h"

#include <gtest/gtest.h>

#include <utility>

#include "season/traininghistory.h"
#include "support/database.h"

namespace {

class TrainingHistoryTest : public DatabaseTest {};

TEST_F(TrainingHistoryTest, EntriesAreWrittenFoundAndTheSettingsFreed) {
    EXPECT_EQ(TBX_FindFreeTrainingHistory(2), 0);
    const struct {
        int16_t entry, type, player, value;
    } written[] = {{0, 9, -1, 70}, {1, 10, 123, 5}, {2, 13, 4, 6}, {3, 8, 7, 8}, {4, 14, 9, 10}};
    for (auto w : written) TBX_SetTrainingHistory(2, w.entry, w.type, w.player, w.value);
    EXPECT_EQ(TBX_FindFreeTrainingHistory(2), 5);
    EXPECT_EQ(TBX_FindFreeTrainingHistory(1), 0) << "each manager has his own row";
    EXPECT_EQ(TBX_GetTrainingHistoryType(2, 1), 10);
    EXPECT_EQ(TBX_GetTrainingHistoryPlayer(2, 1), 123);
    EXPECT_EQ(TBX_GetTrainingHistoryPlayer(2, 0), -1);
    EXPECT_EQ(TBX_GetTrainingHistoryValue(2, 0), 70);

    // Only the settings, types 9 .. 13, are freed; the other fields stay.
    TBX_ClearTrainingHistory(2);
    // Types 9, 10 and 13 in entries 0 to 2 become 0, while 8 and 14 lie just outside the range and
    // survive.
    const int16_t typesAfter[] = {0, 0, 0, 8, 14};
    for (auto w : written) EXPECT_EQ(TBX_GetTrainingHistoryType(2, w.entry), typesAfter[w.entry]) << w.entry;
    EXPECT_EQ(TBX_GetTrainingHistoryPlayer(2, 1), 123);
    EXPECT_EQ(TBX_FindFreeTrainingHistory(2), 0);

    // A full row has no free entry.
    for (int16_t e = 0; e < kTrainingHistoryEntries; ++e) TBX_SetTrainingHistory(0, e, 1, 0, 0);
    // With type 1 in each entry, none is free and the search returns -1.
    EXPECT_EQ(TBX_FindFreeTrainingHistory(0), -1);
    ResetTrainingHistory();
    EXPECT_EQ(TBX_FindFreeTrainingHistory(0), 0);
}

TEST_F(TrainingHistoryTest, OutsideTheTableNothingIsWrittenOrRead) {
    const auto before = TrainingHistory;
    // Bad rows come first, then bad entries in a valid row; reads there give 0, the same as a free
    // entry's type.
    for (auto [row, entry] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 500}}) {
        TBX_SetTrainingHistory(static_cast<int16_t>(row), static_cast<int16_t>(entry), 9, 1, 1);
        EXPECT_EQ(TBX_GetTrainingHistoryType(static_cast<int16_t>(row), static_cast<int16_t>(entry)), 0);
        EXPECT_EQ(TBX_GetTrainingHistoryValue(static_cast<int16_t>(row), static_cast<int16_t>(entry)), 0);
    }
    TBX_ClearTrainingHistory(4);
    // A bad row gives the same -1 as a full one.
    EXPECT_EQ(TBX_FindFreeTrainingHistory(-1), -1);
    EXPECT_EQ(TrainingHistory, before);
}

} // namespace
