// Pressing, the choice of a tackle and its outcome: what the ball's contact needs now.
#pragma once

#include <cstdint>

// The state a felled player enters: PS_Stagger (33) when dirB lies within a quarter turn of dirA (both
// facing one way, hit from behind), else PS_Brake (73).
int16_t FallForAngle(int16_t dirA, int16_t dirB);
