// The screens' fixture queries: a club's fixtures of a day and from today on, its next opponent and cup
// match, the human club's fixture, a day's fixtures category by category and the match-day fixture.
#include "query/fixtures.h"

#include <gtest/gtest.h>

#include <vector>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "season/fixtures.h"
#include "support/database.h"

namespace {

class FixtureQueryTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        SeasonCalendar.PlayedNation = 0;
        SeasonCalendar.DayNo = 100;
        for (int16_t club = 0; club < 10; ++club) AddClub(club, {.nation = 0, .division = club / 3});
    }
};

TEST_F(FixtureQueryTest, AClubsFixturesFromToday) {
    InsertFixture(99, kCompLeague, 1, 2, 0);
    InsertFixture(100, kCompSpecial, 1, 3, 0); // nations 1 and 3
    InsertFixture(100, kCompLeague, 4, 1, 0);
    InsertFixture(100, kCompFriendly, 1, 5, 0);
    InsertFixture(104, CupCode(0, 0, 2), 1, 6, 0);
    // Today's own fixture while it is still in the table.
    EXPECT_EQ(TBX_FindNextClubFixture(1), 2);
    EXPECT_EQ(TBX_GetNextOpponent(1), 4);
    EXPECT_EQ(TBX_FindNextCupFixture(1), 4);
    EXPECT_EQ(TBX_FindClubFixtureOnDay(1, 100), 2);
    EXPECT_EQ(TBX_FindClubFriendlyOnDay(1, 100), 3);
    EXPECT_EQ(TBX_FindClubFriendlyOnDay(1, 104), -1);
    EXPECT_EQ(TBX_CountClubMatchesPlayed(1), 1);
    EXPECT_EQ(TBX_FindNextClubFixture(8), -1);
    EXPECT_EQ(TBX_GetNextOpponent(8), -1);
    EXPECT_EQ(TBX_FindNextCupFixture(4), -1);

    // The human club is the lowest-numbered one; an international is not its fixture.
    EXPECT_EQ(TBX_FindHumanFixtureOnDay(100), -1);
    SetClubControl(3, 2);
    SetClubControl(6, 1);
    EXPECT_EQ(TBX_FindHumanFixtureOnDay(100), -1);
    EXPECT_EQ(TBX_FindHumanFixtureOnDay(104), -1);
    SetClubControl(1, 3);
    EXPECT_EQ(TBX_FindHumanFixtureOnDay(100), 2);

    TBX_SetMatchDayFixture(4);
    EXPECT_EQ(MatchDayHomeClub, 1);
    EXPECT_EQ(MatchDayAwayClub, 6);
    EXPECT_EQ(MatchDayCompetition, CupCode(0, 0, 2));
}

// A day's list, one category at a time: the first call finds the first category with a fixture, the
// following ones stay in it; every play-off code is listed, a friendly in no category.
TEST_F(FixtureQueryTest, ADaysFixturesCategoryByCategory) {
    InsertFixture(100, kCompLeague, 4, 5, 0);           // division 1: category 8
    InsertFixture(100, kCompPlayOffFinal, 7, 8, 1);     // 11
    InsertFixture(100, CupCode(0, 1, 3), 0, 1, 0);      // 4
    InsertFixture(100, kCompLeague, 0, 2, 0);           // division 0: 7
    InsertFixture(100, CupCode(0, 0, 3), 2, 3, 0);      // 4
    InsertFixture(100, kCompFriendly, 6, 5, 0);         // none
    InsertFixture(100, kCompPlayOffSecondLeg, 9, 7, 0); // 11
    InsertFixture(101, kCompLeague, 1, 0, 0);

    std::vector<std::pair<int16_t, int16_t>> listed; // category, fixture
    for (int16_t c = 0; c < kFixtureCategories; ++c) {
        int16_t category = c;
        for (int16_t f = TBX_FindNextFixtureOnDay(100, -1, 1, &category); f >= 0;
             f = TBX_FindNextFixtureOnDay(100, f, 1, &category)) {
            EXPECT_EQ(category, c);
            listed.push_back({c, f});
        }
    }
    const std::vector<std::pair<int16_t, int16_t>> expected = {{4, 2}, {4, 4},  {7, 3},
                                                               {8, 0}, {11, 1}, {11, 6}};
    EXPECT_EQ(listed, expected);

    // Without stay the search goes on to the next category with a fixture, 13 wrapping to 0.
    int16_t category = 5;
    EXPECT_EQ(TBX_FindNextFixtureOnDay(100, -1, 0, &category), 3);
    EXPECT_EQ(category, 7);
    category = 12;
    EXPECT_EQ(TBX_FindNextFixtureOnDay(100, -1, 0, &category), 2);
    EXPECT_EQ(category, 4);
    // Nothing after the last one: the search runs round every category and ends at -1.
    category = 12;
    EXPECT_EQ(TBX_FindNextFixtureOnDay(100, 6, 0, &category), -1);
    EXPECT_EQ(category, 11);
    category = 0;
    EXPECT_EQ(TBX_FindNextFixtureOnDay(102, -1, 0, &category), -1);
    EXPECT_EQ(category, -1);
    category = 5;
    EXPECT_EQ(TBX_FindNextFixtureOnDay(100, -1, 1, &category), -1);
    EXPECT_EQ(category, 5);
}

} // namespace
