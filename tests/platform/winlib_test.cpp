/*
 * Drives the window layer through the host's controls and checks what comes back: which window
 * procedures see a message, when the pump blocks, and how the process ends. A posted message waits
 * until the pump is called, while a direct call to MainWindowProc goes into the chain at once. The
 * two procedures below write to one shared list, so a test that reads it clears it first.
 * Procedures are registered in numbered slots and are removed again by slot number. Endings are
 * checked by exit code and by the text they print.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "host/hostcontrol.h"
#include "platform/debug.h"
#include "platform/winlib.h"
#include "support/fatal.h"
#include "support/host.h"

namespace {

std::vector<std::string> g_calls;

// Logs each message it is offered, not just WM_USER. Returning 77 without passing the message on
// is what ends the chain for WM_USER.
LRESULT ConsumeUser(HWND w, UINT message, WPARAM wp, LPARAM lp) {
    g_calls.push_back("consume");
    if (message == WM_USER) return 77;
    return WinPassMessageOn(w, message, wp, lp);
}

// Logs only the two test messages, so other window messages that arrive during a pump do not upset
// the expected lists.
LRESULT PassAll(HWND w, UINT message, WPARAM wp, LPARAM lp) {
    if (message == WM_USER || message == WM_USER + 1) g_calls.push_back("pass");
    return WinPassMessageOn(w, message, wp, lp);
}

using WinlibTest = WindowTest;

TEST_F(WinlibTest, StartsActiveWithTheWindowUp) {
    EXPECT_NE(WinGetWindow(), nullptr);
    EXPECT_TRUE(WinIsActive());
    EXPECT_EQ(WinIsWindowed(), 1);
}

TEST_F(WinlibTest, ChainOffersMessagesInSlotOrderUntilOneConsumes) {
    g_calls.clear();
    int a = WinAddWindowProc(PassAll);
    int b = WinAddWindowProc(ConsumeUser);
    int c = WinAddWindowProc(PassAll);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 2);
    // The 77 shows that the consumer's own result comes back to the caller. Slot 2 is never asked,
    // so the list stops at "consume".
    EXPECT_EQ(MainWindowProc(WinGetWindow(), WM_USER, 0, 0), 77);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"pass", "consume"}));

    g_calls.clear();
    // ConsumeUser logs this one too but passes it on, so all three slots appear.
    MainWindowProc(WinGetWindow(), WM_USER + 1, 0, 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"pass", "consume", "pass"}));

    // Removing the middle procedure leaves a gap between slots 0 and 2, which the next
    // registration must fill.
    WinRemoveWindowProc(uint16_t(b));
    EXPECT_EQ(WinAddWindowProc(PassAll), 1); // the lowest free slot is reused
    WinRemoveWindowProc(0);
    WinRemoveWindowProc(1);
    WinRemoveWindowProc(2);
}

TEST_F(WinlibTest, InactiveApplicationBypassesTheChainAndReportsReactivation) {
    g_calls.clear();
    WinAddWindowProc(PassAll);
    HWND window = WinGetWindow();
    HostSetActive(false);
    // The order matters: the first message is queued while inactive, the second only after the
    // activation.
    PostMessage(window, WM_USER, 0, 0);
    HostSetActive(true);
    PostMessage(window, WM_USER + 1, 0, 0);
    WinMessageHandler(); // returns as soon as the application is active again
    EXPECT_TRUE(WinIsActive());
    // The first call may return with the second message still queued; this one delivers it.
    WinMessageHandler();
    // WM_USER came while inactive and never reached the chain; WM_USER + 1 did.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"pass"}));
    // Reading the flag also clears it, so the same question gives 1 and then 0.
    EXPECT_EQ(WinWasReactivated(), 1);
    EXPECT_EQ(WinWasReactivated(), 0);
    WinRemoveWindowProc(0);
}

TEST_F(WinlibTest, InactivePumpBlocksUntilActiveAgain) {
    HostSetActive(false);
    int pumps = 0;
    HostSetPumpHook([&] {
        // Only the hook ends the inactive state, at the 20th look for events. A pump that did not
        // block would return with a lower count.
        if (++pumps == 20) HostSetActive(true);
    });
    // The two idle loop lines are debug output, so the level is raised for the capture and put
    // back to 0 afterwards.
    DebugLevel = 80;
    std::string out = CaptureOutput([] { WinMessageHandler(); });
    DebugLevel = 0;
    EXPECT_GE(pumps, 20);
    EXPECT_TRUE(WinIsActive());
    EXPECT_NE(out.find("WinMessageHandler(): entering idle loop\n"), std::string::npos);
    EXPECT_NE(out.find("WinMessageHandler(): leaving idle loop\n"), std::string::npos);
}

TEST_F(WinlibTest, MessageBoxMakesTheApplicationInactiveAndDoesNotNest) {
    // Both variables start at values the test does not expect, so the checks below fail if the
    // handler never ran.
    int inner = -1;
    bool activeDuringBox = true;
    HostSetMessageBoxHandler([&](const char* text, const char* caption, UINT) {
        activeDuringBox = WinIsActive();
        // A second box opened from inside the first must return 0 without reaching this handler.
        // If it did nest, the handler would run again with the text "second" and fail the text
        // check.
        inner = WinMessageBox("second", MB_OK);
        EXPECT_STREQ(caption, "Tarrowby test");
        EXPECT_STREQ(text, "first");
        return IDOK;
    });
    EXPECT_EQ(WinMessageBox("first", MB_OK), IDOK);
    EXPECT_FALSE(activeDuringBox);
    EXPECT_EQ(inner, 0);
    EXPECT_TRUE(WinIsActive());
}

TEST_F(WinlibTest, ClientOriginAndSize) {
    WinSetClientSize(320, 200);
    RECT r;
    // A client rectangle starts at (0, 0), so right and bottom are its width and height.
    ASSERT_TRUE(GetClientRect(WinGetWindow(), &r));
    EXPECT_EQ(r.right, 320);
    EXPECT_EQ(r.bottom, 200);
    // Starting at -1 makes the checks fail if the call writes nothing.
    int32_t x = -1, y = -1;
    WinClientOrigin(&x, &y);
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
}

// A mode larger than the desktop (SDL's dummy desktop is 1024 x 768) gets the largest window of its
// shape that the desktop holds, on the desktop; one that fits gets its own size.
TEST_F(WinlibTest, TheWindowOfAModeStaysInsideTheDesktop) {
    // The sizes wanted below are worked out for this desktop, so the test stops here if it
    // differs.
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    struct Case {
        int width, height, wantWidth, wantHeight;
    };
    // 2048x1024 is bound by the width and halves to 1024x512. 1280x1024 is bound by the height:
    // 768/1024 is 0.75, which gives 960x768.
    for (const Case& c : {Case{2048, 1024, 1024, 512}, Case{1280, 1024, 960, 768}, Case{1024, 768, 1024, 768},
                          Case{800, 600, 800, 600}, Case{320, 200, 320, 200}}) {
        WinSetClientSize(c.width, c.height);
        RECT r;
        ASSERT_TRUE(GetClientRect(WinGetWindow(), &r));
        EXPECT_EQ(r.right, c.wantWidth) << c.width << "x" << c.height;
        EXPECT_EQ(r.bottom, c.wantHeight) << c.width << "x" << c.height;
        int32_t x = -1, y = -1;
        WinClientOrigin(&x, &y);
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + r.right, 1024) << c.width << "x" << c.height;
        EXPECT_LE(y + r.bottom, 768) << c.width << "x" << c.height;
    }
}

// Each way of closing the window ends the process with exit code 1 at the next pump.
TEST_F(WinlibTest, ClosingEndsTheProcessWithExitCodeOne) {
    // The 0 handed to PostQuitMessage does not become the exit code.
    EXPECT_FATAL(
        {
            DebugLevel = 20;
            PostQuitMessage(0);
            WinMessageHandler();
        },
        "WinIdleMessageHandler\\(\\): quit message received - terminating");
    EXPECT_FATAL(
        {
            PostMessage(WinGetWindow(), WM_CLOSE, 0, 0);
            WinMessageHandler();
        },
        "");
    EXPECT_FATAL(
        {
            PostMessage(WinGetWindow(), WM_SYSKEYDOWN, VK_F4, KF_ALTDOWN_BIT | (0x3E << 16));
            WinMessageHandler();
        },
        "");
}

// Whatever the debug level, each way of closing says why on standard error as the process ends; an
// interrupt or a termination closes the window at the next look at the system's events.
TEST_F(WinlibTest, ClosingSaysWhyOnStandardError) {
    // The expected texts are regular expressions, hence the escaped brackets and plus sign.
    const std::string quit = "WinIdleMessageHandler\\(\\): quit message received - terminating\n";
    const struct {
        const char* what;
        void (*close)();
        std::string says;
    } cases[] = {
        {"the quit message", [] { PostQuitMessage(0); }, quit},
        {"a close", [] { PostMessage(WinGetWindow(), WM_CLOSE, 0, 0); }, quit},
        {"Alt+F4", [] { PostMessage(WinGetWindow(), WM_SYSKEYDOWN, VK_F4, KF_ALTDOWN_BIT | (0x3E << 16)); },
         "host: Alt\\+F4 closes the window\n" + quit},
        {"a termination",
         [] {
             // This has to come before the signal: an unhandled SIGTERM would kill the process
             // outright, and that does not count as an exit with code 1.
             HostReportEndings();
             std::raise(SIGTERM);
         },
         "host: signal SIGTERM asks the program to quit: its window closes\n" + quit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The statement runs in a child process. The loop is bounded, so a window that never
        // closes ends with code 5 and fails the test instead of hanging it. The anchors around the
        // pattern ask for the whole error output, so an extra line fails as well.
        EXPECT_EXIT(
            {
                DebugLevel = 0;
                c.close();
                // The system's events are looked at a millisecond apart at most.
                for (long i = 0; i < 100000000; ++i) WinMessageHandler();
                _exit(5);
            },
            ::testing::ExitedWithCode(1), "^" + c.says + "$");
    }
}

TEST_F(WinlibTest, MisuseIsFatal) {
    EXPECT_FATAL(
        {
            for (int i = 0; i <= WIN_MAX_PROCS; ++i) WinAddWindowProc(PassAll);
        },
        "Abort error: WinAddWindowProc\\(\\): too many window procs registered\n\\(File: winlib  Line: "
        "[0-9]+\\)");
    EXPECT_FATAL(WinRemoveWindowProc(3), "Abort error: WinRemoveWindowProc\\(\\): no proc to remove");
    EXPECT_FATAL(
        {
            HostFailNextGetMessage();
            WinIdleMessageHandler();
        },
        "Abort error: WinIdleMessageHandler\\(\\): GetMessage\\(\\) failed");
}

// Uses no fixture, because the test makes the WinInit call itself and the call has to fail.
TEST(WinlibInit, NameLongerThan64IsFatal) {
    ResetHostState();
    EXPECT_FATAL(WinInit(nullptr, std::string(65, 'n').c_str(), 0), "WinInit\\(\\): AppName too long");
}

} // namespace
