// The texture slots of the 3D view: every texture image of a match (stadium, ball, kits) sits in one
// table of slots, reached by slot number. Stadium and ball textures are named files shared through a
// name table, so one file is read once however many models name it. A texture image is the file as
// read: u16 height, u16 width, then width x height palette indices row by row.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/bytes.h"

constexpr int32_t kTextureSlots = 10255;
constexpr int32_t kNormTextEntries = 1024;
constexpr int32_t kNormTextNameSize = 80;
constexpr int32_t kKitParts = 34;
constexpr int32_t kKitPartIndexLimit = 37;

// Each slot owns its image's block; empty slots are null.
extern std::array<uint8_t*, kTextureSlots> TextureSlots;

struct NormTextEntry {
    char Name[kNormTextNameSize]; // the path as asked for; empty = free
    int16_t Slot;                 // -1 none
};
extern std::array<NormTextEntry, kNormTextEntries> NormTextTable;

// The kit parts the figure models name their textures by, with the size found when they are loaded
// (0 until then).
struct KitPartTexture {
    const char* Name;
    uint16_t Width;
    uint16_t Height;
};
extern std::array<KitPartTexture, kKitParts> KitPartTextures;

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

int32_t KITPLR_GetTextureIndexFromName(const char* name);
void KITPLR_GetTextureSizeFromIndex(int32_t part, int32_t* width, int32_t* height);
