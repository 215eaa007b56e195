// A 3D match played under the full view on a window of the dummy driver, the timer driven by hand:
// the frame drawn after a given number of simulation steps is written as a 24-bit TGA and its hash
// printed ("render <16 hex>", the FNV-1a 64 of its RGB bytes); the match then plays on undrawn to its
// end, so its result is the headless match's.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mq/view/pcmisc.h"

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

// The visible view (width x height inside the guard band) through a palette of 6-bit values, as 8-bit
// RGB rows from the top.
std::vector<uint8_t> ViewRgb(const std::array<uint8_t, kPaletteBytes>& palette, int width, int height);
// RGB rows from the top as an uncompressed 24-bit TGA.
std::vector<uint8_t> Tga24(const std::vector<uint8_t>& rgb, int width, int height);
