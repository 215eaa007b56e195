// The action-replay ring: the last 750 steps' frames, played back through the normal drawing path.
// Stand-ins until the ring is built: nothing is recorded and a replay shows nothing, but the frame
// loop's requests work as they will.
#pragma once

#include <cstdint>

void ReplayAlloc();
void ReplayFree();
// Empties the ring.
void ReplayReset();
// The step just simulated into the ring.
void ReplayRecord();
// The live state into LiveFrame and back.
void ReplaySaveLiveFrame();
void ReplayRestoreLiveFrame();
// One frame of the replay that shows, moved by the replay's controls.
void ReplayPlayFrame();
