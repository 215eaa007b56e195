/*
 * Treats the honours roll as raw bytes, one entry a season with the current one at index 0, and
 * also checks the first state of the club histories. The tests set global tables, call the
 * function under test and read the result back at fixed offsets. Seeding needs the played nation
 * set and the roll reset beforehand, so that whatever the seed leaves unset reads as empty.
 */
#include <gtest/gtest.h>

#include <array>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/gamedate.h"
#include "database/teamnumbers.h"
#include "season/honours.h"
#include "support/database.h"

namespace {

class HonoursRollTest : public DatabaseTest {};

TEST_F(HonoursRollTest, TheResetRollIsEmptyInEveryEntry) {
    HonoursRoll[3][5] = 7;
    HonoursRoll[49][60] = 1;
    ResetHonoursRoll();
    for (const HonoursEntry& e : HonoursRoll) {
        for (int b = 0; b < 25; ++b) ASSERT_EQ(e[b], 255);
        EXPECT_EQ(LoadU32(e.data() + 28), 255u);
        EXPECT_EQ(static_cast<int32_t>(LoadU32(e.data() + 48)), -1);
        EXPECT_EQ(static_cast<int32_t>(LoadU32(e.data() + 148 + 16)), -1);
        EXPECT_EQ(e[168], 255);
        EXPECT_EQ(e[177], 0);
    }
}

TEST_F(HonoursRollTest, AShiftMovesEverySeasonOnAndEmptiesTheCurrentOne) {
    ResetHonoursRoll();
    const HonoursEntry empty = HonoursRoll[0];
    // The filler wraps at 256, yet no two entries come out alike: byte 0 is 0 in entry 0, 7 in
    // entry 1 and 87 in entry 49 (343 - 256). A copy from the wrong season therefore shows.
    for (int e = 0; e < kHonoursSeasons; ++e)
        for (size_t b = 0; b < kHonoursEntrySize; ++b)
            HonoursRoll[static_cast<size_t>(e)][b] = static_cast<uint8_t>(e * 7 + b);
    const auto before = HonoursRoll;
    ShiftHonoursRoll();
    EXPECT_EQ(HonoursRoll[0], empty);
    for (int e = 1; e < kHonoursSeasons; ++e)
        EXPECT_EQ(HonoursRoll[static_cast<size_t>(e)], before[static_cast<size_t>(e - 1)]) << e;
}

TEST_F(HonoursRollTest, TheSeedsTeamsBecomeClubsOfThePlayedNation) {
    SeasonCalendar.PlayedNation = 0;
    std::array<int16_t, 70> seed{};
    seed.fill(-1);
    // The reverse of the conversion under test: a club index becomes the team number that nation
    // 0's table holds for it, which is why PlayedNation is 0.
    const auto team = [](int club) { return static_cast<int16_t>(TeamTable[0][static_cast<size_t>(club)]); };
    seed[HonoursWinnerByte(4)] = team(17);
    seed[HonoursRunnerUpByte(4)] = 1078; // no club of this nation
    seed[HonoursWinnerByte(kHonoursLeagueSlot)] = team(3);
    seed[24] = 255;
    seed[25] = team(3);
    seed[30] = 1234;
    seed[62] = team(40);
    seed[67] = 0x119;
    ResetHonoursRoll();
    SeedHonoursEntry(seed.data());
    const HonoursEntry& e = HonoursRoll[0];
    EXPECT_EQ(e[HonoursWinnerByte(4)], 17);
    EXPECT_EQ(e[HonoursRunnerUpByte(4)], 255);
    EXPECT_EQ(e[HonoursWinnerByte(kHonoursLeagueSlot)], 3);
    EXPECT_EQ(e[24], 255);
    EXPECT_EQ(LoadU32(e.data() + 28), 3u);
    EXPECT_EQ(LoadU32(e.data() + 48), 1234u);
    EXPECT_EQ(e[170], 40);
    EXPECT_EQ(e[175], 0x19);
    EXPECT_EQ(SeedCupWinner(seed.data(), 4), 17);
    EXPECT_EQ(SeedCupWinner(seed.data(), 5), 255);
}

// A new game seeds entry 0 and shifts it to last season's place; fifty shifts in all and it is gone.
TEST_F(HonoursRollTest, TheSeededSeasonLeavesTheRollAfterFiftyShifts) {
    SeasonCalendar.PlayedNation = 0;
    std::array<int16_t, 70> seed{};
    seed.fill(-1);
    seed[HonoursWinnerByte(kHonoursLeagueSlot)] = static_cast<int16_t>(TeamTable[0][5]);
    seed[30] = 777;
    ResetHonoursRoll();
    SeedHonoursEntry(seed.data());
    const HonoursEntry seeded = HonoursRoll[0];
    // Making the empty entry resets the whole roll, so the seeded entry is saved before this and
    // put back after it.
    const HonoursEntry empty = [] {
        ResetHonoursRoll();
        return HonoursRoll[0];
    }();
    HonoursRoll[0] = seeded;
    // After shift s the seeded season is in entry s. At shift 50 no index matches any more, so the
    // whole roll must be empty.
    for (int shift = 1; shift <= kHonoursSeasons; ++shift) {
        ShiftHonoursRoll();
        for (int e = 0; e < kHonoursSeasons; ++e)
            ASSERT_EQ(HonoursRoll[static_cast<size_t>(e)], e == shift ? seeded : empty) << shift << " " << e;
    }
}

TEST_F(HonoursRollTest, ClubHistoriesStartUnplacedWithEmptySeasonLists) {
    AddClub(0);
    AddSmallClub(1);
    ClubRecords[0][kSeasonBookingListOffset] = 4;
    InitClubHistories();
    EXPECT_EQ(GetClubHistoryRank(0, 0), 31);
    EXPECT_EQ(GetClubHistoryRank(0, 9), 31);
    const uint8_t* goals = ClubRecords[0].data() + kSeasonGoalListOffset;
    for (int half = 0; half < 2 * kSeasonGoalRows; ++half) {
        ASSERT_EQ(LoadU16(goals + 8 * half), 0xFFFFu);
        ASSERT_EQ(goals[8 * half + 2], 0xFF);
        // Bit 7 of this byte is left out of the check; the other seven must be set.
        ASSERT_EQ(goals[8 * half + 3] & 0x7F, 0x7F);
        ASSERT_EQ(goals[8 * half + 7], 0xFF);
    }
    EXPECT_EQ(ClubRecords[0][kSeasonBookingListOffset], 0xFF);
    EXPECT_EQ(ClubRecords[0][kSeasonMatchCountersOffset + 39], 0);
}

} // namespace
