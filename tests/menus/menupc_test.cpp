// Fonts, icons, the GFX0 format and the shade tables.
#include "menus/menupc.h"
#include "platform/gfx0.h"

#include <gtest/gtest.h>

#include "formats/gfx0write.h"
#include "host/hostcontrol.h"
#include "menus/machine.h"
#include "platform/bytes.h"
#include "platform/colconv.h"
#include "platform/memory.h"
#include "platform/timerint.h"
#include "support/fatal.h"
#include "support/menus.h"

namespace {

// The size of one pixel is an argument of ReadGfx0Header and not part of the file, so the same
// bytes can be right or wrong. A 3 x 2 x 4 file made with 3 bytes a pixel holds 72; read at 2
// bytes a pixel 48 are expected and it is too long, and one made with 1 byte a pixel is truncated
// when read at 3.
TEST(Gfx0Header, SizesAreCheckedForEveryKindOfPixel) {
    // The parameter extra makes the data longer or shorter than the header promises. The clamp to
    // zero is needed for the bad counts: 2 x -1 x 4 x 2 is -16, which as a size_t would ask the
    // vector for an enormous length.
    auto file = [](int16_t w, int16_t h, int16_t frames, size_t pixelBytes, long extra = 0) {
        const long size = long(w) * h * frames * long(pixelBytes) + extra;
        return MakeGfx0(w, h, frames, std::vector<uint8_t>(size_t(std::max(0l, size)), 0));
    };
    // The size still fits 2 bytes a pixel, so the changed fourth letter is the one thing that can
    // make this file fail.
    std::vector<uint8_t> badMagic = file(2, 2, 1, 2);
    badMagic[3] = '1';
    const struct {
        std::vector<uint8_t> bytes;
        uint32_t pixel;
        ReadStatus status;
    } cases[] = {
        {file(3, 2, 4, 1), 1, ReadStatus::Ok},
        {file(3, 2, 4, 2), 2, ReadStatus::Ok},
        {file(3, 2, 4, 3), 3, ReadStatus::Ok},
        {file(3, 2, 4, 2, 1), 2, ReadStatus::TooLong},
        {file(3, 2, 4, 2, -1), 2, ReadStatus::Truncated},
        {file(3, 2, 4, 3), 2, ReadStatus::TooLong},
        {file(3, 2, 4, 1), 3, ReadStatus::Truncated},
        {badMagic, 2, ReadStatus::BadMagic},
        {file(0, 2, 4, 2), 2, ReadStatus::BadCount},
        {file(2, -1, 4, 2), 2, ReadStatus::BadCount},
        {file(2, 2, 0, 2), 2, ReadStatus::BadCount},
        {{'G', 'F', 'X', '0', 1, 0}, 2, ReadStatus::Truncated},
        // 32767 x 32767 x 32767 x 2 wraps 32 bits to a small number; in 64 bits it is far too big.
        {MakeGfx0(32767, 32767, 32767, {}), 2, ReadStatus::Truncated},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Gfx0Header h{};
        EXPECT_EQ(ReadGfx0Header(cases[i].bytes, cases[i].pixel, &h), cases[i].status) << i;
    }
    // Width, height and frame count all differ here, so two fields read in the wrong order would
    // show.
    Gfx0Header h{};
    ASSERT_EQ(ReadGfx0Header(file(3, 2, 4, 2), 2, &h), ReadStatus::Ok);
    EXPECT_EQ(h.width, 3);
    EXPECT_EQ(h.height, 2);
    EXPECT_EQ(h.frames, 4);
}

class IconTest : public MenuDisplayTest {};

// For tests that call LoadFont themselves: initMenus is off, so the menu set-up is left out of the
// fixture's start.
class LoaderTest : public MenuDisplayTest {
protected:
    // Static, because the constructor calls it for the base class's argument, before any part of
    // the object exists.
    static MenuDisplayOptions Options() {
        MenuDisplayOptions o;
        o.initMenus = false;
        return o;
    }
    LoaderTest() : MenuDisplayTest(Options()) {}
};

// An icon number is looked up in IconMap, which gives an index into IconFileTable and a frame in
// that file. Files follow one another without gaps: "menush" begins at 8, so 91 is its frame 91 -
// 8 = 83, and "hourglas" begins at 1563, so 1582 is its frame 19. The cases sit mostly at the
// first or last icon of a file, where a wrong frame count earlier in the table would shift the
// numbers.
TEST_F(IconTest, IconNumbersFollowTheFileTableFrameByFrame) {
    const struct {
        int16_t icon;
        const char* file;
        int16_t frame;
    } cases[] = {{1, "bigblock", 0},     {2, "blankico", 0},    {8, "menush", 0},    {91, "menush", 83},
                 {92, "i_sq2", 0},       {110, "kit1", 0},      {1209, "kit11", 99}, {1210, "arrotick", 0},
                 {1267, "digifont", 0},  {1435, "ea1t", 0},     {1438, "ea1t", 3},   {1489, "england", 0},
                 {1513, "scotland", 0},  {1561, "LRScroll", 0}, {1562, "mouse2", 0}, {1563, "hourglas", 0},
                 {1582, "hourglas", 19}, {1583, "mblock", 0},   {1585, "eurocon", 0}};
    for (const auto& c : cases) {
        const IconMapEntry& e = IconMap[size_t(c.icon)];
        EXPECT_STREQ(IconFileTable[size_t(e.file)].name, c.file) << c.icon;
        EXPECT_EQ(e.frame, c.frame) << c.icon;
    }
    // "ea1t" stands twice in the table; both entries name the same file.
    EXPECT_NE(IconMap[1415].file, IconMap[1435].file);
    EXPECT_STREQ(IconFileTable[size_t(IconMap[1415].file)].name, "ea1t");
    // The table has one entry beyond the kIconFiles real ones, and its frame count must stay zero.
    EXPECT_EQ(IconFileTable[kIconFiles].frames, 0);
}

TEST_F(IconTest, AnIconsAddressIsItsFrameInTheDisplaysFormat) {
    int16_t w = 0, h = 0;
    GetIconSize(1562, &w, &h);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 5);
    const uint8_t* frame19 = GetIconAddress(1582);
    // Icon 1582 is frame 19 of a file 24 pixels wide, with two bytes a pixel, low byte first. Row
    // 3, column 2 is therefore at byte 2 * (3 * 24 + 2) = 148. FixtureIconPixel takes the frame,
    // then x, then y.
    EXPECT_EQ(GetU16LE(frame19 + 2 * (3 * 24 + 2)), FixtureIconPixel(19, 2, 3));
    EXPECT_STREQ(GetIconText(1585), "");
}

// The numbers just outside both ends of the range are tried, and a negative one. GetIconSize gets
// null pointers here, so the number has to be refused before either result is written.
TEST_F(IconTest, IconNumbersOutsideOneTo1585AreRefused) {
    EXPECT_FATAL(GetIconAddress(0), "Error: GetIconAddress\\(\\): Bad icon number: 0\n");
    EXPECT_FATAL(GetIconAddress(1586), "Error: GetIconAddress\\(\\): Bad icon number: 1586\n");
    EXPECT_FATAL(GetIconSize(1586, nullptr, nullptr), "Error: GetIconSize\\(\\): Bad icon number: 1586\n");
    EXPECT_FATAL(GetIconSize(-3, nullptr, nullptr), "Error: GetIconSize\\(\\): Bad icon number: -3\n");
}

TEST_F(IconTest, BadIconFilesAreRefusedWhenFirstUsed) {
    std::vector<uint8_t> one(16 + 6 * 6 * 2, 0);
    // 6 x 6 pixels of two bytes make the 72 bytes of data, so this file is sound, and the first
    // three cases each spoil one thing in a copy of it.
    const std::vector<uint8_t> good = MakeGfx0(6, 6, 1, std::vector<uint8_t>(72, 1));
    std::vector<uint8_t> magic = good;
    magic[0] = 'X';
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    // The messages are patterns: a backslash in the file name is escaped once for the pattern and
    // again for the C++ string, which makes four. Some cases give just the part of the message
    // that matters.
    const struct {
        std::vector<uint8_t> file;
        const char* message;
    } cases[] = {
        {magic, "Error: LoadIconFile\\(\\): Bad icon file: 'menugfx\\\\reddisc\\.gfx'\n"},
        {longer, "Error: LoadIconFile\\(\\): icon file 'menugfx\\\\reddisc\\.gfx' is wrong size\n"},
        {std::vector<uint8_t>(good.begin(), good.end() - 1),
         "icon file 'menugfx\\\\reddisc\\.gfx' is wrong size"},
        {MakeGfx0(6, 6, 0, {}), "icon file 'menugfx\\\\reddisc\\.gfx' has no pixels"},
        {MakeGfx0(-6, 6, 1, {}), "icon file 'menugfx\\\\reddisc\\.gfx' has no pixels"},
    };
    for (const auto& c : cases) {
        // The file must be exchanged before the icon is asked for, since it is read and checked at
        // the first use. Icon 5 is the one that comes from "reddisc".
        ReplaceGraphics({{"menugfx\\reddisc.gfx", c.file}});
        EXPECT_FATAL(GetIconAddress(5), c.message);
    }
}

TEST_F(IconTest, AFileWithFewerFramesThanTheTableRefusesTheMissingOnes) {
    // The table gives "radio" two icons, 6 and 7, but this file has a single frame of 3 x 2
    // pixels. It still loads and icon 6 can be used; the error comes when icon 7 asks for frame 1.
    ReplaceGraphics({{"menugfx\\radio.gfx", MakeGfx0Icons(3, 2, 1, std::vector<uint16_t>(6, 0x1234))}});
    EXPECT_NE(GetIconAddress(6), nullptr);
    EXPECT_FATAL(GetIconAddress(7),
                 "Error: GetIconAddress\\(\\): Bad index into icon file \\('radio' has 1 frames\\)");
}

// InitIconLists compares the file table, the icon list and the background table. A frame count
// that is too high and one that is too low stop it at different checks, told apart by the line in
// the message. The last case names the entry just past kBackgroundCount, so the table looks longer
// than its count.
TEST_F(IconTest, TheIconListsAbortWhenTheTablesDisagree) {
    EXPECT_FATAL(
        {
            IconFileTable[5].frames = 3;
            InitIconLists();
        },
        "Abort error: InitIconLists\\(\\): IconList not in sync\n\\(File: menus\\\\menupc  Line: 503\\)");
    EXPECT_FATAL(
        {
            IconFileTable[5].frames = 1;
            InitIconLists();
        },
        "IconList not in sync\n\\(File: menus\\\\menupc  Line: 509\\)");
    EXPECT_FATAL(
        {
            BackgroundTable[kBackgroundCount].name = "extra";
            InitIconLists();
        },
        "InitIconLists\\(\\): backgrounds not in sync\n\\(File: menus\\\\menupc  Line: 514\\)");
}

TEST_F(LoaderTest, BadFontsAndWidthTablesAreRefused) {
    // Glyphs take one byte a pixel. This is one glyph short of a full font, 40800 bytes and not
    // 40960, and its header will say 255, so header and data agree and the glyph count itself is
    // what gets refused.
    const std::vector<uint8_t> cover(10 * 16 * 255, 255);
    const std::vector<uint8_t> font = MakeGfx0Font(10, 16, 256, std::vector<uint8_t>(10 * 16 * 256, 255));
    std::vector<uint8_t> magic = font;
    magic[1] = 'f';
    std::vector<uint8_t> wide(256, 10);
    // 'W' is character 87, the number in the expected message. The other widths equal the cell's
    // 10, which is allowed; 11 is the first value too wide.
    wide['W'] = 11;
    const struct {
        PakSource file;
        const char* message;
    } cases[] = {
        {{"menugfx\\fnt16.gfx", magic},
         "\nError: LoadFont\\(\\): Bad font file\nWhile reading 'menugfx\\\\fnt16\\.gfx'\n"},
        {{"menugfx\\fnt16.gfx", MakeGfx0Font(10, 16, 255, cover)},
         "Error: LoadFont\\(\\): font file 'menugfx\\\\fnt16\\.gfx' has 255 glyphs, not 256\n"},
        {{"menugfx\\fnt16.gfx", std::vector<uint8_t>(font.begin(), font.end() - 1)},
         "Error: LoadFont\\(\\): font file 'menugfx\\\\fnt16\\.gfx' is wrong size\n"},
        {{"menugfx\\fnt16.wid", std::vector<uint8_t>(255, 10)},
         "Error: LoadFont\\(\\): width table 'menugfx\\\\fnt16\\.wid' is 255 bytes, not 256\n"},
        {{"menugfx\\fnt16.wid", std::vector<uint8_t>(257, 10)},
         "width table 'menugfx\\\\fnt16\\.wid' is 257 bytes"},
        {{"menugfx\\fnt16.wid", wide},
         "Error: LoadFont\\(\\): width table 'menugfx\\\\fnt16\\.wid' gives character 87 the width 11, wider "
         "than "
         "its cell \\(10\\)\n"},
    };
    for (const auto& c : cases) {
        // One of the font's two files is replaced in each round, so the message must name that
        // file. LoadFont(1) reads both the glyphs and the width table.
        ReplaceGraphics({c.file});
        EXPECT_FATAL(LoadFont(1), c.message);
    }
}

// A font is two blocks, glyphs and widths, and both can be discarded when memory is short. The
// danger is that loading one half throws out the other, which leaves a font that is half there
// after LoadFont returns.
TEST_F(LoaderTest, AFontStaysWholeWhileItsOtherHalfLoads) {
    LoadFont(2);
    ASSERT_NE(MenuFontTable[2].glyphs, nullptr);
    // With the widths alone freed, the next LoadFont(2) has to allocate while this font's glyphs
    // are already in memory.
    FreeMem(&MenuFontTable[2].widths);
    LoadFont(3); // something else the width table's load can discard
    // Memory so short that the load must discard what it can: never the glyphs it goes with.
    std::array<uint8_t*, 64> fillers{};
    for (size_t i = 0; i < fillers.size() && GetMemorySize(5) >= 32; ++i)
        AllocMem(&fillers[i], GetMemorySize(5) - 16, MemType::ManualFree);
    // The test means nothing unless memory is really short. A width table is 256 bytes, and
    // without this check it might be loaded with nothing discarded.
    ASSERT_LT(GetMemorySize(1), 272u);
    LoadFont(2);
    EXPECT_NE(MenuFontTable[2].glyphs, nullptr);
    EXPECT_NE(MenuFontTable[2].widths, nullptr);
    // Font 3 being gone shows that the load did discard something, so font 2's glyphs were spared
    // and not just lucky.
    EXPECT_EQ(MenuFontTable[3].glyphs, nullptr);
    // The fillers are ManualFree blocks, so they have to be given back here. The loop above can
    // stop before all 64 are used, which leaves null entries. The reference matters, as FreeMem
    // takes the address of the pointer itself.
    for (uint8_t*& f : fillers)
        if (f) FreeMem(&f);
}

TEST_F(IconTest, DiscardedFontsAndIconsLoadAgainTheSame) {
    // A byte of the picture is kept and not its address, since the block may lie elsewhere once it
    // has been loaded again.
    const uint8_t before = GetIconAddress(5)[2];
    int16_t w = 0;
    SetFont(3);
    GetTextSize("ABC", &w, nullptr);
    CompactMemory(); // discards every discardable block
    EXPECT_EQ(MenuFontTable[3].glyphs, nullptr);
    EXPECT_EQ(IconFileTable[4].block, nullptr);
    EXPECT_EQ(GetIconAddress(5)[2], before);
    int16_t again = 0;
    GetTextSize("ABC", &again, nullptr);
    EXPECT_EQ(again, w);
    // The plain number rules out two measurements that are equal but both wrong, such as zero
    // twice.
    EXPECT_EQ(w, 30);
}

TEST_F(IconTest, ShadeTablesBlendEveryPixelValueOnce) {
    uint8_t* table = GetShadeCache(0xF800, 127);
    EXPECT_EQ(ShadeCacheAlpha(table), 127);
    EXPECT_EQ(ShadeCacheColour(table), 0xF800);
    for (uint16_t p : {0x0000, 0xFFFF, 0x1234, 0x07E0})
        EXPECT_EQ(ShadeCacheEntry(table, p), BlendPixel(p, 0xF800, 127)) << p;
    // Asking again for the same colour and opacity must find the table already in the cache, so
    // the pointer is the same.
    EXPECT_EQ(GetShadeCache(0xF800, 127), table);
}

TEST_F(IconTest, TheSeventeenthShadeReusesTheSlotMadeFirst) {
    for (int i = 0; i < kShadeCacheSlots; ++i) {
        // The timer moves on before each request so that the tables have different ages; with
        // equal ages there would be no oldest slot to expect.
        HostFireTimer(1);
        GetShadeCache(uint16_t(0x0841 * i), 100);
    }
    // The slot pointers are copied before the extra request, to show that the new table is written
    // into the first slot's memory.
    std::array<uint8_t*, kShadeCacheSlots> slots = ShadeCache;
    HostFireTimer(1);
    uint8_t* seventeenth = GetShadeCache(0xFFFF, 50);
    EXPECT_EQ(seventeenth, slots[0]);
    EXPECT_EQ(ShadeCacheColour(ShadeCache[0]), 0xFFFF);
    EXPECT_EQ(ShadeCacheAlpha(ShadeCache[0]), 50);
    // The other fifteen slots must still hold their own colours: one request for a new pair may
    // cost one table, not more.
    for (int i = 1; i < kShadeCacheSlots; ++i)
        EXPECT_EQ(ShadeCacheColour(ShadeCache[size_t(i)]), 0x0841 * i) << i;
    // The next new pair takes the slot that is now oldest.
    HostFireTimer(1);
    EXPECT_EQ(GetShadeCache(0x0001, 50), slots[1]);
}

TEST_F(IconTest, BlendingIsAFloorOfTheDifferenceTimesOpacity) {
    // RGB565 (31, 0, 0) over (0, 63, 0): red 0 -> 255, green 255 -> 0 at opacity 128.
    const uint32_t out = BlendPixel(0x07E0, 0xF800, 128);
    EXPECT_EQ(out >> 11, (127u >> 3));       // 0 + (255 x 128 >> 8) = 127
    // This is the line that tells the roundings apart. Rounding towards zero would give 255 - 127
    // = 128, and 128 >> 2 is 32; with the floor it is 255 - 128 = 127, which gives 31.
    EXPECT_EQ((out >> 5) & 63, (127u >> 2)); // 255 + (-255 x 128 >> 8): -127.5 floored to -128
    // At opacity 0 the pixel must come back exactly, so widening its channels to eight bits and
    // narrowing them again may lose nothing.
    EXPECT_EQ(BlendPixel(0x1234, 0xFFFF, 0), 0x1234u);
}

class PalettisedIconTest : public MenuDisplayTest {
protected:
    static MenuDisplayOptions Options() {
        MenuDisplayOptions o;
        o.palettised = true;
        return o;
    }
    PalettisedIconTest() : MenuDisplayTest(Options()) {}
};

TEST_F(PalettisedIconTest, ShadeTablesExistOnlyIn16Bits) {
    uint8_t* block = nullptr;
    // The block is real and of the full size, so the display's mode is the one thing left to
    // refuse.
    AllocMem(&block, kShadeCacheSize, MemType::ManualFree);
    EXPECT_FATAL(
        CreateMenuShadeRectangleCache(block, 10, 0),
        "CreateMenuShadeRectangleCache\\(\\): cannot cache in non-16 bit mode\n\\(File: menus\\\\menupc  "
        "Line: 1793\\)");
    FreeMem(&block);
}

TEST_F(PalettisedIconTest, IconsShrinkToOneBytePerPixel) {
    const uint8_t* a = GetIconAddress(1563);
    const uint8_t* b = GetIconAddress(1564);
    // Icons 1563 and 1564 are frames 0 and 1 of the same file and lie next to each other. At one
    // byte a pixel they are 576 bytes apart; in 16 bits it would be 1152.
    EXPECT_EQ(b - a, 24 * 24);
    EXPECT_EQ(a[0], 0); // the key colour
    EXPECT_EQ(a[1], RGB565ToCubeIndex(FixtureIconPixel(0, 1, 0)));
}

} // namespace
