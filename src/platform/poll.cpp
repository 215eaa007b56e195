/*
 * Runs registered callbacks at chosen tick intervals whenever the program calls Poll, so their
 * work happens on the caller's thread and not in the timer. Poll handles window messages first,
 * then walks a fixed table in slot order and compares each entry with TickCount. InitPoll needs
 * the timer running and must come before functions are added or removed; without it Poll still
 * handles messages. The slot index given on adding is the key for removal.
 */
#include "platform/poll.h"

#include <array>
#include <cstdint>

#include "host/hostcontrol.h"
#include "platform/debug.h"
#include "platform/timerint.h"
#include "platform/winlib.h"

namespace {

constexpr const char kModule[] = "poll";

struct PollState {
    std::array<PollItem, MAX_POLL_ITEMS> items = {};
    bool initialised = false;
    bool inPoll = false;
    uint32_t lastEnd = 0;
    int starved = 0;
};

PollState g_poll;

// Logs print the low 32 bits of a function's address, the width of the original format.
unsigned AddressBits(PollFunction f) {
    return unsigned(reinterpret_cast<uintptr_t>(f));
}

} // namespace

void InitPoll() {
    Log(1, "InitPoll(): initialising...\n");
    if (g_poll.initialised) ABORT(kModule, "InitPoll(): already initialised");
    if (!IsTimerRunning()) ABORT(kModule, "InitPoll(): timer interrupt not initialised");
    g_poll = PollState{};
    // Starts the starvation clock now; left at zero, the first Poll could count all the ticks
    // before this as a gap.
    g_poll.lastEnd = TickCount;
    g_poll.initialised = true;
}

void UninitPoll() {
    if (!g_poll.initialised) ABORT(kModule, "UninitPoll(): not initialised");
    Log(1, "UninitPoll(): uninitialising\n");
    if (g_poll.starved != 0)
        Log(1, "UninitPoll(): Warning: On %d occasions, Poll() was not called for over %d seconds\n",
            g_poll.starved, POLL_STARVE_TICKS / 100);
    for (int i = 0; i < MAX_POLL_ITEMS; ++i)
        if (g_poll.items[i].function != nullptr)
            Log(0, "Error: UninitPoll(): function not released (index %d)\n", i);
    // The table and the starvation count stay as they are until the next InitPoll, so the count
    // can still be read.
    g_poll.initialised = false;
}

int16_t AddPollFunction(PollFunction function, int32_t rate, uint32_t flags) {
    if (!g_poll.initialised) ABORT(kModule, "AddPollFunction(): not initialised");
    Log(50, "AddPollFunction(): adding func, addr 0x%08X, rate %d, flags %d\n", AddressBits(function), rate,
        int(flags));
    for (int i = 0; i < MAX_POLL_ITEMS; ++i) {
        PollItem& item = g_poll.items[i];
        if (item.function != nullptr) continue;
        item = PollItem{function, rate, flags, TickCount};
        Log(50, "AddPollFunction(): added function at index %d\n", i);
        return int16_t(i);
    }
    ABORT(kModule, "AddPollFunction(): cannot add another poll item - increase MAX_POLL_ITEMS");
}

void RemovePollFunction(int16_t index) {
    if (!g_poll.initialised) ABORT(kModule, "RemovePollFunction(): not initialised");
    if (index < 0 || index >= MAX_POLL_ITEMS) ABORT(kModule, "RemovePollFunction(): bad index");
    Log(50, "RemovePollFunction(): removing function - key %d\n", index);
    if (g_poll.items[index].function == nullptr)
        ABORT(kModule, "RemovePollFunction(): no function to remove\n");
    g_poll.items[index] = PollItem{};
}

void Poll() {
    if (g_poll.inPoll) return;
    g_poll.inPoll = true;
    WinMessageHandler();
    if (g_poll.initialised) {
        // The gap runs from the end of the previous Poll, so time spent inside polled functions
        // does not count.
        if (TickCount - g_poll.lastEnd > uint32_t(POLL_STARVE_TICKS)) {
            ++g_poll.starved;
            Log(5, "Warning: Poll(): not called for over %d seconds\n", POLL_STARVE_TICKS / 100);
        }
        for (int i = 0; i < MAX_POLL_ITEMS; ++i) {
            PollItem& item = g_poll.items[i];
            if (item.function == nullptr) continue;
            uint32_t now = TickCount;
            // The comparison is strict: with last 100 and rate 10, the call comes at tick 111, not
            // 110. The sum is made in 64 bits so that it cannot overflow.
            if (item.rate != -1 && !(int64_t(now) > int64_t(item.last) + item.rate)) continue;
            Log(120, "Poll(): calling function - addr 0x%08X, key %d\n", AddressBits(item.function), i);
            // Stamped before the call, because the function may remove itself and free this slot.
            // A late call moves the next one back, so missed calls are not made up.
            item.last = now;
            item.function();
        }
    }
    g_poll.inPoll = false;
    g_poll.lastEnd = TickCount;
}

bool PollIsBusy() {
    return g_poll.inPoll;
}

void WaitUntilTick(int32_t tick) {
    while (int64_t(TickCount.load()) < int64_t(tick)) {
        Poll();
        // Poll may have used up the remaining ticks, and sleeping then would overshoot the target.
        if (int64_t(TickCount.load()) < int64_t(tick)) SleepUntilMessageOrTick();
    }
}

void SleepUntilMessageOrTick() {
    HostWaitForMessageOrTick();
}

int PollStarvationCount() {
    return g_poll.starved;
}
