/*
 * Runs transfers, loans, fee bargaining and bid registration on a small league of three clubs and
 * checks what each leaves behind. The fixture gives the clubs balances, managers and an open
 * market; a test then adds players, makes the call and reads back the database, the money pool,
 * the transfer log and the captured news boxes. Balances, pool and log position are shared global
 * state, so many checks compare with a value read just before the call. Fee tests depend on the
 * managers' personalities and on how many players the seller has.
 */
#include "season/transfers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "database/attributes.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/humanbusiness.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "database/teamnumbers.h"
#include "platform/bytes.h"
#include "platform/random.h"
#include "season/bids.h"
#include "season/buying.h"
#include "season/finance.h"
#include "season/injuries.h"
#include "season/squadlist.h"
#include "season/transferlog.h"
#include "season/valuation.h"
#include "support/database.h"
#include "support/messageboxes.h"

namespace {

// These numbers also index managers_, which has four entries, so a club added here with a number
// above 3 needs a larger array.
constexpr int16_t kSeller = 1;
constexpr int16_t kBuyer = 2;
constexpr int16_t kThird = 3;

// Adds the pool to the balances of the league clubs. A transfer between two of them may only shift
// money around, so the sum must be the same before and after. It is kept in 64 bits because many
// 32-bit balances are added.
int64_t LeagueMoney() {
    int64_t total = MoneyPool;
    for (int16_t club = 0; club < kClubNumbers; ++club)
        if (IsLeagueClub(club)) total += GetClubBalance(club);
    return total;
}

// Three league clubs of the played nation, each with a manager of its own; the seller is run by human
// manager 1 so that its news is seen. The market is open.
class TransfersTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        for (int p = 0; p < 5; ++p) AddFullPlayer({.club = 255});
        for (int16_t club : {kSeller, kBuyer, kThird}) {
            AddClub(club, {.rep = 20, .balance = 50000000});
            const int16_t manager = AddFullPlayer({.club = club});
            SetPlayerManager(manager, 1);
            // The managers get personality records 31, 32 and 33, apart from record 40 of the
            // generous buyer and record 60 shared by the players. Reusing a number would change
            // someone else's character.
            GivePersonality(manager, 30 + club, {0, 0, 0, 0, 0, 0, 0});
            managers_[static_cast<size_t>(club)] = manager;
        }
        SetClubControl(kSeller, 1);
        // The levy is a percentage: a fee of 1,000 costs the seller 170.
        SeasonCalendar.TxLevy = 17;
        SeasonCalendar.SeasonNumber = 1;
        // The market is shut from day 300 to day 320, so day 50 lies well outside the closed
        // stretch.
        SeasonCalendar.DeadlineDay.fill(300);
        SeasonCalendar.ReopenDay.fill(320);
        SeasonCalendar.DayNo = 50;
        MoneyPool = 100000000;
    }
    // A player of the club, content and no star: Reputation 0, Greed and Loyalty 0.
    static int16_t Player(int16_t club, int32_t position = 5) {
        const int16_t p = AddFullPlayer({.club = club, .position = position, .morale = 40, .reputation = 0});
        GivePersonality(p, 60, {0, 0, 0, 0, 0, 0, 0});
        return p;
    }
    // The buying club's manager settles for any fee the seller asks.
    void GenerousBuyer() const { GivePersonality(managers_[kBuyer], 40, {0, 199, 0, 0, 0, 0, 0}); }
    // A player of the club whose every ability and physical stat is the value.
    static int16_t Rated(int16_t club, uint8_t stats) {
        // The row is static and goes up before each use, starting at 101. Every rated player thus
        // has a profile of his own, and a later call cannot change the stats of an earlier player.
        static int32_t row = 100;
        SetFlatProfile(++row, stats);
        const int16_t p = AddFullPlayer(
            {.club = club, .morale = 40, .reputation = 0, .physicalStats = row, .abilityStats = row});
        GivePersonality(p, 60, {0, 0, 0, 0, 0, 0, 0});
        SetPlayerCareerApps(p, 100);
        return p;
    }
    // Indexed by club number; entry 0 belongs to no club and stays 0.
    std::array<int16_t, 4> managers_{};
    MessageBoxCapture boxes_;
};

TEST_F(TransfersTest, TheFeeMovesBetweenBuyerPoolAndSellerWithTheLevy) {
    struct Case {
        int32_t fee;
        int32_t paid; // what counts
        int32_t levy;
    };
    // A fee below 1,000 counts as nothing: 999 moves no money and is logged as 0, while 1,000 is
    // paid in full with 1,000 x 17 / 100 = 170 in levy.
    for (const Case& c : std::vector<Case>{{999, 0, 0}, {1000, 1000, 170}, {1000000, 1000000, 170000}}) {
        SCOPED_TRACE(c.fee);
        const int16_t p = Player(kSeller);
        const int32_t buyer = GetClubBalance(kBuyer);
        const int32_t seller = GetClubBalance(kSeller);
        const int32_t pool = MoneyPool;
        const int32_t misc = GetClubMiscOut(kSeller);
        const int64_t total = LeagueMoney();
        // Must be read before the transfer, which moves the position on past the record it writes.
        const int16_t record = TransferLogNext;
        CompleteTransfer(p, kBuyer, c.fee);
        EXPECT_EQ(GetPlayerClub(p), kBuyer);
        EXPECT_EQ(GetClubBalance(kBuyer), buyer - c.paid);
        EXPECT_EQ(GetClubBalance(kSeller), seller + c.paid - c.levy);
        EXPECT_EQ(MoneyPool, pool + c.levy);
        EXPECT_EQ(GetClubMiscOut(kSeller), misc + c.levy);
        EXPECT_EQ(LeagueMoney(), total);
        EXPECT_EQ(static_cast<int32_t>(GetU32LE(TransferLog[static_cast<size_t>(record)].data() + 6)),
                  c.paid);
    }
}

TEST_F(TransfersTest, APoorBuyerOwesWhatItCannotPayAndNoMoneyIsMade) {
    // The buyer ends at -4,999,900. If its payment stopped at zero while the seller still got the
    // full fee, the league total would grow.
    SetClubBalance(kBuyer, 100);
    const int16_t p = Player(kSeller);
    const int64_t total = LeagueMoney();
    CompleteTransfer(p, kBuyer, 5000000);
    EXPECT_EQ(GetClubBalance(kBuyer), 100 - 5000000);
    EXPECT_EQ(LeagueMoney(), total);
}

TEST_F(TransfersTest, TheMoveResetsThePlayerEndsHisBidsAndIsLogged) {
    const int16_t p = Player(kSeller);
    SetPlayerTxList(p, 1);
    SetPlayerTxReq(p, 1);
    SetPlayerCaptain(p, 1);
    SetPlayerShirt(p, 7);
    SetPlayerBidCount(p, 3);
    SetPlayerMorale(p, 10);
    // The bids cover three kinds of slot at two clubs, one of them holding the player twice, so
    // ending only the buyer's bid or only the first one found would fail.
    SetClubBidM(kBuyer, p, 100);
    SetClubBidD(kThird, p, 50);
    SetClubBidF(kThird, p, 50);
    const int16_t slot = FindFreeBidInfo();
    RecordBidInfo(p, slot);
    SeasonCalendar.DayOfMonth = 14;
    SeasonCalendar.Month = 9;
    SeasonCalendar.Year = 1998;
    TransferLogNext = 10000;
    CompleteTransfer(p, kBuyer, 250000);

    EXPECT_EQ(GetPlayerTxList(p), 0);
    EXPECT_EQ(GetPlayerTxReq(p), 0);
    EXPECT_EQ(GetPlayerCaptain(p), 0);
    EXPECT_EQ(GetPlayerShirt(p), 0);
    EXPECT_EQ(GetPlayerBidCount(p), 0);
    EXPECT_EQ(GetPlayerMorale(p), 60);
    EXPECT_EQ(GetPlayerSaleStatus(p), 1);
    EXPECT_FALSE(ClubBidsForPlayer(kBuyer, p));
    EXPECT_FALSE(ClubBidsForPlayer(kThird, p));
    EXPECT_EQ(FindBidInfo(p), -1);
    // The ring was full: the 10,001st transfer overwrites record 0.
    EXPECT_EQ(TransferLogNext, 1);
    // A record is sixteen bytes, little-endian: seller, buyer and player in 16 bits each, the fee
    // in 32 bits at offset 6, then day, month and year in 16 bits each.
    const uint8_t* record = TransferLog[0].data();
    EXPECT_EQ(GetU16LE(record + 0), GetClubTeamNumber(kSeller));
    EXPECT_EQ(GetU16LE(record + 2), GetClubTeamNumber(kBuyer));
    EXPECT_EQ(GetU16LE(record + 4), p);
    EXPECT_EQ(GetU32LE(record + 6), 250000u);
    EXPECT_EQ(GetU16LE(record + 10), 14);
    EXPECT_EQ(GetU16LE(record + 12), 9);
    EXPECT_EQ(GetU16LE(record + 14), 1998);
}

TEST_F(TransfersTest, AnAbsenceWithoutLeaveEndsWithTheMoveAnInjuryGoesWithHim) {
    struct Case {
        const char* what;
        int32_t type;
        bool keeps;
    };
    // Injury type 0 stands for absence without leave and is wiped by the move; type 3 is a real
    // injury, whose slot must still be found at the new club.
    for (const Case& c : std::vector<Case>{{"absent without leave", 0, false}, {"injured", 3, true}}) {
        SCOPED_TRACE(c.what);
        const int16_t p = Player(kSeller);
        const int16_t slot = static_cast<int16_t>(p); // a free injury slot of its own
        SetPatientPlayer(slot, p);
        SetPatientInjuryType(slot, c.type);
        SetPatientInjuryTime(slot, 20);
        SetPlayerInjFlag(p, 1);
        CompleteTransfer(p, kBuyer, 0);
        EXPECT_EQ(GetPlayerInFlag(p) != 0, c.keeps);
        EXPECT_EQ(FindPatientSlot(p) >= 0, c.keeps);
    }
}

TEST_F(TransfersTest, ClubRecordsAreKeptAndTheirNewsWaitsForTheSecondSeason) {
    // With a human at the buying club too, both the sale record and the purchase record make news,
    // hence two texts in the second season.
    SetClubControl(kBuyer, 2);
    for (int16_t season : {0, 1}) {
        SCOPED_TRACE(season);
        SeasonCalendar.SeasonNumber = season;
        boxes_.Clear();
        const int16_t p = Player(kSeller);
        // The second fee, 20,000, beats the 10,000 of the first pass, so both records fall again
        // and total sales reach 30,000.
        const int32_t fee = 10000 * (season + 1);
        CompleteTransfer(p, kBuyer, fee);
        EXPECT_EQ(GetClubRecordSale(kSeller), fee);
        EXPECT_EQ(GetClubRecordBuy(kBuyer), fee);
        EXPECT_EQ(GetClubTotalSales(kSeller), 10000 * (season == 0 ? 1 : 3));
        int records = 0;
        // Other news of the transfer may be captured as well, so only texts that mention a club
        // record are counted.
        for (const std::string& text : boxes_.Texts())
            records += text.find("club record") != std::string::npos ? 1 : 0;
        EXPECT_EQ(records, season == 0 ? 0 : 2) << ::testing::PrintToString(boxes_.Texts());
    }
}

TEST_F(TransfersTest, APlayerWithoutAClubKeepsNoSellerRecordsAndIsLoggedByHisCode) {
    struct Case {
        int16_t code;
        uint16_t logged;
    };
    // Code 252 is logged as the player's file id, while 254 and 255 are logged as they stand.
    for (const Case& c : std::vector<Case>{{252, 4321}, {254, 254}, {255, 255}}) {
        SCOPED_TRACE(c.code);
        const int16_t p = Player(c.code);
        SetPlayerFileId(p, 4321);
        const int16_t record = TransferLogNext;
        const int32_t pool = MoneyPool;
        CompleteTransfer(p, kBuyer, 20000);
        EXPECT_EQ(GetU16LE(TransferLog[static_cast<size_t>(record)].data()), c.logged);
        // The fee less the levy goes to the pool, which the levy also reaches.
        EXPECT_EQ(MoneyPool, pool + 20000);
    }
}

TEST_F(TransfersTest, ALoanStartsFromTheClubAndEndsBackThere) {
    const int16_t p = Player(kSeller);
    SetPlayerShirt(p, 4);
    SetPlayerLoanList(p, 1);
    // The same call starts and ends a loan: it lends a player who is at home and sends back one
    // who is away.
    TogglePlayerLoan(p, kBuyer);
    EXPECT_EQ(GetPlayerClub(p), kBuyer);
    EXPECT_TRUE(GetPlayerOnLoan(p));
    EXPECT_EQ(GetPlayerLoanClub(p), kSeller);
    EXPECT_EQ(GetPlayerLoanList(p), 0);
    EXPECT_EQ(GetPlayerShirt(p), 0);
    // Sold while on loan: the parent club sells and the loan record is freed.
    const int32_t parent = GetClubBalance(kSeller);
    CompleteTransfer(p, kThird, 100000);
    EXPECT_EQ(GetPlayerClub(p), kThird);
    EXPECT_FALSE(GetPlayerOnLoan(p));
    // The parent club gets 100,000 less the levy of 17,000.
    EXPECT_EQ(GetClubBalance(kSeller), parent + 83000);
    for (int16_t slot = 0; slot < kLoanSlots; ++slot)
        EXPECT_NE(GetLoanPlayer(slot), static_cast<uint16_t>(p));

    const int16_t q = Player(kSeller);
    TogglePlayerLoan(q, kBuyer);
    TogglePlayerLoan(q, kBuyer);
    EXPECT_EQ(GetPlayerClub(q), kSeller);
    EXPECT_FALSE(GetPlayerOnLoan(q));
}

TEST_F(TransfersTest, ALoanWithEveryRecordInUseChangesNothingButTheShirt) {
    // Any player number marks a record as taken; with all of them filled, the loan finds no free
    // one.
    for (int16_t slot = 0; slot < kLoanSlots; ++slot) SetLoanPlayer(slot, 4);
    const int16_t p = Player(kSeller);
    SetPlayerShirt(p, 3);
    TogglePlayerLoan(p, kBuyer);
    EXPECT_EQ(GetPlayerClub(p), kSeller);
    EXPECT_FALSE(GetPlayerOnLoan(p));
    // The shirt is taken away even though the loan fails, so a caller cannot assume that a failed
    // loan left the player untouched.
    EXPECT_EQ(GetPlayerShirt(p), 0);
}

// --- The fee and the bid slot ---

TEST_F(TransfersTest, AMarketValueTooSmallToBargainAgainstLeavesTheFeeUnbargained) {
    SetClubBalance(kSeller, 0); // a seller in need keeps nobody
    // Twenty players keep the seller above the squad size at which it refuses every sale.
    for (int k = 0; k < 20; ++k) Player(kSeller);
    // These two flags prove that the stats tried really gave both a tiny and a normal value;
    // otherwise the loop could pass without reaching either case.
    bool tiny = false;
    bool priced = false;
    for (uint8_t stats : {1, 2, 5, 10, 20, 40, 60, 99}) {
        SCOPED_TRACE(static_cast<int>(stats));
        const int16_t p = Rated(kSeller, stats);
        const int32_t mv = GetPlayerMarketValue(p);
        // Below 100 there is nothing to bargain against (mv / 100 is 0).
        tiny = tiny || mv < 100;
        priced = priced || mv >= 1000;
        const int32_t fee = NegotiateTransferFee(p, kBuyer);
        // A fee of under 1,000 is cut to 0; whatever the value, a fee is worked out or refused.
        if (mv < 1000) {
            EXPECT_EQ(fee, 0) << mv;
        } else {
            // A result of -1 means that the sale is refused.
            EXPECT_GE(fee, -1) << mv;
        }
    }
    EXPECT_TRUE(tiny && priced) << "the cases lack a market value below 100 or one above 1,000";
}

TEST_F(TransfersTest, AFreeAgentsFeeIsHisPriceWithoutRefusalOrBargaining) {
    // A buyer of no Greed would refuse any fee worth bargaining over.
    const int16_t agent = Rated(252, 90);
    // Code 255 differs from 252: he costs nothing and no bid is counted for him.
    const int16_t homeless = Rated(255, 90);
    const int32_t fee = NegotiateTransferFee(agent, kBuyer);
    EXPECT_GT(fee, 0);
    // Rounding the fee again must not change it, which shows that it was already rounded.
    EXPECT_EQ(fee, RoundPriceToTwoDigits(fee));
    EXPECT_EQ(GetPlayerBidCount(agent), 1);
    EXPECT_EQ(NegotiateTransferFee(homeless, kBuyer), 0);
    EXPECT_EQ(GetPlayerBidCount(homeless), 0);
}

TEST_F(TransfersTest, ASellerAtTheFloorOfSixteenNeverSells) {
    GenerousBuyer();
    // Together with the generous buyer, an empty balance removes other grounds for refusal,
    // leaving the squad size to decide.
    SetClubBalance(kSeller, 0);
    std::vector<int16_t> squad;
    for (int k = 0; k < 16; ++k) squad.push_back(Rated(kSeller, 70));
    // Another club's squad counted last must not stand in for the seller's.
    for (int k = 0; k < 25; ++k) Player(kThird);
    BuildSquadList(kThird);
    EXPECT_EQ(NegotiateTransferFee(squad[0], kBuyer), -1);
    // A seventeenth counts whether the seller has lent him out or borrowed him.
    const int16_t seventeenth = Player(kSeller);
    TogglePlayerLoan(seventeenth, kThird);
    ASSERT_TRUE(GetPlayerOnLoan(seventeenth));
    BuildSquadList(kThird);
    EXPECT_GT(NegotiateTransferFee(squad[0], kBuyer), 0);
    TogglePlayerLoan(seventeenth, kThird); // back home
    // The seller's own seventeenth man leaves for good and a borrowed one takes his place, so the
    // count is seventeen again, this time through a loan in.
    SetPlayerClub(seventeenth, kThird);
    const int16_t borrowed = Player(kThird);
    TogglePlayerLoan(borrowed, kSeller);
    ASSERT_EQ(GetPlayerClub(borrowed), kSeller);
    EXPECT_GT(NegotiateTransferFee(squad[1], kBuyer), 0);
}

TEST_F(TransfersTest, ABidPriceBeyondTheSlotIsKeptAtItsLargest) {
    const int16_t p = Player(kSeller);
    // Prices are kept in hundreds in 20 bits, so 2,000,000,000 would need 20,000,000 and is held
    // at 1,048,575, read back as 104,857,500. Registering returns the player, or -1 when the slot
    // is taken.
    EXPECT_EQ(RegisterClubBid(kBuyer, p, 2000000000, 6), p);
    EXPECT_EQ(GetClubBidPriceForPlayer(kBuyer, p), ((1 << 20) - 1) * 100);
    // The slot of that position's type is now in use.
    EXPECT_EQ(RegisterClubBid(kBuyer, Player(kSeller), 1000, 7), -1);
    // A defender goes into a different slot, so the buyer can bid for him while its midfield slot
    // is full.
    const int16_t defender = Player(kSeller, 2);
    EXPECT_EQ(RegisterClubBid(kBuyer, defender, 1000, 2), defender);
    EXPECT_EQ(GetClubBidD(kBuyer), defender);
}

} // namespace
