#include "season/bids.h"

#include "database/club.h"
#include "database/smalltables.h"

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
