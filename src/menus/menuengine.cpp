#include "menus/menuengine.h"

int16_t BusyPointerDepth = 0;

void SetBusyPointer(int16_t on) {
    if (on)
        ++BusyPointerDepth;
    else if (BusyPointerDepth > 0)
        --BusyPointerDepth;
}

// Drawn once the menu engine's screens exist.
void DoBackground(int16_t /*n*/) {}
void SaveMenuBackground() {}
void UpdateMenuScreen() {}
