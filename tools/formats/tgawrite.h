// The 3D view's picture as the tools write it: its pixels through a palette as RGB, and the RGB as an
// uncompressed 24-bit TGA.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "mq/view/pcmisc.h"

// The visible view (width x height inside the guard band) through a palette of 6-bit values, as 8-bit
// RGB rows from the top.
std::vector<uint8_t> ViewRgb(const std::array<uint8_t, kPaletteBytes>& palette, int width, int height);
// RGB rows from the top as an uncompressed 24-bit TGA.
std::vector<uint8_t> Tga24(const std::vector<uint8_t>& rgb, int width, int height);
