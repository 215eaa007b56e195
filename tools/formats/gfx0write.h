// Writing GFX0 graphics: the 16-byte header (magic, width, height, frame count, six unread bytes)
// and the frames one after another. The pixel size is the kind of file's: 2 bytes of RGB565 for
// icons, 3 bytes with the coverage first for fonts, 1 byte of a palette index for generic graphics.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The header and the pixel bytes as they are (a fixture may give a size that does not match).
std::vector<uint8_t> MakeGfx0(int16_t width, int16_t height, int16_t frames,
                              const std::vector<uint8_t>& pixels);
// Palette indices, one byte a pixel.
std::vector<uint8_t> MakeGfx0Indexed(int16_t width, int16_t height, int16_t frames,
                                     const std::vector<uint8_t>& indices);
// RGB565 values, little-endian in the file.
std::vector<uint8_t> MakeGfx0Icons(int16_t width, int16_t height, int16_t frames,
                                   const std::vector<uint16_t>& pixels);
// One coverage byte a pixel; the two bytes the game does not read are 0.
std::vector<uint8_t> MakeGfx0Font(int16_t width, int16_t height, int16_t frames,
                                  const std::vector<uint8_t>& coverage);
