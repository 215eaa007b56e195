// The ranking of each side's figures by their distance to the ball, which the chase and the receiver
// searches walk, and the side's chaser: the first of the order.
#pragma once

#include <cstdint>

// One side a step, by FrameParity: every figure's distance to the ball, the weighted distance that
// favours free figures and, without the ball, figures goal-side of it; two bubble passes over TeamSlots
// (a goalkeeper never rises); the first figure made the side's chaser unless a release holds it.
void RankByBallDistance();

// The ranking key's weight for a side without the ball: d x (2 dev + 150) / 150, the product first.
int32_t WeightedDistance(int32_t distance, int32_t dev);
