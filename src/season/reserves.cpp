/*
 * Lends pool players to clubs that are short and takes them back afterwards. RebuildReservePool
 * fills the table, TakeReservePlayer moves a listed player to the borrowing club, and
 * ReleaseUnpickedReserves returns him once shirts are given. A loan is held in two places that
 * must change together: the player's own Club and the InUse flag of his entry. The entry's Club is
 * different, as it keeps naming the last borrower after the player has gone back, and later
 * searches depend on that.
 */
#include "season/reserves.h"

#include "database/career.h"
#include "database/club.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "platform/debug.h"
#include "season/contracts.h"
#include "season/finance.h"
#include "season/squadlist.h"

namespace {

constexpr int16_t kFreePlayerClub = 255;
constexpr int32_t kUnattached = 255; // the Club of an entry no club has taken yet
constexpr int16_t kFirstOrdinaryPlayer = 5;
constexpr int16_t kSmallSquad = 16;
constexpr int32_t kReserveContract = 12;

int32_t ReserveOf(int16_t slot) {
    // The result stays 32 bits wide because kNoReserve (0xFFFFF) does not fit an int16_t; compare
    // with it before narrowing to a player number.
    return GetReservePlayer(slot);
}

bool IsKeeper(int16_t player) {
    return GetPlayerPositionOrManager(player) == 0;
}

bool OfKind(int16_t player, int16_t kind) {
    // Both sides are yes/no answers that must agree: kind 2 and an outfield player give false ==
    // false, a match. Kinds other than 0 are therefore not told apart.
    return (kind == 0) == IsKeeper(player);
}

// Players 0 .. 4 are the human managers' own records and the no-manager record; a manager manages.
bool MayBeReserve(int16_t player) {
    return player >= kFirstOrdinaryPlayer && !GetPlayerManager(player);
}

// Leaves the player's Club alone; a caller that drafts him from outside the pool must set it. The
// zero wage is what marks him as a reserve.
void ListReserve(int16_t slot, int16_t player) {
    SetReserveClub(slot, kUnattached);
    SetReservePlayer(slot, player);
    SetReserveInUse(slot, 0);
    SetReservePicked(slot, 0);
    SetPlayerWage(player, 0);
    SetPlayerManager(player, 0);
    SetPlayerTarrowby(player, 0);
    SetPlayerCaretaker(player, 0);
}

void EmptyReserveSlot(int16_t slot) {
    SetReserveClub(slot, kUnattached);
    SetReservePlayer(slot, kNoReserve);
    SetReserveInUse(slot, 0);
    SetReservePicked(slot, 0);
}

// The clubs' sizes and cash for the log, leaving every squad count as it was: the selection that ran
// out is still walking its club's list.
void LogClubSizesAndCash() {
    if (DebugLevel < 1) return;
    const auto list = SquadList;
    const int16_t count = SquadCount, keepers = SquadKeepers, defenders = SquadDefenders,
                  midfielders = SquadMidfielders, forwards = SquadForwards;
    const auto sizes = ClubSquadSize;
    const auto available = ClubAvailablePlayers;
    DumpClubCash();
    SquadList = list;
    SquadCount = count;
    SquadKeepers = keepers;
    SquadDefenders = defenders;
    SquadMidfielders = midfielders;
    SquadForwards = forwards;
    ClubSquadSize = sizes;
    ClubAvailablePlayers = available;
}

enum class Search { OwnClub, Unattached, OtherClub };

// InUse matters for another club's entry only: a reserve still on loan there cannot be taken, but
// one sent back can, although the entry still names that club.
bool Matches(int16_t slot, Search search, int16_t club) {
    const int32_t owner = GetReserveClub(slot);
    switch (search) {
        case Search::OwnClub: return owner == club;
        case Search::Unattached: return owner == kUnattached;
        case Search::OtherClub: return owner != kUnattached && owner != club && GetReserveInUse(slot) == 0;
    }
    return false;
}

// The first entry of the search; kind -1 for any kind. The unattached search of a kind looks at the
// first looks + 1 of its entries only, for a player with any ability.
int16_t SearchReserves(Search search, int16_t club, int16_t kind, int32_t looks) {
    // A negative looks means no limit and no ability test. With looks 6, entries 1 to 6 make
    // looked++ yield 0 to 5, the seventh yields 6 and is still examined, and the eighth yields 7
    // and ends the search. Entries of the wrong kind, hurt or banned are passed over without being
    // counted.
    int32_t looked = 0;
    for (int16_t slot = 0; slot < kReserveSlots; ++slot) {
        const int32_t stored = ReserveOf(slot);
        if (stored == kNoReserve || GetReservePicked(slot) == 1 || !Matches(slot, search, club)) continue;
        const auto player = static_cast<int16_t>(stored);
        // A reserve hurt or banned while he was lent out cannot fill a shirt either.
        if (GetPlayerInFlag(player) || IsPlayerUnderSusp(player) > 0) continue;
        if (kind >= 0 && !OfKind(player, kind)) continue;
        if (looks < 0) return slot;
        if (looked++ > looks) return -1;
        if (GetPlayerAbilityStats(player) + GetPlayerAbilityCurve(player) > 0) return slot;
    }
    return -1;
}

} // namespace

void ClearReservePicks() {
    for (int16_t slot = 0; slot < kReserveSlots; ++slot) SetReservePicked(slot, 0);
}

int16_t CountReservePool() {
    int16_t count = 0;
    for (int32_t p = 0; p < FullPlayerCount; ++p)
        if (GetPlayerClub(static_cast<int16_t>(p)) == kReservePoolClub) ++count;
    return count;
}

// Pool players are listed first, free players fill what is left, and the remaining slots are
// emptied so that no old entry survives. A surplus arises only once the table is full, so a player
// whom PlaceSurplusReserve sets free is not drafted back by the second loop.
void RebuildReservePool() {
    int16_t n = 0;
    for (int32_t p = 0; p < FullPlayerCount; ++p) {
        const auto player = static_cast<int16_t>(p);
        if (GetPlayerClub(player) != kReservePoolClub || !MayBeReserve(player)) continue;
        if (n < kReserveSlots)
            ListReserve(n++, player);
        else
            PlaceSurplusReserve(player);
    }
    for (int32_t p = 0; p < FullPlayerCount && n < kReserveSlots; ++p) {
        const auto player = static_cast<int16_t>(p);
        if (GetPlayerClub(player) != kFreePlayerClub || !MayBeReserve(player)) continue;
        ListReserve(n++, player);
        SetPlayerClub(player, kReservePoolClub);
    }
    for (; n < kReserveSlots; ++n) EmptyReserveSlot(n);
}

// The first club in number order that is in a league, computer-run and has at most 16 players
// takes him, so low club numbers are served first. His Club is set before BuildSquadList so that
// the rebuilt list can include him.
void PlaceSurplusReserve(int16_t player) {
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        if (!IsLeagueClub(club) || GetClubControl(club) != 0 || getsquadsize(club) > kSmallSquad) continue;
        SetPlayerClub(player, club);
        SetPlayerWage(player, ComputePlayerWage(player, club) / 25);
        SetPlayerMorale(player, 60);
        BuildSquadList(club);
        SetPlayerContract(player, kReserveContract);
        return;
    }
    SetPlayerClub(player, kFreePlayerClub);
    // The wage is 1 and not 0, since 0 would still mark him as a reserve.
    SetPlayerWage(player, 1);
    SetPlayerTxList(player, 1);
    SetPlayerSaleStatus(player, 0);
    SetPlayerManager(player, 0);
    SetPlayerTarrowby(player, 0);
    SetPlayerCaretaker(player, 0);
    for (int32_t cup = 0; cup < kCupCount; ++cup) SetPlayerCupTied(player, 0xFF, cup);
    DeletePlayerCareerHistory(player);
}

// The right kind is looked for in three places before any kind is accepted: the club's own former
// reserves, entries nobody has taken, then those returned by other clubs. An outfield player may
// thus be handed out for kind 0, so callers cannot rely on the kind. Hurt, banned and already
// picked players are passed over throughout.
int16_t TakeReservePlayer(int16_t club, int16_t kind) {
    if (club < 0 || club >= kClubNumbers) return -1;
    int32_t quality = 0;
    // Youth coach and YDO widen the search for an able unattached player. Clubs outside the played
    // nation's divisions 0 to 4 keep quality 0, which examines a single entry.
    if (GetClubNation(club) == SeasonCalendar.PlayedNation && GetClubDivision(club) < 5)
        quality = GetClubCoachYouth(club) + GetClubYDO(club);
    const int16_t anyKind = -1;
    int16_t slot = SearchReserves(Search::OwnClub, club, kind, -1);
    if (slot < 0) slot = SearchReserves(Search::Unattached, club, kind, quality);
    if (slot < 0) slot = SearchReserves(Search::OtherClub, club, kind, -1);
    if (slot < 0) slot = SearchReserves(Search::OwnClub, club, anyKind, -1);
    if (slot < 0) slot = SearchReserves(Search::Unattached, club, anyKind, -1);
    if (slot < 0) slot = SearchReserves(Search::OtherClub, club, anyKind, -1);
    if (slot < 0) {
        // The shirt stays empty and the side plays short.
        Log(1, "Ran out of reserves dumkof %d'\n", club);
        LogClubSizesAndCash();
        return -1;
    }
    const auto player = static_cast<int16_t>(ReserveOf(slot));
    SetPlayerWage(player, 0);
    SetPlayerClub(player, club);
    // From here the entry is closed to other clubs until ReleaseUnpickedReserves clears InUse.
    SetReserveInUse(slot, 1);
    SetReserveClub(slot, club);
    SetReservePicked(slot, 0);
    return player;
}

int16_t FindReserveSlot(int16_t player) {
    for (int16_t slot = 0; slot < kReserveSlots; ++slot)
        if (ReserveOf(slot) == player) return slot;
    return -1;
}

void ClearClubReserveShirts(int16_t club) {
    for (int16_t slot = 0; slot < kReserveSlots; ++slot) {
        const int32_t stored = ReserveOf(slot);
        if (stored == kNoReserve || GetReserveInUse(slot) == 0) continue;
        const auto player = static_cast<int16_t>(stored);
        // The test is on the player's present club, since the entry's Club may name a borrower he
        // has already left.
        if (GetPlayerClub(player) == club) SetPlayerShirt(player, 0);
    }
}

void ReleaseUnpickedReserves(int16_t club) {
    for (int16_t slot = 0; slot < kReserveSlots; ++slot) {
        const int32_t stored = ReserveOf(slot);
        if (stored == kNoReserve) continue;
        const auto player = static_cast<int16_t>(stored);
        // Shirts must be given before this runs: a reserve without one, and not picked, counts as
        // unneeded. Either a shirt or the Picked flag keeps him at the club.
        if (GetPlayerClub(player) != club || GetReservePicked(slot) != 0 || GetPlayerShirt(player) != 0)
            continue;
        SetReserveInUse(slot, 0);
        SetPlayerClub(player, kReservePoolClub);
    }
}
