/*
 * Checks the pixel format conversions, the 252-entry colour cube and the screen grabs against
 * values worked out by hand. The conversion tests begin with single components and masks and build
 * up to whole blocks, first in plain memory and then in the arena, where a block must change size
 * with its format. The grab tests enter a screen mode, draw a few pixels, save, and compare the
 * bytes of the TGA file. Grab numbers are state that outlives a single test, so the fixture resets
 * them before each one.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/files.h"
#include "platform/colconv.h"
#include "platform/gfx.h"
#include "platform/memory.h"
#include "support/arena.h"
#include "support/display.h"
#include "support/fatal.h"

namespace {

const ColourFormat kRGB555 = MakeColourFormat(0x7C00, 0x03E0, 0x001F, 0, 16);

// A wider result repeats the source bits from the top: 22 in 5 bits is 10110, so in 8 bits it
// becomes 10110 101 = 181, and 32 in 6 bits becomes 100000 10 = 130. This keeps 0 at 0 and a full
// component at full. A width of 0 bits gives 0.
TEST(ColourConversion, ScalesComponentsByRepeatingTheirTopBits) {
    struct Case {
        uint32_t value, from, to, want;
    } cases[] = {
        {1, 1, 8, 255},    {0x1F, 5, 8, 255}, {0xFF, 8, 5, 31}, {22, 5, 8, 181}, {0, 5, 8, 0},
        {0x3F, 6, 8, 255}, {32, 6, 8, 130},   {7, 3, 3, 7},     {0, 0, 8, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColScaleComponent(c.value, c.from, c.to), c.want)
            << c.value << " " << c.from << "->" << c.to;
}

TEST(ColourConversion, ConvertsPixelsBetweenFormats) {
    // RGB24 and Palette6 keep red in the low byte while ARGB32 keeps it in bits 16 to 23, so
    // 0x123456 turns round to 0x563412. The Palette6 row widens each byte on its own: 0x3F to
    // 0xFF, 0x20 to 0x82 and 0x10 to 0x41. The last row expects what the same colour gives without
    // alpha, so alpha must not leak into a format that has none.
    struct Case {
        uint32_t value;
        const ColourFormat& from;
        const ColourFormat& to;
        uint32_t want;
    } cases[] = {
        {0xF81F, ColFormatRGB565, ColFormatRGB24, 0xFF00FF}, // magenta
        {0xF81F, ColFormatRGB565, kRGB555, 0x7C1F},
        {0x07E0, ColFormatRGB565, ColFormatRGB24, 0x00FF00},
        {0x3F2010, ColFormatPalette6, ColFormatRGB24, 0xFF8241},
        {0x123456, ColFormatRGB24, ColFormatARGB32, 0x00563412}, // no alpha comes out 0
        {0xFF123456, ColFormatARGB32, ColFormatRGB565,
         ColConvertPixel(0x563412, ColFormatRGB24, ColFormatRGB565)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColConvertPixel(c.value, c.from, c.to), c.want) << std::hex << c.value;
    EXPECT_EQ(ColRGBAToPixel(ColFormatRGB565, 255, 0, 255, 0), 0xF81Fu);
    // The 4 passed as alpha is dropped, since RGB24 has nowhere to put it.
    EXPECT_EQ(ColRGBAToPixel(ColFormatRGB24, 1, 2, 3, 4), 0x030201u);
}

TEST(ColourConversion, MasksGiveShiftAndBits) {
    ColComponent c;
    Mask2ColComponent(0x07E0, &c);
    EXPECT_EQ(c.shift, 5u);
    EXPECT_EQ(c.bits, 6u);
    // A mask of 0 stands for an absent component and must come back as shift 0 and bits 0,
    // although it has no set bit to find.
    Mask2ColComponent(0, &c);
    EXPECT_EQ(c.shift, 0u);
    EXPECT_EQ(c.bits, 0u);
    // This mask reaches bit 31, so its end is the end of the word and no clear bit follows it.
    Mask2ColComponent(0xFF000000u, &c);
    EXPECT_EQ(c.shift, 24u);
    EXPECT_EQ(c.bits, 8u);
    char text[64];
    EXPECT_STREQ(ColFormatToString(text, ColFormatRGB565), "16 bit RF800 G07E0 B001F A0000");
}

TEST(ColourConversionDeathTest, ANonContiguousMaskIsFatal) {
    ColComponent c;
    // 0x0F0F is two runs of four bits, which no single shift and width can describe.
    EXPECT_FATAL(Mask2ColComponent(0x0F0F, &c),
                 "Abort error: Mask2ColComponent\\(\\): failed to generate correct Bits & Shift from Mask\n"
                 "\\(File: colconv");
    // Changed in a copy, so that the shared RGB565 format stays as it is for the other tests.
    ColourFormat five = ColFormatRGB565;
    five.bytesPerPixel = 5;
    uint8_t pixel[8] = {};
    EXPECT_FATAL(ColConvertRead(pixel, five), "ColConvertRead\\(\\): unknown pixel format");
    EXPECT_FATAL(ColConvertWrite(pixel, 0, five), "ColConvertWrite\\(\\): unknown pixel format");
}

TEST(ColourConversion, BlocksConvertInPlaceBothWays) {
    // Sized for the wider format: three RGB565 pixels fill only 6 of the 12 bytes.
    std::vector<uint8_t> block(4 * 3);
    const uint32_t pixels[3] = {0xF81F, 0x07E0, 0x001F};
    for (int i = 0; i < 3; ++i) ColConvertWrite(&block[2 * size_t(i)], pixels[i], ColFormatRGB565);
    // Source and target are the same memory. Pixel 0 written as ARGB32 fills bytes 0 to 3, where
    // RGB565 pixel 1 still lies at bytes 2 and 3, so widening without a copy has to work from the
    // last pixel down. Narrowing on the way back has to work from the first pixel up.
    ColConvBlock(block.data(), block.data(), 3, ColFormatRGB565, ColFormatARGB32);
    EXPECT_EQ(ColConvertRead(&block[0], ColFormatARGB32), 0xFF00FFu);
    EXPECT_EQ(ColConvertRead(&block[4], ColFormatARGB32), 0x00FF00u);
    EXPECT_EQ(ColConvertRead(&block[8], ColFormatARGB32), 0x0000FFu);
    ColConvBlock(block.data(), block.data(), 3, ColFormatARGB32, ColFormatRGB565);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ColConvertRead(&block[2 * size_t(i)], ColFormatRGB565), pixels[i]);

    const uint8_t palette[] = {0, 0, 0, 63, 0, 0, 0, 63, 0};
    // The indices run against the palette order, so output that merely followed the palette would
    // fail: 2 picks green, 1 red and 0 black.
    const uint8_t indices[] = {2, 1, 0};
    uint8_t out[6];
    ColConvPalettised(indices, palette, out, 3, ColFormatPalette6, ColFormatRGB565);
    EXPECT_EQ(ColConvertRead(out, ColFormatRGB565), 0x07E0u);
    EXPECT_EQ(ColConvertRead(out + 2, ColFormatRGB565), 0xF800u);
    EXPECT_EQ(ColConvertRead(out + 4, ColFormatRGB565), 0u);
}

class ColConvMemoryTest : public ArenaTest {};

TEST_F(ColConvMemoryTest, ResizesTheBlockToTheNewFormat) {
    uint8_t* block = nullptr;
    AllocMem(&block, 4 + 10 * 2, MemType::ManualFree);
    std::memcpy(block, "head", 4);
    for (int i = 0; i < 10; ++i) ColConvertWrite(block + 4 + 2 * i, 0xF800, ColFormatRGB565);
    // The address of the pointer is passed because resizing may move the block. Ten ARGB32 pixels
    // after the four leading bytes need 4 + 40 = 44 bytes, and those leading bytes must come
    // through unconverted.
    ColConvMemory(&block, 10, 4, ColFormatRGB565, ColFormatARGB32);
    EXPECT_EQ(MemHeaderSize(GetMemForPtr2Ptr(&block)) >= 44u, true);
    EXPECT_EQ(std::memcmp(block, "head", 4), 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ColConvertRead(block + 4 + 4 * i, ColFormatARGB32), 0xFF0000u) << i;
    ColConvMemory(&block, 10, 4, ColFormatARGB32, ColFormatRGB565);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ColConvertRead(block + 4 + 2 * i, ColFormatRGB565), 0xF800u) << i;
    // The same format twice changes nothing.
    ColConvMemory(&block, 10, 4, ColFormatRGB565, ColFormatRGB565);
    EXPECT_EQ(ColConvertRead(block + 4, ColFormatRGB565), 0xF800u);
    FreeMem(&block);
}

TEST(ColourCube, MapsPixelsIntoEntriesOneTo252) {
    // An index is 1 + 42 * red + 6 * green + blue, with six levels of red and blue and seven of
    // green: white is 1 + 210 + 36 + 5 = 252.
    EXPECT_EQ(RGB565ToCubeIndex(0xFFFF), 252);
    EXPECT_EQ(RGB565ToCubeIndex(0x0000), 1);
    EXPECT_EQ(RGB565ToCubeIndex(0xF800), 1 + 42 * 5);
    std::vector<uint8_t> buffer;
    const uint16_t pixels[] = {0xF81F, 0x1234, 0xFFFF, 0xF81F, 0x0000};
    for (uint16_t p : pixels) {
        buffer.push_back(uint8_t(p));
        buffer.push_back(uint8_t(p >> 8));
    }
    std::vector<uint8_t> plain = buffer;
    // Both calls write one index per two-byte pixel over the front of their own buffer. This one
    // gives 0 to pixels equal to the key, a value the cube itself leaves free because its indices
    // start at 1.
    RGB565ToCubeBlockTrans(buffer.data(), 5, 0xF81F);
    RGB565ToCubeBlock(plain.data(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(plain[size_t(i)], RGB565ToCubeIndex(pixels[i])) << i;
        if (pixels[i] == 0xF81F) {
            EXPECT_EQ(buffer[size_t(i)], 0) << i;
        } else {
            EXPECT_EQ(buffer[size_t(i)], plain[size_t(i)]) << i;
        }
    }
}

TEST(ColourCube, EveryPaletteEntryStaysWithinSixBits) {
    uint8_t palette[768];
    MakeCubePalette(palette);
    for (int i = 0; i < 768; ++i) EXPECT_LE(palette[i], 63) << "byte " << i;
    const uint8_t* white = palette + 3 * 252;
    // The entries checked agree with level * 64 / 6 for red and blue and level * 64 / 7 for green,
    // rounded down. The top levels 5 and 6 give 53 and 54, so the cube's white stays short of 63.
    EXPECT_EQ(white[0], 53);
    EXPECT_EQ(white[1], 54);
    EXPECT_EQ(white[2], 53);
    const uint8_t* entry = palette + 3 * (1 + 42 * 2 + 6 * 3 + 4); // levels 2, 3, 4
    EXPECT_EQ(entry[0], 21);
    EXPECT_EQ(entry[1], 27);
    EXPECT_EQ(entry[2], 42);
}

// Screen grabs in the current folder (drive C:).
class GrabTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        HostSetDrive('C', DRIVE_FIXED, folder.path());
        ResetScreenGrabNumbers();
    }
};

TEST_F(GrabTest, AnEightBitGrabHoldsThePaletteAndTheIndices) {
    EnterMode(320, 200, GFX_KIND_8BIT);
    uint8_t palette[768] = {};
    palette[3 * 5] = 63;     // entry 5: red 255
    palette[3 * 5 + 1] = 32; // green 130
    palette[3 * 5 + 2] = 1;  // blue 4
    SetPalette(palette);
    FillScreenRect(1, 0, 2, 1, 5);
    DrawPixel(319, 199, 9);
    std::string out = CaptureOutput([] { SaveScreenGrab(); });
    // The bell is the whole output of a grab that worked.
    EXPECT_EQ(out, "\a");
    ASSERT_TRUE(folder.Exists("grab0001.tga"));
    std::string tga = folder.Read("grab0001.tga");
    // An ASSERT, because the substr calls below throw when the file is too short for their
    // offsets.
    ASSERT_EQ(tga.size(), 18u + 768u + 320u * 200u);
    // The length is given because the header holds zero bytes, which would end a plain literal.
    // Sizes are stored low byte first: 0x40 0x01 is 320 and 0xC8 0x00 is 200.
    const std::string header("\x00\x01\x01\x00\x00\x00\x01\x18\x00\x00\x00\x00\x40\x01\xC8\x00\x08\x20", 18);
    EXPECT_EQ(tga.substr(0, 18), header);
    EXPECT_EQ(tga.substr(18 + 3 * 5, 3), std::string("\x04\x82\xFF", 3)); // blue, green, red
    // The palette set above leaves entry 255 black, yet the file must hold white there.
    EXPECT_EQ(tga.substr(18 + 3 * 255, 3), "\xFF\xFF\xFF");
    const std::string pixels = tga.substr(18 + 768);
    EXPECT_EQ(pixels.substr(0, 4), std::string("\x00\x05\x05\x00", 4));
    EXPECT_EQ(pixels.back(), '\x09'); // rows from the top: the last byte is the bottom right
}

TEST_F(GrabTest, AHiColourGrabIsTrueColourFromTheTop) {
    EnterMode(320, 200, GFX_KIND_16BIT);
    const uint8_t magenta[2] = {0x1F, 0xF8};
    const uint8_t green[2] = {0xE0, 0x07};
    // The test does not assume that a 16-bit mode is RGB565. Both colours have only full or zero
    // components, which come through any component width exactly.
    const ColourFormat& screen = GfxScreenFormat();
    ASSERT_EQ(screen.bytesPerPixel, 2u);
    // Pictures are drawn in the screen's own format.
    uint8_t pixel[2];
    ColConvertWrite(pixel, ColConvertPixel(ColConvertRead(magenta, ColFormatRGB565), ColFormatRGB565, screen),
                    screen);
    DrawGraphic(0, 0, 1, 1, pixel);
    ColConvertWrite(pixel, ColConvertPixel(ColConvertRead(green, ColFormatRGB565), ColFormatRGB565, screen),
                    screen);
    DrawGraphic(319, 199, 1, 1, pixel);
    ASSERT_TRUE(WriteScreenGrab("shot.tga", 0, 0, 320, 200));
    std::string tga = folder.Read("shot.tga");
    ASSERT_EQ(tga.size(), 18u + 320u * 200u * 3u);
    const std::string header("\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x40\x01\xC8\x00\x18\x20", 18);
    EXPECT_EQ(tga.substr(0, 18), header);
    EXPECT_EQ(tga.substr(18, 3), std::string("\xFF\x00\xFF", 3));
    EXPECT_EQ(tga.substr(tga.size() - 3), std::string("\x00\xFF\x00", 3));
}

TEST_F(GrabTest, TheFirstFreeNumberIsTakenAndGapsAreFilled) {
    EnterMode(320, 200, GFX_KIND_8BIT);
    // With 1, 2, 3 and 6 taken, the first grab has to count up to 4.
    for (const char* name : {"grab0001.tga", "grab0002.tga", "grab0003.tga", "grab0006.tga"})
        folder.Write(name, "x");
    CaptureOutput([] { SaveScreenGrab(); });
    EXPECT_TRUE(folder.Exists("grab0004.tga"));
    // Within the run the numbers go on from the last grab, past a file made meanwhile.
    std::remove((folder / "grab0002.tga").c_str());
    CaptureOutput([] { SaveScreenGrab(); });
    EXPECT_TRUE(folder.Exists("grab0005.tga"));
    CaptureOutput([] { SaveScreenGrab(); });
    EXPECT_TRUE(folder.Exists("grab0007.tga"));
    // The next run's first grab fills the gap.
    ResetScreenGrabNumbers();
    CaptureOutput([] { SaveScreenGrab(); });
    // The planted files hold one byte, so a larger size proves that a real grab was written.
    EXPECT_GT(folder.Read("grab0002.tga").size(), 1u);
    EXPECT_FALSE(folder.Exists("grab0008.tga"));
}

// A grab looks at one name however many the run has made: its cost does not grow with the pile.
TEST_F(GrabTest, AGrabLooksAtOneNameHoweverManyCameBefore) {
    EnterMode(320, 200, GFX_KIND_8BIT);
    for (int k = 1; k <= 60; ++k) {
        CaptureOutput([] { SaveScreenGrab(); });
        // A search starting again from 1 would try k names for grab k, 60 for the last.
        EXPECT_EQ(ScreenGrabNamesTried(), 1) << "grab " << k;
    }
    EXPECT_TRUE(folder.Exists("grab0060.tga"));
}

TEST_F(GrabTest, AFailedWriteIsReportedAndLeavesNoFile) {
    EnterMode(320, 200, GFX_KIND_8BIT);
    // /dev/full opens like a file but fails writes for lack of space, so the error comes after the
    // name has been opened.
    ASSERT_EQ(symlink("/dev/full", (folder / "full.tga").c_str()), 0);
    bool written = true;
    std::string out = CaptureOutput([&] { written = WriteScreenGrab("full.tga", 0, 0, 320, 200); });
    EXPECT_FALSE(written);
    EXPECT_EQ(out, "Warning: WriteScreenGrab(): could not write 'full.tga'\n");
    // Deleting the name takes away the link and not the device. A link left behind would still
    // lead to something that exists.
    EXPECT_FALSE(folder.Exists("full.tga"));
    // A name that cannot be created is the error the log has always shown.
    out = CaptureOutput([&] { written = WriteScreenGrab("..\\up.tga", 0, 0, 320, 200); });
    EXPECT_FALSE(written);
    EXPECT_EQ(out, "Error: Cannot save screen grab\n");
}

} // namespace
