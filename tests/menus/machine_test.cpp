// The front end's display, pointer and drawing calls, pixel by pixel on the fixture's graphics.
#include "menus/machine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/numbers.h"
#include "formats/gfx0write.h"
#include "host/hostcontrol.h"
#include "menus/menucont.h"
#include "menus/menupc.h"
#include "platform/bytes.h"
#include "platform/colconv.h"
#include "platform/dxdraw.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/timerint.h"
#include "platform/winlib.h"
#include "support/fatal.h"
#include "support/menus.h"

namespace {

// Checks the menus' display calls by comparing single pixels in the back buffer, and where
// presenting matters on the display itself, with values worked out from the fixture's graphics.
// Drawing goes to the back buffer and enters rectangles in a change list, and presenting copies
// those to the display and empties the list. The fixtures differ only in the display options
// handed to MenuDisplayTest, so the same drawing runs in palettised, 15, 16, 24 and 32-bit modes.
// A trace hook reports the placed position and size of texts, icons and boxes. The ground colour
// here is a dark grey that shows whether a pixel was left alone.
constexpr uint16_t kGround = 0x2104;

// The screen's pixel (the display itself, not the back buffer), as stored.
uint32_t ScreenPixel(int x, int y) {
    Buffer* screen = nullptr;
    DDrawBeginDraw(&screen);
    const uint8_t* p =
        screen->pixels + size_t(y) * screen->bytesPerLine + size_t(x) * size_t(MenuBytesPerPixel);
    uint32_t v = 0;
    // Puts the pixel together from its lowest byte up, so the bytes 34 12 read as 0x1234. The same
    // loop serves one to four bytes per pixel.
    for (int32_t i = 0; i < MenuBytesPerPixel; ++i) v |= uint32_t(p[i]) << (8 * i);
    DDrawEndDraw(&screen, 0, 0, 0, 0);
    return v;
}

// Writes straight into the back buffer and enters nothing in the change list, so a test can tell a
// whole copy from a copy of the listed rectangles.
void PutBack(int x, int y, uint32_t value) {
    uint8_t* p = MenuBackBuffer + (size_t(y) * 640 + size_t(x)) * size_t(MenuBytesPerPixel);
    for (int32_t i = 0; i < MenuBytesPerPixel; ++i) p[i] = uint8_t(value >> (8 * i));
}

class DisplayTest : public MenuDisplayTest {};

MenuDisplayOptions Palettised(bool on) {
    MenuDisplayOptions o;
    o.palettised = on;
    return o;
}

// The same pictures in 16 bits and in 256 colours.
class BothModesTest : public MenuDisplayTest, public ::testing::WithParamInterface<bool> {
protected:
    // The options go through the base constructor, so they are known before any set-up opens the
    // display.
    BothModesTest() : MenuDisplayTest(Palettised(GetParam())) {}
};
INSTANTIATE_TEST_SUITE_P(Display, BothModesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "Palettised" : "HiColour";
                         });

MenuDisplayOptions PalettisedOptions() {
    MenuDisplayOptions o;
    o.palettised = true;
    return o;
}

MenuDisplayOptions Desktop32Options() {
    MenuDisplayOptions o;
    o.desktopDepth = 32;
    return o;
}

class PalettisedTest : public MenuDisplayTest {
protected:
    PalettisedTest() : MenuDisplayTest(PalettisedOptions()) {}
};

// A 32-bit desktop makes the 16-bit mode come out as 5-5-5 instead of 5-6-5.
class Rgb555Test : public MenuDisplayTest {
protected:
    Rgb555Test() : MenuDisplayTest(Desktop32Options()) {}
};

class TrueColourTest : public MenuDisplayTest {
protected:
    static MenuDisplayOptions Options() {
        MenuDisplayOptions o;
        // With no 16-bit mode on offer, the choice is between 32 bits and 256 colours.
        o.modes = {{640, 480, 32, false}, {640, 480, 8, false}};
        return o;
    }
    TrueColourTest() : MenuDisplayTest(Options()) {}
};

// ---- The display ----

TEST_F(DisplayTest, TheMenusRunInA16BitModeWithTheirBuffersAndPointer) {
    EXPECT_TRUE(MenuDisplayUp());
    EXPECT_EQ(MenuPaletteMode, 0);
    EXPECT_EQ(MenuBytesPerPixel, 2);
    EXPECT_EQ(MenuScreenWidth(), 640);
    EXPECT_EQ(MenuScreenHeight(), 480);
    // Full red and blue without green, the key colour in 5-6-5.
    EXPECT_EQ(MenuKeyColour, 0xF81Fu);
    EXPECT_EQ(PointerX, 320);
    EXPECT_EQ(PointerY, 240);
    EXPECT_EQ(MenuScreenShown, 0);
    for (const MenuFont& f : MenuFontTable) EXPECT_EQ(f.cellHeight, kFixtureCellHeight) << f.name;
}

TEST_F(PalettisedTest, DisableHiColourGivesThe8BitModeWhereA16BitOneExists) {
    // A 16-bit mode does exist, so the 8-bit one is the result of the setting and not a fallback.
    EXPECT_GE(FindGraphicMode(640, 480, GFX_KIND_16BIT), 0);
    EXPECT_EQ(MenuPaletteMode, 1);
    EXPECT_EQ(MenuBytesPerPixel, 1);
    EXPECT_EQ(GfxModeState(), GFX_8BIT_MODE);
}

TEST_F(TrueColourTest, Without16BitsThe32BitModeIsTaken) {
    EXPECT_EQ(MenuPaletteMode, 0);
    EXPECT_EQ(MenuBytesPerPixel, 4);
}

TEST_F(DisplayTest, NoUsable640x480ModeEndsTheProgram) {
    // The menus and the graphics layer are taken down first, so that GfxInit starts again from the
    // new mode list. One mode has the wrong size in 16 bits, the other the wrong size in 8 bits.
    UninitSetOfMenus();
    GfxUninit();
    HostSetDisplayModes({{800, 600, 16, false}, {320, 200, 8, true}});
    GfxInit();
    EXPECT_FATAL(InitSetOfMenus(),
                 "Error: InitSetOfMenus\\(\\): Your video card does not support a suitable graphics mode");
    // Said on standard error as well.
    EXPECT_EXIT(InitSetOfMenus(), ::testing::ExitedWithCode(1),
                "^Error: InitSetOfMenus\\(\\): Your video card does not support a suitable graphics mode\n$");
}

TEST_P(BothModesTest, AChangeAtTheSameOriginIsEnteredOnceUnlessItIsLarger) {
    // The count is set to zero so that the steps below can give absolute counts.
    MenuChangeCount = 0;
    const struct {
        int x, y, w, h, count;
    } steps[] = {{10, 10, 20, 20, 1}, {10, 10, 20, 20, 1},   {10, 10, 5, 20, 1}, {10, 10, 30, 20, 2},
                 {11, 10, 5, 5, 3},   {0, 0, 640, 480, 128}, {5, 5, 1, 1, 128}};
    // A rectangle at a listed origin is entered again only if it is larger: 5 x 20 adds nothing
    // after 20 x 20, but 30 x 20 does. The whole screen jumps the count from 3 to 128, which
    // stands for everything, and later entries then add nothing.
    for (const auto& s : steps) {
        MarkChanged(s.x, s.y, s.w, s.h);
        EXPECT_EQ(MenuChangeCount, s.count) << s.x << "," << s.y << " " << s.w << "x" << s.h;
    }
}

TEST_P(BothModesTest, AFullListOrTheWholeScreenIsPresentedWhole) {
    // Gets the first presentation, with its wipe, out of the way before the copies are compared.
    UpdateMenuScreen();
    // 127 entries are still copied one by one, 128 make a full list, and 0 stands for the case
    // where one full-screen rectangle is entered.
    for (int full : {127, 128, 0}) {
        Clear(kGround);
        const uint32_t marker = Screen(uint16_t(0x1234 + full));
        // Set after Clear, which would paint over it. The single-pixel entries all lie in row 0,
        // so none of them covers this pixel.
        PutBack(600, 400, marker);
        if (full == 0)
            MarkChanged(0, 0, 640, 480);
        else
            for (int i = 0; i < full; ++i) MarkChanged(i, 0, 1, 1);
        PresentChangedRects();
        EXPECT_EQ(MenuChangeCount, 0);
        // Only a whole copy carries a pixel that no entry covers.
        EXPECT_EQ(ScreenPixel(600, 400) == marker, full != 127) << full;
        // This pixel is covered in all three cases and must arrive in each.
        EXPECT_EQ(ScreenPixel(3, 0), Screen(kGround)) << full;
    }
}

TEST_F(DisplayTest, TheFirstPresentationWipesTheScreenInOverThirtyTicks) {
    DoBackground(0);
    const uint32_t before = TickCount;
    UpdateMenuScreen();
    // The difference of unsigned counters stays right even if TickCount wraps in between.
    EXPECT_GE(TickCount - before, 30u);
    EXPECT_EQ(MenuScreenShown, 1);
    EXPECT_EQ(MenuChangeCount, 0);
    // The first and last two rows and the middle one catch a wipe that stops short of an edge.
    for (int y : {0, 1, 240, 478, 479})
        EXPECT_EQ(ScreenPixel(77, y), Screen(FixtureBackgroundPixel(0, 77, y))) << y;
}

TEST_F(DisplayTest, BackgroundsAreCopiedWholeAndWipeToBlackOnlyWhenShown) {
    DoBackground(0);
    // A background replaces the whole screen, so the list goes straight to its full mark.
    EXPECT_EQ(MenuChangeCount, 128);
    EXPECT_EQ(Pixel(41, 0), FixtureBackgroundPixel(0, 41, 0));
    EXPECT_EQ(Pixel(639, 479), FixtureBackgroundPixel(0, 639, 479));
    UpdateMenuScreen();
    // The display has been shown by now, so a new background first wipes it to black and clears
    // MenuScreenShown. The next DoBackground finds it clear and skips the wipe.
    DoBackground(1);
    EXPECT_EQ(ScreenPixel(100, 100), 0u); // wiped to black
    EXPECT_EQ(MenuScreenShown, 0);
    const uint32_t ticks = TickCount;
    DoBackground(0);
    EXPECT_EQ(TickCount, ticks); // no second wipe
    EXPECT_EQ(Pixel(41, 0), FixtureBackgroundPixel(0, 41, 0));
}

TEST_F(PalettisedTest, BackgroundsAreMappedToTheColourCube) {
    DoBackground(1);
    EXPECT_EQ(Raw(3, 7), RGB565ToCubeIndex(FixtureBackgroundPixel(1, 3, 7)));
    EXPECT_EQ(Raw(4, 7), RGB565ToCubeIndex(FixtureBackgroundPixel(1, 4, 7)));
}

TEST_F(DisplayTest, ABackgroundOfTheWrongSizeEndsTheProgram) {
    // 640 x 480 pixels of 2 bytes make 614400, so this file is one byte too long.
    ReplaceGraphics({{"menugfx\\tbo5.bck", std::vector<uint8_t>(614401, 0)}});
    EXPECT_FATAL(DoBackground(1),
                 "Error: DoBackground\\(\\): background 'menugfx\\\\tbo5\\.bck' was wrong size");
    EXPECT_EXIT(DoBackground(1), ::testing::ExitedWithCode(1),
                "^Error: DoBackground\\(\\): background 'menugfx\\\\tbo5\\.bck' was wrong size\n$");
}

TEST_F(DisplayTest, TheSavedBackgroundPutsBackAnAlignedRectangle) {
    DoBackground(0);
    SaveMenuBackground();
    SetDrawAttribute(2, 0xFFFF);
    // Paints a white area larger than the rectangle to be restored, so that the pixels just
    // outside it show whether the restore went too far.
    DoFilledBox(100, 100, 40, 20);
    MenuChangeCount = 0;
    RestoreBackgroundRect(120, 110, 20, 10, kAlignCentre); // (110, 105) 20 x 10
    EXPECT_EQ(Pixel(110, 105), FixtureBackgroundPixel(0, 110, 105));
    EXPECT_EQ(Pixel(129, 114), FixtureBackgroundPixel(0, 129, 114));
    EXPECT_EQ(Pixel(109, 105), 0xFFFF);
    EXPECT_EQ(Pixel(130, 105), 0xFFFF);
    ASSERT_EQ(MenuChangeCount, 1);
    // The change is entered at the aligned corner, 120 - 20 / 2 = 110, and not at the coordinate
    // passed in.
    EXPECT_EQ(MenuChangeList[0].x, 110);
    // 630 + 20 passes 640, and the call drops the whole rectangle instead of clipping it.
    RestoreBackgroundRect(630, 470, 20, 20, kAlignLeftTop); // off the screen: nothing
    EXPECT_EQ(MenuChangeCount, 1);
}

TEST_F(DisplayTest, QuickTerminationTakesTheDisplayDownAndAborts) {
    EXPECT_FATAL(QuickTermination(),
                 "Abort error: Quick termination\n\\(File: menus\\\\machine  Line: 1187\\)");
}

// ---- The pointer ----

TEST_F(DisplayTest, ThePointerStaysSixPixelsInsideTheScreen) {
    MovePointer(2000, 2000);
    // The upper limits are 640 - 6 and 480 - 6.
    EXPECT_EQ(PointerX, 634);
    EXPECT_EQ(PointerY, 474);
    // Movement is relative and counts from the limited position: 634 - 1 = 633, with nothing left
    // over from the earlier 2000.
    MovePointer(-1, -1);
    EXPECT_EQ(PointerX, 633);
    MovePointer(-5000, -5000);
    // The lower limit is 0, so the margin applies only at the right and bottom.
    EXPECT_EQ(PointerX, 0);
    EXPECT_EQ(PointerY, 0);
}

TEST_P(BothModesTest, TheArrowIsDrawnAtItsHotSpotAndTakenAwayAgain) {
    Clear(kGround);
    PointerX = 100;
    PointerY = 50;
    UpdatePointer();
    EXPECT_EQ(Raw(100, 50), Screen(kGround)); // the key colour of the icon's first pixel
    EXPECT_EQ(Raw(101, 50), Screen(FixtureIconPixel(0, 1, 0)));
    EXPECT_EQ(Raw(103, 54), Screen(FixtureIconPixel(0, 3, 4)));
    // Read from the display: UpdatePointer presents its own change without waiting for
    // UpdateMenuScreen.
    EXPECT_EQ(ScreenPixel(101, 50), Screen(FixtureIconPixel(0, 1, 0))); // presented
    HidePointer();
    EXPECT_EQ(Raw(101, 50), Screen(kGround));
    SetDrawAttribute(2, 0xFFFF);
    DoFilledBox(100, 50, 4, 5);
    // The first removal put the saved ground back. If the second did so again, it would wipe out
    // the box drawn in between.
    HidePointer(); // a second removal must not undo what was drawn since
    EXPECT_EQ(Raw(101, 50), Screen(0xFFFF));
}

TEST_P(BothModesTest, TheBusyIconNearTheCornerIsClippedNinePixels) {
    Clear(kGround);
    // A depth above zero selects the busy icon.
    BusyPointerDepth = 1;
    PointerX = 3;
    PointerY = 3;
    UpdatePointer();
    // The part drawn starts 9 pixels into the 24 x 24 icon.
    EXPECT_EQ(Raw(0, 0), Screen(FixtureIconPixel(0, 9, 9)));
    EXPECT_EQ(Raw(14, 14), Screen(FixtureIconPixel(0, 23, 23)));
    EXPECT_EQ(Raw(15, 0), Screen(kGround));
    HidePointer();
    EXPECT_EQ(Raw(0, 0), Screen(kGround));
    EXPECT_EQ(Raw(14, 14), Screen(kGround));
    // The depth is global and is put back for the tests that follow.
    BusyPointerDepth = 0;
}

TEST_F(DisplayTest, ReadPointerMovesByTheMouseAndKeepsItsButtons) {
    PointerX = 320;
    PointerY = 240;
    int16_t x = 0, y = 0;
    int32_t buttons = -1;
    ReadPointer(&x, &y, &buttons);
    HostSetMouseButton(VK_RBUTTON, true);
    ReadPointer(&x, &y, &buttons);
    // The right button is reported as 2, and GetPointerButtons repeats what the last read found.
    EXPECT_EQ(buttons, 2);
    EXPECT_EQ(GetPointerButtons(), 2);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
    HostSetMouseButton(VK_RBUTTON, false);
}

TEST_F(DisplayTest, TypedCharactersAreLatchedOneAPass) {
    // Each value carries a repeat count of 1 and the key's scan code, 30 for A and 48 for B.
    const LPARAM a = 1 | (LPARAM(30) << KF_SCAN_SHIFT), b = 1 | (LPARAM(48) << KF_SCAN_SHIFT);
    KeyboardWndProc(WinGetWindow(), WM_KEYDOWN, 'A', a);
    KeyboardWndProc(WinGetWindow(), WM_KEYDOWN, 'B', b);
    // Both keys are waiting, but one poll latches one character. Reading it empties the latch, so
    // the second read gives 0 until the next poll.
    PollTypedKey();
    EXPECT_EQ(GetTypedKey(), 'a');
    EXPECT_EQ(GetTypedKey(), 0);
    PollTypedKey();
    EXPECT_EQ(GetTypedKey(), 'b');
    PollTypedKey();
    EXPECT_EQ(GetTypedKey(), 0);
}

TEST_F(DisplayTest, ScrollLockAtAPointerUpdateSavesAScreenGrab) {
    // Pressing the key writes nothing by itself; the file is made at the next UpdatePointer.
    KeyboardWndProc(WinGetWindow(), WM_KEYDOWN, VK_SCROLL, 1 | (LPARAM(kScrollLockKey) << KF_SCAN_SHIFT));
    UpdatePointer();
    HidePointer();
    EXPECT_TRUE(folder.Exists("grab0001.tga"));
}

TEST_F(DisplayTest, TheTwoInputHooksAlwaysAnswerNothing) {
    EXPECT_EQ(QuickExitRequested(), 0);
    EXPECT_EQ(ReadMenuKey(), 0);
}

// ---- Drawing ----

TEST_F(DisplayTest, AlignmentCodesPlaceByEdgeOrCentreTruncatingHalves) {
    // The low two bits place horizontally and the next two vertically: 0 or 1 by the left or top
    // edge, 2 by the centre, 3 by the right or bottom edge. For a 15 x 7 area at (100, 50), code
    // 10 gives 100 - 7 = 93 and 50 - 3 = 47, and code 15 gives 85 and 43.
    const struct {
        uint16_t align;
        int x, y;
    } cases[] = {{0, 100, 50}, {5, 100, 50}, {6, 93, 50}, {7, 85, 50},
                 {9, 100, 47}, {10, 93, 47}, {15, 85, 43}};
    for (const auto& c : cases) {
        int16_t x = 100, y = 50;
        AlignCoords(&x, &y, 15, 7, c.align);
        EXPECT_EQ(x, c.x) << c.align;
        EXPECT_EQ(y, c.y) << c.align;
    }
}

TEST_P(BothModesTest, TextIsPlacedByItsAlignmentAndDrawnInTheTextColour) {
    Clear(kGround);
    std::vector<DrawTraceEntry> trace;
    SetDrawTraceHook([&](const DrawTraceEntry& e) { trace.push_back(e); });
    SetFont(1);
    SetDrawAttribute(1, 4); // red
    DoTextAddr(320, 240, "AAAAAAAAAA", kAlignCentre);
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0].kind, DrawKind::Text);
    // Ten characters of 10 pixels make 100, so the text starts at 320 - 50 = 270; a 16-pixel line
    // starts at 240 - 8 = 232.
    EXPECT_EQ(trace[0].x, 270);
    EXPECT_EQ(trace[0].y, 232);
    EXPECT_EQ(trace[0].w, 100);
    EXPECT_EQ(trace[0].h, 16);
    EXPECT_EQ(trace[0].font, 1);
    EXPECT_EQ(trace[0].textColour, 4);
    EXPECT_EQ(trace[0].text, "AAAAAAAAAA");
    EXPECT_EQ(Raw(270, 232), Screen(0xF800));
    // The last pixel inside, at 270 + 99 and 232 + 15. The three checks after it lie just outside.
    EXPECT_EQ(Raw(369, 247), Screen(0xF800));
    EXPECT_EQ(Raw(269, 232), Screen(kGround));
    EXPECT_EQ(Raw(370, 232), Screen(kGround));
    EXPECT_EQ(Raw(270, 248), Screen(kGround));
}

TEST_P(BothModesTest, AGlyphReachingTheRightEdgeIsDrawnAndOneBeyondIsLeftOut) {
    Clear(kGround);
    SetDrawAttribute(1, 0);
    // B covers 630 .. 639 and just fits.
    DoTextAddr(620, 0, "AB", kAlignLeftTop);
    EXPECT_EQ(Raw(639, 0), Screen(0xFFFF));
    Clear(kGround);
    // One pixel further right, B would need column 640. It is left out whole, so column 631 stays
    // ground as well.
    DoTextAddr(621, 0, "AB", kAlignLeftTop);
    EXPECT_EQ(Raw(621, 0), Screen(0xFFFF));
    EXPECT_EQ(Raw(631, 0), Screen(kGround));
    EXPECT_EQ(Raw(639, 0), Screen(kGround));
}

TEST_F(DisplayTest, PartialCoverageBlendsTheTextColourIn) {
    Clear(0x0000);
    SetDrawAttribute(1, 0);
    DoTextAddr(0, 0, "\x03", kAlignLeftTop); // coverage 64 over black
    EXPECT_EQ(Raw(5, 5), BlendPixel(Screen(0x0000), 0xFFFF, 64));
    // 0 + (255 x 64 >> 8) = 63 of 255 in each component, narrowed to 7, 15 and 7.
    EXPECT_EQ(Pixel(5, 5), uint16_t((7 << 11) | (15 << 5) | 7));
    DoTextAddr(0, 20, " ", kAlignLeftTop);
    EXPECT_EQ(Pixel(5, 25), 0x0000);
}

TEST_F(PalettisedTest, AGlyphPixelIsSetFromCoverage128) {
    Clear(0x0000);
    SetDrawAttribute(1, 0);
    // The two fixture glyphs have coverage 127 and 128. The palette mode does not blend, so one
    // leaves the black and the other sets full white.
    DoTextAddr(0, 0, "\x01\x02", kAlignLeftTop);
    EXPECT_EQ(Raw(5, 5), RGB565ToCubeIndex(0x0000));  // 127
    EXPECT_EQ(Raw(15, 5), RGB565ToCubeIndex(0xFFFF)); // 128
}

TEST_F(DisplayTest, ShadedBoxesBlendByPercentAndZeroStillMarksTheChange) {
    Clear(0x0000);
    SetDrawAttribute(2, 0xFFFF);
    std::vector<DrawTraceEntry> trace;
    SetDrawTraceHook([&](const DrawTraceEntry& e) { trace.push_back(e); });
    DoShadedBox(10, 10, 5, 5, 50);
    // 50 percent becomes 255 x 50 / 100 = 127 on the blending scale.
    EXPECT_EQ(Raw(12, 12), BlendPixel(Screen(0x0000), 0xFFFF, 127));
    EXPECT_EQ(Pixel(15, 12), 0x0000);
    MenuChangeCount = 0;
    DoShadedBox(40, 40, 5, 5, 0);
    EXPECT_EQ(Pixel(41, 41), 0x0000);
    ASSERT_EQ(MenuChangeCount, 1);
    EXPECT_EQ(MenuChangeList[0].x, 40);
    EXPECT_EQ(trace.back().kind, DrawKind::ShadedBox);
    EXPECT_EQ(trace.back().number, 0);
}

TEST_F(PalettisedTest, ShadingDithersByItsOpacity) {
    // The counts are not proportional: 25 percent sets 2 of the 16 pixels and 75 percent sets 14.
    // The ends are exact, with none at 0 and all at 100.
    const struct {
        int16_t percent;
        int set;
    } cases[] = {{0, 0}, {25, 2}, {50, 8}, {75, 14}, {100, 16}};
    for (const auto& c : cases) {
        Clear(0x0000);
        SetDrawAttribute(2, 0xFFFF);
        // A 4 x 4 box takes in the whole dither pattern once.
        DoShadedBox(8, 8, 4, 4, c.percent);
        int set = 0;
        for (int y = 8; y < 12; ++y)
            for (int x = 8; x < 12; ++x) set += Raw(x, y) == RGB565ToCubeIndex(0xFFFF) ? 1 : 0;
        EXPECT_EQ(set, c.set) << c.percent;
    }
}

TEST_F(TrueColourTest, ShadingBlendsEachComponentIn32Bits) {
    Clear(0x0000);
    SetDrawAttribute(2, 0xF800); // red, 255 wide
    DoShadedBox(0, 0, 2, 2, 50);
    // 255 x 127 >> 8 is 126, or 0x7E, in the red byte. The mask drops the top byte, which carries
    // no colour.
    EXPECT_EQ(Raw(1, 1) & 0xFFFFFF, uint32_t(0 + ((255 * 127) >> 8)) << 16);
}

TEST_P(BothModesTest, ABoxOutlineLeavesOutItsFarCorner) {
    Clear(kGround);
    SetDrawAttribute(2, 0xFFFF);
    // The outline runs to x + w and y + h, here 30 and 20. Its lines stop before their end points,
    // so no line sets the corner (30, 20).
    DoBox(10, 10, 20, 10);
    EXPECT_EQ(Raw(29, 10), Screen(0xFFFF));
    EXPECT_EQ(Raw(30, 19), Screen(0xFFFF));
    EXPECT_EQ(Raw(10, 20), Screen(0xFFFF));
    EXPECT_EQ(Raw(30, 20), Screen(kGround));
    EXPECT_EQ(Raw(20, 15), Screen(kGround));
}

TEST_P(BothModesTest, LinesLeaveOutTheirEndPoint) {
    Clear(kGround);
    // Start and end are the same point, and as the end is left out nothing is drawn.
    DrawLine(5, 5, 5, 5, 0xFFFF);
    EXPECT_EQ(Raw(5, 5), Screen(kGround));
    DrawLine(0, 0, 3, 0, 0xFFFF);
    EXPECT_EQ(Raw(0, 0), Screen(0xFFFF));
    EXPECT_EQ(Raw(2, 0), Screen(0xFFFF));
    EXPECT_EQ(Raw(3, 0), Screen(kGround));
    // The line falls 6 rows while moving 3 columns, so it sets one pixel in each row from 100 to
    // 105.
    DrawLine(100, 100, 97, 106, 0xFFFF); // steep, leftwards: six pixels from the start
    int set = 0;
    for (int y = 98; y < 110; ++y)
        for (int x = 94; x < 104; ++x) set += Raw(x, y) == Screen(0xFFFF) ? 1 : 0;
    EXPECT_EQ(set, 6);
    EXPECT_EQ(Raw(100, 100), Screen(0xFFFF));
    EXPECT_EQ(Raw(97, 106), Screen(kGround));
    // The start at 639 is on the screen, yet the line is dropped whole and not clipped.
    DrawLine(639, 0, 640, 0, 0xFFFF); // an end off the screen: nothing
    EXPECT_EQ(Raw(639, 0), Screen(kGround));
}

TEST_F(DisplayTest, AnUnknownDrawAttributeChangesNothing) {
    SetDrawAttribute(1, 3);
    SetDrawAttribute(2, 0x1234);
    SetDrawAttribute(3, 2);
    SetDrawAttribute(4, 1);
    // Selectors 1 to 4 set the text colour, draw colour, number type and button style. 5 and 0
    // match none of them, so the four values below must stand.
    SetDrawAttribute(5, 3);
    SetDrawAttribute(0, 7);
    EXPECT_EQ(TextColour, 3);
    EXPECT_EQ(DrawColour, 0x1234);
    EXPECT_EQ(NumberType, 2);
    EXPECT_EQ(ButtonStyle, 1);
}

TEST_P(BothModesTest, BevelledButtonsAreLitTopLeftAndShadedBottomRight) {
    // White cannot become lighter and black cannot become darker, so the light edge of one and the
    // dark edge of the other equal the face colour.
    const struct {
        uint16_t colour, light, dark;
    } cases[] = {{0xFFFF, 0xFFFF, 0xC658}, {0x0000, 0x3186, 0x0000}};
    for (const auto& c : cases) {
        Clear(kGround);
        SetDrawAttribute(4, 0);
        SetDrawAttribute(2, c.colour);
        DoButton(10, 10, 20, 10);
        EXPECT_EQ(Raw(10, 15), Screen(c.light)) << c.colour;  // left edge
        EXPECT_EQ(Raw(20, 10), Screen(c.light)) << c.colour;  // top edge
        EXPECT_EQ(Raw(29, 10), Screen(c.light)) << c.colour;  // top-right corner: the top is drawn last
        EXPECT_EQ(Raw(10, 19), Screen(c.dark)) << c.colour;   // bottom-left corner
        EXPECT_EQ(Raw(28, 15), Screen(c.dark)) << c.colour;   // right edge
        EXPECT_EQ(Raw(15, 14), Screen(c.colour)) << c.colour; // face
        EXPECT_EQ(Raw(30, 15), Screen(kGround)) << c.colour;
    }
}

TEST_F(DisplayTest, TranslucentButtonsShadeTheirEdgesAndFace) {
    Clear(0xFFFF);
    SetDrawAttribute(4, 1);
    SetDrawAttribute(2, 0x0000);
    DoButton(10, 10, 20, 10);
    const uint32_t white = Screen(0xFFFF);
    // Black over white at 63, 127 and 191, about a quarter, a half and three quarters. The top and
    // left take the least black and so look lit.
    EXPECT_EQ(Raw(15, 10), BlendPixel(white, 0, 63));  // top
    EXPECT_EQ(Raw(10, 15), BlendPixel(white, 0, 63));  // left
    EXPECT_EQ(Raw(15, 18), BlendPixel(white, 0, 191)); // bottom
    EXPECT_EQ(Raw(28, 15), BlendPixel(white, 0, 191)); // right
    EXPECT_EQ(Raw(15, 14), BlendPixel(white, 0, 127)); // face
}

TEST_F(DisplayTest, AnUnknownButtonStyleAborts) {
    // The style is stored without complaint; the abort comes only when a button is drawn.
    SetDrawAttribute(4, 2);
    EXPECT_FATAL(DoButton(0, 0, 10, 10),
                 "Abort error: DoButton\\(\\): unknown button type\n\\(File: menus\\\\machine  Line: 563\\)");
}

TEST_F(DisplayTest, WrappedTextBreaksAtSpacesNewlinesAndInsideTooLongWords) {
    SetFont(1);
    // Every character is 10 wide; the box is 50.
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"AAA BBB", {"AAA", "BBB"}},
        {"AA BB CC", {"AA BB", "CC"}},
        {"ABCDEFGH", {"ABCDE", "FGH"}}, // a word wider than the box is broken
        {"AB ABCDEFGHIJKL", {"AB", "ABCDE", "FGHIJ", "KL"}},
        {"ABC\n", {"ABC"}}, // no empty last line
        {"A\n\nB", {"A", "", "B"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const size_t length = std::strlen(c.text);
        // A break inside a word adds a terminator the text did not have, so the buffer is larger
        // than the text. The zero fill also ends the string, which memcpy copies without its
        // terminator.
        std::vector<char> text(2 * length + 2, '\0');
        std::memcpy(text.data(), c.text, length);
        char* lines[kMaxWrappedLines + 1];
        // The lines are pointers into the buffer, which must therefore outlive them. "AA BB" is
        // five characters, exactly 50 wide, and still fits.
        const int16_t n = XDoTextAddr(text.data(), lines, 50, text.size());
        ASSERT_EQ(n, int16_t(c.lines.size())) << c.text;
        for (int i = 0; i < n; ++i) EXPECT_EQ(lines[i], c.lines[size_t(i)]) << c.text << " line " << i;
    }
}

TEST_F(DisplayTest, AFittedTextGivesUpItsLastWordsOrWithinItsFirstWordTheLettersThatDoNotFit) {
    SetFont(0);
    // Font 1's characters are 10 wide; the room is 50, so five of them.
    const struct {
        const char* text;
        const char* fitted;
    } cases[] = {
        {"AB CD", "AB CD"},       {"AB CD EF", "AB CD"}, {"ABC DEFG", "ABC"},
        {"ABCDEFGH IJ", "ABCDE"}, {"ABCDE", "ABCDE"},    {"", ""},
    };
    for (const auto& c : cases) {
        char out[16];
        // The text is measured in font 1 while font 0 is current, and font 0 must be current again
        // afterwards.
        FitTextToWidth(c.text, 1, 50, out, sizeof out);
        EXPECT_STREQ(out, c.fitted) << c.text;
        EXPECT_EQ(CurrentFont, 0) << c.text;
    }
    // Five letters would fit the width, but the buffer holds three and the terminator.
    char small[4];
    FitTextToWidth("ABCDEFGH", 1, 50, small, sizeof small);
    EXPECT_STREQ(small, "ABC"); // the buffer's room, too
}

TEST_F(DisplayTest, ABreakWithNoRoomLeftEndsTheSplitThere) {
    // Ten bytes for eight letters. With 18 bytes the same text gave two lines above; here the
    // split stops after the first and FGH is lost.
    std::vector<char> text = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', '\0', '\0'};
    char* lines[kMaxWrappedLines + 1];
    EXPECT_EQ(XDoTextAddr(text.data(), lines, 50, text.size()), 1);
    EXPECT_STREQ(lines[0], "ABCDE");
}

TEST_F(DisplayTest, WrappedTextIsCentredAsABlockAndLineByLine) {
    std::vector<DrawTraceEntry> trace;
    SetDrawTraceHook([&](const DrawTraceEntry& e) { trace.push_back(e); });
    SetFont(1);
    // The box is centred on (155, 240). Two 16-pixel lines make a block of 32 starting at 240 - 16
    // = 224, and each line is centred by its own width, 30 and 40.
    DoWrappedTextAddr(130, 160, "AAA BBBB", kAlignCentre, 50, 160);
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0].text, "AAA");
    EXPECT_EQ(trace[0].x, 155 - 15);
    EXPECT_EQ(trace[0].y, 240 - 8 - 8);
    EXPECT_EQ(trace[1].text, "BBBB");
    EXPECT_EQ(trace[1].x, 155 - 20);
    EXPECT_EQ(trace[1].y, 240 + 8 - 8);
}

TEST_F(DisplayTest, PastFiveHundredAndElevenLinesOnlyTheFirstAreDrawn) {
    std::string text;
    for (int i = 0; i < 600; ++i) text += "A\n";
    int lines = 0;
    SetDrawTraceHook([&](const DrawTraceEntry& e) { lines += e.kind == DrawKind::Text ? 1 : 0; });
    SetFont(1);
    // 600 lines are far taller than the box's 400 pixels, so the limit met here is the number of
    // lines and not the height.
    DoWrappedTextAddr(0, 0, text.c_str(), kAlignLeftTop, 600, 400);
    EXPECT_EQ(lines, kMaxWrappedLines);
}

TEST_P(BothModesTest, IconsAreDrawnWithTheirKeyColourTransparent) {
    Clear(kGround);
    std::vector<DrawTraceEntry> trace;
    SetDrawTraceHook([&](const DrawTraceEntry& e) { trace.push_back(e); });
    DoIcon(103, 53, 5, kAlignCentre); // "reddisc", 6 x 6: from (100, 50)
    EXPECT_EQ(Raw(100, 50), Screen(kGround));
    EXPECT_EQ(Raw(101, 50), Screen(FixtureIconPixel(0, 1, 0)));
    EXPECT_EQ(Raw(105, 55), Screen(FixtureIconPixel(0, 5, 5)));
    EXPECT_EQ(Raw(106, 55), Screen(kGround));
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0].kind, DrawKind::Icon);
    EXPECT_EQ(trace[0].number, 5);
    // The trace gives the corner after alignment, 103 - 3 = 100.
    EXPECT_EQ(trace[0].x, 100);
    EXPECT_EQ(trace[0].w, 6);
}

TEST_P(BothModesTest, AnIconPartLiesWhereItIsInTheWholeIcon) {
    Clear(kGround);
    // The part starts at column 2, row 3 of the icon and is drawn at 100 + 2, 50 + 3, as if the
    // rest had been masked out.
    DoIconPart(100, 50, 5, kAlignLeftTop, 2, 3, 2, 2);
    EXPECT_EQ(Raw(102, 53), Screen(FixtureIconPixel(0, 2, 3)));
    EXPECT_EQ(Raw(103, 54), Screen(FixtureIconPixel(0, 3, 4)));
    EXPECT_EQ(Raw(101, 53), Screen(kGround));
    EXPECT_EQ(Raw(104, 53), Screen(kGround));
    // Columns 5 and 6 are asked for and the icon ends at 5. Even the column that exists is not
    // drawn.
    DoIconPart(200, 50, 5, kAlignLeftTop, 5, 0, 2, 1); // past the icon's edge: nothing
    EXPECT_EQ(Raw(205, 50), Screen(kGround));
}

TEST_F(PalettisedTest, IconsAreMappedToTheCubeWithTheKeyAsZero) {
    Clear(kGround);
    DoIcon(100, 50, 5, kAlignLeftTop);
    // The icon's first pixel has the key colour, so the ground's index must still be there.
    EXPECT_EQ(Raw(100, 50), RGB565ToCubeIndex(kGround));
    EXPECT_EQ(Raw(101, 50), RGB565ToCubeIndex(FixtureIconPixel(0, 1, 0)));
}

TEST_F(Rgb555Test, A15BitScreenGetsTheSameColoursNarrowed) {
    // Green has five bits here, 5 to 9, against the six of 5-6-5.
    EXPECT_EQ(MenuScreenFormat.green.mask, 0x03E0u);
    Clear(0x0000);
    DoIcon(100, 50, 5, kAlignLeftTop);
    EXPECT_EQ(Raw(101, 50), ColConvertPixel(FixtureIconPixel(0, 1, 0), ColFormatRGB565, MenuScreenFormat));
    SetDrawAttribute(2, 0xFFFF);
    DoShadedBox(0, 0, 2, 2, 50);
    EXPECT_EQ(Raw(1, 1), BlendPixel(0, 0xFFFF, 127));
    EXPECT_EQ(Raw(1, 1), uint32_t((15 << 10) | (15 << 5) | 15)); // 127 of 255 in each component
}

TEST_F(DisplayTest, NothingIsDrawnOnceTheDisplayIsDown) {
    UninitSetOfMenus();
    EXPECT_FALSE(MenuDisplayUp());
    DoBackground(0);
    DoTextAddr(0, 0, "A", kAlignLeftTop);
    DoIcon(0, 0, 5, kAlignLeftTop);
    DoFilledBox(0, 0, 10, 10);
    UpdateMenuScreen();
    EXPECT_EQ(MenuBackBuffer, nullptr);
}

} // namespace

namespace {

// A run of shaded pixels is the row of 1 x 1 shaded boxes it stands for, in every display mode.
TEST_P(BothModesTest, AShadedPixelRunEqualsItsOneByOneBoxes) {
    Clear(0x8410);
    SetDrawAttribute(2, 0x04C0);
    // Row 20 is built from single boxes as the reference, and row 21 below it is one run of the
    // same 30 pixels.
    for (int16_t x = 10; x < 40; ++x) DoShadedBox(x, 20, 1, 1, 25);
    DoShadedPixelRun(10, 21, 30, 25);
    SetDrawAttribute(2, 0x0320);
    for (int16_t x = 13; x < 37; ++x) DoShadedBox(x, 30 + (x % 4), 1, 1, 25);
    // The rows at 40 lie 10 below those at 30, which is not a multiple of 4. A dither pattern tied
    // to the screen position instead of to the box could therefore show up as a difference.
    for (int16_t x = 13; x < 37; ++x) DoShadedPixelRun(x, int16_t(40 + (x % 4)), 1, 25);
    for (int x = 10; x < 40; ++x) EXPECT_EQ(Raw(x, 21), Raw(x, 20)) << x;
    for (int x = 13; x < 37; ++x) EXPECT_EQ(Raw(x, 40 + x % 4), Raw(x, 30 + x % 4)) << x;
    // In hi-colour the boxes shade; in 256 colours a lone box at 25 percent takes the first dither
    // entry, which leaves it as it was.
    if (GetParam()) {
        // Column 9 was never shaded and serves as the ground.
        EXPECT_EQ(Raw(10, 20), Raw(9, 20));
    } else {
        EXPECT_NE(Raw(10, 20), Raw(9, 20));
    }
}

} // namespace

namespace {

// Text and icons in every direct-colour screen the menus take: each glyph pixel is its coverage of the
// text colour blended as BlendPixel blends it, and each icon pixel is the icon's own but the key's.
struct DirectScreen {
    const char* name;
    // In a 16-bit mode the desktop decides the pixel layout: 16 gives 5-6-5 and 32 gives 5-5-5.
    int desktopDepth;
    int bits;
};
// googletest finds this overload and prints the name of a failing case instead of its raw bytes.
void PrintTo(const DirectScreen& s, std::ostream* os) {
    *os << s.name;
}

class DirectColourTest : public MenuDisplayTest, public ::testing::WithParamInterface<DirectScreen> {
protected:
    // Static because it runs while the base class is still to be constructed.
    static MenuDisplayOptions Options(const DirectScreen& s) {
        MenuDisplayOptions o;
        o.desktopDepth = s.desktopDepth;
        // For 24 and 32 bits the list has no 16-bit mode, so the menus must take the depth under
        // test. The 16-bit cases keep the fixture's own list.
        if (s.bits != 16) o.modes = {{640, 480, s.bits, false}, {640, 480, 8, false}};
        return o;
    }
    DirectColourTest() : MenuDisplayTest(Options(GetParam())) {}

    // Every pixel of the back buffer its own value, the components' values spread over the screen.
    void Scatter() {
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                // The unsigned products wrap by design, which spreads neighbouring pixels far
                // apart in colour.
                const uint32_t rgb = uint32_t(x * 2654435761u) ^ uint32_t(y * 40503u) ^ uint32_t(x * y);
                PutBack(x, y, ColConvertPixel(rgb & 0xFFFFFF, ColFormatRGB24, MenuScreenFormat));
            }
        MenuChangeCount = 0;
    }
    // Stores the pixels row by row, so (x, y) is found again at y * 640 + x.
    std::vector<uint32_t> Grab() const {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) pixels.push_back(Raw(x, y));
        return pixels;
    }
};

INSTANTIATE_TEST_SUITE_P(Display, DirectColourTest,
                         ::testing::Values(DirectScreen{"Rgb565", 16, 16}, DirectScreen{"Rgb555", 32, 16},
                                           DirectScreen{"Rgb24", 16, 24}, DirectScreen{"Rgb32", 16, 32}),
                         [](const ::testing::TestParamInfo<DirectScreen>& i) { return i.param.name; });

TEST_P(DirectColourTest, EveryCoverageOfTextBlendsAsBlendPixelDoes) {
    // Confirms that the wanted depth was really opened before any pixel is compared.
    EXPECT_EQ(MenuBytesPerPixel, GetParam().bits / 8);
    // Font 0's "A" holds every coverage 0 .. 255 in its 16 x 16 cell, once each.
    std::vector<uint8_t> coverage(size_t(16 * 16) * 256, 0);
    // 7 has no factor in common with 256, so k * 7 % 256 takes each value once: k = 1 gives 7 and
    // k = 37 gives 3. Each character has 256 bytes, so A's begin at 'A' * 256.
    for (size_t k = 0; k < 256; ++k) coverage[size_t('A') * 256 + k] = uint8_t(k * 7 % 256);
    ReplaceGraphics({{"menugfx\\fnt12.gfx", MakeGfx0Font(16, 16, 256, coverage)},
                     {"menugfx\\fnt12.wid", std::vector<uint8_t>(256, 16)}});
    // 40 characters of 16 pixels fill the 640 columns, and the 30 rows of text below fill the 480
    // lines, so every pixel of the screen is tested.
    const std::string row(40, 'A');
    for (int16_t colour : {0, 4, 9}) {
        Scatter();
        const std::vector<uint32_t> before = Grab();
        SetFont(0);
        SetDrawAttribute(1, colour);
        for (int16_t y = 0; y < 480; y += 16) DoTextAddr(0, y, row.c_str(), kAlignLeftTop);
        const uint16_t rgb = TextColourTable[size_t(colour)];
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                // The same formula as the font data, with k rebuilt from the pixel's place in its
                // cell.
                const uint8_t a = uint8_t((size_t(y % 16) * 16 + size_t(x % 16)) * 7 % 256);
                const uint32_t was = before[size_t(y) * 640 + size_t(x)];
                // The two ends are exact, not blended: 0 leaves the old pixel and 255 gives the
                // pure text colour.
                const uint32_t want = a == 0 ? was : a == 255 ? Screen(rgb) : BlendPixel(was, rgb, a);
                // Asserting stops at the first wrong pixel instead of reporting up to 307200 of
                // them.
                ASSERT_EQ(Raw(x, y), want) << "colour " << colour << " at (" << x << ", " << y
                                           << ") coverage " << int(a) << " over " << was;
            }
    }
}

TEST_P(DirectColourTest, IconsKeepTheScreenUnderTheirKeyColour) {
    Scatter();
    const std::vector<uint32_t> before = Grab();
    DoIcon(100, 50, 1, kAlignLeftTop); // bigblock, 440 x 200
    int16_t w = 0, h = 0;
    GetIconSize(1, &w, &h);
    ASSERT_EQ(w, 440);
    for (int y = 50; y < 50 + h; ++y)
        for (int x = 100; x < 100 + w; ++x) {
            const uint16_t own = FixtureIconPixel(0, x - 100, y - 50);
            // A key pixel must show what was there before the icon, and as that differs from place
            // to place, a copy shifted by one pixel is noticed.
            const uint32_t want = own == 0xF81F ? before[size_t(y) * 640 + size_t(x)] : Screen(own);
            ASSERT_EQ(Raw(x, y), want) << "(" << x << ", " << y << ")";
        }
}

} // namespace
