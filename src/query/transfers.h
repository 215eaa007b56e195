// The query layer's forwards to the season engine's valuation, contracts, pending bids and the clubs'
// money limits, as the transfer and contract screens call them.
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

int32_t TBX_GetPlayerValue(int16_t player);
int32_t TBX_GetPlayerMarketValue(int16_t player);
int32_t TBX_RoundPriceToTens(int32_t amount);
int32_t TBX_RoundPriceToTwoDigits(int32_t amount);

// Both build the club's SquadList first, so a screen never sees another club's list.
int32_t TBX_GetClubTransferBudget(int16_t club);
int32_t TBX_GetClubMaxWage(int16_t club);
