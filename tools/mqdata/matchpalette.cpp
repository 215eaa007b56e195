/*
 * Builds the match's four palette files from short tables and ramps, with components of 0 .. 63.
 * Master lays out all 256 colours, and its bytes go unchanged into three files. Highlight starts
 * from a copy of it and repaints what the highlights screen needs, so that file depends on Master
 * too. The predicates near the end state the index ranges again by hand, so moving a range in the
 * builders means changing them as well.
 */
#include "mqdata/matchpalette.h"

#include <algorithm>
#include <cmath>

#include "formats/palwrite.h"

namespace {

// The components are int rather than bytes so that Mix can work with negative differences.
struct Rgb6 {
    int r, g, b;
};
using Palette = std::array<Rgb6, 256>;

// Rounds, then clamps, so a factor above 1 can't leave the range: {60, 48, 40} by 1.08 gives {63,
// 52, 43}, the red having come to 65.
Rgb6 Scale(Rgb6 c, double f) {
    const auto s = [f](int v) { return std::clamp(int(std::lround(v * f)), 0, 63); };
    return {s(c.r), s(c.g), s(c.b)};
}

// There is no clamp here; the result stays in range as long as t is 0 .. 1 and both ends are
// valid.
Rgb6 Mix(Rgb6 a, Rgb6 b, double t) {
    const auto m = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// n colours from a to b.
void Ramp(Palette& p, int first, int n, Rgb6 a, Rgb6 b) {
    // Both end colours are included, so there are n - 1 steps. The test for a single colour avoids
    // dividing zero by zero. The caller must keep first + n within 256.
    for (int k = 0; k < n; ++k) p[size_t(first + k)] = Mix(a, b, n == 1 ? 0.0 : double(k) / (n - 1));
}

void Hair(Palette& p) {
    const Rgb6 hair[6] = {{4, 3, 2}, {14, 8, 4}, {24, 14, 6}, {52, 42, 20}, {44, 18, 6}, {40, 40, 40}};
    for (int k = 0; k < 6; ++k) p[size_t(10 + k)] = hair[k];
}

void Skins(Palette& p) {
    const Rgb6 tones[6] = {{60, 48, 40}, {56, 42, 32}, {48, 34, 22}, {42, 30, 18}, {32, 20, 12}, {20, 12, 8}};
    // Tone t takes the 11 indices from 156 + 11 * t, its factor falling from 1.08 to 0.38, so the
    // six tones fill 156 .. 221.
    for (int t = 0; t < 6; ++t)
        for (int s = 0; s < 11; ++s) p[size_t(156 + t * 11 + s)] = Scale(tones[t], 1.08 - s * 0.07);
}

void Stadium(Palette& p) {
    Ramp(p, 222, 5, {50, 50, 48}, {22, 22, 22}); // concrete
    const Rgb6 seats[5] = {{44, 8, 8}, {8, 14, 44}, {40, 40, 8}, {8, 36, 14}, {36, 36, 40}};
    // AddTextures in the stadium generator picks its seat colours from 227 .. 231 by number, so
    // their place matters beyond this palette.
    for (int k = 0; k < 5; ++k) p[size_t(227 + k)] = seats[k];
    p[232] = {40, 60, 63}; // menu colour: light cyan
    p[233] = {10, 10, 14}; // roof
    p[234] = {52, 52, 56}; // menu colour: light grey
    const Rgb6 boards[6] = {{63, 0, 0}, {0, 20, 63}, {63, 63, 0}, {0, 48, 0}, {63, 30, 0}, {48, 0, 48}};
    for (int k = 0; k < 6; ++k) p[size_t(235 + k)] = boards[k];
    const Rgb6 crowd[6] = {{30, 22, 16}, {50, 40, 30}, {20, 20, 34},
                           {44, 12, 12}, {16, 16, 16}, {56, 56, 56}};
    for (int k = 0; k < 6; ++k) p[size_t(241 + k)] = crowd[k];
    Ramp(p, 247, 4, {34, 48, 63}, {16, 28, 50}); // sky
    Ramp(p, 251, 4, {63, 63, 56}, {48, 48, 44}); // floodlights
}

// The blocks below meet without gaps or overlaps from 1 to 255, and index 0 stays black from the
// initialiser. Widening one block would overwrite its neighbour.
Palette Master() {
    Palette p{};
    const Rgb6 ui[9] = {{2, 2, 4},   {12, 12, 14}, {24, 24, 28}, {40, 40, 44}, {63, 56, 8},
                        {63, 44, 0}, {52, 8, 8},   {8, 44, 12},  {10, 20, 56}};
    for (int k = 0; k < 9; ++k) p[size_t(1 + k)] = ui[k];
    Hair(p);
    p[16] = {20, 34, 60};
    Ramp(p, 17, 15, {6, 18, 6}, {24, 46, 18}); // grass
    p[32] = {3, 8, 3};                         // shadow
    p[33] = {58, 60, 58};
    p[34] = {44, 46, 44};
    p[35] = {32, 34, 32};
    p[36] = {60, 58, 40};
    const Rgb6 misc[10] = {{30, 20, 10}, {63, 32, 4},  {34, 4, 4},   {4, 8, 30}, {56, 42, 32},
                           {40, 10, 50}, {12, 52, 58}, {63, 36, 44}, {4, 26, 8}, {6, 10, 24}};
    for (int k = 0; k < 10; ++k) p[size_t(37 + k)] = misc[k];
    // Thirteen greys from white at 47 to black at 59. CheckMatchPalettes requires each to be
    // darker than the one before, here and in the ramp from 91.
    for (int k = 0; k < 13; ++k) p[size_t(47 + k)] = Scale({63, 63, 63}, 1.0 - k / 12.0);
    // The kit ranges start as a plain grey and red kit; each match's kit palettes replace them.
    Ramp(p, 60, 31, {60, 60, 60}, {30, 4, 4});
    for (int k = 0; k < 13; ++k) p[size_t(91 + k)] = Scale({50, 56, 63}, 1.0 - k / 12.0);
    Ramp(p, 104, 52, {56, 56, 60}, {8, 8, 40});
    Skins(p);
    Stadium(p);
    p[255] = {63, 63, 63};
    return p;
}

Palette Highlight(const Palette& game) {
    Palette p = game;
    p[0] = {0, 0, 0};
    // The team sheets' bars are filled with colour 2.
    p[2] = {24, 58, 22};
    // These blocks fill 156 .. 221, exactly where Master put the skin tones, so the stadium's
    // colours from 222 on survive.
    Ramp(p, 156, 16, {2, 4, 12}, {26, 34, 52});  // panels
    Ramp(p, 172, 8, {6, 22, 8}, {20, 44, 18});   // pitch
    Ramp(p, 180, 8, {63, 34, 30}, {30, 2, 2});   // team A
    Ramp(p, 188, 8, {34, 44, 63}, {2, 8, 34});   // team B
    Ramp(p, 196, 8, {63, 60, 30}, {40, 26, 0});  // gold
    Ramp(p, 204, 8, {58, 58, 60}, {16, 16, 18}); // greys
    const Rgb6 misc[10] = {{63, 63, 63}, {63, 40, 0},  {40, 20, 56}, {10, 50, 58}, {50, 63, 40},
                           {63, 20, 50}, {30, 30, 30}, {20, 40, 63}, {63, 50, 50}, {8, 8, 8}};
    for (int k = 0; k < 10; ++k) p[size_t(212 + k)] = misc[k];
    return p;
}

std::vector<uint8_t> Bytes(const Palette& p) {
    std::vector<uint8_t> rgb;
    for (const Rgb6& c : p) {
        rgb.push_back(uint8_t(c.r));
        rgb.push_back(uint8_t(c.g));
        rgb.push_back(uint8_t(c.b));
    }
    return MakeRawPalette(rgb);
}

} // namespace

bool InKitRange(int i) {
    // In decimal these are 48 .. 58, 60 .. 102 and 104 .. 155. Colours 47, 59 and 103, the ends of
    // the two checked ramps, lie outside.
    return (i >= 0x30 && i <= 0x3a) || (i >= 0x3c && i <= 0x66) || (i >= 0x68 && i <= 0x9b);
}

bool SharedColour(int i) {
    return (i >= 1 && i <= 47) || (i >= 222 && i <= 255);
}

bool HighlightColour(int i) {
    // The gap 48 .. 155 is what a highlights picture may not use.
    return (i >= 0 && i <= 47) || (i >= 156 && i <= 255);
}

std::vector<MadeFile> MakeMatchPalettes() {
    const Palette master = Master();
    return {{"PALETTES\\ingame\\master.pal", Bytes(master)},
            {"PALETTES\\ingame\\skinhair.pal", Bytes(master)},
            {"PALETTES\\ingame\\stad.pal", Bytes(master)},
            {"miscgfx\\hilite\\hilight.pal", Bytes(Highlight(master))}};
}
