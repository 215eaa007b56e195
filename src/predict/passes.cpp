#include "predict/passes.h"

#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/watchedstep.h"

namespace {

constexpr int kKickOff = 0;
constexpr int kKickOffLength = 20;

} // namespace

void PassBall(int mode, int) {
    if (mode != kKickOff) return;
    SetPassLength(kKickOffLength);
    SetBallHolder(MatchFlag(MF::PossessionSide), Receiver);
    BallState = kHolderActs;
}
