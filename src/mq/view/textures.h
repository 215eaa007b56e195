// The texture slots of the 3D view: every texture image of a match (stadium, ball, kits) sits in one
// table of slots, reached by slot number. Stadium and ball textures are named files shared through a
// name table, so one file is read once however many models name it. A texture image is the file as
// read: u16 height, u16 width, then width x height palette indices row by row.
//
// Every player, keeper and official wears kit textures of his own, chosen from his side's kit, his
// looks and his shirt number. The kit files paint the first side's colour ranges; the second side's
// copies are shifted into its own ranges, and the kit palettes put each side's colours there.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/bytes.h"

constexpr int32_t kTextureSlots = 10255;
constexpr int32_t kNormTextEntries = 1024;
constexpr int32_t kNormTextNameSize = 80;
constexpr int32_t kKitParts = 34;
// The columns of FigureKitTextures: the kit parts and three never filled.
constexpr int32_t kKitPartSlots = 37;
// Figures 0 .. 34 wear kits: the two squads and the three officials.
constexpr int32_t kKitFigures = 35;
// The shirt numbers with an overlay, B_NUM1 .. B_NUM16.
constexpr int32_t kShirtNumberOverlays = 16;

// Each slot owns its image's block; empty slots are null.
extern std::array<uint8_t*, kTextureSlots> TextureSlots;

struct NormTextEntry {
    char Name[kNormTextNameSize]; // the path as asked for; empty = free
    int16_t Slot;                 // -1 none
};
extern std::array<NormTextEntry, kNormTextEntries> NormTextTable;

// The kit parts the figure models name their textures by (texture name = part name + ".GFX"), each
// with its folder, kind and flags and the size its textures were found to have when loaded (0 until
// then). An entry without a name ends the table.
enum KitPartKind : int16_t {
    KIT_MISC = 0,
    KIT_SKIN = 1,
    KIT_SHINS = 2,
    KIT_SHIRT = 3,
    KIT_SHIRTTOP = 4,
    KIT_SHORTS = 5,
    KIT_LEFT_UPPER_ARM = 6,
    KIT_FACE = 9,
    KIT_RIGHT_UPPER_ARM = 10,
};
// Flags: the low byte a mask of figure groups (0x03 goalkeepers, 0x0c outfield players and officials);
// the second team's copy recoloured; the shirt number painted on.
constexpr uint16_t kKitGroupMaskBits = 0x00ff;
constexpr uint16_t kKitNumberBits = 0x0f00;
constexpr uint16_t kKitShirtNumber = 0x0200;
constexpr uint16_t kKitRecoloured = 0x1000;

struct KitPartTexture {
    const char* Name;
    const char* Folder;
    int16_t PartKind;
    uint16_t Flags;
    void (*Loader)(int32_t part, KitPartTexture* entry);
    uint16_t Width;
    uint16_t Height;
};
extern std::array<KitPartTexture, kKitParts + 1> KitPartTextures;

// Per figure: its group mask (0x03 the two goalkeepers, 0x0c everyone else) and its kit variant (0 the
// first team's keeper, 1 the first team, 2 the second team's keeper, 3 the second team, 4 officials).
extern const std::array<uint16_t, kKitFigures> FigureGroupMask;
extern const std::array<int16_t, kKitFigures> FigureKitVariant;

// Per figure and kit part, the slot of its texture (-1 none).
extern std::array<std::array<int16_t, kKitPartSlots>, kKitFigures> FigureKitTextures;

// A player's looks as the match record holds them: five u16 words, the reserved ones 0xFFFF.
struct PhysLook {
    uint16_t SkinColour;
    uint16_t HairColour;
    uint16_t Reserved1;
    uint16_t HairStyle;
    uint16_t Reserved2;
};

// The 40 kit palettes' names in colour order (colour = hue x 4 + shade).
extern const std::array<const char*, 40> KitPaletteNames;

// Ok when the bytes hold a whole image: four bytes of size and at least width x height texels.
ReadStatus CheckTextureImage(std::span<const uint8_t> file);

void TEXT_ClearTextures();
// Frees every loaded image and empties its slot.
void TEXT_FreeTextures();
int32_t TEXT_CreateTexture(const char* path);
uint8_t* TEXT_GetTexture(int32_t slot);
void KIT_GetTextureSize(int32_t slot, int32_t* width, int32_t* height);

void NORMTEXT_Clear();
int32_t NORMTEXT_LoadTexture(const char* path);
uint8_t* NORMTEXT_GetTexture(int32_t index);
void KIT_GetTextureSizeFromIndex(int32_t index, int32_t* width, int32_t* height);

// Kit textures.
void KIT_ClearFigureTextures();
// Every kit part through its loader, then each part's sizes checked and recorded.
void KIT_LoadAllTextures();
void KIT_LoadOneTexture(int32_t part, KitPartTexture* entry);
int32_t KITPLR_GetTextureIndexFromName(const char* name);
// Parts 0 .. 33; another ends the run.
void KITPLR_GetTextureSizeFromIndex(int32_t part, int32_t* width, int32_t* height);
// Null when the figure has no texture for the part.
uint8_t* KIT_GetFigureTexture(int32_t figure, int32_t part);
PhysLook KIT_GetPlayerPhysLook(int32_t figure);
// The shirt number of a player figure's record (0 .. 31), -1 for any other figure.
int32_t GetFigureShirtNumber(int32_t figure);
// The texture type 0 .. 63 of a figure for a part: its skin, its face, or its kit variant.
int32_t KIT_GetKitType(const KitPartTexture* entry, int32_t figure);
// The file of a part for a type, and the shirt-number overlay of a part; each in a buffer of its own
// that the next call overwrites.
const char* KIT_BuildFilename(int32_t type, const KitPartTexture* entry);
const char* KitBuildOverlayFilename(int32_t number, const KitPartTexture* entry);
// The kit file number of a part kind for a team (0 first, 1 second): that side's kit word + 1.
int32_t Kit_ReturnKit(int32_t partKind, int32_t team);
const char* ReturnSkinName(int32_t code);
const char* ReturnHairColName(int32_t code);
const char* ReturnHairLengthName(int32_t code);
// Every non-zero texel of the overlay file replaces the texture's; the two must be the same size.
void TEXT_ModifyTextureWithOverlay(int32_t slot, const char* path);
// Variants 2 and 3 (the second team's) shift the first team's kit colours into the second's ranges.
void TEXT_RecolourForTeam(int32_t slot, int32_t variant);

// Each side's kit colours into their palette ranges of the game palette, from "PALETTES\kits\...".
void LoadKitPalettes();
