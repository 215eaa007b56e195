/*
 * Owns the program's single main window and keeps its state in g_win, which the free functions
 * here share. WinInit fills that state and creates the window; messages then reach MainWindowProc
 * through WinMessageHandler, which the program has to call repeatedly. While the window is active,
 * registered procedures see each message first, and the built-in handling runs only if they all
 * pass it on. Activation messages and message boxes change what WinIsActive reports, and that
 * decides whether the pump returns or waits.
 */
#include "platform/winlib.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "host/hostcontrol.h"
#include "platform/debug.h"
#include "platform/dxdraw.h"

namespace {

constexpr const char kModule[] = "winlib";
constexpr size_t kMaxAppName = 64;

struct WinState {
    HINSTANCE instance = nullptr;
    HWND window = nullptr;
    char appName[kMaxAppName + 1] = {};
    uint32_t flags = 0;
    bool windowActive = false;
    bool appActive = false;
    bool boxUp = false;
    bool reactivated = false;
    bool initialised = false;
    std::array<WNDPROC, WIN_MAX_PROCS> chain = {};
    // Set by WinPassMessageOn during a chained procedure's call and read by MainWindowProc
    // straight after it.
    bool passOn = false;
};

WinState g_win;

} // namespace

bool WinIsActive() {
    return g_win.windowActive && g_win.appActive && !g_win.boxUp;
}

void WinInit(HINSTANCE instance, const char* appName, uint32_t flags) {
    // Starting from a fresh state also empties the procedure chain, so procedures have to be added
    // after this call.
    g_win = WinState{};
    g_win.instance = instance;
    g_win.initialised = true;
    // Checked before the copy: 64 characters plus the terminator exactly fill appName.
    if (std::strlen(appName) > kMaxAppName) ABORT(kModule, "WinInit(): AppName too long");
    std::strcpy(g_win.appName, appName);
    g_win.flags = flags;
    g_win.appActive = false;
    g_win.boxUp = false;
    CreateMainWindow();
}

void WinUninit() {
    g_win.initialised = false;
    DestroyMainWindow();
}

void CreateMainWindow() {
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MainWindowProc;
    wc.cbWndExtra = 4;
    wc.hInstance = g_win.instance;
    wc.hIcon = LoadIcon(g_win.instance, "IDI_ICON1");
    if (wc.hIcon == nullptr) wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    // With no class cursor, the arrow is set by MainWindowProc on WM_SETCURSOR unless a chained
    // procedure takes that message.
    wc.hCursor = nullptr;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = g_win.appName;
    if (RegisterClass(&wc) == 0) ABORT(kModule, "CreateMainWindow(): RegisterClass() failed");

    if (g_win.flags & WIN_FLAG_WINDOWED) {
        g_win.window = CreateWindowEx(0, g_win.appName, g_win.appName, WS_DLGFRAME | WS_CAPTION | WS_SYSMENU,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                      nullptr, g_win.instance, nullptr);
    } else {
        g_win.window = CreateWindowEx(WS_EX_TOPMOST, g_win.appName, g_win.appName, WS_POPUP | WS_MAXIMIZE, 0,
                                      0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                      nullptr, nullptr, g_win.instance, nullptr);
    }
    if (g_win.window == nullptr) ABORT(kModule, "CreateMainWindow(): CreateWindowEx() failed");
    g_win.windowActive = false;
    ShowWindow(g_win.window, SW_SHOWDEFAULT);
    UpdateWindow(g_win.window);
}

void DestroyMainWindow() {
    // The window goes before its class, since a class cannot be unregistered while a window of it
    // exists. Destroying it also sends WM_DESTROY, whose default handling posts the quit message.
    if (!DestroyWindow(g_win.window)) ABORT(kModule, "DestroyMainWindow(): failed to destroy window");
    g_win.window = nullptr;
    if (!UnregisterClass(g_win.appName, g_win.instance))
        ABORT(kModule, "DestroyMainWindow(): failed to unregister class");
}

LRESULT MainWindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (WinIsActive()) {
        for (WNDPROC proc : g_win.chain) {
            // Removal leaves gaps in the chain, so an empty slot is skipped rather than taken as
            // the end.
            if (proc == nullptr) continue;
            // Cleared before each call, so a procedure that says nothing counts as having handled
            // the message and its result is final.
            g_win.passOn = false;
            LRESULT result = proc(window, message, w, l);
            if (!g_win.passOn) return result;
        }
    }
    switch (message) {
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        case WM_ACTIVATE:
            // The low word holds the activation state and the high word tells whether the window
            // is minimised: 0x10000 gives 0, so the window counts as inactive.
            g_win.windowActive = (w & 0xFFFF) != 0;
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_ACTIVATEAPP:
            g_win.appActive = w != 0;
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_SETCURSOR: SetCursor(LoadCursor(nullptr, IDC_ARROW)); return 0;
        default: return DefWindowProc(window, message, w, l);
    }
}

// Takes the lowest free slot and returns its index, which stays valid for WinRemoveWindowProc
// because other entries never move. Slot order is call order, so a procedure filling a gap runs
// before older ones in higher slots.
int WinAddWindowProc(WNDPROC proc) {
    for (int i = 0; i < WIN_MAX_PROCS; ++i) {
        if (g_win.chain[i] == nullptr) {
            g_win.chain[i] = proc;
            return i;
        }
    }
    ABORT(kModule, "WinAddWindowProc(): too many window procs registered");
}

void WinRemoveWindowProc(uint16_t index) {
    if (index >= WIN_MAX_PROCS || g_win.chain[index] == nullptr)
        ABORT(kModule, "WinRemoveWindowProc(): no proc to remove");
    g_win.chain[index] = nullptr;
}

// Has the shape of a window procedure, so a chained one can end by returning this call; the 0 is
// then ignored.
LRESULT WinPassMessageOn(HWND, UINT, WPARAM, LPARAM) {
    g_win.passOn = true;
    return 0;
}

// While active, handles what is queued and returns; the peek leaves each message in place, so the
// GetMessage that follows has one to fetch. While inactive, it blocks on message after message
// until the window is active again.
void WinMessageHandler() {
    MSG msg;
    while (WinIsActive() && PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) WinIdleMessageHandler();
    while (!WinIsActive()) {
        Log(80, "WinMessageHandler(): entering idle loop\n");
        WinIdleMessageHandler();
        Log(80, "WinMessageHandler(): leaving idle loop\n");
        g_win.reactivated = true;
    }
}

void WinIdleMessageHandler() {
    MSG msg;
    BOOL got = GetMessage(&msg, nullptr, 0, 0);
    // GetMessage returns -1 on failure, which a plain test for non-zero would take for a message.
    if (got == -1) ABORT(kModule, "WinIdleMessageHandler(): GetMessage() failed");
    if (got == 0) {
        Log(20, "WinIdleMessageHandler(): quit message received - terminating\n");
        // Whatever the debug level, the process never ends without a word (once on a terminal).
        if (DebugLevel < 20 || !HostOutputsShareTerminal())
            std::fprintf(stderr, "WinIdleMessageHandler(): quit message received - terminating\n");
        HostExit(1);
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
}

// Reading clears the mark, so one return from the idle loop is reported once.
int WinWasReactivated() {
    bool was = g_win.reactivated;
    g_win.reactivated = false;
    return was ? 1 : 0;
}

int WinIsWindowed() {
    return (g_win.flags & WIN_FLAG_WINDOWED) ? 1 : 0;
}

HWND WinGetWindow() {
    return g_win.window;
}

void WinClientOrigin(int32_t* x, int32_t* y) {
    POINT p{0, 0};
    ClientToScreen(g_win.window, &p);
    *x = p.x;
    *y = p.y;
}

void WinSetClientSize(int width, int height) {
    if (!WinIsWindowed()) return;
    // Has to match the windowed style in CreateMainWindow, or the frame size computed from it
    // would be off.
    constexpr DWORD kStyle = WS_DLGFRAME | WS_CAPTION | WS_SYSMENU;
    // A mode larger than the desktop gets the largest window of its own shape that the desktop holds
    // (the host's window does that): the picture is scaled to the window.
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, kStyle, FALSE, 0);
    SetWindowPos(g_win.window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    // It stays where it was unless that would take it past the desktop's right or bottom edge.
    const int desktopWidth = GetSystemMetrics(SM_CXSCREEN), desktopHeight = GetSystemMetrics(SM_CYSCREEN);
    // The client size is read back because the window may be smaller than was asked for; adding
    // the frame's width and height gives its real outer size.
    RECT shown{0, 0, 0, 0};
    if (desktopWidth <= 0 || desktopHeight <= 0 || !GetClientRect(g_win.window, &shown)) return;
    const int windowWidth = shown.right + (r.right - r.left - width);
    const int windowHeight = shown.bottom + (r.bottom - r.top - height);
    int32_t x = 0, y = 0;
    WinClientOrigin(&x, &y);
    // r.left and r.top are zero or negative after the adjustment, so adding them to the client
    // origin gives the outer corner.
    const int left = x + r.left, top = y + r.top;
    // On a desktop 1024 wide, a window 806 wide at 300 moves to 218. One wider than the desktop
    // would get a negative limit, so it is held at 0.
    const int keptLeft = std::max(0, std::min(left, desktopWidth - windowWidth));
    const int keptTop = std::max(0, std::min(top, desktopHeight - windowHeight));
    if (keptLeft != left || keptTop != top)
        SetWindowPos(g_win.window, nullptr, keptLeft, keptTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

int WinMessageBox(const char* text, UINT style) {
    if (g_win.boxUp) return 0;
    // Set before the box opens: its own message loop still reaches MainWindowProc, and the flag
    // keeps the chained procedures out until it closes. A second request meanwhile returns 0 at
    // once.
    g_win.boxUp = true;
    DDrawFlipToGDI(1);
    int button = MessageBox(g_win.window, text, g_win.appName, style);
    DDrawFlipToGDI(0);
    g_win.boxUp = false;
    return button;
}
