// The match screen of the shown match: scoreboard, clock, statistics, territory bar, the player or
// latest-scores panel, the speed and panel buttons and the goal display.
#pragma once

#include <cstdint>

// The latch HitTestButtons sets on a hit, cleared by the driver.
extern uint16_t ButtonLatch;
// The TickCount at which the running minute began, and that of the last clock update.
extern uint32_t MinuteStartTick;
extern uint32_t ClockTick;

// parts: 1 scoreboard, 2 shoot-out panel, 4 clock, 8 information panel.
void DrawMatchScreen(int16_t parts);
// sync non-zero ends with a pointer frame.
void DrawScoreboard(int16_t sync);
void DrawClock(int16_t sync);
void DrawShootOutPanel();
void DrawPlayerPanel(int16_t side);
void DrawPossession();
void DrawStatistics();
void DrawTerritoryBar();
void ChooseTerritoryColours();
void DrawSpeedButtons();
void RestoreCornerBox();
// Advances MatchMinute when the running minute has lasted long enough for the pace.
void UpdateClock();
// The goal display, before the goal is counted.
void AnnounceGoal(int16_t side, int16_t kind);
// One pointer frame, then the pointer read into the three variables.
void SyncPointer(int16_t* x, int16_t* y, int32_t* buttons);
void ButtonAction(int16_t value);
void HandleSubsButton();
// Waits the ticks, each a pointer frame with the buttons live.
void PauseWithButtons(int16_t ticks);
