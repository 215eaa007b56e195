/*
 * Checks what stadium works cost and change, the lookup tables for styles, tickets and staff, and
 * the season's finance sums. A plan entry holds a new style (-1 for none), the places planned and
 * the places under construction, with places counted in thousands. The works take the price from
 * the club, apply the plan to the stands and reset it, while places for a new structure wait under
 * construction until the next works. The price has to be read before the works run, since they use
 * up the plan.
 */
#include "query/stadium.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "database/club.h"
#include "season/finance.h"
#include "season/stadiums.h"
#include "season/staffmarket.h"
#include "support/database.h"
#include "support/fatal.h"

namespace {

using Stands = std::array<int32_t, kStands>;

// Reads the four stands through the table of getters, one getter per stand, so that a test can
// compare a whole ground in a single assertion.
Stands Styles(int16_t club) {
    Stands s;
    for (int k = 0; k < kStands; ++k)
        s[static_cast<size_t>(k)] = StandStyleGetters[static_cast<size_t>(k)](club);
    return s;
}

Stands Capacities(int16_t club) {
    Stands s;
    for (int k = 0; k < kStands; ++k)
        s[static_cast<size_t>(k)] = StandCapacityGetters[static_cast<size_t>(k)](club);
    return s;
}

// Human manager 2's club 0 with a ground of style 4 and the stadium clause.
class GroundPlanTest : public DatabaseTest {
protected:
    // Stands 0 and 1 are the ends and 2 and 3 the sides. Style 4 holds 8 at an end and 12 at a
    // side, so starting from 5 and 9 leaves room for 3 more in each stand. The price test also
    // calls this directly to start each case afresh.
    void SetUp() override {
        DatabaseTest::SetUp();
        AddClub(0, {.balance = 50000000});
        SetClubControl(0, 2);
        SetClubStadiumClause(0, 1);
        for (int k = 0; k < kStands; ++k) {
            SetStandStyle(0, k, 4);
            SetStandCapacity(0, k, k < 2 ? 5 : 9);
        }
    }
    // Rows of StadiumPlan are numbered from manager 1, so manager 2's plan is row 1. The reference
    // lets tests both write and inspect the entry.
    static StadiumPlanEntry& Plan(int stand) { return StadiumPlan[1][static_cast<size_t>(stand)]; }
};

TEST_F(GroundPlanTest, ThePriceIsWhatTheWorksCost) {
    // The stands and the places under construction are the state expected after the works, not
    // before them. The price must match both the quote and the money actually taken.
    struct Case {
        const char* name;
        std::array<StadiumPlanEntry, kStands> plan;
        int32_t price;
        Stands styles, capacities;
        std::array<int16_t, kStands> building;
    };
    const std::vector<Case> cases = {
        {"no plan",
         {{{-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}}},
         0,
         {4, 4, 4, 4},
         {5, 5, 9, 9},
         {0, 0, 0, 0}},
        {"3,000 more places at style 4",
         {{{-1, 0, 0}, {-1, 3, 0}, {-1, 0, 0}, {-1, 0, 0}}},
         480000,
         {4, 4, 4, 4},
         {5, 8, 9, 9},
         {0, 0, 0, 0}},
        {"stand 0 rebuilt in style 7",
         {{{7, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}}},
         12000000,
         {7, 4, 4, 4},
         {0, 5, 9, 9},
         {0, 0, 0, 0}},
        // The new structure's places come in use at the next works.
        {"a new structure with its places",
         {{{-1, 0, 0}, {-1, 0, 0}, {6, 10, 0}, {-1, 0, 0}}},
         8000000 + 10 * 240 * 1000,
         {4, 4, 6, 4},
         {5, 5, 0, 9},
         {0, 0, 10, 0}},
        {"places under construction come into use",
         {{{-1, 0, 0}, {-1, 0, 0}, {-1, 2, 10}, {-1, 0, 0}}},
         2 * 160 * 1000,
         {4, 4, 4, 4},
         {5, 5, 12, 9},
         {0, 0, 0, 0}},
        // Style 4's side stands hold 12,000: of 5,000 planned only 3,000 are built and paid.
        {"more places than the stand holds",
         {{{-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 5, 0}}},
         3 * 160 * 1000,
         {4, 4, 4, 4},
         {5, 5, 9, 12},
         {0, 0, 0, 0}},
        {"a new end stand of 25,000 planned places",
         {{{5, 25, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}}},
         5000000 + 10 * 200 * 1000,
         {5, 4, 4, 4},
         {0, 5, 9, 9},
         {10, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework runs SetUp once for the whole test, but each case spends money and alters
        // stands. Without this reset, the next case would begin with the previous one's ground,
        // and the miscellaneous spending would no longer equal one price.
        ResetDatabaseState();
        SetUp();
        // All four entries are assigned, which also replaces any places still under construction
        // from the case before.
        for (int k = 0; k < kStands; ++k) Plan(k) = c.plan[static_cast<size_t>(k)];
        EXPECT_EQ(TBX_GetStadiumPlanPrice(0), c.price);
        // Balance and pool are noted before the works so that the differences can be checked: what
        // the club loses must arrive in MoneyPool and be booked as miscellaneous expenditure. For
        // 3 thousand places at style 4, that is 3 * 160 * 1000 = 480,000 in all three.
        const int32_t balance = GetClubBalance(0);
        const int32_t pool = MoneyPool;
        TBX_HumanGroundRedevelopment(2);
        EXPECT_EQ(balance - GetClubBalance(0), c.price);
        EXPECT_EQ(MoneyPool - pool, c.price);
        EXPECT_EQ(GetClubMiscOut(0), c.price);
        EXPECT_EQ(Styles(0), c.styles);
        EXPECT_EQ(Capacities(0), c.capacities);
        for (int k = 0; k < kStands; ++k) {
            EXPECT_EQ(Plan(k).style, -1) << k;
            EXPECT_EQ(Plan(k).planned, 0) << k;
            // Only places planned along with a new style are left here. Places added to an
            // existing structure go straight into its capacity, as in the second case, where stand
            // 1 goes from 5 to 8.
            EXPECT_EQ(Plan(k).building, c.building[static_cast<size_t>(k)]) << k;
        }
        // This holds even when places are still under construction: they were paid for by the
        // works that started them and are not charged again.
        EXPECT_EQ(TBX_GetStadiumPlanPrice(0), 0) << "the plan is carried out";
    }
}

TEST_F(GroundPlanTest, ARebuiltStandFillsAtTheNextWorks) {
    Plan(1) = {3, 4, 0}; // style 3's end stands hold 6,000
    TBX_HumanGroundRedevelopment(2);
    EXPECT_EQ(GetStandStyle(0, 1), 3);
    EXPECT_EQ(GetStandCapacity(0, 1), 0);
    EXPECT_EQ(Plan(1).building, 4);
    // The limit of 6 less the 4 under construction leaves 2 of the 3 planned, at 120 a place, or
    // 240,000. The second works then open 4 + 2 = 6.
    Plan(1).planned = 3; // 2,000 fit beside the 4,000 coming into use
    EXPECT_EQ(TBX_GetStadiumPlanPrice(0), 2 * 120 * 1000);
    TBX_HumanGroundRedevelopment(2);
    EXPECT_EQ(GetStandCapacity(0, 1), 6);
    EXPECT_EQ(Plan(1).building, 0);
}

TEST_F(GroundPlanTest, WithoutTheStadiumClauseThereIsNoPriceAndAComputerClubHasNoPlan) {
    Plan(0) = {7, 3, 0};
    SetClubStadiumClause(0, 0);
    // The answer -1 means that no price can be given, which differs from 0, the price of an empty
    // plan. The same plan gets a positive price once the clause is back.
    EXPECT_EQ(TBX_GetStadiumPlanPrice(0), -1);
    SetClubStadiumClause(0, 1);
    EXPECT_GT(TBX_GetStadiumPlanPrice(0), 0);
    // Nothing for a manager without a club.
    const Stands before = Capacities(0);
    // Only manager 2 was given a club, so the call for manager 3 must leave manager 2's stands and
    // pending plan alone.
    TBX_HumanGroundRedevelopment(3);
    EXPECT_EQ(Capacities(0), before);
    EXPECT_EQ(Plan(0).style, 7);
    EXPECT_DATA_ERROR(
        {
            SetClubControl(0, 0);
            HumanGroundRedevelopment(0);
        },
        "Cannot do HumanGroundRedevelopment on a stadium belonging to a computer managed team");
}

TEST(StadiumQueries, TheTablesBehindTheScreens) {
    const struct {
        int16_t style;
        int32_t build, place, side, end;
    } styles[] = {{0, 200000, 0, 2000, 1000},
                  {4, 2500000, 160, 12000, 8000},
                  {7, 12000000, 300, 29000, 20000},
                  {8, 0, 0, 0, 0},
                  {-1, 0, 0, 0, 0}};
    // Styles 8 and -1 lie outside the table and must give 0 from each query. The place cost is for
    // a single place, whereas plans count thousands, hence the factor of 1000 in the prices above.
    for (auto c : styles) {
        EXPECT_EQ(TBX_GetStyleBuildCost(c.style), c.build) << c.style;
        EXPECT_EQ(TBX_GetStylePlaceCost(c.style), c.place) << c.style;
        EXPECT_EQ(TBX_GetStyleMaxSideCapacity(c.style), c.side) << c.style;
        EXPECT_EQ(TBX_GetStyleMaxSideCapacity2(c.style), c.side) << c.style;
        EXPECT_EQ(TBX_GetStyleMaxEndCapacity(c.style), c.end) << c.style;
        EXPECT_EQ(TBX_GetStyleMaxEndCapacity2(c.style), c.end) << c.style;
    }
    const int32_t tickets[] = {25, 18, 16, 14, 12};
    for (int16_t d = 0; d < 5; ++d) EXPECT_EQ(TBX_GetTicketPrice(d), tickets[d]);
    EXPECT_EQ(TBX_GetTicketPrice(5), 0);
    EXPECT_EQ(TBX_GetStaffWage(0), 0);
    EXPECT_EQ(TBX_GetStaffWage(8), 2500);
    EXPECT_EQ(TBX_GetStaffWage(11), 0);
    EXPECT_EQ(TBX_GetStaffCandidateRole(45), 4);
    EXPECT_EQ(TBX_GetStaffCandidateLevel(45), 6);
    StaffMarket.fill(0);
    // Exactly one candidate is available, so the answer for 45 cannot come from a neighbouring
    // entry.
    StaffMarket[45] = 1;
    EXPECT_EQ(TBX_IsStaffCandidateAvailable(45), 1);
    EXPECT_EQ(TBX_IsStaffCandidateAvailable(44), 0);
    EXPECT_EQ(TBX_IsStaffCandidateAvailable(92), 0);
    // StaffMarket is global and outlives this test, so it is emptied again to keep candidate 45
    // from showing up in later ones.
    StaffMarket.fill(0);
}

TEST_F(GroundPlanTest, TheScreensReachThePlanByManagerAndStand) {
    Plan(3) = {5, 7, 2};
    // An assertion that stops the test is needed here, because the next line dereferences the
    // pointer.
    ASSERT_NE(TBX_GetStandPlan(2, 3), nullptr);
    EXPECT_EQ(*TBX_GetStandPlan(2, 3), 5);
    *TBX_GetStandPlanCapacity(2, 3) = 4;
    // The pointer leads into the plan itself, so a value written through it is what the next works
    // will use. Places under construction come back as a plain number instead.
    EXPECT_EQ(Plan(3).planned, 4);
    EXPECT_EQ(TBX_GetStandUnderConstruction(2, 3), 2);
    // Managers 0 and 5 and stands 4 and -1 are just outside the valid ranges. The pointer queries
    // answer null and the number query 0. The first pair is spelled out because the type of the
    // list cannot be deduced from bare braces.
    for (auto [manager, stand] : {std::pair{0, 0}, {5, 0}, {1, 4}, {1, -1}}) {
        EXPECT_EQ(TBX_GetStandPlan(static_cast<int16_t>(manager), static_cast<int16_t>(stand)), nullptr);
        EXPECT_EQ(TBX_GetStandPlanCapacity(static_cast<int16_t>(manager), static_cast<int16_t>(stand)),
                  nullptr);
        EXPECT_EQ(TBX_GetStandUnderConstruction(static_cast<int16_t>(manager), static_cast<int16_t>(stand)),
                  0);
    }
    // Editing a plan leaves the ground as it was; only the works change styles and capacities.
    EXPECT_EQ(Styles(0), (Stands{4, 4, 4, 4}));
    EXPECT_EQ(Capacities(0), (Stands{5, 5, 9, 9}));
}

// Each finance sum adds the season's booked total and what is not booked yet, held at 32 bits.
TEST_F(GroundPlanTest, TheSeasonsFinanceSums) {
    // Pairs a sum with the setters of the fields it should add up, so a new part of a sum needs
    // its setter listed here.
    struct Case {
        const char* name;
        int32_t (*sum)(int16_t);
        std::vector<void (*)(int16_t, int32_t)> parts;
    };
    const std::vector<Case> cases = {
        {"gate", TBX_GetSeasonGateReceipts, {SetClubGateReceipts, SetClubSeasonGateReceipts}},
        {"sponsorship", TBX_GetSeasonSponsorship, {SetClubSeasonSponsorship, SetClubWeeksSponsorship}},
        {"television", TBX_GetSeasonTVIncome, {SetClubSeasonTVIncome, SetClubWeeksTVIncome}},
        {"merchandising",
         TBX_GetSeasonMerchandising,
         {SetClubSeasonMerchandising, SetClubWeeksMerchandising}},
        {"other income",
         TBX_GetSeasonMiscIncome,
         {SetClubMiscIn, SetClubSeasonRealAndFakeMiscellaneousIncome, SetClubWeeksFakeMiscellaneousIncome}},
        {"sales", TBX_GetSeasonSales, {SetClubTotalSales, SetClubSeasonSales}},
        {"signings", TBX_GetSeasonSignings, {SetClubTotalSignings, SetClubSeasonSignings}},
        {"wages", TBX_GetSeasonPlayerWages, {SetClubTotalWages, SetClubSeasonPlayerWages}},
        {"coaching staff",
         TBX_GetSeasonCoachingStaffWages,
         {SetClubSeasonCoachingStaffWages, SetClubWeeksCoachingStaffWages}},
        {"ground staff",
         TBX_GetSeasonGroundStaffWages,
         {SetClubSeasonGroundStaffWages, SetClubWeeksGroundStaffWages}},
        {"maintenance",
         TBX_GetSeasonStadiumMaintenance,
         {SetClubSeasonStadiumMaintenance, SetClubWeeksStadiumMaintenance}},
        {"other expenditure",
         TBX_GetSeasonMiscExpenditure,
         {SetClubMiscOut, SetClubSeasonRealAndFakeMiscellaneousExpenditure,
          SetClubWeeksFakeMiscellaneousExpenditure}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parts get 1000, 10000 and 100000, so two add up to 11000 and three to 111000. A part
        // left out or counted twice would show in the digits of the total.
        int32_t value = 1000;
        int32_t expected = 0;
        for (auto set : c.parts) {
            set(0, value);
            expected += value;
            value *= 10;
        }
        EXPECT_EQ(c.sum(0), expected);
    }
    // Two of the 32-bit finance fields near their top.
    SetClubSeasonSponsorship(0, 2000000000);
    // The true total of 4,000,000,000 exceeds the 32-bit maximum of 2,147,483,647, so the sum must
    // stop at that maximum instead of wrapping to a negative number.
    SetClubWeeksSponsorship(0, 2000000000);
    EXPECT_EQ(TBX_GetSeasonSponsorship(0), INT32_MAX);
    // The win bonuses of the season have no setter of their own: the week's part alone.
    SetClubWeeksWinBonuses(0, 777);
    // The season's part is read through its getter, so the check does not depend on what that
    // field holds.
    EXPECT_EQ(TBX_GetSeasonWinBonuses(0), GetClubSeasonWinBonuses(0) + 777);
}

} // namespace
