/*
 * Validates a GFX0 file's header against the file's exact length.
 */
#include "platform/gfx0.h"

#include <cstring>

// The header is filled in even when the answer is not Ok, so callers check the status first.
ReadStatus ReadGfx0Header(std::span<const uint8_t> file, uint32_t pixelBytes, Gfx0Header* header) {
    ByteReader r(file);
    char magic[4];
    r.Bytes(magic, sizeof magic);
    header->width = r.S16();
    header->height = r.S16();
    header->frames = r.S16();
    if (r.Overflow() || file.size() < kGfx0HeaderSize) return ReadStatus::Truncated;
    if (std::memcmp(magic, "GFX0", 4) != 0) return ReadStatus::BadMagic;
    if (header->width <= 0 || header->height <= 0 || header->frames <= 0) return ReadStatus::BadCount;
    // For example, 2 x 3 pixels, 1 frame and 3 bytes per pixel want 16 + 18 = 34 bytes.
    const uint64_t wanted = kGfx0HeaderSize + uint64_t(header->width) * uint64_t(header->height) *
                                                  uint64_t(header->frames) * pixelBytes;
    if (file.size() < wanted) return ReadStatus::Truncated;
    if (file.size() > wanted) return ReadStatus::TooLong;
    return ReadStatus::Ok;
}
