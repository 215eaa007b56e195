#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

#include "host/hostcontrol.h"
#include "host/internal.h"
#include "host/keymap.h"

namespace {

struct ClassEntry {
    std::string name;
    WNDCLASS wc;
};

struct MessageState {
    std::deque<MSG> queue;
    bool quitPending = false;
    int quitCode = 0;
    bool failNextGet = false;
    bool closeRequested = false;
    bool scriptPosted = false;                      // the last script step posted input
    std::chrono::steady_clock::time_point pumpedAt; // the last look at the system's events
    uint64_t clockReadAt = 0;                       // the cycle counter at the last look at the clock
    uint64_t tickMark = 0;                          // the timer's ticks at the last PeekMessage
    bool pumpDue = false;                           // a sleep has ended: look at the events next
    Uint32 wakeEvent = 0;                           // the SDL event a tick wakes the sleep with
    HostSleeps sleeps;
    std::function<void()> pumpHook;
    std::function<int(const char*, const char*, UINT)> boxHandler;
    bool boxTextOnStdout = false;
};

ClassEntry g_class;
bool g_classRegistered = false;
HWND g_window = nullptr;
MessageState g_msg;
int g_alwaysActive = -1; // -1: not decided yet
HCURSOR__* const kArrowCursor = reinterpret_cast<HCURSOR__*>(uintptr_t(1));
HICON__* const kAppIcon = reinterpret_cast<HICON__*>(uintptr_t(1));

bool SameName(const std::string& a, const char* b) {
    if (b == nullptr) return false;
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return i == a.size() && b[i] == '\0';
}

void Post(HWND window, UINT message, WPARAM w, LPARAM l) {
    MSG m{};
    m.hwnd = window;
    m.message = message;
    m.wParam = w;
    m.lParam = l;
    m.time = SDL_GetTicks();
    g_msg.queue.push_back(m);
}

bool QueuedSetCursor() {
    for (const MSG& m : g_msg.queue)
        if (m.message == WM_SETCURSOR) return true;
    return false;
}

void PostActivation(bool active) {
    if (g_window == nullptr) return;
    if (active) {
        Post(g_window, WM_ACTIVATEAPP, TRUE, 0);
        Post(g_window, WM_ACTIVATE, WA_ACTIVE, 0);
    } else {
        Post(g_window, WM_ACTIVATE, WA_INACTIVE, 0);
        Post(g_window, WM_ACTIVATEAPP, FALSE, 0);
    }
}

void TranslateKey(const SDL_KeyboardEvent& key) {
    HostKeyCode code;
    if (g_window == nullptr || !HostKeyFromScancode(key.keysym.scancode, &code)) return;
    const bool down = key.type == SDL_KEYDOWN;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    const bool isAlt = key.keysym.scancode == SDL_SCANCODE_LALT || key.keysym.scancode == SDL_SCANCODE_RALT;
    // As on the PC: Alt combinations, Alt itself and F10 are system keys, unless Ctrl is held.
    const bool sys = !ctrl && (alt || isAlt || key.keysym.scancode == SDL_SCANCODE_F10);
    LPARAM l = 1 | (LPARAM(code.scan & 0xFF) << KF_SCAN_SHIFT);
    if (code.extended) l |= KF_EXTENDED_BIT;
    if (sys && alt) l |= KF_ALTDOWN_BIT;
    if (!down || key.repeat) l |= KF_REPEAT_BIT;
    if (!down) l |= KF_UP_BIT;
    UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    Post(g_window, message, code.vk, l);
}

// One close request is enough; each says where it came from, since the window then goes for good.
void RequestClose(const char* why = nullptr) {
    if (g_window == nullptr || g_msg.closeRequested) return;
    if (why != nullptr) std::fprintf(stderr, "host: %s: its window closes\n", why);
    g_msg.closeRequested = true;
    Post(g_window, WM_CLOSE, 0, 0);
}

void TranslateEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: RequestClose("the window system asks the program to quit"); break;
        case SDL_WINDOWEVENT:
            if (g_window == nullptr) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: RequestClose("the window's close box was used"); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (!HostAlwaysActive()) PostActivation(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (!HostAlwaysActive()) PostActivation(false);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The picture is scaled by the host: the program's client area keeps its size.
                    InvalidateRect(g_window, nullptr, TRUE);
                    HostDisplayExposed();
                    break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: TranslateKey(e.key); break;
        case SDL_MOUSEMOTION:
            HostMouseEvent(e);
            if (g_window != nullptr && !QueuedSetCursor())
                Post(g_window, WM_SETCURSOR, 0, HTCLIENT | (LPARAM(WM_MOUSEMOVE) << 16));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: HostMouseEvent(e); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: HostDisplayExposed(); break;
        default: break;
    }
}

// Fills msg with the next message without removing it; false when none waits.
bool NextMessage(MSG* msg) {
    if (!g_msg.queue.empty()) {
        *msg = g_msg.queue.front();
        return true;
    }
    if (g_msg.quitPending) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = WPARAM(g_msg.quitCode);
        return true;
    }
    if (g_window != nullptr && g_window->paintPending) {
        *msg = MSG{};
        msg->hwnd = g_window;
        msg->message = WM_PAINT;
        return true;
    }
    return false;
}

void RemoveMessage(const MSG& msg) {
    if (!g_msg.queue.empty()) {
        g_msg.queue.pop_front();
    } else if (msg.message == WM_QUIT) {
        g_msg.quitPending = false;
    }
    // WM_PAINT stays until the window is validated (DefWindowProc), as on the PC.
}

char LatinChar(const MSG& msg) {
    const WPARAM vk = msg.wParam;
    const bool shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
    const bool caps = (SDL_GetModState() & KMOD_CAPS) != 0;
    if (vk >= 'A' && vk <= 'Z') return char((shift != caps) ? vk : vk - 'A' + 'a');
    if (vk >= '0' && vk <= '9' && !shift) return char(vk);
    switch (vk) {
        case VK_SPACE: return ' ';
        case VK_RETURN: return '\r';
        case VK_BACK: return '\b';
        case VK_TAB: return '\t';
        case VK_ESCAPE: return 27;
        default: return 0;
    }
}

} // namespace

std::string HostLatin1ToUtf8(const char* text) {
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        if (*p < 0x80) {
            out += char(*p);
        } else {
            out += char(0xC0 | (*p >> 6));
            out += char(0x80 | (*p & 0x3F));
        }
    }
    return out;
}

long HostEnvNumber(const char* name, long fallback) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return fallback;
    char* end = nullptr;
    long n = std::strtol(value, &end, 10);
    return (*end == '\0' && n >= 0) ? n : fallback;
}

bool HostInitVideo() {
    static bool up = false;
    if (up) return true;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "host: SDL could not start its video: %s\n", SDL_GetError());
        return false;
    }
    std::atexit(SDL_Quit);
    up = true;
    return true;
}

bool HostIsHeadless() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver != nullptr && SDL_strcasecmp(driver, "dummy") == 0;
}

bool HostAlwaysActive() {
    if (g_alwaysActive < 0)
        g_alwaysActive = (HostIsHeadless() || HostEnvNumber("TARROWBY_ALWAYS_ACTIVE", 0) != 0);
    return g_alwaysActive != 0;
}

void HostSetAlwaysActive(bool on) {
    g_alwaysActive = on ? 1 : 0;
}

void HostSetActive(bool active) {
    PostActivation(active);
}

void HostFailNextGetMessage() {
    g_msg.failNextGet = true;
}

void HostResetMessageQueue() {
    g_msg.queue.clear();
    g_msg.scriptPosted = false;
    g_msg.quitPending = false;
    g_msg.closeRequested = false;
    g_msg.failNextGet = false;
    if (g_window != nullptr) g_window->paintPending = false;
}

void HostSetPumpHook(std::function<void()> hook) {
    g_msg.pumpHook = std::move(hook);
}

void HostSetMessageBoxHandler(std::function<int(const char*, const char*, UINT)> handler) {
    g_msg.boxHandler = std::move(handler);
}

HWND HostMainWindow() {
    return g_window;
}

void HostPumpMouseEvents() {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP) == 1) TranslateEvent(e);
}

void HostPumpEvents() {
    if (g_msg.pumpHook) g_msg.pumpHook();
    // A signal's request to quit waits for the window it closes.
    if (g_window != nullptr && !g_msg.closeRequested) {
        if (const char* signal = HostTakeQuitSignal()) {
            std::fprintf(stderr, "host: signal %s asks the program to quit: its window closes\n", signal);
            RequestClose();
        }
    }
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) TranslateEvent(e);
    HostDisplayPump();
}

ATOM RegisterClass(const WNDCLASS* wc) {
    if (wc == nullptr || wc->lpszClassName == nullptr || g_classRegistered) return 0;
    g_class.name = wc->lpszClassName;
    g_class.wc = *wc;
    g_classRegistered = true;
    return 1;
}

BOOL UnregisterClass(const char* className, HINSTANCE) {
    if (!g_classRegistered || !SameName(g_class.name, className) || g_window != nullptr) return FALSE;
    g_classRegistered = false;
    return TRUE;
}

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                    int width, int height, HWND, void*, HINSTANCE, void*) {
    if (!g_classRegistered || !SameName(g_class.name, className) || g_window != nullptr) return nullptr;
    if (!HostInitVideo()) return nullptr;
    const bool fullScreen = (style & WS_POPUP) != 0;
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    } else {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (x == CW_USEDEFAULT) x = int(SDL_WINDOWPOS_UNDEFINED);
    if (y == CW_USEDEFAULT) y = int(SDL_WINDOWPOS_UNDEFINED);
    if (width == CW_USEDEFAULT || width <= 0) width = 640;
    if (height == CW_USEDEFAULT || height <= 0) height = 480;
    SDL_Window* sdl =
        SDL_CreateWindow(HostLatin1ToUtf8(title ? title : "").c_str(), x, y, width, height, flags);
    if (sdl == nullptr) {
        std::fprintf(stderr, "host: SDL could not create the window: %s\n", SDL_GetError());
        return nullptr;
    }
    g_window = new HWND__;
    g_window->proc = g_class.wc.lpfnWndProc;
    g_window->sdl = sdl;
    g_window->style = style;
    g_window->exStyle = exStyle;
    g_window->clientWidth = width;
    g_window->clientHeight = height;
    g_msg.closeRequested = false;
    return g_window;
}

BOOL DestroyWindow(HWND window) {
    if (window == nullptr || window != g_window) return FALSE;
    SendMessage(window, WM_DESTROY, 0, 0);
    HostMouseCaptured(false);
    HostDisplayWindowGone(window);
    SDL_DestroyWindow(window->sdl);
    // Messages still queued for the window die with it; the quit message does not.
    std::deque<MSG> kept;
    for (const MSG& m : g_msg.queue)
        if (m.hwnd != window) kept.push_back(m);
    g_msg.queue.swap(kept);
    g_window = nullptr;
    delete window;
    return TRUE;
}

BOOL ShowWindow(HWND window, int) {
    if (window == nullptr || window != g_window) return FALSE;
    SDL_ShowWindow(window->sdl);
    SDL_RaiseWindow(window->sdl);
    InvalidateRect(window, nullptr, TRUE);
    // A shown window is activated at once; elsewhere the focus events do it.
    if (HostAlwaysActive()) {
        SendMessage(window, WM_ACTIVATEAPP, TRUE, 0);
        SendMessage(window, WM_ACTIVATE, WA_ACTIVE, 0);
    }
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    if (window == nullptr || window != g_window) return FALSE;
    if (window->paintPending) SendMessage(window, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL) {
    if (window == nullptr || window != g_window) return FALSE;
    RECT r = rect != nullptr ? *rect : RECT{0, 0, window->clientWidth, window->clientHeight};
    if (r.right <= r.left || r.bottom <= r.top) return TRUE;
    RECT& u = window->invalid;
    if (!window->paintPending || u.right <= u.left || u.bottom <= u.top) {
        u = r;
    } else {
        u = {std::min(u.left, r.left), std::min(u.top, r.top), std::max(u.right, r.right),
             std::max(u.bottom, r.bottom)};
    }
    window->paintPending = true;
    return TRUE;
}

POINT HostClientOrigin(HWND window) {
    POINT p{0, 0};
    if (window != nullptr && window == g_window && (window->style & WS_POPUP) == 0)
        SDL_GetWindowPosition(window->sdl, &p.x, &p.y);
    return p;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    if (window == nullptr || window != g_window || point == nullptr) return FALSE;
    POINT origin = HostClientOrigin(window);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    if (window == nullptr || window != g_window || rect == nullptr) return FALSE;
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdl, &w, &h);
    *rect = {0, 0, w, h};
    return TRUE;
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD, BOOL, DWORD) {
    // SDL sizes windows by their client area: there is no frame to add.
    return rect != nullptr ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int cx, int cy, UINT flags) {
    if (window == nullptr || window != g_window) return FALSE;
    if ((flags & SWP_NOSIZE) == 0 && cx > 0 && cy > 0) {
        // A window larger than the desktop gets the largest size of its shape that the desktop holds;
        // its client area stays the size asked for, and the picture is scaled into the window.
        int w = cx, h = cy;
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0 &&
            (w > mode.w || h > mode.h)) {
            if (int64_t(w) * mode.h > int64_t(h) * mode.w) {
                h = int(std::max<int64_t>(1, int64_t(h) * mode.w / w));
                w = mode.w;
            } else {
                w = int(std::max<int64_t>(1, int64_t(w) * mode.h / h));
                h = mode.h;
            }
        }
        SDL_SetWindowSize(window->sdl, w, h);
        window->clientWidth = cx;
        window->clientHeight = cy;
    }
    if ((flags & SWP_NOMOVE) == 0) SDL_SetWindowPosition(window->sdl, x, y);
    return TRUE;
}

int GetSystemMetrics(int index) {
    if (index == SM_SWAPBUTTON) return HostSwapButtons() ? 1 : 0;
    if (!HostInitVideo()) return 0;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0;
    switch (index) {
        case SM_CXSCREEN: return mode.w;
        case SM_CYSCREEN: return mode.h;
        default: return 0;
    }
}

HICON LoadIcon(HINSTANCE instance, const char* name) {
    // The program carries no icon resources; only the system's standard icon exists.
    return (instance == nullptr && name == IDI_APPLICATION) ? kAppIcon : nullptr;
}

HCURSOR LoadCursor(HINSTANCE instance, const char* name) {
    return (instance == nullptr && name == IDC_ARROW) ? kArrowCursor : nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    static HCURSOR current = kArrowCursor;
    HCURSOR previous = current;
    current = cursor;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(cursor != nullptr ? SDL_ENABLE : SDL_DISABLE);
    HostMouseCaptured(cursor == nullptr);
    return previous;
}

void* GetStockObject(int object) {
    static HBRUSH__* const black = reinterpret_cast<HBRUSH__*>(uintptr_t(1));
    return object == BLACK_BRUSH ? black : nullptr;
}

namespace {

// The game's busy loops look for messages thousands of times a tick, and asking the system for its
// events costs far more than the look: they are asked for once a millisecond at most. A test drives
// the timer by hand and sees every event at once. Reading the clock costs too (the daily passes poll a
// million times a season), so within this many cycles of the processor's counter since the last read
// (a tenth of a millisecond at 1 GHz) it is not read again: a pump comes at most that much later, with
// the messages in the same order. A counter that goes back (another core's) only brings the read sooner.
constexpr uint64_t kClockCycles = 100'000;

bool SystemEventsDue() {
    if (HostTimerIsManual()) return true;
    if (g_msg.pumpDue) {
        g_msg.pumpDue = false;
        g_msg.pumpedAt = std::chrono::steady_clock::now();
        return true;
    }
#if defined(__x86_64__) || defined(__i386__)
    const uint64_t cycles = __rdtsc();
    if (cycles - g_msg.clockReadAt < kClockCycles) return false;
    g_msg.clockReadAt = cycles;
#endif
    const auto now = std::chrono::steady_clock::now();
    if (now - g_msg.pumpedAt < std::chrono::milliseconds(1)) return false;
    g_msg.pumpedAt = now;
    return true;
}

// A safety net only: the timer's tick or an event ends every sleep long before.
constexpr int kSleepLimitMs = 1000;

} // namespace

void HostWaitForMessageOrTick() {
    // A hand-driven timer moves only at a pump: nothing would end the sleep.
    if (HostTimerIsManual()) return;
    // The last look before the sleep, which also shows a picture drawn since the last one.
    HostPumpEvents();
    MSG m;
    // A tick since the last PeekMessage may have moved the game's clock already.
    if (NextMessage(&m) || HostTicksFired() != g_msg.tickMark) return;
    bool ended = false;
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0 || HostIsHeadless()) {
        // SDL's dummy driver brings no events and SDL would look for them every millisecond: the tick
        // alone ends the sleep (a signal's quit is seen at the look after it).
        ended = HostWaitTickAfter(g_msg.tickMark, std::chrono::milliseconds(kSleepLimitMs));
    } else {
        if (g_msg.wakeEvent == 0) g_msg.wakeEvent = SDL_RegisterEvents(1);
        // Armed under the timer's lock: a tick that came meanwhile forbids the sleep, any later ends it.
        if (g_msg.wakeEvent == Uint32(-1) || !HostArmTickWake(g_msg.tickMark, g_msg.wakeEvent)) return;
        ended = SDL_WaitEventTimeout(nullptr, kSleepLimitMs) != 0;
        HostDisarmTickWake();
        SDL_FlushEvent(g_msg.wakeEvent);
    }
    ++g_msg.sleeps.slept;
    if (!ended) ++g_msg.sleeps.atLimit;
    g_msg.pumpDue = true;
}

HostSleeps HostSleepCounts() {
    return g_msg.sleeps;
}

BOOL PeekMessage(MSG* msg, HWND, UINT, UINT, UINT remove) {
    g_msg.tickMark = HostTicksFired();
    if (SystemEventsDue())
        HostPumpEvents();
    else if (g_msg.pumpHook)
        g_msg.pumpHook();
    MSG m;
    if (!NextMessage(&m)) {
        // An empty queue is where a script's time passes and its input arrives. After a step that
        // posted input the game gets its turn first, so one pass of its loop takes one step.
        if (g_msg.scriptPosted) {
            g_msg.scriptPosted = false;
            return FALSE;
        }
        g_msg.scriptPosted = HostScriptStep();
        if (!g_msg.scriptPosted || !NextMessage(&m)) return FALSE;
    }
    if (remove & PM_REMOVE) RemoveMessage(m);
    if (msg != nullptr) *msg = m;
    return TRUE;
}

BOOL GetMessage(MSG* msg, HWND, UINT, UINT) {
    for (;;) {
        if (g_msg.failNextGet || msg == nullptr) {
            g_msg.failNextGet = false;
            return -1;
        }
        HostPumpEvents();
        MSG m;
        if (NextMessage(&m)) {
            RemoveMessage(m);
            *msg = m;
            return m.message == WM_QUIT ? FALSE : TRUE;
        }
        if (HostScriptAttached()) {
            HostScriptStep();
        } else if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
            SDL_WaitEventTimeout(nullptr, 10);
        } else {
            SDL_Delay(1);
        }
    }
}

BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    char c = LatinChar(*msg);
    if (c == 0) return FALSE;
    Post(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, WPARAM(static_cast<unsigned char>(c)),
         msg->lParam);
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr || msg->hwnd != g_window) return 0;
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessage(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (window == nullptr || window != g_window || window->proc == nullptr) return 0;
    return window->proc(window, message, w, l);
}

BOOL PostMessage(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (window != nullptr && window != g_window) return FALSE;
    Post(window, message, w, l);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    g_msg.quitPending = true;
    g_msg.quitCode = exitCode;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_PAINT:
            if (window != nullptr && window == g_window) {
                HostDisplayPaintBackground(window);
                window->paintPending = false;
            }
            return 0;
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_SYSKEYDOWN:
            if (w == VK_F4 && (l & KF_ALTDOWN_BIT) != 0) {
                std::fprintf(stderr, "host: Alt+F4 closes the window\n");
                SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            return 0;
        case WM_SYSCOMMAND:
            if ((w & 0xFFF0) == SC_CLOSE) SendMessage(window, WM_CLOSE, 0, 0);
            return 0;
        default: return 0;
    }
}

void HostBoxTextOnStdout() {
    g_msg.boxTextOnStdout = true;
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    if (text == nullptr) text = "";
    if (caption == nullptr) caption = "";
    const bool onStdout = std::exchange(g_msg.boxTextOnStdout, false);
    auto print = [&] {
        if (!onStdout || !HostOutputsShareTerminal()) std::fprintf(stderr, "[%s] %s\n", caption, text);
    };
    if (g_msg.boxHandler) return g_msg.boxHandler(text, caption, type);
    if (HostIsHeadless() || !HostInitVideo()) {
        print();
        return IDOK;
    }
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    if ((type & 0xF0) == MB_ICONSTOP) flags = SDL_MESSAGEBOX_ERROR;
    if ((type & 0xF0) == MB_ICONEXCLAMATION) flags = SDL_MESSAGEBOX_WARNING;
    SDL_Window* parent = (owner != nullptr && owner == g_window) ? owner->sdl : nullptr;
    if (SDL_ShowSimpleMessageBox(flags, HostLatin1ToUtf8(caption).c_str(), HostLatin1ToUtf8(text).c_str(),
                                 parent) != 0) {
        print();
    }
    return IDOK;
}
