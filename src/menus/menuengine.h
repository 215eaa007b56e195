// The front end's drawing calls that the season entry points use before a match is launched.
#pragma once

#include <cstdint>

// Nested calls count; only the outermost one changes the pointer.
extern int16_t BusyPointerDepth;
void SetBusyPointer(int16_t on);

// Full-screen menu background n (0 .. 18), kept as the menu background, then shown.
void DoBackground(int16_t n);
void SaveMenuBackground();
void UpdateMenuScreen();
