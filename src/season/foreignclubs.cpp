/*
 * Looks after the squad of one computer-run club: rebuilds the shared squad list, fills an
 * incomplete eleven and, on the club's day, may buy a player before renewing contracts. The steps
 * communicate through globals such as SquadManager, SquadSizeSnapshot and NeedFlag, so their order
 * matters.
 */
#include "season/foreignclubs.h"

#include "database/club.h"
#include "database/gamedate.h"
#include "database/humanbusiness.h"
#include "database/player.h"
#include "platform/random.h"
#include "season/bids.h"
#include "season/buying.h"
#include "season/contracts.h"
#include "season/finance.h"
#include "season/squadlist.h"
#include "season/teamselection.h"
#include "season/transfermarket.h"
#include "season/valuation.h"

int16_t TargetSquadSize = 0;
int16_t SquadSizeSnapshot = 0;

namespace {

constexpr int32_t kNoNeed = 30000;

// How big a club looks here: its standing as a buyer, whichever side of the deal it is on.
int32_t ClubStanding(int16_t club) {
    return GetClubStanding(club, false);
}

} // namespace

void ComputerClubSquadStep(int16_t club, int16_t mode) {
    ComputerClubSquadStep(club, mode, FindClubManager(club));
}

void ComputerClubSquadStep(int16_t club, int16_t mode, int16_t manager) {
    SquadManager = manager;
    BuildSquadList(club);
    if (AllShirtsAssigned(club, 11) == -1) SelectClubTeam(club, 0, kSelectForSquad, 0);
    if (mode != 1) return;
    // Must follow BuildSquadList and precede the buying, which compares this count with its
    // target.
    SquadSizeSnapshot = SquadCount;
    // Drawn before the pool is looked at, so the random sequence advances equally whatever the
    // pool holds. The chance is about 1 in 20.
    const bool chance = GameRandom() % 20 == 1;
    if (chance && MoneyPool > kForeignBuyingPoolAbove) ComputerClubTryToBuy(club);
    RenewClubContracts(club);
}

void ComputerClubTryToBuy(int16_t club) {
    // A Rep of 70 gives 70 / 5 + 16 = 30 players.
    TargetSquadSize = static_cast<int16_t>(GetClubRep(club) / 5 + 16);
    if (!IsTransferMarketOpen(SeasonCalendar.DayNo)) return;
    // A squad at its target wants nobody, as one above it does.
    if (SquadSizeSnapshot >= TargetSquadSize) return;
    const int32_t budget = GetClubTransferBudget(club);
    const int32_t maxWage = GetClubMaxWage(club);
    // No assessment of this club has set it: the need found now decides.
    NeedFlag = 0;
    const int32_t need = FindClubNeed(club);
    if (need == kNoNeed) return;
    // Two percent above the need in whole numbers: 150 becomes 153, while 49 stays 49.
    const int32_t target = need + need * 2 / 100;

    int16_t player = SearchTransferTarget(target, club, kSearchHome, 0, budget, maxWage);
    if (player < 0) player = SearchTransferTarget(target, club, kSearchAbroad, 0, budget, maxWage);
    if (player < 0) return;

    const int16_t owner = OwningClub(player);
    const bool ownerHasClub = owner < kClubNumbers;
    // The clause forces a sale only to a buyer of lower standing than the owner. A human manager
    // is then not asked, and the bid is made at the player's value.
    const bool forced = ownerHasClub && GetPlayerBRClause(player) && ClubStanding(club) < ClubStanding(owner);
    const bool human = ownerHasClub && GetClubControl(owner) != 0;
    if (human && !forced) {
        TBX_AddHumanSale(static_cast<int16_t>(GetClubControl(owner)), player, club);
        return;
    }
    BidAtPrice(club, player, human ? GetPlayerValue(player) : NegotiateTransferFee(player, club), target,
               budget);
}
