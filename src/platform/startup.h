// The program's entry point and the order in which the platform services come up and go down.
#pragma once

#include <cstdint>
#include <vector>

#include "host/hostcontrol.h"
#include "host/windows.h"

constexpr const char APP_NAME[] = "Tarrowby - Season 98-99";
constexpr uint64_t LOW_MEMORY_BYTES = 25165824; // 24 MB: strictly less is low memory
constexpr int ARENA_KB_LOW = 3400;
constexpr int ARENA_KB_HIGH = 9500;

extern int16_t DisableHiColour;
extern int32_t DisableSound;

// What the program hands the start-up before WinMain: the front end it runs between the platform's
// start and end, and the input script's probes of it. Without one WinMain runs no front end and the
// script sees no menu pointer.
struct FrontEndEntry {
    int (*main)();
    bool (*pointer)(int* x, int* y);       // the menu pointer; false while the menu display is down
    int (*screen)();                       // the screen on show
    bool (*waiting)();                     // the front end waits for input
    std::vector<HostDrawnIcon> (*icons)(); // the icons the last finished pass of the screens drew
};
void SetFrontEndEntry(const FrontEndEntry& entry);

int WinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int show);

// The command line's words, left to right. Sets the windowed flag, DebugLevel and "-log".
struct StartOptions {
    uint32_t winFlags = 0;
    bool logToFiles = false;
};
StartOptions ParseCommandLine(char* commandLine);

void LoadINIFile();
void InitialisePC();
// The six pak sets in the order whose first set naming a file wins; the disc's below its root.
void AddGamePakSets(const char* discRoot);
void UninitialisePC();
char GetCDDrive();
const char* GetCDRootPath();
int16_t IsLowMemory();
// Hands the game's generator and keyboard to the input script, when one is loaded; its ticks drive
// the timer from now on.
void AttachInputScript();
