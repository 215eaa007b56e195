// The host's DirectDraw objects and GDI copies, used directly.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/ddraw.h"
#include "host/hostcontrol.h"
#include "platform/winlib.h"
#include "support/host.h"

namespace {

// Tests choose their own window flags, so each calls Open itself instead of relying on a SetUp.
// The fixture then owns the DirectDraw object and the surfaces that Make gathers, and TearDown
// lets go of whatever a test left open.
class HostDisplayTest : public ::testing::Test {
protected:
    // DirectDrawCreate hands out the first interface, while the tests work through the second.
    // QueryInterface adds a reference of its own, so the first is released once dd has been
    // obtained. The open flag is set last, and Close does nothing until then.
    void Open(uint32_t winFlags) {
        ResetHostState();
        WinInit(HostInstance(), "Tarrowby test", winFlags);
        IDirectDraw* first = nullptr;
        ASSERT_EQ(DirectDrawCreate(nullptr, &first, nullptr), DD_OK);
        void* second = nullptr;
        ASSERT_EQ(first->QueryInterface(IID_IDirectDraw2, &second), DD_OK);
        first->Release();
        dd = static_cast<IDirectDraw2*>(second);
        open = true;
    }
    // Surfaces go before the DirectDraw object that made them, and that goes before the window.
    // Clearing the flag makes a second call harmless, so a test may close in the middle of a loop
    // and TearDown may still call this again.
    void Close() {
        if (!open) return;
        for (IDirectDrawSurface3* s : made) s->Release();
        made.clear();
        dd->Release();
        dd = nullptr;
        WinUninit();
        ResetHostState();
        open = false;
    }
    void TearDown() override { Close(); }
    // The descriptor is taken by value so that its size can be filled in here. The surface is
    // created through the first interface and handed on as the third. The pointer returned is
    // lent: the fixture holds the reference and Close releases it, so a test must not. Null comes
    // back when creation fails.
    IDirectDrawSurface3* Make(DDSURFACEDESC desc) {
        desc.dwSize = sizeof desc;
        IDirectDrawSurface* first = nullptr;
        EXPECT_EQ(dd->CreateSurface(&desc, &first, nullptr), DD_OK);
        if (first == nullptr) return nullptr;
        void* third = nullptr;
        EXPECT_EQ(first->QueryInterface(IID_IDirectDrawSurface3, &third), DD_OK);
        first->Release();
        made.push_back(static_cast<IDirectDrawSurface3*>(third));
        return made.back();
    }
    // Only the caps are flagged as filled in, because a primary takes its size and depth from the
    // display and not from the caller.
    IDirectDrawSurface3* Primary() {
        DDSURFACEDESC d{};
        d.dwFlags = DDSD_CAPS;
        d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        return Make(d);
    }
    // An off-screen surface in system memory, sized in pixels. 8 bits asks for a palette surface
    // and 16 for a 5-6-5 one; another depth would go out with its colour masks still zero.
    IDirectDrawSurface3* Plain(int w, int h, DWORD bits) {
        DDSURFACEDESC d{};
        d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        d.dwWidth = DWORD(w);
        d.dwHeight = DWORD(h);
        d.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
        d.ddpfPixelFormat.dwFlags = DDPF_RGB | (bits == 8 ? DDPF_PALETTEINDEXED8 : 0);
        d.ddpfPixelFormat.dwRGBBitCount = bits;
        if (bits == 16) {
            // Five bits of red at the top, six of green in the middle and five of blue at the
            // bottom.
            d.ddpfPixelFormat.dwRBitMask = 0xF800;
            d.ddpfPixelFormat.dwGBitMask = 0x07E0;
            d.ddpfPixelFormat.dwBBitMask = 0x001F;
        }
        return Make(d);
    }
    IDirectDraw2* dd = nullptr;
    // Holds one reference to each surface from Make until Close.
    std::vector<IDirectDrawSurface3*> made;
    bool open = false;
};

// Plain values copied out of a descriptor, so that nothing here points into it once the
// enumeration callback has returned.
struct ModeSeen {
    int width, height, bits;
    DWORD caps;
};

// The context is the vector given to EnumDisplayModes, passed through untyped. Returning
// DDENUMRET_OK asks for the next mode; the cancelling answer would cut the list short.
HRESULT Collect(DDSURFACEDESC* desc, void* context) {
    static_cast<std::vector<ModeSeen>*>(context)->push_back({int(desc->dwWidth), int(desc->dwHeight),
                                                             int(desc->ddpfPixelFormat.dwRGBBitCount),
                                                             desc->ddsCaps.dwCaps});
    return DDENUMRET_OK;
}

// Ten sizes at two depths make twenty modes that must be present. The search only looks for each
// of them, so a host that lists more modes still passes.
TEST_F(HostDisplayTest, ListsEightAndSixteenBitModesFrom320x200To2048x1024) {
    Open(WIN_FLAG_WINDOWED);
    std::vector<ModeSeen> seen;
    ASSERT_EQ(dd->EnumDisplayModes(DDEDM_STANDARDVGAMODES, nullptr, &seen, Collect), DD_OK);
    const int sizes[][2] = {{320, 200}, {320, 240}, {400, 300},  {512, 384},   {640, 400},
                            {640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {2048, 1024}};
    for (int bits : {8, 16})
        for (const auto& s : sizes) {
            bool found = false;
            for (const ModeSeen& m : seen)
                found = found || (m.width == s[0] && m.height == s[1] && m.bits == bits);
            EXPECT_TRUE(found) << s[0] << "x" << s[1] << "x" << bits;
        }
    for (const ModeSeen& m : seen) {
        // The size alone does not decide: 320x200 at 8 bits must carry the flag, and 320x200 at 16
        // bits must not.
        const bool vga = m.width == 320 && m.height == 200 && m.bits == 8;
        EXPECT_EQ((m.caps & DDSCAPS_STANDARDVGAMODE) != 0, vga)
            << m.width << "x" << m.height << "x" << m.bits;
    }
    // Without asking for standard VGA modes, 320x200 is listed as a mode X one.
    seen.clear();
    dd->EnumDisplayModes(0, nullptr, &seen, Collect);
    // Only the first entry is looked at, so this also relies on the 320x200 mode heading the list.
    EXPECT_EQ(seen.front().caps, DDSCAPS_MODEX);
}

// Each depth gets a window and DirectDraw object of its own, closed at the end of the round. The
// red mask shows the layout as well as the size: 0xF800 at 16 bits, but 0xFF0000 at both 24 and
// 32.
TEST_F(HostDisplayTest, ThePrimaryOfAWindowHasTheDesktopsDepth) {
    struct Case {
        int depth;
        DWORD bits, red;
    } cases[] = {{16, 16, 0xF800}, {24, 24, 0xFF0000}, {32, 32, 0xFF0000}};
    for (const Case& c : cases) {
        Open(WIN_FLAG_WINDOWED);
        // Set after Open, which resets the host's state, and before the primary is made, since the
        // primary's format is what the depth decides.
        HostSetDesktopDepth(c.depth);
        ASSERT_EQ(dd->SetCooperativeLevel(WinGetWindow(), DDSCL_NORMAL), DD_OK);
        IDirectDrawSurface3* primary = Primary();
        DDPIXELFORMAT pf{};
        ASSERT_EQ(primary->GetPixelFormat(&pf), DD_OK);
        EXPECT_EQ(pf.dwRGBBitCount, c.bits);
        EXPECT_EQ(pf.dwRBitMask, c.red);
        // A window's primary is the desktop: it is shown through, not locked.
        DDSURFACEDESC desc{};
        EXPECT_EQ(primary->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_UNSUPPORTED);
        Close();
    }
}

// Goes up the ladder of cooperation: exclusive mode without a window is refused, normal
// cooperation may not change the mode, and only exclusive cooperation with a window may. The
// locks, palette and present that follow need the mode set at the end of that ladder.
TEST_F(HostDisplayTest, FullScreenModesNeedExclusiveCooperation) {
    Open(0);
    EXPECT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DDERR_INVALIDPARAMS);
    ASSERT_EQ(dd->SetCooperativeLevel(WinGetWindow(), DDSCL_NORMAL), DD_OK);
    EXPECT_EQ(dd->SetDisplayMode(640, 480, 8, 0, 0), DDERR_NOEXCLUSIVEMODE);
    ASSERT_EQ(dd->SetCooperativeLevel(WinGetWindow(), DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
    EXPECT_EQ(dd->SetDisplayMode(640, 480, 32, 0, 0), DDERR_INVALIDMODE);
    // The standard VGA flag belongs to 320x200 at 8 bits, as the next call shows, so a mode that
    // exists without the flag is still refused with it.
    EXPECT_EQ(dd->SetDisplayMode(640, 480, 8, 0, DDSDM_STANDARDVGAMODE), DDERR_INVALIDMODE);
    ASSERT_EQ(dd->SetDisplayMode(320, 200, 8, 0, DDSDM_STANDARDVGAMODE), DD_OK);
    // A second mode replaces the first without any step between, and the primary made next takes
    // its 640 by 480.
    ASSERT_EQ(dd->SetDisplayMode(640, 480, 8, 0, 0), DD_OK);

    IDirectDrawSurface3* primary = Primary();
    DDSURFACEDESC desc{};
    ASSERT_EQ(primary->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_EQ(desc.dwWidth, 640u);
    EXPECT_EQ(desc.dwHeight, 480u);
    EXPECT_NE(desc.ddpfPixelFormat.dwFlags & DDPF_PALETTEINDEXED8, 0u);
    // One byte is one pixel at 8 bits, so this sets the top left pixel to index 9 and leaves its
    // neighbour at index 0.
    static_cast<uint8_t*>(desc.lpSurface)[0] = 9;
    // A surface can be locked once at a time; the matching Unlock below gives it back, and a
    // further one finds nothing to undo.
    EXPECT_EQ(primary->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
    ASSERT_EQ(primary->Unlock(nullptr), DD_OK);
    EXPECT_EQ(primary->Unlock(nullptr), DDERR_NOTLOCKED);

    // The screen shows index 9 through the attached palette, at the next look for events.
    IDirectDrawPalette* palette = nullptr;
    PALETTEENTRY entries[256] = {};
    // Red, green, blue and flags in that order, which the presented frame packs as 0x123456 with
    // red highest. The other entries stay black, so pixel 1, at index 0, must read 0.
    entries[9] = {0x12, 0x34, 0x56, 0};
    ASSERT_EQ(dd->CreatePalette(DDPCAPS_8BIT, entries, &palette, nullptr), DD_OK);
    ASSERT_EQ(primary->SetPalette(palette), DD_OK);
    // Drops only the test's own reference. The surface keeps the palette alive, as the colours
    // checked below need.
    palette->Release();
    const int before = HostPresentCount();
    MSG msg;
    // Called for its look at the events, which is when the host presents; the message itself is
    // not read, and PM_NOREMOVE leaves the queue as it was.
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(HostPresentCount(), before + 1);
    const HostFrame& frame = HostPresentedFrame();
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 480);
    EXPECT_EQ(frame.pixels[0], 0x123456u);
    EXPECT_EQ(frame.pixels[1], 0u);
}

// One CreateSurface call makes the front and its single back buffer as a chain. The drawing goes
// to the back, and the frame must show it after the flip.
TEST_F(HostDisplayTest, AFlipShowsTheBackBuffer) {
    Open(0);
    ASSERT_EQ(dd->SetCooperativeLevel(WinGetWindow(), DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
    ASSERT_EQ(dd->SetDisplayMode(320, 240, 16, 0, 0), DD_OK);
    DDSURFACEDESC d{};
    d.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    d.dwBackBufferCount = 1;
    IDirectDrawSurface3* front = Make(d);
    DDSCAPS caps{DDSCAPS_BACKBUFFER};
    IDirectDrawSurface3* back = nullptr;
    ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
    DDSURFACEDESC desc{};
    ASSERT_EQ(back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    // Only the low byte of the 16-bit pixel is written, giving 0x001F: all five blue bits set.
    // Full blue must widen to 0xFF, not stay at 0x1F.
    static_cast<uint8_t*>(desc.lpSurface)[0] = 0x1F; // blue in 5-6-5
    back->Unlock(nullptr);
    ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    HostPresent();
    EXPECT_EQ(HostPresentedFrame().pixels[0], 0x0000FFu);
    // GetAttachedSurface gave the test a reference of its own, and back is not in made, so Close
    // would not release it.
    back->Release();
    EXPECT_EQ(Plain(4, 4, 16)->Flip(nullptr, DDFLIP_WAIT), DDERR_NOTFLIPPABLE);
}

// The game sees every present; the system gets only the rows that changed, and nothing when the
// window shows the picture already.
TEST_F(HostDisplayTest, OnlyTheRowsThatChangedGoToTheSystem) {
    Open(0);
    ASSERT_EQ(dd->SetCooperativeLevel(WinGetWindow(), DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
    ASSERT_EQ(dd->SetDisplayMode(320, 240, 16, 0, 0), DD_OK);
    IDirectDrawSurface3* primary = Primary();
    // Rows are lPitch bytes apart and pixels two bytes wide, so (5, 7) is written at 7 * lPitch +
    // 10. The high byte stays zero, which leaves pure blue.
    auto blue = [&](int x, int y) {
        DDSURFACEDESC desc{};
        ASSERT_EQ(primary->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
        static_cast<uint8_t*>(desc.lpSurface)[y * desc.lPitch + 2 * x] = 0x1F;
        primary->Unlock(nullptr);
    };
    HostPresent();
    // Taken by value, so the later presents can be compared with it. The first present has nothing
    // earlier to match and must send all 240 rows.
    const HostShown first = HostShownToSystem();
    EXPECT_EQ(first.firstRow, 0);
    EXPECT_EQ(first.rows, 240);
    const int presents = HostPresentCount();
    // Nothing was drawn since, so the present is counted while the frames sent to the system stay
    // the same.
    HostPresent();
    EXPECT_EQ(HostPresentCount(), presents + 1);
    EXPECT_EQ(HostShownToSystem().frames, first.frames);
    blue(5, 7);
    blue(300, 9);
    HostPresent();
    const HostShown changed = HostShownToSystem();
    EXPECT_EQ(changed.frames, first.frames + 1);
    // The changes lie in rows 7 and 9, and one band covers both: first row 7, three rows, with the
    // untouched row 8 sent along.
    EXPECT_EQ(changed.firstRow, 7);
    EXPECT_EQ(changed.rows, 3);
    EXPECT_EQ(HostPresentedFrame().pixels[9 * 320 + 300], 0x0000FFu);
    EXPECT_EQ(HostPresentedFrame().pixels[7 * 320 + 5], 0x0000FFu);
}

// Draws from an 8-bit picture into a 32-bit window through GDI, which looks the colours up in the
// picture's palette, and then shows that a DirectDraw blit refuses the same pair.
TEST_F(HostDisplayTest, CopiesIntoTheWindowConvertAndAreShownAtOnce) {
    Open(WIN_FLAG_WINDOWED);
    HostSetDesktopDepth(32);
    // Sizes the window to 8 by 4, the same as the picture and as the frame checked at the end.
    SetWindowPos(WinGetWindow(), nullptr, 0, 0, 8, 4, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_EQ(dd->SetCooperativeLevel(WinGetWindow(), DDSCL_NORMAL), DD_OK);
    IDirectDrawSurface3* primary = Primary();
    IDirectDrawSurface3* picture = Plain(8, 4, 8);
    IDirectDrawPalette* palette = nullptr;
    PALETTEENTRY entries[256] = {};
    entries[3] = {0xFF, 0x80, 0x00, 0};
    ASSERT_EQ(dd->CreatePalette(DDPCAPS_8BIT, entries, &palette, nullptr), DD_OK);
    ASSERT_EQ(picture->SetPalette(palette), DD_OK);
    palette->Release();
    DDSURFACEDESC desc{};
    ASSERT_EQ(picture->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    // Fills four whole rows, padding included, so every pixel of the picture has index 3, which
    // the palette makes 0xFF8000.
    std::memset(desc.lpSurface, 3, size_t(desc.lPitch) * 4);
    picture->Unlock(nullptr);

    POINT origin{0, 0};
    // The primary stands for the whole desktop, so its coordinates are the screen's. Without
    // adding the window's origin the copy would miss the client area wherever that does not start
    // at 0, 0.
    ClientToScreen(WinGetWindow(), &origin);
    HDC to = nullptr, from = nullptr;
    ASSERT_EQ(primary->GetDC(&to), DD_OK);
    ASSERT_EQ(picture->GetDC(&from), DD_OK);
    const int before = HostPresentCount();
    EXPECT_TRUE(BitBlt(to, origin.x + 2, origin.y + 1, 3, 2, from, 0, 0, SRCCOPY));
    EXPECT_EQ(HostPresentCount(), before + 1);
    // The same pixels again change nothing, so nothing is shown.
    EXPECT_TRUE(BitBlt(to, origin.x + 2, origin.y + 1, 3, 2, from, 0, 0, SRCCOPY));
    EXPECT_EQ(HostPresentCount(), before + 1);
    // Asks for nine columns from a picture eight wide.
    EXPECT_FALSE(BitBlt(to, 0, 0, 9, 1, from, 0, 0, SRCCOPY)); // more than the source has
    primary->ReleaseDC(to);
    picture->ReleaseDC(from);
    const HostFrame& frame = HostPresentedFrame();
    ASSERT_EQ(frame.width, 8);
    ASSERT_EQ(frame.height, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            // The copy was 3 by 2 at (2, 1), so it covers columns 2 to 4 and rows 1 to 2;
            // everything around it must still be black.
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            EXPECT_EQ(frame.pixels[size_t(y) * 8 + size_t(x)], inside ? 0xFF8000u : 0u) << x << "," << y;
        }
    // A DirectDraw blit does not convert.
    RECT r{origin.x, origin.y, origin.x + 2, origin.y + 2}, s{0, 0, 2, 2};
    EXPECT_EQ(primary->Blt(&r, picture, &s, DDBLT_WAIT, nullptr), DDERR_INVALIDPIXELFORMAT);
}

// Follows one surface through loss and recovery: while lost it refuses both Lock and GetDC, and
// Restore makes it usable again with its memory cleared.
TEST_F(HostDisplayTest, LostSurfacesRefuseWorkUntilRestored) {
    Open(WIN_FLAG_WINDOWED);
    // Makes rows longer than their pixels, so code that takes the pitch for width times two is
    // caught. Ten 16-bit pixels and 12 bytes of padding give a pitch of 32.
    HostSetPitchPadding(12);
    ASSERT_EQ(dd->SetCooperativeLevel(WinGetWindow(), DDSCL_NORMAL), DD_OK);
    IDirectDrawSurface3* s = Plain(10, 3, 16);
    DDSURFACEDESC desc{};
    ASSERT_EQ(s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_EQ(desc.lPitch, 10 * 2 + 12);
    // A value other than zero, so that the zero read after Restore proves the old contents are
    // gone.
    std::memset(desc.lpSurface, 0x55, size_t(desc.lPitch) * 3);
    s->Unlock(nullptr);
    HostLoseSurfaces();
    EXPECT_EQ(s->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
    HDC dc = nullptr;
    EXPECT_EQ(s->GetDC(&dc), DDERR_SURFACELOST);
    ASSERT_EQ(s->Restore(), DD_OK);
    EXPECT_EQ(s->IsLost(), DD_OK);
    ASSERT_EQ(s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    // What it held went with it.
    EXPECT_EQ(static_cast<uint8_t*>(desc.lpSurface)[0], 0);
    s->Unlock(nullptr);
}

// One descriptor is altered step by step, and each request must fail with its own error. It calls
// CreateSurface directly because Make expects success.
TEST_F(HostDisplayTest, BadSurfaceRequestsAreRefused) {
    Open(WIN_FLAG_WINDOWED);
    DDSURFACEDESC d{};
    d.dwSize = sizeof d;
    d.dwFlags = DDSD_CAPS;
    d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    IDirectDrawSurface* s = nullptr;
    EXPECT_EQ(dd->CreateSurface(&d, &s, nullptr), DDERR_NOCOOPERATIVELEVELSET);
    ASSERT_EQ(dd->SetCooperativeLevel(WinGetWindow(), DDSCL_NORMAL), DD_OK);
    // The result is not needed here, but the fixture keeps the surface alive, so the next request
    // meets a primary that exists.
    Primary();
    EXPECT_EQ(dd->CreateSurface(&d, &s, nullptr), DDERR_PRIMARYSURFACEALREADYEXISTS);
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    d.dwWidth = 4;
    d.dwHeight = 4;
    d.ddpfPixelFormat = DDPIXELFORMAT{sizeof(DDPIXELFORMAT), DDPF_RGB, 0, 12, 0, 0, 0, 0};
    EXPECT_EQ(dd->CreateSurface(&d, &s, nullptr), DDERR_INVALIDPIXELFORMAT);
    // The 12-bit format refused just above is still in place, so this also shows that an empty
    // size is reported ahead of a bad format.
    d.dwWidth = 0;
    EXPECT_EQ(dd->CreateSurface(&d, &s, nullptr), DDERR_INVALIDPARAMS);
    void* other = nullptr;
    // The DirectDraw object is not a surface and must not answer for one.
    EXPECT_EQ(dd->QueryInterface(IID_IDirectDrawSurface3, &other), E_NOINTERFACE);
}

} // namespace
