// The transfer bid screen (MenuOption 10): a fee agreed between a human manager's club and another club,
// buying (the manager's club is OtherClubOnShow) or selling (OtherClubOnShow bids for his player), on
// digit wheels against a clock that runs as fast as the other side loses patience.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem TransferBidScreen[];

extern int32_t BidOffer;
extern int32_t BidAsking;
extern int32_t BidFirstAsking;
extern int32_t BidLastOffer; // -1 before the first offer
extern int32_t BidAgreedPrice;
extern int32_t BidClock; // 200,000 on entry, -1 once run out
extern int16_t BidPatience;
extern int16_t BidRound;
extern int16_t BidEnded;
extern int16_t BidSellerClub;
extern int16_t BidShowIncrease;

constexpr int32_t kBidClockStart = 200000;
constexpr int16_t kTextBidNotRegistered = 1901;

// The offer's digits (0 .. 7) and then the asking price's (8 .. 15), as the wheels show them.
extern std::array<int16_t, 16> BidDigits;

// True when the manager's club is the one that bids.
bool BidBuying();
// The agreed fee registered as the buying club's bid; false when nothing could be (no free BidInfo or
// bid slot, or the registration refused).
bool RegisterAgreedBid();

// The bid-slot codes of the four position groups (goalkeeper, defender, midfielder, forward).
constexpr std::array<int16_t, 4> kBidSlotCodes = {0, 1, 5, 11};
// The code of the club's first free bid slot in the order G, D, M, F; -1 when all four are taken.
int16_t FirstFreeBidSlotCode(int16_t club);
// The code of the player's own position group, and whether the club's slot of that group is free.
int16_t PositionBidSlotCode(int16_t player);
bool BidSlotFree(int16_t club, int16_t code);
// A club of the played nation's table that a human manager runs.
bool HumanControlled(int16_t club);

// The wheels of the five highest digits (0 the ten millions .. 4 the thousands): a click's new amount.
// The offer's left button fails (false) when the buyer's money does not reach the higher offer.
bool TurnOfferWheel(int32_t* offer, int digit, bool left, int32_t money);
int32_t TurnAskingWheel(int32_t asking, int digit, bool left);

// The clock's gauge at (300, 200) for a clock value: icons 4, 3 and 5; true when it has filled.
bool DrawNegotiationClock(int32_t clock);
