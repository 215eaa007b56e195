// The keys and the pointer of the match view: they ask the frame loop for menus and replays, steer
// the replay through the replay bar, switch cameras, the resolution and the players' labels, take
// screen grabs, and keep the four controllers the simulation holds. Keys are read on drawn frames
// only, the pointer on every step.
//
// Hot keys: F5 .. F8 the cameras 6, 7, 8, 5; F9 the next resolution (with Shift the one before); F3
// the labels. Match keys: Esc the pause menu, or the end of a replay; F1 / F11 a team change at the
// next stoppage for side A / B; F2 / F12 its changes menu now; F4 an action replay, or its end;
// Scroll Lock a screen grab, repeated every frame while Caps Lock stays held. In a replay: Left and
// Right choose a button of the bar, Enter presses it, Backslash hides or shows the bar.
#pragma once

#include <array>
#include <cstdint>

// The match pointer in view coordinates (0 .. ViewWidth - 12, 0 .. ViewHeight - 12) and its buttons.
extern int16_t MatchPointerX;
extern int16_t MatchPointerY;
extern int16_t MatchPointerButtons;
// The replay bar's button under the keyboard cursor (0 .. 7) and whether the bar is drawn.
extern int32_t ReplaySelectedButton;
extern int32_t ReplayBarShown;
// 1 while a screen grab is taken on every drawn frame.
extern int16_t GrabRepeat;

// A clickable rectangle of the view; zones 0 .. 7 are the replay bar's buttons.
constexpr int kIngameZones = 9;
constexpr int kReplayBarZones = 8;
struct IngameZoneRecord {
    int16_t x, y, w, h;
    uint8_t active;
};
extern std::array<IngameZoneRecord, kIngameZones> IngameZone;

// MenuRequest's value that leaves a replay for the replay save menu.
constexpr uint32_t kMenuLeaveReplay = 0xFFFFFFFFu;

// Per drawn frame: the controllers (unless a menu is asked for), then the keys.
void UpdateControllers();
void ProcessMatchKeys();
void ProcessHotKeys();
// Per step: the pointer follows the mouse; a button held over a replay-bar zone presses it.
void UpdateMouseAndZones();
// Zone 0 .. 8; a higher one is fatal.
void CreateIngameZone(int zone, int16_t x, int16_t y, int16_t w, int16_t h);
// The ten pieces of the replay bar at the foot of the view, and the zones of its eight buttons.
void DrawReplayBar();
// Leaves the replay for the replay save menu, unless it is a replay file's playback.
void LeaveReplayToSaveList();
// A replay has started: the keyboard cursor on the play button.
void StartReplayBar();
// The view's input as at the program's start.
void ResetControls();
