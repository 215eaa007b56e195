// Transfer Status (MenuOption 20): one of the manager's players, his transfer and loan standing with
// the ways to list him, make him unavailable, recall him, release him or renew his contract; and the
// loan offer (MenuOption 27), a club's request to borrow him.
#pragma once

#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem TransferStatusScreen[];
extern const MenuItem LoanOfferScreen[];

// What releasing the player costs: his weekly wage for every week left on his contract.
int64_t ReleaseCost(int16_t player);
// The player leaves the club for nothing, the club paying the cost into the money pool; his loans end
// first, so that none brings him back.
void ReleasePlayer(int16_t player, int16_t club, int64_t cost);
// The loan request of OtherClubOnShow for PlayerOnShow registered; false when it could not be, and the
// request has then lapsed.
bool AcceptLoanOffer();
