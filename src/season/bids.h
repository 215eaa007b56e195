// Loans in force, the bids waiting for an answer and the players each club wants.
#pragma once

#include <array>
#include <cstdint>

// The first free loan record, or -1.
int16_t FindFreeLoanRecord();
// Lends the player from the owning club to the borrowing one for 13 weeks: 1, or 0 with nothing
// changed when all loan records are in use.
int16_t StartPlayerLoan(int16_t player, int16_t owningClub, int16_t borrowingClub);
// Frees the player's loan record; his flags and club are the caller's. A player without one is
// reported and nothing changes.
void ClearLoanInfo(int16_t player);

// Puts the player into the pending-bid slot, answered after a number of days from his Morale and
// Intelligence, cut short at the next deadline, and at least one day.
void RecordBidInfo(int16_t player, int16_t slot);
// The slot that holds the player, or -1; the first free slot, or -1.
int16_t FindBidInfo(int16_t player);
int16_t FindFreeBidInfo();
// One pending bid freed: no player, no days.
void ClearBidInfo(int16_t slot);
// Every pending bid freed.
void ClearAllBidInfo();
// The club's four wanted players freed (no player, no price): at game creation and season end.
void ClearClubBids(int16_t club);

// Percent of a player's Reputation that counts when he weighs a move, by age field (16 to 40 years);
// older players take the last entry.
constexpr std::array<int16_t, 25> AgeStandingFactor = {100, 100, 100, 100, 100, 100, 100, 100, 100,
                                                       100, 100, 100, 100, 100, 100, 90,  80,  70,
                                                       60,  40,  20,  10,  10,  10,  10};
// How far a player looks up to a move: his Reputation by his age.
int32_t GetPlayerStanding(int16_t player);
// How big a bidding club looks to him: the larger of its Rep and its manager's Reputation.
int32_t GetBidStanding(int16_t club);

// Every day: the pending bids count down; on a player's answer day the best bid for him is chosen, he
// turns it down or accepts it, and a computer club's loan or transfer is completed at once while a
// human manager's club waits for him in its contract offers.
void ResolvePendingBids();
