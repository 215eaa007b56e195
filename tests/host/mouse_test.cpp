// The host's mouse: a virtual cursor moved by relative motion scaled to the picture, and buttons.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/hostcontrol.h"
#include "host/internal.h"
#include "host/windows.h"
#include "support/host.h"

namespace {

// Moves and buttons are pushed as SDL events and wait in the queue. A test sees them when it next
// asks the host, through GetCursorPos, GetAsyncKeyState or PeekMessage.
class HostMouseTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        HostPresent(); // a 640x480 picture in the window
        Pump();
    }
    void Move(int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    void Button(Uint8 button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // The position is thrown away: the call is made so that events left by SetUp are handled
    // before the test pushes its own.
    void Pump() {
        POINT p;
        GetCursorPos(&p);
    }
    POINT Cursor() {
        POINT p{-1, -1};
        EXPECT_TRUE(GetCursorPos(&p));
        return p;
    }
    void WindowSize(int w, int h) {
        // The size is read back because a window system need not grant what was asked, and the
        // scales below depend on it.
        SDL_SetWindowSize(HostMainWindow()->sdl, w, h);
        int gw = 0, gh = 0;
        SDL_GetWindowSize(HostMainWindow()->sdl, &gw, &gh);
        ASSERT_EQ(gw, w);
        ASSERT_EQ(gh, h);
    }
};

TEST_F(HostMouseTest, MotionMovesTheCursorByThePictureScale) {
    struct Case {
        int windowW, windowH, dx, dy, wantX, wantY;
    };
    // The picture is 640x480 with its aspect kept: twice the size halves the motion, a wider
    // window only adds bars.
    const Case cases[] = {{640, 480, 30, -20, 30, -20},
                          {1280, 960, 60, 30, 30, 15},
                          {1280, 480, 60, 30, 60, 30},
                          {320, 240, 10, 5, 20, 10}};
    for (const Case& c : cases) {
        WindowSize(c.windowW, c.windowH);
        // 500 lies below the picture's 480 rows, so the wanted values also need a cursor that is
        // not held inside the picture. The scale is the smaller of the two ratios: 1280x480 gives
        // min(2, 1) = 1 and 60 stays 60, 320x240 gives 0.5 and 10 becomes 20.
        SetCursorPos(500, 500);
        Move(c.dx, c.dy);
        POINT p = Cursor();
        EXPECT_EQ(p.x, 500 + c.wantX) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(p.y, 500 + c.wantY) << c.windowW << "x" << c.windowH;
    }
}

TEST_F(HostMouseTest, SlowMotionInALargeWindowIsNotLost) {
    WindowSize(1280, 960); // half a picture pixel per window unit
    SetCursorPos(100, 100);
    Move(1, 0);
    EXPECT_EQ(Cursor().x, 100);
    // Put back as the game does after every read: the half pixel stays.
    SetCursorPos(100, 100);
    // The second half pixel joins the one kept from the first move: 0.5 + 0.5 = 1, so 100 becomes
    // 101.
    Move(1, 0);
    EXPECT_EQ(Cursor().x, 101);
}

TEST_F(HostMouseTest, ButtonsAreThePhysicalOnesDownNow) {
    EXPECT_EQ(GetAsyncKeyState(VK_RBUTTON), 0);
    Button(SDL_BUTTON_RIGHT, true);
    EXPECT_NE(GetAsyncKeyState(VK_RBUTTON) & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
    Button(SDL_BUTTON_MIDDLE, true);
    Button(SDL_BUTTON_RIGHT, false);
    // The whole value must be 0, not just the 0x8000 bit, while the middle button stays down on
    // its own.
    EXPECT_EQ(GetAsyncKeyState(VK_RBUTTON), 0);
    EXPECT_NE(GetAsyncKeyState(VK_MBUTTON) & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState('A'), 0);
}

TEST_F(HostMouseTest, SwappedButtonsComeFromTheHostSetting) {
    EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 0);
    HostSetSwapButtons(1);
    EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 1);
    setenv("TARROWBY_SWAP_BUTTONS", "1", 1);
    // -1 hands the choice to the environment variable, so the variable is set before the call.
    HostSetSwapButtons(-1);
    EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 1);
    setenv("TARROWBY_SWAP_BUTTONS", "0", 1);
    HostSetSwapButtons(-1);
    EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 0);
    unsetenv("TARROWBY_SWAP_BUTTONS");
}

TEST_F(HostMouseTest, MotionAlsoAsksForTheCursorShape) {
    // Drops what SetUp queued, so that a WM_SETCURSOR found below comes from the move.
    HostResetMessageQueue();
    Move(3, 4);
    MSG m;
    bool asked = false;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_PAINT) DispatchMessage(&m); // validates the window
        if (m.message == WM_SETCURSOR) asked = true;
    }
    EXPECT_TRUE(asked);
}

} // namespace
