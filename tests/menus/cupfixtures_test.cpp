/*
 * Checks the cup fixtures screen and the cup results list against small fixture tables laid in a
 * test database. State lives in shared variables: entering a screen or choosing a cup sets the
 * range of round codes, and a build pass then turns the matching fixtures into lists and display
 * rows. Expectations therefore hold only after that pass, so the helpers pair each entry or arrow
 * with a build. Each laid match reads day, code, home, away, home goals, away goals.
 */
#include "menus/screens/cupfixtures.h"

#include <gtest/gtest.h>

#include <vector>

#include "database/funcs.h"
#include "database/gamedate.h"
#include "menus/menucont.h"
#include "menus/screens/competitions.h"
#include "support/database.h"
#include "support/fixturetable.h"

namespace {

constexpr int16_t kBlank = -32768;

class CupScreenTest : public DatabaseTest {
protected:
    // These variables outlive a single test, so a flag or cup left by an earlier one would change
    // where the next entry starts.
    void SetUp() override {
        DatabaseTest::SetUp();
        CupOpensChampLeague = 0;
        CupChosenLowCode = -1;
    }
    void Enter() {
        EnterCupScreen();
        BuildCupScreen();
    }
    // An arrow then the pass it asks for.
    int16_t Right() {
        // The arrow's own result is kept before the rebuild, so callers can check it alongside the
        // rebuilt screen.
        const int16_t r = CupRoundRight();
        BuildCupScreen();
        return r;
    }
    int16_t Left() {
        const int16_t r = CupRoundLeft();
        BuildCupScreen();
        return r;
    }
};

TEST_F(CupScreenTest, RoundArrowsVisitFirstThenSecondCodesAndStopAtAnUndrawnRound) {
    SeasonCalendar.DayNo = 50;
    LayFixtures({{20, 5, 1, 2, 1, 1}, {20, 5, 3, 4, 2, 0}, {27, 13, 2, 1, 0, 3}, {40, 6, 1, 3, 15, 15}});
    Enter();
    struct Step {
        int arrow; // +1 right, -1 left, 0 none
        int16_t code, second, count, message, result;
    };
    // A round's second code is its first plus 8, so the right arrow goes 5, 13, 6, 14, 7. Code 14
    // is visited although it has no ties, but 7, an empty first code, holds the arrow instead of
    // leading to 15.
    const Step steps[] = {
        {0, 5, 0, 2, -1, 0},     {+1, 13, 1, 1, -1, 2},  {+1, 6, 0, 1, -1, 2},  {+1, 14, 1, 0, 1481, 2},
        {+1, 7, 0, 0, 1480, 2},  {+1, 7, 0, 0, 1480, 2}, // a round not drawn is not passed
        {-1, 14, 1, 0, 1481, 2}, {-1, 6, 0, 1, -1, 2},   {-1, 13, 1, 1, -1, 2}, {-1, 5, 0, 2, -1, 2},
        {-1, 5, 0, 2, -1, 2}, // the first round of a cup stays
    };
    for (const Step& s : steps) {
        const int16_t result = s.arrow > 0 ? Right() : s.arrow < 0 ? Left() : int16_t(0);
        SCOPED_TRACE(s.code);
        EXPECT_EQ(result, s.result);
        EXPECT_EQ(CupScreenCode, s.code);
        EXPECT_EQ(CupSecondCode, s.second);
        EXPECT_EQ(CupFixtureCount, s.count);
        EXPECT_EQ(CupMessage, s.message);
    }
}

TEST_F(CupScreenTest, TheLastRoundsSecondCodeIsTheEndAndTheKnockOutLeftLeavesForTheGroups) {
    Enter();
    // First codes start at 5, so the last second code is 5 + rounds - 1 + 8; with 6 rounds that
    // would be 18.
    EXPECT_EQ(CupLastCode, TBX_GetCupRounds(0) + 12);
    CupScreenCode = CupLastCode;
    CupSecondCode = 1;
    // The result is 2 even when the arrow has nowhere to go, so it does not tell whether the code
    // moved.
    EXPECT_EQ(Right(), 2);
    EXPECT_EQ(CupScreenCode, CupLastCode);

    CupOpensChampLeague = 1;
    Enter();
    // Entry uses the flag up, which is why the next plain entry opens cup 0.
    EXPECT_EQ(CupOpensChampLeague, 0);
    EXPECT_EQ(CupScreenCode, 102);
    EXPECT_EQ(CupLastCode, TBX_GetCupRounds(6) + 108);
    MenuOption = 3;
    EXPECT_EQ(Left(), 6);
    EXPECT_EQ(MenuOption, 64);
    // Entered afresh without the flag: cup 0.
    Enter();
    EXPECT_EQ(CupScreenCode, 5);
}

TEST_F(CupScreenTest, TodaysTieShowsVsAndPastTiesTheirScore) {
    SeasonCalendar.DayNo = 30;
    // The day decides, not the goals: the tie on day 30 has 2-2 stored but stays blank because it
    // is today's.
    LayFixtures({{29, 5, 1, 2, 3, 1}, {30, 5, 3, 4, 2, 2}, {31, 5, 5, 6, 15, 15}});
    Enter();
    EXPECT_EQ(CupRows.homeGoals[0], 3);
    EXPECT_EQ(CupRows.awayGoals[0], 1);
    EXPECT_EQ(CupRows.middle[0], 125);
    for (int r = 1; r < 3; ++r) {
        EXPECT_EQ(CupRows.homeGoals[size_t(r)], kBlank);
        EXPECT_EQ(CupRows.middle[size_t(r)], 152);
    }
    EXPECT_EQ(CupRowHome[2], 5);
    EXPECT_EQ(CupRowAway[2], 6);
    EXPECT_EQ(CupRowHome[3], -1);
    EXPECT_EQ(CupRows.home[3], -1);
}

TEST_F(CupScreenTest, MoreThan250TiesOfOneCodeFillTheListAndNoMore) {
    std::vector<LaidMatch> m;
    // The modulo keeps club numbers within 0 to 199 and the two sides different, as in 199 against
    // 0.
    for (int k = 0; k < 300; ++k) m.push_back({10, 5, k % 200, (k + 1) % 200, 15, 15});
    LayFixtures(m);
    Enter();
    EXPECT_EQ(CupFixtureCount, kCupFixtureListSize);
    // The last slot holds the fixture index equal to its own position, so the earliest ties in the
    // table are the ones kept.
    EXPECT_EQ(CupFixtureList[kCupFixtureListSize - 1], kCupFixtureListSize - 1);
}

TEST_F(CupScreenTest, PopUpChoicesSetTheCupsRangeAndTheFourthCupIsNationZerosOnly) {
    Enter();
    CupTopRow = 4;
    ChooseCup(4);
    EXPECT_EQ(CupScreenCode, 70);
    EXPECT_EQ(CupLowCode, 70);
    EXPECT_EQ(CupLastCode, 70 + TBX_GetCupRounds(4) - 1 + 8);
    EXPECT_EQ(CupTopRow, 4); // kept
    ChooseCup(2);
    EXPECT_EQ(CupScreenCode, 37);
    EXPECT_NE(CupLabels[3], -1);
    SeasonCalendar.PlayedNation = 1;
    // The labels are worked out again in the build pass, so a change of nation shows without
    // entering the screen again.
    BuildCupScreen();
    EXPECT_EQ(CupLabels[3], -1);
    EXPECT_EQ(CupLabels[0], TBX_GetCupNameTextId(0));
}

TEST_F(CupScreenTest, TheResultsListSortsPlayedTiesByDayKeepingTableOrderWithinADay) {
    SeasonCalendar.DayNo = 60;
    // Two rounds' first codes on one day, a second code outside the range, and a tie to come.
    LayFixtures({{10, 6, 1, 2, 1, 0},
                 {10, 5, 3, 4, 2, 0},
                 {11, 13, 9, 10, 1, 1},
                 {12, 7, 5, 6, 0, 1},
                 {70, 5, 7, 8, 15, 15}});
    EnterCupResultsList();
    BuildCupResultsList();
    // Index 2 drops out for its code 13 and index 4 because day 70 is after day 60. Indexes 0 and
    // 1 share day 10 and keep table order, although their codes run 6 then 5.
    ASSERT_EQ(CupResultsList.count, 3);
    EXPECT_EQ(CupResultsList.list[0], 0);
    EXPECT_EQ(CupResultsList.list[1], 1);
    EXPECT_EQ(CupResultsList.list[2], 3);
    EXPECT_EQ(CupResultsRows.homeGoals[1], 2);
    EXPECT_EQ(CupResultsRows.middle[1], 125);

    std::vector<int16_t> order = {2, 0, 1};
    SortFixturesByDay(order, false);
    EXPECT_EQ(order, (std::vector<int16_t>{0, 1, 2}));
    // Descending order puts day 11 first but leaves 0 before 1 within day 10; simply reversing the
    // list would give 2, 1, 0.
    SortFixturesByDay(order, true);
    EXPECT_EQ(order, (std::vector<int16_t>{2, 0, 1}));
}

TEST_F(CupScreenTest, TheResultsListsUnreachedHandlersSetTheirRangesAndRebuild) {
    SeasonCalendar.DayNo = 60;
    LayFixtures({{10, 21, 1, 2, 1, 0}, {20, 29, 2, 1, 0, 0}});
    EnterCupResultsList();
    BuildCupResultsList();
    EXPECT_EQ(CupResultsList.count, 0);
    EXPECT_EQ(CupResultsChooseCup(1), 7);
    EXPECT_EQ(CupResultsList.lowCode, 21);
    EXPECT_EQ(CupResultsList.highCode, 28);
    BuildCupResultsList();
    EXPECT_EQ(CupResultsList.count, 1);
    // This must be set before the cup is chosen, because choosing works out the range: 21 becomes
    // 21 + 8 = 29, which only the second fixture matches.
    CupResultsList.secondLeg = 1;
    CupResultsChooseCup(1);
    EXPECT_EQ(CupResultsList.lowCode, 29);
    BuildCupResultsList();
    EXPECT_EQ(CupResultsList.list[0], 1);
}

} // namespace
