// Set pieces in the watched match; the side is the one taking it. For now none is taken: play goes on
// in open play with the man on the ball.
#pragma once

void TakePenaltyKick(int side);
void TakeDirectFreeKick(int side);
void TakeFreeKickIntoBox(int side);
void TakeShortFreeKick(int side);
void TakeCornerKick(int side);
