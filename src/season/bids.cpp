#include "season/bids.h"

#include "database/attributes.h"
#include "database/club.h"
#include "database/dataerror.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "season/calendar.h"
#include "season/transfermarket.h"

namespace {

constexpr int32_t kLoanWeeks = 13;
constexpr int32_t kNoLoanClub = 0xFF;

bool Holds(int32_t slotPlayer, int16_t player) {
    return slotPlayer == static_cast<uint16_t>(player);
}

} // namespace

int16_t StartPlayerLoan(int16_t player, int16_t owningClub, int16_t borrowingClub) {
    for (int16_t slot = 0; slot < kLoanSlots; ++slot) {
        if (GetLoanPlayer(slot) != kFreeSlot) continue;
        SetLoanPlayer(slot, player);
        SetLoanClub(slot, owningClub);
        SetLoanWeeks(slot, kLoanWeeks);
        SetPlayerLoanFlag(player, 1);
        SetPlayerLoanList(player, 0);
        SetPlayerClub(player, borrowingClub);
        return 1;
    }
    return 0;
}

void ClearLoanInfo(int16_t player) {
    for (int16_t slot = 0; slot < kLoanSlots; ++slot) {
        if (!Holds(GetLoanPlayer(slot), player)) continue;
        SetLoanPlayer(slot, kFreeSlot);
        SetLoanClub(slot, kNoLoanClub);
        SetLoanWeeks(slot, 0);
        return;
    }
    DataWarning("Trying To Clear Loan Info Player has loan flag set but no loan club: '%d'", player);
}

void RecordBidInfo(int16_t player, int16_t slot) {
    const int32_t intelligence = GetPlayerPersonalityStat(player, kStatIntelligence);
    int32_t days = GetPlayerMorale(player) * (intelligence / 20 + 2) / 60;
    if (days < 1) days = 1;
    SetBidInfoPlayer(slot, player);
    const int32_t today = SeasonCalendar.DayNo;
    for (size_t k = 0; k < SeasonCalendar.DeadlineDay.size(); ++k) {
        const int16_t deadline = SeasonCalendar.DeadlineDay[k];
        if (!IsTransferPairOpen(deadline, SeasonCalendar.ReopenDay[k], today + days)) days = deadline - today;
    }
    // A bid made on or after a deadline day would never be answered at 0 days: it is answered the
    // next day.
    if (days < 1) days = 1;
    SetBidInfoDays(slot, days);
}

int16_t FindBidInfo(int16_t player) {
    for (int16_t slot = 0; slot < kBidInfoSlots; ++slot)
        if (Holds(GetBidInfoPlayer(slot), player)) return slot;
    return -1;
}

int16_t FindFreeBidInfo() {
    for (int16_t slot = 0; slot < kBidInfoSlots; ++slot)
        if (GetBidInfoPlayer(slot) == kFreeSlot) return slot;
    return -1;
}

void ClearBidInfo(int16_t slot) {
    SetBidInfoPlayer(slot, kFreeSlot);
    SetBidInfoDays(slot, 0);
}

void ClearAllBidInfo() {
    for (int16_t slot = 0; slot < kBidInfoSlots; ++slot) ClearBidInfo(slot);
}

void ClearClubBids(int16_t club) {
    SetClubBidG(club, kNoBid, 0);
    SetClubBidD(club, kNoBid, 0);
    SetClubBidM(club, kNoBid, 0);
    SetClubBidF(club, kNoBid, 0);
}
