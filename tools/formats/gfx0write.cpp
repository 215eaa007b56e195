/*
 * Builds graphics files in memory. The icon, font and indexed makers only turn their pixels into
 * bytes, and MakeGfx0 puts the header before them.
 */
#include "formats/gfx0write.h"

#include <cstring>

#include "platform/bytes.h"

std::vector<uint8_t> MakeGfx0(int16_t width, int16_t height, int16_t frames,
                              const std::vector<uint8_t>& pixels) {
    // Filling with zeros also settles header bytes 10 to 15, which nothing below sets. The size
    // comes from pixels alone and is not checked against width, height and frames.
    std::vector<uint8_t> file(16 + pixels.size(), 0);
    std::memcpy(file.data(), "GFX0", 4);
    PutU16LE(&file[4], uint16_t(width));
    PutU16LE(&file[6], uint16_t(height));
    PutU16LE(&file[8], uint16_t(frames));
    // An empty vector may have a null data pointer, which memcpy must not be given.
    if (!pixels.empty()) std::memcpy(file.data() + 16, pixels.data(), pixels.size());
    return file;
}

std::vector<uint8_t> MakeGfx0Icons(int16_t width, int16_t height, int16_t frames,
                                   const std::vector<uint16_t>& pixels) {
    std::vector<uint8_t> bytes(pixels.size() * 2);
    for (size_t i = 0; i < pixels.size(); ++i) PutU16LE(&bytes[2 * i], pixels[i]);
    return MakeGfx0(width, height, frames, bytes);
}

std::vector<uint8_t> MakeGfx0Font(int16_t width, int16_t height, int16_t frames,
                                  const std::vector<uint8_t>& coverage) {
    std::vector<uint8_t> bytes(coverage.size() * 3, 0);
    // Coverage {7, 9} becomes 7, 0, 0, 9, 0, 0.
    for (size_t i = 0; i < coverage.size(); ++i) bytes[3 * i] = coverage[i];
    return MakeGfx0(width, height, frames, bytes);
}

std::vector<uint8_t> MakeGfx0Indexed(int16_t width, int16_t height, int16_t frames,
                                     const std::vector<uint8_t>& indices) {
    return MakeGfx0(width, height, frames, indices);
}
