/*
 * Plays a turn in two halves around a pivot frame: before it the ball stays at the feet, and from
 * it on the figure moves along DesiredFacing and pushes the ball that way. The seven states differ
 * only in clip, pivot and the frame open play resumes on.
 */
#include "mq/sim/turns.h"

#include "mq/sim/contact.h"
#include "mq/sim/kicks.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"

namespace {

void TurnWithBall(int16_t figure, int16_t clip, int16_t pivot, int16_t returnFrame) {
    MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
    PlayClipThen(figure, clip, 2, kStateOpenPlay);
    // Facing takes the new direction only once the clip has ended; until then only the movement
    // follows DesiredFacing.
    if (f.State == kStateOpenPlay) {
        f.Frame = returnFrame;
        f.Facing = f.DesiredFacing;
        return;
    }
    if (f.ShownFrame < pivot) {
        MoveForward(figure, 0, 2);
        if (f.HasBall != 0) PlaceBallAtFeet(figure);
    } else {
        MoveAtHeading(figure, 100, f.DesiredFacing, 2);
    }
    // Needs HasBall set and Kicked clear, so a ball already played is not pushed again.
    if (f.ShownFrame >= pivot && f.Kicked == 0 && f.HasBall != 0)
        PushBall(f.DesiredFacing, f.Dribble, figure);
}

} // namespace

void PS_TurnRight45(int16_t figure) {
    TurnWithBall(figure, 16, 8, 0);
}
void PS_TurnRight90(int16_t figure) {
    TurnWithBall(figure, 17, 17, 22);
}
void PS_TurnRight135(int16_t figure) {
    TurnWithBall(figure, 19, 37, 0);
}
void PS_TurnAbout(int16_t figure) {
    TurnWithBall(figure, 21, 32, 8);
}
void PS_TurnLeft45(int16_t figure) {
    TurnWithBall(figure, 22, 8, 0);
}
void PS_TurnLeft90(int16_t figure) {
    TurnWithBall(figure, 18, 17, 22);
}
void PS_TurnLeft135(int16_t figure) {
    TurnWithBall(figure, 20, 37, 0);
}
