// The parts of the match view that are still to come, standing in so that the view's set-up, pacing
// and frame drawing run whole: each keeps the name its own module will give it. The captions do nothing
// yet, and each figure is an upright square where it stands, drawn back to front with the goals and
// flags through the object display list.
#pragma once

#include <array>
#include <cstdint>

#include "mq/view/nodmodel.h"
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
// The figures.
void DrawFigures();
// F3: the labels' next choice.
void CycleNamesNumbers();
// The figures' models and their choice by kind and distance, the figures' depth and the bone matrix
// (no model is loaded here yet; the ball and the shadows use the same choice).
extern std::array<std::array<NodFigureModel, 5>, 3> FigureModels;
extern const std::array<int16_t, 35> FigureKind;
extern int32_t PlayerModelDetailLevel;
extern const float FigureLodThresholds[3][5];
extern int32_t LodDistance;
extern int32_t CurrentFigureKind;
extern int32_t CurrentDetailStep;
float FigureDepth(int32_t f);
// Rz(a) . Ry(b) . Rx(c), angles in 1/256 of a turn, into BoneMatrix.
void BuildBoneMatrix(int32_t a, int32_t b, int32_t c);
// The name labels: the strip (null until made), each figure's label's place and width in it.
extern Buffer* LabelStrip;
extern std::array<int32_t, 35> LabelX;
extern std::array<int32_t, 35> LabelWidth;
