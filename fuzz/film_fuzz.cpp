// Any bytes as a film: every frame is either refused by the checks or decoded without a read or
// write outside its buffers.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/animplay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < FILM_HEADER_SIZE || std::memcmp(data, "FILM", 4) != 0) return 0;
    const uint32_t version = GetU32LE(data + 4);
    const int16_t width = int16_t(GetU16LE(data + 8)), height = int16_t(GetU16LE(data + 10));
    if (width <= 0 || height <= 0 || int64_t(width) * height > (1 << 20)) return 0;
    const uint32_t headerSize = FilmFrameHeaderSize(version);
    if (headerSize == 0) return 0;
    std::vector<uint8_t> picture(size_t(width) * size_t(height));
    uint8_t palette[FILM_PALETTE_SIZE];
    size_t offset = FILM_HEADER_SIZE;
    while (offset + headerSize <= size) {
        const FilmFrameInfo info = ParseFilmFrameHeader(version, data + offset);
        offset += headerSize;
        if (CheckFilmFrame(version, info, width, height, size - offset) != FilmStatus::Ok) return 0;
        // Exactly the frame's bytes, so that reading past them shows.
        std::vector<uint8_t> stored(data + offset, data + offset + info.storedSize);
        std::vector<uint8_t> scratch(info.compressed ? info.dataSize : 0);
        bool gotPalette = false;
        if (DecodeFilmFrame(info, stored.data(), scratch.data(), width, height, picture.data(), palette,
                            &gotPalette) != FilmStatus::Ok)
            return 0;
        offset += info.storedSize;
    }
    return 0;
}
