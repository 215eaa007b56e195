/*
 * Feeds SDL events and host hooks into the window layer and checks the Windows messages that come
 * out. The fixture opens a window whose procedure records what it is given, then empties both the
 * queue and that record, so a test starts from nothing waiting. Messages still in the queue are
 * read with PeekMessage or GetMessage; g_seen holds only those that reached the window procedure.
 * The key table and the text conversion are tested on their own, without a window.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "host/hostcontrol.h"
#include "host/internal.h"
#include "host/keymap.h"
#include "host/windows.h"
#include "support/host.h"

namespace {

// Filled by RecordingProc and shared by the tests, so it must be cleared before a sequence is
// compared.
std::vector<MSG> g_seen;

// Records before passing the message on, so messages that DefWindowProc sends in turn are listed
// after the one that caused them. The end of the window posts the quit message, as a program's
// main window would.
LRESULT RecordingProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    MSG m{};
    m.hwnd = window;
    m.message = message;
    m.wParam = w;
    m.lParam = l;
    g_seen.push_back(m);
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(window, message, w, l);
}

// Opening and showing the window causes messages of its own; SetUp drains and clears them so they
// do not count in a test. TearDown destroys the window before its class is unregistered, and skips
// that when a test has set window to null because it is already gone.
class HostWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHostState();
        WNDCLASS wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = "host test";
        ASSERT_NE(RegisterClass(&wc), 0);
        // The class was registered in lower case and is asked for in upper case, so this also
        // checks that class names match regardless of case.
        window = CreateWindowEx(0, "HOST TEST", "host test", WS_CAPTION, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOWDEFAULT);
        Drain();
        g_seen.clear();
    }
    void TearDown() override {
        if (window != nullptr) DestroyWindow(window);
        UnregisterClass("host test", nullptr);
        ResetHostState();
    }
    // Pulls every waiting message off the queue.
    std::vector<MSG> Drain() {
        std::vector<MSG> got;
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            // A paint message is offered again until the window is validated. Removing it without
            // dispatching it would keep this loop going for ever.
            if (m.message == WM_PAINT) {
                DispatchMessage(&m); // validates the window
                continue;
            }
            got.push_back(m);
        }
        return got;
    }
    // Only the scancode, modifiers and repeat flag are filled in, so the host has to work from the
    // scancode and not from SDL's key symbol. A pushed event does not change SDL's own modifier
    // state, so a test passes the modifiers it wants in mod.
    void PushKey(SDL_Scancode code, bool down, Uint16 mod = KMOD_NONE, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    HWND window = nullptr;
};

struct KeyCase {
    SDL_Scancode sdl;
    unsigned scan;
    bool extended;
};

// The extended flag is what tells keys with the same code apart: Return and keypad Enter are both
// 0x1C, and the up arrow and keypad 8 are both 72. A key without a code gives false.
TEST(HostKeyMap, SetOneCodesAndExtendedKeys) {
    const KeyCase cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01, false},    {SDL_SCANCODE_4, 0x05, false},
        {SDL_SCANCODE_A, 0x1E, false},         {SDL_SCANCODE_LSHIFT, 42, false},
        {SDL_SCANCODE_RSHIFT, 54, false},      {SDL_SCANCODE_RETURN, 0x1C, false},
        {SDL_SCANCODE_KP_ENTER, 0x1C, true},   {SDL_SCANCODE_LCTRL, 0x1D, false},
        {SDL_SCANCODE_RCTRL, 0x1D, true},      {SDL_SCANCODE_LALT, 0x38, false},
        {SDL_SCANCODE_RALT, 0x38, true},       {SDL_SCANCODE_UP, 72, true},
        {SDL_SCANCODE_KP_8, 72, false},        {SDL_SCANCODE_DELETE, 0x53, true},
        {SDL_SCANCODE_KP_PERIOD, 0x53, false}, {SDL_SCANCODE_KP_DIVIDE, 0x35, true},
        {SDL_SCANCODE_SLASH, 0x35, false},     {SDL_SCANCODE_F1, 0x3B, false},
        {SDL_SCANCODE_F10, 0x44, false},       {SDL_SCANCODE_F11, 0x57, false},
        {SDL_SCANCODE_F12, 0x58, false},       {SDL_SCANCODE_SPACE, 0x39, false},
        {SDL_SCANCODE_M, 0x32, false},         {SDL_SCANCODE_PAGEDOWN, 0x51, true},
    };
    for (const KeyCase& c : cases) {
        HostKeyCode code;
        ASSERT_TRUE(HostKeyFromScancode(c.sdl, &code)) << SDL_GetScancodeName(c.sdl);
        EXPECT_EQ(code.scan, c.scan) << SDL_GetScancodeName(c.sdl);
        EXPECT_EQ(code.extended, c.extended) << SDL_GetScancodeName(c.sdl);
    }
    HostKeyCode code;
    EXPECT_FALSE(HostKeyFromScancode(SDL_SCANCODE_AUDIOPLAY, &code));
}

// The scan code sits in bits 16 to 23 of lParam. The repeat bit says that the key was down before
// the message, so it is clear on the first press and set on the held one, and also set on the
// release together with the up bit.
TEST_F(HostWindowTest, KeyEventsBecomeKeyMessagesWithTheirLParamBits) {
    PushKey(SDL_SCANCODE_4, true);
    PushKey(SDL_SCANCODE_4, true, KMOD_NONE, true);
    PushKey(SDL_SCANCODE_4, false);
    PushKey(SDL_SCANCODE_UP, true);
    std::vector<MSG> got = Drain();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].message, WM_KEYDOWN);
    EXPECT_EQ(got[0].wParam, WPARAM('4'));
    EXPECT_EQ((got[0].lParam >> 16) & 0xFF, 0x05);
    EXPECT_EQ(got[0].lParam & (KF_EXTENDED_BIT | KF_REPEAT_BIT | KF_UP_BIT), 0);
    EXPECT_EQ(got[1].message, WM_KEYDOWN);
    EXPECT_NE(got[1].lParam & KF_REPEAT_BIT, 0);
    EXPECT_EQ(got[2].message, WM_KEYUP);
    EXPECT_NE(got[2].lParam & KF_REPEAT_BIT, 0);
    EXPECT_NE(got[2].lParam & KF_UP_BIT, 0);
    EXPECT_EQ(got[3].message, WM_KEYDOWN);
    EXPECT_EQ((got[3].lParam >> 16) & 0x7F, 72);
    EXPECT_NE(got[3].lParam & KF_EXTENDED_BIT, 0);
    EXPECT_EQ(got[3].wParam, VK_UP);
}

// Outside the tests' hand-driven timer the system's events are looked for at most once a millisecond, so
// a busy loop's looks are cheap; none of them is lost, and the pump hook still sees every look.
TEST_F(HostWindowTest, ABusyLoopStillGetsEveryEvent) {
    HostSetManualTimer(false);
    int looks = 0;
    HostSetPumpHook([&looks] { ++looks; });
    // A look just now: the events pushed next wait for the next look at the system's.
    MSG m;
    // Counts as the first look, which is why calls starts at 1.
    PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
    PushKey(SDL_SCANCODE_A, true);
    PushKey(SDL_SCANCODE_A, false);
    std::vector<UINT> got;
    int calls = 1;
    // The bound is only there so that a lost event ends in a failure and not in an endless loop.
    while (got.size() < 2 && calls < 100000000) {
        ++calls;
        if (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE) && (m.message == WM_KEYDOWN || m.message == WM_KEYUP))
            got.push_back(m.message);
    }
    EXPECT_EQ(got, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
    EXPECT_EQ(looks, calls);
    HostSetManualTimer(true);
}

// Alt makes a key a system key, but Alt with Ctrl gives an ordinary key message again. Alt+F4 is
// then dispatched by hand to follow the close all the way through.
TEST_F(HostWindowTest, AltCombinationsAreSystemKeysAndAltF4Closes) {
    PushKey(SDL_SCANCODE_LALT, true, KMOD_LALT);
    PushKey(SDL_SCANCODE_X, true, KMOD_LALT);
    PushKey(SDL_SCANCODE_X, true, KMOD_LALT | KMOD_LCTRL);
    std::vector<MSG> got = Drain();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].message, WM_SYSKEYDOWN);
    EXPECT_EQ(got[1].message, WM_SYSKEYDOWN);
    EXPECT_NE(got[1].lParam & KF_ALTDOWN_BIT, 0);
    EXPECT_EQ(got[2].message, WM_KEYDOWN);

    PushKey(SDL_SCANCODE_F4, true, KMOD_LALT);
    got = Drain();
    ASSERT_EQ(got.size(), 1u);
    g_seen.clear();
    DispatchMessage(&got[0]);
    // DefWindowProc: Alt+F4 -> close command -> close -> destroy, and the quit message follows.
    std::vector<UINT> order;
    for (const MSG& m : g_seen) order.push_back(m.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
    // The dispatch has destroyed the window already, so TearDown must not do it again.
    window = nullptr;
    MSG m;
    // FALSE is GetMessage's answer to the quit message that RecordingProc posted on WM_DESTROY.
    EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), FALSE);
}

// The three are asked for in the order paint, posted message, quit, and must come out as posted
// message, quit, paint. The quit message carries its exit code, 3, in wParam.
TEST_F(HostWindowTest, QueueOrderQuitAfterPostedPaintLast) {
    InvalidateRect(window, nullptr, TRUE);
    PostMessage(window, WM_USER, 7, 8);
    PostQuitMessage(3);
    MSG m;
    ASSERT_EQ(GetMessage(&m, nullptr, 0, 0), TRUE);
    EXPECT_EQ(m.message, WM_USER);
    EXPECT_EQ(m.wParam, 7u);
    ASSERT_EQ(GetMessage(&m, nullptr, 0, 0), FALSE);
    EXPECT_EQ(m.wParam, 3u);
    // The paint stays until it is validated.
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_PAINT);
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    DispatchMessage(&m);
    EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
}

// With an empty queue GetMessage calls the hook on every turn of its wait. The fifth call posts a
// message, so the wait must end with exactly five. A failure is answered by -1, which a loop
// testing only for nonzero would take for a message.
TEST_F(HostWindowTest, GetMessageWaitsThroughThePumpHookAndCanFail) {
    int pumps = 0;
    HostSetPumpHook([&] {
        if (++pumps == 5) PostMessage(window, WM_USER + 1, 0, 0);
    });
    MSG m;
    ASSERT_EQ(GetMessage(&m, nullptr, 0, 0), TRUE);
    EXPECT_EQ(m.message, WM_USER + 1);
    EXPECT_EQ(pumps, 5);
    HostFailNextGetMessage();
    EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), -1);
}

// The two halves mirror each other: going inactive tells the window first and then the
// application, coming back tells the application first and then the window.
TEST_F(HostWindowTest, ActivationMessagesFromTheHook) {
    HostSetActive(false);
    HostSetActive(true);
    std::vector<MSG> got = Drain();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].message, WM_ACTIVATE);
    EXPECT_EQ(got[0].wParam, WA_INACTIVE);
    EXPECT_EQ(got[1].message, WM_ACTIVATEAPP);
    EXPECT_EQ(got[1].wParam, WPARAM(FALSE));
    EXPECT_EQ(got[2].message, WM_ACTIVATEAPP);
    EXPECT_EQ(got[2].wParam, WPARAM(TRUE));
    EXPECT_EQ(got[3].message, WM_ACTIVATE);
    EXPECT_EQ(got[3].wParam, WA_ACTIVE);
}

// The character is a new message put in the queue, not a change to the key message, so it takes
// another look to read it. Without Shift the A key types a small a.
TEST_F(HostWindowTest, TranslateMessageTypesLatinCharacters) {
    PushKey(SDL_SCANCODE_A, true);
    std::vector<MSG> got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(TranslateMessage(&got[0]));
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_CHAR);
    EXPECT_EQ(m.wParam, WPARAM('a'));
}

TEST(HostText, Latin1BecomesUtf8ForTheSystem) {
    // The literal is split because a hex escape takes every hex digit that follows, and the 5
    // would become part of it. 0xA3 splits into its top two bits, giving 0xC2, and its low six,
    // giving 0xA3.
    EXPECT_EQ(HostLatin1ToUtf8("Fee \xA3"
                               "5"),
              "Fee \xC2\xA3"
              "5");
    EXPECT_EQ(HostLatin1ToUtf8("Jos\xE9"), "Jos\xC3\xA9");
    EXPECT_EQ(HostLatin1ToUtf8(""), "");
}

} // namespace
