// Three seasons of each nation's generated game with a human manager in charge of a club of the lowest
// division, each day as the day advance plays it: the season's invariants hold after every day, and
// however his cup ties, the weather and the season's opener move the league fixtures, every pair of a
// division meets once at each ground.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "headless/frontend.h"
#include "query/humanbusiness.h"
#include "query/seasonentry.h"
#include "season/calendar.h"
#include "season/leaguetable.h"
#include "support/daywalker.h"
#include "support/generatedgame.h"
#include "support/seasonchecks.h"

namespace {

using LeagueDays = std::map<std::pair<uint32_t, uint32_t>, uint32_t>;

// The day of each league fixture, by its clubs.
LeagueDays DaysOfLeagueFixtures() {
    LeagueDays days;
    for (const FixtureRecord& f : FixtureTable)
        if (Read(f, FixtureBits::DayNo) != kEmptyFixtureDay && Read(f, FixtureBits::Comp) == kCompLeague)
            days[{Read(f, FixtureBits::Home), Read(f, FixtureBits::Away)}] = Read(f, FixtureBits::DayNo);
    return days;
}

int Moved(const LeagueDays& before, const LeagueDays& after) {
    int moved = 0;
    for (const auto& [clubs, day] : after) {
        const auto it = before.find(clubs);
        moved += it != before.end() && it->second != day ? 1 : 0;
    }
    return moved;
}

class HumanSeasonsTest : public GeneratedGameTest {};

TEST_P(HumanSeasonsTest, EveryPairMeetsOnceAtEachGround) {
    HeadlessNewGame(Nation(), 5);
    const int16_t club = DivisionList[Nation() == 1 ? 3 : 4][0];
    HeadlessTakeCharge(1, club);
    HeadlessStartOfPlay();
    ASSERT_EQ(TBX_FindHumanClub(1), club);

    DayWalker walker;
    walker.SetDayStep(TBX_DoDay);
    walker.AddBeforeDay([](DayWalker&) {
        TBX_ClearDailyTransferLists();
        HeadlessOrderTodaysFixtures();
        HeadlessPlayTodaysMatches();
    });
    AddSeasonChecks(walker);
    walker.AddInvariant("league fixtures balanced", [](const DayWalker&) {
        std::string why;
        if (!LeagueFixturesBalanced(&why)) ADD_FAILURE() << why;
        return why.empty();
    });
    // How many league fixtures each season's moves took to another day, counted as the season turns.
    LeagueDays laidOut;
    std::vector<int> moved;
    walker.AddSeasonStart([&laidOut](DayWalker&) { laidOut = DaysOfLeagueFixtures(); });
    walker.AddProcessWatch([&](DayWalker&, const char* process, int16_t) {
        if (std::string_view(process) == "SettleUnplayedPlayOffFinals")
            moved.push_back(Moved(laidOut, DaysOfLeagueFixtures()));
    });
    int humanDays = 0;
    walker.AddBeforeDay([&humanDays](DayWalker&) { humanDays += TBX_FindHumanClub(1) >= 0 ? 1 : 0; });
    walker.WalkSeasons(3);
    EXPECT_FALSE(walker.Failed());
    ASSERT_EQ(moved.size(), 3u);
    for (int m : moved) EXPECT_GT(m, 0);
    // He kept a club through most of it (a board may sack him, and nobody answers a job offer here).
    EXPECT_GT(humanDays, 365);
}

INSTANTIATE_TEST_SUITE_P(EachNation, HumanSeasonsTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Nation" + std::to_string(info.param);
                         });

} // namespace
