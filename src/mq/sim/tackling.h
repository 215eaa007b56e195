// Pressing, the choice of a tackle and its outcome: a defender in open play closes down the opposing
// chaser and may go into a tackle; a tackle that reaches the carrier is escaped or brings him down.
#pragma once

#include <cstdint>

// One pressing step of a figure of the side without the ball: he runs to a point between the opposing
// chaser and the goal that chaser attacks (or ahead of a loose ball) and considers a tackle.
void ChaseOrMark(int16_t figure);
// May put the defender into a tackling state against the carrier: a close-in slide or shoulder charge
// from behind, a long slide from the side, a standing tackle from the front.
void ConsiderTackle(int16_t defender, int16_t carrier);
// 1 when the carrier keeps the ball (he escaped, or had already struck it), 0 when he is brought down,
// with the injury a sliding tackle may do him.
int16_t ResolveTackle(int16_t carrier, int16_t tackler);
// The state a felled player enters: PS_Stagger (33) when dirB lies within a quarter turn of dirA (both
// facing one way, hit from behind), else PS_Brake (73).
int16_t FallForAngle(int16_t dirA, int16_t dirB);
