// The graphics module: the table of display modes, entering and leaving one mode at a time, the
// 256-colour palette, and the screen primitives. Every primitive locks the drawing surface, writes
// with the blitters and unlocks with the rectangle it changed.
#pragma once

#include <cstdint>

#include "platform/blit.h"
#include "platform/colconv.h"

constexpr int MAX_GRAPHIC_MODES = 1024;

enum : uint8_t {
    GFX_KIND_8BIT = 0,
    GFX_KIND_16BIT = 1,
    GFX_KIND_24BIT = 2,
    GFX_KIND_32BIT = 3,
};

struct GraphicMode {
    uint16_t width;
    uint16_t height;
    uint16_t bytesPerPixel;
    uint8_t kind;
    uint16_t useStdVGA; // an 8-bit mode the display reports as a standard VGA mode
};

// Mode flags of SetGraphicMode.
constexpr uint16_t GFX_MODE_3D = 0x0001;
constexpr uint16_t GFX_MODE_3D_IMPLIED = 0x0002; // implies GFX_MODE_3D
constexpr uint16_t GFX_MODE_FLIPPABLE = 0x0004;

// GfxModeState values.
constexpr int GFX_NO_MODE = 0;
constexpr int GFX_8BIT_MODE = 1;
constexpr int GFX_HICOLOUR_MODE = 2;

extern GraphicMode GraphicModes[MAX_GRAPHIC_MODES];
extern uint16_t GraphicModeCount;

void GfxInit();
void GfxUninit();
void SortGraphicModes();
int16_t FindGraphicMode(int width, int height, int kind);
void SetGraphicMode(int16_t index, uint16_t flags);
void RestoreGraphicMode();
int IsGraphicMode();
void SetPalette(uint8_t* palette);

void DrawPixel(int32_t x, int32_t y, uint32_t colour);
void FillScreenRect(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t colour);
void DrawGraphic(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* source);
void DrawGraphicPart(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* source, int32_t sourceSkip);
void DrawGraphicTrans(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* source);
void ShowDBuffer(int32_t x, int32_t y, const Buffer* buffer, int32_t sourceX, int32_t sourceY, int32_t w,
                 int32_t h);
void ClearScreen();
void GfxFlip();
void DrawText8x8(int32_t x, int32_t y, const char* text);

// The module's state, for the colour conversion and the screen grab.
int GfxModeState();
uint16_t GfxModeFlags(); // of the mode entered last
int32_t GfxScreenWidth();
int32_t GfxScreenHeight();
const ColourFormat& GfxScreenFormat();
const uint8_t* GfxPalette(); // 768 bytes, 6-bit
