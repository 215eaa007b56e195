#include "predict/setpieces.h"

#include "predict/predict.h"
#include "predict/watchedstep.h"

void TakePenaltyKick(int) {
    BallState = kHolderActs;
}

void TakeDirectFreeKick(int) {
    BallState = kHolderActs;
}

void TakeFreeKickIntoBox(int) {
    BallState = kHolderActs;
}

void TakeShortFreeKick(int) {
    BallState = kHolderActs;
}

void TakeCornerKick(int) {
    BallState = kHolderActs;
}
