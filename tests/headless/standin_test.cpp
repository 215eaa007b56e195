#include "headless/standin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/smalltables.h"
#include "season/calendar.h"
#include "season/fixtures.h"
#include "season/leaguetable.h"
#include "support/daywalker.h"
#include "support/seasonchecks.h"
#include "support/world.h"

namespace {

class StandInTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        ClearStandInPlayedCount();
    }
};

// Today's fixtures of every competition, in table order, each once; other days stay as they are.
TEST_F(StandInTest, PlaysEachOfTodaysFixturesOnceInTableOrder) {
    World world = BuildWorld({.nation = 1, .squadSize = 0, .statTables = false});
    const int16_t a = world.divisions[0][0], b = world.divisions[0][1], c = world.divisions[1][0];
    InsertFixture(5, kCompLeague, a, b, 0);
    InsertFixture(5, CupCode(0, 0, 0), c, a, 0);
    InsertFixture(5, kCompSpecial, 3, 7, 1);
    InsertFixture(6, kCompLeague, b, a, 0);
    SeasonCalendar.DayNo = 5;

    std::vector<int16_t> played;
    int16_t fixture = -1;
    while (StandInPlayMatchDay(&fixture) == 1) {
        played.push_back(fixture);
        ASSERT_LE(played.size(), 3u);
    }
    EXPECT_EQ(played, (std::vector<int16_t>{0, 1, 2}));
    EXPECT_EQ(StandInPlayedCount(), 3);
    for (int16_t i : played) {
        EXPECT_LT(GetFixtureHomeGoals(i), 5) << i;
        EXPECT_LT(GetFixtureAwayGoals(i), 4) << i;
    }
    EXPECT_EQ(GetFixtureHomeGoals(3), kUnplayedGoals);
    EXPECT_EQ(GetFixtureAwayGoals(3), kUnplayedGoals);

    // Only the league match counts in the standings.
    EXPECT_EQ(LeagueStanding[static_cast<size_t>(a)].Played, 1);
    EXPECT_EQ(LeagueStanding[static_cast<size_t>(b)].Played, 1);
    EXPECT_EQ(LeagueStanding[static_cast<size_t>(c)].Played, 0);
    EXPECT_EQ(LeagueStanding[static_cast<size_t>(a)].HomeFor, GetFixtureHomeGoals(0));
    EXPECT_EQ(LeagueStanding[static_cast<size_t>(b)].AwayFor, GetFixtureAwayGoals(0));
    EXPECT_TRUE(StandingsMatchPlayedFixtures());
}

TEST_F(StandInTest, ADayWithoutFixturesIsDoneAtOnce) {
    BuildWorld({.nation = 1, .squadSize = 0, .statTables = false});
    InsertFixture(9, kCompLeague, 0, 1, 0);
    SeasonCalendar.DayNo = 8;
    int16_t fixture = -7;
    EXPECT_EQ(StandInPlayMatchDay(&fixture), 0);
    EXPECT_EQ(fixture, -7);
    EXPECT_EQ(StandInPlayedCount(), 0);
}

// Two whole seasons of each nation's leagues through the turn of the season: every fixture is played
// once on its day, and the standings are always those of the played fixtures.
TEST_F(StandInTest, WholeSeasonsKeepTheFixturesAndTheStandingsInStep) {
    for (int8_t nation = 0; nation < 2; ++nation) {
        SCOPED_TRACE("nation " + std::to_string(nation));
        ResetDatabaseState();
        BuildWorld({.nation = nation, .squadSize = 0, .statTables = false, .seed = 3u + nation});
        DayWalker walker;
        walker.AddSeasonStart(LayOutFirstSeason);
        walker.AddBeforeDay([](DayWalker&) { StandInPlayToday(); });
        AddSeasonChecks(walker);
        walker.WalkSeasons(2);
        EXPECT_FALSE(walker.Failed());
        EXPECT_EQ(SeasonCalendar.SeasonNumber, 2);
    }
}

} // namespace
