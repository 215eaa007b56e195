#include "predict/matchscreen.h"

#include "predict/menucalls.h"
#include "predict/predict.h"

uint16_t ButtonLatch = 0;
uint32_t MinuteStartTick = 0;
uint32_t ClockTick = 0;

// Stand-ins until the match screen is built: nothing is drawn; a pause and a pointer frame still wait
// their ticks, and the clock moves on a minute at each call.
void DrawMatchScreen(int16_t) {}
void DrawScoreboard(int16_t) {}
void DrawClock(int16_t) {}
void DrawShootOutPanel() {}
void DrawPlayerPanel(int16_t) {}
void DrawPossession() {}
void DrawStatistics() {}
void DrawTerritoryBar() {}
void ChooseTerritoryColours() {}
void DrawSpeedButtons() {}
void RestoreCornerBox() {}

void UpdateClock() {
    ++MatchMinute;
}

void AnnounceGoal(int16_t, int16_t) {}

void SyncPointer(int16_t* x, int16_t* y, int32_t* buttons) {
    if (MenuCalls.WaitTick) MenuCalls.WaitTick();
    *x = 0;
    *y = 0;
    *buttons = 0;
}

void ButtonAction(int16_t) {}
void HandleSubsButton() {}

void PauseWithButtons(int16_t ticks) {
    for (int16_t t = 0; t < ticks; ++t)
        if (MenuCalls.WaitTick) MenuCalls.WaitTick();
}
