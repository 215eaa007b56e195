// What a player with the ball in open play decides: the queries the ball's contact and the kicks need
// now. The shot's aim is a stand-in until the decisions are built: it aims at the middle of the goal
// line the side attacks and draws nothing.
#pragma once

#include <cstdint>

// 1 when every opponent on the pitch is at least 300 - FootFactor(his Composure) from the ball, else 0.
int16_t NoOpponentNear(int16_t figure);
// AimX, AimY for a shot of the current side (mode 0 would also choose the shooting state, mode 1 aims
// only, mode 2 aims a penalty).
void ChooseShot(int16_t figure, int16_t mode);
