// The mouse half of the host: a virtual cursor moved by SDL's relative motion, the physical
// buttons, the swapped-buttons setting, and the pointer held by the window while the game hides
// the cursor (the game puts the cursor back after every read, so it never needs the real one).
#include <cmath>

#include "host/hostcontrol.h"
#include "host/internal.h"

namespace {

struct MouseState {
    double x = 0.0;       // the virtual cursor in screen coordinates; the fraction of slow motion
    double y = 0.0;       // in a large window is kept across SetCursorPos
    uint32_t buttons = 0; // SDL button masks of the physical buttons down
    int swap = -1;        // -1: not read yet
    bool captured = false;
    uint64_t reads = 0; // SetCursorPos calls: the driver puts the cursor back after every read
};

MouseState g_mouse;

// Picture pixels per window unit: the motion of a scaled window is brought back to the picture.
void Scale(double* sx, double* sy) {
    *sx = *sy = 1.0;
    SDL_Rect shown;
    int w = 0, h = 0;
    if (!HostPresentationRect(&shown, &w, &h) || shown.w <= 0 || shown.h <= 0) return;
    *sx = double(w) / shown.w;
    *sy = double(h) / shown.h;
}

} // namespace

void HostMouseEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            double sx, sy;
            Scale(&sx, &sy);
            g_mouse.x += e.motion.xrel * sx;
            g_mouse.y += e.motion.yrel * sy;
            break;
        }
        case SDL_MOUSEBUTTONDOWN: g_mouse.buttons |= SDL_BUTTON(e.button.button); break;
        case SDL_MOUSEBUTTONUP: g_mouse.buttons &= ~SDL_BUTTON(e.button.button); break;
        default: break;
    }
}

void HostMouseCaptured(bool captured) {
    if (captured == g_mouse.captured) return;
    g_mouse.captured = captured;
    // The dummy driver has no pointer to hold.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && !HostIsHeadless())
        SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

void HostSetSwapButtons(int swapped) {
    g_mouse.swap = swapped < 0 ? -1 : (swapped != 0 ? 1 : 0);
}

bool HostSwapButtons() {
    if (g_mouse.swap < 0) g_mouse.swap = HostEnvNumber("TARROWBY_SWAP_BUTTONS", 0) != 0 ? 1 : 0;
    return g_mouse.swap != 0;
}

void HostResetMouse() {
    HostMouseCaptured(false);
    g_mouse = MouseState{};
}

void HostMouseMoveBy(int dx, int dy) {
    g_mouse.x += dx;
    g_mouse.y += dy;
}

void HostMouseSetButtons(uint32_t mask) {
    g_mouse.buttons = mask;
}

uint64_t HostMouseReadCount() {
    return g_mouse.reads;
}

void HostSetMouseButton(int key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = key == VK_RBUTTON   ? SDL_BUTTON_RIGHT
                      : key == VK_MBUTTON ? SDL_BUTTON_MIDDLE
                                          : SDL_BUTTON_LEFT;
    HostMouseEvent(e);
}

BOOL GetCursorPos(POINT* point) {
    if (point == nullptr) return FALSE;
    HostPumpMouseEvents();
    point->x = LONG(std::floor(g_mouse.x));
    point->y = LONG(std::floor(g_mouse.y));
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    ++g_mouse.reads;
    g_mouse.x = x + (g_mouse.x - std::floor(g_mouse.x));
    g_mouse.y = y + (g_mouse.y - std::floor(g_mouse.y));
    return TRUE;
}

SHORT GetAsyncKeyState(int key) {
    uint32_t mask = 0;
    switch (key) {
        case VK_LBUTTON: mask = SDL_BUTTON_LMASK; break;
        case VK_RBUTTON: mask = SDL_BUTTON_RMASK; break;
        case VK_MBUTTON: mask = SDL_BUTTON_MMASK; break;
        default: return 0;
    }
    HostPumpMouseEvents();
    return (g_mouse.buttons & mask) != 0 ? SHORT(0x8000) : SHORT(0);
}
