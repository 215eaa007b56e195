/*
 * Brings the game's platform layers up and down for a run without a visible window. The base layer
 * is the drives, window, memory and pak sets; the display layer adds graphics, timer and input,
 * and the menus sit on top. StartMenuDisplay brings up all three and StopMenuDisplay takes them
 * down from the top.
 */
#include "headless/environment.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "host/files.h"
#include "host/hostcontrol.h"
#include "menus/machine.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "platform/pakfile.h"
#include "platform/poll.h"
#include "platform/startup.h"
#include "platform/timerint.h"
#include "platform/winlib.h"

void HeadlessStartUp(const std::string& gameFolder) {
    // Only where the caller has not chosen: a developer may want to watch with a real driver.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    HostClearDrives();
    HostSetDrive('C', DRIVE_FIXED, gameFolder);
    HostSetDrive('D', DRIVE_CDROM, gameFolder + "/disc");
    HostSetDrive('A', DRIVE_REMOVABLE, gameFolder + "/floppy");

    WinInit(HostInstance(), APP_NAME, WIN_FLAG_WINDOWED);
    InitMemory(ARENA_KB_HIGH);
    // Room for a drive letter, a colon, a backslash and the terminating NUL.
    char discRoot[4];
    std::snprintf(discRoot, sizeof discRoot, "%c:\\", GetCDDrive());
    PakFileInit();
    AddGamePakSets(discRoot);
    PakFileAddDone();
}

void HeadlessShutDown() {
    PakFileUninit();
    UninitMemory();
    WinUninit();
    HostResetDrives();
}

void StartMenuDisplay(const std::string& gameDir, bool palettised) {
    // The quit message the last window's end posted belongs to that window.
    HostResetMessageQueue();
    HeadlessStartUp(gameDir);
    BringUpMenuDisplay(palettised);
}

void BringUpHeadlessDisplay() {
    HostSetManualTimer(true);
    // Time moves only when messages are pumped, so a loop that waits for a tick has to pump to get
    // one.
    HostSetPumpHook([] { HostFireTimer(1); });
    InitMouseDriver();
    GfxInit();
    InitTimerInterrupt();
    InitPoll();
    InitKeyboardInterrupt();
}

void TakeDownHeadlessDisplay() {
    ClearKeyboardInterrupt();
    UninitPoll();
    ClearTimerInterrupt();
    GfxUninit();
    UninitMouseDriver();
    HostSetPumpHook(nullptr);
}

void BringUpMenuDisplay(bool palettised) {
    BringUpHeadlessDisplay();
    // Set before the menus start, so that their set-up already sees the chosen colour depth.
    DisableHiColour = palettised ? 1 : 0;
    InitSetOfMenus();
}

void StopMenuDisplay() {
    UninitSetOfMenus();
    TakeDownHeadlessDisplay();
    HeadlessShutDown();
}

std::string DefaultGameFolder() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "game";
    // Goes up from the program's folder to the build's: /build/tools/soak gives /build/game.
    return (program.parent_path().parent_path() / "game").string();
}
