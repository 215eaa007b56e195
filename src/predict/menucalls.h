// The menu system's drawing, pointer and screen calls that the shown match uses, as a table the front
// end installs (menus/matchlaunch). Without it a match is never shown: it is played quietly.
#pragma once

#include <cstdint>

struct MatchMenuCalls {
    // Waits until TickCount changes, then polls.
    void (*WaitTick)();
    // The pointer sprite moved to the pointer and shown; the screen under it put back; the pointer read
    // (buttons 1 is the left button alone).
    void (*UpdatePointer)();
    void (*HidePointer)();
    void (*ReadPointer)(int16_t* x, int16_t* y, int32_t* buttons);
    // The back buffer into the saved background; the changed parts presented; a rectangle of the saved
    // background back into the back buffer.
    void (*SaveMenuBackground)();
    void (*UpdateMenuScreen)();
    void (*RestoreBackgroundRect)(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t align);
    // kind 1 text colour, 2 drawing colour, 4 button style; menu fonts 0 .. 5.
    void (*SetDrawAttribute)(int16_t kind, int32_t value);
    void (*SetFont)(int16_t font);
    void (*DoButton)(int16_t x, int16_t y, int16_t w, int16_t h);
    void (*DoTextAddr)(int16_t x, int16_t y, const char* text, uint16_t align);
    void (*DoTextId)(int16_t x, int16_t y, int16_t textId, uint16_t align);
    void (*DoIcon)(int16_t x, int16_t y, int16_t icon, uint16_t align);
    // Loads once and shows full-screen background n.
    void (*DoBackground)(int16_t n);
    // One bar of a statistics graph from (x, y) in the colour of three bytes red, green, blue; a length
    // of 0 draws nothing.
    void (*DoStatBar)(int16_t vertical, int16_t x, int16_t y, int16_t length, int16_t thickness,
                      const uint8_t* rgb, int16_t edgeLine, int16_t endLine, int16_t translucent);
};

// Null entries throughout until the front end installs its calls.
extern MatchMenuCalls MenuCalls;
void SetMatchMenuCalls(const MatchMenuCalls& calls);
// True once the front end has installed its calls: only then can a match be shown.
bool MatchMenuCallsInstalled();
