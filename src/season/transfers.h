// Transfers and loans: every change of club that the clubs and the human managers agree, with the
// money, the clubs' records and the transfer log.
#pragma once

#include <cstdint>

// Ends the player's loan, or lends him from his club to the club for 13 weeks (nothing when every
// loan record is in use); either way he loses his shirt.
void TogglePlayerLoan(int16_t player, int16_t club);
// Moves the player to the buying club for the fee (below 1,000 a free transfer): the buyer pays, the
// pool takes the levy and the seller (his parent club when he is on loan) the rest; his bids end, the
// clubs' records are kept and the move is logged.
void CompleteTransfer(int16_t player, int16_t buyer, int32_t fee);
// The news of a move or a bid: the two clubs, the player, the money, his position word and his years
// (the kind's template takes what it names); shown by the audience code for both clubs, or the first
// only. A message naming a club code without a club (a player who has none) concerns nobody and is
// not made.
void PostTransferNews(int16_t kind, int16_t audience, int16_t first, int16_t second, int16_t player,
                      int32_t money, bool bothClubs = true);
// Every pending bid for the player ends: every club's slots naming him and his pending-bid entries.
void ClearAllBidsForPlayer(int16_t player);

// Tools and tests follow the moves: each transfer as it is logged (the log record's index, and the
// club codes of the seller and the buyer, which a logged file id cannot tell apart from a team
// number), and each loan started. Null removes the watch.
struct TransferEvent {
    bool loan;
    int16_t player;
    int16_t seller; // a club number or a no-club code; for a loan the club that lends him
    int16_t buyer;  // for a loan the club that borrows him
    int32_t fee;
    int16_t logRecord; // -1 for a loan
};
using TransferWatch = void (*)(const TransferEvent& event);
void SetTransferWatch(TransferWatch watch);
