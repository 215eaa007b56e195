// The only code that talks to DirectDraw: modes, surfaces and the 8-bit palette, locked access to
// the drawing surface, restoring lost surfaces, showing the windowed picture, flipping.
#pragma once

#include <cstdint>

#include "host/ddraw.h"
#include "platform/blit.h"
#include "platform/colconv.h"
#include "platform/gfx.h"

// Flags word bit 0: the virtual screen has the desktop's own format, so a DirectDraw blit shows it.
constexpr uint32_t DDRAW_FLAG_BLT_TO_PRIMARY = 0x0001;

void DDrawInit();
void DDrawUninit();
void DDrawSetMode(const GraphicMode& mode, uint16_t flags);
void DDrawRestoreMode();
void DDrawBeginDraw(Buffer** screen);
void DDrawEndDraw(Buffer** screen, int32_t x, int32_t y, int32_t w, int32_t h);
void DDrawEndDrawAll(Buffer** screen);
void DDrawSetPalette(const uint8_t* palette);
void DDrawGetScreenColourFormat(ColourFormat* format);
void DDrawPixelFormat2ColFmt(const DDPIXELFORMAT& format, ColourFormat* out);
uint32_t DDrawColorMatch3(IDirectDrawSurface3* surface, uint32_t colour);
void DDrawFlipBuffers();
void DDrawFlipToGDI(int show);
void RestoreLostSurfaces();
void ShowScreen(const RECT& rect);
void DDrawSetCooperativeLevelStandard();
void DDrawSetCooperativeLevelNormal();
void DDrawGetDirectDrawGuid(const char* name, int forceDefault);
void DDrawResetDirectDrawGuid();
const char* DirectXErrorName(HRESULT code);
void AtExitDDrawUninit();
LRESULT DDrawWindowProc(HWND window, UINT message, WPARAM w, LPARAM l);

// The layer's state, for tests and the screen grab.
int DDrawIsInitialised();
uint32_t DDrawFlags();
int32_t DDrawLockCount();
IDirectDrawSurface3* DDrawVisibleScreen();
IDirectDrawSurface3* DDrawDrawingSurface();
IDirectDrawSurface3* DDrawPrimarySurface();
