// The stadium planner, the Stadium Improvements screen in both modes with its limits, wheels, dates and
// the season's end, and the Finance screen.
#include "menus/screens/stadiumimprovements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/humanclub.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/menucont.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/stadiumplanner.h"
#include "query/records.h"
#include "query/stadium.h"
#include "season/stadiums.h"
#include "support/database.h"
#include "support/menus.h"

namespace {

class StadiumTest : public MenuEngineTest {
protected:
    void SetUp() override {
        MenuEngineTest::SetUp();
        ResetDatabaseState();
        ClearStadiumPlans();
        ClearStadiumPlannerState();
        for (int16_t m = 1; m <= 2; ++m) {
            const int16_t club = int16_t(2 + m);
            AddClub(club, {.balance = 50000000});
            SetClubControl(club, m);
            TBX_SetClubStadiumClause(club, 1);
            for (int s = 0; s < 4; ++s) {
                StandStyleSetter(s)(club, 2);
                StandCapacitySetter(s)(club, 3);
            }
        }
        CurrentManager = 1;
        StadiumScreenMode = 0;
    }
    void TearDown() override {
        ResetDatabaseState();
        MenuEngineTest::TearDown();
    }
    static void (*StandStyleSetter(int s))(int16_t, int32_t) {
        return std::array{TBX_SetClubStyle0, TBX_SetClubStyle1, TBX_SetClubStyle2,
                          TBX_SetClubStyle3}[size_t(s)];
    }
    static void (*StandCapacitySetter(int s))(int16_t, int32_t) {
        return std::array{TBX_SetClubCapacity0, TBX_SetClubCapacity1, TBX_SetClubCapacity2,
                          TBX_SetClubCapacity3}[size_t(s)];
    }
    void Run(int16_t option, const std::string& clicks, const std::string& leave) {
        passes.clear();
        MenuOption = option;
        ScriptRun run("screen " + std::to_string(option) + "\nwait 30\n" + clicks + leave);
        DoMainMenuTurn();
    }
    bool Drew(int16_t icon, int16_t x, int16_t y) const {
        for (const DrawTraceEntry& e : passes.back().draws)
            if (e.kind == DrawKind::Icon && e.number == icon && e.x == x && e.y == y) return true;
        return false;
    }
};

TEST_F(StadiumTest, TheTiersAndVariantButtonsMakeTheirStyles) {
    EXPECT_EQ(StyleWithVariant(0, 1), 3); // B on a terrace: one tier 'B'
    EXPECT_EQ(StyleWithTiers(3, 2), 5);   // 2 on one tier 'B': two tier 'B'
    EXPECT_EQ(StyleWithTiers(1, 3), 6);
    EXPECT_EQ(StyleWithVariant(7, 0), 6);
    EXPECT_EQ(StyleWithVariant(4, 1), 5);
}

TEST_F(StadiumTest, ThePlannerSetsTheStandsStyleAndWithoutTheClauseStays) {
    // East, "2", "B", then "Costs & Order" without the clause: the board's text, and the planner stays.
    TBX_SetClubStadiumClause(3, 0);
    Run(21,
        "click 130 265\nwait 5\nclick 367 363\nwait 5\nclick 506 363\nwait 5\nclick 570 363\nwait 20\n"
        "click 320 240\nwait 10\n",
        "click 588 454\n");
    EXPECT_EQ(PlannedStyle(2), 5);
    EXPECT_EQ(PlannedStyle(0), 2); // the others keep their current styles
    EXPECT_EQ(MenuOption, 3);
    EXPECT_TRUE(DrewText("Stadium development"));
}

TEST_F(StadiumTest, NeighboursOfOneShapeAreJoinedByACornerAndADifferentStructureRemovesIt) {
    // From North (an end): all of style 2 (shape 3, corner 1), nothing changed.
    Run(21, "wait 5\n", "click 588 454\n");
    EXPECT_TRUE(Drew(1277 + 1, 243, 101));
    EXPECT_TRUE(Drew(1313 + 1, 525, 117));
    EXPECT_TRUE(Drew(1293 + 3, 320, 100));
    // West made three tier 'A' (shape 5): no corner on North's left, and West drawn changed.
    PlannedStyle(3) = 6;
    Run(21, "wait 5\n", "click 588 454\n");
    EXPECT_FALSE(Drew(1277 + 1, 243, 101));
    EXPECT_FALSE(Drew(1277 + 1 + 8, 243, 101));
    EXPECT_TRUE(Drew(1329 + 5 + 10, 231, 113));
    EXPECT_TRUE(Drew(1313 + 1, 525, 117));
}

TEST_F(StadiumTest, TheSeatLimitFollowsTheStylesLargestStand) {
    const int32_t endMax2 = TBX_GetStyleMaxEndCapacity(2), endMax7 = TBX_GetStyleMaxEndCapacity(7);
    EXPECT_EQ(SeatLimit(3, 0), endMax2 / 1000 - 3);
    PlannedStyle(0) = 7;
    EXPECT_EQ(SeatLimit(3, 0), endMax7 / 1000);
    const int32_t sideMax7 = TBX_GetStyleMaxSideCapacity(7);
    PlannedStyle(2) = 7;
    EXPECT_EQ(SeatLimit(3, 2), sideMax7 / 1000);
}

TEST_F(StadiumTest, TheWheelsStayWithinTheLimitAndWrapOnlyWhereItAllows) {
    PlannedStyle(2) = 7;
    PlannerStand() = 2;
    const int16_t limit = SeatLimit(3, 2);
    ASSERT_GE(limit, 10);
    // Units up eleven times from 0: 1 .. 9, then 9 wraps to 0, then 1.
    std::string clicks;
    for (int i = 0; i < 11; ++i) clicks += "click 260 333\nwait 3\n";
    Run(56, clicks, "click 588 454\n");
    EXPECT_EQ(*TBX_GetStandPlanCapacity(1, 2), 1);
    // Right button on the units at 0: 9 when that is allowed.
    Run(56, "click 260 333 right\nwait 3\nclick 260 333 right\nwait 3\n", "click 588 454\n");
    EXPECT_EQ(*TBX_GetStandPlanCapacity(1, 2), 9);
    // A stand whose limit is below 10: the tens never move.
    PlannedStyle(2) = -1;
    *TBX_GetStandPlanCapacity(1, 2) = 0;
    const int16_t small = SeatLimit(3, 2);
    ASSERT_LT(small, 10);
    Run(56, "click 190 333\nwait 3\nclick 190 333 right\nwait 3\n", "click 588 454\n");
    EXPECT_EQ(*TBX_GetStandPlanCapacity(1, 2), 0);
    EXPECT_EQ(MenuOption, 21);
}

TEST_F(StadiumTest, TheDatesAndTheTotals) {
    int16_t month = 0, year = 0;
    ConstructionMonth(0, &month, &year);
    EXPECT_EQ(month, 6);
    EXPECT_EQ(year, 1999);
    // Seats only: starts and finishes in one month.
    *TBX_GetStandPlanCapacity(1, 0) = 1;
    Run(56, "wait 5\n", "click 588 454\n");
    std::vector<std::string> texts = Texts(passes.back().draws);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("July 1999")), 2);
    // A new structure: a year's work.
    PlannedStyle(0) = 7;
    Run(56, "wait 5\n", "click 588 454\n");
    texts = Texts(passes.back().draws);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "July 2000"), texts.end());
    EXPECT_EQ(StadiumScreen.grandTotal, TBX_GetStyleBuildCost(7) + 1 * TBX_GetStylePlaceCost(7) * 1000);
    EXPECT_EQ(*TBX_GetStandPlan(1, 0), 7);
    // The loss counts each place of the rebuilt stand at the division's price for every home match.
    EXPECT_EQ(StadiumScreen.forecastLoss, 3 * 1000 * TBX_GetTicketPrice(0) * (TBX_GetDivisionSize(0) - 1));
}

TEST_F(StadiumTest, TheCurrentStructureIsNoChange) {
    PlannedStyle(1) = 2;
    *TBX_GetStandPlan(1, 1) = 2;
    Run(56, "wait 5\n", "click 588 454\n");
    EXPECT_EQ(PlannedStyle(1), -1);
    EXPECT_EQ(*TBX_GetStandPlan(1, 1), -1);
}

class SeasonEndStadiumTest : public StadiumTest {
protected:
    void SetUp() override {
        StadiumTest::SetUp();
        SeasonCalendar.DayNo = 365;
        SeasonCalendar.Year = 1999;
        PlannedStyle(2) = 7;
        *TBX_GetStandPlan(1, 2) = 7;
        *TBX_GetStandPlanCapacity(1, 2) = 2;
        *TBX_GetStandPlanCapacity(2, 0) = 1;
        MenuOption = 75;
        CheckManagerEvents();
    }
};

TEST_F(SeasonEndStadiumTest, ConfirmRefusesWithoutTheMoneyAndElseStartsTheWorksAndTheNextVisitFollows) {
    ASSERT_EQ(MenuOption, 57);
    ASSERT_EQ(CurrentManager, 1);
    TBX_ChangeClubBalance(3, 1000 - TBX_GetClubBalance(3));
    Run(57, "click 340 406\nwait 20\nclick 320 240\nwait 10\n", "click 440 406\n");
    EXPECT_TRUE(DrewText("You cannot afford"));
    // The refusal kept the plan; Cancel then cleared it and the next manager's visit came.
    EXPECT_EQ(StadiumPlan[0][2].style, -1);
    EXPECT_EQ(StadiumPlan[0][2].planned, 0);
    EXPECT_EQ(TBX_GetClubStyle2(3), 2);
    EXPECT_EQ(MenuOption, 57);
    EXPECT_EQ(CurrentManager, 2);
}

TEST_F(SeasonEndStadiumTest, ConfirmWithTheMoneyRebuildsAndPays) {
    const int32_t before = TBX_GetClubBalance(3);
    Run(57, "wait 5\n", "click 340 406\n");
    EXPECT_FALSE(DrewText("You cannot afford"));
    EXPECT_EQ(StadiumPlan[0][2].style, -1);
    EXPECT_LT(TBX_GetClubBalance(3), before);
    EXPECT_EQ(TBX_GetClubStyle2(3), 7);
    EXPECT_EQ(MenuOption, 57);
    EXPECT_EQ(CurrentManager, 2);
    EXPECT_EQ(PlannedStyle(2), -1);
}

TEST_F(StadiumTest, FinanceShowsTheBoardsTextWithoutTheClause) {
    ClubOnShow = 3;
    TBX_SetClubStadiumClause(3, 0);
    Run(45, "wait 5\n", "click 588 454\n");
    std::vector<std::string> texts = Texts(passes.back().draws);
    EXPECT_TRUE(DrewText("Stadium development"));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Attendance receipts"), texts.end());
    EXPECT_EQ(MenuOption, 3);
}

} // namespace
