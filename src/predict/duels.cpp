#include "predict/duels.h"

#include "predict/predict.h"
#include "predict/watchedstep.h"

void ResolveDuel(int) {
    BallState = kHolderActs;
}
