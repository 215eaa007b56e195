#include "season/bids.h"

#include <algorithm>
#include <optional>

#include "database/attributes.h"
#include "database/club.h"
#include "database/dataerror.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/humanbusiness.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "platform/random.h"
#include "season/buying.h"
#include "season/contracts.h"
#include "season/squadlist.h"
#include "season/textmess.h"
#include "season/transfermarket.h"
#include "season/transfers.h"

namespace {

constexpr int32_t kLoanWeeks = 13;
constexpr int32_t kNoLoanClub = 0xFF;

bool Holds(int32_t slotPlayer, int16_t player) {
    return slotPlayer == static_cast<uint16_t>(player);
}

} // namespace

int16_t FindFreeLoanRecord() {
    for (int16_t slot = 0; slot < kLoanSlots; ++slot)
        if (GetLoanPlayer(slot) == kFreeSlot) return slot;
    return -1;
}

int16_t StartPlayerLoan(int16_t player, int16_t owningClub, int16_t borrowingClub) {
    const int16_t slot = FindFreeLoanRecord();
    if (slot < 0) return 0;
    SetLoanPlayer(slot, player);
    SetLoanClub(slot, owningClub);
    SetLoanWeeks(slot, kLoanWeeks);
    SetPlayerLoanFlag(player, 1);
    SetPlayerLoanList(player, 0);
    SetPlayerClub(player, borrowingClub);
    return 1;
}

void ClearLoanInfo(int16_t player) {
    for (int16_t slot = 0; slot < kLoanSlots; ++slot) {
        if (!Holds(GetLoanPlayer(slot), player)) continue;
        SetLoanPlayer(slot, kFreeSlot);
        SetLoanClub(slot, kNoLoanClub);
        SetLoanWeeks(slot, 0);
        return;
    }
    DataWarning("Trying To Clear Loan Info Player has loan flag set but no loan club: '%d'", player);
}

void RecordBidInfo(int16_t player, int16_t slot) {
    const int32_t intelligence = GetPlayerPersonalityStat(player, kStatIntelligence);
    int32_t days = GetPlayerMorale(player) * (intelligence / 20 + 2) / 60;
    if (days < 1) days = 1;
    SetBidInfoPlayer(slot, player);
    const int32_t today = SeasonCalendar.DayNo;
    for (size_t k = 0; k < SeasonCalendar.DeadlineDay.size(); ++k) {
        const int16_t deadline = SeasonCalendar.DeadlineDay[k];
        if (!IsTransferPairOpen(deadline, SeasonCalendar.ReopenDay[k], today + days)) days = deadline - today;
    }
    // A bid made on or after a deadline day would never be answered at 0 days: it is answered the
    // next day.
    if (days < 1) days = 1;
    SetBidInfoDays(slot, days);
}

int16_t FindBidInfo(int16_t player) {
    for (int16_t slot = 0; slot < kBidInfoSlots; ++slot)
        if (Holds(GetBidInfoPlayer(slot), player)) return slot;
    return -1;
}

int16_t FindFreeBidInfo() {
    for (int16_t slot = 0; slot < kBidInfoSlots; ++slot)
        if (GetBidInfoPlayer(slot) == kFreeSlot) return slot;
    return -1;
}

void ClearBidInfo(int16_t slot) {
    SetBidInfoPlayer(slot, kFreeSlot);
    SetBidInfoDays(slot, 0);
}

void ClearAllBidInfo() {
    for (int16_t slot = 0; slot < kBidInfoSlots; ++slot) ClearBidInfo(slot);
}

void ClearClubBids(int16_t club) {
    SetClubBidG(club, kNoBid, 0);
    SetClubBidD(club, kNoBid, 0);
    SetClubBidM(club, kNoBid, 0);
    SetClubBidF(club, kNoBid, 0);
}

namespace {

constexpr int16_t kReserves = 254;
constexpr int16_t kFullSquadList = 32;
constexpr int16_t kSquadFloor = 16;

constexpr int16_t kNewsFeeSigning = 0;
constexpr int16_t kNewsLoanSigning = 4;
constexpr int16_t kNewsFreeSigning = 5;
constexpr int16_t kNewsBadMoveFee = 21;
constexpr int16_t kNewsBadMoveFree = 22;
constexpr int16_t kNewsStaysFee = 23;
constexpr int16_t kNewsStaysFree = 24;
constexpr int16_t kNewsStaysLoan = 34;
constexpr int16_t kNewsBadMoveLoan = 35;
constexpr int16_t kNewsBidWithdrawn = 59;
constexpr int16_t kNewsBidRejected = 60;
constexpr int16_t kNewsOffLoanList = 76;
constexpr int16_t kNewsTermsNotAgreed = 144;

void PostBidNews(int16_t kind, int16_t player, int16_t first, int16_t second, int32_t money,
                 int16_t audience) {
    PostTransferNews(kind, audience, first, second, player, money);
}

bool AnyClubBidsFor(int16_t player) {
    for (int16_t club = 0; club < kClubNumbers; ++club)
        if (ClubBidsForPlayer(club, player)) return true;
    return false;
}

struct BestBid {
    int16_t club = -1;
    int32_t standing = -1;
    int32_t price = 0;
};

// Among the clubs that bid for the player, in number order: a club that cannot take him or pay for him
// withdraws, and a bid not the best so far is rejected; the club that was best until another overtook
// it keeps its slot.
BestBid ChooseBestBid(int16_t player) {
    BestBid best;
    const auto oldClub = static_cast<int16_t>(GetPlayerClub(player));
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        if (!ClubBidsForPlayer(club, player)) continue;
        SquadManager = FindClubManager(club);
        BuildSquadList(club);
        const int32_t budget = GetClubTransferBudget(club);
        int32_t standing = GetBidStanding(club);
        const int32_t price = GetClubBidPriceForPlayer(club, player);
        if (SquadCount >= kFullSquadList || price > budget) {
            PostBidNews(kNewsBidWithdrawn, player, oldClub, club, -1, 2);
            standing = -1;
        }
        if (standing > best.standing) {
            best = {club, standing, price};
            continue;
        }
        ClearClubBidsForPlayer(club, player);
        if (standing != -1) PostBidNews(kNewsBidRejected, player, oldClub, club, -1, 2);
    }
    return best;
}

// The player's own answer to the best bid: true when he turns it down, for his career or because he is
// happy where he is.
bool PlayerTurnsDown(int16_t player, const BestBid& bid) {
    const auto oldClub = static_cast<int16_t>(GetPlayerClub(player));
    const bool loan = bid.price == kLoanBidPrice && GetPlayerLoanList(player);
    std::optional<int32_t> career;
    const int32_t standing = GetPlayerStanding(player);
    if (standing >= bid.standing) {
        career = 100 - (standing - bid.standing) * 100 / 63;
        if (GetPlayerPersonalityStat(player, kStatGreed) / 2 > *career) {
            const int16_t kind = loan             ? kNewsBadMoveLoan
                                 : bid.price == 0 ? kNewsBadMoveFree
                                                  : kNewsBadMoveFee;
            if (kind == kNewsBadMoveFee) SetPlayerBidCount(player, GetPlayerBidCount(player) + 1);
            PostBidNews(kind, player, oldClub, bid.club, bid.price, 2);
            return true;
        }
    }
    if (GetPlayerTxList(player) || GetPlayerMorale(player) != 60) return false;
    const int32_t weight = career ? *career : bid.standing;
    const int32_t content = GetPlayerPersonalityStat(player, kStatLoyalty) - 3 * weight;
    if (GameRandom() % 200 >= content) return false;
    const int16_t kind = loan ? kNewsStaysLoan : bid.price == 0 ? kNewsStaysFree : kNewsStaysFee;
    if (kind == kNewsStaysFee) SetPlayerBidCount(player, GetPlayerBidCount(player) + 1);
    PostBidNews(kind, player, oldClub, bid.club, bid.price, 2);
    return true;
}

// A human manager's club waits for the manager to agree the player's contract.
void OfferToHumanManager(int16_t manager, int16_t player) {
    auto& offers = HumanOfferSlots[static_cast<size_t>(manager - 1)];
    if (std::find(offers.begin(), offers.end(), player) != offers.end()) return;
    const auto free = std::find(offers.begin(), offers.end(), int16_t{-1});
    if (free != offers.end()) *free = player;
}

// A computer club sells no player once its squad is at the floor, however many bids were made for
// its players while it had more.
bool SellerAtFloor(int16_t player) {
    const int16_t owner = OwningClub(player);
    return owner >= 0 && owner < kClubNumbers && GetClubControl(owner) == 0 &&
           CountAvailablePlayers(owner) <= kSquadFloor;
}

// A computer club lets no bid take its last goalkeeper of its own, whatever was bid while it had more:
// one it has borrowed leaves it when his loan ends.
bool LastGoalkeeper(int16_t player) {
    const int32_t club = GetPlayerClub(player);
    return club >= 0 && club < kClubNumbers && GetPlayerPosition(player) == 0 &&
           GetClubControl(static_cast<int16_t>(club)) == 0 &&
           CountOwnGoalkeepers(static_cast<int16_t>(club)) <= 1;
}

// The move the player has accepted. False when it must wait for another day, the bids as they are.
bool CarryOutMove(int16_t player, const BestBid& bid) {
    const auto oldClub = static_cast<int16_t>(GetPlayerClub(player));
    const int16_t buyer = bid.club;
    if (bid.price == kLoanBidPrice) {
        const bool listed = GetPlayerLoanList(player);
        const bool onLoan = GetPlayerOnLoan(player);
        if (listed && !onLoan && FindFreeLoanRecord() < 0) return false;
        ClearClubBidsForPlayer(buyer, player);
        if (!listed) {
            PostBidNews(kNewsOffLoanList, player, oldClub, buyer, bid.price, 1);
        } else if (onLoan) {
            // A player out on loan is lent on by nobody: his parent club takes him off its list.
            SetPlayerLoanList(player, 0);
            PostBidNews(kNewsOffLoanList, player, OwningClub(player), buyer, bid.price, 1);
        } else {
            PostBidNews(kNewsLoanSigning, player, oldClub, buyer, bid.price, 1);
            TogglePlayerLoan(player, buyer);
        }
        return true;
    }
    ClearClubBidsForPlayer(buyer, player);
    const int16_t months = ChooseContractLength(player, buyer);
    const int16_t bigClubRelease = DecidePlayerBRClause(player, buyer);
    const int16_t relegationRelease = DecidePlayerRRClause(player, buyer);
    const int32_t wage = ComputeWageOffer(player, buyer);
    int16_t shortfall = 0;
    if (OfferPlayerContract(player, buyer, months, bigClubRelease, relegationRelease, wage, &shortfall) ==
        0) {
        PostBidNews(kNewsTermsNotAgreed, player, oldClub, buyer, bid.price, 1);
        return true;
    }
    const int16_t kind = bid.price == 0 ? kNewsFreeSigning : kNewsFeeSigning;
    PostBidNews(kind, player, buyer, oldClub, bid.price, 1);
    CompleteTransfer(player, buyer, bid.price);
    return true;
}

} // namespace

int32_t GetPlayerStanding(int16_t player) {
    const auto age =
        std::min<size_t>(static_cast<size_t>(GetPlayerAge(player)), AgeStandingFactor.size() - 1);
    return GetPlayerReputation(player) * AgeStandingFactor[age] / 100;
}

int32_t GetBidStanding(int16_t club) {
    return std::max(GetClubRep(club), GetPlayerReputation(FindClubManager(club)));
}

void ResolvePendingBids() {
    for (int16_t slot = 0; slot < kBidInfoSlots; ++slot) {
        const int32_t stored = GetBidInfoPlayer(slot);
        if (stored == kFreeSlot) continue;
        const auto player = static_cast<int16_t>(stored);
        // A player gone to the reserves, or one whom no club bids for any more, has nothing to answer.
        if (GetPlayerClub(player) == kReserves || !AnyClubBidsFor(player)) {
            ClearAllBidsForPlayer(player);
            continue;
        }
        // An entry at 0 days is as due as one at 1.
        const int32_t days = GetBidInfoDays(slot);
        if (days > 1) {
            SetBidInfoDays(slot, days - 1);
            continue;
        }
        const BestBid best = ChooseBestBid(player);
        if (best.club < 0 || (best.price != kLoanBidPrice && SellerAtFloor(player)) ||
            LastGoalkeeper(player) ||
            (GetPlayerClub(player) < kClubNumbers && PlayerTurnsDown(player, best))) {
            ClearAllBidsForPlayer(player);
            continue;
        }
        const auto manager = static_cast<int16_t>(GetClubControl(best.club));
        if (manager >= 1 && manager <= kHumanManagers && best.price != kLoanBidPrice) {
            OfferToHumanManager(manager, player);
            continue;
        }
        if (CarryOutMove(player, best)) ClearAllBidsForPlayer(player);
    }
}
