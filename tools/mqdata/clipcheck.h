// The check of the motion-capture clips as the game finds them in the pak sets that are open: loaded
// with the game's own loader (a missing or malformed file stops it with the game's message), then held
// to what the match's timing needs: each clip at least as long as the states that play it require, a
// mirrored clip as long as its original, a caught near dive no longer than the far one it goes on in,
// and no file over 1 MB.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ClipSummary {
    int clips = 0;
    uint64_t frames = 0;
    uint64_t bytes = 0; // of the files
};

// One line per problem; empty when every clip holds. The clips stay loaded.
std::vector<std::string> CheckGameClips(ClipSummary* summary);

// The fewest frames clip n may have.
uint32_t MinimumClipFrames(int clip);
