// The parts of the match view that are still to come, standing in so that the view's set-up, pacing
// and frame drawing run whole: each keeps the name its own module will give it. The captions, the
// sound, the cameras, the kits and textures, the keys and the replay bar do nothing yet; the world
// loads the clips and prepares the rasteriser, and the scene is a plain top-down pitch with a square
// for each figure, drawn back to front through the object display list.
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
// Kits and textures.
void LoadKitPalettes();
void TEXT_ClearTextures();
void NORMTEXT_Clear();
void TEXT_FreeTextures();
// The world, the pitch and the figures.
void Create3DWorld();
void Free3DWorld();
void SetPitchViewport(Buffer* bitmap, int32_t width, int32_t height);
void DrawStadium();
void DrawFigures();
// Sound.
void StartMatchSound();
void StopMatchSound();
void UpdateCrowd();
// Cameras: the step so far copies the ball's height into its figure.
void InitCameraView();
void UpdateCamera();
// Controls: the pointer follows the mouse, kept inside the view.
void UpdateMouseAndZones();
void UpdateControllers();
void DrawReplayBar();
