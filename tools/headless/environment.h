// The game's environment for a run without a visible window: the main window under SDL's dummy
// drivers (unless the caller chose others), the memory arena and the pak sets of a game folder.
#pragma once

#include <string>

// The game folder is drive C:, its disc/ drive D: and its floppy/ drive A:, as in the game's own
// folder. Errors are the game's own (a missing pak set ends the run with the pak system's message).
void HeadlessStartUp(const std::string& gameFolder);
// Takes down what HeadlessStartUp brought up, in reverse order.
void HeadlessShutDown();
// The built game folder of a tool in tools/ of a build: the build's game/ ("game" where the program's
// own path cannot be read).
std::string DefaultGameFolder();

// The drawing, the clock and the input on the headless window, the timer moving a tick at every pump:
// what the menu display and the 3D match draw on; and their end, in reverse order.
void BringUpHeadlessDisplay();
void TakeDownHeadlessDisplay();
// The menu display of a game folder on a headless window (16-bit unless palettised), for the checks,
// the screen grabs and the shown match; the timer moves one tick at every pump.
void StartMenuDisplay(const std::string& gameDir, bool palettised);
// The menu display alone, over a HeadlessStartUp already made: a new game made before it has no busy
// pointer to animate at every poll.
void BringUpMenuDisplay(bool palettised);
void StopMenuDisplay();
