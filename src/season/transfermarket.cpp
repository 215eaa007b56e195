/*
 * Works out, for one club at a time, what it can spend, how many players it wants and whom it
 * lists or keeps. SquadManager and the SquadList with its counts must already be set for the club,
 * since the potential ratings, the budget and the squad steps read them. AssessClubSquad leaves
 * its findings in shared variables; ClubTransferListing acts on them and updates AvailableCount,
 * which ListPlayersForLoan compares with the target. Assessing another club overwrites them, so
 * one club's steps must be finished first.
 */
#include "season/transfermarket.h"

#include "database/attributes.h"
#include "database/club.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "season/leaguetable.h"
#include "season/squadlist.h"
#include "season/teamselection.h"
#include "season/textmess.h"
#include "season/valuation.h"

int16_t SquadTarget = 0;
int16_t AvailableCount = 0;
int16_t TransferRequester = -1;
int16_t WeakestSurplus = -1;
int16_t NeedFlag = 0;
int16_t WantedPosition = 0;
int16_t WantedSide = 0;

namespace {

constexpr int32_t kForeignClubTopWage = 50000;
// Starting ceiling of the search in FindClubNeed, and its result when no shirt holder is rated
// below it; it has to fit in 16 bits.
constexpr int32_t kNoShirtHolderRating = 30000;
// The first of four consecutive texts in group order, so a midfielder (group 2) gets text 302.
constexpr int16_t kPositionWordText = 300;
constexpr int16_t kNewsUnsettledListed = 6;
constexpr int16_t kNewsTroubledListed = 7;
constexpr int16_t kNewsTransferRefused = 93;
constexpr int16_t kNewsSurplusListed = 94;
constexpr int16_t kManagerRole = 13;

bool IsForeignClub(int16_t club) {
    return GetClubNation(club) != SeasonCalendar.PlayedNation;
}

// Position groups: 0 goalkeepers, 1 defenders, 2 midfielders, 3 forwards; -1 for a manager's 13.
int GroupOf(int32_t position) {
    if (position == 0) return 0;
    if (position >= 1 && position <= 4) return 1;
    if (position >= 5 && position <= 9) return 2;
    if (position >= 10 && position <= 12) return 3;
    return -1;
}

// Per group, the squad's count against what the manager's formation wants, in percent (two
// goalkeepers are always wanted).
std::array<int32_t, 4> GroupCoverage(const char* routine) {
    std::array<int32_t, 4> wanted = {2, 0, 0, 0};
    for (const FormationPlace& place : ManagerFormationSlots(routine)) {
        const int group = GroupOf(place.position);
        // Goalkeepers and unknown positions are left out here; the two goalkeepers are already in
        // the starting values.
        if (group > 0) ++wanted[static_cast<size_t>(group)];
    }
    const std::array<int32_t, 4> have = {SquadKeepers, SquadDefenders, SquadMidfielders, SquadForwards};
    std::array<int32_t, 4> coverage{};
    // Five defenders for four places give 125, three give 75; the division drops any fraction.
    // Above 100 means surplus, below 100 means short.
    for (size_t g = 0; g < coverage.size(); ++g) {
        // A group the formation does not use is covered exactly by nobody, over-covered by anybody.
        if (wanted[g] == 0)
            coverage[g] = have[g] == 0 ? 100 : 100 + have[g];
        else
            coverage[g] = have[g] * 100 / wanted[g];
    }
    return coverage;
}

int16_t Rating16(int32_t rating) {
    return static_cast<int16_t>(rating);
}

// Sums each stat times its weight for the position, then adds Stamina. A position outside the
// table rates 0, so it can be asked for without a check.
int32_t Rate(int16_t player, int16_t position, bool potential) {
    if (position < 0 || position >= kPlacePositions) return 0;
    int16_t age = 0;
    if (potential) {
        // The manager's Intelligence sets how many years he looks ahead: with 80 he looks 5 years
        // on, so a player of 20 is judged at 25.
        const int32_t ahead = GetPlayerPersonalityStat(SquadManager, kStatIntelligence) / 16;
        age = static_cast<int16_t>(GetPlayerAge(player) + ahead);
    }
    const PlayerStatSheet sheet(player);
    const auto stat = [&](int16_t k) {
        // The Intelligence the player has now, whatever he may become.
        if (!potential || k == kStatIntelligence) return sheet.Stat(k);
        return sheet.Potential(k, age);
    };
    const bool outfielderInGoal = position == 0 && GetPlayerPosition(player) != 0;
    const auto& weights = SelectionWeights[static_cast<size_t>(position)];
    int32_t rating = 0;
    for (size_t k = 0; k < weights.size(); ++k) {
        if (weights[k] == 0) continue;
        int32_t term = weights[k] * stat(SelectionColumnStats[k]);
        // An outfielder rated for goal keeps a quarter of his goalkeeping term: a weight of 10 and
        // a stat of 40 add 100 instead of 400.
        if (SelectionColumnStats[k] == kStatKeeping && outfielderInGoal) term /= 4;
        rating += term;
    }
    // Stamina counts 20 times at every position, on top of any weight in the table; for a
    // potential rating it is the expected Stamina.
    return rating + 20 * stat(kStatStamina);
}

int16_t OwnPosition(int16_t player) {
    return static_cast<int16_t>(GetPlayerPosition(player));
}

void PostListingNews(int16_t player, int16_t kind) {
    // The news goes to the club the player belongs to, which for a borrowed player is not the club
    // he plays for.
    const auto club = static_cast<int16_t>(GetPlayerClub(player));
    SetNewsParams(club, -1, player, SquadManager, -1, PositionWordText(player), -1, -1, -1);
    PostNews(ComposeNews(kind), 1, club, -1);
}

void PutOnTransferList(int16_t player, int16_t kind) {
    SetPlayerTxList(player, 1);
    // Lifts the mark set by MarkKeyPlayersNotForSale, so a listed player is not at the same time
    // not for sale.
    SetPlayerSaleStatus(player, 0);
    PostListingNews(player, kind);
}

bool ServingSuspension(int16_t player) {
    return IsPlayerUnderSusp(player) > 0;
}

} // namespace

int16_t PositionWordText(int16_t player) {
    const int group = GroupOf(GetPlayerPosition(player));
    return group < 0 ? int16_t{-1} : static_cast<int16_t>(kPositionWordText + group);
}

// With deadline 200 and reopening 300 the market is closed from 200 to 300 inclusive. With
// reopening 100 and deadline 200 it is open from 101 to 199. Equal days leave it closed
// throughout.
bool IsTransferPairOpen(int16_t deadline, int16_t reopen, int32_t day) {
    if (reopen > deadline) return day < deadline || day > reopen;
    return day > reopen && day < deadline;
}

bool IsTransferMarketOpen(int32_t day) {
    for (size_t k = 0; k < SeasonCalendar.DeadlineDay.size(); ++k)
        if (!IsTransferPairOpen(SeasonCalendar.DeadlineDay[k], SeasonCalendar.ReopenDay[k], day))
            return false;
    return true;
}

int32_t GetClubTransferBudget(int16_t club) {
    if (IsForeignClub(club)) return GetClubRep(club) * 750000 + 100000;
    int64_t balance = GetClubBalance(club);
    // Stored wages are in units of 25 a week, so 100 times the wage is four weeks' pay. Players on
    // loan, in or out, are not charged.
    for (int16_t player : SquadList)
        if (player >= 0 && GetPlayerClub(player) == club && !GetPlayerOnLoan(player))
            balance -= 100 * static_cast<int64_t>(GetPlayerWage(player));
    if (balance < 0) balance = 0;
    // Dividing first drops the last two digits: a balance of 1,099 gives 10 x 75 = 750. A club in
    // debt has nothing to spend, as the balance was raised to 0.
    return static_cast<int32_t>(balance / 100 * 75);
}

int32_t GetClubStanding(int16_t club, bool asSeller) {
    // The rank is not used for a club of another nation, so 0 is passed and no league rank is
    // looked up.
    if (IsForeignClub(club)) return ClubStandingAtRank(club, 0, asSeller);
    return ClubStandingAtRank(club, GetClubLeagueRank(club), asSeller);
}

// The result can be negative: rank 12 with Rep 15 gives -3 as buyer and 17 as seller. Abroad, Rep
// 15 gives 20 and 40.
int32_t ClubStandingAtRank(int16_t club, int16_t rank, bool asSeller) {
    const int32_t rep = GetClubRep(club);
    if (IsForeignClub(club)) return (asSeller ? 70 : 50) - 2 * rep;
    return rank + (asSeller ? 20 : 0) - rep;
}

int32_t GetClubAverageWage(int16_t club) {
    int64_t total = 0;
    int32_t count = 0;
    // The search restarts one past the last player found, which is what moves it on; a negative
    // number or one beyond the full players ends it.
    for (int16_t player = NextPlayerOfClub(club, 0); player >= 0 && player < FullPlayerCount;
         player = NextPlayerOfClub(club, player + 1)) {
        if (GetPlayerShirt(player) == 0) continue;
        if (GetPlayerPositionOrManager(player) == kManagerRole || GetPlayerOnLoan(player)) continue;
        total += 25 * static_cast<int64_t>(GetPlayerWage(player));
        ++count;
    }
    return count == 0 ? 50000 : static_cast<int32_t>(total / count);
}

// Starts 20 percent above the average wage and adds a share of the budget that grows with Rep. An
// average of 10,000, a budget of 2,000,000 and Rep 11 give 12,000 + 21 x 1,000 / 63 = 12,333. The
// budget part needs the club's SquadList.
int32_t GetClubMaxWage(int16_t club) {
    const int64_t average = static_cast<int64_t>(GetClubAverageWage(club)) * 120 / 100;
    if (IsForeignClub(club)) return kForeignClubTopWage;
    const int64_t budget = GetClubTransferBudget(club) / 2000;
    int64_t wage = average + (GetClubRep(club) + 10) * budget / 63;
    // A club with little or no budget still offers 50 above the raised average, before the upper
    // limit applies.
    if (wage - average < 50) wage = average + 50;
    return static_cast<int32_t>(wage > kForeignClubTopWage ? kForeignClubTopWage : wage);
}

int32_t RatePlayerForPosition(int16_t player, int16_t position) {
    return Rate(player, position, false);
}

int32_t RatePlayerPotential(int16_t player, int16_t position) {
    return Rate(player, position, true);
}

int32_t GetClubFirstElevenRating(int16_t club) {
    constexpr int32_t kFirstEleven = 11;
    int32_t total = 0;
    for (int16_t player = NextPlayerOfClub(club, 0); player >= 0 && player < FullPlayerCount;
         player = NextPlayerOfClub(club, player + 1)) {
        const int32_t shirt = GetPlayerShirt(player);
        if (shirt < 1 || shirt > kFirstEleven) continue;
        total += Rating16(RatePlayerForPosition(player, OwnPosition(player)));
    }
    // The divisor stays 11 when shirts are unworn, so gaps lower the mean: ten players at 2,200
    // give 2,000.
    return total / kFirstEleven;
}

void AssessClubSquad(int16_t club) {
    const int32_t budget = GetClubTransferBudget(club);
    SquadTarget = 16;
    // A budget of 4,000,000 exceeds the first four thresholds and gives a target of 20; a budget
    // equal to a threshold does not count.
    for (int32_t threshold : SquadBudgetThresholds)
        if (budget > threshold) ++SquadTarget;
    const std::array<int32_t, 4> coverage = GroupCoverage("AssessClubSquad");

    AvailableCount = SquadCount;
    TransferRequester = -1;
    WeakestSurplus = -1;
    int16_t lowest = 10000;
    for (int16_t player : SquadList) {
        if (player < 0) continue;
        const bool requests = GetPlayerTxReq(player);
        const bool listed = GetPlayerTxList(player);
        if (requests && !listed) TransferRequester = player;
        // A player the club has borrowed plays for it; one it has lent out does not.
        const bool lentOut = GetPlayerOnLoan(player) && GetPlayerClub(player) != club;
        // A wage of 0 also means the club cannot count on the player, and neither kind is
        // considered as surplus.
        if (lentOut || GetPlayerWage(player) == 0) {
            --AvailableCount;
        } else if (!listed) {
            const int group = GroupOf(GetPlayerPosition(player));
            // The test for a group above 0 also keeps the -1 of a manager from being used as an
            // index; he is never surplus.
            const bool surplus =
                group == 0 ? SquadKeepers > 2 : group > 0 && coverage[static_cast<size_t>(group)] > 100;
            const int16_t potential =
                surplus ? Rating16(RatePlayerPotential(player, OwnPosition(player))) : 0;
            if (surplus && potential < lowest) {
                lowest = potential;
                WeakestSurplus = player;
            }
        }
        if (GetPlayerInFlag(player) || GetPlayerIntDuty(player) || ServingSuspension(player) || requests)
            --AvailableCount;
    }
}

// Looks first for a position group that is short, then for the weakest wearer of a first-team
// shirt. The first pass returns a tenth of the division's minimum value as the rating to reach,
// the second that wearer's own rating.
int32_t FindClubNeed(int16_t club) {
    const std::array<int32_t, 4> coverage = GroupCoverage("FindClubNeed");
    constexpr std::array<int16_t, 4> kGroupPositions = {0, 4, 5, 11};
    for (size_t g = 0; g < coverage.size(); ++g) {
        bool shortest = coverage[g] < 100;
        // The group must be strictly the shortest. Coverage of 50, 75, 100 and 100 picks the
        // goalkeepers, but two groups tied at 75 cancel each other and the search goes on to the
        // shirts.
        for (size_t other = 0; other < coverage.size() && shortest; ++other)
            if (other != g && coverage[g] >= coverage[other]) shortest = false;
        if (!shortest) continue;
        NeedFlag = 1;
        WantedSide = 0;
        WantedPosition = kGroupPositions[g];
        const int32_t division = GetClubDivision(club);
        if (division < 0 || division >= kValuedDivisions) return 0;
        return DivisionMinimumValue[static_cast<size_t>(division)] / 10;
    }

    const auto& places = ManagerFormationSlots("FindClubNeed");
    int16_t lowest = kNoShirtHolderRating;
    for (int32_t shirt = 1; shirt <= 1 + kOutfieldSlots; ++shirt) {
        for (int16_t player : SquadList) {
            if (player < 0 || GetPlayerShirt(player) != shirt || GetPlayerWage(player) == 0) continue;
            // With more than two goalkeepers, one wearing an outfield shirt is passed over, so
            // that he does not make his place look weak.
            if (shirt > 1 && GetPlayerPosition(player) == 0 && SquadKeepers > 2) continue;
            const int16_t rating = Rating16(RatePlayerForPosition(player, OwnPosition(player)));
            // On equal ratings the lower shirt number stays chosen, because shirts are visited in
            // rising order.
            if (rating >= lowest) continue;
            lowest = rating;
            NeedFlag = 0;
            // Shirt 1 is the goalkeeper's and has no formation slot; shirt 2 takes slot 0, and so
            // on upwards.
            const FormationPlace place =
                shirt == 1 ? FormationPlace{0, 0} : places[static_cast<size_t>(shirt - 2)];
            WantedPosition = place.position;
            WantedSide = place.side;
        }
    }
    return lowest;
}

void MarkKeyPlayersNotForSale(int16_t club) {
    // Rep 15 gives 3 + 10 = 13 key players.
    int32_t n = GetClubRep(club) / 4 + 10;
    // A copy, because picked and unsuitable players are struck out of it while SquadList must stay
    // whole for the later steps.
    std::array<int16_t, kSquadListSize> candidates = SquadList;
    // Each rating is worked out once: marking a player changes no one's rating.
    std::array<int16_t, kSquadListSize> promise{};
    for (size_t i = 0; i < candidates.size(); ++i) {
        const int16_t player = candidates[i];
        if (player < 0 || GetPlayerTxReq(player) || GetPlayerTxList(player)) {
            candidates[i] = -1;
            continue;
        }
        promise[i] = Rating16(RatePlayerPotential(player, OwnPosition(player)));
    }
    while (n > 0) {
        int16_t best = -1;
        int16_t bestRating = -1;
        for (size_t i = 0; i < candidates.size(); ++i) {
            const int16_t player = candidates[i];
            if (player < 0) continue;
            // The last key player is the best one now; the others the most promising.
            const int16_t rating =
                n > 1 ? promise[i] : Rating16(RatePlayerForPosition(player, OwnPosition(player)));
            if (rating <= bestRating) continue;
            bestRating = rating;
            best = static_cast<int16_t>(i);
        }
        // No candidate is left, as happens when the squad has fewer suitable players than the
        // number wanted.
        if (best < 0) return;
        SetPlayerSaleStatus(candidates[static_cast<size_t>(best)], 1);
        candidates[static_cast<size_t>(best)] = -1;
        --n;
    }
}

void ClubTransferListing(int16_t /*club*/) {
    if (!IsTransferMarketOpen(SeasonCalendar.DayNo)) return;
    // AssessClubSquad has already left the requester out of AvailableCount, so he is heard only
    // when the club reaches its target without him.
    if (TransferRequester >= 0 && AvailableCount >= SquadTarget) {
        // A manager with more Leadership tolerates lower morale: 100 gives a threshold of 25, 40
        // gives 40.
        const int32_t threshold = (200 - GetPlayerPersonalityStat(SquadManager, kStatLeadership)) / 4;
        const int32_t shirt = GetPlayerShirt(TransferRequester);
        const bool unhappy = GetPlayerMorale(TransferRequester) < threshold;
        // A player without a shirt is listed whatever his morale. An unhappy one with shirt 12 or
        // higher is listed too, while an unhappy first-team player only gets the news of a
        // refusal.
        if (shirt == 0) {
            PutOnTransferList(TransferRequester, kNewsUnsettledListed);
        } else if (shirt >= 12 && unhappy) {
            PutOnTransferList(TransferRequester, kNewsTroubledListed);
            --AvailableCount;
        } else if (unhappy) {
            PostListingNews(TransferRequester, kNewsTransferRefused);
        }
    }
    if (AvailableCount < SquadTarget) {
        for (int16_t player : SquadList) {
            if (AvailableCount >= SquadTarget) break;
            // Those who asked to leave stay listed, which also keeps the requester listed above
            // from being taken straight off again.
            if (player < 0 || !GetPlayerTxList(player) || GetPlayerTxReq(player)) continue;
            SetPlayerTxList(player, 0);
            ++AvailableCount;
        }
    } else if (AvailableCount > SquadTarget && WeakestSurplus >= 0 && !GetPlayerTarrowby(WeakestSurplus)) {
        PutOnTransferList(WeakestSurplus, kNewsSurplusListed);
        --AvailableCount;
    }
}

void ListPlayersForLoan(int16_t /*club*/) {
    if (!IsTransferMarketOpen(SeasonCalendar.DayNo) || SeasonCalendar.DayNo == 0) return;
    // Loans are offered only while the club has more available players than it wants, counted
    // after any listing done before this call.
    if (AvailableCount <= SquadTarget) return;
    for (int16_t player : SquadList) {
        if (player < 0 || player >= FullPlayerCount || GetPlayerWage(player) == 0) continue;
        if (GetPlayerInFlag(player) || ServingSuspension(player) || GetPlayerIntDuty(player)) continue;
        // Only players without a shirt are offered, so no one with a place in the team is lent.
        if (GetPlayerShirt(player) != 0 || GetPlayerLoanList(player) || GetPlayerOnLoan(player)) continue;
        if (GetPlayerFatigue(player) != 0 || GetPlayerTarrowby(player)) continue;
        // AvailableCount is not lowered here, so the loop lists every player who passes the
        // checks, not just enough to reach the target.
        SetPlayerLoanList(player, 1);
    }
}
