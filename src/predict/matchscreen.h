// The match screen of the shown match: scoreboard, clock, statistics, territory bar, the player or
// latest-scores panel, the speed and panel buttons and the goal display. Everything is drawn and waited
// through the menu system's calls (MenuCalls).
#pragma once

#include <array>
#include <cstdint>

// A live button: id non-zero; an entry with id 0 ends a table.
struct MatchButton {
    int16_t id;
    int16_t x, y, width, height;
    int16_t value;
};
// The values the match screen's buttons give.
enum : int16_t {
    kSubsButton = 2,
    kNormalButton = 3,
    kFastButton = 4,
    kFranticButton = 5,
    kPanelButton = 6,
};
extern const std::array<MatchButton, 6> MatchScreenButtons;

// The latch HitTestButtons sets on a hit, cleared by the driver.
extern uint16_t ButtonLatch;
// The TickCount at which the running minute began, and that of the last clock update.
extern uint32_t MinuteStartTick;
extern uint32_t ClockTick;
// The TickCount of the last panel switch: two switches are at least 20 ticks apart.
extern uint32_t LastPanelSwitchTick;
// The two colours of the territory bar, red, green and blue.
extern std::array<uint8_t, 3> TerritoryColourA;
extern std::array<uint8_t, 3> TerritoryColourB;

// The screen's own state as a new match finds it; the set-up calls it.
void ResetMatchScreen();

// parts: 1 scoreboard, 2 shoot-out panel, 4 clock, 8 information panel.
void DrawMatchScreen(int16_t parts);
// sync non-zero ends with a pointer frame.
void DrawScoreboard(int16_t sync);
void DrawClock(int16_t sync);
void DrawShootOutPanel();
// Only in minutes that are multiples of 5, with the ratings as the minute loop last counted them.
void DrawPlayerPanel(int16_t side);
void DrawPossession();
void DrawStatistics();
void DrawTerritoryBar();
void ChooseTerritoryColours();
void DrawSpeedButtons();
void RestoreCornerBox();
// Advances MatchMinute when the running minute has lasted long enough for the pace.
void UpdateClock();
// The goal display, before the goal is counted. Its two lines hold at most 11 and 23 characters.
void AnnounceGoal(int16_t side, int16_t kind);
constexpr int kGoalLine1Length = 11;
constexpr int kGoalLine2Length = 23;
// The value of the first live button whose rectangle holds the point strictly inside, when buttons is
// the left button alone (1); a hit sets ButtonLatch. Else -1.
int16_t HitTestButtons(const MatchButton* table, int16_t x, int16_t y, int32_t buttons);
// One pointer frame, then the pointer read into the three variables.
void SyncPointer(int16_t* x, int16_t* y, int32_t* buttons);
void ButtonAction(int16_t value);
void HandleSubsButton();
// Waits the ticks, each a pointer frame with the buttons live; at once without the menu system.
void PauseWithButtons(int16_t ticks);
// A side's share of the possession in percent, 50 when neither has had the ball.
int PossessionPercent(int side);
