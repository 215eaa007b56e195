// The 3D match's palettes: the master palette, the skin and hair ranges, the stadium's range and the
// highlights screen's palette, and the indices the generated pictures draw in. Indices 1 .. 47 and
// 222 .. 255 hold the same colours in the game and highlights palettes and lie outside the kit
// ranges, so what both screens show (glyphs, menu icons) is drawn in them; 156 .. 221 belong to the
// highlights screen alone.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mp {
constexpr uint8_t kBlack = 1;
constexpr uint8_t kDarkGrey = 2;
constexpr uint8_t kGrey = 3;
constexpr uint8_t kLightGrey = 4;
constexpr uint8_t kYellow = 5;
constexpr uint8_t kAmber = 6;
constexpr uint8_t kRed = 7;
constexpr uint8_t kGreen = 8;
constexpr uint8_t kBlue = 9;
constexpr uint8_t kLightBlue = 16;
constexpr uint8_t kGrassDark = 17; // 17 .. 31 dark to light
constexpr uint8_t kGrass = 20;
constexpr uint8_t kGrassStripe = 22;
constexpr uint8_t kGrassLight = 31;
constexpr uint8_t kShadow = 32;
constexpr uint8_t kLineWhite = 33;
constexpr uint8_t kLineGrey = 34;
constexpr uint8_t kCream = 36;
constexpr uint8_t kBrown = 37;
constexpr uint8_t kOrange = 38;
constexpr uint8_t kDarkRed = 39;
constexpr uint8_t kDarkBlue = 40;
constexpr uint8_t kSkin = 41;
constexpr uint8_t kPurple = 42;
constexpr uint8_t kCyan = 43;
constexpr uint8_t kPink = 44;
constexpr uint8_t kDarkGreen = 45;
constexpr uint8_t kNavy = 46;
constexpr uint8_t kWhite = 255;
// The highlights screen's own colours.
constexpr uint8_t kPanel = 156;    // 156 .. 171 dark to light navy
constexpr uint8_t kPitchHl = 172;  // 172 .. 179 greens
constexpr uint8_t kRedHl = 180;    // 180 .. 187 team A, light to dark
constexpr uint8_t kBlueHl = 188;   // 188 .. 195 team B, light to dark
constexpr uint8_t kGoldHl = 196;   // 196 .. 203
constexpr uint8_t kGreyHl = 204;   // 204 .. 211 light to dark
constexpr uint8_t kMenuCyan = 232; // readable over a darkened picture
constexpr uint8_t kMenuGrey = 234;
} // namespace mp

// The kit ranges that the kit palettes fill during a match.
bool InKitRange(int index);
// Indices whose colour is the same in the game and highlights palettes (1 .. 47, 222 .. 255).
bool SharedColour(int index);
// Indices the highlights palette sets (0 .. 47, 156 .. 255).
bool HighlightColour(int index);

struct MadeFile {
    std::string name; // as the game opens it
    std::vector<uint8_t> bytes;
};

// 768 bytes each: master, skinhair, stad, hilight.
std::vector<MadeFile> MakeMatchPalettes();
