#include "mq/view/standins.h"

int16_t NamesNumbersOption = 2;
Buffer* LabelStrip = nullptr;
std::array<int32_t, 35> LabelX{};
std::array<int32_t, 35> LabelWidth{};
int32_t CaptionIndex = -1;

void ResetScoreFlashCaptions() {
    CaptionIndex = -1;
}
void StepScoreFlashCaptions() {}
void ResetInfoBar() {}
void SlideInfoBar() {}
void InitPlayerNamesA() {}
void FreePlayerLabels() {}
void DrawInfoBar() {}
void DrawScoreBox() {}
void DrawMatchClock() {}
void DrawCornerPlayers() {}
void DisplayEvent2(int32_t) {}
void DrawReplayMarker() {}
void DrawChangeMarkers() {}

void InitHighLights() {}
void HighlightCountdown() {}
void FreeCaptionStrip() {}

void CycleNamesNumbers() {}

void ReplaySaveMenu() {}
