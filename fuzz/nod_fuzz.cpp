// Any bytes as a NOD01 (FUZZ_NOD_VERSION 1) or NOD02 (2) model: refused with a reason, or accepted only
// when every section lies inside the file, every corner and texture index inside the model and, for
// a figure, the skeleton's counts within its tables and its bones, parents and entries in range.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "mq/view/nodfiles.h"
#include "platform/bytes.h"

namespace {
void Require(bool holds) {
    if (!holds) std::abort();
}
int16_t I16(const uint8_t* p) {
    return int16_t(GetU16LE(p));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NodLayout l;
    const bool world = size > 0 && (data[size - 1] & 1) != 0;
    if (ReadNodLayout(std::span<const uint8_t>(data, size), FUZZ_NOD_VERSION, world, &l) != NodStatus::Ok)
        return 0;
    for (const NodSection* s : {&l.points, &l.surfaces, &l.textures})
        Require(s->count > 0 && uint64_t(s->offset) + uint64_t(s->count) * s->size <= size);
    const uint32_t points = FUZZ_NOD_VERSION == 2 ? l.points.count - 1 : l.points.count;
    for (uint32_t i = 0; i < l.surfaces.count; ++i) {
        const uint8_t* r = data + l.surfaces.offset + uint64_t(i) * l.surfaces.size;
        for (int k = 0; k < 4; ++k) {
            const int16_t c = I16(r + 48 + 2 * k);
            Require((k == 3 && c == -1) || (c >= 0 && uint32_t(c) < points));
        }
        const int16_t t = I16(r + 56);
        Require(t == -1 || (t >= 0 && uint32_t(t) < l.textures.count));
        if ((r[0] & kNodWidthHeight) != 0) Require(world && l.surfaces.size >= kNodSurfaceSizeWithTexture);
    }
    if (FUZZ_NOD_VERSION == 2) {
        Require(l.jointCount <= kMaxJointCount && l.sortPairCount <= kSkeletonEntries);
        Require(l.joints.count <= 27 && l.sorts.count <= 54 && l.starts.count <= 27 && l.ends.count <= 27);
        for (uint32_t i = 0; i < points; ++i) {
            const int16_t bone = I16(data + l.points.offset + uint64_t(i) * l.points.size + 12);
            Require(bone >= 0 && bone <= l.jointCount);
        }
        Require(I16(data + l.points.offset + uint64_t(points) * l.points.size + 12) == kNodEndMarkerBone);
    }
    return 0;
}
