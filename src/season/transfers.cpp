/*
 * Carries out agreed changes of club: CompleteTransfer for a sale, TogglePlayerLoan for both ends
 * of a loan. A sale first settles who the seller is, then ends the bids, moves the money, resets
 * the player's fields and moves him, and after that logs the move, tells the watch and updates the
 * clubs' record fees and season totals. The log is a ring shared through TransferLog and
 * TransferLogNext; the watch is one function pointer that both kinds of move report to.
 */
#include "season/transfers.h"

#include <algorithm>

#include "database/club.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "database/teamnumbers.h"
#include "platform/bytes.h"
#include "season/bids.h"
#include "season/buying.h"
#include "season/injuries.h"
#include "season/textmess.h"
#include "season/transferlog.h"
#include "season/transfermarket.h"

namespace {

constexpr int32_t kSmallestFee = 1000;
constexpr int16_t kFreeAgent = 252;
constexpr int16_t kNoClub = 255;
constexpr int32_t kAbsentWithoutLeave = 0;
constexpr int16_t kNewsRecordSale = 26;
constexpr int16_t kNewsRecordBuy = 27;
// The season totals hold 26 bits and the levies paid 24; a total at its limit stays there.
constexpr int64_t kTotalTransfersMax = (1 << 26) - 1;
constexpr int64_t kMiscOutMax = (1 << 24) - 1;

TransferWatch g_watch = nullptr;

void Notify(const TransferEvent& event) {
    if (g_watch) g_watch(event);
}

// The sum is made in 64 bits and cut to the limit before it is narrowed, so a total near its limit
// stays there instead of wrapping.
void AddToTotal(int16_t club, int64_t amount, int64_t most, int32_t (*get)(int16_t),
                void (*set)(int16_t, int32_t)) {
    const int64_t total = std::min<int64_t>(get(club) + amount, most);
    set(club, static_cast<int32_t>(total));
}

// What the log keeps of a club: its team, a free agent's file id, or a no-club code.
uint16_t LoggedClub(int16_t club, int16_t player) {
    // Tested first because 252 is itself beyond the club numbers and would otherwise be logged as
    // a plain code.
    if (club == kFreeAgent) return static_cast<uint16_t>(GetPlayerFileId(player));
    if (club >= kClubNumbers) return static_cast<uint16_t>(club);
    return static_cast<uint16_t>(GetClubTeamNumber(club));
}

int16_t LogTransfer(int16_t player, int16_t seller, int16_t buyer, int32_t fee) {
    // The index may stand one past the last record after the previous call; it goes back to 0
    // here, so a full log overwrites its oldest record.
    if (TransferLogNext < 0 || TransferLogNext >= kTransferLogRecords) TransferLogNext = 0;
    const int16_t index = TransferLogNext;
    uint8_t* record = TransferLog[static_cast<size_t>(index)].data();
    PutU16LE(record + 0, LoggedClub(seller, player));
    PutU16LE(record + 2, LoggedClub(buyer, player));
    PutU16LE(record + 4, static_cast<uint16_t>(player));
    PutU32LE(record + 6, static_cast<uint32_t>(fee));
    PutU16LE(record + 10, static_cast<uint16_t>(SeasonCalendar.DayOfMonth));
    PutU16LE(record + 12, static_cast<uint16_t>(SeasonCalendar.Month));
    PutU16LE(record + 14, static_cast<uint16_t>(SeasonCalendar.Year));
    ++TransferLogNext;
    return index;
}

void PostRecordNews(int16_t kind, int16_t club, int16_t other, int16_t player, int32_t fee) {
    if (SeasonCalendar.SeasonNumber != 0) PostTransferNews(kind, 1, club, other, player, fee, false);
}

// An absence without leave ends with the move; an injury or an illness goes with him.
void EndAbsence(int16_t player) {
    if (!GetPlayerInFlag(player)) return;
    const int16_t slot = FindPatientSlot(player);
    // No slot, or a slot with another type, is left alone. Type 0 is also what a released slot
    // holds, so the type means something only for a slot that names a player.
    if (slot < 0 || GetPatientInjuryType(slot) != kAbsentWithoutLeave) return;
    SetPatientInjuryTime(slot, 0);
    SetPatientInjuryType(slot, 0);
    SetPatientPlayer(slot, kFreeSlot);
    SetPlayerInjFlag(player, 0);
}

} // namespace

void PostTransferNews(int16_t kind, int16_t audience, int16_t first, int16_t second, int16_t player,
                      int32_t money, bool bothClubs) {
    if (first >= kClubNumbers || second >= kClubNumbers) return;
    SetNewsParams(first, second, player, -1, money, PositionWordText(player), -1, GetPlayerAge(player) + 16,
                  -1);
    PostNews(ComposeNews(kind), audience, first, bothClubs ? second : int16_t{-1});
}

void SetTransferWatch(TransferWatch watch) {
    g_watch = watch;
}

void ClearAllBidsForPlayer(int16_t player) {
    for (int16_t club = 0; club < kClubNumbers; ++club) ClearClubBidsForPlayer(club, player);
    for (int16_t slot = 0; slot < kBidInfoSlots; ++slot)
        if (GetBidInfoPlayer(slot) == static_cast<uint16_t>(player)) ClearBidInfo(slot);
}

void TogglePlayerLoan(int16_t player, int16_t club) {
    if (GetPlayerOnLoan(player)) {
        const int32_t parent = GetPlayerLoanClub(player);
        ClearLoanInfo(player);
        SetPlayerClub(player, parent);
        SetPlayerLoanFlag(player, 0);
        SetPlayerLoanList(player, 0);
    } else {
        const auto lender = static_cast<int16_t>(GetPlayerClub(player));
        // When no loan starts there is no event, but the shirt below is still taken.
        if (StartPlayerLoan(player, lender, club)) Notify({true, player, lender, club, 0, -1});
    }
    SetPlayerShirt(player, 0);
}

void CompleteTransfer(int16_t player, int16_t buyer, int32_t fee) {
    int16_t seller = 0;
    if (GetPlayerOnLoan(player)) {
        seller = static_cast<int16_t>(GetPlayerLoanClub(player));
        ClearLoanInfo(player);
    } else {
        seller = static_cast<int16_t>(GetPlayerClub(player));
    }
    if (fee < kSmallestFee) fee = 0;
    ClearAllBidsForPlayer(player);

    // The product is formed in 64 bits. The levy rounds down and the seller gets the remainder, so
    // the amounts add up: at 10 percent a fee of 1,255 gives 125 to the pool and 1,130 to the
    // seller.
    const int32_t levy = static_cast<int32_t>(int64_t{SeasonCalendar.TxLevy} * fee / 100);
    ChangeClubBalance(buyer, -fee);
    ChangeClubBalance(kNoClub, levy);
    ChangeClubBalance(seller, fee - levy);
    if (seller < kClubNumbers) AddToTotal(seller, levy, kMiscOutMax, GetClubMiscOut, SetClubMiscOut);

    SetPlayerBidCount(player, 0);
    // 60 is the morale at which the valuation's morale factor is exactly 1: (60 + 60) / 120.
    SetPlayerMorale(player, 60);
    SetPlayerCaptain(player, 0);
    SetPlayerTxList(player, 0);
    SetPlayerLoanFlag(player, 0);
    SetPlayerLoanList(player, 0);
    SetPlayerTxReq(player, 0);
    SetPlayerClub(player, buyer);
    SetPlayerShirt(player, 0);
    SetPlayerTarrowby(player, 0);
    SetPlayerCaretaker(player, 0);
    SetPlayerSaleStatus(player, 1);
    EndAbsence(player);

    const int16_t record = LogTransfer(player, seller, buyer, fee);
    Notify({false, player, seller, buyer, fee, record});

    if (seller < kClubNumbers) {
        // An equal fee does not replace the record. The new record is handed over in hundreds:
        // 250,000 is passed as 2,500.
        if (fee > GetClubRecordSale(seller)) {
            SetClubRecordSale(seller, player, fee / 100, buyer);
            PostRecordNews(kNewsRecordSale, seller, buyer, player, fee);
        }
        // The whole fee counts as sales; the levy was booked as an outgoing above.
        AddToTotal(seller, fee, kTotalTransfersMax, GetClubTotalSales, SetClubTotalSales);
    }
    if (buyer < kClubNumbers) {
        if (fee > GetClubRecordBuy(buyer)) {
            SetClubRecordBuy(buyer, player, fee / 100, seller);
            PostRecordNews(kNewsRecordBuy, buyer, seller, player, fee);
        }
        AddToTotal(buyer, fee, kTotalTransfersMax, GetClubTotalSignings, SetClubTotalSignings);
    }
}
