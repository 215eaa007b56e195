// The query layer's forwards to the season engine's valuation, contracts, pending bids and the clubs'
// money limits, the clubs' bids, the transfers and loans themselves, as the transfer and contract screens
// call them.
#pragma once

#include <cstdint>

int16_t TBX_EvaluateContractOffer(int16_t player, int16_t club, int16_t months, int16_t bigClubRelease,
                                  int16_t relegationRelease, int32_t wage, int16_t* shortfall);
int16_t TBX_OfferPlayerContract(int16_t player, int16_t club, int16_t months, int16_t bigClubRelease,
                                int16_t relegationRelease, int32_t wage, int16_t* shortfall);

void TBX_ClearBidInfo(int16_t slot);
void TBX_RecordBidInfo(int16_t player, int16_t slot);
int16_t TBX_FindBidInfo(int16_t player);
int16_t TBX_FindFreeBidInfo();
// The club's bid slots: one registered for the player at the price in the slot of the position's type (-1
// when that slot is in use), the slots naming a player freed, and the other clubs' slots naming him.
int16_t TBX_RegisterClubBid(int16_t club, int16_t player, int32_t price, int16_t position);
void TBX_ClearClubBidsForPlayer(int16_t club, int16_t player);
int16_t TBX_CountClubBidsForPlayer(int16_t club, int16_t player);
void TBX_TogglePlayerLoan(int16_t player, int16_t club);
void TBX_CompleteTransfer(int16_t player, int16_t club, int32_t fee);

int32_t TBX_GetPlayerValue(int16_t player);
int32_t TBX_GetPlayerMarketValue(int16_t player);
int32_t TBX_RoundPriceToTens(int32_t amount);
int32_t TBX_RoundPriceToTwoDigits(int32_t amount);
int32_t TBX_RoundDownTo25(int32_t amount);

// Both build the club's SquadList first, so a screen never sees another club's list.
int32_t TBX_GetClubTransferBudget(int16_t club);
int32_t TBX_GetClubMaxWage(int16_t club);

// The selling club's answer to a human manager's offer, and a computer club's offer for a human
// manager's player; the second builds the buying club's SquadList first, as its budget needs.
int32_t TBX_ComputeAskingPrice(int16_t player, int32_t offer, int32_t lastOffer, int32_t lastAsk,
                               int16_t exchange, int16_t buyer, int16_t* gap);
int32_t TBX_ComputeClubOffer(int16_t player, int32_t askingPrice, int16_t exchange, int16_t club,
                             int16_t* figure, int16_t bias);
