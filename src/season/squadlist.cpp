/*
 * Collects one club's players into the shared SquadList and answers questions about keepers,
 * captains and managers. BuildSquadList and CountAvailablePlayers share one walk,
 * ForEachClubMember, and one judgement, PlaceInSquad, so that their counts agree. The list, its
 * position counts and the per-club sizes are globals that the next build overwrites, so a caller
 * must build for its own club before reading them. getsquadsize only returns what the last build
 * for that club stored.
 */
#include "season/squadlist.h"

#include <algorithm>
#include <cstddef>

#include "database/dataerror.h"
#include "database/player.h"
#include "database/smalltables.h"

// Zero is a real player number, so free entries have to start at -1 rather than at the default
// zero.
std::array<int16_t, kSquadListSize> SquadList = [] {
    std::array<int16_t, kSquadListSize> empty{};
    empty.fill(-1);
    return empty;
}();
int16_t SquadCount = 0;
int16_t SquadKeepers = 0;
int16_t SquadDefenders = 0;
int16_t SquadMidfielders = 0;
int16_t SquadForwards = 0;
std::array<int16_t, kClubNumbers> ClubSquadSize{};
std::array<int16_t, kClubNumbers> ClubAvailablePlayers{};
int16_t SquadManager = kNoClubManager;

namespace {

// Decides who may lose his list entry to a later player. International duty counts here, while
// PlaceInSquad does not look at it for the available count.
bool CannotPlayNow(int16_t player) {
    return GetPlayerIntDuty(player) || GetPlayerInFlag(player) || IsPlayerUnderSusp(player) > 0;
}

// Positions 1 to 4 are defenders, 5 to 9 midfielders and 10 upwards forwards. It adds to the
// shared counters, so BuildSquadList clears them first.
void CountInGroup(int32_t position) {
    if (position == 0)
        ++SquadKeepers;
    else if (position <= 4)
        ++SquadDefenders;
    else if (position <= 9)
        ++SquadMidfielders;
    else
        ++SquadForwards;
}

// Whether a player of a club's squad plays (a manager who does not play is left out), his position
// group's Position, and whether he is unavailable for the count of available players.
struct SquadPlace {
    bool listed;
    int32_t position;
    bool unavailable;
};

SquadPlace PlaceInSquad(int16_t player) {
    const PlayerSquadFields f = GetPlayerSquadFields(player);
    if (f.position == kManagerPosition) return {false, f.position, false};
    // A man with a playing position but the manager role is listed yet unavailable. A wage of 0
    // marks a reserve taken on for a match; that test is made for full players only.
    const bool unavailable = f.role == kManagerPosition || f.injured || f.suspension > 0 ||
                             (player < FullPlayerCount && f.wage == 0);
    return {true, f.position, unavailable};
}

// Calls visit(player) for each player the club holds and each player it has lent out, in
// player-number order. Only the loan records can name a lent player, so the walk needs nothing
// more of the other players than their club fields.
template <typename Visit> void ForEachClubMember(int16_t club, Visit visit) {
    std::array<int16_t, kLoanSlots> lent{};
    size_t lentCount = 0;
    for (int16_t slot = 0; slot < kLoanSlots; ++slot) {
        if (GetLoanClub(slot) != club) continue;
        const int32_t p = GetLoanPlayer(slot);
        // Compared before the cast to 16 bits, so a number that names no player is dropped while
        // still at full width.
        if (p >= PlayerTotal) continue;
        const auto player = static_cast<int16_t>(p);
        // The loan slot alone is not enough: the player's own record must agree that this club
        // lent him out. One already back at the club is left to the walk below, which would
        // otherwise visit him twice.
        if (GetPlayerClub(player) == club || !GetPlayerOnLoan(player) || GetPlayerLoanClub(player) != club)
            continue;
        lent[lentCount++] = player;
    }
    // Slots are in no player order and two could name the same man, so the numbers are sorted and
    // repeats removed before merging.
    std::sort(lent.begin(), lent.begin() + static_cast<std::ptrdiff_t>(lentCount));
    lentCount = static_cast<size_t>(
        std::unique(lent.begin(), lent.begin() + static_cast<std::ptrdiff_t>(lentCount)) - lent.begin());
    size_t next = 0;
    // Merges two rising sequences: own players 3, 12, 50 and lent players 7, 40 are visited as 3,
    // 7, 12, 40, 50. Lent players numbered above the last own player are left for the final loop.
    for (int16_t own = NextPlayerOfClub(club, 0); own >= 0; own = NextPlayerOfClub(club, own + 1)) {
        for (; next < lentCount && lent[next] < own; ++next) visit(lent[next]);
        visit(own);
    }
    for (; next < lentCount; ++next) visit(lent[next]);
}

// The list holds at most 32 entries, while every member counts among the unavailable.
int16_t AvailableOf(int32_t members, int32_t unavailable) {
    // With 35 members of whom 4 are unavailable the answer is 32 - 4 = 28.
    const int32_t entries = members > kSquadListSize ? kSquadListSize : members;
    return static_cast<int16_t>(entries - unavailable);
}

} // namespace

bool IsSquadMember(int16_t player) {
    return PlaceInSquad(player).listed;
}

void BuildSquadList(int16_t club) {
    SquadList.fill(-1);
    SquadCount = SquadKeepers = SquadDefenders = SquadMidfielders = SquadForwards = 0;
    int32_t count = 0;
    int32_t unavailable = 0;
    ForEachClubMember(club, [&](int16_t player) {
        const SquadPlace place = PlaceInSquad(player);
        if (!place.listed) return;
        // Counted before the test for room, so the position groups and the unavailable count
        // include players who get no entry.
        CountInGroup(place.position);
        if (place.unavailable) ++unavailable;
        if (count < kSquadListSize) {
            SquadList[static_cast<size_t>(count++)] = player;
            return;
        }
        // Entry 0 is never given up. If every other entry can play now, the newcomer is simply
        // left out.
        for (size_t i = 1; i < SquadList.size(); ++i) {
            if (!CannotPlayNow(SquadList[i])) continue;
            SquadList[i] = player;
            ++count;
            break;
        }
    });
    // Replacements push count past 32 although the list did not grow, so it is cut back before
    // being stored.
    if (count > kSquadListSize) count = kSquadListSize;
    SquadCount = static_cast<int16_t>(count);
    // Another club number still gets its list, but there is no per-club entry to write.
    if (club >= 0 && club < kClubNumbers) {
        ClubSquadSize[static_cast<size_t>(club)] = SquadCount;
        ClubAvailablePlayers[static_cast<size_t>(club)] = AvailableOf(count, unavailable);
    }
}

int16_t CountAvailablePlayers(int16_t club) {
    int32_t members = 0;
    int32_t unavailable = 0;
    ForEachClubMember(club, [&](int16_t player) {
        const SquadPlace place = PlaceInSquad(player);
        if (!place.listed) return;
        ++members;
        if (place.unavailable) ++unavailable;
    });
    return AvailableOf(members, unavailable);
}

namespace {

int16_t CountGoalkeepers(int16_t club, bool ownOnly) {
    int16_t keepers = 0;
    // Player numbers rise along the walk, so it can end at the first one beyond the full players.
    for (int16_t player = NextPlayerOfClub(club, 0); player >= 0 && player < FullPlayerCount;
         player = NextPlayerOfClub(club, player + 1)) {
        const PlayerSquadFields f = GetPlayerSquadFields(player);
        if (f.position != 0 || f.role == kManagerPosition || f.wage == 0) continue;
        // A borrowed keeper carries this club as his club and his owner as loan club, which is how
        // the two differ.
        if (ownOnly && GetPlayerOnLoan(player) && GetPlayerLoanClub(player) != club) continue;
        ++keepers;
    }
    return keepers;
}

} // namespace

int16_t CountClubGoalkeepers(int16_t club) {
    return CountGoalkeepers(club, false);
}

int16_t CountOwnGoalkeepers(int16_t club) {
    return CountGoalkeepers(club, true);
}

int16_t getsquadsize(int16_t club) {
    if (club < 0 || club >= kClubNumbers) DataError("Invalid team access in getsquadsize '%d'", club);
    return ClubAvailablePlayers[static_cast<size_t>(club)];
}

// Makes one pass over the players instead of one search per club. The lowest-numbered manager
// wins, then the lowest-numbered playing manager, and a club with neither gets kNoClubManager.
// That record is skipped in the pass because it is the fallback, not a candidate.
void FindEveryClubManager(std::array<int16_t, kClubNumbers>& managers) {
    std::array<int16_t, kClubNumbers> playing{};
    managers.fill(-1);
    playing.fill(-1);
    for (int32_t p = 0; p < PlayerTotal; ++p) {
        const auto player = static_cast<int16_t>(p);
        if (player == kNoClubManager) continue;
        // Every player every day: a full player's fields are read in place (the same answers).
        const bool full = HasFullRecords(player);
        // A player without full records gets entry 0 only to give the reference something valid to
        // bind to; his fields are then read through the getters.
        const PlayerRecord& record = PlayerRecords[static_cast<size_t>(full ? p : 0)];
        const int32_t club = full ? static_cast<int32_t>(Read(record, kFullClub)) : GetPlayerClub(player);
        // Numbers from kClubNumbers up are not clubs with a manager slot and would index past both
        // arrays.
        if (club >= kClubNumbers) continue;
        const auto c = static_cast<size_t>(club);
        const bool manager =
            full ? Read(record, kFullManager) != 0 ||
                       Read(PlayerPermRecords[static_cast<size_t>(p)], kPermPosition) == kManagerPosition
                 : GetPlayerPositionOrManager(player) == kManagerPosition;
        if (manager) {
            if (managers[c] < 0) managers[c] = player;
        } else if (playing[c] < 0 &&
                   (full ? Read(record, kFullTarrowby) != 0 : GetPlayerTarrowby(player) != 0)) {
            playing[c] = player;
        }
    }
    for (size_t c = 0; c < managers.size(); ++c)
        if (managers[c] < 0) managers[c] = playing[c] >= 0 ? playing[c] : kNoClubManager;
}

int16_t FindClubCaptain(int16_t club) {
    for (int16_t player = NextPlayerOfClub(club, 0); player >= 0 && player < FullPlayerCount;
         player = NextPlayerOfClub(club, player + 1))
        if (GetPlayerCaptain(player)) return player;
    return -1;
}
