/*
 * Answers the questions of the team sheet and squad screens, in part by walking SquadList. That
 * list is shared: the functions that walk it first refill it through BuildQuerySquadList(club) and
 * take the returned count as its length, so a list built earlier for another club is gone
 * afterwards. CanPlay decides whether a player is free for one match, while the status icon reads
 * the player's flags itself and in its own order. The other functions forward to the database and
 * season layers.
 */
#include "query/teamsheet.h"

#include "database/player.h"
#include "database/smalltables.h"
#include "query/squadcount.h"
#include "season/friendlies.h"
#include "season/injuries.h"
#include "season/squadlist.h"
#include "season/teamselection.h"

namespace {

constexpr int32_t kNoCupTie = 255;
constexpr int32_t kStartingShirts = 11;
constexpr int32_t kBadInjuryType = 8;

// Free of injury, suspension and international duty, and not cup-tied for another club in the cup.
bool CanPlay(int16_t player, int16_t club, int16_t cup) {
    if (IsPlayerUnderSusp(player) != 0 || GetPlayerInFlag(player) != 0 || GetPlayerIntDuty(player) != 0)
        return false;
    // A negative cup skips the tie test, so only the three flags above decide, and
    // GetPlayerCupTied is not asked about a cup below 0.
    if (cup < 0) return true;
    const int32_t tied = GetPlayerCupTied(player, cup);
    return tied == club || tied == kNoCupTie;
}

} // namespace

int16_t TBX_BuildSquadList(int16_t club) {
    return BuildQuerySquadList(club);
}

int16_t TBX_CountCaptainsInTeam(int16_t club) {
    const int16_t count = BuildQuerySquadList(club);
    int16_t captains = 0;
    for (int16_t k = 0; k < count; ++k) {
        const int16_t p = SquadList[static_cast<size_t>(k)];
        const int32_t shirt = GetPlayerShirt(p);
        if (shirt >= 1 && shirt <= kStartingShirts && GetPlayerCaptain(p) != 0) ++captains;
    }
    return captains;
}

// The first pass counts the spare players, the second stops at the first shirt holder who cannot
// play. At most one shirt is taken per call, so clearing three such players takes three calls. A
// player who lost his shirt still cannot play, so he does not become a spare on the next call.
int16_t TBX_CheckTeamSelection(int16_t club) {
    const int16_t cup = GetClubNextCup(club);
    const int16_t count = BuildQuerySquadList(club);
    int spare = 0;
    for (int16_t k = 0; k < count; ++k) {
        const int16_t p = SquadList[static_cast<size_t>(k)];
        if (GetPlayerShirt(p) == 0 && GetPlayerClub(p) == club && CanPlay(p, club, cup)) ++spare;
    }
    // A bench of 5 makes 16 the last shirt checked; higher shirts are passed over.
    const int32_t lastShirt = kStartingShirts + GetClubNextMatchBench(club);
    for (int16_t k = 0; k < count; ++k) {
        const int16_t p = SquadList[static_cast<size_t>(k)];
        const int32_t shirt = GetPlayerShirt(p);
        if (shirt < 1 || shirt > lastShirt || GetPlayerClub(p) != club || CanPlay(p, club, cup)) continue;
        if (spare == 0) SetPlayerShirt(p, 0);
        return 0;
    }
    return 1;
}

int16_t TBX_GetPlayerStatusIcon(int16_t player) {
    if (GetPlayerInFlag(player) != 0) {
        const int16_t slot = FindPatientSlot(player);
        // A flagged player without a patient slot counts as type 0 and shows as ill, so slot -1 is
        // not looked up.
        const int32_t type = slot >= 0 ? GetPatientInjuryType(slot) : 0;
        if (type == 0) return kIconIll;
        return type < kBadInjuryType ? kIconInjured : kIconBadlyInjured;
    }
    if (GetPlayerIntDuty(player) != 0) return kIconOnDuty;
    if (IsPlayerUnderSusp(player) != 0) return kIconSuspended;
    if (IsPlayerCupTied(player) != 0) return kIconCupTied;
    return kIconAvailable;
}

int16_t TBX_FindPatientSlot(int16_t player) {
    return FindPatientSlot(player);
}

int16_t TBX_IsPlayerCupTied(int16_t player) {
    return IsPlayerCupTied(player);
}

int16_t TBX_GetSide(int16_t player) {
    return static_cast<int16_t>(GetPlayerSide(player));
}

int16_t TBX_FindClubManager(int16_t club) {
    return FindClubManager(club);
}

void TBX_CompleteClubTeam(int16_t club, int16_t substitutes, int16_t mode) {
    // The completion plays the formation of the club's own manager, not of whoever was handled last.
    SquadManager = FindClubManager(club);
    CompleteClubTeam(club, substitutes, mode, 0);
}

int16_t TBX_GetPlayerCaptain(int16_t player) {
    return static_cast<int16_t>(GetPlayerCaptain(player));
}

void TBX_SetPlayerCaptain(int16_t player, int16_t flag) {
    SetPlayerCaptain(player, flag);
}
