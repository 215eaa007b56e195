// Shared between the host's own files only; nothing above the host includes this.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "host/windows.h"

struct HWND__ {
    WNDPROC proc = nullptr;
    SDL_Window* sdl = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    bool paintPending = false;
    RECT invalid = {0, 0, 0, 0}; // what the next paint covers, in client coordinates
    int clientWidth = 0;         // the client size the program asked for; the real window may
    int clientHeight = 0;        // be scaled by the user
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

// The client origin's screen position (as ClientToScreen gives it).
POINT HostClientOrigin(HWND window);

// Display half: presents a changed picture when events are pumped, re-presents an uncovered
// window, paints an unpainted window with its black background, and lets go of the window's
// renderer before the window goes.
void HostDisplayPump();
void HostDisplayExposed();
void HostDisplayPaintBackground(HWND window);
void HostDisplayWindowGone(HWND window);

// Where a w x h picture is shown in an area of outerW x outerH: scaled with its aspect kept and
// centred. The display presents through it and the mouse scales its motion by it.
SDL_Rect HostFitRect(int outerW, int outerH, int w, int h);

// The part of the window (in window coordinates) that shows the last presented picture, and that
// picture's size; false while nothing has been presented.
bool HostPresentationRect(SDL_Rect* shown, int* pictureWidth, int* pictureHeight);

// Mouse half: motion and button events move the virtual cursor and the button state.
void HostMouseEvent(const SDL_Event& e);

// Takes the mouse events SDL has waiting now, so that cursor and buttons read as of this moment
// even while no message is pumped.
void HostPumpMouseEvents();

// Whether the game has taken the pointer (its cursor hidden over the window).
void HostMouseCaptured(bool captured);

// The script's hands on the mouse: a relative move of the virtual cursor, the physical buttons held
// (SDL button masks), and the number of times the game has read the mouse (it puts the cursor back
// after each read).
void HostMouseMoveBy(int dx, int dy);
void HostMouseSetButtons(uint32_t mask);
uint64_t HostMouseReadCount();

// Stops the timer threads that run: every periodic event is fired by HostFireTimer from now on.
void HostTimerToManual();
// True while HostFireTimer drives the timer (the tests' mode).
bool HostTimerIsManual();
// Gives every periodic event its thread again: the timer runs on the clock.
void HostTimerToThreads();
// The ticks the timer threads have fired so far.
uint64_t HostTicksFired();
// Before the message pump sleeps on SDL's queue: false when a tick has fired since mark (it must not
// sleep), else the next tick pushes an SDL event of that type to wake it, once, until disarmed.
bool HostArmTickWake(uint64_t mark, Uint32 eventType);
void HostDisarmTickWake();
// Without SDL's events: sleeps until a tick fires after mark (true), or the limit passes (false).
bool HostWaitTickAfter(uint64_t mark, std::chrono::milliseconds limit);

// One step of an attached script, at a pump that found the message queue empty: one timer tick,
// then the lines that are due. True when it posted messages.
bool HostScriptStep();
bool HostScriptAttached();
