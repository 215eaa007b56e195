// The parts of the match view that are still to come, standing in so that the view's set-up, pacing
// and frame drawing run whole: each keeps the name its own module will give it. The captions and the
// replay save menu do nothing yet.
#pragma once

#include <array>
#include <cstdint>

#include "platform/blit.h"

// 0 no labels, 1 shirt numbers, 2 names; kept across matches.
extern int16_t NamesNumbersOption;
// The score-flash record being shown, -1 none.
extern int32_t CaptionIndex;

// Captions, information bar and labels.
void ResetScoreFlashCaptions();
void StepScoreFlashCaptions();
void ResetInfoBar();
void SlideInfoBar();
void InitPlayerNamesA();
void FreePlayerLabels();
void DrawInfoBar();
void DrawScoreBox();
void DrawMatchClock();
void DrawCornerPlayers();
void DisplayEvent2(int32_t index);
void DrawReplayMarker();
void DrawChangeMarkers();
// Highlights.
void InitHighLights();
void HighlightCountdown();
void FreeCaptionStrip();
// F3: the labels' next choice.
void CycleNamesNumbers();
// The replay save menu: nothing to save into yet, so leaving for it only ends the replay.
void ReplaySaveMenu();
// The name labels: the strip (null until made), each figure's label's place and width in it.
extern Buffer* LabelStrip;
extern std::array<int32_t, 35> LabelX;
extern std::array<int32_t, 35> LabelWidth;
