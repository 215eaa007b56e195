// Any bytes as a 3D view texture image: accepted only when its two sizes are non-zero and its texels
// are all there.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "mq/view/textures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (CheckTextureImage(std::span<const uint8_t>(data, size)) != ReadStatus::Ok) return 0;
    if (size < 4) std::abort();
    const uint64_t texels = uint64_t(GetU16LE(data)) * GetU16LE(data + 2);
    if (texels == 0 || 4 + texels > size) std::abort();
    return 0;
}
