#include "mq/view/textures.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "platform/debug.h"
#include "platform/memory.h"
#include "platform/pakfile.h"

std::array<uint8_t*, kTextureSlots> TextureSlots{};
std::array<NormTextEntry, kNormTextEntries> NormTextTable{};

std::array<KitPartTexture, kKitParts> KitPartTextures = {{
    {"shoe", 0, 0},     {"shoeb", 0, 0},   {"bbottom", 0, 0},  {"CARDred", 0, 0},  {"CARDyel", 0, 0},
    {"forearm", 0, 0},  {"hand", 0, 0},    {"AllLeg", 0, 0},   {"faceF", 0, 0},    {"faceb", 0, 0},
    {"faceL", 0, 0},    {"neckb", 0, 0},   {"neckf", 0, 0},    {"necks", 0, 0},    {"AllShin", 0, 0},
    {"shirttop", 0, 0}, {"uparml", 0, 0},  {"sinsidel", 0, 0}, {"ssidel", 0, 0},   {"sback", 0, 0},
    {"sfront", 0, 0},   {"shirtsr", 0, 0}, {"shirtsl", 0, 0},  {"shirtfr", 0, 0},  {"shirtbac", 0, 0},
    {"uparmr", 0, 0},   {"sleve", 0, 0},   {"glove", 0, 0},    {"kshirtsr", 0, 0}, {"kshirtsl", 0, 0},
    {"kshirtfr", 0, 0}, {"kshirtb", 0, 0}, {"kuparml", 0, 0},  {"kshirtt", 0, 0},
}};

ReadStatus CheckTextureImage(std::span<const uint8_t> file) {
    if (file.size() < 4) return ReadStatus::Truncated;
    const uint64_t texels = uint64_t(GetU16LE(file.data())) * GetU16LE(file.data() + 2);
    if (texels == 0) return ReadStatus::BadCount;
    // The rasteriser reads the sizes as signed 16-bit numbers.
    if (GetU16LE(file.data()) > 0x7fff || GetU16LE(file.data() + 2) > 0x7fff) return ReadStatus::BadCount;
    if (4 + texels > file.size()) return ReadStatus::Truncated;
    return ReadStatus::Ok;
}

void TEXT_ClearTextures() {
    TextureSlots.fill(nullptr);
}

void TEXT_FreeTextures() {
    for (uint8_t*& slot : TextureSlots)
        if (slot != nullptr) FreeMem(&slot);
}

int32_t TEXT_CreateTexture(const char* path) {
    int32_t slot = 0;
    while (slot < kTextureSlots && TextureSlots[size_t(slot)] != nullptr) ++slot;
    if (slot == kTextureSlots) ABORT("mq\\textures", "TEXT_CreateTexture(): too many textures created");
    uint8_t*& image = TextureSlots[size_t(slot)];
    const uint32_t size = LoadPakFile(path, &image, MemType::ManualFree);
    if (CheckTextureImage({image, size}) != ReadStatus::Ok) {
        FreeMem(&image);
        FatalError("Error: TEXT_CreateTexture(): '%s' is not a texture (%u bytes)\n", path,
                   static_cast<unsigned>(size));
    }
    return slot;
}

uint8_t* TEXT_GetTexture(int32_t slot) {
    if (slot < 0 || slot >= kTextureSlots) return nullptr;
    return TextureSlots[size_t(slot)];
}

void KIT_GetTextureSize(int32_t slot, int32_t* width, int32_t* height) {
    if (slot < 0 || slot >= kTextureSlots)
        FatalError("Error: KIT_GetTextureSize(): invalid texture number - %d\n", slot);
    const uint8_t* image = TextureSlots[size_t(slot)];
    if (image == nullptr) FatalError("Error: KIT_GetTextureSize(): texture no %d not loaded\n", slot);
    *height = GetU16LE(image);
    *width = GetU16LE(image + 2);
}

void NORMTEXT_Clear() {
    for (NormTextEntry& e : NormTextTable) {
        e.Name[0] = '\0';
        e.Slot = -1;
    }
}

int32_t NORMTEXT_LoadTexture(const char* path) {
    if (std::strlen(path) >= size_t(kNormTextNameSize))
        FatalError("Error: NORMTEXT_LoadTexture(): texture name too long '%s'\n", path);
    int32_t free = -1;
    for (int32_t i = 0; i < kNormTextEntries; ++i) {
        const NormTextEntry& e = NormTextTable[size_t(i)];
        if (e.Name[0] == '\0') {
            if (free < 0) free = i;
        } else if (strcasecmp(e.Name, path) == 0) {
            return i;
        }
    }
    if (free < 0) FatalError("ERROR:NORMTEXT_LoadTexture MAX Textures reached\n");
    NormTextEntry& e = NormTextTable[size_t(free)];
    e.Slot = int16_t(TEXT_CreateTexture(path));
    std::snprintf(e.Name, sizeof e.Name, "%s", path);
    return free;
}

namespace {
const NormTextEntry& CheckedEntry(int32_t index) {
    if (index < 0 || index >= kNormTextEntries)
        FatalError("Error: KIT_GetTextureSizeFromIndex(): invalid index %d\n", index);
    return NormTextTable[size_t(index)];
}
} // namespace

uint8_t* NORMTEXT_GetTexture(int32_t index) {
    return TEXT_GetTexture(CheckedEntry(index).Slot);
}

void KIT_GetTextureSizeFromIndex(int32_t index, int32_t* width, int32_t* height) {
    KIT_GetTextureSize(CheckedEntry(index).Slot, width, height);
}

int32_t KITPLR_GetTextureIndexFromName(const char* name) {
    for (int32_t part = 0; part < kKitParts; ++part) {
        char file[32];
        std::snprintf(file, sizeof file, "%s.GFX", KitPartTextures[size_t(part)].Name);
        if (strcasecmp(file, name) == 0) return part;
    }
    FatalError("Error: KITPLR_GetTextureIndexFromName(): cannot find '%s' texture in list\n", name);
}

void KITPLR_GetTextureSizeFromIndex(int32_t part, int32_t* width, int32_t* height) {
    if (part < 0 || part >= kKitPartIndexLimit)
        FatalError("Error: KITPLR_GetTextureSizeFromIndex(): invalid index %d\n", part);
    if (part >= kKitParts) {
        *width = *height = 0;
        return;
    }
    *width = KitPartTextures[size_t(part)].Width;
    *height = KitPartTextures[size_t(part)].Height;
}
