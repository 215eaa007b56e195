// The ball: its flight, bounce and roll, and its placement.
#pragma once

// One step of the ball (a stand-in until the ball's physics are built: the ball stays where it is and
// only the drawn ball's turn is kept up).
void BallUpdate();
// The ball on the centre spot, still and on the ground.
void BallToCentreSpot();
