// A 3D match played under the full view on a window of the dummy driver, the timer driven by hand:
// the frame drawn after a given number of simulation steps is written as a 24-bit TGA and its hash
// printed ("render <16 hex>", the FNV-1a 64 of its RGB bytes); the match then plays on undrawn to its
// end, so its result is the headless match's.
#pragma once

#include <cstdint>
#include <string>

struct RenderRequest {
    long long step = -1; // none when negative
    std::string file;
    int view = 8; // 5 .. 8
    int width = 640, height = 480;
};

// The display brought up over HeadlessStartUp, the match played as Play3DLeagueMatch plays it and the
// display taken down; false with a reason when the picture cannot be written or the step never comes.
bool Play3DLeagueMatchRendered(int16_t home, int16_t away, int16_t minutes, const RenderRequest& request,
                               std::string* error);
