/*
 * Brings the host and platform layers to one known state around each test and builds the window
 * and poll fixtures on top. Set-up runs from the reset to the window, the timer and the poll
 * table; tear-down goes back in reverse, with a last reset.
 */
#include "support/host.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "host/files.h"
#include "host/hostcontrol.h"
#include "platform/debug.h"
#include "platform/poll.h"
#include "platform/timerint.h"
#include "platform/winlib.h"
#include "support/tempdir.h"

void ResetHostState() {
    HostResetMessageQueue();
    HostSetPumpHook(nullptr);
    HostSetMessageBoxHandler(nullptr);
    HostSetManualTimer(true);
    HostSetPhysicalMemory(0);
    HostResetDrives();
    HostSetFileStepHook(nullptr);
    HostSetWriteCallHook(nullptr);
    HostSetFolderFlushHook(nullptr);
    HostSetDesktopDepth(0);
    HostSetDisplayModes({});
    HostSetPitchPadding(0);
    HostSetPresentHook(nullptr);
    HostResetMouse();
    HostSetSwapButtons(0);
    HostSetAudioMode(HostAudioMode::System);
    DebugLevel = 0;
}

void WindowTest::SetUp() {
    ResetHostState();
    WinInit(HostInstance(), "Tarrowby test", WIN_FLAG_WINDOWED);
}

void WindowTest::TearDown() {
    WinUninit();
    ResetHostState();
}

void PollTest::SetUp() {
    WindowTest::SetUp();
    TickCount = 0;
    InitTimerInterrupt();
    InitPoll();
}

void PollTest::TearDown() {
    UninitPoll();
    ClearTimerInterrupt();
    WindowTest::TearDown();
}

std::string CaptureStdout(void (*statement)(void*), void* context) {
    TempDir dir;
    std::string file = dir / "stdout.txt";
    // Text still in the buffer belongs to the real output and must leave before descriptor 1
    // changes.
    std::fflush(stdout);
    int saved = dup(1);
    FILE* out = std::fopen(file.c_str(), "w");
    dup2(fileno(out), 1);
    statement(context);
    // Without this flush the statement's buffered text would miss the file.
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::fclose(out);
    return dir.Read("stdout.txt");
}
