// Any bytes as a motion-capture clip: refused with a reason, or accepted only when the header's data
// size makes up the file and its frames make up the data, with at least one frame.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "mq/view/mocap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MocapHeader header;
    if (ReadMocapHeader(std::span<const uint8_t>(data, size), &header) != MocapStatus::Ok) return 0;
    if (uint64_t{header.dataSize} + kMocapHeaderSize != size) std::abort();
    if (uint64_t{header.frameCount} * kMocapFrameSize != header.dataSize) std::abort();
    if (header.frameCount == 0) std::abort();
    return 0;
}
