/*
 * Checks the weekly wage run, the weekly loss of team skills, the morale effect of compatriots and
 * the search for a team mate of opposite outlook. The fixture starts each test with clubs at a
 * zero balance on a day when wages are due, so a balance read afterwards is what was paid. Tests
 * of code that draws random numbers script the draws first and count those left, which shows both
 * the result and how many draws it took.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/club.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "platform/random.h"
#include "season/finance.h"
#include "season/injuries.h"
#include "season/weeklywages.h"
#include "support/database.h"
#include "support/messageboxes.h"
#include "support/news.h"

namespace {

// The wage field counts in units of 25, so 40 x 25 gives the 1,000 by which the balances below
// move.
constexpr int32_t kWage = 40; // 1,000 a week
constexpr int kHomesick = 85;

// Club d is of division d of the played nation; club 5 is of division 5, club 6 of another nation.
class WeeklyWagesTest : public DatabaseTest {
protected:
    // Day 100 is well before the last day, 300, so wages are paid unless a test moves the
    // calendar.
    void SetUp() override {
        DatabaseTest::SetUp();
        for (int16_t d = 0; d < 6; ++d) AddClub(d, {.division = d, .balance = 0});
        AddClub(6, {.nation = 1, .balance = 0});
        SeasonCalendar.Finalday = 300;
        SeasonCalendar.DayNo = 100;
    }
    // The script is emptied so that draws a failed test left over cannot feed the next one.
    void TearDown() override {
        ScriptGameRandom({});
        DatabaseTest::TearDown();
    }
    // A player of Loyalty 100 and Morale 40.
    static int16_t Player(int16_t club, int32_t wage = kWage) {
        const int16_t p = AddFullPlayer({.club = club, .wage = wage, .morale = 40});
        // The player's own number serves as his personality row, so one player's temper never
        // overwrites another's.
        GiveTemper(p, p, 0, 100, 0);
        return p;
    }
    // A wage moves from the club to MoneyPool, so this total must be the same before and after a
    // pay run.
    static int64_t Money() { return CountLeagueMoney().Total(); }
};

TEST_F(WeeklyWagesTest, NoWagesArePaidFrom35DaysAfterTheSeasonsEnd) {
    Player(0);
    // 334 is 300 + 34, the last day that pays; 335 is 300 + 35, and the balance staying at -1,000
    // shows that no second wage went out.
    SeasonCalendar.DayNo = 334;
    PayPlayerWages();
    EXPECT_EQ(GetClubBalance(0), -1000);
    SeasonCalendar.DayNo = 335;
    PayPlayerWages();
    EXPECT_EQ(GetClubBalance(0), -1000);
}

// A club pays while its balance is above minus its division's limit; at the limit nobody is paid, and
// the unpaid ask to go and lose morale.
TEST_F(WeeklyWagesTest, AClubPaysDownToItsDivisionsOverdraftLimit) {
    for (int16_t d = 0; d < 5; ++d) {
        for (int32_t above : {0, 1}) {
            SCOPED_TRACE("division " + std::to_string(d) +
                         (above ? ", one above the limit" : ", at the limit"));
            // At one above the limit the whole wage is still paid, so the club ends 999 beyond its
            // limit: -limit + 1 - 1,000.
            const int32_t balance = -OverdraftLimit[static_cast<size_t>(d)] + above;
            SetClubBalance(d, balance);
            SetClubTotalWages(d, 0);
            const int16_t p = Player(d);
            const int32_t pool = MoneyPool;
            // Taken after the balance is set, because setting it changes the total by itself.
            const int64_t money = Money();
            PayPlayerWages();
            EXPECT_EQ(Money(), money);
            if (above) {
                EXPECT_EQ(GetClubBalance(d), balance - 1000);
                EXPECT_EQ(MoneyPool, pool + 1000);
                EXPECT_EQ(GetClubTotalWages(d), 1000);
                EXPECT_EQ(GetPlayerTxReq(p), 0);
                EXPECT_EQ(GetPlayerMorale(p), 40);
            } else {
                EXPECT_EQ(GetClubBalance(d), balance);
                EXPECT_EQ(GetClubTotalWages(d), 0);
                EXPECT_EQ(GetPlayerTxReq(p), 1);
                EXPECT_EQ(GetPlayerTxList(p), 1);
                EXPECT_EQ(GetPlayerMorale(p), 20);
            }
            // He leaves the club so that the next pass has a single wage to pay; otherwise the
            // balance would fall by 2,000.
            SetPlayerClub(p, 255);
        }
    }
}

TEST_F(WeeklyWagesTest, OnlyLeaguePlayersArePaidAndTheAbsentWithoutLeaveNeverAre) {
    const int16_t absent = Player(0);
    const int16_t injured = Player(0);
    const int16_t manager = Player(0);
    const int16_t reserve = Player(0, 0);
    const int16_t outside = Player(5);
    const int16_t foreign = Player(6);
    InjurePlayer(absent, 3, kAbsentWithoutLeave, 0);
    InjurePlayer(injured, 3, 9, 0);
    SetPlayerManager(manager, 1);
    PayPlayerWages();
    EXPECT_EQ(GetClubBalance(0), -1000); // the injured player's wage
    EXPECT_EQ(GetClubBalance(5), 0);
    EXPECT_EQ(GetClubBalance(6), 0);
    // Deep in debt: the absent, the manager and the reserve are not upset either.
    SetClubBalance(0, -10000000);
    PayPlayerWages();
    for (int16_t p : {absent, manager, reserve}) {
        EXPECT_EQ(GetPlayerTxReq(p), 0) << p;
        EXPECT_EQ(GetPlayerMorale(p), 40) << p;
    }
    EXPECT_EQ(GetPlayerTxReq(injured), 1);
    for (int16_t p : {outside, foreign}) EXPECT_EQ(GetPlayerTxReq(p), 0) << p;
}

TEST_F(WeeklyWagesTest, TeamworkHalvesAndSetPiecesLoseThirtyPercent) {
    const struct {
        // The expected values fit a loss cut to a whole number: 45 loses 22 and keeps 23, and 3
        // loses 30 percent of 3, cut to 0, and stays 3.
        int32_t teamwork, teamworkAfter, setPieces, setPiecesAfter;
    } cases[] = {{1, 1, 1, 1}, {60, 30, 60, 42}, {0, 0, 3, 3}, {45, 23, 10, 7}};
    for (auto c : cases) {
        SetClubTeamwork(0, c.teamwork);
        SetClubSetPieces1(0, c.setPieces);
        SetClubSetPieces2(0, c.setPieces);
        SetClubSetPieces3(0, c.setPieces);
        DecayTeamSkills();
        EXPECT_EQ(GetClubTeamwork(0), c.teamworkAfter) << c.teamwork;
        EXPECT_EQ(GetClubSetPieces1(0), c.setPiecesAfter) << c.setPieces;
        EXPECT_EQ(GetClubSetPieces2(0), c.setPiecesAfter) << c.setPieces;
        EXPECT_EQ(GetClubSetPieces3(0), c.setPiecesAfter) << c.setPieces;
    }
}

// Compatriots by nationality group: Scottish (1), Irish (13) and Welsh (21) are of the English group (0).
TEST_F(WeeklyWagesTest, AScotAmongTheEnglishWelshAndIrishIsNotAlone) {
    MessageBoxCapture boxes;
    SetClubControl(1, 1);
    const int16_t scot = AddFullPlayer({.club = 1, .nationality = 1, .morale = 40});
    for (int32_t n : {0, 21, 13}) AddFullPlayer({.club = 1, .nationality = n});
    Player(2); // elsewhere
    // The two draws are scripted before calls that must not draw; they stay unused until the Swede
    // is alone.
    ScriptGameRandom(std::vector<int>{2, 1});
    CheckCompatriots(scot);
    EXPECT_EQ(ScriptedDrawsLeft(), 2);
    // Three compatriots give 3 percent of 40, cut to 1, plus 1: morale 42.
    EXPECT_EQ(GetPlayerMorale(scot), 40 + 3 * 40 / 100 + 1);

    // One compatriot: nothing. None: 0 .. 2 percent (doubled far from home), and 1 in 10 says so.
    const int16_t swede = AddFullPlayer({.club = 1, .nationality = 9, .morale = 40});
    const int16_t dane = AddFullPlayer({.club = 1, .nationality = 14, .morale = 40});
    CheckCompatriots(swede);
    EXPECT_EQ(ScriptedDrawsLeft(), 2);
    EXPECT_EQ(GetPlayerMorale(swede), 40);
    // With the Dane gone the Swede has nobody of his group left at the club, which is the case
    // that draws.
    SetPlayerClub(dane, 2);
    CheckCompatriots(swede);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    // The first draw, 2, is doubled to 4 percent: 4 x 40 / 100 is cut to 1, plus 1, so morale
    // falls to 38. The second draw, 1, brings the news.
    EXPECT_EQ(GetPlayerMorale(swede), 40 - (4 * 40 / 100 + 1));
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_TRUE(IsNews(boxes.Texts()[0], kHomesick, {.club0 = 1, .person0 = swede})) << boxes.Texts()[0];
}

// Outlook 150 looks for Outlook 50 and a Leadership above 40, walking from draw % 10 by 1 + draw % 10.
TEST_F(WeeklyWagesTest, TheOppositeTeamMateIsFoundOnTheWalk) {
    const auto give = [](int16_t p, uint8_t leadership, uint8_t outlook) {
        GivePersonality(p, p, {0, 0, 0, 0, 0, leadership, outlook});
    };
    std::vector<int16_t> squad;
    for (int k = 0; k < 12; ++k) squad.push_back(AddFullPlayer({.club = 0}));
    give(squad[0], 40, 150);
    give(squad[3], 40, 50); // leads no better
    give(squad[5], 60, 50); // a manager
    give(squad[7], 41, 50); // the one
    give(squad[9], 90, 51); // of another outlook
    SetPlayerManager(squad[5], 1);
    const int16_t other = AddFullPlayer({.club = 1});
    give(other, 90, 50);
    struct {
        std::vector<int> draws;
        int16_t found;
    } cases[] = {{{3, 1, 1}, squad[7]}, {{7}, squad[7]}, {{8, 9}, -1}, {{0, 9, 9}, -1}};
    for (const auto& c : cases) {
        ScriptGameRandom(c.draws);
        EXPECT_EQ(FindOppositeTeamMate(squad[0]), c.found);
        EXPECT_EQ(ScriptedDrawsLeft(), 0);
        ScriptGameRandom({});
    }
}

} // namespace
