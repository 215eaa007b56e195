/*
 * Turns the visible part of ViewBitmap into RGB bytes and wraps RGB bytes in an 18-byte TGA
 * header.
 */
#include "formats/tgawrite.h"

#include "platform/blit.h"
#include "platform/bytes.h"

std::vector<uint8_t> ViewRgb(const std::array<uint8_t, kPaletteBytes>& palette, int width, int height) {
    std::vector<uint8_t> rgb;
    rgb.reserve(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t i =
                ViewBitmap
                    ->pixels[size_t(y + kGuardBand) * ViewBitmap->bytesPerLine + size_t(x + kGuardBand)];
            for (int c = 0; c < 3; ++c) {
                const uint8_t v = palette[size_t(3 * i + c)];
                // Widens 6 bits to 8 by repeating the top two bits at the bottom, so that 63 gives
                // 252 + 3 = 255 and 0 stays 0.
                rgb.push_back(uint8_t((v << 2) | (v >> 4)));
            }
        }
    return rgb;
}

std::vector<uint8_t> Tga24(const std::vector<uint8_t>& rgb, int width, int height) {
    std::vector<uint8_t> tga(18, 0);
    tga[2] = 2;
    PutU16LE(&tga[12], uint16_t(width));
    PutU16LE(&tga[14], uint16_t(height));
    tga[16] = 24;
    tga[17] = 0x20; // rows from the top
    tga.reserve(tga.size() + rgb.size());
    // TGA stores blue first, so each triple is reversed; rgb must hold whole triples.
    for (size_t p = 0; p < rgb.size(); p += 3) tga.insert(tga.end(), {rgb[p + 2], rgb[p + 1], rgb[p]});
    return tga;
}
