// The PC keyboard's set-1 scan codes and virtual-key codes of SDL's key positions.
#pragma once

#include "host/windows.h"

struct HostKeyCode {
    unsigned scan; // set-1 make code, 7 bits
    bool extended; // the E0-prefixed keys: right Ctrl and Alt, the cursor block, keypad Enter and "/"
    WPARAM vk;     // virtual-key code
};

// sdlScancode is an SDL_Scancode value. False for keys the PC keyboard does not have.
bool HostKeyFromScancode(int sdlScancode, HostKeyCode* out);
// The key of a set-1 make code; false when no key has it.
bool HostKeyFromScan(unsigned scan, bool extended, HostKeyCode* out);
