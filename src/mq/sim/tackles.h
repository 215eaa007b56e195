// The states of a defender who goes for the ball carrier: the three sliding tackles, the shoulder charge,
// the recovery after a won tackle, the carrier's stumble, the dive and jockeying, and the handball; a
// challenge that fouls ends open play in a free kick with what the referee is to do about it.
#pragma once

#include <cstdint>

void PS_SlideTackle(int16_t figure);
void PS_SlideTackleWin(int16_t figure);
void PS_SlideTackleLong(int16_t figure);
void PS_ShoulderCharge(int16_t figure);
void PS_TackleRecover(int16_t figure);
void PS_Stumble(int16_t figure);
void PS_Dive(int16_t figure);
void PS_Jockey(int16_t figure);
void PS_Handball(int16_t figure);
