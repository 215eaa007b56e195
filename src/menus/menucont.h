// The front end's entry, and the busy pointer with its progress bar.
#pragma once

#include <cstdint>

// Runs the whole management game and returns 0 when the user leaves the front end.
int FrontEndMain();

// The busy pointer: nested calls only count; the outermost one swaps the arrow for the animated
// busy icon and back. Without the menu display it only counts.
extern int16_t BusyPointerDepth;
extern int16_t BusySuspendCount; // raised while a message box is up
extern int16_t BusyFrame;        // 0 .. 19
constexpr int16_t kBusyFrames = 20;
constexpr int32_t kBusyPollRate = 4;
void SetBusyPointer(int16_t on);
void SuspendBusyPointer(int16_t on);
// The polled function that moves the busy icon and shows the progress.
void BusyPointerPoll();
// The progress of the long sequence that publishes its steps, with its percentage; nothing when
// none runs.
void DrawProgressBar();
// Nothing busy, nothing suspended (a new game of the tests).
void ResetBusyPointer();
