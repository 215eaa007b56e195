// Defenders against a cross, and their clearances, in the watched match.
#pragma once

// The defending side's man races the cross's target for the ball; a is the cross's target square code,
// w its wing.
void DefenderChallengesCross(int defender, int a, int w);
// How well the defender who reached the ball gets rid of it.
void ClearCross(int defender, int w);
// mode 0 to a team-mate, 1 into space, 2 upfield (a mode that finds nothing hands over to the next);
// distance in pitch units.
void ClearBall(int defender, int mode, int distance, int w);
// The holder's long kick into the middle third.
void HoofUpfield();
