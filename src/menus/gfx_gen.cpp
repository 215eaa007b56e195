/*
 * Sets the human side's tactics for a new game and draws palette-indexed graphics in club colours.
 * Every draw goes through the shared GfxGenPalette: SetClubColourRamp fills entries 64 to 255, and
 * each draw copies the graphic's own 64 colours into the front. The ramps must therefore be set
 * before the first draw, and they survive later ones. Loaded pixels and palettes are left
 * discardable, so code that needs them goes through GfxGenLoadGraphic each time and holds them
 * while it allocates.
 */
#include "menus/gfx_gen.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "database/bitfield.h"
#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/tactics.h"
#include "menus/machine.h"
#include "menus/menupc.h"
#include "platform/colconv.h"
#include "platform/debug.h"
#include "platform/gfx0.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "platform/timerint.h"
#include "query/matchchoices.h"
#include "query/records.h"
#include "query/teamsheet.h"

void ResetCustomTactics() {
    for (TacticRecord& t : CustomTactics) StoreU16(t.data() + kTacticRow, 0xFFFF);
    // The standard tactic of the club's formation in its manager's style, as the Office names a
    // computer club's.
    const int16_t club = TBX_FindHumanClub(1);
    // Without a human club both stay 0, so the side plays tactic 0.
    int16_t formation = 0, style = 0;
    if (club >= 0) {
        formation = std::clamp<int16_t>(TBX_GetFormation(club), 0, kFormationCount - 1);
        style = std::clamp<int16_t>(TBX_GetManagerStyle(TBX_FindClubManager(club)), 0, kTacticStyles - 1);
    }
    // Tactics are numbered with all styles of one formation together. The clamps above keep the
    // result below kFormationCount * kTacticStyles.
    HumanTacticNumber = int16_t(formation * kTacticStyles + style);
    HumanTacticOption = 0;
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

// Blends each component in a straight line, with both ends exact and the steps between cut to
// whole numbers. From 0 to 63 over 31 steps, the tenth step gives 63 * 10 / 31 = 20. The last
// entry must differ from the first, as their distance is the divisor.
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
    // Ramp 1 starts at 128: black to the colour over 128 to 159, then the colour to the tint over
    // 160 to 191. The full colour thus stands twice, at 159 and 160.
    const int16_t base = int16_t(kGenericPaletteEntries + 64 * s);
    PaletteRamp(GfxGenPalette.data(), base, int16_t(base + 31), 0, colour);
    PaletteRamp(GfxGenPalette.data(), int16_t(base + 32), int16_t(base + 63), colour, kRampTint);
}

// The halves are tested apart, since either can be gone while the other remains. Both are
// discardable again on return, so a caller must hold them before it allocates anything.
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
        // Drops the header so that pixels begins with frame 0. The two ranges overlap, which
        // memcpy would not allow.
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
    // Stamped on each call, including those that found both halves in memory.
    SetMemAccTime(&g.pixels, TickCount);
    SetMemAccTime(&g.palette, TickCount);
    SetMemType(&g.pixels, MemType::AutoFree);
    SetMemType(&g.palette, MemType::AutoFree);
    return g;
}

void GfxGenDrawGraphic(int16_t n, int16_t frame, int16_t x, int16_t y) {
    if (!MenuDisplayUp()) return;
    GenericGraphic& g = GfxGenLoadGraphic(n);
    // Tested after loading, because frames is 0 until the header has been read.
    if (frame < 0 || frame >= g.frames)
        FatalError("Error: GfxGenDrawGraphic(): '%s' has no frame %d\n", g.name, frame);
    // The graphic's blocks stay in memory while the converted copy is made.
    SetMemType(&g.pixels, MemType::ManualFree);
    SetMemType(&g.palette, MemType::ManualFree);
    std::memcpy(GfxGenPalette.data(), g.palette, kGenericPaletteBytes);
    const uint32_t count = uint32_t(g.width) * uint32_t(g.height);
    uint8_t* converted = nullptr;
    AllocMem(&converted, count * uint32_t(MenuBytesPerPixel), MemType::ManualFree);
    // Frames lie one after another: for 32 x 32 pixels, frame 2 starts at byte 2048.
    const uint8_t* source = g.pixels + size_t(count) * size_t(frame);
    if (MenuPaletteMode) {
        // Entry 0 is the key colour and gives pixel 0, which the icon drawing leaves out.
        std::array<uint8_t, kPaletteEntries> cube{};
        // Converts each palette entry once instead of each pixel. Starting at 1 leaves cube[0] at
        // 0.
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
    // Names and sizes stay in the table; only the pixel and palette blocks go.
    for (GenericGraphic& g : GenericGraphics) {
        if (g.pixels != nullptr) FreeMem(&g.pixels);
        if (g.palette != nullptr) FreeMem(&g.palette);
    }
}
