// The relative mouse: re-centring after every read, the buttons and the ready state.
#include <gtest/gtest.h>

#include "host/hostcontrol.h"
#include "platform/gfx.h"
#include "platform/mouse.h"
#include "platform/winlib.h"
#include "support/display.h"
#include "support/fatal.h"

namespace {

class MouseTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        InitMouseDriver();
    }
    void TearDown() override {
        // A test may have shut the driver down itself, and a second UninitMouseDriver is fatal, so
        // the state is asked first.
        if (MouseDriverState() != MOUSE_NOT_INITIALISED) UninitMouseDriver();
        GfxTest::TearDown();
    }
    struct Reading {
        int16_t dx, dy;
        uint16_t buttons;
    };
    static Reading Read() {
        Reading r{};
        ReadMouseDriver(&r.dx, &r.dy, &r.buttons);
        return r;
    }
    // Home is MOUSE_HOME in from the corner of the client area, in screen coordinates because
    // SetCursorPos and GetCursorPos work in those.
    static POINT Home() {
        int32_t x = 0, y = 0;
        WinClientOrigin(&x, &y);
        return {x + MOUSE_HOME, y + MOUSE_HOME};
    }
    static POINT Cursor() {
        POINT p{};
        GetCursorPos(&p);
        return p;
    }
};

TEST_F(MouseTest, ReadsAreRelativeAndPutTheCursorBack) {
    EXPECT_EQ(MouseDriverState(), MOUSE_READY);
    Reading r = Read();
    EXPECT_EQ(r.dx, 0);
    EXPECT_EQ(r.dy, 0);
    // A read reports the distance from home and then moves the cursor back there, so the later -5,
    // -7 comes out unmixed with this 30.
    SetCursorPos(Home().x + 30, Home().y);
    r = Read();
    EXPECT_EQ(r.dx, 30);
    EXPECT_EQ(r.dy, 0);
    EXPECT_EQ(Cursor().x, Home().x);
    EXPECT_EQ(Cursor().y, Home().y);
    SetCursorPos(Home().x - 5, Home().y - 7);
    r = Read();
    EXPECT_EQ(r.dx, -5);
    EXPECT_EQ(r.dy, -7);
}

TEST_F(MouseTest, TheFirstReadAfterAResetSeesOnlyWhatCameAfterIt) {
    SetCursorPos(Home().x + 50, Home().y + 50);
    ResetMouseDriver();
    SetCursorPos(Home().x + 2, Home().y);
    Reading r = Read();
    EXPECT_EQ(r.dx, 2);
    EXPECT_EQ(r.dy, 0);
}

TEST_F(MouseTest, BitZeroIsThePrimaryButtonEvenWhenSwapped) {
    struct Case {
        bool swapped;
        int physical;
        uint16_t want;
    };
    // The VK codes name physical buttons, so with the swap on the right button must come out as
    // MOUSE_PRIMARY and the left as MOUSE_SECONDARY, while the middle one is not affected.
    const Case cases[] = {{false, VK_LBUTTON, MOUSE_PRIMARY},  {false, VK_RBUTTON, MOUSE_SECONDARY},
                          {false, VK_MBUTTON, MOUSE_MIDDLE},   {true, VK_RBUTTON, MOUSE_PRIMARY},
                          {true, VK_LBUTTON, MOUSE_SECONDARY}, {true, VK_MBUTTON, MOUSE_MIDDLE}};
    for (const Case& c : cases) {
        HostSetSwapButtons(c.swapped ? 1 : 0);
        HostSetMouseButton(c.physical, true);
        EXPECT_EQ(Read().buttons, c.want) << c.swapped << " " << c.physical;
        HostSetMouseButton(c.physical, false);
        EXPECT_EQ(Read().buttons, 0);
    }
}

TEST_F(MouseTest, TheSetCursorMessageHidesTheCursor) {
    // The arrow is set first so that a null cursor afterwards must come from the message.
    // SetCursor returns the previous cursor, which is how the test gets to see it.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(SendMessage(WinGetWindow(), WM_SETCURSOR, 0, HTCLIENT), 0);
    EXPECT_EQ(SetCursor(nullptr), nullptr);
}

TEST_F(MouseTest, AModeChangeMakesTheMouseNotReadyUntilReset) {
    EnterMode(640, 480, GFX_KIND_8BIT);
    EXPECT_EQ(MouseDriverState(), MOUSE_NOT_READY);
    EXPECT_FATAL(Read(), "ReadMouseDriver\\(\\): mouse driver not ready");
    ResetMouseDriver();
    EXPECT_EQ(MouseDriverState(), MOUSE_READY);
    Read();
    MouseSetNotReady();
    // A repeated call changes nothing; the state stays MOUSE_NOT_READY.
    MouseSetNotReady();
    EXPECT_EQ(MouseDriverState(), MOUSE_NOT_READY);
}

TEST_F(MouseTest, MisuseIsFatal) {
    EXPECT_FATAL(InitMouseDriver(), "InitMouseDriver\\(\\): already initialised\n\\(File: mouse");
    UninitMouseDriver();
    // With the driver gone this call must leave the state alone, since MOUSE_NOT_READY stands for
    // a driver that a reset can bring back.
    MouseSetNotReady();
    EXPECT_EQ(MouseDriverState(), MOUSE_NOT_INITIALISED);
    EXPECT_FATAL(ResetMouseDriver(), "ResetMouseDriver\\(\\): not initialised");
    EXPECT_FATAL(UninitMouseDriver(), "UninitMouseDriver\\(\\): not initialised");
}

} // namespace
