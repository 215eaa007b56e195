/*
 * Turns the system cursor into relative movement: each read reports how far the cursor has gone
 * from its last resting place, then sends it back. That place and the driver state are shared in
 * g_mouse. InitMouseDriver must come first and ends in ResetMouseDriver, which makes the driver
 * ready; ReadMouseDriver aborts in any other state.
 */
#include "platform/mouse.h"

#include "platform/debug.h"
#include "platform/winlib.h"

namespace {

constexpr const char kModule[] = "mouse";

struct MouseState {
    int16_t state = MOUSE_NOT_INITIALISED;
    int32_t lastX = 0;
    int32_t lastY = 0;
    int procIndex = -1;
};

MouseState g_mouse;

bool Down(int key) {
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

} // namespace

LRESULT MouseWndProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message != WM_SETCURSOR) return WinPassMessageOn(window, message, w, l);
    SetCursor(nullptr);
    return 0;
}

void InitMouseDriver() {
    if (g_mouse.state != MOUSE_NOT_INITIALISED) ABORT(kModule, "InitMouseDriver(): already initialised");
    g_mouse.state = MOUSE_NOT_READY;
    g_mouse.procIndex = WinAddWindowProc(MouseWndProc);
    ResetMouseDriver();
}

void ResetMouseDriver() {
    if (g_mouse.state == MOUSE_NOT_INITIALISED) ABORT(kModule, "ResetMouseDriver(): not initialised");
    g_mouse.state = MOUSE_READY;
    // The movement from this read is thrown away. It is made for the new baseline, without which
    // the next read would report the jump from a stale position.
    int16_t dx, dy;
    uint16_t buttons;
    ReadMouseDriver(&dx, &dy, &buttons);
    SetCursor(nullptr);
}

void ReadMouseDriver(int16_t* dx, int16_t* dy, uint16_t* buttons) {
    int32_t cornerX = 0, cornerY = 0;
    WinClientOrigin(&cornerX, &cornerY);
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    // With the window corner at (200,150) the cursor rests at (300,250); found at (307,246), it
    // gives 7 and -4.
    const int16_t moveX = int16_t(cursor.x - g_mouse.lastX);
    const int16_t moveY = int16_t(cursor.y - g_mouse.lastY);
    // Bit 0 is always the primary button, whichever physical button that is.
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    uint16_t bits = 0;
    if (Down(swapped ? VK_RBUTTON : VK_LBUTTON)) bits |= MOUSE_PRIMARY;
    if (Down(swapped ? VK_LBUTTON : VK_RBUTTON)) bits |= MOUSE_SECONDARY;
    if (Down(VK_MBUTTON)) bits |= MOUSE_MIDDLE;
    SetCursorPos(cornerX + MOUSE_HOME, cornerY + MOUSE_HOME);
    // The system may have clipped it.
    GetCursorPos(&cursor);
    // The baseline is the position read back, not the one asked for, or a clipped cursor would
    // seem to move at each read.
    g_mouse.lastX = cursor.x;
    g_mouse.lastY = cursor.y;
    *dx = moveX;
    *dy = moveY;
    *buttons = bits;
    if (g_mouse.state != MOUSE_READY) ABORT(kModule, "ReadMouseDriver(): mouse driver not ready");
}

void UninitMouseDriver() {
    if (g_mouse.state == MOUSE_NOT_INITIALISED) ABORT(kModule, "UninitMouseDriver(): not initialised");
    g_mouse.state = MOUSE_NOT_INITIALISED;
    WinRemoveWindowProc(uint16_t(g_mouse.procIndex));
    g_mouse.procIndex = -1;
}

void MouseSetNotReady() {
    // An uninitialised driver stays as it is; ResetMouseDriver makes a demoted one ready again.
    if (g_mouse.state == MOUSE_READY) g_mouse.state = MOUSE_NOT_READY;
}

int16_t MouseDriverState() {
    return g_mouse.state;
}
