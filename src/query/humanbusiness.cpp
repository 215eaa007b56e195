/*
 * Backs the transfer screens with searches and edits on fixed-size lists, where -1 marks a free
 * entry and managers 1 .. 4 own rows 0 .. 3. A sale is two entries at one index, the wanted player
 * in one list and the buying club in another. A signing goes from the pending-bid slot to the
 * club's price, then the news and the move, and last the clearing of the bids. Lookups that must
 * succeed stop the run when they find nothing; the searches for a manager give 0 instead.
 */
#include "query/humanbusiness.h"

#include "database/club.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "platform/debug.h"
#include "season/bids.h"
#include "season/buying.h"
#include "season/transfers.h"
#include "season/valuation.h"

namespace {

constexpr int kManagers = 4;
constexpr int16_t kFree = -1;
constexpr int32_t kNoLoanClub = 255;
// The failures keep the file and line by which the query layer's messages have always been known.
constexpr const char kModule[] = "funcs";

// The manager's first entry with a player, or -1.
int FirstSale(int16_t manager) {
    // A manager without a list counts as one without a sale, so SaleOrAbort stops before it
    // indexes by manager - 1.
    const auto* players = ManagerList(HumanSalesPlayers, manager);
    if (players == nullptr) return -1;
    for (size_t i = 0; i < players->size(); ++i)
        if ((*players)[i] != kFree) return static_cast<int>(i);
    return -1;
}

// Both answers use the index of the first wanted player, so player and club belong to the same
// sale.
int16_t SaleOrAbort(int16_t manager, bool club, int line, const char* message) {
    const int entry = FirstSale(manager);
    if (entry < 0) Abort(kModule, line, message);
    const auto& lists = club ? HumanSalesClubs : HumanSalesPlayers;
    return lists[static_cast<size_t>(manager - 1)][static_cast<size_t>(entry)];
}

// Peels the digits off from the left: 1,234,567 gives 0, 1, 2, 3, 4, 5, 6 in the loop and the
// rest, 7, as the units digit.
void WriteDigits(std::array<int16_t, kOfferDigits>& digits, int32_t amount) {
    if (amount < 0) amount = 0;
    // Anything larger would put 10 or more on the first wheel: 100,000,000 / 10,000,000 is 10.
    if (amount > kLargestOffer) amount = kLargestOffer;
    int32_t place = 10000000;
    for (size_t i = 0; i + 1 < digits.size(); ++i, place /= 10) {
        digits[i] = static_cast<int16_t>(amount / place);
        amount -= digits[i] * place;
    }
    digits.back() = static_cast<int16_t>(amount);
}

} // namespace

std::array<int16_t, kOfferDigits> OfferDigitsA{};
std::array<int16_t, kOfferDigits> OfferDigitsB{};

int16_t TBX_AddTodaysBid(int16_t manager, int16_t player) {
    auto* bids = ManagerList(TodaysBids, manager);
    // Bids are added at the front, so a used last entry means a full list.
    if (bids == nullptr || bids->back() != kFree) return 0;
    // Shifts from the back so that no bid is overwritten before it is copied: 7, 3, -1 becomes 7,
    // 7, 3, and the new player then replaces the first 7.
    for (size_t i = bids->size() - 1; i > 0; --i) (*bids)[i] = (*bids)[i - 1];
    bids->front() = player;
    return 1;
}

int16_t TBX_NotYetBidToday(int16_t manager, int16_t player) {
    const auto* bids = ManagerList(TodaysBids, manager);
    if (bids == nullptr) return 1;
    for (int16_t bid : *bids)
        if (bid == player) return 0;
    return 1;
}

int16_t TBX_GetHumanContracts(int16_t manager) {
    if (const auto* offers = ManagerList(HumanOfferSlots, manager))
        for (int16_t player : *offers)
            if (player != kFree) return player;
    Abort(kModule, 1656, "TBX_GetHumanContracts() Can't find player for that manager");
}

int16_t TBX_FindManagerWithContracts() {
    for (int16_t manager = 1; manager <= kManagers; ++manager)
        for (int16_t player : HumanOfferSlots[static_cast<size_t>(manager - 1)])
            if (player != kFree) return manager;
    return 0;
}

void TBX_RemoveHumanOffer(int16_t player) {
    for (auto& offers : HumanOfferSlots)
        for (int16_t& entry : offers)
            if (entry == player) {
                // The entry is freed in place and the others stay put, so readers must skip gaps;
                // only the first match goes.
                entry = kFree;
                return;
            }
}

int16_t TBX_FindHumanSales(int16_t manager) {
    return SaleOrAbort(manager, false, 1845, "TBX_FindHumanSales() Can't find player for that manager");
}

int16_t TBX_FindHumanSalesTeam(int16_t manager) {
    return SaleOrAbort(manager, true, 1861, "TBX_FindHumanSalesTeam() Can't find player for that manager");
}

int16_t TBX_GetHumanSales(int16_t manager) {
    return SaleOrAbort(manager, false, 1672, "TBX_GetHumanSales() Can't find player for that manager");
}

int16_t TBX_GetHumanSalesTeam(int16_t manager) {
    // The club of the entry whose player is wanted: a freed entry keeps the club it had.
    return SaleOrAbort(manager, true, 1688, "TBX_GetHumanSales() Can't find player for that manager");
}

int16_t TBX_FindManagerWithSales() {
    for (int16_t manager = 1; manager <= kManagers; ++manager)
        if (FirstSale(manager) >= 0) return manager;
    return 0;
}

void TBX_RemoveHumanSale(int16_t player) {
    for (auto& players : HumanSalesPlayers)
        for (int16_t& entry : players)
            if (entry == player) {
                entry = kFree;
                return;
            }
}

void TBX_ClearDailyTransferLists() {
    TBX_ClearTodaysBids();
    TBX_ClearHumanOffers();
    TBX_ClearHumanSales();
}

int16_t TBX_FindBidSlot(int16_t player) {
    for (int16_t slot = 0; slot < kBidInfoSlots; ++slot)
        if (GetBidInfoPlayer(slot) == static_cast<uint16_t>(player)) return slot;
    Abort(kModule, 1788, "TBX_FindBidSlot() Can't find player for that manager");
}

int16_t TBX_CountBidsForPlayer(int16_t player) {
    int16_t clubs = 0;
    // A club that names him in several slots still counts once.
    for (int16_t club = 0; club < kClubNumbers; ++club)
        if (GetClubBidG(club) == player || GetClubBidD(club) == player || GetClubBidM(club) == player ||
            GetClubBidF(club) == player)
            ++clubs;
    return clubs;
}

void TBX_CompleteHumanSigning(int16_t player) {
    constexpr int16_t kNewsFeeSigning = 0;
    constexpr int16_t kNewsLoanSigning = 4;
    constexpr int16_t kNewsFreeSigning = 5;
    constexpr int16_t kNewsOffLoanList = 76;
    // Having no pending slot ends the run before anything has changed; the two quiet returns below
    // leave the slot and the bids as they are.
    const int16_t slot = TBX_FindBidSlot(player);
    const int16_t club = FindHumanClub(CurrentManager);
    // Without the manager's bid for him there is nothing to complete, least of all a free transfer.
    if (club < 0) return;
    const int32_t price = GetClubBidPriceForPlayer(club, player);
    if (price < 0) return;
    const auto present = static_cast<int16_t>(GetPlayerClub(player));
    // The loan price alone is not enough: unless he is also loan-listed, the bid is carried out as
    // a transfer at that price.
    if (price == kLoanBidPrice && GetPlayerLoanList(player)) {
        if (GetPlayerOnLoan(player)) {
            // A player out on loan is lent on by nobody: his parent club takes him off its list.
            const auto parent = static_cast<int16_t>(GetPlayerLoanClub(player));
            SetPlayerLoanList(player, 0);
            PostTransferNews(kNewsOffLoanList, 1, parent, club, player, price);
        } else {
            PostTransferNews(kNewsLoanSigning, 1, present, club, player, price);
            TogglePlayerLoan(player, club);
        }
    } else {
        // Transfer news names the buying club first, loan news the lending club, so the two club
        // arguments change places.
        PostTransferNews(price == 0 ? kNewsFreeSigning : kNewsFeeSigning, 1, club, present, player, price);
        CompleteTransfer(player, club, price);
    }
    ClearBidInfo(slot);
    // A bid entry freed frees every slot that names him, so no club's slot waits on it all season.
    ClearAllBidsForPlayer(player);
}

void TBX_EndPlayerLoans(int16_t player) {
    for (int16_t slot = 0; slot < kLoanSlots; ++slot) {
        if (GetLoanPlayer(slot) != static_cast<uint16_t>(player)) continue;
        SetPlayerLoanFlag(player, 0);
        SetPlayerLoanList(player, 0);
        // The lender has to be read from the slot before the lines below overwrite it with 255.
        SetPlayerClub(player, GetLoanClub(slot));
        SetLoanWeeks(slot, 0);
        SetLoanClub(slot, kNoLoanClub);
        SetLoanPlayer(slot, kFreeSlot);
    }
}

void TBX_SetOfferDigits(int16_t mode, int32_t amount, int32_t amount2) {
    // In any other mode table B keeps the digits of an earlier call.
    if (mode == 1) WriteDigits(OfferDigitsB, amount2);
    WriteDigits(OfferDigitsA, amount);
}

void TBX_SetRoundedOfferDigits(int16_t mode, int32_t amount, int32_t amount2) {
    TBX_SetOfferDigits(mode, RoundPriceToTens(amount), RoundPriceToTens(amount2));
    // Needed even for amounts already cut to tens: WriteDigits limits 123,456,780 to 99,999,999,
    // and this makes it 99,999,990.
    OfferDigitsA.back() = 0;
    if (mode == 1) OfferDigitsB.back() = 0;
}
