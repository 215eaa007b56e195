// Any bytes as a 3D-match picture file: refused with a reason, or read to positive sizes whose frames
// lie inside the file; then every frame blitted, whole and scaled, at positions taken from the input
// into a small bitmap with a canary border that must stay untouched.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "canary.h"
#include "mq/view/mgraphic.h"
#include "platform/gfx0.h"

namespace {

// From the file's last bytes, reaching well past the bitmap on both sides.
int32_t Coordinate(const uint8_t* data, size_t size, size_t back) {
    return size > back ? int32_t(data[size - 1 - back]) - 128 : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int16_t w = 0, h = 0, frames = 0;
    if (ReadMatchGfx({data, size}, &w, &h, &frames) != ReadStatus::Ok) return 0;
    if (w <= 0 || h <= 0 || frames <= 0) std::abort();
    const uint64_t frame = uint64_t(w) * uint64_t(h);
    if (kGfx0HeaderSize + frame * uint64_t(frames) > size) std::abort();
    if (frame > 4096) return 0; // big pictures add nothing to the clipping

    FuzzBitmap bitmap(48, 32);
    for (int32_t f = 0; f < frames && f < 4; ++f) {
        const uint8_t* pixels = data + kGfx0HeaderSize + size_t(frame) * size_t(f);
        const int32_t x = Coordinate(data, size, 2 * size_t(f));
        const int32_t y = Coordinate(data, size, 2 * size_t(f) + 1);
        BlitTransClipped(bitmap.buffer(), x, y, pixels, w, w, h);
        BlitTransClipped(bitmap.buffer(), y, x, pixels, w, w / 2 + 1, h / 2 + 1);
        ScaleBlitTransClipped(bitmap.buffer(), x, y, w, h, pixels, w / 2 + 1, h * 2);
        ScaleBlitTransClipped(bitmap.buffer(), y, x, w, h, pixels, w * 3, h / 3 + 1);
    }
    bitmap.CheckBorder();
    return 0;
}
