/*
 * Checks the two countdowns that end a player's stay at a club: loan spells by the week and
 * contracts by the month. Each test sets up players at a human or a computer club, runs the
 * countdown and then looks at the player's fields, the loan slot and the captured message boxes.
 * The news matters as much as the data, since it may appear only when a human club is concerned,
 * and only once.
 */
#include <gtest/gtest.h>

#include <string>

#include "database/club.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "season/loanspells.h"
#include "support/database.h"
#include "support/messageboxes.h"
#include "support/news.h"

namespace {

constexpr int16_t kHuman = 0; // human manager 1's club
constexpr int16_t kComputer = 1;
constexpr int kBackFromLoan = 97, kFreeTransfer = 143;

class LoanSpellsTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        AddClub(kHuman);
        AddClub(kComputer);
        // The four records below have club 255 and a contract of 1, just like the free player in
        // the contract test whose contract runs out. Only the manager mark sets them apart.
        SetClubControl(kHuman, 1);
        // The human managers' own records 0 .. 3.
        for (int p = 0; p < 4; ++p) SetPlayerManager(AddFullPlayer({.club = 255, .contract = 1}), 1);
    }
    // The player of the owner, on loan at the borrower for the weeks.
    static int16_t Loan(int16_t slot, int16_t owner, int16_t borrower, int32_t weeks) {
        // During a loan the player's club is the borrower. The owner is kept only in the loan
        // slot, which is where the way home is read from.
        const int16_t p = AddFullPlayer({.club = borrower, .shirt = 7});
        SetPlayerLoanFlag(p, 1);
        SetPlayerLoanList(p, 1);
        SetLoanPlayer(slot, p);
        SetLoanClub(slot, owner);
        SetLoanWeeks(slot, weeks);
        return p;
    }
    MessageBoxCapture boxes_;
};

// A spell of w weeks ends at the w-th Monday's run; one of 0 weeks runs on (to the season's end).
TEST_F(LoanSpellsTest, ASpellEndsAtItsLastWeekAndThePlayerComesHomeWithoutAShirt) {
    const int16_t oneWeek = Loan(0, kHuman, kComputer, 1);
    const int16_t threeWeeks = Loan(5, kComputer, kHuman, 3);
    const int16_t open = Loan(9, kComputer, kHuman, 0);
    CountDownLoans();
    EXPECT_EQ(GetPlayerClub(oneWeek), kHuman);
    EXPECT_EQ(GetPlayerShirt(oneWeek), 0);
    EXPECT_EQ(GetPlayerOnLoan(oneWeek), 0);
    EXPECT_EQ(GetPlayerLoanList(oneWeek), 0);
    // An ended spell must free its slot completely: no player, club 255 and no weeks.
    EXPECT_EQ(GetLoanPlayer(0), kFreeSlot);
    EXPECT_EQ(GetLoanClub(0), 255);
    EXPECT_EQ(GetLoanWeeks(0), 0);
    // Told to the human manager, whose club is the one the player comes back to.
    ASSERT_EQ(boxes_.Texts().size(), 1u);
    EXPECT_TRUE(
        IsNews(boxes_.Texts()[0], kBackFromLoan, {.club0 = kComputer, .person0 = oneWeek, .text0 = 302}));

    // The first run took the three weeks to 2, this one takes them to 1, and the next ends the
    // spell.
    CountDownLoans();
    EXPECT_EQ(GetLoanWeeks(5), 1);
    EXPECT_EQ(GetPlayerClub(threeWeeks), kHuman);
    CountDownLoans();
    EXPECT_EQ(GetPlayerClub(threeWeeks), kComputer);
    EXPECT_EQ(GetPlayerShirt(threeWeeks), 0);
    EXPECT_EQ(GetLoanPlayer(5), kFreeSlot);
    // The human manager is told here too, though his club is now the borrower losing the player.
    // In both messages club0 is the borrower, not the owner.
    ASSERT_EQ(boxes_.Texts().size(), 2u);
    EXPECT_TRUE(
        IsNews(boxes_.Texts()[1], kBackFromLoan, {.club0 = kHuman, .person0 = threeWeeks, .text0 = 302}));

    // A spell of 0 weeks must not count down below 0 or be taken for one that has just ended.
    for (int week = 0; week < 10; ++week) CountDownLoans();
    EXPECT_EQ(GetPlayerClub(open), kHuman);
    EXPECT_EQ(GetPlayerOnLoan(open), 1);
    EXPECT_EQ(GetLoanWeeks(9), 0);
    EXPECT_EQ(GetLoanPlayer(9), open);
}

TEST_F(LoanSpellsTest, AContractRunsOutOnceWithNewsOnlyForAHumanClub) {
    struct Case {
        const char* name;
        int16_t club;
        int32_t contract;
        int32_t after;
        bool news;
    } cases[] = {
        {"a month to go at the human club", kHuman, 1, 0, true},
        {"already out at the human club", kHuman, 0, 0, false},
        {"a month to go at a computer club", kComputer, 1, 0, false},
        {"a month to go, a free player", 255, 1, 0, false},
        {"two months to go", kHuman, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs again for each case so that the player starts in a fresh database and records 0 to
        // 3 are laid out anew.
        SetUp();
        const int16_t p = AddFullPlayer({.club = c.club, .contract = c.contract});
        SetPlayerSaleStatus(p, 1);
        CountDownContracts();
        EXPECT_EQ(GetPlayerContract(p), c.after);
        // The sale status is cleared whenever the contract stands at 0 after the run, even if it
        // was 0 before. With a month left it is kept.
        EXPECT_EQ(GetPlayerSaleStatus(p), c.after == 0 ? 0 : 1);
        ASSERT_EQ(boxes_.Texts().size(), c.news ? 1u : 0u);
        if (c.news) {
            EXPECT_TRUE(
                IsNews(boxes_.Texts()[0], kFreeTransfer, {.club0 = c.club, .person0 = p, .number0 = 26}));
        }
        // SetUp() does not empty the captured messages, so they are cleared here for the second
        // countdown and the next case.
        boxes_.Clear();
        // A contract at 0 stays there, without a second message.
        if (c.after == 0) {
            CountDownContracts();
            EXPECT_EQ(GetPlayerContract(p), 0);
            EXPECT_TRUE(boxes_.Texts().empty());
        }
    }
    // The human managers' own records keep their contracts.
    for (int16_t p = 0; p < 4; ++p) EXPECT_EQ(GetPlayerContract(p), 1);
}

} // namespace
