/*
 * Keeps the tick count by means of a periodic multimedia timer whose callback adds one.
 * InitTimerInterrupt and ClearTimerInterrupt must alternate, and g_timerId tells which is due. An
 * exit handler stops a timer that is still running when the program ends.
 */
#include "platform/timerint.h"

#include <cstdlib>

#include "platform/debug.h"

// Atomic because another thread writes it. It is not reset by a restart and wraps after about 497
// days.
std::atomic<uint32_t> TickCount{0};

namespace {

constexpr const char kModule[] = "timerint";
constexpr UINT kTimerPeriodMs = 10;

// Zero means not running, which is also what timeSetEvent returns on failure.
UINT g_timerId = 0;
bool g_atExitRegistered = false;
UINT g_resolution = 0;

} // namespace

void TimerCallback(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
    // Relaxed order is enough, as no other data is published along with the count.
    TickCount.fetch_add(1, std::memory_order_relaxed);
}

int IsTimerRunning() {
    return g_timerId != 0 ? 1 : 0;
}

void InitTimerInterrupt() {
    Log(1, "InitTimerInterrupt(): initialising timer...\n");
    if (g_timerId != 0)
        FatalError("Error: InitTimerInterrupt(): Cannot set timer interrupt if already running\n");
    // Registered once, however often the timer is restarted.
    if (!g_atExitRegistered) {
        if (std::atexit(AtExitClearTimer) != 0)
            FatalError("Error: InitTimerInterrupt(): Timer 'atexit()' failed\n");
        g_atExitRegistered = true;
    }
    TIMECAPS caps;
    if (timeGetDevCaps(&caps, sizeof caps) != TIMERR_NOERROR)
        ABORT(kModule, "InitTimerInterrupt(): timeGetDevCaps() failed");
    // A device minimum of 1 ms passes; 15 ms could not deliver 10 ms ticks.
    if (caps.wPeriodMin > kTimerPeriodMs)
        ABORT(kModule, "InitTimerInterrupt(): timer period is too large for this program");
    g_resolution = caps.wPeriodMin;
    if (timeBeginPeriod(g_resolution) != TIMERR_NOERROR)
        ABORT(kModule, "InitTimerInterrupt(): timeBeginPeriod() failed");
    g_timerId = timeSetEvent(kTimerPeriodMs, g_resolution, TimerCallback, 0, TIME_PERIODIC);
    if (g_timerId == 0) ABORT(kModule, "InitTimerInterrupt(): timeSetEvent() failed");
    Log(1, "InitTimerInterrupt(): initialised\n");
}

void ClearTimerInterrupt() {
    if (g_timerId == 0)
        FatalError("Error: ClearTimerInterrupt(): Cannot stop timer interrupt if not running\n");
    if (timeKillEvent(g_timerId) != TIMERR_NOERROR)
        ABORT(kModule, "ClearTimerInterrupt(): timeKillEvent() failed");
    // Cleared before the calls that may abort, so the exit handler does not try to stop the timer
    // twice.
    g_timerId = 0;
    TIMECAPS caps;
    if (timeGetDevCaps(&caps, sizeof caps) != TIMERR_NOERROR)
        ABORT(kModule, "ClearimerInterrupt(): timeGetDevCaps() failed");
    // Must be given the same period as timeBeginPeriod was, here the device minimum read again.
    if (timeEndPeriod(caps.wPeriodMin) != TIMERR_NOERROR)
        ABORT(kModule, "ClearTimerInterrupt(): timeEndPeriod() failed");
    Log(1, "ClearTimerInterrupt(): cleared\n");
}

void AtExitClearTimer() {
    // Does nothing after an orderly shutdown, where a second clear would be fatal.
    if (g_timerId != 0) ClearTimerInterrupt();
}
