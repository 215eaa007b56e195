// The set pieces' small operations: a team-mate chosen by his formation place, the outfield players
// crowded towards a free kick, and a direct free kick's aim past the wall.
#pragma once

#include <cstdint>

// The figure of CurrentTeam (1 .. 15 of its own) on the pitch, free (State up to 16) or in state 101,
// whose formation target is nearest to (x, y), Manhattan; the later one on a tie; -1 when none
// qualifies.
int16_t NearestByFormation(int16_t x, int16_t y);
// One step of every other outfield figure's target towards the middle and, in the free kick's half,
// towards its spot; the wall stays.
void CrowdTargets(int16_t figure);
// AimX, AimY for the current figure's direct free kick: the post the wall leaves more room at, the
// middle when it covers both or when there is no wall.
void AimPastWall();
