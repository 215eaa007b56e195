/*
 * Checks the transfer business that waits for the four human managers, and the signing that
 * completes a bid. Managers count from 1 but the list arrays from 0, so manager 2's bids stand in
 * TodaysBids[1]; a free entry is -1. The tests fill these global lists by hand or through the add
 * calls and read them back with the find and get calls. A search for a manager with business
 * answers 0 when there is none, while a search for a player in an empty list ends the run. The
 * last tests follow the player, the money and the bids through a signing.
 */
#include "query/humanbusiness.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/gamedate.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "season/bids.h"
#include "support/database.h"
#include "support/fatal.h"

namespace {

class HumanBusinessTest : public DatabaseTest {};

using Digits = std::array<int16_t, kOfferDigits>;

TEST_F(HumanBusinessTest, EveryListIsEmptyAfterTheNewGamesClearing) {
    // Dirties one entry in each table. Most get 0, which is a valid player or club number, so a
    // clearing that wrote 0 instead of -1 would show.
    TodaysBids[2][5] = 7;
    HumanOfferSlots[0][0] = 0;
    HumanSalesPlayers[3][127] = 0;
    HumanSalesClubs[1][0] = 0;
    ResetDatabaseState();
    for (const auto& list : TodaysBids)
        for (int16_t entry : list) EXPECT_EQ(entry, -1);
    for (const auto& list : HumanOfferSlots)
        for (int16_t entry : list) EXPECT_EQ(entry, -1);
    for (const auto* lists : {&HumanSalesPlayers, &HumanSalesClubs})
        for (const auto& list : *lists)
            for (int16_t entry : list) EXPECT_EQ(entry, -1);
    EXPECT_EQ(TBX_FindManagerWithContracts(), 0);
    EXPECT_EQ(TBX_FindManagerWithSales(), 0);
}

TEST_F(HumanBusinessTest, TodaysBidsAreNewestFirstAndAFullListRefusesMore) {
    // Fills the list with players 100 to 119. Each new bid goes to the front, so the last one,
    // 119, ends at index 0 and the first at index 19.
    for (int16_t player = 100; player < 100 + kTodaysBidEntries; ++player)
        EXPECT_EQ(TBX_AddTodaysBid(2, player), 1);
    EXPECT_EQ(TodaysBids[1][0], 119);
    EXPECT_EQ(TodaysBids[1][19], 100);
    // The copy shows that a refused bid changes nothing, not even by shifting the older entries
    // along.
    const auto before = TodaysBids[1];
    EXPECT_EQ(TBX_AddTodaysBid(2, 500), 0);
    EXPECT_EQ(TodaysBids[1], before);
    EXPECT_EQ(TBX_NotYetBidToday(2, 100), 0);
    EXPECT_EQ(TBX_NotYetBidToday(2, 500), 1);
    EXPECT_EQ(TBX_NotYetBidToday(1, 100), 1) << "another manager's bids";
    // A manager outside 1 .. 4 has no list: nothing is added and nothing was bid.
    EXPECT_EQ(TBX_AddTodaysBid(0, 100), 0);
    EXPECT_EQ(TBX_AddTodaysBid(5, 100), 0);
    EXPECT_EQ(TBX_NotYetBidToday(-1, 100), 1);
    TBX_ClearTodaysBids();
    EXPECT_EQ(TBX_NotYetBidToday(2, 100), 1);
    EXPECT_EQ(TBX_AddTodaysBid(2, 500), 1);
}

TEST_F(HumanBusinessTest, ContractsWaitInTheFirstUsedSlot) {
    HumanOfferSlots[2][3] = 40;
    HumanOfferSlots[3][1] = 41;
    HumanOfferSlots[3][2] = 40;
    // Managers 3 and 4 both have contracts waiting; the lower number is answered first.
    EXPECT_EQ(TBX_FindManagerWithContracts(), 3);
    EXPECT_EQ(TBX_GetHumanContracts(3), 40);
    EXPECT_EQ(TBX_GetHumanContracts(4), 41);
    // One call removes one entry, so the same player's offer to manager 4 must outlast it.
    TBX_RemoveHumanOffer(40); // manager 3's, not manager 4's
    EXPECT_EQ(HumanOfferSlots[2][3], -1);
    EXPECT_EQ(HumanOfferSlots[3][2], 40);
    EXPECT_EQ(TBX_FindManagerWithContracts(), 4);
    // A player without an offer is ignored, and the other entries stay.
    TBX_RemoveHumanOffer(99);
    EXPECT_EQ(HumanOfferSlots[3][1], 41);
    TBX_ClearHumanOffers();
    EXPECT_EQ(TBX_FindManagerWithContracts(), 0);
}

TEST_F(HumanBusinessTest, SalesFillTheFirstEntryWhosePlayerIsFree) {
    // The arguments are manager, player and club. Player 30 is wanted by two managers, so the
    // removal below has two entries to choose from.
    TBX_AddHumanSale(1, 30, 7);
    TBX_AddHumanSale(1, 31, 8);
    TBX_AddHumanSale(2, 30, 9);
    EXPECT_EQ(TBX_FindManagerWithSales(), 1);
    EXPECT_EQ(TBX_FindHumanSales(1), 30);
    EXPECT_EQ(TBX_FindHumanSalesTeam(1), 7);
    EXPECT_EQ(TBX_GetHumanSales(2), 30);

    // Removing frees the lower manager's entry, and only its player half.
    TBX_RemoveHumanSale(30);
    EXPECT_EQ(HumanSalesPlayers[0][0], -1);
    EXPECT_EQ(HumanSalesClubs[0][0], 7);
    EXPECT_EQ(HumanSalesPlayers[1][0], 30);
    // The club of the first wanted player, not the club a freed entry still holds.
    EXPECT_EQ(TBX_FindHumanSales(1), 31);
    EXPECT_EQ(TBX_FindHumanSalesTeam(1), 8);
    EXPECT_EQ(TBX_GetHumanSales(1), 31);
    EXPECT_EQ(TBX_GetHumanSalesTeam(1), 8);

    // The freed entry is used again, club and all.
    TBX_AddHumanSale(1, 32, 10);
    EXPECT_EQ(HumanSalesPlayers[0][0], 32);
    EXPECT_EQ(HumanSalesClubs[0][0], 10);

    // A full list drops the wish; a manager outside 1 .. 4 has no list.
    for (int k = 0; k < kHumanSaleEntries; ++k) TBX_AddHumanSale(3, static_cast<int16_t>(k), 1);
    TBX_AddHumanSale(3, 999, 2);
    for (int16_t player : HumanSalesPlayers[2]) EXPECT_NE(player, 999);
    const auto before = HumanSalesPlayers;
    TBX_AddHumanSale(0, 5, 5);
    TBX_AddHumanSale(5, 5, 5);
    EXPECT_EQ(HumanSalesPlayers, before);

    TBX_ClearHumanSales();
    EXPECT_EQ(TBX_FindManagerWithSales(), 0);
    EXPECT_EQ(HumanSalesClubs[0][0], 10) << "clearing frees the player halves";
}

// One call must clear bids, contracts and sales together, so each list gets an entry under a
// different manager first.
TEST_F(HumanBusinessTest, TheDailyClearingEmptiesTheThreeLists) {
    TBX_AddTodaysBid(1, 5);
    HumanOfferSlots[1][0] = 6;
    TBX_AddHumanSale(4, 7, 8);
    TBX_ClearDailyTransferLists();
    EXPECT_EQ(TBX_NotYetBidToday(1, 5), 1);
    EXPECT_EQ(TBX_FindManagerWithContracts(), 0);
    EXPECT_EQ(TBX_FindManagerWithSales(), 0);
}

TEST_F(HumanBusinessTest, AFailedSearchEndsTheRunWithItsLine) {
    struct Case {
        void (*call)();
        const char* message;
        // The sales and sales team searches report the same message, so only the line number, 1672
        // or 1688, tells them apart.
        int line;
    };
    const std::vector<Case> cases = {
        {[] { TBX_GetHumanContracts(1); }, "TBX_GetHumanContracts() Can't find player for that manager",
         1656},
        {[] { TBX_GetHumanSales(2); }, "TBX_GetHumanSales() Can't find player for that manager", 1672},
        {[] { TBX_GetHumanSalesTeam(3); }, "TBX_GetHumanSales() Can't find player for that manager", 1688},
        {[] { TBX_FindBidSlot(12); }, "TBX_FindBidSlot() Can't find player for that manager", 1788},
        {[] { TBX_FindHumanSales(4); }, "TBX_FindHumanSales() Can't find player for that manager", 1845},
        {[] { TBX_FindHumanSalesTeam(1); }, "TBX_FindHumanSalesTeam() Can't find player for that manager",
         1861},
        {[] { TBX_GetHumanContracts(7); }, "TBX_GetHumanContracts() Can't find player for that manager",
         1656},
    };
    // A freed sale keeps its club, which is no sale to find.
    HumanSalesClubs[2][0] = 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The expected text is matched as a regular expression, so it is quoted first; its
        // brackets and dots would otherwise count as pattern signs.
        EXPECT_FATAL(c.call(), QuoteRegex(std::string("Abort error: ") + c.message +
                                          "\n(File: funcs  Line: " + std::to_string(c.line) + ")"));
    }
}

TEST_F(HumanBusinessTest, BidSlotsBidsAndLoansOfAPlayer) {
    for (int p = 0; p < 20; ++p) AddFullPlayer({.club = 3});
    // Two pending entries for the same player: the search must return the lower slot, 4.
    SetBidInfoPlayer(4, 12);
    SetBidInfoPlayer(9, 12);
    EXPECT_EQ(TBX_FindBidSlot(12), 4);

    AddClub(0);
    AddClub(1);
    AddSmallClub(200);
    // Clubs 0, 1 and 200 bid for player 12, which makes 3. Club 0 counts once for its two slots,
    // club 1's other bid is for player 13, and the small club counts like a full one.
    SetClubBidG(0, 12, 5);
    SetClubBidF(0, 12, 5); // one club however many slots
    SetClubBidM(1, 12, 5);
    SetClubBidD(200, 12, 5);
    SetClubBidD(1, 13, 5);
    EXPECT_EQ(TBX_CountBidsForPlayer(12), 3);
    EXPECT_EQ(TBX_CountBidsForPlayer(14), 0);

    // On loan at club 3 from club 6, with a stale second record from club 8.
    SetPlayerLoanFlag(12, 1);
    SetPlayerLoanList(12, 1);
    for (auto [slot, club] : {std::array<int16_t, 2>{2, 6}, std::array<int16_t, 2>{5, 8}}) {
        SetLoanPlayer(slot, 12);
        SetLoanClub(slot, club);
        SetLoanWeeks(slot, 9);
    }
    // Another player's loan between the two records, which must still be there after player 12's
    // loans have ended.
    SetLoanPlayer(3, 13);
    SetLoanClub(3, 7);
    // The records are worked through in slot order: slot 2 sends him to club 6, then slot 5 to
    // club 8, where he stays.
    TBX_EndPlayerLoans(12);
    EXPECT_EQ(GetPlayerOnLoan(12), 0);
    EXPECT_EQ(GetPlayerLoanList(12), 0);
    EXPECT_EQ(GetPlayerClub(12), 8) << "each record in turn sends him back";
    for (int16_t slot : {2, 5}) {
        EXPECT_EQ(GetLoanPlayer(slot), kFreeSlot);
        EXPECT_EQ(GetLoanClub(slot), 255);
        EXPECT_EQ(GetLoanWeeks(slot), 0);
    }
    EXPECT_EQ(GetLoanPlayer(3), 13);
}

TEST_F(HumanBusinessTest, OfferDigitsFromTheTenMillionsDown) {
    // Table B is filled with nines beforehand, so a write to it in mode 0 would show.
    OfferDigitsB = {9, 9, 9, 9, 9, 9, 9, 9};
    // There are eight digits with the highest first, so 1234567 gets a leading 0. The first
    // argument is the mode: 0 sets table A alone, 1 sets both tables.
    TBX_SetOfferDigits(0, 1234567, 42);
    EXPECT_EQ(OfferDigitsA, (Digits{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(OfferDigitsB, (Digits{9, 9, 9, 9, 9, 9, 9, 9})) << "mode 0 leaves table B";
    TBX_SetOfferDigits(1, 98765432, 10000001);
    EXPECT_EQ(OfferDigitsA, (Digits{9, 8, 7, 6, 5, 4, 3, 2}));
    EXPECT_EQ(OfferDigitsB, (Digits{1, 0, 0, 0, 0, 0, 0, 1}));

    // Amounts the wheels cannot show are brought into 0 .. 99,999,999.
    TBX_SetOfferDigits(1, 100000000, -5);
    EXPECT_EQ(OfferDigitsA, (Digits{9, 9, 9, 9, 9, 9, 9, 9}));
    EXPECT_EQ(OfferDigitsB, (Digits{0, 0, 0, 0, 0, 0, 0, 0}));
    TBX_SetOfferDigits(0, INT32_MAX, 0);
    EXPECT_EQ(OfferDigitsA, (Digits{9, 9, 9, 9, 9, 9, 9, 9}));
    TBX_SetOfferDigits(0, INT32_MIN, 0);
    EXPECT_EQ(OfferDigitsA, (Digits{0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(HumanBusinessTest, RoundedOfferDigitsEndInZero) {
    // The units digit is cut, not rounded: 1234 gives 1230, and 957 below gives 950 rather than
    // 960.
    TBX_SetRoundedOfferDigits(1, 950, 1234);
    EXPECT_EQ(OfferDigitsA, (Digits{0, 0, 0, 0, 0, 9, 5, 0}));
    EXPECT_EQ(OfferDigitsB, (Digits{0, 0, 0, 0, 1, 2, 3, 0}));
    // 99 comes out as 0 and not as 90, unlike the larger amounts, which lose just their units.
    TBX_SetRoundedOfferDigits(1, 99, 957);
    EXPECT_EQ(OfferDigitsA, (Digits{0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(OfferDigitsB, (Digits{0, 0, 0, 0, 0, 9, 5, 0}));
    OfferDigitsB = {1, 1, 1, 1, 1, 1, 1, 1};
    // The amount is first held at the highest the digits can show and then loses its units, which
    // gives 99,999,990.
    TBX_SetRoundedOfferDigits(0, 250000000, 0);
    EXPECT_EQ(OfferDigitsA, (Digits{9, 9, 9, 9, 9, 9, 9, 0}));
    EXPECT_EQ(OfferDigitsB, (Digits{1, 1, 1, 1, 1, 1, 1, 1})) << "mode 0 leaves table B whole";
}

} // namespace

namespace {

// Human manager 1's club 2 has bid for a player of club 1; the accepted bid is completed.
class HumanSigningTest : public DatabaseTest {
protected:
    static constexpr int16_t kSeller = 1;
    static constexpr int16_t kHuman = 2;
    void SetUp() override {
        DatabaseTest::SetUp();
        // Human managers have the lowest player records, manager 1 being player 0. These five
        // clubless players take those numbers, so the player to be signed is not a manager's
        // record.
        for (int p = 0; p < 5; ++p) AddFullPlayer({.club = 255});
        AddClub(kSeller, {.balance = 1000000});
        AddClub(kHuman, {.balance = 1000000});
        AddClub(3, {.balance = 1000000});
        // The signing call names just the player. Club 2 is therefore put under manager 1 and
        // manager 1 made the current one, so that the buyer is known.
        SetClubControl(kHuman, 1);
        CurrentManager = 1;
        // A levy of 10 percent comes off the seller's share: of a fee of 500,000 he receives
        // 450,000, while the buyer pays it all.
        SeasonCalendar.TxLevy = 10;
        player_ = AddFullPlayer({.club = kSeller});
    }
    // The human club's bid at the price and the player's pending-bid entry, with another club's bid.
    void Bid(int32_t price) {
        // Bids are kept in hundreds, so a price of 500,000 is stored as 5000 and the rival's 20
        // means 2,000.
        SetClubBidM(kHuman, player_, price / 100);
        SetClubBidD(3, player_, 20);
        SetBidInfoPlayer(7, player_);
        SetBidInfoDays(7, 1);
    }
    // A signing must end the rival's bid too, not just the manager's own and the pending entry,
    // even when the player does not move.
    void ExpectBidsEnded() const {
        EXPECT_EQ(GetBidInfoPlayer(7), kFreeSlot);
        EXPECT_EQ(GetClubBidM(kHuman), kNoBid);
        EXPECT_EQ(GetClubBidD(3), kNoBid);
    }
    int16_t player_ = -1;
};

TEST_F(HumanSigningTest, AFeeOrAFreeTransferBringsThePlayerToTheManagersClub) {
    for (int32_t price : {500000, 0}) {
        SCOPED_TRACE(price);
        // The first round moves the player to the manager's club, so he is put back with the
        // seller before the free transfer.
        SetPlayerClub(player_, kSeller);
        // Balances are read anew in each round, because the first fee has already changed them:
        // the buyer enters the second with 500,000.
        const int32_t buyer = GetClubBalance(kHuman);
        const int32_t seller = GetClubBalance(kSeller);
        Bid(price);
        TBX_CompleteHumanSigning(player_);
        EXPECT_EQ(GetPlayerClub(player_), kHuman);
        EXPECT_EQ(GetClubBalance(kHuman), buyer - price);
        EXPECT_EQ(GetClubBalance(kSeller), seller + price - price / 10);
        ExpectBidsEnded();
    }
}

TEST_F(HumanSigningTest, ALoanStartsAndAPlayerOutOnLoanIsNotLentOn) {
    // The loan listing is what turns the same kind of bid into a loan instead of a transfer.
    SetPlayerLoanList(player_, 1);
    Bid(100);
    TBX_CompleteHumanSigning(player_);
    EXPECT_EQ(GetPlayerClub(player_), kHuman);
    EXPECT_TRUE(GetPlayerOnLoan(player_));
    // During a loan the player's club is the borrower, and the loan club is the parent he will
    // return to.
    EXPECT_EQ(GetPlayerLoanClub(player_), kSeller);
    ExpectBidsEnded();

    // Listed again while out on loan at club 3: his parent club takes him off the list, and he stays.
    TBX_EndPlayerLoans(player_);
    SetPlayerLoanList(player_, 1);
    ASSERT_EQ(StartPlayerLoan(player_, kSeller, 3), 1);
    SetPlayerLoanList(player_, 1);
    Bid(100);
    TBX_CompleteHumanSigning(player_);
    EXPECT_EQ(GetPlayerClub(player_), 3);
    EXPECT_EQ(GetPlayerLoanClub(player_), kSeller);
    EXPECT_EQ(GetPlayerLoanList(player_), 0);
    ExpectBidsEnded();
}

TEST_F(HumanSigningTest, WithoutTheManagersBidNothingMoves) {
    // Set by hand rather than through Bid, which would also place the manager's own bid, the one
    // thing this test leaves out.
    SetBidInfoPlayer(7, player_);
    SetBidInfoDays(7, 1);
    SetClubBidD(3, player_, 20);
    TBX_CompleteHumanSigning(player_);
    EXPECT_EQ(GetPlayerClub(player_), kSeller);
    // The pending entry and the rival's bid must survive, since no signing took place to end them.
    EXPECT_EQ(GetBidInfoPlayer(7), player_);
    EXPECT_EQ(GetClubBidD(3), player_);
}

} // namespace
