// Between the decisions and the ball: the flight predictions, which fly a copy of the ball forward with
// the ball's own step to tell a figure where and when it can meet a ball in the air or where a lofted
// ball comes down; and the kick set-ups, which fix a pass's, cross's or clearance's target, receiver,
// kicking state (by the kicker's running speed) and the variant the kicking state then plays.
#pragma once

#include <cstdint>

// A predicted ball: 16.16 place and height, velocity, and the curl steps still to come.
struct FlightBall {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t vx = 0;
    int32_t vy = 0;
    int32_t vz = 0;
    int16_t curlSteps = 0;
};
// The ball as it is now, with whole place and height.
FlightBall FlightFromBall();
// One step of the ball's flight without its path walk and boundary check: curl, the wind when asked,
// drag, gravity, bounce, move, rest. True when the ball bounced.
bool FlightStep(FlightBall& b, bool wind);

// The best moment for the figure at (x, y) to play the ball within steps steps: mode 0 an outfield
// figure (how high he reaches by his Heading), mode 1 a goalkeeper on his line. ReachSteps, ReachX,
// ReachY, ReachHeight, ReachDistance (10000: no moment).
void PredictBallReach(int16_t steps, int16_t x, int16_t y, int16_t figure, int16_t mode);
// Where a lofted ball comes down (LandingX, LandingY, LandingMarked); every free figure within radius of
// it goes to meet it. A ball that does not come down within the bound has no landing point.
void PredictLanding(int16_t radius);
constexpr int kLandingFlightSteps = 500;

// The passes: into the receiver's path (the lead 140, or in the long one 280 while he is more than 45
// yards from the goal line he attacks), to his feet, to a point (a back-heel when the point is close
// behind the kicker).
void PassIntoPath(int16_t figure, int16_t receiver);
void PassIntoPathShort(int16_t figure, int16_t receiver);
void PassIntoPathLong(int16_t figure, int16_t receiver);
void PassToFeet(int16_t figure, int16_t receiver);
void PassToPoint(int16_t figure, int16_t receiver, int16_t x, int16_t y);
// A cross to the receiver at (x, y), or with none (receiver < 0) into the goalmouth in front of the aim.
void PlayCross(int16_t figure, int16_t receiver, int16_t x, int16_t y);
// A full kick 1000 units along dir.
void StartClearance(int16_t figure, int16_t dir);
// A dribbling touch of strength 90 - dribble / 2, and a poke of strength 30 that slows the figure.
void PushBall(int16_t dir, int16_t dribble, int16_t figure);
// A touch of any strength: the ball's velocity along dir, TouchCooldown 16 and Kicked.
void PushBallAt(int16_t dir, int32_t strength, int16_t figure);
void PokeBall(int16_t dir, int16_t figure);

// The ball's velocity towards (x, y): the remaining distance times factor (in 1/65536) on each axis,
// and the vertical speed.
void KickBallTo(int16_t x, int16_t y, int32_t vz, int32_t factor);

// The kicking state by the kicker's Speed: below 100, below 140, from 140 on.
enum class KickKind { Pass, BackHeel, FullKick };
int16_t KickState(KickKind kind, uint16_t speed);
