// The ranking of each side's figures by their distance to the ball, and the side's chaser.
#pragma once

// One side a step, by FrameParity (a stand-in until the ranking is built: the order and the chasers
// stay).
void RankByBallDistance();
