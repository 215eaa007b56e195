// The human manager's tactics at a new game, the club colour ramps and the generic graphics.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Every custom tactic empty (entry 0's Row -1, nothing else changed); the human side plays the
// standard tactic of its club's formation and its manager's style, option 0.
void ResetCustomTactics();

// ---- Club colours and generic graphics ----

// 256 entries of three 6-bit components: 0 .. 63 the generic graphic's own palette, then club colour
// ramps 0, 1 and 2 of 64 entries each.
constexpr int kPaletteEntries = 256;
constexpr int kGenericPaletteEntries = 64;
constexpr uint32_t kGenericPaletteBytes = kGenericPaletteEntries * 3;
constexpr int kClubColourRamps = 3;
extern std::array<uint8_t, kPaletteEntries * 3> GfxGenPalette;

// Ramp s: from black to the colour over entries 64 + 64s .. 95 + 64s, then on to a light tint.
void SetClubColourRamp(int16_t s, uint8_t red, uint8_t green, uint8_t blue);
// Entries first .. last from colour 1 to colour 2, each a 6-bit component in bits 8k .. 8k + 5.
void PaletteRamp(uint8_t* palette, int16_t first, int16_t last, uint32_t colour1, uint32_t colour2);

struct GenericGraphic {
    const char* name;
    int16_t frames;
    int16_t width;
    int16_t height;
    uint8_t* pixels;  // width x height x frames palette indices, discardable
    uint8_t* palette; // the file's palette, discardable
};
constexpr int kGenericGraphics = 1;
constexpr int16_t kBallGraphic = 0;
extern std::array<GenericGraphic, kGenericGraphics> GenericGraphics;

// Loads "gfxgen\<name>.gfx" and its ".pal" when they are not in memory. A file that is not a whole
// GFX0 graphic of 1-byte pixels, or a palette shorter than 64 entries, ends the run.
GenericGraphic& GfxGenLoadGraphic(int16_t n);
// Draws the frame at (x, y) through the whole palette; palette entry 0 is transparent.
void GfxGenDrawGraphic(int16_t n, int16_t frame, int16_t x, int16_t y);
void FreeGenericGraphics();
