#include "mq/sim/replay.h"

#include "mq/sim/matchstate.h"

void ReplayAlloc() {
    ReplayReset();
}

void ReplayFree() {}

void ReplayReset() {
    MatchState.ReplayFrameCount = 0;
    MatchState.ReplayWriteIndex = 0;
}

void ReplayRecord() {}

void ReplaySaveLiveFrame() {}

void ReplayRestoreLiveFrame() {}

void ReplayPlayFrame() {}
