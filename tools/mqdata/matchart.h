// The 3D match's fonts and flat pictures, drawn in palette indices at build time: six fonts
// rasterised by FreeType from the DejaVu faces (a core of one colour with a dark outline) and the 23
// picture sets of MISCGFX, each a GFX0 file of its width, height and frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mqdata/matchpalette.h"

// Frames of palette indices, one after another.
struct IndexPicture {
    int width = 0, height = 0, frames = 0;
    std::vector<uint8_t> pixels;
    IndexPicture() = default;
    IndexPicture(int w, int h, int f)
        : width(w), height(h), frames(f), pixels(size_t(w) * size_t(h) * size_t(f)) {}
    uint8_t& at(int frame, int x, int y) {
        return pixels[(size_t(frame) * size_t(height) + size_t(y)) * size_t(width) + size_t(x)];
    }
    uint8_t at(int frame, int x, int y) const {
        return pixels[(size_t(frame) * size_t(height) + size_t(y)) * size_t(width) + size_t(x)];
    }
};

struct MatchFontStyle {
    const char* name;
    int cell;       // the cells are square
    uint8_t colour; // of the glyphs' core
};
extern const MatchFontStyle kMatchFontStyles[6];
extern const char* const kMatchFontFace;
extern const char* const kDigitFace;

// Codes with a glyph, and codes with an advance only (the spaces).
bool MatchFontGlyph(int code);
bool MatchFontSpace(int code);

// A font's 256 glyph frames and its width table.
bool MakeMatchFont(const MatchFontStyle& style, const std::string& fontDir, IndexPicture* glyphs,
                   std::vector<uint8_t>* widths, std::string* error);
// The clock digits '0' .. '9' and ':' of the highlights screen, 12 x 16.
bool MakeDigitFont(const std::string& fontDir, IndexPicture* out, std::string* error);

// The small digits of 6high: frame n - 1 shows n (1 .. 16), 10 x 6, in that colour.
IndexPicture MakeSmallDigits(uint8_t colour);
// The number a small-digit frame shows, -1 when it shows none.
int ReadSmallDigits(const IndexPicture& p, int frame);

struct MatchGraphicStyle {
    const char* name; // below MISCGFX
    int width, height, frames;
};
extern const MatchGraphicStyle kMatchGraphicStyles[23];

// Every file: the fonts' .gfx and .wid and the 23 pictures, named as the game opens them.
bool MakeMatchArt(const std::string& fontDir, std::vector<MadeFile>* out, std::string* error);
