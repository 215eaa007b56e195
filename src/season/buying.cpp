#include "season/buying.h"

#include <array>

#include "database/club.h"

namespace {

using BidGetter = int32_t (*)(int16_t);
using BidSetter = void (*)(int16_t, int32_t, int32_t);
constexpr std::array<BidGetter, 4> kBidPlayers = {GetClubBidG, GetClubBidD, GetClubBidM, GetClubBidF};
constexpr std::array<BidSetter, 4> kBidSlots = {SetClubBidG, SetClubBidD, SetClubBidM, SetClubBidF};

} // namespace

// The buying itself comes with the rest of the module; until then no club registers a bid.
int16_t RegisterClubBid(int16_t /*club*/, int16_t /*player*/, int32_t /*price*/, int16_t /*position*/) {
    return -1;
}

void ClearClubBidsForPlayer(int16_t club, int16_t player) {
    for (size_t slot = 0; slot < kBidSlots.size(); ++slot)
        if (kBidPlayers[slot](club) == player) kBidSlots[slot](club, kNoBid, 0);
}

int16_t CountClubBidsForPlayer(int16_t club, int16_t player) {
    int16_t count = 0;
    for (int16_t other = 0; other < kClubNumbers; ++other) {
        if (other == club) continue;
        for (BidGetter bid : kBidPlayers)
            if (bid(other) == player) ++count;
    }
    return count;
}
