/*
 * Draws the front end's text, icons, boxes, lines and shades into MenuBackBuffer, and runs the
 * one-line keyboard text field. Fonts and icon files are loaded when first asked for, checked, and
 * then left discardable, so the load call comes before each use and the pointers it yields are
 * short-lived. InitIconLists has to fill IconMap before icon numbers mean anything. The pixel
 * routines share one pattern: refuse a rectangle that is not wholly on screen, convert the colour
 * to the screen's format, draw, then report the area with MarkChanged. The text field lives in
 * g_input: InitTextInput fills it and EditTextInput is then called once per pass until it stops
 * returning 1.
 */
#include "menus/menupc.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "database/texts.h"
#include "menus/gfx_gen.h"
#include "menus/machine.h"
#include "platform/blit.h"
#include "platform/colconv.h"
#include "platform/debug.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "platform/timerint.h"

namespace {

constexpr const char kMenuPc[] = "menus\\menupc";
constexpr const char kFolder[] = "menugfx";
// In RGB565 this is full red and blue with no green. It is used for the palettised conversion;
// KeyedRows compares with MenuKeyColour instead.
constexpr uint16_t kIconKey = 0xF81F;

// ---- Tables ----

constexpr uint16_t kFrameCounts[] = {
    1,  1, 1, 2,  1,  2, 84, 11, 2,  1, 2, 1, 1, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 2, 3,
    16, 3, 1, 8,  1,  1, 1,  1,  14, 1, 1, 3, 1, 10,  4,   4,   4,   4,   2,   4,   4,   2,   4,   4,   4, 4,
    4,  4, 2, 4,  4,  2, 4,  4,  2,  4, 4, 2, 4, 4,   4,   4,   4,   4,   2,   3,   4,   2,   3,   4,   2, 4,
    4,  2, 4, 4,  2,  4, 4,  2,  4,  4, 4, 4, 4, 4,   2,   4,   4,   2,   4,   4,   1,   1,   2,   1,   1, 1,
    1,  1, 1, 24, 24, 1, 1,  1,  1,  1, 1, 1, 1, 1,   1,   4,   4,   4,   2,   1,   1,   20,  1,   1,   1,
};
// Runs parallel to kFrameCounts: the same index gives a file's name and its number of frames.
// Entry 0 has no name but still counts one frame, so it takes up icon number 0.
const char* const kIconNames[] = {
    nullptr,    "bigblock", "blankico", "tube",     "reddisc",  "radio",    "menush",   "i_sq2",
    "tube2",    "reddisc2", "padlock",  "sixblock", "block",    "kit1",     "kit2",     "kit3",
    "kit4",     "kit5",     "kit6",     "kit7",     "kit8",     "kit9",     "kit10",    "kit11",
    "arrotick", "cards",    "players",  "isoicons", "ball",     "arrowtic", "pitch",    "line",
    "line2",    "line3",    "segments", "squares",  "square",   "tabline",  "bigbloc2", "digifont",
    "nw1",      "nw2",      "nw1t",     "nw2t",     "nsnterr",  "ns1",      "ns2",      "nsnterrt",
    "ns1t",     "ns2t",     "ne1",      "ne4",      "ne1t",     "ne4t",     "nswterr",  "nwe1",
    "nwe2",     "nswterrt", "nwe1t",    "nwe2t",    "nseterr",  "nea1",     "nea2",     "nseterrt",
    "nea1t",    "nea2t",    "ne2",      "ne3",      "ne2t",     "ne3t",     "ewnterr",  "n1",
    "n2",       "ewnterrt", "n1t",      "n2t",      "eweterr",  "ea1",      "ea2",      "eweterrt",
    "ea1t",     "ea2t",     "ewwterr",  "wes1",     "wes2",     "ewwterrt", "ea1t",     "wes2t",
    "se1",      "se2",      "se1t",     "se2t",     "ewsterr",  "sou1",     "sou2",     "ewsterrt",
    "sou1t",    "sou2t",    "axisbar1", "axisbar2", "axisbar3", "goldstar", "north",    "south",
    "east",     "west",     "squares2", "england",  "scotland", "topter",   "topteroo", "toptier",
    "topstada", "topstadb", "Lcorntop", "Rcorntop", "sidetie1", "sidetie2", "sidetie3", "corners1",
    "corners2", "corners3", "shootout", "LRScroll", "mouse2",   "hourglas", "mblock",   "smarrow",
    "eurocon",
};
static_assert(std::size(kFrameCounts) == kIconFiles);
static_assert(std::size(kIconNames) == kIconFiles);
constexpr int SumFrames() {
    int n = 0;
    for (uint16_t f : kFrameCounts) n += f;
    return n;
}
// Each frame has its own icon number, so a changed frame count shifts the numbers of all later
// icons and must be matched by kIconNumbers.
static_assert(SumFrames() == kIconNumbers);

std::array<IconFile, kIconFiles + 1> MakeIconFileTable() {
    std::array<IconFile, kIconFiles + 1> table{};
    for (int i = 0; i < kIconFiles; ++i)
        table[size_t(i)] = {kFrameCounts[i], kIconNames[i], nullptr, nullptr};
    // The extra entry with no frames is what stops the loop in InitIconLists.
    table[kIconFiles] = {0, nullptr, nullptr, nullptr};
    return table;
}

// The full name of a menu graphic, kept: MakeFilename's buffer is overwritten by the next call.
std::string GraphicName(const char* name, const char* extension) {
    return MakeFilename(kFolder, name, extension);
}

// Nothing is clipped: a rectangle that sticks out by one pixel is refused whole. At x 631 a width
// of 10 ends at 641 and fails on a 640-wide screen. The sums are made in 64 bits so that large
// coordinates cannot wrap round and pass.
bool InsideScreen(int32_t x, int32_t y, int32_t w, int32_t h) {
    return w > 0 && h > 0 && x >= 0 && y >= 0 && int64_t(x) + w <= MenuScreenWidth() &&
           int64_t(y) + h <= MenuScreenHeight();
}

uint8_t* PixelAt(int32_t x, int32_t y) {
    // Rows follow each other without padding. The result holds only while MenuBackBuffer stays
    // where it is.
    return MenuBackBuffer + (size_t(y) * size_t(MenuScreenWidth()) + size_t(x)) * size_t(MenuBytesPerPixel);
}

// An RGB565 colour as a back-buffer pixel value.
uint32_t ScreenValue(uint16_t colour) {
    if (MenuPaletteMode) return RGB565ToCubeIndex(colour);
    return ColConvertPixel(colour, ColFormatRGB565, MenuScreenFormat);
}

uint32_t ReadPixel(const uint8_t* p) {
    switch (MenuBytesPerPixel) {
        case 1: return p[0];
        case 2: return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
        case 3: return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
        default: return GetU32LE(p);
    }
}

// The lowest byte goes first, matching ReadPixel, and only the pixel's own bytes are written.
void WritePixel(uint8_t* p, uint32_t v) {
    for (int32_t i = 0; i < MenuBytesPerPixel; ++i) p[i] = uint8_t(v >> (8 * i));
}

int32_t BlendComponent(int32_t c, int32_t t, int32_t a) {
    // The shift divides by 256, not 255, so a full weight falls just short of a brighter target:
    // from 0 to 255 with a = 255 gives 65025 >> 8 = 254. A weight of 0 leaves c unchanged.
    return c + (((t - c) * a) >> 8);
}

// The dither thresholds of shading in the palettised mode.
constexpr uint8_t kDither[4][4] = {
    {255, 63, 191, 127}, {127, 191, 127, 191}, {191, 127, 255, 63}, {127, 191, 127, 191}};

void LoadFontGlyphs(MenuFont& font) {
    const std::string name = GraphicName(font.name, "gfx");
    // Loaded as ManualFree so that reading the width table next cannot discard the glyphs;
    // LoadFont makes both discardable at the end.
    const uint32_t size = LoadPakFile(name.c_str(), &font.glyphs, MemType::ManualFree);
    Gfx0Header header{};
    const FatalFileScope scope("'" + name + "'");
    switch (ReadGfx0Header({font.glyphs, size}, kGfx0FontPixel, &header)) {
        case ReadStatus::Ok: break;
        case ReadStatus::BadMagic: FatalError("Error: LoadFont(): Bad font file\n");
        case ReadStatus::BadCount:
            FatalError("Error: LoadFont(): font file '%s' has no glyph pixels\n", name.c_str());
        default: FatalError("Error: LoadFont(): font file '%s' is wrong size\n", name.c_str());
    }
    // The glyph of every byte value is read: a shorter file would be read past its end.
    if (header.frames < kFontGlyphs)
        FatalError("Error: LoadFont(): font file '%s' has %d glyphs, not %d\n", name.c_str(), header.frames,
                   kFontGlyphs);
    // The cell size comes from the file; until the first load the table holds zeros, so it must
    // not be read before LoadFont.
    font.cellWidth = header.width;
    font.cellHeight = header.height;
}

void LoadFontWidths(MenuFont& font) {
    const std::string name = GraphicName(font.name, "wid");
    const uint32_t size = LoadPakFile(name.c_str(), &font.widths, MemType::ManualFree);
    if (size != kFontWidthTableSize)
        FatalError("Error: LoadFont(): width table '%s' is %u bytes, not %u\n", name.c_str(), size,
                   kFontWidthTableSize);
}

// A glyph drawn wider than its cell would read into the next glyph and past the file's end.
void CheckFontWidths(const MenuFont& font) {
    for (int c = 0; c < kFontGlyphs; ++c)
        if (font.widths[c] > font.cellWidth)
            FatalError("Error: LoadFont(): width table '%s' gives character %d the width %d, wider than its "
                       "cell (%d)\n",
                       GraphicName(font.name, "wid").c_str(), c, font.widths[c], font.cellWidth);
}

// This is the tick at which the table was built. Finding the table again does not change it.
uint32_t ShadeTick(const uint8_t* block) {
    return GetU32LE(block + 5);
}

} // namespace

// A null glyph or width pointer means that half is not in memory. With no character map, the text
// byte itself is the glyph number.
std::array<MenuFont, kMenuFonts> MenuFontTable = {{
    {"fnt12", nullptr, 0, 0, nullptr, nullptr},
    {"fnt16", nullptr, 0, 0, nullptr, nullptr},
    {"fnt24", nullptr, 0, 0, nullptr, nullptr},
    {"fnt50", nullptr, 0, 0, nullptr, nullptr},
    {"eurost20", nullptr, 0, 0, nullptr, nullptr},
    {"eurosb22", nullptr, 0, 0, nullptr, nullptr},
}};
std::array<IconFile, kIconFiles + 1> IconFileTable = MakeIconFileTable();
// Turns an icon number into a file entry and a frame within it. It is all zeros until
// InitIconLists has run.
std::array<IconMapEntry, kIconNumbers> IconMap{};
// A null slot is free. The slots' own addresses are handed to the memory manager, so they must
// stay put.
std::array<uint8_t*, kShadeCacheSlots> ShadeCache{};

// Makes font n present in memory. It is cheap when both halves are already there, so the text
// routines call it each time instead of relying on an earlier load.
void LoadFont(int16_t n) {
    if (n < 0 || n >= kMenuFonts) FatalError("Error: LoadFont(): Bad font number: %d\n", n);
    MenuFont& font = MenuFontTable[size_t(n)];
    // Held while the other half loads: that allocation could discard a discardable half.
    if (font.glyphs != nullptr) {
        SetMemType(&font.glyphs, MemType::ManualFree);
        SetMemAccTime(&font.glyphs, TickCount);
    }
    if (font.widths != nullptr) {
        SetMemType(&font.widths, MemType::ManualFree);
        SetMemAccTime(&font.widths, TickCount);
    }
    const bool fresh = font.glyphs == nullptr || font.widths == nullptr;
    if (font.glyphs == nullptr) LoadFontGlyphs(font);
    if (font.widths == nullptr) LoadFontWidths(font);
    // The widths are checked against the cell only when a half was just read, not for each string
    // drawn.
    if (fresh) CheckFontWidths(font);
    // From here a later allocation may discard either half, so callers use the pointers at once
    // and do not keep them.
    SetMemType(&font.glyphs, MemType::AutoFree);
    SetMemType(&font.widths, MemType::AutoFree);
}

// Either result pointer may be null. An empty text is 0 wide but still has the cell's height. The
// text itself must not be null.
void MeasureText(const char* text, int16_t* w, int16_t* h) {
    LoadFont(CurrentFont);
    const MenuFont& font = MenuFontTable[size_t(CurrentFont)];
    int32_t width = 0;
    // Read as unsigned so that characters above 127 index forwards into the tables and not before
    // them.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c)
        width += font.widths[font.characterMap ? font.characterMap[*c] : *c];
    if (w) *w = int16_t(width);
    if (h) *h = font.cellHeight;
}

// Draws with the current font and moves x on by each character's own width. A glyph that does not
// fit on the screen is left out by DrawGlyph, but the position still advances.
void DrawString(const char* text, int32_t x, int32_t y) {
    LoadFont(CurrentFont);
    const MenuFont& font = MenuFontTable[size_t(CurrentFont)];
    const size_t glyphBytes = size_t(font.cellWidth) * size_t(font.cellHeight) * kGfx0FontPixel;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c) {
        const uint8_t code = font.characterMap ? font.characterMap[*c] : *c;
        const int32_t width = font.widths[code];
        // Glyphs are stored as full cells one after another, so code 65 starts 65 cells past the
        // header. In a cell 8 wide, a character 5 wide leaves 3 columns to skip at the end of each
        // row.
        DrawGlyph(x, y, width, font.cellHeight, font.glyphs + kGfx0HeaderSize + code * glyphBytes,
                  font.cellWidth - width);
        x += width;
    }
}

// ---- Icons ----

void InitIconLists() {
    // Numbers run on from file to file. With counts 1, 1, 1, 2, 1, entries 0 to 2 take numbers 0
    // to 2, entry 3 takes 3 and 4, and entry 4 takes 5; so icon 4 is entry 3, frame 1.
    int next = 0;
    for (int entry = 0; IconFileTable[size_t(entry)].frames != 0; ++entry) {
        for (int f = 0; f < IconFileTable[size_t(entry)].frames; ++f) {
            // Tested before the write, so too many frames stop here and not past the end of
            // IconMap.
            if (next >= kIconNumbers) Abort(kMenuPc, 503, "InitIconLists(): IconList not in sync");
            IconMap[size_t(next++)] = {int16_t(entry), int16_t(f)};
        }
    }
    if (next < kIconNumbers) Abort(kMenuPc, 509, "InitIconLists(): IconList not in sync");
    // The last real background must have a name and the entry after it must have none.
    if (BackgroundTable[kBackgroundCount - 1].name == nullptr ||
        BackgroundTable[kBackgroundCount].name != nullptr)
        Abort(kMenuPc, 514, "InitIconLists(): backgrounds not in sync");
}

void LoadIconFile(int16_t entry) {
    IconFile& file = IconFileTable[size_t(entry)];
    // Already in memory: refreshing the access time marks it as recently used, and the converted
    // pixels are kept as they are.
    if (file.block != nullptr) {
        SetMemAccTime(&file.block, TickCount);
        return;
    }
    const std::string name = GraphicName(file.name, "gfx");
    const uint32_t size = LoadPakFile(name.c_str(), &file.block, MemType::AutoFree);
    Gfx0Header header{};
    switch (ReadGfx0Header({file.block, size}, kGfx0IconPixel, &header)) {
        case ReadStatus::Ok: break;
        case ReadStatus::BadMagic: FatalError("Error: LoadIconFile(): Bad icon file: '%s'\n", name.c_str());
        case ReadStatus::BadCount:
            FatalError("Error: LoadIconFile(): icon file '%s' has no pixels\n", name.c_str());
        default: FatalError("Error: LoadIconFile(): icon file '%s' is wrong size\n", name.c_str());
    }
    // Covers the frames together, so the whole file is converted once. A loaded block is not
    // converted again, so it has to be freed before the icons are used in another pixel format.
    const uint32_t pixels = uint32_t(header.width) * uint32_t(header.height) * uint32_t(header.frames);
    if (MenuPaletteMode) {
        // Each 16-bit pixel shrinks to one byte in place, and the unused tail is then given back.
        // Three frames of 20 by 10 keep the header and 600 bytes.
        RGB565ToCubeBlockTrans(file.block + kGfx0HeaderSize, pixels, kIconKey);
        ResizeMemory(&file.block, kGfx0HeaderSize + pixels);
    } else {
        ColConvMemory(&file.block, pixels, kGfx0HeaderSize, ColFormatRGB565, MenuScreenFormat);
    }
}

namespace {

// Both ends of the range are valid icons. The caller's name is passed in only for the error
// message.
const IconMapEntry& IconEntry(int16_t icon, const char* caller) {
    if (icon < kFirstIcon || icon > kLastIcon) FatalError("Error: %s(): Bad icon number: %d\n", caller, icon);
    return IconMap[size_t(icon)];
}

} // namespace

// Returns the frame's first pixel, already in the screen's format. It points into a discardable
// block, so draw from it before anything else is loaded.
const uint8_t* GetIconAddress(int16_t icon) {
    const IconMapEntry& entry = IconEntry(icon, "GetIconAddress");
    LoadIconFile(entry.file);
    const IconFile& file = IconFileTable[size_t(entry.file)];
    const int16_t w = int16_t(GetU16LE(file.block + 4));
    const int16_t h = int16_t(GetU16LE(file.block + 6));
    const int16_t frames = int16_t(GetU16LE(file.block + 8));
    // The map follows kFrameCounts, and the file may hold fewer frames than that. Frames count
    // from 0, so a frame equal to the file's total is already outside.
    if (entry.frame >= frames)
        FatalError("Error: GetIconAddress(): Bad index into icon file ('%s' has %d frames)\n", file.name,
                   frames);
    // Frames are packed without gaps: frame 2 of a 16 by 16 icon at two bytes a pixel starts 2 *
    // 16 * 16 * 2 = 1024 bytes after the header.
    return file.block + kGfx0HeaderSize +
           size_t(entry.frame) * size_t(w) * size_t(h) * size_t(MenuBytesPerPixel);
}

// Loads the whole icon file to read its header, so it can allocate memory and so discard other
// blocks. Either result pointer may be null.
void GetIconSize(int16_t icon, int16_t* w, int16_t* h) {
    const IconMapEntry& entry = IconEntry(icon, "GetIconSize");
    LoadIconFile(entry.file);
    const IconFile& file = IconFileTable[size_t(entry.file)];
    if (w) *w = int16_t(GetU16LE(file.block + 4));
    if (h) *h = int16_t(GetU16LE(file.block + 6));
}

// Does not load the picture. Icons of a file without frame texts give an empty string, not null.
const char* GetIconText(int16_t icon) {
    const IconMapEntry& entry = IconEntry(icon, "GetIconText");
    const IconFile& file = IconFileTable[size_t(entry.file)];
    return file.frameTexts ? GetText(file.frameTexts[entry.frame]) : "";
}

// ---- Pixel operations ----

uint32_t BlendPixel(uint32_t pixel, uint16_t colour, uint8_t a) {
    const ColourFormat& f = MenuScreenFormat;
    // The short way needs at least four bits in each component, since widening shifts right by 2 *
    // bits - 8, which would be negative for fewer.
    if (f.bytesPerPixel == 2 && f.red.bits >= 4 && f.green.bits >= 4 && f.blue.bits >= 4) {
        // The same widening and narrowing as the colour conversion, without its general path.
        auto widen = [](uint32_t v, uint32_t bits) { return (v << (8 - bits)) | (v >> (2 * bits - 8)); };
        // Widens both sides to eight bits, blends, and narrows again. For a 5-bit component going
        // from 0 to 31 with a = 128: 255 * 128 >> 8 = 127, and 127 >> 3 = 15.
        auto channel = [&](const ColComponent& to, uint32_t sourceBits, uint32_t sourceShift) {
            const uint32_t c = widen((pixel & to.mask) >> to.shift, to.bits);
            const uint32_t t = widen((colour >> sourceShift) & ((1u << sourceBits) - 1), sourceBits);
            return (uint32_t(BlendComponent(int32_t(c), int32_t(t), a)) >> (8 - to.bits)) << to.shift;
        };
        return channel(f.red, 5, 11) | channel(f.green, 6, 5) | channel(f.blue, 5, 0);
    }
    // Other layouts go through 24-bit colour and are blended one byte at a time. The byte order
    // does not matter here, as both colours use the same one.
    const uint32_t c = ColConvertPixel(pixel, f, ColFormatRGB24);
    const uint32_t t = ColConvertPixel(colour, ColFormatRGB565, ColFormatRGB24);
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= uint32_t(BlendComponent(int32_t((c >> shift) & 0xFF), int32_t((t >> shift) & 0xFF), a))
               << shift;
    return ColConvertPixel(out, ColFormatRGB24, f);
}

namespace {

// A component of n bits widened to eight as BlendPixel widens it.
uint32_t Widen(uint32_t v, uint32_t bits) {
    // The top bits are repeated in the low ones so that full stays full: 31 of 5 bits gives 248 |
    // 7 = 255, and 16 gives 128 | 4 = 132. Only 4 to 8 bits work.
    return (v << (8 - bits)) | (v >> (2 * bits - 8));
}

// A screen pixel of kBytes bytes, as ReadPixel and WritePixel take it for that size.
template <int kBytes> uint32_t ReadPixelOf(const uint8_t* p) {
    // Sizes 2 and 3 have their own cases and the rest reads four bytes, so it must not be used for
    // one-byte pixels.
    if constexpr (kBytes == 2) return GetU16LE(p);
    if constexpr (kBytes == 3) return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    return GetU32LE(p);
}
template <int kBytes> void WritePixelOf(uint8_t* p, uint32_t v) {
    for (int i = 0; i < kBytes; ++i) p[i] = uint8_t(v >> (8 * i));
}

// BlendPixel on a 16-bit screen of a layout known when compiled, red over green over blue: the same sums
// with the colour's part worked out once and the shifts and widths fixed, for the many partly covered
// pixels of text.
template <uint32_t kRed, uint32_t kGreen, uint32_t kBlue> struct FixedBlend {
    std::array<int32_t, 3> target; // the colour's red, green and blue, widened

    static FixedBlend For(uint16_t colour) {
        return {{int32_t(Widen((colour >> 11) & 31, 5)), int32_t(Widen((colour >> 5) & 63, 6)),
                 int32_t(Widen(colour & 31, 5))}};
    }
    // Must be true of the screen format before the blend is used, since the shifts are fixed by
    // the template. For 5, 6, 5 it asks for red at bit 11, green at bit 5 and blue at bit 0.
    static bool Fits(const ColourFormat& f) {
        auto is = [](const ColComponent& c, uint32_t bits, uint32_t shift) {
            return c.bits == bits && c.shift == shift && c.mask == ((1u << bits) - 1) << shift;
        };
        return f.bytesPerPixel == 2 && is(f.red, kRed, kGreen + kBlue) && is(f.green, kGreen, kBlue) &&
               is(f.blue, kBlue, 0);
    }
    template <uint32_t kBits, uint32_t kShift> static uint32_t Channel(uint32_t pixel, int32_t t, uint8_t a) {
        const uint32_t v = (pixel >> kShift) & ((1u << kBits) - 1);
        return (uint32_t(BlendComponent(int32_t(Widen(v, kBits)), t, a)) >> (8 - kBits)) << kShift;
    }
    // Bits that belong to no component come out as zero, such as the top bit in the 5, 5, 5
    // layout.
    uint32_t operator()(uint32_t pixel, uint8_t a) const {
        return Channel<kRed, kGreen + kBlue>(pixel, target[0], a) |
               Channel<kGreen, kBlue>(pixel, target[1], a) | Channel<kBlue, 0>(pixel, target[2], a);
    }
};

// A glyph's rows on a screen of kBytes a pixel: full coverage is the text colour's value, partial
// coverage blends it in.
template <int kBytes, typename BlendFn>
void GlyphRows(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* source, int32_t skip,
               uint32_t value, BlendFn blend) {
    for (int32_t r = 0; r < h; ++r) {
        uint8_t* p = PixelAt(x, y + r);
        for (int32_t k = 0; k < w; ++k, p += kBytes, source += kGfx0FontPixel) {
            const uint8_t a = source[0];
            // Full coverage is written directly: blending with 255 can stop just short of the text
            // colour, and the pixel below need not be read.
            if (a == 255) {
                WritePixelOf<kBytes>(p, value);
            } else if (a != 0) {
                WritePixelOf<kBytes>(p, blend(ReadPixelOf<kBytes>(p), a));
            }
        }
        // The source pointer has moved w pixels along the row; skip takes it over the rest of the
        // cell to the next one.
        source += size_t(skip) * kGfx0FontPixel;
    }
}

// An icon's rows on a screen of kBytes a pixel: the key colour's pixels are left out.
template <int kBytes>
void KeyedRows(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* source, int32_t skip) {
    uint8_t key[sizeof(MenuKeyColour)];
    std::memcpy(key, &MenuKeyColour, sizeof(key));
    for (int32_t r = 0; r < h; ++r) {
        uint8_t* p = PixelAt(x, y + r);
        for (int32_t k = 0; k < w; ++k, p += kBytes, source += kBytes) {
            // Compares just the bytes of one pixel, so the unused part of the key has no effect.
            if (std::memcmp(source, key, size_t(kBytes)) == 0) continue;
            std::memcpy(p, source, size_t(kBytes));
        }
        source += size_t(skip) * size_t(kBytes);
    }
}

} // namespace

// Draws nothing at all, and reports no change, when the box is not wholly on screen.
void FillBox(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour) {
    if (!InsideScreen(x, y, w, h)) return;
    const uint32_t value = ScreenValue(colour);
    const int32_t rowBytes = w * MenuBytesPerPixel;
    // The bytes from the end of one row to the start of the next. A box 100 wide on a 640-wide
    // screen at two bytes a pixel has rows of 200 bytes and skips 1080.
    const int32_t skip = (MenuScreenWidth() - w) * MenuBytesPerPixel;
    if (MenuBytesPerPixel == 1) {
        // FillRect is given a 32-bit pattern, so the pixel value is repeated to fill it: 0x2A
        // becomes 0x2A2A2A2A here, and 0x1234 becomes 0x12341234 in the two-byte case.
        FillRect(value * 0x01010101u, h, rowBytes, skip, PixelAt(x, y));
    } else if (MenuBytesPerPixel == 2) {
        FillRect(value | (value << 16), h, rowBytes, skip, PixelAt(x, y));
    } else {
        for (int32_t r = 0; r < h; ++r) {
            uint8_t* p = PixelAt(x, y + r);
            for (int32_t k = 0; k < w; ++k, p += MenuBytesPerPixel) WritePixel(p, value);
        }
    }
    MarkChanged(x, y, w, h);
}

// If either end is off the screen nothing is drawn. The loop takes one step for each pixel of the
// longer side and stops before the second end: from (0,0) to (4,2) it sets (0,0), (1,1), (2,1) and
// (3,2).
void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour) {
    const int32_t width = MenuScreenWidth(), height = MenuScreenHeight();
    if (x1 < 0 || x1 >= width || y1 < 0 || y1 >= height || x2 < 0 || x2 >= width || y2 < 0 || y2 >= height)
        return;
    const uint32_t value = ScreenValue(colour);
    const int32_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int32_t sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    const bool yMajor = dy > dx;
    const int32_t major = yMajor ? dy : dx, minor = yMajor ? dx : dy;
    int32_t x = x1, y = y1;
    // The error term decides when to step along the shorter side. For a longer side of 4 and a
    // shorter of 2 it starts at 0, so the first pixel is followed by a diagonal step.
    int32_t e = 2 * minor - major;
    for (int32_t i = 0; i < major; ++i) {
        WritePixel(PixelAt(x, y), value);
        // Runs at most once per pixel, as e never exceeds the longer side here and twice that side
        // is taken off. With both ends equal the outer loop does not run, so it cannot spin.
        while (e >= 0) {
            if (yMajor)
                x += sx;
            else
                y += sy;
            e -= 2 * major;
        }
        if (yMajor)
            y += sy;
        else
            x += sx;
        e += 2 * minor;
    }
    MarkChanged(std::min(x1, x2), std::min(y1, y2), dx + 1, dy + 1);
}

void PutPixel(int32_t x, int32_t y, uint16_t colour) {
    if (!InsideScreen(x, y, 1, 1)) return;
    WritePixel(PixelAt(x, y), ScreenValue(colour));
    MarkChanged(x, y, 1, 1);
}

void ShadeRect(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour, uint8_t alpha) {
    if (!InsideScreen(x, y, w, h)) return;
    if (MenuPaletteMode) {
        // A palette entry cannot be mixed, so the shade is a pattern of solid pixels. With alpha
        // 128 two of every four thresholds are reached, which covers half the area; below 63
        // nothing is set. The pattern starts at the rectangle's corner, not the screen's.
        const uint8_t entry = RGB565ToCubeIndex(colour);
        for (int32_t r = 0; r < h; ++r) {
            uint8_t* p = PixelAt(x, y + r);
            for (int32_t k = 0; k < w; ++k)
                if (alpha >= kDither[r % 4][k % 4]) p[k] = entry;
        }
    } else if (MenuBytesPerPixel == 2) {
        // The table may move the back buffer when it is made: take the pixels' place after it.
        const uint8_t* table = GetShadeCache(colour, alpha);
        for (int32_t r = 0; r < h; ++r) {
            uint8_t* p = PixelAt(x, y + r);
            for (int32_t k = 0; k < w; ++k, p += 2) PutU16LE(p, ShadeCacheEntry(table, GetU16LE(p)));
        }
    } else {
        for (int32_t r = 0; r < h; ++r) {
            uint8_t* p = PixelAt(x, y + r);
            for (int32_t k = 0; k < w; ++k, p += MenuBytesPerPixel)
                WritePixel(p, BlendPixel(ReadPixel(p), colour, alpha));
        }
    }
    MarkChanged(x, y, w, h);
}

// The source holds coverage, not colour; the colour comes from TextColour at the time of the call.
// skip is the number of glyph pixels left unused at the end of each row.
void DrawGlyph(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* source, int32_t skip) {
    if (!InsideScreen(x, y, w, h)) return;
    // The mask keeps the index within 0 to 15 whatever TextColour holds.
    const uint16_t colour = TextColourTable[size_t(TextColour) & 15];
    const uint32_t value = ScreenValue(colour);
    if (MenuPaletteMode) {
        for (int32_t r = 0; r < h; ++r) {
            uint8_t* p = PixelAt(x, y + r);
            for (int32_t k = 0; k < w; ++k, ++p, source += kGfx0FontPixel)
                if (source[0] >= 128) p[0] = uint8_t(value);
            source += size_t(skip) * kGfx0FontPixel;
        }
    } else {
        // The layout is tested once per glyph so that the loop over its pixels runs with fixed
        // shifts. Other formats fall back to BlendPixel and give the same kind of result more
        // slowly.
        if (FixedBlend<5, 6, 5>::Fits(MenuScreenFormat)) {
            GlyphRows<2>(x, y, w, h, source, skip, value, FixedBlend<5, 6, 5>::For(colour));
        } else if (FixedBlend<5, 5, 5>::Fits(MenuScreenFormat)) {
            GlyphRows<2>(x, y, w, h, source, skip, value, FixedBlend<5, 5, 5>::For(colour));
        } else {
            const auto any = [colour](uint32_t pixel, uint8_t a) { return BlendPixel(pixel, colour, a); };
            switch (MenuBytesPerPixel) {
                case 2: GlyphRows<2>(x, y, w, h, source, skip, value, any); break;
                case 3: GlyphRows<3>(x, y, w, h, source, skip, value, any); break;
                default: GlyphRows<4>(x, y, w, h, source, skip, value, any); break;
            }
        }
    }
    MarkChanged(x, y, w, h);
}

// The source must already be in the screen's format, as GetIconAddress returns it. To draw part of
// an icon, pass the smaller w and put the pixels left over in each row into skip.
void DrawIconPixels(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* source, int32_t skip) {
    if (!InsideScreen(x, y, w, h)) return;
    if (MenuPaletteMode) {
        BlitRectTrans(h, skip, MenuScreenWidth() - w, w, source, PixelAt(x, y));
    } else {
        switch (MenuBytesPerPixel) {
            case 2: KeyedRows<2>(x, y, w, h, source, skip); break;
            case 3: KeyedRows<3>(x, y, w, h, source, skip); break;
            default: KeyedRows<4>(x, y, w, h, source, skip); break;
        }
    }
    MarkChanged(x, y, w, h);
}

// ---- Shade tables ----

uint16_t ShadeCacheEntry(const uint8_t* block, uint16_t pixel) {
    // A block holds the alpha at byte 0, the colour at 1, the build tick at 5 and, from 9, a
    // two-byte result for each possible pixel. Pixel 16 is therefore at byte 9 + 32 = 41.
    return GetU16LE(block + 9 + 2 * size_t(pixel));
}

uint8_t ShadeCacheAlpha(const uint8_t* block) {
    return block[0];
}

uint16_t ShadeCacheColour(const uint8_t* block) {
    return uint16_t(GetU32LE(block + 1));
}

// Looks for a table of this colour and alpha, then for a free slot, and failing both rebuilds the
// oldest table. The pointer is for immediate use: the block can be discarded, or refilled for
// another shade by a later call.
uint8_t* GetShadeCache(uint16_t colour, uint8_t alpha) {
    for (uint8_t*& slot : ShadeCache) {
        if (slot != nullptr && ShadeCacheAlpha(slot) == alpha && ShadeCacheColour(slot) == colour) {
            SetMemAccTime(&slot, TickCount);
            return slot;
        }
    }
    for (uint8_t*& slot : ShadeCache) {
        if (slot != nullptr) continue;
        AllocMem(&slot, kShadeCacheSize, MemType::AutoFree);
        CreateMenuShadeRectangleCache(slot, alpha, colour);
        return slot;
    }
    // Reached only when no slot is null, so each block can be read for its tick. Age counts from
    // building, not from last use.
    size_t oldest = 0;
    // The difference is taken as signed so that the order survives the counter wrapping:
    // 0xFFFFFFF0 against 0x10 gives -32 and counts as older.
    for (size_t s = 1; s < ShadeCache.size(); ++s)
        if (int32_t(ShadeTick(ShadeCache[s]) - ShadeTick(ShadeCache[oldest])) < 0) oldest = s;
    SetMemAccTime(&ShadeCache[oldest], TickCount);
    // Rebuilt in the same block, so nothing is allocated here.
    CreateMenuShadeRectangleCache(ShadeCache[oldest], alpha, colour);
    return ShadeCache[oldest];
}

void CreateMenuShadeRectangleCache(uint8_t* block, uint8_t alpha, uint16_t colour) {
    const ColourFormat& f = MenuScreenFormat;
    if (MenuPaletteMode || f.bytesPerPixel != 2)
        Abort(kMenuPc, 1793, "CreateMenuShadeRectangleCache(): cannot cache in non-16 bit mode");
    // Pixel values that use bits outside the three components are not reached by the loops and
    // stay 0. With 5, 6, 5 bits all 65536 entries are filled; with 5, 5, 5 only 32768 are.
    std::memset(block + 9, 0, 65536 * 2);
    for (uint32_t r = 0; r < (1u << f.red.bits); ++r)
        for (uint32_t g = 0; g < (1u << f.green.bits); ++g)
            for (uint32_t b = 0; b < (1u << f.blue.bits); ++b) {
                const uint32_t pixel = (r << f.red.shift) | (g << f.green.shift) | (b << f.blue.shift);
                PutU16LE(block + 9 + 2 * pixel, uint16_t(BlendPixel(pixel, colour, alpha)));
            }
    // The alpha and colour stored here are what GetShadeCache compares to recognise the table.
    block[0] = alpha;
    PutU32LE(block + 1, colour);
    PutU32LE(block + 5, TickCount);
}

// Releases what the lazy loaders have brought in. Blocks that are not in memory are passed over,
// among them the end entry of the icon table.
void FreeMenuAssets() {
    for (MenuFont& font : MenuFontTable) {
        if (font.glyphs) FreeMem(&font.glyphs);
        if (font.widths) FreeMem(&font.widths);
    }
    for (IconFile& file : IconFileTable)
        if (file.block) FreeMem(&file.block);
    for (BackgroundEntry& entry : BackgroundTable)
        if (entry.picture) FreeMem(&entry.picture);
    for (uint8_t*& slot : ShadeCache)
        if (slot) FreeMem(&slot);
    FreeGenericGraphics();
}

// ---- Keyboard text input ----

namespace {

constexpr const char kExMenu[] = "menus\\exmenu";
// The cursor flips when the count falls below zero, so it changes on every 13th pass: 12 passes
// bring it down to 0 and the next one flips it.
constexpr int16_t kBlinkPasses = 12;

struct TextInputState {
    char buffer[kTextInputSize] = {};
    int16_t count = 0;
    // The most characters the field takes, set from the length of the initial text before its
    // trailing spaces are cut.
    int16_t maximum = 0;
    int16_t x = 0, y = 0, width = 0;
    uint16_t align = 0;
    // The field's left edge and top after alignment is worked out; x and y above keep the caller's
    // own values for the final drawing.
    int16_t left = 0;
    int16_t drawY = 0;
    int16_t cursorX = 0;
    int16_t rightLimit = 0;
    int16_t cursorHeight = 0;
    int16_t blink = kBlinkPasses;
    bool cursorShown = true;
    bool replaceOnType = false;
    // These three texts are kept as pointers, not copies, so the caller must keep them alive until
    // the field ends.
    const char* initial = nullptr;
    char* destination = nullptr;
    const char* allowed = nullptr;
    TextInputCallback callback = nullptr;
};

// There is one field at a time: starting another overwrites this state.
TextInputState g_input;

int16_t CharWidth(uint8_t c) {
    return GetCharSize(c, nullptr, nullptr);
}

void EraseAt(int16_t x, int16_t w) {
    RestoreBackgroundRect(x, g_input.drawY, w, g_input.cursorHeight, kAlignLeftTop);
}

void DrawCursor() {
    DoChar(g_input.cursorX, g_input.drawY, '_', kAlignLeftTop);
}

// The field ends: erased whole and its final text drawn where the caller placed it.
void ShowFinal() {
    int16_t cursorW = 0;
    GetCharSize('_', &cursorW, &g_input.cursorHeight);
    RestoreBackgroundRect(g_input.x, g_input.y, g_input.width, g_input.cursorHeight, g_input.align);
    // One byte longer than the most that is copied and filled with zeros, so the text ends
    // properly even when the destination has no terminator within that length.
    char shown[kTextInputSize + 1] = {};
    std::memcpy(shown, g_input.destination, strnlen(g_input.destination, kTextInputSize));
    DoTextAddr(g_input.x, g_input.y, shown, g_input.align);
}

} // namespace

// Set to 1 by InitTextInput and back to 0 when Enter or Escape ends the field.
int16_t TextInputActive = 0;

// The initial text also sets the field's length: "ABC" followed by two spaces starts as "ABC" and
// lets two more characters be typed. An empty text gives a field that accepts none.
void InitTextInput(int16_t x, int16_t y, int16_t width, uint16_t align, const char* initialText,
                   char* destination, const char* allowed, TextInputCallback callback) {
    if (align == 0) Abort(kExMenu, 5136, "InitTextInput(): bad Align value");
    // Throws away keys typed before the field opened, so they do not end up in it.
    while (GetTypedKey() != 0) {
    }
    TextInputState& s = g_input;
    int16_t cursorW = 0;
    GetCharSize('_', &cursorW, &s.cursorHeight);
    // Placements with no horizontal or no vertical part count as the left edge and the top.
    switch (align & 3) {
        // Centred: with x 320 and width 100 the left edge is 270. Right-aligned below, it would be
        // 220.
        case 2: s.left = int16_t(x - width / 2); break;
        case 3: s.left = int16_t(x - width); break;
        default: s.left = x; break;
    }
    switch ((align >> 2) & 3) {
        case 2: s.drawY = int16_t(y - s.cursorHeight / 2); break;
        case 3: s.drawY = int16_t(y - s.cursorHeight); break;
        default: s.drawY = y; break;
    }
    s.x = x;
    s.y = y;
    s.width = width;
    s.align = align;
    // Keeps room for the cursor inside the field after the last character.
    s.rightLimit = int16_t(s.left + width - cursorW);
    s.blink = kBlinkPasses;
    s.cursorShown = true;
    s.replaceOnType = false;
    s.initial = initialText;
    s.destination = destination;
    s.allowed = allowed;
    s.callback = callback;
    // The buffer holds 255 characters: a longer text would run past it.
    const size_t length = std::min(std::strlen(initialText), kTextInputSize - 1);
    std::memcpy(s.buffer, initialText, length);
    s.buffer[length] = '\0';
    // Taken before the trimming on purpose of the count: trimming first would lose the places held
    // by trailing spaces.
    s.maximum = int16_t(length);
    TrimTrailingSpaces(s.buffer);
    EraseAt(s.left, width);
    DoTextAddr(s.left, s.drawY, s.buffer, kAlignLeftTop);
    s.count = int16_t(std::strlen(s.buffer));
    s.cursorX = int16_t(s.left + GetTextSize(s.buffer, nullptr, nullptr));
    TextInputActive = 1;
}

// Handles at most one key a pass. Returns 1 while editing goes on, 2 when Enter accepted the text
// and 0 when Escape dropped it.
int16_t EditTextInput() {
    TextInputState& s = g_input;
    int16_t cursorW = 0;
    GetCharSize('_', &cursorW, &s.cursorHeight);
    int16_t k = GetTypedKey();
    if (k == 8) {
        // Backspace edits the existing text, so a pending replacement is called off.
        s.replaceOnType = false;
        if (s.count == 0) {
            RingBell();
        } else {
            const int16_t old = s.cursorX;
            s.cursorX = int16_t(s.cursorX - CharWidth(uint8_t(s.buffer[s.count - 1])));
            // Clears the removed character, the old cursor and one pixel more: a 9-wide character
            // and an 8-wide cursor clear 18 pixels.
            EraseAt(s.cursorX, int16_t(old - s.cursorX + cursorW + 1));
            if (s.cursorShown) DrawCursor();
            s.buffer[--s.count] = '\0';
        }
    } else if (k == 27 || k == 13) {
        TextInputActive = 0;
        // Enter fills the text with spaces back to its full length, so "AB" in a field of 5
        // becomes "AB" and three spaces.
        if (k == 13) {
            while (s.count < s.maximum) s.buffer[s.count++] = ' ';
            s.buffer[s.count] = '\0';
            // Exactly count characters are copied, without a terminator; what follows them in the
            // destination stays as it was.
            std::memmove(s.destination, s.buffer, size_t(s.count));
        } else if (s.destination != s.initial) {
            // Escape puts the initial text back. When both pointers are the same nothing is
            // needed, since editing touches only the buffer.
            std::memmove(s.destination, s.initial, std::strlen(s.initial));
        }
        ShowFinal();
        return k == 13 ? 2 : 0;
    } else if (k != 0) {
        uint8_t c = uint8_t(k);
        const bool upper = c >= 'A' && c <= 'Z', lower = c >= 'a' && c <= 'z';
        // A letter refused in one case is tried in the other: with "ABC" allowed, b is taken as B.
        // If neither is allowed the key is refused below.
        if (s.allowed != nullptr && !IsCharAllowed(c) && (upper || lower)) {
            c = uint8_t(lower ? c - 'a' + 'A' : c);
            if (!IsCharAllowed(c)) c = uint8_t(c - 'A' + 'a');
        }
        // Only an allowed character clears the old text; a refused key leaves both the text and
        // the pending replacement in place.
        if (s.replaceOnType && IsCharAllowed(c)) {
            s.replaceOnType = false;
            EraseAt(s.left, s.width);
            s.buffer[0] = '\0';
            s.count = 0;
            s.cursorX = s.left;
        }
        // Reaching the limit is already too far: with a limit of 172 and the cursor at 160, an
        // 11-wide character fits and a 12-wide one rings the bell.
        if (s.cursorX + CharWidth(c) >= s.rightLimit || s.count >= s.maximum || !IsCharAllowed(c)) {
            RingBell();
        } else {
            // The cursor stands where the new character goes, so it is erased before drawing.
            EraseAt(s.cursorX, cursorW);
            DoChar(s.cursorX, s.drawY, c, kAlignLeftTop);
            s.cursorX = int16_t(s.cursorX + CharWidth(c));
            if (s.cursorShown) DrawCursor();
            s.buffer[s.count++] = char(c);
            s.buffer[s.count] = '\0';
        }
    }
    if (--s.blink < 0) {
        s.blink = kBlinkPasses;
        s.cursorShown = !s.cursorShown;
        if (s.cursorShown)
            DrawCursor();
        else
            EraseAt(s.cursorX, cursorW);
    }
    return 1;
}

// Makes the next allowed character replace the whole text. It has no effect on an empty field or
// when none is active.
void ReplaceTextInputOnType() {
    if (TextInputActive && g_input.count > 0) g_input.replaceOnType = true;
}

int16_t IsCharAllowed(uint8_t c) {
    if (g_input.allowed == nullptr) return 1;
    // Zero is ruled out first because strchr would find the list's own terminator and report it as
    // allowed.
    return c != 0 && std::strchr(g_input.allowed, c) != nullptr ? 1 : 0;
}

void TrimTrailingSpaces(char* text) {
    // Works in place; a text of nothing but spaces becomes empty, and an empty one is left alone.
    for (size_t n = std::strlen(text); n > 0 && text[n - 1] == ' '; --n) text[n - 1] = '\0';
}

TextInputCallback CurrentTextInputCallback() {
    return g_input.callback;
}

const char* TextInputBuffer() {
    // This is the live buffer, not a copy, so its contents change as keys are handled.
    return g_input.buffer;
}

int16_t TextInputMaximum() {
    return g_input.maximum;
}
