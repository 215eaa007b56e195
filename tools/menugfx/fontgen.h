// The six menu fonts rasterised from the DejaVu faces: 256 glyph frames of one cell each, the
// coverage in the first of three bytes, and a width table of 256 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FontSpec {
    std::string name;     // "fnt12"
    std::string face;     // "DejaVuSans.ttf"
    int cellHeight = 0;   // every glyph's ink fits it
    int maxCellWidth = 0; // wider glyphs are drawn narrower to fit; 0: the widest glyph's width
};

struct GeneratedFont {
    std::string name;
    int cellWidth = 0;
    int cellHeight = 0;
    int pixelSize = 0;
    std::vector<uint8_t> gfx;
    std::vector<uint8_t> wid;
};

// Characters that have a glyph: 32 to 126 and 160 to 255 (163 is the pound sign).
bool FontCovers(int c);

// False, with the reason, when the face cannot be read or no size fits the cell.
bool MakeFont(const FontSpec& background, const std::string& fontFolder, GeneratedFont* out,
              std::string* error);
