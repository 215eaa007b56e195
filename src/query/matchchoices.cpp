/*
 * Wraps the engine's pickers, which work on a squad list: the captain and taker functions rebuild
 * it for their club before each pick. TBX_GetSquadSize rebuilds nothing, so its answer is only as
 * fresh as the last build.
 */
#include "query/matchchoices.h"

#include "database/attributes.h"
#include "season/managers.h"
#include "season/matchsides.h"
#include "season/squadlist.h"

void TBX_ClearClubCaptains(int16_t club) {
    ClearClubCaptains(club);
}

int16_t TBX_PickCaptain(int16_t club) {
    BuildSquadList(club);
    return PickCaptain(club);
}

int16_t TBX_PickPenaltyTaker(int16_t club) {
    BuildSquadList(club);
    return PickPenaltyTakerFromSquad(club);
}

int16_t TBX_PickFreeKickTaker(int16_t club) {
    BuildSquadList(club);
    return PickFreeKickTakerFromSquad(club);
}

int16_t TBX_PickCornerTaker(int16_t club) {
    BuildSquadList(club);
    return PickCornerTakerFromSquad(club);
}

int16_t TBX_GetManagerStyle(int16_t player) {
    return GetPlayerPersonalityGrade(player);
}

int16_t TBX_GetSquadSize(int16_t club) {
    return getsquadsize(club);
}
