/*
 * Builds two constant tables of functions through which a match is presented, and installs either
 * one with SetPresentation. The full table points at the view's real drawing, sound, menu and
 * replay functions. The headless one fills the same entries with stubs that do nothing or write to
 * the log, but shares the motion-capture clips and the range checks.
 */
#include "mq/view/matchview.h"

#include "mq/view/ball.h"
#include "mq/view/captions.h"
#include "mq/view/controls.h"
#include "mq/view/highlite.h"
#include "mq/view/ingame.h"
#include "mq/view/mocap.h"
#include "mq/view/pcmisc.h"
#include "mq/view/replayfile.h"
#include "mq/view/sound.h"
#include "platform/debug.h"

namespace {

constexpr int kEventLogLevel = 30;

void Nothing() {}
void NothingFor(const uint8_t*) {}
void NothingForTeam(int16_t) {}
int32_t NoReplayFile() {
    return -1;
}

// Fits UpdateFrameCaptions, which takes no argument, to a table entry that is passed a pointer;
// the pointer goes unused.
void FullFrameCaptions(const uint8_t*) {
    UpdateFrameCaptions();
}

void HeadlessSound(int16_t event) {
    Log(kEventLogLevel, "Match sound %d\n", event);
}
// The check runs before the log line, so a kind out of range is fatal without a display too.
void HeadlessInfoBar(int16_t kind, int16_t a, int16_t b) {
    CheckInfoBarKind(kind);
    Log(kEventLogLevel, "Match info bar %d (%d, %d)\n", kind, a, b);
}
// HL_NONE passes the check as the highest valid type, then returns before anything is logged.
void HeadlessHighlight(int16_t actionType, int32_t delay) {
    CheckHighlightType(actionType);
    if (actionType == HL_NONE) return;
    Log(kEventLogLevel, "Match highlight %d in %d steps\n", actionType, static_cast<int>(delay));
}
void HeadlessBallSpin(float, float, float) {}

constexpr PresentationTable kFull = {
    .PlayMatchSound = PlayMatchSound,
    .InfoBar = InfoBar,
    .ActivateHighLight = ActivateHighLight,
    .SetBallSpin = SetBallSpin,
    .GetMocapFrameCount = GetMocapFrameCount,
    .LoadReplayFile = LoadReplayFile,
    .FirstInitGameEnvironment = FirstInitGameEnvironment,
    .StartMatchDisplay = StartMatchDisplay,
    .EndMatchDisplay = EndMatchDisplay,
    .FirstDestroyGameEnvironment = FirstDestroyGameEnvironment,
    .OpenPauseMenu = OpenPauseMenu,
    .OpenTeamSheet = OpenTeamSheet,
    .OpenTeamChanges = OpenTeamChanges,
    .OpenTeamChangesAtStoppage = OpenTeamChangesAtStoppage,
    .ReplayStarted = StartReplayBar,
    .UpdateFrameCaptions = FullFrameCaptions,
    .UpdateFrameDisplay = UpdateFrameDisplay,
    .ProcessHighlights = ProcessHighlights,
    .PaceAndShowFrame = PaceAndShowFrame,
    .humanSidesPlay = true,
};

// GetMocapFrameCount is the real function here too, so the display's start and end entries still
// load and free the clips.
constexpr PresentationTable kHeadless = {
    .PlayMatchSound = HeadlessSound,
    .InfoBar = HeadlessInfoBar,
    .ActivateHighLight = HeadlessHighlight,
    .SetBallSpin = HeadlessBallSpin,
    .GetMocapFrameCount = GetMocapFrameCount,
    .LoadReplayFile = NoReplayFile,
    .FirstInitGameEnvironment = Nothing,
    .StartMatchDisplay = LoadMocapClips,
    .EndMatchDisplay = FreeMocapClips,
    .FirstDestroyGameEnvironment = Nothing,
    .OpenPauseMenu = Nothing,
    .OpenTeamSheet = Nothing,
    .OpenTeamChanges = Nothing,
    .OpenTeamChangesAtStoppage = NothingForTeam,
    .ReplayStarted = Nothing,
    .UpdateFrameCaptions = NothingFor,
    .UpdateFrameDisplay = Nothing,
    .ProcessHighlights = Nothing,
    .PaceAndShowFrame = Nothing,
    .humanSidesPlay = false,
};

} // namespace

const PresentationTable& FullPresentation() {
    return kFull;
}

const PresentationTable& HeadlessPresentation() {
    return kHeadless;
}

// Both tables have static storage, so what is passed stays valid for the whole run.
void UseFullPresentation() {
    SetPresentation(kFull);
}

void UseHeadlessPresentation() {
    SetPresentation(kHeadless);
}

void CheckInfoBarKind(int16_t kind) {
    if (kind < kFirstInfoBarKind || kind > kLastInfoBarKind)
        FatalError("Error: InfoBar(): unknown type (%d)\n", kind);
}

// Relies on HL_GOAL being the lowest value and HL_NONE the highest; a new type has to lie between
// them.
void CheckHighlightType(int16_t actionType) {
    if (actionType < HL_GOAL || actionType > HL_NONE) FatalError("ActivateHighLight(): Error bad ActionType");
}
