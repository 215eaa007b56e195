// The stats of a full player are computed from his fields read in place, one by one or a sheet at a
// time; through real days of a real game every stat and potential of every player agrees with the
// plain path through the getters.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "database/attributes.h"
#include "database/player.h"
#include "headless/frontend.h"
#include "query/seasonentry.h"
#include "support/daywalker.h"
#include "support/generatedgame.h"

namespace {

class PlayerStatsTest : public GeneratedGameTest {};

// The first disagreement, or an empty text.
std::string FirstDisagreement() {
    for (int32_t p = 0; p < PlayerTotal; ++p) {
        const auto player = static_cast<int16_t>(p);
        const PlayerStatSheet sheet(player);
        for (int16_t k = 0; k < kStatCount; ++k) {
            if (sheet.Stat(k) != GetPlayerStatPlain(player, k))
                return "sheet of player " + std::to_string(p) + " stat " + std::to_string(k);
            const int16_t fast = GetPlayerStat(player, k);
            const int16_t plain = GetPlayerStatPlain(player, k);
            if (fast != plain)
                return "player " + std::to_string(p) + " stat " + std::to_string(k) + ": " +
                       std::to_string(fast) + " against " + std::to_string(plain);
            for (int16_t age : {0, 4, 19}) {
                const int16_t plainPotential = GetPlayerStatPotentialPlain(player, k, age);
                if (GetPlayerStatPotential(player, k, age) != plainPotential ||
                    sheet.Potential(k, age) != plainPotential)
                    return "player " + std::to_string(p) + " potential " + std::to_string(k) + " at " +
                           std::to_string(age);
            }
        }
    }
    return "";
}

TEST_P(PlayerStatsTest, FastStatsAgreeWithTheGettersThroughRealDays) {
    HeadlessNewGame(Nation(), 31);
    ASSERT_GT(FullPlayerCount, 0);
    ASSERT_GT(PlayerTotal, FullPlayerCount); // extra players take the plain path
    EXPECT_EQ(FirstDisagreement(), "") << "after the new game";
    HeadlessStartOfPlay();

    DayWalker walker;
    walker.SetDayStep(TBX_DoDay);
    walker.AddBeforeDay([](DayWalker&) { HeadlessPlayTodaysMatches(); });
    int day = 0;
    walker.AddInvariant("stats agree", [&](const DayWalker&) {
        // Training, appearances and ages move day by day; a full comparison every tenth day.
        if (++day % 10 != 0) return true;
        const std::string why = FirstDisagreement();
        EXPECT_EQ(why, "") << "on day " << day;
        return why.empty();
    });
    walker.WalkDays(120);
    EXPECT_FALSE(walker.Failed());
    EXPECT_EQ(day, 120);
}

INSTANTIATE_TEST_SUITE_P(EachNation, PlayerStatsTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Nation" + std::to_string(info.param);
                         });

} // namespace
