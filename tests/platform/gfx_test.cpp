// The display layer and the graphics module over the host's display.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/hostcontrol.h"
#include "platform/debug.h"
#include "platform/dxdraw.h"
#include "platform/font8x8.h"
#include "platform/gfx.h"
#include "platform/poll.h"
#include "platform/winlib.h"
#include "support/display.h"
#include "support/fatal.h"

namespace {

// The screen's bytes at (x, y), read under a lock that changes nothing.
std::vector<uint8_t> ScreenBytes(int x, int y, int count) {
    Buffer* screen = nullptr;
    DDrawBeginDraw(&screen);
    // The column is counted in bytes, not pixels, so callers in a 16 bit mode pass twice the
    // pixel's x.
    const uint8_t* p = screen->pixels + size_t(y) * screen->bytesPerLine + size_t(x);
    // Copied while the lock is held, since the pixel pointer belongs to the lock.
    std::vector<uint8_t> bytes(p, p + count);
    // An empty rectangle releases the lock without marking anything to be shown, so reading does
    // not disturb a count of presented frames.
    DDrawEndDraw(&screen, 0, 0, 0, 0);
    return bytes;
}

TEST(GraphicModes, SortByKindThenArea) {
    const GraphicMode modes[] = {
        {640, 480, 2, GFX_KIND_16BIT, 0}, {800, 600, 1, GFX_KIND_8BIT, 0},  {640, 480, 1, GFX_KIND_8BIT, 0},
        {320, 200, 1, GFX_KIND_8BIT, 1},  {320, 240, 4, GFX_KIND_32BIT, 0}, {400, 300, 2, GFX_KIND_16BIT, 0},
    };
    // The table is a global, filled here by hand, so sorting and searching can be checked without
    // a display.
    GraphicModeCount = 0;
    for (const GraphicMode& m : modes) GraphicModes[GraphicModeCount++] = m;
    SortGraphicModes();
    // Width, height and kind, the kind as its plain number. Kind outranks area: 320x240 in 32 bits
    // has 76800 pixels, fewer than four of the others, yet comes last.
    const int want[][3] = {{320, 200, 0}, {640, 480, 0}, {800, 600, 0},
                           {400, 300, 1}, {640, 480, 1}, {320, 240, 3}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(GraphicModes[i].width, want[i][0]) << i;
        EXPECT_EQ(GraphicModes[i].height, want[i][1]) << i;
        EXPECT_EQ(GraphicModes[i].kind, want[i][2]) << i;
    }
    // The answer is an index into the sorted table, or -1 when no entry matches size and kind
    // together.
    EXPECT_EQ(FindGraphicMode(640, 480, GFX_KIND_8BIT), 1);
    EXPECT_EQ(FindGraphicMode(640, 480, GFX_KIND_16BIT), 4);
    EXPECT_EQ(FindGraphicMode(640, 480, GFX_KIND_24BIT), -1);
    EXPECT_EQ(FindGraphicMode(320, 200, GFX_KIND_8BIT), 0);
}

TEST_F(GfxTest, TheHostsModesAreTabledAndSorted) {
    EXPECT_EQ(GraphicModeCount, 20);
    for (int i = 1; i < GraphicModeCount; ++i) {
        const GraphicMode &a = GraphicModes[i - 1], &b = GraphicModes[i];
        // Neighbours of one kind may have equal areas, so the order of such a pair is left open.
        EXPECT_TRUE(a.kind < b.kind || (a.kind == b.kind && a.width * a.height <= b.width * b.height)) << i;
    }
    EXPECT_EQ(GraphicModes[FindGraphicMode(320, 200, GFX_KIND_8BIT)].useStdVGA, 1);
    EXPECT_EQ(GraphicModes[FindGraphicMode(640, 480, GFX_KIND_8BIT)].useStdVGA, 0);
    EXPECT_EQ(GraphicModes[FindGraphicMode(640, 480, GFX_KIND_16BIT)].bytesPerPixel, 2);
}

TEST_F(GfxTest, EnteringAnEightBitModeMakesAGreyRamp) {
    EnterMode(640, 480, GFX_KIND_8BIT);
    EXPECT_EQ(IsGraphicMode(), 1);
    EXPECT_EQ(GfxModeState(), GFX_8BIT_MODE);
    EXPECT_EQ(GfxScreenWidth(), 640);
    // Palette values run from 0 to 63, three to an entry, and the ramp gives entry i the level i /
    // 4: entry 4 holds 1 and entry 255 holds 63.
    EXPECT_EQ(GfxPalette()[3 * 4], 1);
    EXPECT_EQ(GfxPalette()[3 * 255 + 2], 63);
    // Zero bytes per pixel marks a palette mode, whose pixels carry no colour masks.
    EXPECT_EQ(GfxScreenFormat().bytesPerPixel, 0u);
    RestoreGraphicMode();
    EXPECT_EQ(IsGraphicMode(), 0);
    EXPECT_EQ(GfxScreenWidth(), 0);
}

TEST_F(GfxTest, SetPaletteForcesBlackAndWhiteIntoTheCallersPalette) {
    EnterMode(640, 480, GFX_KIND_8BIT);
    uint8_t palette[768];
    // Every entry starts as 10, so the changes SetPalette makes to entries 0 and 255 stand out.
    std::memset(palette, 10, sizeof palette);
    palette[0] = 63;
    palette[3 * 7] = 63; // red 252 on the screen
    SetPalette(palette);
    EXPECT_EQ(palette[0], 0);
    EXPECT_EQ(palette[765], 63);
    // The stored palette equals the caller's array after the forcing, not as it was passed in.
    EXPECT_EQ(std::memcmp(GfxPalette(), palette, 768), 0);
    FillScreenRect(0, 0, 2, 1, 7);
    DrawPixel(1, 0, 255);
    // Drawing changes the surface; the picture reaches the presented frame when Poll runs.
    Poll();
    const HostFrame& frame = HostPresentedFrame();
    // Levels are multiplied by 4 on the way out: 63 becomes 0xFC and 10 becomes 0x28. Pixel 1 was
    // overdrawn with entry 255, the forced white.
    EXPECT_EQ(frame.pixels[0], 0xFC2828u);
    EXPECT_EQ(frame.pixels[1], 0xFCFCFCu);
}

TEST_F(GfxTest, ModeMistakesAreFatal) {
    // Valid mode numbers run from 0 to GraphicModeCount - 1, so the count itself is the first bad
    // one.
    EXPECT_FATAL(SetGraphicMode(int16_t(GraphicModeCount), 0),
                 "Error: SetGraphicMode\\(\\): Bad mode number\n");
    EXPECT_FATAL(SetGraphicMode(-1, 0), "Error: SetGraphicMode\\(\\): Bad mode number\n");
    EXPECT_FATAL(RestoreGraphicMode(),
                 "Error: RestoreGraphicMode\\(\\): Cannot restore graphics mode - no mode set\n");
    // The fixture has already started both layers, which makes a second start the mistake.
    EXPECT_FATAL(GfxInit(), "GfxInit\\(\\): already initialised");
    EXPECT_FATAL(DDrawInit(), "DDrawInit\\(\\): already initialised");
    // The checks below need a mode in force, and a hi-colour one, since palettes are refused
    // there.
    EnterMode(640, 480, GFX_KIND_16BIT);
    EXPECT_FATAL(SetGraphicMode(0, 0),
                 "Error: SetGraphicMode\\(\\): Cannot set graphics mode when already in graphics mode\n");
    uint8_t palette[768] = {};
    EXPECT_FATAL(SetPalette(palette), "Error: SetPalette\\(\\): Cannot set palette in hi-colour modes!\n");
    EXPECT_FATAL(GfxFlip(), "GfxFlip\\(\\): mode is not a flippable mode");
    const uint8_t picture[4] = {1, 2, 3, 4};
    EXPECT_FATAL(DrawGraphicTrans(0, 0, 1, 1, picture), "DrawGraphicTrans\\(\\): I havn't written");
}

TEST_F(GfxTest, WithoutAModePrimitivesDrawNothing) {
    const int before = HostPresentCount();
    uint8_t palette[768] = {5};
    SetPalette(palette);
    // Entry 0 is forced to black even with no mode to show it in.
    EXPECT_EQ(palette[0], 0);
    DrawPixel(0, 0, 1);
    FillScreenRect(0, 0, 4, 4, 1);
    ClearScreen();
    Poll();
    EXPECT_EQ(HostPresentCount(), before);
    // Text takes the screen lock without first asking for a mode, so it stops the program where
    // the primitives above return quietly.
    EXPECT_FATAL(DrawText8x8(0, 0, "A"), "DDrawBeginDraw\\(\\): no mode set");
}

TEST_F(GfxTest, HiColourFillsEveryByteAndPixelsTakeTheirLowBytes) {
    EnterMode(320, 240, GFX_KIND_16BIT);
    EXPECT_EQ(GfxModeState(), GFX_HICOLOUR_MODE);
    // The fill value is one byte repeated through the rectangle, so a 16 bit pixel becomes 0x1212
    // here. DrawPixel instead takes the low 16 bits of its value, 0x1234, stored low byte first.
    FillScreenRect(2, 1, 3, 2, 0x12);
    DrawPixel(0, 0, 0xABCD1234u);
    EXPECT_EQ(ScreenBytes(0, 0, 2), (std::vector<uint8_t>{0x34, 0x12}));
    // Three pixels from x = 2 are the six bytes from 4 to 9; byte 10 starts the first untouched
    // pixel.
    EXPECT_EQ(ScreenBytes(2 * 2, 1, 6), std::vector<uint8_t>(6, 0x12));
    EXPECT_EQ(ScreenBytes(2 * 5, 1, 2), std::vector<uint8_t>(2, 0));
    const Buffer* none = nullptr;
    // The refusal is a printed error and the program goes on, even with a null buffer.
    std::string out = CaptureOutput([&] { ShowDBuffer(0, 0, none, 0, 0, 1, 1); });
    EXPECT_EQ(out, "Error: ShowDBuffer(): Hi-clour not supported yet\n");
}

TEST_F(GfxTest, TextIsOpaqueCellsOfTheBuiltInFont) {
    EnterMode(320, 200, GFX_KIND_8BIT);
    // A background of 9 differs from both the ink, 255, and the paper, 0, so an unpainted pixel
    // inside the cell would be noticed.
    FillScreenRect(0, 0, 24, 8, 9);
    DrawText8x8(0, 0, "A");
    for (int r = 0; r < 8; ++r) {
        // Nine bytes are read, one more than the cell is wide, to catch a glyph that spills to the
        // right. The top bit of a font row is its leftmost pixel.
        std::vector<uint8_t> row = ScreenBytes(0, r, 9);
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(row[size_t(k)], (ScreenFont8x8['A'][size_t(r)] & (0x80 >> k)) ? 255 : 0)
                << r << "," << k;
        EXPECT_EQ(row[8], 9) << r;
    }
    // Every printable letter has a glyph, the blank has none.
    for (int c = 33; c < 127; ++c) {
        bool any = false;
        for (uint8_t row : ScreenFont8x8[size_t(c)]) any = any || row != 0;
        EXPECT_TRUE(any) << c;
    }
    for (uint8_t row : ScreenFont8x8[' ']) EXPECT_EQ(row, 0);
}

TEST_F(GfxTest, PrimitivesFollowAPitchWiderThanTheScreen) {
    // The padding is set before the mode is entered, so that the screen surface is made with it.
    HostSetPitchPadding(24);
    EnterMode(320, 200, GFX_KIND_8BIT);
    Buffer* screen = nullptr;
    DDrawBeginDraw(&screen);
    EXPECT_EQ(screen->bytesPerLine, 320u + 24u);
    // The marker goes into the padding as well as the picture, so a write that runs past column
    // 319 leaves a trace.
    std::memset(screen->pixels, 0xEE, size_t(screen->bytesPerLine) * 200);
    DDrawEndDraw(&screen, 0, 0, 0, 0);

    const uint8_t picture[6] = {1, 2, 3, 4, 5, 6};
    // Columns 318 and 319 are the last two, so a row step of 320 instead of 344 would misplace the
    // second row.
    DrawGraphic(318, 3, 2, 3, picture);
    const uint8_t part[8] = {7, 8, 0, 0, 9, 0, 0, 0};
    // The last argument is the number of source bytes to skip after a row: 2 drawn plus 2 skipped
    // takes the second row from offset 4, giving 9 and 0.
    DrawGraphicPart(0, 10, 2, 2, part, 2);
    // The same bytes are read here without a skip, so the second row is the two zeros at offsets 2
    // and 3, and being transparent they leave the screen as it was.
    DrawGraphicTrans(5, 10, 2, 2, part);
    FillScreenRect(317, 199, 3, 1, 4);
    Buffer* buffer = nullptr;
    // A width of 20 is rounded up to a 32 byte line. Each byte then holds its own offset, cut to 8
    // bits, which tells where a copied pixel came from.
    CreateBuffer(&buffer, 20, 4); // 32 bytes a line
    for (int i = 0; i < 32 * 4; ++i) buffer->pixels[i] = uint8_t(i);
    ShowDBuffer(100, 50, buffer, 3, 1, 2, 2);
    DestroyBuffer(&buffer);

    EXPECT_EQ(ScreenBytes(316, 3, 4), (std::vector<uint8_t>{0xEE, 0xEE, 1, 2}));
    EXPECT_EQ(ScreenBytes(316, 5, 4), (std::vector<uint8_t>{0xEE, 0xEE, 5, 6}));
    EXPECT_EQ(ScreenBytes(318, 6, 2), (std::vector<uint8_t>{0xEE, 0xEE}));
    EXPECT_EQ(ScreenBytes(0, 10, 3), (std::vector<uint8_t>{7, 8, 0xEE}));
    EXPECT_EQ(ScreenBytes(0, 11, 3), (std::vector<uint8_t>{9, 0, 0xEE}));
    EXPECT_EQ(ScreenBytes(5, 10, 2), (std::vector<uint8_t>{7, 8}));
    EXPECT_EQ(ScreenBytes(5, 11, 2), (std::vector<uint8_t>{0xEE, 0xEE}));
    EXPECT_EQ(ScreenBytes(316, 199, 4), (std::vector<uint8_t>{0xEE, 4, 4, 4}));
    EXPECT_EQ(ScreenBytes(100, 50, 3), (std::vector<uint8_t>{35, 36, 0xEE}));
    EXPECT_EQ(ScreenBytes(100, 51, 3), (std::vector<uint8_t>{67, 68, 0xEE}));
    // The padding beyond the screen's width is never touched.
    Buffer* s = nullptr;
    DDrawBeginDraw(&s);
    for (int y = 0; y < 200; ++y)
        for (int i = 320; i < 344; ++i)
            ASSERT_EQ(s->pixels[size_t(y) * 344 + size_t(i)], 0xEE) << y << "," << i;
    DDrawEndDraw(&s, 0, 0, 0, 0);
}

TEST_F(GfxTest, TransparentPicturesKeepTheScreenUnderZero) {
    EnterMode(320, 200, GFX_KIND_8BIT);
    FillScreenRect(0, 0, 4, 1, 0xAA);
    const uint8_t row[4] = {0, 0x11, 0, 0x22};
    DrawGraphicTrans(0, 0, 4, 1, row);
    EXPECT_EQ(ScreenBytes(0, 0, 4), (std::vector<uint8_t>{0xAA, 0x11, 0xAA, 0x22}));
}

// ---- the display layer ----

TEST_F(GfxTest, SixteenBitsInAWindowFollowTheDesktop) {
    // A 16 bit desktop gives pixels with 5, 6 and 5 bits and the flag for blitting to the primary;
    // a 32 bit one gives 5, 5 and 5 bits and no flag.
    struct Case {
        int desktop;
        uint32_t flags;
        uint32_t red;
    } cases[] = {{16, DDRAW_FLAG_BLT_TO_PRIMARY, 0xF800}, {32, 0, 0x7C00}};
    for (const Case& c : cases) {
        // The fixture has started the module already and a second GfxInit is fatal, so it is
        // closed first. The depth is changed in between for the new start to find.
        GfxUninit();
        HostSetDesktopDepth(c.desktop);
        GfxInit();
        EnterMode(320, 240, GFX_KIND_16BIT);
        EXPECT_EQ(DDrawFlags(), c.flags) << c.desktop;
        EXPECT_EQ(GfxScreenFormat().red.mask, c.red) << c.desktop;
        // Either way the picture reaches the window in its colours.
        const uint8_t white[2] = {0xFF, 0xFF};
        DrawGraphic(5, 5, 1, 1, white);
        Poll();
        const HostFrame& frame = HostPresentedFrame();
        ASSERT_EQ(frame.width, 320);
        EXPECT_EQ(frame.pixels[5 * 320 + 5], 0xFFFFFFu) << c.desktop;
        EXPECT_EQ(frame.pixels[5 * 320 + 6], 0u) << c.desktop;
        // The mode must be left before the next round, because setting one while another is in
        // force is fatal.
        RestoreGraphicMode();
    }
}

// A mode larger than the desktop (SDL's dummy desktop is 1024 x 768) gets a window of its shape that
// the desktop holds, and the window shows the whole picture scaled into it, not its top-left corner.
TEST_F(GfxTest, AModeLargerThanTheDesktopIsShownWholeInItsFittedWindow) {
    // The picture is 2:1, so the desktop's width is the limit: 1024 across leaves 512 down, half
    // size both ways.
    EnterMode(2048, 1024, GFX_KIND_8BIT);
    RECT window;
    ASSERT_TRUE(GetClientRect(WinGetWindow(), &window));
    EXPECT_EQ(window.right, 1024);
    EXPECT_EQ(window.bottom, 512);
    uint8_t palette[768] = {};
    palette[3 * 1] = 63;
    palette[3 * 2 + 1] = 63;
    SetPalette(palette);
    FillScreenRect(0, 0, 2048, 1024, 0);
    FillScreenRect(0, 0, 1, 1, 1);
    FillScreenRect(2047, 1023, 1, 1, 2);
    Poll();
    const HostFrame& frame = HostPresentedFrame();
    // The presented frame keeps the mode's size, not the window's, so the far corner can be looked
    // up by its own coordinates.
    ASSERT_EQ(frame.width, 2048);
    ASSERT_EQ(frame.height, 1024);
    EXPECT_EQ(frame.pixels[0], 0xFC0000u);
    EXPECT_EQ(frame.pixels[size_t(1023) * 2048 + 2047], 0x00FC00u) << "the picture's far corner";
    RestoreGraphicMode();
}

TEST_F(GfxTest, NestedLocksShowOnceWithTheOuterRectangle) {
    EnterMode(320, 200, GFX_KIND_8BIT);
    uint8_t palette[768] = {};
    palette[3 * 1] = 63;
    palette[3 * 2 + 2] = 63;
    SetPalette(palette);
    // Whatever entering the mode left to be shown goes out now, so that the count below starts
    // settled.
    Poll();
    const int before = HostPresentCount();
    Buffer* outer = nullptr;
    Buffer* inner = nullptr;
    DDrawBeginDraw(&outer);
    DDrawBeginDraw(&inner);
    EXPECT_EQ(DDrawLockCount(), 2);
    inner->pixels[0] = 1;
    // The inner call asks for the whole screen, but with a lock still held its rectangle is
    // dropped. It does clear the caller's pointer.
    DDrawEndDraw(&inner, 0, 0, 320, 200);
    EXPECT_EQ(inner, nullptr);
    // With one lock outstanding, Poll presents nothing.
    Poll();
    EXPECT_EQ(HostPresentCount(), before);
    outer->pixels[10 * outer->bytesPerLine + 10] = 2;
    DDrawEndDraw(&outer, 10, 10, 1, 1);
    EXPECT_EQ(DDrawLockCount(), 0);
    Poll();
    EXPECT_EQ(HostPresentCount(), before + 1);
    // Only the outer call's rectangle was painted.
    EXPECT_EQ(HostPresentedFrame().pixels[10 * 320 + 10], 0x0000FCu);
    EXPECT_EQ(HostPresentedFrame().pixels[0], 0u);
    DDrawBeginDraw(&outer);
    DDrawEndDraw(&outer, 0, 0, 0, 5); // nothing changed: nothing shown
    Poll();
    EXPECT_EQ(HostPresentCount(), before + 1);
}

TEST_F(GfxTest, LostSurfacesAreRestoredBeforeUse) {
    EnterMode(320, 200, GFX_KIND_8BIT);
    HostLoseSurfaces();
    EXPECT_EQ(DDrawVisibleScreen()->IsLost(), DDERR_SURFACELOST);
    // Drawing restores both the drawing surface and the primary before it writes, so the pixel is
    // not lost with the old contents.
    DrawPixel(3, 3, 7);
    EXPECT_EQ(DDrawVisibleScreen()->IsLost(), DD_OK);
    EXPECT_EQ(DDrawPrimarySurface()->IsLost(), DD_OK);
    EXPECT_EQ(ScreenBytes(3, 3, 1)[0], 7);
}

TEST_F(GfxTest, PalettesAreWidenedBySixBits) {
    EnterMode(320, 200, GFX_KIND_8BIT);
    uint8_t palette[768] = {};
    palette[3 * 9] = 63;
    palette[3 * 9 + 1] = 1;
    // Called directly, below SetPalette, so the array goes to the display layer without the forced
    // black and white.
    DDrawSetPalette(palette);
    FillScreenRect(0, 0, 1, 1, 9);
    Poll();
    // Each level is shifted left by two: 63 becomes 0xFC, 1 becomes 0x04 and 0 stays 0.
    EXPECT_EQ(HostPresentedFrame().pixels[0], 0xFC0400u);
}

TEST(DirectXErrors, NamesAndFallback) {
    EXPECT_STREQ(DirectXErrorName(DDERR_SURFACELOST), "DDERR_SURFACELOST");
    EXPECT_STREQ(DirectXErrorName(DDERR_WASSTILLDRAWING), "DDERR_WASSTILLDRAWING");
    EXPECT_STREQ(DirectXErrorName(HRESULT(0x8878000Au)), "DSERR_ALLOCATED");
    EXPECT_STREQ(DirectXErrorName(E_FAIL), "E_FAIL (D*ERR_GENERIC)");
    // A code with no entry in the table is spelled out in hexadecimal, so the report still
    // identifies it.
    EXPECT_STREQ(DirectXErrorName(HRESULT(0x887601ABu)), "unknown HRESULT (0x887601AB)");
}

TEST(DirectDrawFormats, PixelFormatsBecomeColourFormats) {
    DDPIXELFORMAT pf{
        sizeof(DDPIXELFORMAT), DDPF_RGB | DDPF_ALPHAPIXELS, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u};
    ColourFormat f;
    DDrawPixelFormat2ColFmt(pf, &f);
    // The shift is the position of the mask's lowest set bit, 24 for 0xFF000000, and allMask joins
    // the four masks.
    EXPECT_EQ(f.alpha.shift, 24u);
    EXPECT_EQ(f.red.bits, 8u);
    EXPECT_EQ(f.allMask, 0xFFFFFFFFu);
    EXPECT_EQ(f.bytesPerPixel, 4u);
    pf = DDPIXELFORMAT{sizeof(DDPIXELFORMAT), DDPF_RGB | DDPF_PALETTEINDEXED8, 0, 8, 0, 0, 0, 0};
    DDrawPixelFormat2ColFmt(pf, &f);
    // A palette format clears what the 32 bit conversion left in f, so a reused ColourFormat keeps
    // no old masks.
    EXPECT_EQ(f.bytesPerPixel, 0u);
    EXPECT_EQ(f.allMask, 0u);
    // Without the RGB flag there are no masks to convert, and the call stops the program.
    pf.dwFlags = 0;
    EXPECT_FATAL(DDrawPixelFormat2ColFmt(pf, &f), "non-rgb pixel formats cannot be converted");
    EXPECT_FATAL(DDrawColorMatch3(nullptr, 0), "DDrawColorMatch3\\(\\): NULL surface pointer\n");
}

// ---- full screen ----

class FullScreenTest : public GfxTest {
protected:
    // The 0 takes the fixture out of its windowed default, so the tests below run full screen.
    FullScreenTest() : GfxTest(0) {}
};

TEST_F(FullScreenTest, EightBitsAreShownThroughThePalette) {
    EnterMode(640, 480, GFX_KIND_8BIT);
    uint8_t palette[768] = {};
    palette[3 * 3 + 1] = 63;
    SetPalette(palette);
    FillScreenRect(0, 0, 1, 1, 3);
    Poll();
    const HostFrame& frame = HostPresentedFrame();
    ASSERT_EQ(frame.width, 640);
    EXPECT_EQ(frame.pixels[0], 0x00FC00u);
}

TEST_F(FullScreenTest, AStandardVgaModeMustBe320x200) {
    // The table of modes is built by GfxInit, so the host's list is replaced between closing and
    // starting again.
    GfxUninit();
    HostSetDisplayModes({{640, 480, 8, true}, {320, 200, 8, true}});
    GfxInit();
    // Sorting swaps the two modes: 320x200 has the smaller area and moves to 0, leaving the
    // wrongly flagged 640x480 at 1.
    ASSERT_EQ(GraphicModes[1].useStdVGA, 1);
    EXPECT_FATAL(SetGraphicMode(1, 0), "DDrawSetMode\\(\\): UseStdVGAFlag set, but mode is not 320x200,8bit");
    SetGraphicMode(0, 0);
    EXPECT_EQ(GfxScreenWidth(), 320);
}

TEST_F(FullScreenTest, AFatalErrorLeavesTheModeBeforeItsBox) {
    EnterMode(640, 480, GFX_KIND_16BIT);
    HostSetMessageBoxHandler([](const char* text, const char*, UINT) {
        std::fprintf(stderr, "box with mode %d: %s", IsGraphicMode(), text);
        return IDOK;
    });
    EXPECT_FATAL(FatalError("Error: Test(): stop\n"), "box with mode 0: Error: Test\\(\\): stop\n");
}

} // namespace
