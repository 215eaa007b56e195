// Any bytes as a GFX0 file of each kind of pixel: refused with a reason, or read to a header whose
// frames fill the file exactly, without a read outside it.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/gfx0.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> file(data, size);
    for (uint32_t pixel : {kGfx0IndexedPixel, kGfx0IconPixel, kGfx0FontPixel}) {
        Gfx0Header h{};
        if (ReadGfx0Header(file, pixel, &h) != ReadStatus::Ok) continue;
        if (h.width <= 0 || h.height <= 0 || h.frames <= 0) std::abort();
        const uint64_t frame = uint64_t(h.width) * uint64_t(h.height) * pixel;
        if (kGfx0HeaderSize + frame * uint64_t(h.frames) != size) std::abort();
        // Every frame's last pixel lies inside the file.
        volatile uint8_t last = data[kGfx0HeaderSize + frame * uint64_t(h.frames) - 1];
        (void)last;
    }
    return 0;
}
