// Host settings and the hooks through which tests drive the host.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/windows.h"

// The host's command line: argv joined with blanks, as the system would hand it to WinMain.
std::string HostJoinCommandLine(int argc, char** argv);
HINSTANCE HostInstance();

// Ending the process. Once an exit has begun, nothing may start a second one.
[[noreturn]] void HostExit(int code);
void HostMarkExiting();
bool HostIsExiting();

// True under SDL's dummy video driver (tests, CI).
bool HostIsHeadless();

// The application counts as active whatever the focus says: always under the dummy video driver
// (it has no focus to report), or when TARROWBY_ALWAYS_ACTIVE is non-zero.
bool HostAlwaysActive();
void HostSetAlwaysActive(bool on);

// Test hook: posts the activation messages that gaining or losing the focus would.
void HostSetActive(bool active);

// Test hook: makes the next GetMessage fail (-1).
void HostFailNextGetMessage();

// Test hook: empties the message queue, the quit flag and the pending paint.
void HostResetMessageQueue();

// Test hook: called every time the host looks for new events (PeekMessage, GetMessage).
void HostSetPumpHook(std::function<void()> hook);

// Test hook: answers message boxes instead of showing them; gets text, caption and style.
void HostSetMessageBoxHandler(std::function<int(const char*, const char*, UINT)> handler);

// Timer: in manual mode no thread runs and HostFireTimer calls every periodic event by hand.
void HostSetManualTimer(bool on);
void HostFireTimer(int ticks);

// Installed physical memory: 0 reads the machine's (TARROWBY_PHYS_MEMORY overrides it).
void HostSetPhysicalMemory(uint64_t bytes);
