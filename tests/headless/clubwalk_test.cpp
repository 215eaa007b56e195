// The walk over one club's players reads a copy of every player's club: through real days of a real
// game, with its transfers and loans, and across a save and a load, it gives what a fresh read of every
// record gives.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "database/player.h"
#include "headless/frontend.h"
#include "query/savegame.h"
#include "query/seasonentry.h"
#include "season/transfers.h"
#include "support/daywalker.h"
#include "support/generatedgame.h"

namespace {

int g_moves = 0;

void CountMove(const TransferEvent&) {
    ++g_moves;
}

class ClubWalkTest : public GeneratedGameTest {
protected:
    void SetUp() override {
        GeneratedGameTest::SetUp();
        g_moves = 0;
        SetTransferWatch(CountMove);
    }
    void TearDown() override {
        SetTransferWatch(nullptr);
        GeneratedGameTest::TearDown();
    }
};

// Every club's walk, in order, against the players a read of each record puts in it.
bool WalkMatchesRecords(std::string* why) {
    if (!PlayerClubShadowInStep()) {
        *why = "the copy of the clubs differs from the records";
        return false;
    }
    std::array<std::vector<int16_t>, 256> fresh;
    for (int32_t p = 0; p < PlayerTotal; ++p) {
        const auto player = static_cast<int16_t>(p);
        fresh[static_cast<size_t>(GetPlayerClub(player))].push_back(player);
    }
    for (int32_t club = 0; club < 256; ++club) {
        std::vector<int16_t> walked;
        for (int16_t p = NextPlayerOfClub(club, 0); p >= 0; p = NextPlayerOfClub(club, p + 1))
            walked.push_back(p);
        if (walked != fresh[static_cast<size_t>(club)]) {
            *why = "club " + std::to_string(club) + " walks " + std::to_string(walked.size()) +
                   " players, its records hold " + std::to_string(fresh[static_cast<size_t>(club)].size());
            return false;
        }
    }
    return true;
}

TEST_P(ClubWalkTest, TheCopyOfTheClubsStaysInStepDayByDay) {
    std::string why;
    HeadlessNewGame(Nation(), 21);
    EXPECT_TRUE(WalkMatchesRecords(&why)) << "after the new game: " << why;
    HeadlessStartOfPlay();
    EXPECT_TRUE(WalkMatchesRecords(&why)) << "after the start of play: " << why;

    const auto walkDays = [&](int64_t days) {
        DayWalker walker;
        walker.SetDayStep(TBX_DoDay);
        walker.AddBeforeDay([](DayWalker&) { HeadlessPlayTodaysMatches(); });
        walker.AddInvariant("club walk", [&](const DayWalker&) {
            const bool holds = WalkMatchesRecords(&why);
            EXPECT_TRUE(holds) << why;
            return holds;
        });
        walker.WalkDays(days);
        EXPECT_FALSE(walker.Failed());
    };
    walkDays(200);
    const std::vector<uint8_t> save = BuildDataBlockFile(SavedGameBlocks, "SAV0");
    const int movesBeforeSave = g_moves;
    walkDays(200);
    // The days walked moved players between clubs, before the save and after it.
    EXPECT_GT(movesBeforeSave, 0);
    EXPECT_GT(g_moves, movesBeforeSave);

    // The saved records come back whole over the later ones, with the same player counts.
    StagedBlocks staged;
    ASSERT_EQ(ParseDataBlockFile(SavedGameBlocks, save, "SAV0", staged), 0);
    CommitBlocks(SavedGameBlocks, staged);
    EXPECT_TRUE(WalkMatchesRecords(&why)) << "after the load: " << why;
    walkDays(30);

    // A new game over the played one.
    HeadlessNewGame(static_cast<int8_t>(1 - Nation()), 22);
    EXPECT_TRUE(WalkMatchesRecords(&why)) << "after a second new game: " << why;
}

INSTANTIATE_TEST_SUITE_P(EachNation, ClubWalkTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Nation" + std::to_string(info.param);
                         });

} // namespace
