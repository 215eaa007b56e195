// Set pieces in the watched match; the side is the one taking it. Each puts the side's nominated taker
// on the ball (or, when he is not on the pitch, the best the side has left for it), lines both sides up
// and passes the ball on: the penalty and the direct free kick to a shot, the corner and the free kick
// into the box to a cross, a free kick elsewhere to open play. A side with nobody on the pitch takes
// nothing: play goes on with the man on the ball.
#pragma once

void TakePenaltyKick(int side);
void TakeDirectFreeKick(int side);
void TakeFreeKickIntoBox(int side);
void TakeShortFreeKick(int side);
void TakeCornerKick(int side);

// Both sides lined up for the set piece AttackingSide takes, its taker on the ball. The direct free
// kick's wall is five defenders side by side, a unit apart, across the line from the ball to the middle
// of the goal, 5 units from the ball; one attacker stands level with the ball on the other side of the
// pitch. At a cross the ball goes to the corner flag on the side of the pitch the ball was not on. An
// attacker of the eleventh place, not the taker, stays where he is at a direct free kick and a cross.
void PlacePlayersForPenalty();
void PlacePlayersForDirectFreeKick();
void PlacePlayersForCross();

// The shot and the cross the set pieces end in: TakeShot and DeliverCross, unless a test puts its own.
extern void (*SetPieceShot)(int mode, int kind, int variant);
extern void (*SetPieceCross)(int setPiece);
