// The turns with the ball at the feet: an eighth, a quarter or three eighths of a circle either way, and
// an about-turn; the ball is pushed into the new direction at the clip's pivot and the figure follows.
#pragma once

#include <cstdint>

void PS_TurnRight45(int16_t figure);
void PS_TurnRight90(int16_t figure);
void PS_TurnRight135(int16_t figure);
void PS_TurnAbout(int16_t figure);
void PS_TurnLeft45(int16_t figure);
void PS_TurnLeft90(int16_t figure);
void PS_TurnLeft135(int16_t figure);
