// The table of polled functions, Poll and pacing on TickCount.
#pragma once

#include <cstdint>

constexpr int MAX_POLL_ITEMS = 32;
constexpr int POLL_STARVE_TICKS = 500; // five seconds

using PollFunction = void (*)();

struct PollItem {
    PollFunction function; // null: free slot
    int32_t rate;          // ticks between calls; -1 at every Poll
    uint32_t flags;        // kept and logged only
    uint32_t last;         // TickCount of the last call (of registration at first)
};

void InitPoll();
void UninitPoll();
int16_t AddPollFunction(PollFunction function, int32_t rate, uint32_t flags);
void RemovePollFunction(int16_t index);
void Poll();
// True while Poll runs (in a polled function or a window procedure): a Poll then returns at once,
// so nothing new can arrive through it.
bool PollIsBusy();
void WaitUntilTick(int32_t tick);
// For a loop that waits for the clock, when TickCount after its Poll is still short: sleeps until a
// message or the timer's next tick is due, at once when one is, so that waiting spares the processor.
// A timer driven by hand never sleeps, so a scripted run polls exactly as it would spinning.
void SleepUntilMessageOrTick();

// Times Poll found itself not called for over five seconds.
int PollStarvationCount();
