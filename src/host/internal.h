// Shared between the host's own files only; nothing above the host includes this.
#pragma once

#include <SDL.h>

#include <string>

#include "host/windows.h"

struct HWND__ {
    WNDPROC proc = nullptr;
    SDL_Window* sdl = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    bool paintPending = false;
};

// Brings up SDL's video and event subsystems once; false (with SDL's reason on stderr) on failure.
bool HostInitVideo();

// Moves waiting SDL events into the message queue as window messages.
void HostPumpEvents();

// The one window, or null.
HWND HostMainWindow();

// Window titles and message boxes take UTF-8; the game's texts are Latin-1.
std::string HostLatin1ToUtf8(const char* text);

// Reads a non-negative integer setting from the environment; fallback when unset or not a number.
long HostEnvNumber(const char* name, long fallback);
