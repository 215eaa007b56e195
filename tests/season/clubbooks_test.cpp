// The clubs' TV money, the week's running costs and the season's books.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "platform/random.h"
#include "season/clubbooks.h"
#include "season/finance.h"
#include "season/leaguetable.h"
#include "support/database.h"
#include "support/fixturetable.h"

namespace {

// Checks the clubs' TV appeal, the daily pass that pays for televised matches and on day 0 writes
// the week's running costs, and the reset that opens a new season's books. Each test lays clubs
// straight into the global records, sets the state its pass depends on, such as the day or the
// fixtures, runs the pass and reads the clubs' fields back. Where exact sums are wanted the game's
// random draws are scripted. The constant is the TV income a league club starts with here, so a
// club still holding it was paid nothing.
constexpr int32_t kUntouched = 7;

class ClubBooksTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // The table order is global, so every place is emptied first; a club is in a table only if
        // a test puts it there.
        for (auto& row : TableOrder) row.fill(kNoTableClub);
    }
    // A league club at the place of its division's table.
    static void AddLeagueClub(int16_t club, int32_t division, int place, int32_t rep = 30) {
        AddClub(club, {.division = division, .rep = rep});
        // The place counts from 0, and the table holds club numbers as single bytes, so the number
        // must fit in one.
        TableOrder[static_cast<size_t>(division)][static_cast<size_t>(place)] = static_cast<uint8_t>(club);
        SetClubWeeksTVIncome(club, kUntouched);
    }
    // The four parts get the same figure, so the ground holds four times it: 10 each makes 40, 31
    // each makes 124.
    static void SetCapacity(int16_t club, int32_t each) {
        SetClubCapacity0(club, each);
        SetClubCapacity1(club, each);
        SetClubCapacity2(club, each);
        SetClubCapacity3(club, each);
    }
};

// On day 0 the appeal is the bare Rep and on day 366 the bare table value; day 183 is halfway, so
// club 0 gets 20 / 2 + 63 / 2 = 10 + 31. A home club in no table rates 0 whatever its Rep, while
// the club abroad, also in no table, still climbs from its Rep to 63.
TEST_F(ClubBooksTest, TheTVAppealMovesFromReputationToTheTable) {
    AddLeagueClub(0, 0, 0, 20);
    AddLeagueClub(1, 1, 3, 30);
    AddClub(2, {.division = 0, .rep = 40}); // in no table
    AddClub(3, {.nation = 1, .division = 2, .rep = 10});
    struct Case {
        int16_t club, day, want;
    };
    // Division 1, place 3 stands at 63 - (27 x 64) / 120 = 49.
    const Case cases[] = {{0, 366, 63}, {0, 0, 20},  {0, 183, 10 + 31}, {1, 183, 15 + 24},
                          {1, 0, 30},   {2, 100, 0}, {3, 366, 63},      {3, 0, 10}};
    for (const Case& c : cases) {
        SeasonCalendar.DayNo = c.day;
        EXPECT_EQ(GetClubTVAppeal(c.club), c.want) << c.club << " on day " << c.day;
    }
}

TEST_F(ClubBooksTest, TheDaysBestMatchesAreTelevised) {
    SeasonCalendar.DayNo = 1; // appeal = Rep, less a point
    // Falling Reps make the pairings easy to rank: 0 and 1 sum to 110, 2 and 3 to 70, 4 and 5 to
    // 30, 6 and 7 to 8. The point lost to the day changes no order.
    const int32_t reps[] = {60, 50, 40, 30, 20, 10, 5, 3};
    for (int16_t c = 0; c < 8; ++c) AddLeagueClub(c, 0, c, reps[c]);
    AddLeagueClub(10, 1, 0, 40);
    AddLeagueClub(11, 1, 1, 30);
    AddLeagueClub(12, 2, 0, 20);
    AddLeagueClub(13, 3, 0, 20);
    // These two meet in the league with 126 between them, against 20 + 10 for club 13's cup match,
    // so division 3's payment must go to them.
    AddLeagueClub(14, 3, 1, 63);
    AddLeagueClub(15, 3, 2, 63);
    AddClub(20, {.nation = 1, .rep = 10});
    // The league matches of division 0 come in the order 70, 8, 110, 30; the day before's and a
    // friendly are never televised, and of two matches of division 3 the better one is.
    // The daily step runs before the date moves on: day 1's matches are the ones just played.
    LayFixtures({{0, kCompLeague, 11, 13, 15, 15},
                 {1, kCompLeague, 2, 3, 15, 15},
                 {1, kCompLeague, 6, 7, 15, 15},
                 {1, kCompLeague, 0, 1, 15, 15},
                 {1, kCompLeague, 4, 5, 15, 15},
                 {1, kCompLeague, 10, 12, 15, 15},
                 {1, kCompFriendly, 11, 20, 15, 15},
                 {1, CupCode(0, 0, 2), 13, 20, 15, 15},
                 {1, kCompLeague, 14, 15, 15, 15}});
    DailyClubFinances();
    // The range runs from a base sum up to, but not including, a tenth more, such as 250,000 to
    // 275,000, because the generator is not scripted here and the exact sum is unknown.
    auto within = [](int16_t club, int32_t low, int32_t high) {
        const int32_t tv = GetClubWeeksTVIncome(club);
        return tv >= low && tv < high;
    };
    EXPECT_TRUE(within(0, 250000, 275000) && within(1, 250000, 275000)) << GetClubWeeksTVIncome(0);
    // Both sides of a match receive the same sum, not two separately drawn ones.
    EXPECT_EQ(GetClubWeeksTVIncome(0), GetClubWeeksTVIncome(1));
    EXPECT_TRUE(within(2, 200000, 220000) && within(3, 200000, 220000)) << GetClubWeeksTVIncome(2);
    EXPECT_TRUE(within(4, 150000, 165000) && within(5, 150000, 165000)) << GetClubWeeksTVIncome(4);
    EXPECT_EQ(GetClubWeeksTVIncome(6), kUntouched) << "the fourth best of the top division gets nothing";
    EXPECT_EQ(GetClubWeeksTVIncome(7), kUntouched);
    EXPECT_TRUE(within(10, 100000, 110000) && within(12, 100000, 110000)) << "division 1 with division 2";
    EXPECT_EQ(GetClubWeeksTVIncome(11), kUntouched) << "a friendly";
    EXPECT_TRUE(within(14, 25000, 27500)) << GetClubWeeksTVIncome(14);
    EXPECT_EQ(GetClubWeeksTVIncome(13), kUntouched) << "the lesser match of division 3";
}

// The final is the sole fixture, so it lies at index 0; code that took index 0 to mean "no match"
// would leave both clubs at 7.
TEST_F(ClubBooksTest, ACupFinalInTheFirstSlot) {
    for (int16_t c = 0; c < 2; ++c) AddLeagueClub(c, 0, c);
    SeasonCalendar.DayNo = 200;
    LayFixtures({{200, CupCode(1, 0, 7), 0, 1, 15, 15}});
    // The lowest and highest draws are added unchanged to the base of 550,000. The second round
    // also shows that the income is set, not added to: it expects 582,767, with nothing left of
    // the first round's 550,000.
    for (int draw : {0, 32767}) {
        const std::array<int, 1> script = {draw};
        ScriptGameRandom(script);
        DailyClubFinances();
        EXPECT_EQ(GetClubWeeksTVIncome(0), 550000 + draw);
        EXPECT_EQ(GetClubWeeksTVIncome(1), 550000 + draw);
    }
    // A competition's code picks its row of TV money: the play-off final shares no row with the
    // season opener, and the cup code made from 3 gives row 4.
    EXPECT_EQ(TVMoneyRow(kCompPlayOffFinal), 2);
    EXPECT_EQ(TVMoneyRow(kCompSeasonOpener), 0);
    EXPECT_EQ(TVMoneyRow(CupCode(3, 1, 4)), 4);
}

// Wages come to 365 a place and maintenance, with a draw of 50, to 50 a place. Club 0 earns 38,000
// against 16,600, so 21,400 goes down as expenditure; club 1 earns 4,250 against 51,460, so 47,210
// goes down as income. Either way the week comes out at nothing.
TEST_F(ClubBooksTest, TheWeeksBooksBalanceWithOneEntry) {
    SeasonCalendar.DayNo = 0;
    AddLeagueClub(0, 0, 0, 30); // capacity 40: merchandising 30 x 1250 + 500 against 14,600 + 2,000
    AddLeagueClub(1, 0, 1, 3);  // capacity 124: 3 x 1250 + 500 against 45,260 + 6,200
    AddClub(2, {.division = 5});
    SetCapacity(0, 10);
    SetCapacity(1, 31);
    SetCapacity(2, 10);
    for (int16_t c = 0; c < 3; ++c) {
        // Both entries start with a stale 999, so the test sees that the side not needed is
        // cleared to 0 and that a club outside the divisions keeps its old figure.
        SetClubWeeksFakeMiscellaneousIncome(c, 999);
        SetClubWeeksFakeMiscellaneousExpenditure(c, 999);
        // Clears the 7 that AddLeagueClub left, which has no place in the sums worked out below.
        SetClubWeeksTVIncome(c, 0);
    }
    MoneyPool = 12345;
    // Two draws for each league club, the first added to merchandising and the second setting the
    // upkeep of a place; club 2 takes none.
    const std::array<int, 4> script = {500, 50, 500, 50};
    ScriptGameRandom(script);
    DailyClubFinances(); // nobody played yesterday
    EXPECT_EQ(GetClubWeeksMerchandising(0), 38000);
    EXPECT_EQ(GetClubWeeksGroundStaffWages(0), 14600);
    EXPECT_EQ(GetClubWeeksStadiumMaintenance(0), 2000);
    EXPECT_EQ(GetClubWeeksFakeMiscellaneousExpenditure(0), 21400);
    EXPECT_EQ(GetClubWeeksFakeMiscellaneousIncome(0), 0);
    EXPECT_EQ(GetClubWeeksMerchandising(1), 4250);
    EXPECT_EQ(GetClubWeeksGroundStaffWages(1), 45260);
    EXPECT_EQ(GetClubWeeksFakeMiscellaneousIncome(1), 47210);
    EXPECT_EQ(GetClubWeeksFakeMiscellaneousExpenditure(1), 0);
    EXPECT_EQ(GetClubWeeksGroundStaffWages(2), 0) << "outside the divisions";
    EXPECT_EQ(GetClubWeeksFakeMiscellaneousIncome(2), 999);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    // The pass only writes the week's entries; neither the balances nor the pool move.
    EXPECT_EQ(GetClubBalance(0), 1000000);
    EXPECT_EQ(GetClubBalance(1), 1000000);
    EXPECT_EQ(MoneyPool, 12345);
}

TEST_F(ClubBooksTest, TheSeasonsBooksStartAfresh) {
    AddClub(0, {.balance = 250000});
    AddClub(1, {.balance = -4000});
    AddSmallClub(2);
    for (int16_t c = 0; c < 2; ++c) {
        SetClubSeasonGateReceipts(c, 10);
        SetClubSeasonRealAndFakeMiscellaneousExpenditure(c, 11);
        SetClubSeasonPlayerWages(c, 12);
        SetClubWeeksTVIncome(c, 13);
    }
    ResetSeasonFinances();
    // The carried figure is taken from the balance after the reset, so the expected 250,000 also
    // shows that the reset leaves balances alone.
    CarryBalanceForward();
    for (int16_t c = 0; c < 2; ++c) {
        EXPECT_EQ(GetClubSeasonGateReceipts(c), 0);
        EXPECT_EQ(GetClubSeasonRealAndFakeMiscellaneousExpenditure(c), 0);
        EXPECT_EQ(GetClubSeasonPlayerWages(c), 0);
        EXPECT_EQ(GetClubWeeksTVIncome(c), 13) << "the week's figures are the Monday reset's";
    }
    EXPECT_EQ(GetClubBalanceCarriedForward(0), 250000);
    EXPECT_EQ(GetClubBalanceCarriedForward(1), 0) << "a debt is carried forward as nothing";
}

} // namespace
