// The transfer market over whole seasons of the generated games, each day as the front end plays it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/gamedate.h"
#include "database/humanbusiness.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "query/seasonentry.h"
#include "season/buying.h"
#include "season/finance.h"
#include "season/squadlist.h"
#include "season/transfers.h"
#include "support/daywalker.h"
#include "support/host.h"

namespace {

// The longest wait accepted for a pending bid, inclusive: 15 days passes, 0 and 16 fail.
constexpr int32_t kMostAnswerDays = 15;
// A seller counted at 16 available players passes, one at 15 is reported.
constexpr int16_t kSquadFloor = 16;

// Counters that the callbacks fill during the walk and the test reads at its end.
struct Watched {
    int transfersInTwoSeasons = 0;
    int belowFloor = 0;
    int entryDays = 0; // days that ended with a pending bid
};
// Global because WatchMove and BidEntriesHold are plain functions that capture nothing. SetUp
// clears it, or the second nation would start with the first one's counts.
Watched g_watched;

// Pool and league club balances in one sum. A fee of 500 between two league clubs takes 500 from
// one balance and adds it to another, so the sum stands still; a payment to or from any other club
// keeps it only if the pool takes the opposite side.
int64_t LeagueMoney() {
    int64_t total = MoneyPool;
    for (int16_t club = 0; club < kClubNumbers; ++club)
        if (IsLeagueClub(club)) total += GetClubBalance(club);
    return total;
}

// Offers to managers are kept apart from the clubs' bid slots, so a pending entry counts as backed
// when either place names the player.
bool OfferedToAManager(int16_t player) {
    for (const auto& offers : HumanOfferSlots)
        for (int16_t offered : offers)
            if (offered == player) return true;
    return false;
}

bool AnySlotNames(int16_t player) {
    for (int16_t club = 0; club < kClubNumbers; ++club)
        if (ClubBidsForPlayer(club, player)) return true;
    return false;
}

// Every used pending-bid entry is the player's only one, waits 1 to 15 days and has a bid naming him.
bool BidEntriesHold(const DayWalker&) {
    // Indexed by player number, which is why the range check against PlayerTotal has to come
    // before the count is raised.
    std::vector<int> entries(static_cast<size_t>(PlayerTotal), 0);
    bool any = false;
    for (int16_t slot = 0; slot < kBidInfoSlots; ++slot) {
        const int32_t stored = GetBidInfoPlayer(slot);
        if (stored == kFreeSlot) continue;
        // Runs at the first used entry only, so a day with five pending bids still adds one.
        if (!any) ++g_watched.entryDays;
        any = true;
        const auto player = static_cast<int16_t>(stored);
        EXPECT_LT(stored, PlayerTotal) << "entry " << slot;
        if (stored >= PlayerTotal) return false;
        const int32_t days = GetBidInfoDays(slot);
        EXPECT_TRUE(days >= 1 && days <= kMostAnswerDays) << "entry " << slot << " days " << days;
        EXPECT_TRUE(AnySlotNames(player) || OfferedToAManager(player))
            << "entry " << slot << " player " << player;
        if (++entries[static_cast<size_t>(player)] > 1) {
            ADD_FAILURE() << "player " << player << " has two entries";
            return false;
        }
        // The expectations above record a failure but do not leave the function, so the same
        // conditions are tested again to hand the walker a false result.
        if (days < 1 || days > kMostAnswerDays || !(AnySlotNames(player) || OfferedToAManager(player)))
            return false;
    }
    return true;
}

// A player is on loan exactly when one loan record names him.
bool LoansHold(const DayWalker&) {
    std::vector<int> records(static_cast<size_t>(PlayerTotal), 0);
    for (int16_t slot = 0; slot < kLoanSlots; ++slot) {
        const int32_t player = GetLoanPlayer(slot);
        if (player == kFreeSlot) continue;
        if (player >= PlayerTotal) {
            ADD_FAILURE() << "loan record " << slot << " names player " << player;
            return false;
        }
        ++records[static_cast<size_t>(player)];
    }
    for (int32_t p = 0; p < PlayerTotal; ++p) {
        const bool onLoan = GetPlayerOnLoan(static_cast<int16_t>(p)) != 0;
        const int named = records[static_cast<size_t>(p)];
        // The first half catches a flag without a record and a record without a flag. With the
        // flag clear and two records it compares false with false and sees nothing, so the second
        // half is needed for that case.
        if (onLoan != (named == 1) || named > 1) {
            ADD_FAILURE() << "player " << p << " on loan " << onLoan << ", loan records " << named;
            return false;
        }
    }
    return true;
}

// Called for each move while the watch is set. Loans are left out of both counts.
void WatchMove(const TransferEvent& event) {
    if (event.loan) return;
    if (SeasonCalendar.SeasonNumber < 2) ++g_watched.transfersInTwoSeasons;
    const int16_t seller = event.seller;
    // The range test stands first because the seller may be no club number at all, and
    // GetClubControl must not be asked about such a value. Clubs with a control value other than 0
    // are exempt from the floor.
    if (seller >= 0 && seller < kClubNumbers && GetClubControl(seller) == 0 &&
        CountAvailablePlayers(seller) < kSquadFloor) {
        ++g_watched.belowFloor;
        ADD_FAILURE() << "club " << seller << " sold player " << event.player << " below the floor";
    }
}

class TransferSeasonsTest : public ::testing::TestWithParam<int> {
protected:
    // The counters are cleared before the watch is installed, so nothing is counted into old
    // values.
    void SetUp() override {
        ResetHostState();
        HeadlessStartUp(TB_GAME_DIR);
        g_watched = {};
        SetTransferWatch(WatchMove);
    }
    // Undoes SetUp in reverse, with the watch removed first so that no move during the shutdown
    // reaches WatchMove.
    void TearDown() override {
        SetTransferWatch(nullptr);
        HeadlessShutDown();
        ResetHostState();
    }
};

// Over three seasons the clubs buy and sell, the bids and loans stay consistent, no club sells below its
// floor, and within a season every transfer only moves money between the clubs and the pool; the first
// two seasons already have transfers.
TEST_P(TransferSeasonsTest, TheMarketKeepsItsBooks) {
    HeadlessNewGame(static_cast<int8_t>(GetParam()), 21);
    HeadlessStartOfPlay();
    DayWalker walker;
    walker.SetDayStep(TBX_DoDay);
    int64_t money = 0;
    int16_t season = 0;
    // The sum is taken after the matches and before the day step, so money the matches bring in is
    // already part of it and only the step itself is measured. The season is stored with it to let
    // the money check recognise a day that crosses into the next one.
    walker.AddBeforeDay([&](DayWalker&) {
        HeadlessPlayTodaysMatches();
        money = LeagueMoney();
        season = SeasonCalendar.SeasonNumber;
    });
    walker.AddInvariant("pending bids", BidEntriesHold);
    walker.AddInvariant("loans", LoansHold);
    walker.AddInvariant("money", [&](const DayWalker&) {
        if (SeasonCalendar.SeasonNumber != season) return true; // the turn resets the pool
        EXPECT_EQ(LeagueMoney(), money);
        return LeagueMoney() == money;
    });
    walker.WalkSeasons(3);
    EXPECT_FALSE(walker.Failed());
    EXPECT_EQ(walker.Seasons().size(), 4u);
    // An idle market would satisfy all the invariants, so this and the check on entryDays make
    // sure there were transfers and pending bids to examine.
    EXPECT_GT(g_watched.transfersInTwoSeasons, 0);
    EXPECT_EQ(g_watched.belowFloor, 0);
    EXPECT_GT(g_watched.entryDays, 0);
}

INSTANTIATE_TEST_SUITE_P(EachNation, TransferSeasonsTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Gives the two runs the names Nation0 and Nation1; a test name may
                             // hold only letters, digits and underscores.
                             return "Nation" + std::to_string(info.param);
                         });

} // namespace
