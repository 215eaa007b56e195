/*
 * Lays out a texture image as four little-endian header bytes, height before width, followed by
 * the pixel bytes unchanged.
 */
#include "formats/texwrite.h"

#include <cstring>

std::vector<uint8_t> MakeTextureImage(int width, int height, const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> out(4 + pixels.size());
    out[0] = uint8_t(height);
    out[1] = uint8_t(height >> 8);
    out[2] = uint8_t(width);
    out[3] = uint8_t(width >> 8);
    if (!pixels.empty()) std::memcpy(out.data() + 4, pixels.data(), pixels.size());
    return out;
}
