/*
 * Brings up the display side of a match in two layers, the platform and the view on top of it, and
 * takes them down again in reverse. Two flags remember which layer is up, so a stop or close with
 * nothing open does nothing.
 */
#include "support/matchscene.h"

#include "host/hostcontrol.h"
#include "mq/sim/matchstate.h"
#include "mq/view/pcmisc.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/timerint.h"

namespace {
bool g_shown = false;
bool g_platform = false;
} // namespace

void OpenMatchPlatform() {
    HostSetManualTimer(true);
    HostSetPumpHook([] { HostFireTimer(1); });
    InitMouseDriver();
    GfxInit();
    InitTimerInterrupt();
    InitPoll();
    InitKeyboardInterrupt();
    ResetViewStatics();
    g_platform = true;
}

void OpenMatchScene(int width, int height) {
    OpenMatchPlatform();
    FirstInitGameEnvironment();
    ResolutionIndex = FindGraphicMode(width, height, GFX_KIND_8BIT);
    StartMatchScene();
}

void StartMatchScene() {
    StartMatchDisplay();
    g_shown = true;
}

void StopMatchScene() {
    if (g_shown) EndMatchDisplay();
    g_shown = false;
}

void CloseMatchScene() {
    StopMatchScene();
    if (!g_platform) return;
    FirstDestroyGameEnvironment();
    CloseMatchPlatform();
}

void CloseMatchPlatform() {
    if (!g_platform) return;
    ClearKeyboardInterrupt();
    UninitPoll();
    ClearTimerInterrupt();
    if (IsGraphicMode()) RestoreGraphicMode();
    GfxUninit();
    UninitMouseDriver();
    HostSetPumpHook(nullptr);
    HostSetManualTimer(false);
    g_platform = false;
}

void GatherFigures() {
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    int k = 0;
    for (int f = 0; f <= kReferee; ++f) {
        // Keeps the first eleven figures of each squad; the referee passes whatever his remainder
        // is.
        if (f % kSquadFigures > 10 && f < kReferee) continue;
        MatchPlayerRecord& p = MatchPlayer[size_t(f)];
        // k counts only the figures placed. For k = 5, ring and spoke are both 1, so the figure
        // stands at ball.X - 83 and ball.Y - 75.
        const int ring = k % 4, spoke = k / 4;
        p.X = int16_t(ball.X - 150 + 60 * ring + 7 * spoke);
        p.Y = int16_t(ball.Y - 120 + 45 * spoke);
        if (p.Clip < 0) p.Clip = 12;
        ++k;
    }
}
