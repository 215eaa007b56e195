// The GFX0 graphics format: a 16-byte header, then width x height x frames pixels of a size the kind of
// file gives.
#pragma once

#include <cstdint>
#include <span>

#include "platform/bytes.h"

constexpr uint32_t kGfx0HeaderSize = 16;
// Bytes per pixel by the kind of file: the header does not say.
constexpr uint32_t kGfx0IndexedPixel = 1; // palette indices: generic graphics, the 3D view
constexpr uint32_t kGfx0IconPixel = 2;    // RGB565 icons, 0xF81F transparent
constexpr uint32_t kGfx0FontPixel = 3;    // coverage in the first byte

struct Gfx0Header {
    int16_t width;
    int16_t height;
    int16_t frames;
};
// Reads and checks a whole GFX0 file of that pixel size: BadMagic, BadCount (a width, height or
// frame count not above 0), Truncated or TooLong (not exactly 16 + width x height x frames x pixel
// bytes, counted in 64 bits).
ReadStatus ReadGfx0Header(std::span<const uint8_t> file, uint32_t pixelBytes, Gfx0Header* header);
