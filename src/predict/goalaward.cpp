#include "predict/goalaward.h"

#include "predict/predict.h"
#include "predict/watchedstep.h"

void AwardGoal(int, int) {
    BallState = kHolderActs;
}
