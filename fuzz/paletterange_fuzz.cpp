// Any bytes as a palette-range file, with the range (first, last, file start) taken from the input's
// first three bytes: a range outside the palette or past the file's end is refused and changes
// nothing; otherwise exactly colours first .. last change, to the file's bytes.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "mq/view/pcmisc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    // Reaching a little past both ends of the palette.
    const int first = int(data[0]) + int(data[1] & 1) * 16 - 8;
    const int last = int(data[1]) + int(data[0] & 1) * 16 - 8;
    const int fileStart = int(data[2]) - 4;
    const std::span<const uint8_t> file(data + 3, size - 3);
    std::array<uint8_t, kPaletteBytes> palette;
    palette.fill(0x5A);
    const std::array<uint8_t, kPaletteBytes> before = palette;
    const ReadStatus status = CopyPaletteRange(file, first, last, fileStart, palette.data());
    if (status != ReadStatus::Ok) {
        if (palette != before) std::abort();
        return 0;
    }
    if (first < 0 || last > 255 || first > last || fileStart < 0) std::abort();
    if ((uint64_t(fileStart) + uint64_t(last - first + 1)) * 3 > file.size()) std::abort();
    for (int c = 0; c < 256; ++c) {
        const bool inRange = c >= first && c <= last;
        const uint8_t* want =
            inRange ? file.data() + size_t(fileStart + c - first) * 3 : before.data() + c * 3;
        if (std::memcmp(palette.data() + c * 3, want, 3) != 0) std::abort();
    }
    return 0;
}
