/*
 * Passes the screens' calls on to the season engine with the arguments unchanged and returns the
 * results as they come. The transfer budget, the wage limit and the computer club's offer do one
 * thing more: they fill the shared SquadList for the club in question before the engine works out
 * the figure.
 */
#include "query/transfers.h"

#include "season/bids.h"
#include "season/buying.h"
#include "season/contracts.h"
#include "season/finance.h"
#include "season/managers.h"
#include "season/squadlist.h"
#include "season/transfermarket.h"
#include "season/transfers.h"
#include "season/valuation.h"

// The shortfall pointer goes on without a null test here; the variable behind it belongs to the
// caller.
int16_t TBX_EvaluateContractOffer(int16_t player, int16_t club, int16_t months, int16_t bigClubRelease,
                                  int16_t relegationRelease, int32_t wage, int16_t* shortfall) {
    return EvaluateContractOffer(player, club, months, bigClubRelease, relegationRelease, wage, shortfall);
}

int16_t TBX_OfferPlayerContract(int16_t player, int16_t club, int16_t months, int16_t bigClubRelease,
                                int16_t relegationRelease, int32_t wage, int16_t* shortfall) {
    return OfferPlayerContract(player, club, months, bigClubRelease, relegationRelease, wage, shortfall);
}

void TBX_ClearBidInfo(int16_t slot) {
    ClearBidInfo(slot);
}

// Takes a slot instead of finding one, so the caller chooses it first, for instance with
// TBX_FindFreeBidInfo.
void TBX_RecordBidInfo(int16_t player, int16_t slot) {
    RecordBidInfo(player, slot);
}

int16_t TBX_FindBidInfo(int16_t player) {
    return FindBidInfo(player);
}

int16_t TBX_FindFreeBidInfo() {
    return FindFreeBidInfo();
}

int16_t TBX_RegisterClubBid(int16_t club, int16_t player, int32_t price, int16_t position) {
    return RegisterClubBid(club, player, price, position);
}

void TBX_ClearClubBidsForPlayer(int16_t club, int16_t player) {
    ClearClubBidsForPlayer(club, player);
}

int16_t TBX_CountClubBidsForPlayer(int16_t club, int16_t player) {
    return CountClubBidsForPlayer(club, player);
}

void TBX_TogglePlayerLoan(int16_t player, int16_t club) {
    TogglePlayerLoan(player, club);
}

void TBX_CompleteTransfer(int16_t player, int16_t club, int32_t fee) {
    CompleteTransfer(player, club, fee);
}

int32_t TBX_GetPlayerValue(int16_t player) {
    return GetPlayerValue(player);
}

int32_t TBX_GetPlayerMarketValue(int16_t player) {
    return GetPlayerMarketValue(player);
}

int32_t TBX_RoundPriceToTens(int32_t amount) {
    return RoundPriceToTens(amount);
}

int32_t TBX_RoundPriceToTwoDigits(int32_t amount) {
    return RoundPriceToTwoDigits(amount);
}

int32_t TBX_RoundDownTo25(int32_t amount) {
    return RoundDownTo25(amount);
}

// Replaces SquadList as a side effect, so a loop over another club's list must not call this
// halfway through.
int32_t TBX_GetClubTransferBudget(int16_t club) {
    BuildSquadList(club);
    return GetClubTransferBudget(club);
}

// Builds the list again even right after the budget call, so the two limits can be asked for in
// either order and for different clubs.
int32_t TBX_GetClubMaxWage(int16_t club) {
    BuildSquadList(club);
    return GetClubMaxWage(club);
}

// No list is built here: SquadList is still the one built last when ComputeAskingPrice starts.
int32_t TBX_ComputeAskingPrice(int16_t player, int32_t offer, int32_t lastOffer, int32_t lastAsk,
                               int16_t exchange, int16_t buyer, int16_t* gap) {
    return ComputeAskingPrice(player, offer, lastOffer, lastAsk, exchange, buyer, gap);
}

// The club is the buyer, and its list has to be in place before the offer is worked out.
int32_t TBX_ComputeClubOffer(int16_t player, int32_t askingPrice, int16_t exchange, int16_t club,
                             int16_t* figure, int16_t bias) {
    BuildSquadList(club);
    return ComputeClubOffer(player, askingPrice, exchange, club, figure, bias);
}
