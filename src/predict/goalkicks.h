// Goal kicks and the goalkeeper's distribution in the watched match, with the lining-up they share:
// every man back at his formation place, and who stands beyond the other side's defence.
#pragma once

// Every man of both sides, bench included, put at his formation place without effort; one without a
// place at (-1, -1).
void ResetToFormation();
// 1 when the man stands beyond the second-last opponent (the last outfield defender or whoever of the
// others, keeper included, stands nearest their goal line, the shallower of the two); 0 when the other
// side has no outfield man on the pitch.
int IsOffside(int side, int player);
// The side is the one whose goal line the ball crossed: its keeper kicks from 3 units off that line,
// after both sides are lined up, to a receiver (ReceiverChoice), into space, to an opponent or
// miskicked. With nobody to kick to, a kick that would have reached him lands loose where it was aimed.
void TakeGoalKick(int side);
// The possession side's goalkeeper, BallHolder, steps to the edge of his area and gives the ball away as
// at a goal kick, but further.
void KeeperDistributes(int side);
// Both sides lined up for a goal kick by the possession side: at their formation places, the kicking side
// ten units forward, the other side closed up to one unit from it, and none of the other side beyond
// the kicking side's last defender.
void PushUpForGoalKick();
