// The built-in 8x8 font of the screen primitives: 128 glyphs for codes 0-127, 8 bytes each, top
// row first, bit 7 the leftmost pixel. Drawn for this program.
#pragma once

#include <array>
#include <cstdint>

extern const std::array<std::array<uint8_t, 8>, 128> ScreenFont8x8;

// The glyph of a code; codes 1-31 and 128-255, which have no letter, show an empty box.
const uint8_t* Font8x8Glyph(uint8_t code);
