// The ball's boundary check, at the cell (SweepX, SweepY): the end of a shoot-out kick, the advertising
// boards and the stand, the ball leaving the pitch (throw-in, goal kick, corner, with the near miss), and
// at either goal the posts, the crossbar, the nets from inside and outside and the goal itself. A
// rebound sets SweepHits, which stops the ball's path walk at that cell. Only the phase, the spot and
// the possession are set here; the restarts themselves are the phases'.
#pragma once

#include <cstdint>

// The whole check; the ball's path walk runs it at every cell, the ball's step once more at its end.
void CheckBallBounds();
// The boards (only a low ball) and the stand walls.
void CheckStadiumWalls();
// Posts, crossbar, nets and the goal, near either goal line.
void CheckGoalFrame();
// A goal kick at the point where the ball crossed the goal line, for the side that defends that goal.
void StartGoalKick();
// A goalkeeper takes the ball in his hands: his phase, and his spot where the ball is.
void StartKeeperPossession();

// What BallOutState says.
enum : int16_t {
    kBallInPlay = 0,
    kBallInNet = 1,
    kBallOutOfPlay = 2,
};
constexpr int16_t kWoodworkPauseSteps = 200;
