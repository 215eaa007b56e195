// The daily answer to the pending bids.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/humanbusiness.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "platform/random.h"
#include "season/bids.h"
#include "season/buying.h"
#include "season/squadlist.h"
#include "season/textmess.h"
#include "season/transfers.h"
#include "support/database.h"
#include "support/messageboxes.h"

namespace {

constexpr int16_t kOld = 1; // the player's club, run by human manager 1 so that its news is seen
constexpr int16_t kLow = 2; // two bidders, the lower number first
constexpr int16_t kHigh = 3;

bool IsNews(const std::string& text, int16_t kind) {
    for (const char* variant : NewsTemplates[static_cast<size_t>(kind)])
        if (variant != nullptr && text == ExpandNews(variant)) return true;
    return false;
}

class PendingBidsTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        for (int p = 0; p < 5; ++p) AddFullPlayer({.club = 255});
        for (int16_t club : {kOld, kLow, kHigh}) {
            AddClub(club, {.rep = 20, .balance = 50000000});
            const int16_t manager = AddFullPlayer({.club = club, .reputation = 0});
            SetPlayerManager(manager, 1);
            GivePersonality(manager, 30, {0, 0, 0, 0, 0, 0, 0});
        }
        SetClubControl(kOld, 1);
        SeasonCalendar.DeadlineDay.fill(300);
        SeasonCalendar.ReopenDay.fill(320);
        SeasonCalendar.DayNo = 50;
    }
    // A player of the old club who looks up to no club and is not content enough to stay put.
    static int16_t Player(int16_t club = kOld) {
        const int16_t p = AddFullPlayer({.club = club, .morale = 40, .reputation = 0});
        GivePersonality(p, 60, {0, 0, 0, 0, 0, 0, 0});
        return p;
    }
    // A pending-bid entry for the player answered today.
    static int16_t Due(int16_t player, int32_t days = 1) {
        const int16_t slot = FindFreeBidInfo();
        SetBidInfoPlayer(slot, player);
        SetBidInfoDays(slot, days);
        return slot;
    }
    // Matches the news of the day's last parameters only: for an earlier message, its words.
    bool Said(const std::string& words) const {
        for (const std::string& text : boxes_.Texts())
            if (text.find(words) != std::string::npos) return true;
        return false;
    }
    int Count(int16_t kind) const {
        int n = 0;
        for (const std::string& text : boxes_.Texts()) n += IsNews(text, kind) ? 1 : 0;
        return n;
    }
    MessageBoxCapture boxes_;
};

TEST_F(PendingBidsTest, TheEntryCountsDownAndZeroIsAnAnswerDayToo) {
    const int16_t p = Player();
    SetClubBidM(kLow, p, 100); // a fee of 10,000
    const int16_t slot = Due(p, 3);
    ResolvePendingBids();
    EXPECT_EQ(GetBidInfoDays(slot), 2);
    EXPECT_EQ(GetBidInfoPlayer(slot), p);
    SetBidInfoDays(slot, 0);
    ResolvePendingBids();
    EXPECT_EQ(GetBidInfoPlayer(slot), kFreeSlot);
    EXPECT_FALSE(ClubBidsForPlayer(kLow, p));
}

TEST_F(PendingBidsTest, OfTwoEqualBidsTheLowerClubWinsAndTheOtherIsRejected) {
    const int16_t p = Player();
    SetClubBidM(kLow, p, 100);
    SetClubBidM(kHigh, p, 100);
    Due(p);
    ResolvePendingBids();
    EXPECT_TRUE(Said("rejected by the player")) << ::testing::PrintToString(boxes_.Texts());
    EXPECT_FALSE(ClubBidsForPlayer(kHigh, p));
    // The winner either signs him or fails to agree terms; either way the entry is done with.
    EXPECT_EQ(FindBidInfo(p), -1);
    EXPECT_EQ(Count(0) + Count(144), 1) << ::testing::PrintToString(boxes_.Texts());
}

TEST_F(PendingBidsTest, ABestBidOvertakenLaterLosesItsSlotWhenTheEntryEnds) {
    const int16_t p = Player();
    SetClubRep(kHigh, 40);
    SetClubBidM(kLow, p, 100);
    SetClubBidM(kHigh, p, 100);
    Due(p);
    ResolvePendingBids();
    EXPECT_FALSE(Said("rejected by the player")) << "the first best is overtaken in silence";
    EXPECT_FALSE(ClubBidsForPlayer(kLow, p));
    EXPECT_FALSE(ClubBidsForPlayer(kHigh, p));
    EXPECT_EQ(FindBidInfo(p), -1);
}

TEST_F(PendingBidsTest, ABidderThatCannotPayWithdrawsAndAnEntryWithoutBiddersIsFreed) {
    const int16_t p = Player();
    SetClubBalance(kLow, 0);
    SetClubBidM(kLow, p, 1000);
    const int16_t slot = Due(p);
    ResolvePendingBids();
    EXPECT_EQ(Count(59), 1);
    EXPECT_FALSE(ClubBidsForPlayer(kLow, p));
    EXPECT_EQ(GetBidInfoPlayer(slot), kFreeSlot);
    EXPECT_EQ(GetPlayerClub(p), kOld);

    // No bidder at all, or the player gone to the reserves: the entry ends at once.
    const int16_t q = Player();
    const int16_t lone = Due(q, 5);
    const int16_t r = Player();
    SetClubBidD(kHigh, r, 100);
    SetPlayerClub(r, 254);
    const int16_t reserve = Due(r, 5);
    ResolvePendingBids();
    EXPECT_EQ(GetBidInfoPlayer(lone), kFreeSlot);
    EXPECT_EQ(GetBidInfoPlayer(reserve), kFreeSlot);
    EXPECT_FALSE(ClubBidsForPlayer(kHigh, r));
}

TEST_F(PendingBidsTest, APlayerWhoLooksDownOnTheBidderTurnsItDown) {
    struct Case {
        const char* what;
        int32_t price; // in hundreds
        bool loanListed;
        int16_t kind;
    };
    const std::vector<Case> cases = {
        {"a fee", 100, false, 21}, {"a free transfer", 0, false, 22}, {"a loan", 1, true, 35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes_.Clear();
        // Reputation 63 at 30 against a bidder of Rep 20: x = 100 - 43 x 100 / 63 = 32, below Greed / 2.
        const int16_t p = AddFullPlayer({.club = kOld, .age = 14, .morale = 40, .reputation = 63});
        GivePersonality(p, 61, {0, 199, 0, 0, 0, 0, 0});
        SetPlayerLoanList(p, c.loanListed ? 1 : 0);
        SetClubBidM(kLow, p, c.price);
        Due(p);
        ResolvePendingBids();
        EXPECT_EQ(Count(c.kind), 1) << ::testing::PrintToString(boxes_.Texts());
        EXPECT_EQ(GetPlayerClub(p), kOld);
        EXPECT_EQ(GetPlayerBidCount(p), c.kind == 21 ? 1 : 0);
        EXPECT_EQ(FindBidInfo(p), -1);
        EXPECT_FALSE(ClubBidsForPlayer(kLow, p));
    }
}

TEST_F(PendingBidsTest, AContentPlayerStaysOnlyByChance) {
    // Morale 60, Loyalty 90, no career reason and a bidder of standing 20: 30 in 200 stay.
    int stays = 0;
    constexpr int kTrials = 2000;
    for (int t = 0; t < kTrials; ++t) {
        const int16_t p = AddFullPlayer({.club = kOld, .morale = 60, .reputation = 0});
        GivePersonality(p, 62, {0, 0, 90, 0, 0, 0, 0});
        SetClubBidM(kLow, p, 0);
        Due(p);
        SeedGameRandom(static_cast<uint32_t>(t + 1));
        boxes_.Clear();
        ResolvePendingBids();
        stays += Count(24);
        SetPlayerClub(p, 255);
    }
    EXPECT_GT(stays, kTrials * 30 / 200 - 60);
    EXPECT_LT(stays, kTrials * 30 / 200 + 60);
}

TEST_F(PendingBidsTest, ALoanBidIsAnsweredByTheLoanListAndNeverSendsABorrowedPlayerHome) {
    // Off the loan list since the bid: only the news.
    const int16_t off = Player();
    SetClubBidG(kLow, off, 1);
    Due(off);
    ResolvePendingBids();
    EXPECT_EQ(Count(76), 1);
    EXPECT_EQ(GetPlayerClub(off), kOld);
    EXPECT_FALSE(GetPlayerOnLoan(off));

    // On the list: he goes on loan.
    boxes_.Clear();
    const int16_t listed = Player();
    SetPlayerLoanList(listed, 1);
    SetClubBidG(kLow, listed, 1);
    Due(listed);
    ResolvePendingBids();
    EXPECT_EQ(Count(4), 1);
    EXPECT_EQ(GetPlayerClub(listed), kLow);
    EXPECT_TRUE(GetPlayerOnLoan(listed));
    EXPECT_EQ(GetPlayerLoanClub(listed), kOld);

    // Already out on loan and listed again: his parent club takes him off the list, and he stays.
    boxes_.Clear();
    SetPlayerLoanList(listed, 1);
    SetClubBidG(kHigh, listed, 1);
    Due(listed);
    ResolvePendingBids();
    EXPECT_EQ(Count(76), 1);
    EXPECT_EQ(Count(4), 0);
    EXPECT_EQ(GetPlayerClub(listed), kLow);
    EXPECT_TRUE(GetPlayerOnLoan(listed));
    EXPECT_EQ(GetPlayerLoanList(listed), 0);
    EXPECT_EQ(FindBidInfo(listed), -1);
}

TEST_F(PendingBidsTest, AHumanManagersAcceptedBidWaitsForHisContractOffer) {
    SetClubControl(kLow, 2);
    const int16_t p = Player();
    SetClubBidF(kLow, p, 500);
    const int16_t slot = Due(p);
    ResolvePendingBids();
    EXPECT_EQ(HumanOfferSlots[1][0], p);
    EXPECT_EQ(GetBidInfoPlayer(slot), p);
    EXPECT_TRUE(ClubBidsForPlayer(kLow, p));
    // The next day offers him again, once.
    ResolvePendingBids();
    EXPECT_EQ(HumanOfferSlots[1][0], p);
    EXPECT_EQ(HumanOfferSlots[1][1], -1);
}

TEST_F(PendingBidsTest, AComputerClubLetsNoBidTakeItsLastGoalkeeper) {
    constexpr int16_t kSeller = 4; // a computer club well above the floor of a squad
    AddClub(kSeller, {.rep = 20, .balance = 50000000});
    NewsFilter[0] = 1; // human manager 1 reads the news of his whole division, so the moves are seen
    for (int k = 0; k < 20; ++k) Player(kSeller);
    const int16_t keeper = Player(kSeller);
    SetPlayerPosition(keeper, 0);
    SetClubBidG(kLow, keeper, 100);
    const int16_t slot = Due(keeper);
    ResolvePendingBids();
    EXPECT_EQ(GetPlayerClub(keeper), kSeller);
    EXPECT_EQ(GetBidInfoPlayer(slot), kFreeSlot);
    EXPECT_FALSE(ClubBidsForPlayer(kLow, keeper));
    EXPECT_EQ(Count(0) + Count(144), 0);

    // A goalkeeper it has borrowed is no second one: he goes home when his loan ends.
    const int16_t borrowed = Player(kLow);
    SetPlayerPosition(borrowed, 0);
    TogglePlayerLoan(borrowed, kSeller);
    ASSERT_EQ(CountClubGoalkeepers(kSeller), 2);
    SetClubBidG(kLow, keeper, 100);
    Due(keeper);
    ResolvePendingBids();
    EXPECT_EQ(GetPlayerClub(keeper), kSeller);
    EXPECT_EQ(Count(0) + Count(144), 0);
    TogglePlayerLoan(borrowed, kLow);

    // With a second goalkeeper he may go: he signs or fails to agree terms.
    const int16_t second = Player(kSeller);
    SetPlayerPosition(second, 0);
    SetClubBidG(kLow, keeper, 100);
    Due(keeper);
    ResolvePendingBids();
    EXPECT_EQ(FindBidInfo(keeper), -1);
    EXPECT_EQ(Count(0) + Count(144), 1) << ::testing::PrintToString(boxes_.Texts());
}

TEST_F(PendingBidsTest, APlayerWithoutAClubAcceptsWithoutWeighingTheMove) {
    // Greed and Reputation that would turn any club down.
    const int16_t p = AddFullPlayer({.club = 255, .morale = 60, .reputation = 63});
    GivePersonality(p, 63, {0, 199, 0, 0, 0, 0, 0});
    SetClubBidM(kLow, p, 0);
    Due(p);
    ResolvePendingBids();
    EXPECT_EQ(FindBidInfo(p), -1);
    EXPECT_EQ(Count(22) + Count(24), 0);
}

TEST_F(PendingBidsTest, AgeWeighsThePlayersStandingAndTheOldestTakeTheLastRow) {
    const int16_t p = AddFullPlayer({.club = kOld, .reputation = 50});
    struct Case {
        int32_t age;
        int32_t standing;
    };
    for (const Case& c :
         std::vector<Case>{{0, 50}, {14, 50}, {15, 45}, {19, 20}, {24, 5}, {25, 5}, {40, 5}}) {
        SetPlayerAge(p, c.age);
        EXPECT_EQ(GetPlayerStanding(p), c.standing) << c.age;
    }
}

} // namespace
