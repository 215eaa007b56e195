#include "headless/standin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "platform/random.h"
#include "query/seasonentry.h"
#include "season/cups.h"
#include "season/fixtures.h"
#include "season/honours.h"
#include "season/leaguetable.h"
#include "season/squadlist.h"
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

// Cup matches as the match day leaves them for their ties: a level match of a round that replays its
// draws is replayed, the replay and a two-legged tie level on away goals go to a shoot-out (flagged on
// the fixture), a first leg decides nothing and a second leg counts the first leg's goals.
TEST_F(StandInTest, CupMatchesSettleTheirTies) {
    BuildWorld({.nation = 0, .squadSize = 0, .statTables = false});
    const uint16_t a = 1, b = 2;
    auto play = [](int16_t day, std::initializer_list<int> draws) {
        SeasonCalendar.DayNo = day;
        SeasonCalendar.DaysSinceLeagueStart = day;
        const std::vector<int> script(draws);
        ScriptGameRandom(script);
        StandInPlayToday();
        EXPECT_EQ(ScriptedDrawsLeft(), 0);
    };
    auto place = [](int cup, int round, int k) {
        return CupTable[static_cast<size_t>(cup)][static_cast<size_t>(round)][static_cast<size_t>(k)][0];
    };
    auto penalties = [](int16_t i) { return Read(*GetFixtureRecord(i), FixtureBits::Penalties); };
    auto index = [](int32_t day, int32_t comp) {
        for (int16_t i = 0; i < kFixtureCount; ++i)
            if (GetFixtureDayNo(i) == day && GetFixtureComp(i) == comp) return i;
        return int16_t{-1};
    };

    // Cup 0's round 3: 1-1, replayed ten days on with the clubs swapped; 2-2 there, and 2-3 on penalties.
    CupTable[0][3][0] = {a, kCupTableEmpty, kCupTableEmpty, kCupTableEmpty};
    CupTable[0][3][1] = {b, kCupTableEmpty, kCupTableEmpty, kCupTableEmpty};
    InsertFixture(5, CupCode(0, 0, 3), a, b, 0);
    play(5, {1, 1});
    const int16_t replay = index(15, CupCode(0, 1, 3));
    ASSERT_GE(replay, 0);
    EXPECT_EQ(GetFixtureHome(replay), b);
    EXPECT_EQ(penalties(index(5, CupCode(0, 0, 3))), 0);
    play(15, {2, 2, 0, 1});
    EXPECT_EQ(place(0, 3, 0), a);
    EXPECT_EQ(place(0, 3, 1), kCupTableEmpty);
    EXPECT_EQ(penalties(replay), 1);

    // Cup 1's round 0 over two legs: 1-0 to a at home, 2-1 to b at home: a goes through on its away goal.
    CupTable[1][0][0] = {a, kCupTableEmpty, kCupTableEmpty, kCupTableEmpty};
    CupTable[1][0][1] = {b, kCupTableEmpty, kCupTableEmpty, kCupTableEmpty};
    InsertFixture(20, CupCode(1, 0, 0), a, b, 0);
    InsertFixture(34, CupCode(1, 1, 0), b, a, 0);
    play(20, {1, 0});
    EXPECT_EQ(place(1, 0, 1), b);
    play(34, {2, 1});
    EXPECT_EQ(place(1, 0, 0), a);
    EXPECT_EQ(place(1, 0, 1), kCupTableEmpty);
    EXPECT_EQ(penalties(index(34, CupCode(1, 1, 0))), 0);

    // The same round, 1-1 in both legs: level on away goals too, so b wins 5-4 on penalties at home.
    CupTable[1][0][2] = {3, kCupTableEmpty, kCupTableEmpty, kCupTableEmpty};
    CupTable[1][0][3] = {4, kCupTableEmpty, kCupTableEmpty, kCupTableEmpty};
    InsertFixture(40, CupCode(1, 0, 0), 3, 4, 0);
    InsertFixture(54, CupCode(1, 1, 0), 4, 3, 0);
    play(40, {1, 1});
    play(54, {1, 1, 3, 2});
    EXPECT_EQ(place(1, 0, 2), kCupTableEmpty);
    EXPECT_EQ(place(1, 0, 3), 4);
    EXPECT_EQ(penalties(index(54, CupCode(1, 1, 0))), 1);
}

struct GoalHalf {
    int16_t scorer;
    int minute;
    int side;
    int comp;
};

// The goal halves at the offset (0 for, 8 against) of the club's season list, up to the first free one.
std::vector<GoalHalf> GoalList(int16_t club, int half) {
    std::vector<GoalHalf> goals;
    const uint8_t* list = GetClubRecord(club)->data() + kSeasonGoalListOffset;
    for (int row = 0; row < kSeasonGoalRows; ++row) {
        const uint8_t* at = list + 16 * row + half;
        if (LoadU16(at) == 0xFFFF) break;
        goals.push_back({static_cast<int16_t>(LoadU16(at)), at[2], at[3] >> 7, at[7]});
    }
    return goals;
}

class StandInAfterMatchTest : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        world_ = BuildWorld({.nation = 1, .divisions = 1, .squadSize = 20});
        for (int16_t club : world_.divisions[0]) {
            ClearClubGoalList(static_cast<int16_t>(GetClubSlot(club)));
            ClearClubBookings(static_cast<int16_t>(GetClubSlot(club)));
            TBX_SelectClubTeam(club, 5);
        }
    }
    // The players wearing shirts 1 .. 11.
    static std::vector<int16_t> Eleven(int16_t club) {
        std::vector<int16_t> eleven(11, -1);
        BuildSquadList(club);
        for (int16_t p : SquadList)
            if (p >= 0 && GetPlayerShirt(p) >= 1 && GetPlayerShirt(p) <= 11)
                eleven[static_cast<size_t>(GetPlayerShirt(p) - 1)] = p;
        return eleven;
    }
    World world_;
};

// A side that fielded its eleven gets its players' reports (the substitutes' too, unrated), and both
// clubs' season lists get the goals: scored by the eleven's outfield players, in minute order, with the
// side and the competition.
TEST_F(StandInAfterMatchTest, BothSidesGetReportsAndGoals) {
    const int16_t home = world_.divisions[0][0], away = world_.divisions[0][1];
    InsertFixture(0, kCompLeague, home, away, 0);
    int16_t fixture = -1;
    for (int tries = 0; tries < 50; ++tries) {
        ASSERT_EQ(StandInPlayMatchDay(&fixture), 1);
        if (GetFixtureHomeGoals(fixture) > 0 && GetFixtureAwayGoals(fixture) > 0) break;
        // A goalless side shows less: play the fixture again from scratch.
        Write(FixtureTable[0], FixtureBits::HomeGoals, kUnplayedGoals);
        Write(FixtureTable[0], FixtureBits::AwayGoals, kUnplayedGoals);
        for (int16_t club : {home, away}) ClearClubGoalList(static_cast<int16_t>(GetClubSlot(club)));
    }
    ASSERT_GT(GetFixtureHomeGoals(fixture), 0);
    ASSERT_GT(GetFixtureAwayGoals(fixture), 0);

    const std::array<int16_t, 2> clubs = {home, away};
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE("side " + std::to_string(side));
        const std::vector<int16_t> eleven = Eleven(clubs[static_cast<size_t>(side)]);
        const uint8_t* reports =
            FixtureTable[0].data() + (side == 0 ? kFixtureHomeReports : kFixtureAwayReports);
        int reportedGoals = 0, best = 0;
        for (int slot = 0; slot < kFixtureReportsPerSide; ++slot) {
            const auto player = static_cast<int16_t>(LoadU16(reports + 6 * slot));
            const uint32_t word = LoadU16(reports + 6 * slot + 2);
            if (slot >= 11) {
                const int substitutes = DivisionRules[1][0].substitutes;
                EXPECT_EQ(player >= 0, slot < 11 + substitutes) << slot;
                EXPECT_EQ(word & 0x7F, 0u);
                continue;
            }
            EXPECT_EQ(player, eleven[static_cast<size_t>(slot)]);
            EXPECT_GE(word & 0x7F, 40u);
            reportedGoals += static_cast<int>((word >> 7) & 0x1F);
            best += (word >> 15) & 1;
        }
        EXPECT_EQ(best, 1);
        const int32_t goals = side == 0 ? GetFixtureHomeGoals(fixture) : GetFixtureAwayGoals(fixture);
        EXPECT_EQ(reportedGoals, goals);

        const std::vector<GoalHalf> scored = GoalList(clubs[static_cast<size_t>(side)], 0);
        ASSERT_EQ(static_cast<int32_t>(scored.size()), goals);
        for (size_t g = 0; g < scored.size(); ++g) {
            EXPECT_NE(std::find(eleven.begin() + 1, eleven.end(), scored[g].scorer), eleven.end());
            EXPECT_EQ(scored[g].side, side);
            EXPECT_EQ(scored[g].comp, kCompLeague);
            if (g > 0) {
                EXPECT_LE(scored[g - 1].minute, scored[g].minute);
            }
        }
        const std::vector<GoalHalf> against = GoalList(clubs[static_cast<size_t>(side)], 8);
        ASSERT_EQ(against.size(), GoalList(clubs[static_cast<size_t>(1 - side)], 0).size());
    }
}

// Each side is picked for the match as the match preparation picks it; friendlies and internationals
// keep no reports and reach no season lists, and a club that cannot field an eleven plays without them.
TEST_F(StandInAfterMatchTest, FriendliesInternationalsAndASideWithoutItsElevenKeepNothing) {
    const auto& clubs = world_.divisions[0];
    const int16_t a = clubs[0], b = clubs[1], c = clubs[2], d = clubs[3], e = clubs[4];
    // A gap in d's team is filled at the match; c keeps ten players.
    BuildSquadList(d);
    for (int16_t p : SquadList)
        if (p >= 0 && GetPlayerShirt(p) == 7) SetPlayerShirt(p, 0);
    BuildSquadList(c);
    int kept = 0;
    for (int16_t p : SquadList)
        if (p >= 0 && GetPlayerPositionOrManager(p) != 13 && ++kept > 10) SetPlayerClub(p, 255);
    InsertFixture(0, kCompFriendly, a, b, 0);
    InsertFixture(0, kCompSpecial, 4, 9, 1);
    InsertFixture(0, kCompLeague, c, a, 0);
    InsertFixture(0, kCompLeague, d, e, 0);
    StandInPlayToday();
    ASSERT_EQ(StandInPlayedCount(), 4);
    int16_t last = -1;
    for (int16_t i = 0; i < 4; ++i) {
        if (GetFixtureHome(i) == d) {
            last = i;
            continue;
        }
        for (int offset : {kFixtureHomeReports, kFixtureAwayReports})
            for (int slot = 0; slot < kFixtureReportsPerSide; ++slot)
                EXPECT_EQ(LoadU16(FixtureTable[static_cast<size_t>(i)].data() + offset + 6 * slot), 0xFFFFu)
                    << i;
    }
    ASSERT_GE(last, 0);
    EXPECT_GE(Eleven(d)[6], 0);
    // Only d and e's match reached the season lists.
    EXPECT_EQ(static_cast<int32_t>(GoalList(d, 0).size()), GetFixtureHomeGoals(last));
    EXPECT_EQ(static_cast<int32_t>(GoalList(e, 0).size()), GetFixtureAwayGoals(last));
    for (int16_t club : {a, b, c}) {
        EXPECT_TRUE(GoalList(club, 0).empty()) << club;
        EXPECT_TRUE(GoalList(club, 8).empty()) << club;
    }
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
