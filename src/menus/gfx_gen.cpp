#include "menus/gfx_gen.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "database/bitfield.h"
#include "database/funcs.h"
#include "menus/machine.h"
#include "menus/menupc.h"
#include "platform/colconv.h"
#include "platform/debug.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "platform/timerint.h"
#include "query/matchchoices.h"
#include "query/records.h"
#include "query/teamsheet.h"
#include "season/humanclub.h"

const char* TacticRecordFault(const TacticRecord& tactic, int* entry) {
    for (int e = 0; e < kTacticEntries; ++e) {
        *entry = e;
        const uint8_t* at = tactic.data() + kTacticEntrySize * static_cast<size_t>(e);
        const auto word = [at](size_t field) { return static_cast<int16_t>(LoadU16(at + field)); };
        const auto onGrid = [](int16_t row, int16_t column) {
            return row >= 0 && row < kTacticGridRows && column >= 0 && column < kTacticGridColumns;
        };
        if (!onGrid(word(kTacticRow), word(kTacticColumn))) return "stands off the grid";
        if (!onGrid(word(kTacticRunRow), word(kTacticRunColumn))) return "runs off the grid";
        if (at[kTacticColumnBand] > (kTacticGridColumns - 1) / 3 ||
            (at[kTacticRowBand] & 0x0F) > (kTacticGridRows - 1) / 3)
            return "has a band off the grid";
        const uint8_t feed = at[kTacticFeed] & kTacticNoFeed;
        if (feed != kTacticNoFeed && feed >= kTacticEntries) return "feeds no team-mate";
        if (at[kTacticShootOnSight] > 1 || at[kTacticLongBall] > 1 || at[kTacticCross] > 1)
            return "has a habit other than 0 or 1";
    }
    return nullptr;
}

void GetComputerTactics(TacticRecord& destination, int16_t tactic) {
    if (tactic < 0 || tactic >= kStandardTactics)
        FatalError("Invalid formation requested in GetComputerTactics()");
    PakFileEntry* file = PakOpenFile(kTacticsFileName);
    const uint32_t size = PakFileSize(file);
    if (size != kTacticsFileSize)
        FatalError("Error: GetComputerTactics(): '%s' is %u bytes, not %u (%d tactics of %u)\n",
                   kTacticsFileName, size, kTacticsFileSize, kStandardTactics,
                   static_cast<unsigned>(kTacticRecordSize));
    PakReadFile(destination.data(), static_cast<uint32_t>(tactic) * kTacticRecordSize, kTacticRecordSize,
                file);
    PakCloseFile(file);
    // The engines would play a place off the grid at some other place, or not at all.
    int entry = 0;
    if (const char* fault = TacticRecordFault(destination, &entry))
        FatalError("Error: GetComputerTactics(): tactic %d of '%s' is corrupt: shirt %d %s\n", tactic,
                   kTacticsFileName, entry + 1, fault);
}

namespace {

constexpr std::array<int16_t, kFormationCount> kFormationTexts = {267, 268, 269, 270, 271, 272, 583, 584};
constexpr std::array<int16_t, kTacticStyles> kStyleTexts = {702, 703, 704, 705, 706,  707,
                                                            708, 709, 710, 711, 1305, 1306};
constexpr std::array<int16_t, kCustomTacticCount> kCustomTexts = {1302, 1303, 1304, 1320, 1321, 1322,
                                                                  1323, 1324, 1325, 1326, 1327, 1329};
TacticRecord g_tacticBuffer{};

void CheckTacticNumber(int16_t tactic, const char* caller) {
    if (tactic < 0 || tactic > kLastTacticNumber)
        FatalError("Error: %s(): invalid tactic %d\n", caller, tactic);
}

} // namespace

int16_t FormationName(int16_t tactic) {
    CheckTacticNumber(tactic, "FormationName");
    if (tactic >= kFirstCustomTactic) return kCustomTexts[size_t(tactic - kFirstCustomTactic)];
    return kFormationTexts[size_t(tactic / kTacticStyles)];
}

int16_t TacticName(int16_t tactic) {
    CheckTacticNumber(tactic, "TacticName");
    if (tactic >= kFirstCustomTactic) return -1;
    return kStyleTexts[size_t(tactic % kTacticStyles)];
}

TacticRecord* GetTactic(int16_t tactic) {
    CheckTacticNumber(tactic, "GetTactic");
    if (tactic >= kFirstCustomTactic) return &CustomTactics[size_t(tactic - kFirstCustomTactic)];
    GetComputerTactics(g_tacticBuffer, tactic);
    return &g_tacticBuffer;
}

bool CustomTacticEmpty(const TacticRecord& tactic) {
    return int16_t(LoadU16(tactic.data() + kTacticRow)) == -1;
}

void ResetCustomTactics() {
    for (TacticRecord& t : CustomTactics) StoreU16(t.data() + kTacticRow, 0xFFFF);
    // The standard tactic of the club's formation in its manager's style, as the Office names a
    // computer club's.
    const int16_t club = TBX_FindHumanClub(1);
    int16_t formation = 0, style = 0;
    if (club >= 0) {
        formation = std::clamp<int16_t>(TBX_GetFormation(club), 0, kFormationCount - 1);
        style = std::clamp<int16_t>(TBX_GetManagerStyle(TBX_FindClubManager(club)), 0, kTacticStyles - 1);
    }
    HumanTacticNumber = int16_t(formation * kTacticStyles + style);
    HumanTacticOption = 0;
}

// ---- Kits ----

const std::array<std::array<uint8_t, 3>, kKitColours> ClubColourTable = {{
    {0x5E, 0x56, 0x56}, {0x43, 0x43, 0x43}, {0x41, 0x3C, 0x3C}, {0x37, 0x30, 0x30}, // dark greys
    {0x29, 0x86, 0xE2}, {0x00, 0x65, 0xDA}, {0x00, 0x30, 0xB4}, {0x1A, 0x1A, 0x56}, // blues
    {0x8E, 0x48, 0x22}, {0x65, 0x30, 0x00}, {0x56, 0x29, 0x00}, {0x48, 0x22, 0x00}, // browns
    {0xBB, 0x37, 0x73}, {0xAD, 0x00, 0x48}, {0x6C, 0x00, 0x3C}, {0x48, 0x00, 0x22}, // maroons
    {0x29, 0xD3, 0x00}, {0x00, 0x97, 0x00}, {0x0C, 0x65, 0x00}, {0x13, 0x41, 0x00}, // greens
    {0xDA, 0x8E, 0x4F}, {0xE2, 0x65, 0x00}, {0xBB, 0x48, 0x00}, {0xAD, 0x30, 0x00}, // oranges
    {0xB4, 0x4F, 0xF0}, {0xB4, 0x1A, 0xE9}, {0x73, 0x0C, 0xCA}, {0x41, 0x00, 0x97}, // purples
    {0xF0, 0x00, 0x00}, {0xBB, 0x0C, 0x0C}, {0x9E, 0x00, 0x00}, {0x41, 0x0C, 0x13}, // reds
    {0xF0, 0xF0, 0xF0}, {0xBB, 0xBB, 0xBB}, {0x86, 0x86, 0x86}, {0x65, 0x65, 0x65}, // whites and greys
    {0xF0, 0xF0, 0x00}, {0xCA, 0xCA, 0x00}, {0xC2, 0xA6, 0x0C}, {0xB4, 0x7F, 0x00}, // yellows
}};

int16_t DesignsClash(const KitRecord& a, const KitRecord& b) {
    int16_t clashes = 0;
    for (uint8_t sa : DesignColourSlots[size_t(a[kKitDesign])]) {
        if (sa == 0) break;
        if (sa > kDesignSlots) FatalError("ERROR: DesignsClash  ClashColour=%d\n", sa);
        for (uint8_t sb : DesignColourSlots[size_t(b[kKitDesign])]) {
            if (sb == 0) break;
            if (sb > kDesignSlots) FatalError("ERROR: DesignsClash  ClashColour=%d\n", sb);
            const int ca = a[kKitDesignColour1 + sa - 1], cb = b[kKitDesignColour1 + sb - 1];
            const int shades = ca % 4 - cb % 4;
            if (ca / 4 == cb / 4 && shades >= -2 && shades <= 2) ++clashes;
        }
    }
    return clashes;
}

const KitRecord& HomeKitOf(int16_t team, const char* caller) {
    // A team number is used as a row of the tables: one outside them would read past their end.
    if (team < 0 || team >= kKitTeams) FatalError("Error: %s(): team %d has no kit\n", caller, team);
    return HomeKits[size_t(team)];
}

const KitRecord* ChooseKit(int16_t homeTeam, int16_t awayTeam, int16_t which) {
    const KitRecord& home = HomeKitOf(homeTeam, "ChooseKit");
    if (which == 0) return &home;
    const KitRecord& awayHome = HomeKitOf(awayTeam, "ChooseKit");
    const KitRecord& awayAway = AwayKits[size_t(awayTeam)];
    return DesignsClash(home, awayAway) < DesignsClash(home, awayHome) ? &awayAway : &awayHome;
}

int16_t GetHomeKitColourA(int16_t team) {
    return HomeKitOf(team, "GetHomeKitColourA")[kKitDesignColour1];
}

int16_t GetHomeKitColourB(int16_t team) {
    return HomeKitOf(team, "GetHomeKitColourB")[kKitDesignColour1 + 1];
}

// ---- Club colours and generic graphics ----

namespace {

constexpr const char kGfxGen[] = "gfx_gen";
// The light end of every ramp, in palette order.
constexpr uint32_t kRampTint = 47u | (63u << 8) | (58u << 16);

[[noreturn]] void InvalidGraphic() {
    Abort(kGfxGen, __LINE__, "GfxGenLoadGraphic(): invalid graphic");
}

} // namespace

std::array<uint8_t, kPaletteEntries * 3> GfxGenPalette{};
std::array<GenericGraphic, kGenericGraphics> GenericGraphics = {{{"ball", 0, 0, 0, nullptr, nullptr}}};

void PaletteRamp(uint8_t* palette, int16_t first, int16_t last, uint32_t colour1, uint32_t colour2) {
    const int span = last - first;
    for (int i = first; i <= last; ++i)
        for (int k = 0; k < 3; ++k) {
            const int c1 = int((colour1 >> (8 * k)) & 0x3F), c2 = int((colour2 >> (8 * k)) & 0x3F);
            palette[3 * size_t(i) + size_t(k)] = uint8_t(c1 + (c2 - c1) * (i - first) / span);
        }
}

void SetClubColourRamp(int16_t s, uint8_t red, uint8_t green, uint8_t blue) {
    if (s < 0 || s >= kClubColourRamps) FatalError("Error: SetClubColourRamp(): no ramp %d\n", s);
    const uint32_t colour = ColRGBAToPixel(ColFormatPalette6, red, green, blue, 0);
    const int16_t base = int16_t(kGenericPaletteEntries + 64 * s);
    PaletteRamp(GfxGenPalette.data(), base, int16_t(base + 31), 0, colour);
    PaletteRamp(GfxGenPalette.data(), int16_t(base + 32), int16_t(base + 63), colour, kRampTint);
}

GenericGraphic& GfxGenLoadGraphic(int16_t n) {
    if (n < 0 || n >= kGenericGraphics) FatalError("Error: GfxGenLoadGraphic(): no graphic %d\n", n);
    GenericGraphic& g = GenericGraphics[size_t(n)];
    // Held while the other half loads: that allocation could discard a discardable half.
    if (g.pixels != nullptr) SetMemType(&g.pixels, MemType::ManualFree);
    if (g.palette != nullptr) SetMemType(&g.palette, MemType::ManualFree);
    if (g.pixels == nullptr) {
        const std::string name = std::string("gfxgen\\") + g.name + ".gfx";
        const uint32_t size = LoadPakFile(name.c_str(), &g.pixels, MemType::ManualFree);
        Gfx0Header header{};
        // The header's sizes are checked against the file, so no frame is read past its end.
        if (ReadGfx0Header({g.pixels, size}, kGfx0IndexedPixel, &header) != ReadStatus::Ok) {
            FreeMem(&g.pixels);
            InvalidGraphic();
        }
        const uint32_t pixels = size - kGfx0HeaderSize;
        std::memmove(g.pixels, g.pixels + kGfx0HeaderSize, pixels);
        ResizeMemory(&g.pixels, pixels);
        g.width = header.width;
        g.height = header.height;
        g.frames = header.frames;
    }
    if (g.palette == nullptr) {
        const std::string name = std::string("gfxgen\\") + g.name + ".pal";
        if (LoadPakFile(name.c_str(), &g.palette, MemType::ManualFree) < kGenericPaletteBytes) {
            FreeMem(&g.palette);
            InvalidGraphic();
        }
    }
    SetMemAccTime(&g.pixels, TickCount);
    SetMemAccTime(&g.palette, TickCount);
    SetMemType(&g.pixels, MemType::AutoFree);
    SetMemType(&g.palette, MemType::AutoFree);
    return g;
}

void GfxGenDrawGraphic(int16_t n, int16_t frame, int16_t x, int16_t y) {
    if (!MenuDisplayUp()) return;
    GenericGraphic& g = GfxGenLoadGraphic(n);
    if (frame < 0 || frame >= g.frames)
        FatalError("Error: GfxGenDrawGraphic(): '%s' has no frame %d\n", g.name, frame);
    // The graphic's blocks stay in memory while the converted copy is made.
    SetMemType(&g.pixels, MemType::ManualFree);
    SetMemType(&g.palette, MemType::ManualFree);
    std::memcpy(GfxGenPalette.data(), g.palette, kGenericPaletteBytes);
    const uint32_t count = uint32_t(g.width) * uint32_t(g.height);
    uint8_t* converted = nullptr;
    AllocMem(&converted, count * uint32_t(MenuBytesPerPixel), MemType::ManualFree);
    const uint8_t* source = g.pixels + size_t(count) * size_t(frame);
    if (MenuPaletteMode) {
        // Entry 0 is the key colour and gives pixel 0, which the icon drawing leaves out.
        std::array<uint8_t, kPaletteEntries> cube{};
        for (int i = 1; i < kPaletteEntries; ++i) {
            const uint32_t entry = ColConvertRead(&GfxGenPalette[3 * size_t(i)], ColFormatPalette6);
            cube[size_t(i)] =
                RGB565ToCubeIndex(uint16_t(ColConvertPixel(entry, ColFormatPalette6, ColFormatRGB565)));
        }
        for (uint32_t i = 0; i < count; ++i) converted[i] = cube[source[i]];
    } else {
        ColConvPalettised(source, GfxGenPalette.data(), converted, count, ColFormatPalette6,
                          MenuScreenFormat);
        // The key colour is transparent in every pixel format, whatever entry 0 converts to.
        for (uint32_t i = 0; i < count; ++i)
            if (source[i] == 0)
                ColConvertWrite(converted + size_t(i) * size_t(MenuBytesPerPixel), MenuKeyColour,
                                MenuScreenFormat);
    }
    DrawIconPixels(x * MenuScale, y * MenuScale, g.width, g.height, converted, 0);
    FreeMem(&converted);
    SetMemType(&g.pixels, MemType::AutoFree);
    SetMemType(&g.palette, MemType::AutoFree);
}

void FreeGenericGraphics() {
    for (GenericGraphic& g : GenericGraphics) {
        if (g.pixels != nullptr) FreeMem(&g.pixels);
        if (g.palette != nullptr) FreeMem(&g.palette);
    }
}
