// Friendlies and the fixture helpers: the next cup and bench, cup-tied players, matches played, tours,
// the pre-season friendlies, the shuffle of a day's fixtures and the per-division club lists.
#include "season/friendlies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "platform/random.h"
#include "season/fixtures.h"
#include "support/database.h"
#include "support/fatal.h"
#include "support/world.h"

namespace {

struct Fixture {
    int32_t day, comp, home, away;
    bool operator==(const Fixture&) const = default;
};

std::vector<Fixture> FixturesOf(int32_t comp) {
    std::vector<Fixture> list;
    for (int16_t i = 0; i < kFixtureCount && GetFixtureDayNo(i) != kEmptyFixtureDay; ++i)
        if (GetFixtureComp(i) == comp)
            list.push_back({GetFixtureDayNo(i), GetFixtureComp(i), GetFixtureHome(i), GetFixtureAway(i)});
    return list;
}

class FriendliesTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        SeasonCalendar.PlayedNation = 0;
        SeasonCalendar.DayNo = 100;
        for (int16_t club = 0; club < 8; ++club) AddClub(club, {.nation = 0, .division = club / 4});
    }
};

// The next fixture decides: a cup match makes a player who played in that cup for another club
// cup-tied, a league match first makes nobody cup-tied.
TEST_F(FriendliesTest, TheNextFixtureDecidesTheCupAndWhoIsCupTied) {
    const int16_t p = AddFullPlayer({.club = 1});
    const int16_t own = AddFullPlayer({.club = 1});
    const int16_t fresh = AddFullPlayer({.club = 1});
    SetPlayerCupTied(p, 3, 2);
    SetPlayerCupTied(own, 1, 2);
    SetPlayerCupTied(fresh, 255, 2);
    InsertFixture(90, CupCode(2, 0, 1), 1, 2, 0); // played before today
    InsertFixture(100, kCompSpecial, 1, 2, 0);    // an international of nations 1 and 2
    InsertFixture(103, CupCode(2, 1, 3), 4, 1, 0);
    EXPECT_EQ(GetClubNextCup(1), 2);
    EXPECT_EQ(IsPlayerCupTied(p), 1);
    EXPECT_EQ(IsPlayerCupTied(own), 0);
    EXPECT_EQ(IsPlayerCupTied(fresh), 0);
    InsertFixture(101, kCompLeague, 1, 5, 0);
    EXPECT_EQ(GetClubNextCup(1), -1);
    EXPECT_EQ(IsPlayerCupTied(p), 0);
    EXPECT_EQ(GetClubNextCup(6), -1); // no fixture at all
}

TEST_F(FriendliesTest, TheBenchIsTheNextMatchsDivisionOrRound) {
    struct Case {
        const char* name;
        std::vector<Fixture> fixtures;
        int16_t club;
        int16_t bench;
    };
    const Case cases[] = {
        {"a premier-division league match", {{101, kCompLeague, 1, 2}}, 1, 5},
        {"a second-division league match", {{101, kCompLeague, 5, 6}}, 5, 3},
        {"no fixture left", {}, 1, 5},
        {"a cup 4 tie", {{101, CupCode(4, 0, 2), 5, 6}}, 5, 5},
        {"a cup 2 tie", {{101, CupCode(2, 0, 2), 1, 6}}, 1, 3},
        {"the season opener and a friendly passed over",
         {{101, kCompSeasonOpener, 1, 2}, {102, kCompFriendly, 3, 1}, {103, CupCode(3, 0, 0), 1, 7}},
         1,
         3},
        {"a play-off", {{101, kCompPlayOffFinal, 6, 5}}, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureTable.fill(EmptyFixtureRecord());
        for (const Fixture& f : c.fixtures) InsertFixture(f.day, f.comp, f.home, f.away, 0);
        EXPECT_EQ(GetClubNextMatchBench(c.club), c.bench);
    }
}

TEST_F(FriendliesTest, MatchesPlayedAndTheDaysATourNeeds) {
    InsertFixture(50, kCompLeague, 1, 2, 0);
    InsertFixture(60, CupCode(0, 0, 0), 3, 1, 0);
    InsertFixture(70, kCompFriendly, 1, 4, 0);
    InsertFixture(80, kCompSpecial, 1, 3, 0);
    InsertFixture(100, kCompLeague, 1, 4, 0); // today's does not count yet
    EXPECT_EQ(CountClubMatchesPlayed(1), 2);
    EXPECT_EQ(CountClubMatchesPlayed(3), 1);

    struct Case {
        int32_t day, comp;
        int16_t free;
    };
    for (Case c : {Case{100, kCompLeague, 0}, Case{113, kCompFriendly, 0}, Case{113, CupCode(5, 0, 1), 0},
                   Case{114, kCompLeague, 1}, Case{99, kCompLeague, 1}, Case{105, kCompSpecial, 1}}) {
        SCOPED_TRACE(std::to_string(c.day) + " " + std::to_string(c.comp));
        FixtureTable.fill(EmptyFixtureRecord());
        InsertFixture(c.day, c.comp, 2, 6, 0);
        EXPECT_EQ(CanArrangeFriendlyTour(6), c.free);
    }
}

// A tour from day 100: away at four hosts of the nation, 11, 8, 5 and 2 days on, none with another match
// within two days of its own.
TEST_F(FriendliesTest, ATourPlaysFourHostsAwayAwayFromTheirOtherMatches) {
    for (int16_t club = 124; club < 130; ++club) AddSmallClub(club, {.nation = 1});
    AddSmallClub(200, {.nation = 2});
    InsertFixture(110, kCompFriendly, 125, 126, 0);
    InsertFixture(104, CupCode(4, 0, 1), 127, 200, 0);
    SeedGameRandom(5);
    ArrangeFriendlyTour(3, 1);
    const std::vector<Fixture> tour = [] {
        std::vector<Fixture> list;
        for (const Fixture& f : FixturesOf(kCompFriendly))
            if (f.away == 3) list.push_back(f);
        return list;
    }();
    ASSERT_EQ(tour.size(), 4u);
    const int32_t days[] = {102, 105, 108, 111};
    std::set<int32_t> hosts;
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(tour[k].day, days[k]);
        EXPECT_GE(tour[k].home, 124);
        EXPECT_LT(tour[k].home, 130);
        hosts.insert(tour[k].home);
        for (int16_t i = 0; i < kFixtureCount && GetFixtureDayNo(i) != kEmptyFixtureDay; ++i) {
            const bool plays = GetFixtureHome(i) == tour[k].home || GetFixtureAway(i) == tour[k].home;
            if (plays && GetFixtureDayNo(i) != tour[k].day) {
                EXPECT_GT(std::abs(GetFixtureDayNo(i) - tour[k].day), 2) << tour[k].home;
            }
        }
    }
    EXPECT_EQ(hosts.size(), 4u);

    // With three possible hosts, the tour's first match finds none in its draws and is dropped.
    FixtureTable.fill(EmptyFixtureRecord());
    for (int16_t club = 127; club < 130; ++club) SetClubNation(club, 2);
    ArrangeFriendlyTour(3, 1);
    std::vector<int32_t> played;
    for (const Fixture& f : FixturesOf(kCompFriendly)) played.push_back(f.day);
    EXPECT_EQ(played, (std::vector<int32_t>{105, 108, 111}));
}

// A tour of the club's own nation: its hosts are the others, never the club itself, which has no other
// match near the tour's days.
TEST_F(FriendliesTest, ATourOfTheClubsOwnNationIsNeverHostedByTheClub) {
    for (int16_t club = 124; club < 130; ++club) AddSmallClub(club, {.nation = 1});
    SetClubNation(3, 1);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        FixtureTable.fill(EmptyFixtureRecord());
        SeedGameRandom(seed);
        ArrangeFriendlyTour(3, 1);
        const std::vector<Fixture> tour = FixturesOf(kCompFriendly);
        ASSERT_EQ(tour.size(), 4u);
        for (const Fixture& f : tour) {
            EXPECT_EQ(f.away, 3);
            EXPECT_NE(f.home, 3);
        }
    }
}

// The pre-season friendlies of computer clubs: days 10 to 23, never a human club, never within two days
// of another match of either club.
TEST(PreSeasonFriendliesTest, TheyKeepClearOfHumanClubsAndOtherMatches) {
    ResetDatabaseState();
    const World world = BuildWorld({.nation = 0, .squadSize = 20, .statTables = false});
    SetClubControl(0, 1);
    InsertFixture(15, kCompSeasonOpener, 5, 6, 1);
    InsertFixture(21, CupCode(1, 0, 0), 30, 31, 0);
    ArrangePreSeasonFriendlies();
    const std::vector<Fixture> friendlies = FixturesOf(kCompFriendly);
    EXPECT_EQ(friendlies.size(), static_cast<size_t>(FriendliesPerSeason[0]));
    std::map<int32_t, std::vector<int32_t>> days; // club: its match days
    for (int16_t i = 0; i < kFixtureCount && GetFixtureDayNo(i) != kEmptyFixtureDay; ++i)
        for (int32_t club : {GetFixtureHome(i), GetFixtureAway(i)}) days[club].push_back(GetFixtureDayNo(i));
    for (const Fixture& f : friendlies) {
        EXPECT_GE(f.day, 10);
        EXPECT_LE(f.day, 23);
        EXPECT_NE(f.home, 0);
        EXPECT_NE(f.away, 0);
        EXPECT_LT(GetClubDivision(static_cast<int16_t>(f.home)), 3);
        for (int32_t club : {f.home, f.away}) {
            const std::vector<int32_t>& own = days[club];
            EXPECT_EQ(std::count(own.begin(), own.end(), f.day), 1) << "club " << club << " day " << f.day;
            for (int32_t d : own) {
                if (d != f.day) {
                    EXPECT_GT(std::abs(d - f.day), 2) << "club " << club << " day " << f.day;
                }
            }
        }
    }
    ResetDatabaseState();
}

// Today's first 128 fixtures go in a random order; a fixture beyond them, another day's and an
// international stay where they are, and a day of one fixture changes nothing.
TEST_F(FriendliesTest, TheShuffleMovesTheFirst128OfToday) {
    InsertFixture(99, kCompLeague, 1, 2, 0);
    InsertFixture(100, kCompSpecial, 3, 4, 0);
    InsertFixture(100, kCompLeague, 5, 6, 0);
    const auto one = FixtureTable;
    SeedGameRandom(3);
    ShuffleTodaysFixtures();
    EXPECT_TRUE(FixtureTable == one);

    FixtureTable.fill(EmptyFixtureRecord());
    InsertFixture(99, kCompLeague, 1, 2, 0);
    InsertFixture(100, kCompSpecial, 3, 4, 0);
    for (int k = 0; k < 129; ++k) InsertFixture(100, kCompLeague, k % 200, 200 + k % 50, 0);
    InsertFixture(101, kCompLeague, 7, 6, 0);
    const auto before = FixtureTable;
    ShuffleTodaysFixtures();
    EXPECT_TRUE(FixtureTable[0] == before[0]);
    EXPECT_TRUE(FixtureTable[1] == before[1]);
    EXPECT_TRUE(FixtureTable[130] == before[130]); // the 129th of the day
    EXPECT_TRUE(FixtureTable[131] == before[131]);
    int moved = 0;
    std::multiset<std::vector<uint8_t>> was, now;
    for (size_t i = 2; i < 130; ++i) {
        moved += FixtureTable[i] == before[i] ? 0 : 1;
        was.insert(std::vector<uint8_t>(before[i].begin(), before[i].end()));
        now.insert(std::vector<uint8_t>(FixtureTable[i].begin(), FixtureTable[i].end()));
    }
    EXPECT_GT(moved, 64);
    EXPECT_EQ(was, now);
}

TEST_F(FriendliesTest, EachDivisionListsItsClubsInNumberOrder) {
    AddSmallClub(20, {.nation = 1, .division = 0});
    AddClub(30, {.nation = 0, .division = 3});
    AddClub(12, {.nation = 0, .division = 3});
    BuildDivisionClubLists();
    auto row = [](std::initializer_list<int16_t> clubs) {
        std::array<int16_t, kDivisionClubListSize> r;
        r.fill(-1);
        std::copy(clubs.begin(), clubs.end(), r.begin());
        return r;
    };
    EXPECT_EQ(DivisionClubLists[0], row({0, 1, 2, 3}));
    EXPECT_EQ(DivisionClubLists[1], row({4, 5, 6, 7}));
    EXPECT_EQ(DivisionClubLists[2], row({}));
    EXPECT_EQ(DivisionClubLists[3], row({12, 30}));

    for (int16_t club = 40; club < 65; ++club) AddClub(club, {.nation = 0, .division = 2});
    EXPECT_DATA_ERROR(BuildDivisionClubLists(),
                      "BuildDivisionClubLists(): division 2 has more than 24 clubs");
}

TEST_F(FriendliesTest, TheTransferDeadlineIsTheThird) {
    SeasonCalendar.DeadlineDay = {40, 120, 260};
    EXPECT_EQ(GetTransferDeadline(), 260);
}

} // namespace
