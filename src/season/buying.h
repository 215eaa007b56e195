// Computer clubs' buying: the search of the market for the player a club needs, the fee his club asks,
// and the bids a club registers for the players it wants, in its four wanted-player slots.
#pragma once

#include <cstdint>

// Where a search looks: the played nation's clubs and the players without a club, or the clubs of
// other nations.
constexpr int16_t kSearchHome = 0;
constexpr int16_t kSearchAbroad = 1;
// A bid at this price is an approach for a loan.
constexpr int32_t kLoanBidPrice = 100;

// On its day, after AssessClubSquad: a club short of players looks for the best one it can afford for
// the position it needs and bids for him (a human manager's player becomes an offer to that manager).
void ClubBuyPlayers(int16_t club);
// The best player for WantedPosition that the club could buy in the scope (kSearchHome or
// kSearchAbroad), transfer-listed (listing 1) or not (0), rated from minimum up to a little above it
// (any player from 0 when the minimum is 0 or NeedFlag is set), worth at most maxValue, earning below
// the wage cap; -1 when there is none. Only some of the players are looked at, at random, unless any
// player will do.
int16_t SearchTransferTarget(int32_t minimum, int16_t club, int16_t scope, int16_t listing, int32_t maxValue,
                             int32_t wageCap);
// The fee the player's club asks of the buyer for him, bargained down: 0 for a player of a no-club code
// other than 252, -1 when the club will not sell. Every fee worked out raises his bid count.
int32_t NegotiateTransferFee(int16_t player, int16_t buyer);
// Whether the player's big-club release frees him to the buyer: the seller (a club below 250) stands
// lower than the buyer.
bool ReleaseClauseApplies(int16_t player, int16_t buyer, int16_t seller);

// The club that would lose the player by a sale: his parent club while he is on loan.
int16_t OwningClub(int16_t player);
// The club's bid for the player it found, at the price (-1: his club will not sell) within its budget
// (a loan-listed player is asked for on loan when the minimum was 0 or his price reaches the budget),
// in the slot of WantedPosition, with his pending-bid entry when he has none yet.
void BidAtPrice(int16_t club, int16_t player, int32_t price, int32_t minimum, int32_t budget);

// The club's bid for the player in its slot of the position's type, with its news; the player, or -1
// when that slot is in use.
int16_t RegisterClubBid(int16_t club, int16_t player, int32_t price, int16_t position);
// Frees each of the club's four wanted-player slots that names the player.
void ClearClubBidsForPlayer(int16_t club, int16_t player);
// The wanted-player slots of all the other clubs that name the player.
int16_t CountClubBidsForPlayer(int16_t club, int16_t player);
// Whether one of the club's four slots names the player.
bool ClubBidsForPlayer(int16_t club, int16_t player);
// The club's bid price for the player: that of the last of its G, D, M and F slots naming him, -1 when
// none does.
int32_t GetClubBidPriceForPlayer(int16_t club, int16_t player);
