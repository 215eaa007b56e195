/*
 * Turns key presses and mouse movement into requests left in shared state, chiefly MatchState,
 * instead of opening menus or starting replays on the spot. UpdateControllers is the entry on
 * drawn frames: it resets the controllers and then runs ProcessMatchKeys, which handles the hot
 * keys, the match keys, the replay bar's keys and the screen grabs in that order.
 * UpdateMouseAndZones tests the pointer against rectangles that DrawReplayBar registers, so the
 * mouse can press nothing until the bar has been drawn. Keyboard and mouse share
 * ReplaySelectedButton and PressReplayButton, so either can carry on where the other stopped.
 */
#include "mq/view/controls.h"

#include <algorithm>

#include "mq/sim/matchstate.h"
#include "mq/sim/presentation.h"
#include "mq/sim/replay.h"
#include "mq/view/camera.h"
#include "mq/view/captions.h"
#include "mq/view/mgraphic.h"
#include "mq/view/pcmisc.h"
#include "mq/view/replayfile.h"
#include "platform/colconv.h"
#include "platform/debug.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "predict/teamscreens.h"

int16_t MatchPointerX = 0;
int16_t MatchPointerY = 0;
int16_t MatchPointerButtons = 0;
int32_t ReplaySelectedButton = 0;
int32_t ReplayBarShown = 1;
int16_t GrabRepeat = 0;
std::array<IngameZoneRecord, kIngameZones> IngameZone{};

namespace {

// Set-1 scan codes, +128 for the extended keys.
constexpr int kKeyF1 = 0x3B;
constexpr int kKeyF2 = 0x3C;
constexpr int kKeyF3 = 0x3D;
constexpr int kKeyF4 = 0x3E;
constexpr int kKeyF5 = 0x3F;
constexpr int kKeyF6 = 0x40;
constexpr int kKeyF7 = 0x41;
constexpr int kKeyF8 = 0x42;
constexpr int kKeyF9 = 0x43;
constexpr int kKeyF11 = 0x57;
constexpr int kKeyF12 = 0x58;
constexpr int kKeyEnter = 0x1C;
// Both Enter keys have the code 0x1C; only the extended offset tells them apart, so each has to be
// polled by itself.
constexpr int kKeyPadEnter = KEY_EXTENDED + 0x1C;
constexpr int kKeyBackslash = 0x2B;
constexpr int kKeyCapsLock = 0x3A;
constexpr int kKeyScrollLock = 0x46;
constexpr int kKeyLeft = KEY_EXTENDED + 0x4B;
constexpr int kKeyRight = KEY_EXTENDED + 0x4D;

constexpr uint32_t kMenuPause = 1;
constexpr uint32_t kMenuChanges = 3;
constexpr int32_t kPointerMargin = 12;
// Pieces 1 to 8 carry the buttons 0 to 7; pieces 0 and 9 are the ends of the bar and get no zone.
constexpr int kBarPieces = 10;

// A second press before the stoppage withdraws the request.
void ToggleChangeRequest(int side) {
    int16_t& request = MatchState.ChangeRequest[static_cast<size_t>(side)];
    request = request != 0 ? 0 : 1;
}

void AskForChanges(int side) {
    MatchState.MenuRequest = kMenuChanges;
    MenuTeam = static_cast<int16_t>(side);
}

bool ShiftHeld() {
    return KeyDown(KEY_LEFT_SHIFT) != 0 || KeyDown(KEY_RIGHT_SHIFT) != 0;
}

// The play button at the last frame plays the replay again from its first.
void PressReplayButton(int32_t button) {
    MatchStateRecord& m = MatchState;
    m.ReplayCommand = button;
    // With 100 frames a press of play at position 99 goes back to 0; at any other position play
    // carries on from there.
    if (button == kReplayPlay && m.ReplayPosition == m.ReplayFrameCount - 1) m.ReplayPosition = 0;
}

// Handles one key a frame through the else-if chain, Right before Left before Enter before
// Backslash. A highlight's replay is not steered at all.
void ReplayKeys() {
    const MatchStateRecord& m = MatchState;
    if (m.ReplayShowing == 0 || ReplayViewMode == kReplayHighlight) {
        // Hiding the bar with Backslash lasts only for the replay in which it was done.
        if (m.ReplayShowing == 0) ReplayBarShown = 1;
        // Presses made outside a replay are not kept for the next one.
        for (int key : {kKeyRight, kKeyLeft, kKeyEnter, kKeyPadEnter, kKeyBackslash}) KeyHit(key);
        return;
    }
    if (KeyHit(kKeyRight) != 0) {
        ReplayBarShown = 1;
        ++ReplaySelectedButton;
    } else if (KeyHit(kKeyLeft) != 0) {
        ReplayBarShown = 1;
        --ReplaySelectedButton;
    } else if (KeyHit(kKeyEnter) != 0 || KeyHit(kKeyPadEnter) != 0) {
        // Saving is not a replay command: it ends the replay, so it never reaches ReplayCommand.
        if (ReplaySelectedButton == kReplaySave) {
            LeaveReplayToSaveList();
        } else {
            ReplayBarShown = 1;
            PressReplayButton(ReplaySelectedButton);
        }
    } else if (KeyHit(kKeyBackslash) != 0) {
        ReplayBarShown = ReplayBarShown != 0 ? 0 : 1;
    }
    // Wraps the cursor at both ends; the added 8 keeps the operand positive, so -1 becomes 7 and 8
    // becomes 0.
    ReplaySelectedButton = (ReplaySelectedButton + kReplayBarZones) % kReplayBarZones;
}

} // namespace

// While a menu is asked for, the controllers keep their last state, but the keys are still read.
// The old direction has to be saved before it is cleared.
void UpdateControllers() {
    if (MatchState.MenuRequest == 0) {
        for (MatchController& c : MatchState.Controllers) {
            c.PreviousDirection = c.Direction;
            c.Direction = kNoDirection;
            c.Buttons = 0;
        }
    }
    ProcessMatchKeys();
}

void ProcessHotKeys() {
    if (KeyHit(kKeyF5) != 0) SetCameraViewNumber(6);
    if (KeyHit(kKeyF6) != 0) SetCameraViewNumber(7);
    if (KeyHit(kKeyF7) != 0) SetCameraViewNumber(8);
    if (KeyHit(kKeyF8) != 0) SetCameraViewNumber(5);
    if (KeyHit(kKeyF9) != 0) {
        const int16_t before = ResolutionIndex;
        StepResolution(ShiftHeld() ? -1 : 1);
        // The bitmaps are rebuilt only when the index really moved. The old ones are freed before
        // the new resolution is set up, and the size is read for the bar after that.
        if (ResolutionIndex != before) {
            FreeViewBitmaps();
            InitScreenResolution();
            // The view's own information bar, reached through its entry in the table.
            Presentation().InfoBar(INFOBAR_RESOLUTION, static_cast<int16_t>(ViewWidth),
                                   static_cast<int16_t>(ViewHeight));
        }
    }
    if (KeyHit(kKeyF3) != 0) CycleNamesNumbers();
}

void ProcessMatchKeys() {
    ProcessHotKeys();
    MatchStateRecord& m = MatchState;
    // Read once, so Esc and F4 in the same frame judge by the same state.
    const bool replay = m.ReplayShowing != 0;
    if (KeyHit(KEY_ESCAPE) != 0) {
        if (replay)
            m.ReplayEndRequest = 1;
        else
            m.MenuRequest = kMenuPause;
    }
    // The key is polled before the side is tested, so a press for a side without a human manager
    // is used up and does not linger.
    if (KeyHit(kKeyF1) != 0 && SideIsHuman(0)) ToggleChangeRequest(0);
    if (KeyHit(kKeyF11) != 0 && SideIsHuman(1)) ToggleChangeRequest(1);
    if (KeyHit(kKeyF2) != 0 && SideIsHuman(0)) AskForChanges(0);
    if (KeyHit(kKeyF12) != 0 && SideIsHuman(1)) AskForChanges(1);
    if (KeyHit(kKeyF4) != 0) {
        if (replay) {
            m.ReplayEndRequest = 1;
        } else {
            // The mode goes with the start request, and marks this replay as asked for by key and
            // not as a highlight.
            ReplayViewMode = kReplayByKey;
            m.ReplayStartRequest = 1;
        }
    }
    ReplayKeys();
    // Keeps the frame in which Scroll Lock is hit from being grabbed twice, once for the key and
    // once for the repeat.
    bool grabbed = false;
    if (KeyHit(kKeyScrollLock) != 0) {
        SaveScreenGrab();
        grabbed = true;
        if (KeyDown(kKeyCapsLock) != 0) GrabRepeat = 1;
    }
    if (KeyDown(kKeyCapsLock) == 0) GrabRepeat = 0;
    if (GrabRepeat != 0 && !grabbed) SaveScreenGrab();
}

void UpdateMouseAndZones() {
    int16_t dx = 0, dy = 0;
    uint16_t buttons = 0;
    ReadMouseDriver(&dx, &dy, &buttons);
    // The driver gives movement, not a position, so it is added up here. In a view 640 wide a
    // pointer at 620 moved by 20 stops at 628. The inner max keeps the upper bound from falling
    // below 0, which std::clamp requires.
    MatchPointerX =
        static_cast<int16_t>(std::clamp(MatchPointerX + dx, 0, std::max(0, ViewWidth - kPointerMargin)));
    MatchPointerY =
        static_cast<int16_t>(std::clamp(MatchPointerY + dy, 0, std::max(0, ViewHeight - kPointerMargin)));
    MatchPointerButtons = static_cast<int16_t>(buttons);
    // The bar's buttons answer only while a replay shows: outside one there is nothing to steer or
    // leave.
    if (buttons == 0 || MatchState.ReplayShowing == 0) return;
    for (int zone = 0; zone < kReplayBarZones; ++zone) {
        const IngameZoneRecord& z = IngameZone[static_cast<size_t>(zone)];
        if (z.active == 0) continue;
        // The edges do not count: a zone at x 100 and 32 wide answers from 101 to 131.
        if (MatchPointerX > z.x && MatchPointerY > z.y && MatchPointerX < z.x + z.w &&
            MatchPointerY < z.y + z.h) {
            ReplaySelectedButton = zone;
            PressReplayButton(zone);
            if (zone == kReplaySave) LeaveReplayToSaveList();
        }
    }
}

// Registering a zone again simply overwrites it, so the bar can do so at each draw and follow a
// change of view size.
void CreateIngameZone(int zone, int16_t x, int16_t y, int16_t w, int16_t h) {
    if (zone < 0 || zone >= kIngameZones) FatalError("Error:CreateIngameZone no zones left");
    IngameZone[static_cast<size_t>(zone)] = {x, y, w, h, 1};
}

void DrawReplayBar() {
    const int32_t fw = MGraphGetItem(MG_REPBAR).width;
    // Offset of a piece from the middle of the view: for pieces 48 wide, piece 0 is at -240 and
    // piece 9 at 192.
    const auto pieceX = [fw](int i) { return -(kBarPieces * fw) / 2 + i * fw; };
    // The zones of commands 7 .. 0, each over its button (piece command + 1).
    for (int i = 1; i <= kReplayBarZones; ++i) {
        // The loop runs from the right end of the bar by mirroring x. With pieces 48 wide in a
        // view 640 wide, i = 1 gives x = -192 and puts zone 7 at 320 + 192 - 48 = 464, which is
        // where piece 8 lies, 144 right of the middle. The small view halves every measure.
        const int32_t x = pieceX(i);
        if (IsLargeView())
            CreateIngameZone(kReplayBarZones - i, static_cast<int16_t>(ViewWidth / 2 - x - 48),
                             static_cast<int16_t>(ViewHeight - 50), 32, 40);
        else
            CreateIngameZone(kReplayBarZones - i, static_cast<int16_t>(ViewWidth / 2 - x / 2 - 24),
                             static_cast<int16_t>(ViewHeight - 25), 16, 20);
    }
    const MatchStateRecord& m = MatchState;
    for (int i = 0; i < kBarPieces; ++i) {
        // The graphic holds four sets of ten frames: plain, current command, under the cursor, and
        // both. Piece 3 in the last state is frame 3 + 10 * 3 = 33.
        const int state = (i - 1 == m.ReplayCommand ? 1 : 0) + (i - 1 == ReplaySelectedButton ? 2 : 0);
        MGraphDisplay2DGraphic(pieceX(i), 10, ALIGN_HCENTRE | ALIGN_BOTTOM, 0, 0, MG_REPBAR,
                               i + kBarPieces * state);
    }
}

// Asks for the end of the replay and for the menu together. During a replay file's playback
// nothing is changed.
void LeaveReplayToSaveList() {
    if (ReplayViewMode == kReplayFile) return;
    MatchState.MenuRequest = kMenuLeaveReplay;
    MatchState.ReplayEndRequest = 1;
    ReplaySaveMenu();
}

void StartReplayBar() {
    ReplaySelectedButton = kReplayPlay;
}

void ResetControls() {
    MatchPointerX = MatchPointerY = MatchPointerButtons = 0;
    ReplaySelectedButton = 0;
    ReplayBarShown = 1;
    GrabRepeat = 0;
    // Clears the active marks too, so no rectangle of an earlier match can be pressed before the
    // bar is drawn again.
    IngameZone = {};
}
