// The parts of the match view that are still to come, standing in so that the view's set-up, pacing
// and frame drawing run whole: each keeps the name its own module will give it. The captions, the
// sound, the keys and the replay bar do nothing yet, and each figure is an upright
// square where it stands, drawn back to front with the goals and flags through the object display
// list.
#pragma once

#include <cstdint>

#include "platform/blit.h"

// 0 no labels, 1 shirt numbers, 2 names; kept across matches.
extern int16_t NamesNumbersOption;
// The score-flash record being shown, -1 none.
extern int32_t CaptionIndex;
// The match pointer in view coordinates and its buttons.
extern int16_t MatchPointerX;
extern int16_t MatchPointerY;
extern int16_t MatchPointerButtons;
extern int32_t ReplayBarShown;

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
// The figures.
void DrawFigures();
// Sound.
void StartMatchSound();
void StopMatchSound();
void UpdateCrowd();
// Controls: the pointer follows the mouse, kept inside the view.
void UpdateMouseAndZones();
void UpdateControllers();
void DrawReplayBar();
