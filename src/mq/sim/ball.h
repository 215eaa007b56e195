// The ball: its flight, curl, bounce and roll, the walk of its path cell by cell for the boundary
// check, the summary values the players read (course, speed class, look-ahead points), the wind and the
// contact with the players; and its placement. Positions in 1/16 yard, heights in height units (the
// underside of the crossbar at 13), velocities in 16.16 units a step.
#pragma once

#include <cstdint>

// One step of the ball, after the ranking and before the frame counters and the players.
void BallUpdate();
// The flight and the path walk of BallUpdate.
void IntegrateBall();
// BallCourse (256 while the ball does not move across the ground) and BallSpeed from the velocity;
// a kick that sets a new velocity calls it.
void UpdateBallCourse();
// The velocity 0; curl, height and place stay.
void StopBall();
// The ball on the centre spot, still and on the ground.
void BallToCentreSpot();

// The steps of the flight that the live ball and its predictions share, so that they agree step for
// step: the drag on a horizontal component, the roll and the bounce at a ground contact, the move and
// the rest of a slow component.
int32_t BallDragged(int32_t v);
int32_t BallRolled(int32_t v);
int32_t BallBounced(int32_t vz);
int32_t BallMoved(int32_t v);
int32_t BallRested(int32_t v);
// The whole part of a 16.16 value, rounded down, so that re-seating keeps the place of a ball at
// negative coordinates too.
constexpr int32_t BallWhole(int32_t v16) {
    return v16 >> 16;
}
