// The small operations of movement that the state handlers, the officials and the phases are built
// from: directions between points and the entry into a state.
#pragma once

#include <cstdint>

// The direction 0 .. 255 from the first point to the second: 0 towards smaller Y, 64 towards larger X.
int16_t DirectionTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The same with n directions a turn (a power of two).
int16_t DirectionToN(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t n);

// The figure enters the state: Frame, StateCount, Height, StateAux and Kicked start again at 0.
void SetPlayerState(int16_t figure, int16_t state);
