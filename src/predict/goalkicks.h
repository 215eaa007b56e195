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
// The side is the one whose goal line the ball crossed. Not taken yet: play goes on in open play with
// the man on the ball.
void TakeGoalKick(int side);
