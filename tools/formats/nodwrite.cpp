/*
 * Turns a model description into the bytes of a NOD01 or NOD02 file. Both makers settle the record
 * sizes first, write counts and sizes into the header, then append the sections in the order of
 * the header's entries. The same size goes to the header and to the section writer, so the two
 * agree even when the model asks for an unusual one. The two formats share the writers for points,
 * surfaces and textures.
 */
#include "formats/nodwrite.h"

#include <bit>
#include <cstring>

namespace {

// Shifting the value out byte by byte gives little-endian order on any host.
void U32(std::vector<uint8_t>& out, uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(uint8_t(v >> (8 * k)));
}
void U16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void F32(std::vector<uint8_t>& out, float v) {
    U32(out, std::bit_cast<uint32_t>(v));
}
// Pads (or cuts) the record begun at start to size bytes.
void Fit(std::vector<uint8_t>& out, size_t start, uint32_t size) {
    out.resize(start + size, 0);
}

// A size of 0 in the model stands for the format's usual one.
uint32_t Or(uint32_t size, uint32_t fallback) {
    return size != 0 ? size : fallback;
}

void Points(std::vector<uint8_t>& out, const NodWriteModel& m, uint32_t size, bool bones) {
    for (const NodWritePoint& p : m.points) {
        const size_t start = out.size();
        F32(out, p.x);
        F32(out, p.y);
        F32(out, p.z);
        if (bones) {
            U16(out, uint16_t(p.bone));
            U16(out, uint16_t(p.parent));
        }
        // The fields take 12 bytes, or 16 with bones. A size of 20 with bones adds four zeros,
        // while a smaller size cuts off the last fields.
        Fit(out, start, size);
    }
}

void Surfaces(std::vector<uint8_t>& out, const NodWriteModel& m, uint32_t size) {
    for (const NodWriteSurface& s : m.surfaces) {
        const size_t start = out.size();
        out.push_back(s.flags);
        out.insert(out.end(), 3, 0);
        for (float u : s.u) F32(out, u);
        for (float v : s.v) F32(out, v);
        for (float n : s.normal) F32(out, n);
        for (int16_t c : s.corner) U16(out, uint16_t(c));
        U16(out, uint16_t(s.texture));
        U32(out, uint32_t(s.width));
        U32(out, uint32_t(s.height));
        Fit(out, start, size);
    }
}

void Textures(std::vector<uint8_t>& out, const NodWriteModel& m, uint32_t size) {
    for (const std::string& name : m.textures) {
        const size_t start = out.size();
        out.insert(out.end(), name.begin(), name.end());
        // A shorter name is filled up with zeros and a longer one loses its end.
        Fit(out, start, size);
    }
}

void Table(std::vector<uint8_t>& out, const std::vector<uint32_t>& values) {
    for (uint32_t v : values) U32(out, v);
}

} // namespace

// Joints, sorts, starts and ends are not written in this format.
std::vector<uint8_t> MakeNod01(const NodWriteModel& m) {
    const uint32_t ps = Or(m.pointSize, 12), ss = Or(m.surfaceSize, 66), ts = Or(m.textureSize, 16);
    std::vector<uint8_t> out = {'N', 'O', 'D', '0', '1'};
    U32(out, uint32_t(m.points.size()));
    U32(out, ps);
    U32(out, uint32_t(m.vectors.size()));
    U32(out, 12);
    U32(out, uint32_t(m.surfaces.size()));
    U32(out, ss);
    U32(out, uint32_t(m.textures.size()));
    U32(out, ts);
    // The magic and eight words end at byte 37; zeros fill the header up to 57, where the points
    // begin.
    out.resize(57, 0);
    Points(out, m, ps, false);
    for (const auto& v : m.vectors)
        for (float f : v) F32(out, f);
    Surfaces(out, m, ss);
    Textures(out, m, ts);
    return out;
}

// The model's vectors are not written in this format.
std::vector<uint8_t> MakeNod02(const NodWriteModel& m) {
    const uint32_t ps = Or(m.pointSize, 16), ss = Or(m.surfaceSize, 66), ts = Or(m.textureSize, 16);
    std::vector<uint8_t> out = {'N', 'O', 'D', '0', '2'};
    // Bytes 5 to 12 stay zero. Seven pairs and two words follow, so the points begin at 13 + 56 +
    // 8 = 77.
    out.resize(13, 0);
    const uint32_t counts[7][2] = {{uint32_t(m.points.size()), ps},   {uint32_t(m.surfaces.size()), ss},
                                   {uint32_t(m.textures.size()), ts}, {uint32_t(m.joints.size()), 4},
                                   {uint32_t(m.sorts.size()), 4},     {uint32_t(m.starts.size()), 4},
                                   {uint32_t(m.ends.size()), 4}};
    for (const auto& c : counts) {
        U32(out, c[0]);
        U32(out, c[1]);
    }
    U32(out, m.jointCount);
    U32(out, m.sortPairCount);
    Points(out, m, ps, true);
    Surfaces(out, m, ss);
    Textures(out, m, ts);
    // These four tables hold plain 4-byte words, which is why their sizes above are fixed at 4.
    Table(out, m.joints);
    Table(out, m.sorts);
    Table(out, m.starts);
    Table(out, m.ends);
    return out;
}
