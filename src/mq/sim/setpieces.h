// The set pieces: their small operations (a team-mate chosen by his formation place, the outfield players
// crowded towards a free kick, a direct free kick's aim past the wall) and the states of their takers and
// helpers: the walk to a free kick's spot and the wall it forms, the direct free kick's wait and strike,
// the indirect one's choice of a team-mate and its pass, the penalty, the throw-in short and long with
// the pairs that walk to their places, the corner, and the taker standing after his kick.
#pragma once

#include <array>
#include <cstdint>

// The outfield figure of the side (its keeper left out) on the pitch, free (State up to 16) or in state
// 101, whose formation target is nearest to (x, y), Manhattan; the later one on a tie; -1 when none
// qualifies.
int16_t NearestPlaceOf(int side, int16_t x, int16_t y);
// NearestPlaceOf for CurrentTeam.
int16_t NearestByFormation(int16_t x, int16_t y);
// One step of every other outfield figure's target towards the middle and, in the free kick's half,
// towards its spot; the wall stays.
void CrowdTargets(int16_t figure);
// AimX, AimY for the current figure's direct free kick: the post the wall leaves more room at, the
// middle when it covers both or when there is no wall.
void AimPastWall();

// The wall's places about the marker, by the direction from the marker to the goal / 16: nine
// (dx, dy) pairs a row.
struct WallOffset {
    int8_t dx;
    int8_t dy;
};
extern const std::array<std::array<WallOffset, 9>, 16> WallOffsets;

// The free-kick taker: his walk to the spot, which on arrival starts what the phase asks (an indirect
// free kick, a direct one with its wall or line, the shoot-out's penalty), and his two back-offs.
void PS_WalkToFreeKickSpot(int16_t figure);
void PS_ShotBackOff(int16_t figure);
void PS_FreeKickBackOff(int16_t figure);
// The direct free kick: the taker's wait for the wall, the wall players, the strike; every taker after
// his kick; and the retreat that no code enters.
void PS_FreeKickWaitForWall(int16_t figure);
void PS_Wall(int16_t figure);
void PS_FreeKickShot(int16_t figure);
void PS_AfterSetPiece(int16_t figure);
void PS_RetreatTenYards(int16_t figure);
// The penalty: the area cleared and the walk to the run-up point, the back-off and wait, the kick.
void PS_PenaltyTaker(int16_t figure);
void PS_PenaltyRunUp(int16_t figure);
void PS_PenaltyKick(int16_t figure);
// The indirect free kick's choice and pass, and the walk of a player to his place at a throw-in.
void PS_FreeKickChooseTarget(int16_t figure);
void PS_FreeKickPass(int16_t figure);
void PS_MoveToSetPieceSpot(int16_t figure);
// The throw-in: the walk to the spot, the choice, the long throw's back-off, the two throws.
void PS_WalkToThrowInSpot(int16_t figure);
void PS_ThrowInTaker(int16_t figure);
void PS_ThrowInBackOff(int16_t figure);
void PS_ThrowIn(int16_t figure);
void PS_LongThrowIn(int16_t figure);
// The corner: the walk to the spot, the choice and wait, the back-off, the raised arm, the kick.
void PS_WalkToCornerSpot(int16_t figure);
void PS_CornerTaker(int16_t figure);
void PS_CornerBackOff(int16_t figure);
void PS_Gesture(int16_t figure);
void PS_StartCornerKick(int16_t figure);
void PS_CornerKick(int16_t figure);
