// Writing palettes: a raw palette-range file (three 6-bit components a colour, colour n at byte 3n)
// and a PAL0 file of sections and palettes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// `colours` colours, three bytes each, from rgb (black past its end; a fixture may give fewer).
std::vector<uint8_t> MakeRawPalette(const std::vector<uint8_t>& rgb, size_t colours = 256);

struct Pal0SectionSpec {
    uint32_t first;
    uint32_t count;
};
// A PAL0 file: the header, the section records (recordSize bytes each, 8 read), then the palettes,
// each paletteSize bytes holding its sections' colours in order from `colours`. A fixture may give
// sizes that do not match.
std::vector<uint8_t> MakePal0(const std::vector<Pal0SectionSpec>& sections, uint32_t paletteCount,
                              const std::vector<uint8_t>& colours, uint32_t recordSize = 8,
                              uint32_t paletteSize = 0);
