#include "mq/sim/chasers.h"

void RankByBallDistance() {}
