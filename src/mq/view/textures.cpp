/*
 * Loads texture images from the pak file into one table of slots and hands them out by slot
 * number: shared images through a table of names, kit images through a grid of figure by kit part.
 * For the kits, KIT_LoadAllTextures runs each part's loader, which derives a type per figure from
 * the match record, builds a file name from it, loads the image, shifts the second side's colours
 * and paints shirt numbers. The name table and the figure grid hold only numbers; the slots own
 * the memory. The grid must be set to -1 before the kits load, and the match record must be in
 * place by then. Bad input mostly ends the run through FatalError, while the plain texture getters
 * answer null.
 */
#include "mq/view/textures.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "database/handover.h"
#include "mq/view/pcmisc.h"
#include "platform/debug.h"
#include "platform/memory.h"
#include "platform/pakfile.h"

// A null entry is what marks a slot as free. With 10255 slots every slot number fits the int16_t
// fields that the name table and the figure grid keep it in.
std::array<uint8_t*, kTextureSlots> TextureSlots{};
std::array<NormTextEntry, kNormTextEntries> NormTextTable{};

namespace {
constexpr const char* kMisc = "MODEL.OSM\\MISC";
constexpr const char* kSkins = "MODEL.OSM\\SKINS";
constexpr const char* kShins = "MODEL.OSM\\kits\\SHINS\\SHIN";
constexpr const char* kShirtTops = "MODEL.OSM\\kits\\shirttop\\stop";
constexpr const char* kUpperArms = "MODEL.OSM\\kits\\upparms\\uparm";
constexpr const char* kShorts = "MODEL.OSM\\kits\\shorts\\short";
constexpr const char* kShirts = "MODEL.OSM\\kits\\SHIRTS\\SHIRT";
constexpr const char* kKeeper = "MODEL.OSM\\kits\\keeper\\kit";
constexpr const char* kOverlays = "MODEL.OSM\\overlays\\numbers\\";

// Every entry starts with the same loader and a size of 0 x 0; KIT_LoadAllTextures fills in the
// size.
constexpr KitPartTexture Part(const char* name, const char* folder, int16_t kind, uint16_t flags) {
    return {name, folder, kind, flags, KIT_LoadOneTexture, 0, 0};
}
} // namespace

// An entry's position is the part number and also its column in FigureKitTextures, so reordering
// changes both. Flags combine: 0x120c is recoloured (0x1000), numbered (0x0200) and worn by group
// 0x0c. The nameless last entry stops the loop in KIT_LoadAllTextures.
std::array<KitPartTexture, kKitParts + 1> KitPartTextures = {{
    Part("shoe", kMisc, KIT_MISC, 0x00ff),
    Part("shoeb", kMisc, KIT_MISC, 0x00ff),
    Part("bbottom", kMisc, KIT_MISC, 0x00ff),
    Part("CARDred", kMisc, KIT_MISC, 0x00ff),
    Part("CARDyel", kMisc, KIT_MISC, 0x00ff),
    Part("forearm", kSkins, KIT_SKIN, 0x000c),
    Part("hand", kSkins, KIT_SKIN, 0x000c),
    Part("AllLeg", kSkins, KIT_SKIN, 0x00ff),
    Part("faceF", kSkins, KIT_FACE, 0x00ff),
    Part("faceb", kSkins, KIT_FACE, 0x00ff),
    Part("faceL", kSkins, KIT_FACE, 0x00ff),
    Part("neckb", kSkins, KIT_FACE, 0x00ff),
    Part("neckf", kSkins, KIT_FACE, 0x00ff),
    Part("necks", kSkins, KIT_FACE, 0x00ff),
    Part("AllShin", kShins, KIT_SHINS, 0x10ff),
    Part("shirttop", kShirtTops, KIT_SHIRTTOP, 0x100c),
    Part("uparml", kUpperArms, KIT_LEFT_UPPER_ARM, 0x100c),
    Part("sinsidel", kShorts, KIT_SHORTS, 0x10ff),
    Part("ssidel", kShorts, KIT_SHORTS, 0x10ff),
    Part("sback", kShorts, KIT_SHORTS, 0x10ff),
    Part("sfront", kShorts, KIT_SHORTS, 0x10ff),
    Part("shirtsr", kShirts, KIT_SHIRT, 0x100c),
    Part("shirtsl", kShirts, KIT_SHIRT, 0x100c),
    Part("shirtfr", kShirts, KIT_SHIRT, 0x100c),
    Part("shirtbac", kShirts, KIT_SHIRT, 0x120c),
    Part("uparmr", kUpperArms, KIT_RIGHT_UPPER_ARM, 0x100c),
    Part("sleve", kKeeper, KIT_SHIRT, 0x1003),
    Part("glove", kKeeper, KIT_SHIRT, 0x1003),
    Part("kshirtsr", kKeeper, KIT_SHIRT, 0x1003),
    Part("kshirtsl", kKeeper, KIT_SHIRT, 0x1003),
    Part("kshirtfr", kKeeper, KIT_SHIRT, 0x1003),
    Part("kshirtb", kKeeper, KIT_SHIRT, 0x1203),
    Part("kuparml", kKeeper, KIT_SHIRT, 0x1003),
    Part("kshirtt", kKeeper, KIT_SHIRT, 0x1003),
    {nullptr, nullptr, 0, 0, nullptr, 0, 0},
}};

// A figure wears a part when its mask and the part's flags share a bit: figure 16 (0x03) takes
// kshirtb (0x1203) but not shirtbac (0x120c), and figure 17 the reverse.
const std::array<uint16_t, kKitFigures> FigureGroupMask = [] {
    std::array<uint16_t, kKitFigures> m{};
    m.fill(0x0c);
    m[0] = m[16] = 0x03;
    return m;
}();

// Figure 5 gets 1, 16 gets 2, 20 gets 3 and 33 gets 4. These values serve as the kit type, so
// KIT_BuildFilename and TEXT_RecolourForTeam both depend on this numbering.
const std::array<int16_t, kKitFigures> FigureKitVariant = [] {
    std::array<int16_t, kKitFigures> v{};
    for (int f = 0; f < kKitFigures; ++f)
        v[size_t(f)] = f == 0 ? 0 : f < 16 ? 1 : f == 16 ? 2 : f < 32 ? 3 : 4;
    return v;
}();

// It starts as zeros, and 0 is a valid slot number, so KIT_ClearFigureTextures has to run before
// loading or unworn parts would seem to use slot 0.
std::array<std::array<int16_t, kKitPartSlots>, kKitFigures> FigureKitTextures{};

// LoadKitPalettes indexes this by the colour number in the kit words, so the order is part of the
// data format: 19 is GREEN4.
const std::array<const char*, 40> KitPaletteNames = {
    "BLACK1",  "BLACK2",  "BLACK3",  "BLACK4",  "BLUE1",   "BLUE2",   "BLUE3",   "BLUE4",
    "BROWN1",  "BROWN2",  "BROWN3",  "BROWN4",  "BURGAN1", "BURGAN2", "BURGAN3", "BURGAN4",
    "GREEN1",  "GREEN2",  "GREEN3",  "GREEN4",  "ORANGE1", "ORANGE2", "ORANGE3", "ORANGE4",
    "PURPLE1", "PURPLE2", "PURPLE3", "PURPLE4", "RED1",    "RED2",    "RED3",    "RED4",
    "WHITE1",  "WHITE2",  "WHITE3",  "WHITE4",  "YELLOW1", "YELLOW2", "YELLOW3", "YELLOW4",
};

ReadStatus CheckTextureImage(std::span<const uint8_t> file) {
    if (file.size() < 4) return ReadStatus::Truncated;
    // Widened to 64 bits before multiplying, since two 16-bit sizes can overflow an int and this
    // runs before the limit on each size.
    const uint64_t texels = uint64_t(GetU16LE(file.data())) * GetU16LE(file.data() + 2);
    if (texels == 0) return ReadStatus::BadCount;
    // The rasteriser reads the sizes as signed 16-bit numbers.
    if (GetU16LE(file.data()) > 0x7fff || GetU16LE(file.data() + 2) > 0x7fff) return ReadStatus::BadCount;
    // A 64 x 32 image needs 4 + 2048 = 2052 bytes. A longer file passes, and its extra bytes are
    // ignored.
    if (4 + texels > file.size()) return ReadStatus::Truncated;
    return ReadStatus::Ok;
}

// Forgets the images without freeing them, so it suits a table that holds none; loaded images go
// through TEXT_FreeTextures.
void TEXT_ClearTextures() {
    TextureSlots.fill(nullptr);
}

// The name table and the figure grid are left alone and still hold the old slot numbers, so they
// need NORMTEXT_Clear and KIT_ClearFigureTextures before anything is loaded again.
void TEXT_FreeTextures() {
    for (uint8_t*& slot : TextureSlots)
        if (slot != nullptr) FreeMem(&slot);
}

// Takes the lowest free slot and returns its number. The same path asked for twice is loaded
// twice; sharing is left to the callers, by name in NORMTEXT_LoadTexture and by type in
// KIT_LoadOneTexture.
int32_t TEXT_CreateTexture(const char* path) {
    int32_t slot = 0;
    while (slot < kTextureSlots && TextureSlots[size_t(slot)] != nullptr) ++slot;
    if (slot == kTextureSlots) ABORT("mq\\textures", "TEXT_CreateTexture(): too many textures created");
    // A reference to the slot itself, so the loader writes the block's address straight into the
    // table and FreeMem works on that same entry.
    uint8_t*& image = TextureSlots[size_t(slot)];
    const uint32_t size = LoadPakFile(path, &image, MemType::ManualFree);
    if (CheckTextureImage({image, size}) != ReadStatus::Ok) {
        FreeMem(&image);
        FatalError("Error: TEXT_CreateTexture(): '%s' is not a texture (%u bytes)\n", path,
                   static_cast<unsigned>(size));
    }
    return slot;
}

// An empty slot and a number out of range both give null, so the -1 of a figure without a part can
// be passed in as it is. Keep the slot number rather than the pointer across later loads, which
// may move the block.
uint8_t* TEXT_GetTexture(int32_t slot) {
    if (slot < 0 || slot >= kTextureSlots) return nullptr;
    return TextureSlots[size_t(slot)];
}

// Stricter than TEXT_GetTexture: a bad or empty slot is fatal. The file holds the height first,
// the reverse of the parameter order.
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

// Returns an index into the name table, not a slot; NORMTEXT_GetTexture and
// KIT_GetTextureSizeFromIndex take that index. Paths are compared without regard to case, so two
// spellings of one file share an entry.
int32_t NORMTEXT_LoadTexture(const char* path) {
    // At most 79 characters leave room for the terminator. A name cut short would not match its
    // own path again, and the file would be loaded anew at each request.
    if (std::strlen(path) >= size_t(kNormTextNameSize))
        FatalError("Error: NORMTEXT_LoadTexture(): texture name too long '%s'\n", path);
    int32_t free = -1;
    // The search runs on past the first free entry, so a name stored further along is still found
    // before anything is loaded.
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
    // The name is written only after the load, so an entry counts as used only once it has its
    // slot.
    e.Slot = int16_t(TEXT_CreateTexture(path));
    std::snprintf(e.Name, sizeof e.Name, "%s", path);
    return free;
}

namespace {
// Checks the index only. An entry cleared by NORMTEXT_Clear holds slot -1, which gives null from
// NORMTEXT_GetTexture but is fatal when its size is asked for.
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

// Matches names such as "shoe.GFX" without regard to case and returns the part number, which is
// also the column for KIT_GetFigureTexture.
int32_t KITPLR_GetTextureIndexFromName(const char* name) {
    for (int32_t part = 0; part < kKitParts; ++part) {
        char file[32];
        std::snprintf(file, sizeof file, "%s.GFX", KitPartTextures[size_t(part)].Name);
        if (strcasecmp(file, name) == 0) return part;
    }
    FatalError("Error: KITPLR_GetTextureIndexFromName(): cannot find '%s' texture in list\n", name);
}

// The sizes read 0 until KIT_LoadAllTextures has recorded them.
void KITPLR_GetTextureSizeFromIndex(int32_t part, int32_t* width, int32_t* height) {
    // The table holds parts 0 .. 33 only.
    if (part < 0 || part >= kKitParts)
        FatalError("Error: KITPLR_GetTextureSizeFromIndex(): invalid index %d\n", part);
    *width = KitPartTextures[size_t(part)].Width;
    *height = KitPartTextures[size_t(part)].Height;
}

// ---- Kit textures ----

namespace {

// Room for every type: a face's is the largest, at most 3 + 12 + 32 = 47.
constexpr int32_t kKitTypes = 64;
// Figures below this belong to the squads, 16 to a side, and have player records; those from here
// on have none.
constexpr int32_t kOfficialFirst = 32;
constexpr int32_t kKeeperKitNumber = 1;
constexpr int32_t kOfficialKitNumber = 999;
// Gives skin code 3, hair colour 8 and hair length 16, so the officials' face type is 27.
constexpr PhysLook kOfficialLook = {0, 2, 0, 4, 180};

// Reads one of the 16-bit words in a side's kit record. The cast makes 0xFFFF come out as -1,
// which the range check in LoadKitPalettes catches.
int16_t KitWord(int32_t team, int32_t word) {
    return int16_t(GetU16LE(GetTeamInfo(GetEnterGameInfo(), team) + kTeamKit + 2 * size_t(word)));
}

void CheckFigure(int32_t figure) {
    if (figure < 0 || figure >= kKitFigures)
        FatalError("Error: KIT_GetPlayerPhysLook(): player number %d out of range\n", figure);
}

// The looks' codes, each a part of a face type: skin 0 .. 3, hair colour 0, 4, 8, 12, length 0, 16, 32.
int32_t SkinCode(uint16_t skinColour) {
    // Values past the table fall back to 3, so any record still leads to one of the four skin
    // folders.
    static constexpr int32_t kCodes[7] = {3, 0, 3, 3, 2, 1, 2};
    return skinColour < 7 ? kCodes[skinColour] : 3;
}
int32_t HairColourCode(uint16_t hairColour) {
    static constexpr int32_t kCodes[4] = {4, 12, 8, 0};
    return hairColour < 4 ? kCodes[hairColour] : 0;
}
int32_t HairLengthCode(uint16_t hairStyle) {
    // The order of the tests matters: 4 is taken out before the test for up to 6, so 3, 5 and 6
    // give 32, while 4 and anything above 6 give 16.
    if (hairStyle <= 2) return 0;
    if (hairStyle == 4) return 16;
    if (hairStyle <= 6) return 32;
    return 16;
}

// The image a slot holds, with its texel count, or the size's fatal message.
uint8_t* SlotImage(int32_t slot, uint32_t* texels) {
    int32_t w = 0, h = 0;
    // This ends the run for a bad or empty slot, so the table access below is in range. The
    // pointer returned is to the four size bytes; callers add 4 to reach the texels.
    KIT_GetTextureSize(slot, &w, &h);
    *texels = uint32_t(w) * uint32_t(h);
    return TextureSlots[size_t(slot)];
}

int32_t CreateKitTexture(int32_t type, const KitPartTexture* entry) {
    const int32_t slot = TEXT_CreateTexture(KIT_BuildFilename(type, entry));
    // The flag is needed because the type is a kit variant only for kit parts: skin and face types
    // can also be 2 or 3, and their colours must not be shifted.
    if ((entry->Flags & kKitRecoloured) != 0) TEXT_RecolourForTeam(slot, type);
    return slot;
}

} // namespace

void KIT_ClearFigureTextures() {
    for (auto& figure : FigureKitTextures) figure.fill(-1);
}

// Loads part by part and then compares the sizes over all figures, because only one width and
// height is kept per part.
void KIT_LoadAllTextures() {
    for (int32_t part = 0; KitPartTextures[size_t(part)].Name != nullptr; ++part) {
        KitPartTexture& e = KitPartTextures[size_t(part)];
        e.Loader(part, &e);
        int32_t firstW = -1, firstH = -1;
        for (int32_t f = 0; f < kKitFigures; ++f) {
            const int16_t slot = FigureKitTextures[size_t(f)][size_t(part)];
            // Figures outside the part's groups have no texture and take no part in the
            // comparison.
            if (slot == -1) continue;
            int32_t w = 0, h = 0;
            KIT_GetTextureSize(slot, &w, &h);
            if (firstW < 0) {
                firstW = w;
                firstH = h;
            } else if (w != firstW || h != firstH) {
                FatalError("Error: KITPLR_GetTextureSizeFromIndex(): Error in texture sizes for '%s' %d\n"
                           "       found size %dx%d and %dx%d\n",
                           e.Name, part, w, h, firstW, firstH);
            }
        }
        // No figure wears the part, so there is no size to record for it.
        if (firstW < 0)
            FatalError("Error: KITPLR_GetTextureSizeFromIndex(): failed to find a texture '%s' %d loaded\n",
                       e.Name, part);
        e.Width = uint16_t(firstW);
        e.Height = uint16_t(firstH);
    }
}

void KIT_LoadOneTexture(int32_t part, KitPartTexture* entry) {
    if (part < 0 || part >= kKitPartSlots) FatalError("Error: KIT_LoadOneTexture(): invalid part %d\n", part);
    // Made afresh for each part: it maps a type to the slot already loaded, so a whole side's
    // shorts cost one image.
    std::array<int16_t, kKitTypes> cache;
    cache.fill(-1);
    for (int32_t f = 0; f < kKitFigures; ++f) {
        if ((FigureGroupMask[size_t(f)] & entry->Flags) == 0) continue;
        const int32_t type = KIT_GetKitType(entry, f);
        if (type < 0 || type >= kKitTypes)
            FatalError("Error: KIT_LoadOneTexture(): type out of range: %d\n", type);
        // Only the shirt backs, shirtbac and kshirtb, carry number bits. Figure 20 with shirt 9
        // gets type 3 and number 9, hence a back of its own with B_NUM9 painted on it.
        int32_t number = (entry->Flags & kKitNumberBits) != 0 && entry->PartKind == KIT_SHIRT
                             ? GetFigureShirtNumber(f)
                             : -1;
        // Only shirts 1 .. 16 have a number to paint: a slot nobody fills (shirt 0) wears a plain back
        // rather than stop the match for want of a file.
        if (number < 1 || number > kShirtNumberOverlays) number = -1;
        int16_t& slot = FigureKitTextures[size_t(f)][size_t(part)];
        if (number == -1) {
            // Figures of one type share the texture.
            if (cache[size_t(type)] == -1) cache[size_t(type)] = int16_t(CreateKitTexture(type, entry));
            slot = cache[size_t(type)];
        } else {
            // A numbered back bypasses the cache, since painting on a shared image would put the
            // number on every figure of that type.
            slot = int16_t(CreateKitTexture(type, entry));
            // Painted after the recolouring inside CreateKitTexture, so the overlay's colour
            // indices stay as they are in its file.
            TEXT_ModifyTextureWithOverlay(slot, KitBuildOverlayFilename(number, entry));
        }
    }
}

uint8_t* KIT_GetFigureTexture(int32_t figure, int32_t part) {
    if (figure < 0 || figure >= kKitFigures || part < 0 || part >= kKitPartSlots) return nullptr;
    return TEXT_GetTexture(FigureKitTextures[size_t(figure)][size_t(part)]);
}

PhysLook KIT_GetPlayerPhysLook(int32_t figure) {
    CheckFigure(figure);
    if (figure >= kOfficialFirst) return kOfficialLook;
    // Figure 20 is player 4 of side 1.
    const uint8_t* look = GetPlayerInfo(GetEnterGameInfo(), figure / 16, figure % 16) + kPlayerInfoLook;
    return {GetU16LE(look), GetU16LE(look + 2), GetU16LE(look + 4), GetU16LE(look + 6), GetU16LE(look + 8)};
}

// Officials get -1 here rather than a fatal error, and KIT_LoadOneTexture takes that as a plain
// back.
int32_t GetFigureShirtNumber(int32_t figure) {
    if (figure < 0 || figure >= kOfficialFirst) return -1;
    return GetPlayerInfoStat(GetPlayerInfo(GetEnterGameInfo(), figure / 16, figure % 16), PlayerStat::Shirt);
}

int32_t KIT_GetKitType(const KitPartTexture* entry, int32_t figure) {
    switch (entry->PartKind) {
        case KIT_MISC: return 0;
        case KIT_SKIN: return SkinCode(KIT_GetPlayerPhysLook(figure).SkinColour);
        case KIT_SHINS:
        case KIT_SHIRT:
        case KIT_SHIRTTOP:
        case KIT_SHORTS:
        case KIT_LEFT_UPPER_ARM:
        // The variant table is indexed directly, so the figure is checked first; the skin and face
        // cases get the same check inside KIT_GetPlayerPhysLook.
        case KIT_RIGHT_UPPER_ARM: CheckFigure(figure); return FigureKitVariant[size_t(figure)];
        case KIT_FACE: {
            const PhysLook look = KIT_GetPlayerPhysLook(figure);
            const int32_t skin = SkinCode(look.SkinColour);
            // For these two skins the hair in the record is ignored: adding 16 fixes length code
            // 16 and colour code 0, so skin 2 is always type 18.
            if (skin == 1 || skin == 2) return skin + 16;
            // The three codes occupy separate bits, which KIT_BuildFilename masks apart again:
            // skin 3, hair colour 12 and length 0 make 15, the face in White\faces\Short\ginger.
            return skin + HairColourCode(look.HairColour) + HairLengthCode(look.HairStyle);
        }
        default: FatalError("ERROR: KIT_GetKitType(): `default case hit'");
    }
}

const char* KIT_BuildFilename(int32_t type, const KitPartTexture* entry) {
    static char name[160];
    char folder[96];
    switch (entry->PartKind) {
        case KIT_MISC: std::snprintf(name, sizeof name, "%s\\%s.GFX", entry->Folder, entry->Name); break;
        case KIT_SKIN:
            std::snprintf(folder, sizeof folder, "%s\\skin", ReturnSkinName(type & 3));
            std::snprintf(name, sizeof name, "%s\\%s\\%s.GFX", entry->Folder, folder, entry->Name);
            break;
        case KIT_FACE:
            std::snprintf(folder, sizeof folder, "%s\\faces\\%s\\%s", ReturnSkinName(type & 3),
                          ReturnHairLengthName(type & 0x30), ReturnHairColName(type & 0x0c));
            std::snprintf(name, sizeof name, "%s\\%s\\%s.GFX", entry->Folder, folder, entry->Name);
            break;
        case KIT_SHINS:
        case KIT_SHIRT:
        case KIT_SHIRTTOP:
        case KIT_SHORTS:
        case KIT_LEFT_UPPER_ARM:
        case KIT_RIGHT_UPPER_ARM: {
            int32_t number = 0;
            switch (type) {
                case 0:
                // Both keepers wear the same kit file; the second side's copy differs only through
                // the recolouring for type 2.
                case 2: number = kKeeperKitNumber; break;
                case 1: number = Kit_ReturnKit(entry->PartKind, 0); break;
                case 3: number = Kit_ReturnKit(entry->PartKind, 1); break;
                case 4: number = kOfficialKitNumber; break;
                default: FatalError("ERROR: BuildFilename type = %d", type);
            }
            // Both upper arms wear the left arm's file.
            const bool arm = entry->PartKind == KIT_LEFT_UPPER_ARM || entry->PartKind == KIT_RIGHT_UPPER_ARM;
            // The folder constants end in the start of a directory name, which the three-digit
            // number completes: SHIRT with kit 7 becomes SHIRT007.
            std::snprintf(name, sizeof name, "%s%03d\\%s.GFX", entry->Folder, number,
                          arm ? "uparml" : entry->Name);
            break;
        }
        default: FatalError("ERROR: KIT_BuildFilename `default case hit'");
    }
    return name;
}

const char* KitBuildOverlayFilename(int32_t number, const KitPartTexture* entry) {
    static char name[96];
    if (entry->PartKind != KIT_SHIRT) FatalError("ERROR: KIT_BuildOverlayFilename `default case hit'");
    // The kind alone is not enough, since most shirt parts, such as sleeves and fronts, have no
    // number flag.
    if ((entry->Flags & kKitShirtNumber) == 0)
        FatalError("Error: KitBuildOverlayFilename(): can't build shirt overlay name\n");
    std::snprintf(name, sizeof name, "%sB_NUM%d.GFX", kOverlays, number);
    return name;
}

// The kit words follow their own order, not that of KitPartKind. The right arm has a word of its
// own, so its kit number can differ from the left's even though both use the file uparml.
int32_t Kit_ReturnKit(int32_t partKind, int32_t team) {
    int32_t word = 0;
    switch (partKind) {
        case KIT_SHINS: word = 6; break;
        case KIT_SHIRT: word = 1; break;
        case KIT_SHIRTTOP: word = 0; break;
        case KIT_SHORTS: word = 4; break;
        case KIT_LEFT_UPPER_ARM: word = 2; break;
        case KIT_RIGHT_UPPER_ARM: word = 3; break;
        default: FatalError("ERROR: Kit_ReturnKit %d kitpart not found", partKind);
    }
    // The words count kits from 0 and the folders from 1: a shins word of 4 leads to SHIN005.
    return KitWord(team, word) + 1;
}

const char* ReturnSkinName(int32_t code) {
    switch (code) {
        case 0: return "Latin";
        case 1: return "Dafrican";
        case 2: return "WestInd";
        case 3: return "White";
        default: FatalError("ERROR: ReturnSkinName default case hit!");
    }
}

// The codes go up in fours because they are bits 2 and 3 of a face type, passed in without
// shifting.
const char* ReturnHairColName(int32_t code) {
    switch (code) {
        case 0: return "black";
        case 4: return "blonde";
        case 8: return "brown";
        case 12: return "ginger";
        default: FatalError("ERROR: ReturnHairColName default case hit!");
    }
}

// The codes are bits 4 and 5 of a face type. The value 48 would be fatal, but HairLengthCode does
// not produce it.
const char* ReturnHairLengthName(int32_t code) {
    switch (code) {
        case 0: return "Short";
        case 16: return "Normal";
        case 32: return "normal";
        default: FatalError("ERROR: ReturnHairLengthName default case hit!");
    }
}

// Changes the slot's image in place, so the slot must not be shared between figures.
void TEXT_ModifyTextureWithOverlay(int32_t slot, const char* path) {
    uint8_t* overlay = nullptr;
    const uint32_t size = LoadPakFile(path, &overlay, MemType::ManualFree);
    if (CheckTextureImage({overlay, size}) != ReadStatus::Ok) {
        FreeMem(&overlay);
        FatalError("Error: TEXT_ModifyTextureWithOverlay(): '%s' is not a texture (%u bytes)\n", path,
                   static_cast<unsigned>(size));
    }
    // The overlay's block may have moved the texture's: read it through its slot from here on.
    int32_t w = 0, h = 0;
    KIT_GetTextureSize(slot, &w, &h);
    const int32_t overlayH = GetU16LE(overlay), overlayW = GetU16LE(overlay + 2);
    // Texels are copied by position in the block, so equal counts are not enough: a different
    // width would shift every row.
    if (overlayH != h || overlayW != w) {
        FreeMem(&overlay);
        FatalError("Error: TEXT_ModifyTextureWithOverlay sizes dont match Source:%dx%d, Dest:%dx%d", overlayH,
                   overlayW, h, w);
    }
    uint8_t* texels = TextureSlots[size_t(slot)] + 4;
    const uint8_t* top = overlay + 4;
    const uint32_t count = uint32_t(w) * uint32_t(h);
    for (uint32_t i = 0; i < count; ++i)
        if (top[i] != 0) texels[i] = top[i];
    FreeMem(&overlay);
}

void TEXT_RecolourForTeam(int32_t slot, int32_t variant) {
    // Variants 0, 1 and 4 keep the colour indices of the file.
    if (variant != 2 && variant != 3) return;
    uint32_t count = 0;
    uint8_t* texels = SlotImage(slot, &count) + 4;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t p = texels[i];
        // The four kit ranges move up by 0x2c as one block, so 0x30 becomes 0x5c and 0x5b becomes
        // 0x87. For the second keeper, 0x88 .. 0x8f also move up to 0x90 .. 0x97.
        if (p >= 0x30 && p <= 0x5b)
            texels[i] = uint8_t(p + 0x2c);
        else if (variant == 2 && p >= 0x88 && p <= 0x8f)
            texels[i] = uint8_t(p + 8);
    }
}

void LoadKitPalettes() {
    // Entries first .. last of the game palette are filled from the colour's palette file,
    // starting at its entry fileStart.
    struct Range {
        int32_t team, word; // team -1: a fixed colour, held in word
        int first, last, fileStart;
    };
    static constexpr int32_t kKeeperGreen = 19;
    // The second side's first four rows lie 0x2c above the first side's, matching the shift in
    // TEXT_RecolourForTeam; change one and the other must follow. Both sides use the same
    // fileStart, so one palette file serves either side. The two keeper rows also read the same
    // entries, giving both keepers the same green.
    static constexpr Range kRanges[] = {
        {0, 8, 0x30, 0x3a, 0x30},
        {0, 9, 0x3c, 0x47, 0x3c},
        {0, 10, 0x48, 0x50, 0x48},
        {0, 12, 0x51, 0x5b, 0x51},
        {0, 12, 0x98, 0x99, 0x98},
        {1, 8, 0x5c, 0x66, 0x30},
        {1, 9, 0x68, 0x73, 0x3c},
        {1, 10, 0x74, 0x7c, 0x48},
        {1, 12, 0x7d, 0x87, 0x51},
        {1, 12, 0x9a, 0x9b, 0x98},
        {-1, kKeeperGreen, 0x88, 0x8f, 0x30},
        {-1, kKeeperGreen, 0x90, 0x97, 0x30},
    };
    for (const Range& r : kRanges) {
        // A fixed colour is taken from the row itself, any other from the side's kit word, so kit
        // word 8 holding 5 selects BLUE2 for that side's first range.
        const int32_t colour = r.team < 0 ? r.word : KitWord(r.team, r.word);
        // The kit comes with the match record, which a replay file carries.
        if (colour < 0 || colour >= int32_t(KitPaletteNames.size()))
            FatalError("Error: LoadKitPalettes(): team %d kit word %d holds colour %d, not 0..39\n", r.team,
                       r.word, colour);
        char name[48];
        std::snprintf(name, sizeof name, "PALETTES\\kits\\%s", KitPaletteNames[size_t(colour)]);
        LoadPaletteRange(name, r.first, r.last, r.fileStart, GamePalette.data());
    }
}
