/*
 * Exercises how a called-off league match gets a new day, both through RescheduleFixture on its
 * own and through PostponeWaterloggedFixtures, which decides by chance and then moves the match.
 * The two share the fixture table, SeasonCalendar and the game's random numbers, so the tests set
 * up all three before a call. RescheduleFixture adds a later copy and leaves the old entry in
 * place, while after PostponeWaterloggedFixtures only the moved match remains. Tests of chance
 * either search for a seed that hits or count hits over many trials.
 */
#include "season/postpone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "platform/random.h"
#include "season/fixtures.h"
#include "support/database.h"
#include "support/fatal.h"
#include "support/messageboxes.h"

namespace {

class PostponeTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        SeasonCalendar.DayNo = 150;
        SeasonCalendar.Month = 11;
        // With the match on day 150, this leaves days 151 to 300 as the ones it can move to.
        SeasonCalendar.Finalday = 300;
        for (int16_t club = 0; club < 4; ++club) AddClub(club);
    }

    static void SetStands(int16_t club, int32_t a, int32_t b, int32_t c, int32_t d) {
        SetClubStyle0(club, a);
        SetClubStyle1(club, b);
        SetClubStyle2(club, c);
        SetClubStyle3(club, d);
    }

    // The day of the league match of clubs 0 and 1, the first in the table.
    static int32_t DayOfTheMatch() {
        // The table is in day order and ends at the first empty day. While both the old entry and
        // its copy exist this finds the old one, so it suits only tests where the old entry has
        // been deleted.
        for (int16_t i = 0; i < kFixtureCount && GetFixtureDayNo(i) != kEmptyFixtureDay; ++i)
            if (GetFixtureComp(i) == kCompLeague && GetFixtureHome(i) == 0 && GetFixtureAway(i) == 1)
                return GetFixtureDayNo(i);
        return -1;
    }

    // The day of its copy after day 150.
    static int32_t DayOfTheCopy() {
        // The away club is not checked. That is enough because the busy days around it are filled
        // with cup matches, which the competition test skips.
        for (int16_t i = 0; i < kFixtureCount && GetFixtureDayNo(i) != kEmptyFixtureDay; ++i)
            if (GetFixtureComp(i) == kCompLeague && GetFixtureHome(i) == 0 && GetFixtureDayNo(i) > 150)
                return GetFixtureDayNo(i);
        return -1;
    }

    // Stops above day 150, so that no busy day sorts ahead of the match and index 0 stays the one
    // to move. EveryNthDay(296, 4), for example, runs 296, 292 and so on down to 152.
    static std::vector<int32_t> EveryNthDay(int32_t from, int32_t step) {
        std::vector<int32_t> days;
        for (int32_t day = from; day > 150; day -= step) days.push_back(day);
        return days;
    }
    MessageBoxCapture boxes_;
};

// The expected days fit a search for five free days in a row, then three, then one, taking the
// latest run and its middle. With 296 busy and 297 to 300 free there is no run of five, so the
// last three days, 298 to 300, give 299.
TEST_F(PostponeTest, TheMiddleOfTheLatestFreeRun) {
    struct {
        std::vector<int32_t> busy; // days on which club 0 or 1 has a competitive fixture
        int32_t expected;
    } cases[] = {
        {{}, 298},                   // both free up to and including Finalday
        {{300, 299}, 296},           // the run of five is 294 .. 298
        {{297, 291, 285, 279}, 294}, // the latest run of five is 292 .. 296
        {EveryNthDay(296, 4), 299},  // runs of four at most: the middle of 298 .. 300
        {EveryNthDay(300, 2), 299},  // single days only
        {EveryNthDay(299, 2), 300},
    };
    for (const auto& c : cases) {
        ClearFixturesAndStandings();
        InsertFixture(150, kCompLeague, 0, 1, 0);
        bool home = true;
        for (int32_t day : c.busy) {
            // Busy days alternate between club 0 at home to 3 and club 1 away to 2, so a search
            // that looked at only one of the two clubs would find false free days.
            InsertFixture(day, CupCode(1, 0, 2), home ? 0 : 2, home ? 3 : 1, 0);
            home = !home;
        }
        RescheduleFixture(150, 0);
        EXPECT_EQ(DayOfTheCopy(), c.expected) << c.busy.size();
        EXPECT_EQ(GetFixtureDayNo(0), 150); // the caller deletes the old one
    }
}

TEST_F(PostponeTest, OnlyIsolatedFreeDaysLeftGivesTheLatest) {
    // Days 200 and 230 are the only free ones and have no free neighbours, so neither a run of
    // five nor one of three exists.
    for (int32_t day = 151; day <= 300; ++day)
        if (day != 200 && day != 230) InsertFixture(day, CupCode(0, 0, 0), day % 2 ? 0 : 1, 2, 0);
    InsertFixture(150, kCompLeague, 0, 1, 1);
    // The match was inserted last but sorts in by day, so its index is looked up rather than
    // assumed.
    int32_t i = 0;
    while (GetFixtureDayNo(static_cast<int16_t>(i)) != 150) ++i;
    RescheduleFixture(150, i);
    int16_t at = 0;
    while (at < kFixtureCount && !(GetFixtureComp(at) == kCompLeague && GetFixtureDayNo(at) != 150)) ++at;
    ASSERT_LT(at, kFixtureCount);
    EXPECT_EQ(GetFixtureDayNo(at), 230);
    // The copy must carry over the neutral flag, which is set to 1 here so that a lost flag would
    // show.
    EXPECT_EQ(GetFixtureNeutral(at), 1);
    EXPECT_EQ(GetFixtureHomeGoals(at), 15);
}

TEST_F(PostponeTest, FriendliesAndSpecialMatchesLeaveADayFree) {
    InsertFixture(150, kCompLeague, 0, 1, 0);
    for (int32_t day = 151; day <= 300; ++day)
        InsertFixture(day, day % 2 ? kCompFriendly : kCompSpecial, 0, 1, 0);
    RescheduleFixture(150, 0);
    // Day 298 already holds a special match, so only the moved league match can make this lookup
    // succeed. It is the middle of 296 to 300, as if the table were empty.
    EXPECT_NE(FindCompetitiveFixtureOnDay(0, 298), -1);
}

TEST_F(PostponeTest, NoFreeDayEndsTheRun) {
    InsertFixture(150, kCompLeague, 0, 1, 0);
    for (int32_t day = 151; day <= 300; ++day) InsertFixture(day, kCompLeague, day % 2 ? 0 : 1, 3, 0);
    // Set apart from the match's own day, so the message shows which of the two numbers it prints.
    SeasonCalendar.DayNo = 149;
    EXPECT_FATAL(RescheduleFixture(150, 0), "^no more fixture space on DayNo: '149'\n"
                                            "no more fixture Finalday Postdate: '300,150'\n"
                                            "Competition Day Club Club Score Score: '0,150,0,1,15,15'\n");
    // Runs in a child process, so the exit leaves this test's table alone. The closing $ demands
    // that only the first two lines reach the error output, without the line about the match.
    EXPECT_EXIT(RescheduleFixture(150, 0), ::testing::ExitedWithCode(1),
                "^no more fixture space on DayNo: '149'\nno more fixture Finalday Postdate: '300,150'\n$");
    // The match is now on the last day itself, which leaves no later day to search at all.
    SeasonCalendar.Finalday = 150;
    EXPECT_FATAL(RescheduleFixture(150, 0), "^no more fixture space");
}

// Months 10, 11, 0 and 1 qualify, with 9 and 2 as the neighbours just outside. Style 4 can still
// be called off and 5 cannot.
TEST_F(PostponeTest, OnlyWinterLeagueMatchesAtHomeOnPoorGroundsAreCalledOff) {
    struct {
        int16_t month;
        int32_t comp;
        int32_t neutral;
        int32_t style; // all four stands
        bool canBePostponed;
    } cases[] = {
        {10, kCompLeague, 0, 0, true},       {11, kCompLeague, 0, 4, true},
        {0, kCompLeague, 0, 2, true},        {1, kCompLeague, 0, 0, true},
        {2, kCompLeague, 0, 0, false},       {9, kCompLeague, 0, 0, false},
        {6, kCompLeague, 0, 0, false},       {11, kCompLeague, 1, 0, false},
        {11, kCompLeague, 0, 5, false},      {11, kCompLeague, 0, 7, false},
        {11, CupCode(0, 0, 2), 0, 0, false}, {11, kCompPlayOffFirstLeg, 0, 0, false},
        {11, kCompFriendly, 0, 0, false},    {11, kCompSpecial, 0, 0, false},
    };
    for (const auto& c : cases) {
        SeasonCalendar.Month = c.month;
        SetStands(0, c.style, c.style, c.style, c.style);
        bool moved = false;
        // A true row needs one hit among the 300 seeds, a false row needs all of them to miss. The
        // seeds are fixed, so the outcome is the same on each run.
        for (uint32_t seed = 1; seed <= 300 && !moved; ++seed) {
            SeedGameRandom(seed);
            ClearFixturesAndStandings();
            InsertFixture(150, c.comp, 0, 1, c.neutral);
            PostponeWaterloggedFixtures();
            moved = GetFixtureDayNo(0) != 150;
        }
        EXPECT_EQ(moved, c.canBePostponed) << c.month << " " << c.comp << " " << c.neutral << " " << c.style;
    }
}

// The mean is rounded down: 1, 2, 3, 4 gives 10 / 4 = 2, so 1000 / 3 = 333. Stands of 7, 7, 5, 0
// give 19 / 4 = 4 and 200, which shows that the mean counts and not the best stand.
TEST_F(PostponeTest, PoorerGroundsLoseMoreMatches) {
    struct {
        int32_t styles[4];
        int expectedIn20000; // 5 % times one in (mean style + 1)
    } cases[] = {{{0, 0, 0, 0}, 1000}, {{4, 4, 4, 4}, 200}, {{1, 2, 3, 4}, 333}, {{7, 7, 5, 0}, 200}};
    SeedGameRandom(7);
    for (const auto& c : cases) {
        SetStands(0, c.styles[0], c.styles[1], c.styles[2], c.styles[3]);
        int postponed = 0;
        for (int trial = 0; trial < 20000; ++trial) {
            ClearFixturesAndStandings();
            InsertFixture(150, kCompLeague, 0, 1, 0);
            PostponeWaterloggedFixtures();
            postponed += DayOfTheMatch() != 150 ? 1 : 0;
        }
        // A quarter either way is far wider than chance would stray: for 200 expected hits the
        // usual spread is about 14 and the margin is 50.
        EXPECT_NEAR(postponed, c.expectedIn20000, c.expectedIn20000 / 4) << c.styles[0];
    }
}

TEST_F(PostponeTest, ACalledOffMatchMovesWithNewsForTheHomeClubAndCanBeCalledOffAgain) {
    SetStands(0, 0, 0, 0, 0);
    SetClubControl(0, 1);
    InsertFixture(150, kCompLeague, 2, 3, 0); // before it, and never called off
    SetStands(2, 7, 7, 7, 7);
    InsertFixture(150, kCompLeague, 0, 1, 0);
    InsertFixture(160, kCompLeague, 0, 2, 0);
    uint32_t seed = 1;
    // A miss leaves the match on day 150, so the table need not be rebuilt between seeds. The
    // limit of 1000 turns an endless loop into a failure.
    for (;; ++seed) {
        SeedGameRandom(seed);
        PostponeWaterloggedFixtures();
        if (DayOfTheMatch() != 150) break;
        ASSERT_LT(seed, 1000u);
    }
    EXPECT_EQ(DayOfTheMatch(), 298);
    EXPECT_EQ(GetFixtureHome(0), 2);
    // Index 1 held the called-off match; finding day 160 there proves that the old entry was
    // deleted and the later ones moved up.
    EXPECT_EQ(GetFixtureDayNo(1), 160);
    ASSERT_EQ(boxes_.Texts().size(), 1u);
    EXPECT_NE(boxes_.Texts()[0].find("waterlogged"), std::string::npos) << boxes_.Texts()[0];

    // The calendar has to move to the match's new day for it to come up again.
    SeasonCalendar.DayNo = 298;
    for (uint32_t again = 1;; ++again) {
        SeedGameRandom(again);
        PostponeWaterloggedFixtures();
        if (DayOfTheMatch() != 298) break;
        ASSERT_LT(again, 1000u);
    }
    EXPECT_EQ(DayOfTheMatch(), 300); // only 299 and 300 are left after 298
}

} // namespace
