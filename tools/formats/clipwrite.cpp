/*
 * Lays out a motion-capture clip as one byte vector, an eight-byte header and then the frames,
 * with every number little-endian.
 */
#include "formats/clipwrite.h"

#include <cstring>

#include "platform/bytes.h"

namespace {

// Six floats (24 bytes), 3 skipped bytes and 21 bones of 3 turns (63) make 90. The header is
// worked out from this sum, so it must change with the fields written below.
constexpr size_t kFrameSize = 90;
constexpr size_t kSkipped = 3;

void PutFloat(std::vector<uint8_t>& out, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    uint8_t bytes[4];
    PutU32LE(bytes, bits);
    out.insert(out.end(), bytes, bytes + 4);
}

void PutWord(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t bytes[4];
    PutU32LE(bytes, value);
    out.insert(out.end(), bytes, bytes + 4);
}

} // namespace

MocapFrameData NeutralMocapFrame() {
    return MocapFrameData{};
}

std::vector<uint8_t> MakeMocapClip(const std::vector<MocapFrameData>& frames) {
    std::vector<uint8_t> out;
    out.reserve(8 + kFrameSize * frames.size());
    // Two frames give a size word of 180, which leaves out the eight header bytes, and a count of
    // 2.
    PutWord(out, static_cast<uint32_t>(kFrameSize * frames.size()));
    PutWord(out, static_cast<uint32_t>(frames.size()));
    for (const MocapFrameData& f : frames) {
        for (float v : f.origin) PutFloat(out, v);
        for (float v : f.ballPoint) PutFloat(out, v);
        out.insert(out.end(), kSkipped, 0);
        for (const auto& bone : f.bones) out.insert(out.end(), bone.begin(), bone.end());
    }
    return out;
}

std::vector<uint8_t> MakeNeutralMocapClip(uint32_t frameCount) {
    return MakeMocapClip(std::vector<MocapFrameData>(frameCount, NeutralMocapFrame()));
}
