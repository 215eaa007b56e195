// What a player with the ball in open play decides each step: a dive, a long ball, a shot, a cross, one
// of five passes, a turn or a dribbling touch; and the questions behind it: whether to shoot, where a
// shot goes and with which state, which way is clear to run with the ball, whether an opponent is near.
#pragma once

#include <cstdint>

// One decision step of the figure in PS_OpenPlay.
void DecideOnBall(int16_t figure);
// 1 when the figure shoots from where he is, else 0.
int16_t ShotOnChance(int16_t figure);
// AimX, AimY for a shot of the current side; mode 0 also chooses the shooting state (or a pass to a
// team-mate in support instead), mode 1 aims only (volleys and headers), mode 2 aims a penalty.
void ChooseShot(int16_t figure, int16_t mode);
// A direction near dir in which the figure can run with the ball for range units, or -1.
int16_t ClearestDirection(int16_t figure, int16_t dir, int16_t range);
// 1 when every opponent on the pitch is at least 300 - FootFactor(his Composure) from the ball, else 0.
int16_t NoOpponentNear(int16_t figure);
