// The players' kits, drawn in code: every kit file the figures can ask for (each shirt design and the
// other parts' models of the kit tables, the keepers' kit 001 and the officials' 999), the skins and
// faces for every look, the boots and cards, the shirt-number overlays B_NUM1 .. 16 and the 40 kit
// palettes. A kit file paints the first side's colour ranges only: a shirt its design's colours (1, 2
// and 3 at 0x30, 0x3c, 0x48), shorts and socks the socks' colour (0x51), the keepers' shirts the
// keeper green (0x88); the second side's copies are shifted by the game. The officials' kit, the
// skins, faces, boots and cards and the numbers use fixed colours outside the kit ranges.
//
// Row 0 of a texture is the top of its part (a shirt's collar, the waistband, the top of a sock or of
// the head), column 0 its left as seen from outside.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mqdata/matchpalette.h"

struct KitTextureSize {
    int width, height;
};
// Every file of kit part 0 .. 33 has this size; the overlays have the shirt backs'.
KitTextureSize KitPartSize(int part);

// A texture file the game can ask for: its name as the game builds it, the kit part, and the kit file
// number (kit parts) or the skin or face type (skins and faces; 0 for the boots and cards).
struct KitTextureFile {
    std::string name;
    int part;
    int number;
};
// One entry per file, in part order: the kit files of every number the kit tables give (word + 1), 1
// where the keepers wear the part and 999 where the officials do, the four skins and the faces of
// every face type whose folder differs (the hair lengths "Normal" and "normal" share one).
std::vector<KitTextureFile> KitTextureFiles();
// "MODEL.OSM\overlays\numbers\B_NUM<n>.GFX".
std::string KitOverlayName(int number);
constexpr int kShirtNumbers = 16;

// The textures, the overlays and the palettes "PALETTES\kits\<name>.pal".
std::vector<MadeFile> MakeKits();

// The files in the open pak sets held to the rules above, then loaded by the game's own code for
// sides that between them wear every kit file and look: the faults found, empty when all holds.
std::vector<std::string> CheckKits(int* textures);
// 768 bytes each, 6-bit colours, every range the game reads running light to dark through the
// colour itself.
std::vector<std::string> CheckKitPalettes();

// The record's two sides dressed for the view: the home team's home kit and the away team's less
// clashing kit, shirts 1 .. 16 on both sides and looks that between them need every face the game
// has (so the most texture bytes a match can load). Nothing else of the record changes.
void DressViewRecord(uint8_t* info, int16_t homeTeam, int16_t awayTeam);
