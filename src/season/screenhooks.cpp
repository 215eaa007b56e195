/*
 * Routes the season's screen calls through one table of callbacks; a null entry is skipped, apart
 * from the 3D match and the message box, which have fallbacks.
 */
#include "season/screenhooks.h"

#include "mq/sim/entergame.h"
#include "platform/debug.h"

uint16_t MatchPresentation = 0;

namespace {

// Starts with null entries, so calls made before SetScreenHooks take the fallback paths.
ScreenHooks g_hooks{};

} // namespace

void SetScreenHooks(const ScreenHooks& hooks) {
    g_hooks = hooks;
}

ScreenHooks GetScreenHooks() {
    return g_hooks;
}

void TBX_RunMatchDayScreen(int16_t home, int16_t away, int16_t code) {
    if (g_hooks.matchDayScreen) g_hooks.matchDayScreen(home, away, code);
}

void TBX_PlayMatch3D() {
    if (g_hooks.match3D)
        g_hooks.match3D();
    else
        RunEnterGame();
}

void TBX_ShowBlankBackground() {
    if (g_hooks.blankBackground) g_hooks.blankBackground();
}

void RunPostMatchScreens() {
    if (g_hooks.postMatchScreens) g_hooks.postMatchScreens();
}

void ShowMessageBox(const char* text, int16_t timeout) {
    if (g_hooks.messageBox)
        g_hooks.messageBox(text, timeout);
    else
        Log(1, "Message box: %s\n", text);
}
