/*
 * Builds palette files as zero-filled byte vectors of their final size, so whatever the input does
 * not cover stays zero. MakePal0 writes a 28-byte header, then the section records, then the
 * palettes.
 */
#include "formats/palwrite.h"

#include "platform/bytes.h"

std::vector<uint8_t> MakeRawPalette(const std::vector<uint8_t>& rgb, size_t colours) {
    std::vector<uint8_t> out(colours * 3, 0);
    for (size_t i = 0; i < out.size() && i < rgb.size(); ++i) out[i] = rgb[i];
    return out;
}

std::vector<uint8_t> MakePal0(const std::vector<Pal0SectionSpec>& sections, uint32_t paletteCount,
                              const std::vector<uint8_t>& colours, uint32_t recordSize,
                              uint32_t paletteSize) {
    uint32_t used = 0;
    for (const Pal0SectionSpec& s : sections) used += s.count * 3;
    if (paletteSize == 0) paletteSize = used;
    std::vector<uint8_t> out(28 + sections.size() * recordSize + size_t(paletteCount) * paletteSize, 0);
    ByteWriter w(out);
    w.Bytes("PAL0", 4);
    w.U32(0);
    w.U32(uint32_t(sections.size()));
    w.U32(recordSize);
    w.U32(paletteCount);
    w.U32(paletteSize);
    w.U32(0);
    for (size_t k = 0; k < sections.size(); ++k) {
        w.Seek(28 + k * recordSize);
        w.U32(sections[k].first);
        w.U32(sections[k].count);
    }
    const size_t base = 28 + sections.size() * recordSize;
    for (uint32_t p = 0; p < paletteCount; ++p)
        for (uint32_t b = 0; b < paletteSize && b < used; ++b) {
            // The source advances by the bytes the sections use, the output by paletteSize. With 6
            // used and a paletteSize of 8, palette 1 is read from byte 6 and written at base + 8,
            // leaving two zero bytes after each palette.
            const size_t from = size_t(p) * used + b;
            if (from < colours.size()) out[base + size_t(p) * paletteSize + b] = colours[from];
        }
    return out;
}
