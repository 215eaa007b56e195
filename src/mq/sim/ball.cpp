#include "mq/sim/ball.h"

#include "mq/sim/frameloop.h"
#include "mq/sim/matchstate.h"

void BallUpdate() {
    BallRotationStep();
}

void BallToCentreSpot() {
    MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    ball.X = PitchGeometry.CentreX;
    ball.Y = PitchGeometry.HalfwayY;
    ball.X16 = ball.X * kFixedOne;
    ball.Y16 = ball.Y * kFixedOne;
    MatchState.BallX16 = ball.X16;
    MatchState.BallY16 = ball.Y16;
    MatchState.BallHeight16 = 0;
    MatchState.BallHeight = 0;
    MatchState.BallVelX = 0;
    MatchState.BallVelY = 0;
    MatchState.BallVelZ = 0;
}
