// The screen of the 3D match: its 8-bit display mode and resolution, the off-screen picture every
// frame is drawn into (ViewBitmap, with a 64-pixel guard band on every side), the game palette and
// the two sets of five colour tables that darken and grey what lies behind panels, the switch between
// the match view and the highlights screen, the per-match set-up and tear-down of the view, and the
// pacing that ties drawing to the 100 Hz tick: one simulated step per two ticks, at most two draws
// skipped in a row, none while a menu is asked for.
//
// FirstInitGameEnvironment switches the menu layer into its in-game environment (TB_Init), one of the
// calls the 3D match makes into the menu engine.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "mq/sim/matchstate.h"
#include "platform/blit.h"
#include "platform/bytes.h"

constexpr int32_t kGuardBand = 64;
constexpr int kPaletteBytes = 768;
constexpr int kColourTables = 5;
constexpr int32_t kLargestViewHeight = 1024;
constexpr int16_t kNoResolution = -1;
constexpr int32_t kShadowColour = 32;

// The visible view's size: the display mode's.
extern int32_t ViewWidth;
extern int32_t ViewHeight;
// (ViewWidth + 128) x (ViewHeight + 128); view point (x, y) is bitmap point (x + 64, y + 64).
extern Buffer* ViewBitmap;
extern int16_t ResolutionIndex;
extern int16_t PendingResolution;

// The projection scales of the current resolution.
extern double FocalX, FocalY, FocalX16, FocalY16, CentreX16, CentreY16;

// 256 entries of 6-bit red, green, blue.
extern std::array<uint8_t, kPaletteBytes> GamePalette;
extern std::array<uint8_t, kPaletteBytes> HighlightPalette;

// Set 0 from the game palette serves the match view, set 1 from the highlights palette the
// highlights screen.
extern int32_t LutSet;
// 1 the match view is set up, 0 the highlights screen, -1 neither.
extern int32_t DisplayState;
extern int32_t NextDrawTick;
extern int16_t SkippedDraws;
extern int32_t ShadowColour;

// Per figure: display x, display height, display y in pitch units (height x 2.8).
struct FigurePosition {
    float x;
    float height;
    float y;
};
extern std::array<FigurePosition, kFigures> FigureDisplayPos;
// Figures 0 .. 31 by ground distance from the camera figure, farthest first.
extern std::array<int32_t, kPlayerFigures> FigureDrawOrder;

void FirstInitGameEnvironment();
void FirstDestroyGameEnvironment();
void SetupGamePalette();
// Colours first .. last of the palette from colour fileStart of a palette-range file (three bytes a
// colour); a range outside 0 .. 255 or past the file's end changes nothing.
ReadStatus CopyPaletteRange(std::span<const uint8_t> file, int first, int last, int fileStart,
                            uint8_t* palette);
void LoadPaletteRange(const char* name, int first, int last, int fileStart, uint8_t* palette);
void StartMatchDisplay();
void EndMatchDisplay();
void InitScreenResolution();
// The projection scales and the grass's viewport for ViewBitmap at ViewWidth x ViewHeight.
void SetViewScales();
void FreeViewBitmaps();
// Moves ResolutionIndex to the next usable mode that way (wrapping): 8-bit, 320 x 200 .. 2048 x 1024,
// and whose ViewBitmap would fit in the memory arena once the current one is freed, with the drawing
// reserve to spare.
void StepResolution(int direction);
// -1 when the state changed (keyboard cleared, pointer re-centred), 0 when it was the state already.
int32_t SwitchDisplayState(int32_t state);
// Where a change of screen puts the pointer, on either screen.
constexpr int16_t kPointerHome = 200;
void SetLutSet(int32_t set);
uint8_t* RecturnScreenLut(int32_t table);
uint8_t FindNearestColour(int r, int g, int b, const uint8_t* palette);
uint8_t FindNearestGameColour(int r, int g, int b);
void BuildColourTables();

void PaceAndShowFrame();
void DrawMatchFrame();
void UpdateFrameDisplay();
void UpdateFrameCaptions();
void PrepareFrameDisplay();
void PlaceHeldBall(int figure, int holder);
void EnterMatchViewState();

// Arena bytes a frame needs besides its picture: the label strip and the largest match font known.
uint64_t ViewDrawingReserve();
bool IsLargeView();
int GetMatchFontSize();

// The view as before the first match of a run: no mode found yet, no tables, nothing set up.
void ResetViewStatics();
