// Relative mouse movement and the buttons, whatever the window's size or the screen mode: every
// read puts the cursor back at a fixed point of the window, so it never reaches a screen edge.
#pragma once

#include <cstdint>

#include "host/windows.h"

constexpr int16_t MOUSE_NOT_INITIALISED = 0;
constexpr int16_t MOUSE_NOT_READY = 1;
constexpr int16_t MOUSE_READY = 2;
constexpr int32_t MOUSE_HOME = 100; // the cursor goes back this far right of and below the corner

constexpr uint16_t MOUSE_PRIMARY = 0x1;
constexpr uint16_t MOUSE_SECONDARY = 0x2;
constexpr uint16_t MOUSE_MIDDLE = 0x4;

void InitMouseDriver();
void ResetMouseDriver();
void ReadMouseDriver(int16_t* dx, int16_t* dy, uint16_t* buttons);
void UninitMouseDriver();
void MouseSetNotReady();
int16_t MouseDriverState();
LRESULT MouseWndProc(HWND window, UINT message, WPARAM w, LPARAM l);
