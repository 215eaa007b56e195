/*
 * Carries the players from one season to the next: loans and reserve duty end, bids are dropped,
 * and then each full player is aged and kept, released, retired or made a manager.
 * EndOfSeasonSquads runs the steps in a fixed order, because squad sizes are only right once
 * players are back at their own clubs. Two running tallies, the managers and the squad sizes, are
 * updated during the pass, so earlier players affect what happens to later ones. The reserve pool
 * is refilled last, from those left without a club.
 */
#include "season/squadturnover.h"

#include "database/attributes.h"
#include "database/club.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "database/teamnumbers.h"
#include "platform/random.h"
#include "season/bids.h"
#include "season/contracts.h"
#include "season/reserves.h"
#include "season/textmess.h"
#include "season/valuation.h"
#include "season/youth.h"

namespace {

constexpr int16_t kHumanRecords = 4; // players 0 .. 3
constexpr int16_t kNoManagerRecord = 4;
constexpr int16_t kOverseasClub = 252;
constexpr int16_t kFreePlayerClub = 255;
constexpr int32_t kNoLoanClub = 255;
constexpr int16_t kNewsHangsUpBoots = 28;
// Below the first figure a retiring player needs intelligence to become a manager, from there up
// to the second he needs standing, and at the second or above no place is open.
constexpr int16_t kFewManagers = 114;
constexpr int16_t kManyManagers = 134;

void EndLoans() {
    for (int16_t slot = 0; slot < kLoanSlots; ++slot) {
        const int32_t stored = GetLoanPlayer(slot);
        if (stored == kFreeSlot) continue;
        const auto player = static_cast<int16_t>(stored);
        SetPlayerLoanFlag(player, 0);
        SetPlayerLoanList(player, 0);
        // The slot holds the lending club, so it must be read before the slot is cleared further
        // down.
        SetPlayerClub(player, GetLoanClub(slot));
        // The borrower's shirt is not his at his own club.
        SetPlayerShirt(player, 0);
        SetLoanWeeks(slot, 0);
        SetLoanClub(slot, kNoLoanClub);
        SetLoanPlayer(slot, kFreeSlot);
    }
}

void CallReservesHome() {
    for (int16_t slot = 0; slot < kReserveSlots; ++slot) {
        const int32_t stored = GetReservePlayer(slot);
        if (stored == kNoReserve) continue;
        // Only the in-use mark is cleared; the slot keeps its player.
        SetReserveInUse(slot, 0);
        const auto player = static_cast<int16_t>(stored);
        if (GetPlayerClub(player) != kReservePoolClub) SetPlayerClub(player, kReservePoolClub);
    }
}

bool IsForeignClub(int32_t club) {
    if (club == kOverseasClub) return true;
    // Free players and the reserve pool are not foreign, so their wages are left alone at the turn
    // of the season.
    if (club < 0 || club >= kClubNumbers) return false;
    const auto c = static_cast<int16_t>(club);
    return GetClubTeamNumber(c) == static_cast<int16_t>(kNoTeam) ||
           GetClubNation(c) != SeasonCalendar.PlayedNation;
}

void ResetSeason(int16_t player) {
    SetPlayerSaleStatus(player, 0);
    SetPlayerGoals(player, 0);
    SetPlayerApps(player, 0);
    SetPlayerPerf(player, 0);
    SetPlayerTxList(player, 0);
    SetPlayerLoanList(player, 0);
    SetPlayerBidCount(player, 0);
    SetPlayerDisp(player, 0);
    for (int32_t cup = 0; cup < kCupCount; ++cup) SetPlayerCupTied(player, 0xFF, cup);
}

// Free on the transfer list: what a released player and a pool player grown too old for it become.
void SetFree(int16_t player) {
    SetPlayerClub(player, kFreePlayerClub);
    // The wage is 1 and not 0 because 0 is the mark of a reserve, whom the squad counts treat as
    // unavailable.
    SetPlayerWage(player, 1);
    SetPlayerTxList(player, 1);
    SetPlayerSaleStatus(player, 0);
}

// Out of contract and of no value: he leaves his club as a free player, but a playing manager still
// runs his.
void Release(int16_t player) {
    if (!GetPlayerTarrowby(player)) {
        SetFree(player);
        return;
    }
    SetPlayerWage(player, 1);
    SetPlayerTxList(player, 1);
    SetPlayerSaleStatus(player, 0);
}

// The same player number is passed on for a newcomer, with the squad sizes that guide where he is
// placed.
void Retire(int16_t player, const SquadMemberCounts& counts) {
    GenerateNewPlayer(player, &counts);
}

// A player aged past his playing days, or out of a contract at 30 and older.
void EndPlayingDays(int16_t player, int32_t age, int16_t& managers, const SquadMemberCounts& counts) {
    // A playing manager keeps his club and moves to the bench for good, whatever the number of
    // managers. A caretaker goes through the same test as any other player.
    if (GetPlayerTarrowby(player) && !GetPlayerCaretaker(player)) {
        SetPlayerManager(player, 1);
        // He no longer plays: kept, the player-manager's flag would spare him every review for life.
        SetPlayerTarrowby(player, 0);
        ++managers;
        const auto club = static_cast<int16_t>(GetPlayerClub(player));
        SetNewsParams(club, -1, player, -1, -1, -1, -1, age + 16, -1);
        PostNews(ComposeNews(kNewsHangsUpBoots), 1, club, -1);
        return;
    }
    bool manage = false;
    // With 113 managers an intelligence of 81 is enough. That makes 114, so the next man needs
    // reputation and experience above 80 together, for example 50 + 31.
    if (managers < kFewManagers)
        manage = GetPlayerStat(player, kStatIntelligence) > 80;
    else if (managers < kManyManagers)
        manage = GetPlayerReputation(player) + GetPlayerExperience(player) > 80;
    if (!manage) {
        Retire(player, counts);
        return;
    }
    // Unlike the playing manager he starts without a club.
    SetPlayerManager(player, 1);
    SetPlayerClub(player, kFreePlayerClub);
    ++managers;
}

void TurnOverPlayer(int16_t player, int16_t& managers, const SquadMemberCounts& counts) {
    if (player == kNoManagerRecord) {
        SetPlayerRep(player, 0);
        SetPlayerExp(player, 0);
        return;
    }
    const bool manager = GetPlayerPositionOrManager(player) == 13;
    // A human manager ages only while he also plays; all other records reaching this point age by
    // one year.
    if (player < kHumanRecords && manager) {
        if (GetPlayerTarrowby(player)) SetPlayerAge(player, GetPlayerAge(player) + 1);
    } else {
        SetPlayerAge(player, GetPlayerAge(player) + 1);
        const int32_t club = GetPlayerClub(player);
        // Worked out after the birthday, so the wage follows the new age.
        if (IsForeignClub(club))
            SetPlayerWage(player, ComputePlayerWage(player, static_cast<int16_t>(club)) / 25);
    }
    const int32_t age = GetPlayerAge(player);
    // At a stored 24, which is 40 years, a human who still only plays becomes a manager.
    if (player < kHumanRecords && !manager && age >= 24) {
        SetPlayerManager(player, 1);
        ++managers;
    }
    ResetSeason(player);
    // The human managers' own records never retire nor leave.
    if (player < kHumanRecords) return;
    if (manager) {
        // A stored 46 is 62 years, so managers retire from 63. The others get an appearance figure
        // from their club number, club 40 giving 16 + 8 = 24; it must come after ResetSeason,
        // which sets it to 0.
        if (age > 46)
            Retire(player, counts);
        else
            SetPlayerApps(player, 16 + GetPlayerClub(player) % 32);
        return;
    }
    // Up to 40 a contract or some value is enough to stay; from 41 neither helps.
    const bool stays = age <= 24 && (GetPlayerContract(player) > 0 || GetPlayerRawValue(player) > 0);
    if (!stays) {
        if (age < 14) {
            const int32_t roll = GameRandom() % 100;
            // Under 30 and not staying: from 21 up three in ten retire and the others are
            // released. Those of 18 to 20 are always released, and those of 16 or 17 are left as
            // they are.
            if (roll < 30 && age > 4)
                Retire(player, counts);
            else if (age >= 2)
                Release(player);
        } else {
            EndPlayingDays(player, age, managers, counts);
        }
    }
    // Age and club are read again because the steps above may have changed them or put a newcomer
    // in this record.
    if (GetPlayerAge(player) == 2 && GetPlayerClub(player) == kReservePoolClub) SetFree(player);
}

void RefillReservePool() {
    // Zero or less when the pool is already full, and then the loop does not run. With too few
    // free players under 24 the pool stays short.
    int32_t wanted = kReserveSlots - CountReservePool();
    for (int32_t p = kNoManagerRecord + 1; p < FullPlayerCount && wanted > 0; ++p) {
        const auto player = static_cast<int16_t>(p);
        if (GetPlayerAge(player) >= 8 || GetPlayerClub(player) != kFreePlayerClub || GetPlayerManager(player))
            continue;
        SetPlayerClub(player, kReservePoolClub);
        SetPlayerWage(player, 0);
        --wanted;
    }
}

} // namespace

void EndOfSeasonSquads() {
    EndLoans();
    CallReservesHome();
    ClearAllBidInfo();
    for (int16_t club = 0; club < kClubNumbers; ++club) ClearClubBids(club);

    // Passed by reference through the whole pass, so each new manager counts towards the limits
    // for the players after him.
    int16_t managers = CountManagers();
    // The retirees' placement reads every squad's size: counted once, kept as players move.
    SquadMemberCounts counts;
    CountSquadMembers(counts);
    for (int32_t p = 0; p < FullPlayerCount; ++p) {
        const auto player = static_cast<int16_t>(p);
        // Taken before the turnover, since his club may change in it. Removing him first means the
        // sizes used to place a newcomer do not include the man being replaced; he is added again
        // under the club he ends with.
        const int16_t before = SquadMemberClub(player);
        if (before >= 0) --counts[static_cast<size_t>(before)];
        TurnOverPlayer(player, managers, counts);
        const int16_t after = SquadMemberClub(player);
        if (after >= 0) ++counts[static_cast<size_t>(after)];
    }
    RefillReservePool();
}
