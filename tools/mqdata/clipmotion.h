// The movements of the 159 clips, made in code on the invented skeleton: standing, walking, running
// and sprinting cycles, turns, kicks whose swing is fastest on the frame their state strikes at,
// headers and jumps, tackles and falls, throw-ins, the keepers' saves, dives and throws, the
// officials' signals and the celebrations. Every clip keeps the frame count it is given (the counts
// time the match); a clip whose name ends in R is its original with left and right swapped.
//
// Each frame stands the figure on the ground (its lowest point at height 0, a jump's lift above that)
// and puts the ball point at the hands in the clips that hold or throw the ball, at the right foot in
// the others.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/clipwrite.h"

// The clip whose name is this one's without the final R; -1 when none.
int MirroredOriginal(int clip);
// The clips in which a figure holds or throws the ball.
bool ClipHoldsBall(int clip);
// The frames of clip n, `count` of them.
std::vector<MocapFrameData> MakeClipFrames(int clip, uint32_t count);
