/*
 * Fits a face to a cell of fixed height and draws its covered characters into 256 frames of one
 * cell, with a width for each. The size comes first, found by measuring ink, and the face stays
 * set to it because the advances and glyphs read afterwards depend on it. The advances then fix
 * the common cell width, which the coverage buffer needs for its layout. On failure the reason
 * goes to the error string and the output is left untouched.
 */
#include "menugfx/fontgen.h"

#include <algorithm>

#include "formats/gfx0write.h"
#include "menugfx/raster.h"

bool FontCovers(int c) {
    return (c >= 32 && c <= 126) || (c >= 160 && c <= 255);
}

namespace {

// The rows above and below the baseline that the covered glyphs' ink needs at the face's size.
void InkExtent(Face& face, int* above, int* below) {
    *above = *below = 0;
    for (int c = 0; c < 256; ++c) {
        if (!FontCovers(c)) continue;
        const Face::Glyph g = face.Render(uint8_t(c));
        if (g.height == 0) continue;
        *above = std::max(*above, g.top);
        *below = std::max(*below, g.height - g.top);
    }
}

} // namespace

bool MakeFont(const FontSpec& background, const std::string& fontFolder, GeneratedFont* out,
              std::string* error) {
    Face face(fontFolder, background.face);
    if (!face.ok()) {
        *error = face.error();
        return false;
    }
    // The largest size whose ink fits the cell from the highest accent to the lowest descender.
    int size = background.cellHeight, above = 0, below = 0;
    for (; size >= 4; --size) {
        face.SetPixelSize(size);
        InkExtent(face, &above, &below);
        if (above + below <= background.cellHeight) break;
    }
    // The loop ran out without a break, or never ran because the cell itself is under 4 high.
    if (size < 4) {
        *error = background.name + ": no size of " + background.face + " fits a cell " +
                 std::to_string(background.cellHeight) + " high";
        return false;
    }
    // The spare rows go half above, half below.
    const int baseline = above + (background.cellHeight - above - below) / 2;
    int widths[256] = {};
    int widest = 1;
    for (int c = 0; c < 256; ++c) {
        if (!FontCovers(c)) continue;
        widths[c] = std::max(1, face.Advance(uint8_t(c)));
        widest = std::max(widest, widths[c]);
    }
    const int cell = background.maxCellWidth > 0 ? std::min(widest, background.maxCellWidth) : widest;
    const int h = background.cellHeight;
    std::vector<uint8_t> coverage(size_t(cell) * size_t(h) * 256, 0);
    for (int c = 0; c < 256; ++c) {
        if (!FontCovers(c)) continue;
        // An advance of 20 in a cell 16 wide renders at 0.8, and the recorded width then becomes
        // 16.
        const double scale = widths[c] > cell ? double(cell) / widths[c] : 1.0;
        const Face::Glyph g = face.Render(uint8_t(c), scale);
        if (widths[c] > cell) widths[c] = cell;
        uint8_t* frame = &coverage[size_t(c) * size_t(cell) * size_t(h)];
        for (int r = 0; r < g.height; ++r)
            for (int k = 0; k < g.width; ++k) {
                const int x = g.left + k, y = baseline - g.top + r;
                // Ink outside the character's own width or the cell is dropped, so it cannot spill
                // into a neighbouring row or frame. With baseline 14 and top 13, the glyph's first
                // row lands on y 1.
                if (x < 0 || x >= widths[c] || y < 0 || y >= h) continue;
                frame[size_t(y) * size_t(cell) + size_t(x)] =
                    g.coverage[size_t(r) * size_t(g.width) + size_t(k)];
            }
    }
    out->name = background.name;
    out->cellWidth = cell;
    out->cellHeight = h;
    out->pixelSize = size;
    out->gfx = MakeGfx0Font(int16_t(cell), int16_t(h), 256, coverage);
    out->wid.assign(256, 0);
    for (int c = 0; c < 256; ++c) out->wid[size_t(c)] = uint8_t(widths[c]);
    return true;
}
