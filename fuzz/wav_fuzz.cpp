// Any bytes as a WAVE file: refused with a reason, or read to a format and a data chunk that lie
// inside the file, without a read outside it and without looping for ever.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/sounddrv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WavInfo info;
    if (ReadWavHeader(std::span<const uint8_t>(data, size), &info) != WavStatus::Ok) return 0;
    if (uint64_t(info.dataOffset) + info.dataSize > size) std::abort();
    if (info.rate < WAV_MIN_RATE || info.rate > WAV_MAX_RATE) std::abort();
    return 0;
}
