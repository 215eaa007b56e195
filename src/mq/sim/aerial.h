// A ball coming through the air: where and when an outfield figure can meet it, and which header,
// volley, chest or foot control (or handball) he goes for.
#pragma once

#include <cstdint>

// Run each step by the open-play and waiting states of a figure without the ball; may put him into an
// aerial state with StateAux the steps until the ball arrives and MoveX, MoveY the meeting point.
void ReactToHighBall(int16_t figure);
// The header or volley at the ball by the angle between dir (towards the goal's middle) and the
// figure's facing; kind 1 for a high ball far from goal, 0 otherwise.
void ChooseAerialTouch(int16_t figure, int16_t dir, int16_t kind);
// The nearest opponent on the pitch to (CurrentX, CurrentY), each measured along his own direction to
// the ball; 10000 when none.
int NearestOpponent(int16_t figure);
