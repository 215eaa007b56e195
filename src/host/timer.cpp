/*
 * Runs timer callbacks either on one thread per event or, in manual mode, on the caller's thread
 * from HostFireTimer. An event stays in g_events from timeSetEvent until timeKillEvent, which
 * joins its thread before freeing it. Threaded ticks pass through NoteFired, which counts them and
 * wakes a sleeping message pump; manual ticks do not. A sleeper reads HostTicksFired first and
 * hands that mark to HostArmTickWake or HostWaitTickAfter, so a tick in between is not lost.
 */
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "host/hostcontrol.h"
#include "host/internal.h"
#include "host/mmsystem.h"

namespace {

// Held by unique_ptr, so the address given to RunEvent stays good when the pointer moves into or
// out of the map.
struct TimerEvent {
    UINT id = 0;
    UINT delay = 0;
    UINT flags = 0;
    LPTIMECALLBACK callback = nullptr;
    DWORD_PTR user = 0;
    std::atomic<bool> stop{false};
    std::thread thread;
};

std::mutex g_lock;
std::map<UINT, std::unique_ptr<TimerEvent>> g_events;
// Starts at 1 because timeSetEvent returns 0 for failure.
UINT g_nextId = 1;
bool g_manual = false;

// The ticks the threads have fired, and what wakes the message pump's sleep at the next: an SDL event
// of that type while it sleeps on SDL's queue, else the condition.
struct Wake {
    std::mutex lock;
    std::condition_variable signal;
    std::atomic<uint64_t> fired{0};
    Uint32 sdlEvent = 0;
};

Wake g_wake;

void NoteFired() {
    // Counting under the lock means a tick cannot slip between a sleeper's look at the count and
    // its wait.
    std::lock_guard<std::mutex> hold(g_wake.lock);
    g_wake.fired.fetch_add(1);
    if (g_wake.sdlEvent != 0) {
        SDL_Event e{};
        e.type = g_wake.sdlEvent;
        SDL_PushEvent(&e);
        // One arming pushes one event, so a fast timer does not flood SDL's queue.
        g_wake.sdlEvent = 0;
    }
    g_wake.signal.notify_all();
}

void RunEvent(TimerEvent* event) {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::milliseconds(event->delay);
    auto deadline = Clock::now() + period;
    while (!event->stop.load()) {
        std::this_thread::sleep_until(deadline);
        // Looks again after the sleep, so an event stopped meanwhile does not fire.
        if (event->stop.load()) break;
        event->callback(event->id, 0, event->user, 0, 0);
        NoteFired();
        if ((event->flags & TIME_PERIODIC) == 0) break;
        deadline += period;
        // Absolute deadlines keep the average rate; after a long stall start afresh rather than burst.
        auto now = Clock::now();
        // With a 10 ms period, a lag of up to 500 ms is caught up by ticks without sleep; a longer
        // one is dropped.
        if (now - deadline > period * 50) deadline = now + period;
    }
}

} // namespace

MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT size) {
    if (caps == nullptr || size < sizeof(TIMECAPS)) return TIMERR_NOCANDO;
    caps->wPeriodMin = 1;
    caps->wPeriodMax = 1000000;
    return TIMERR_NOERROR;
}

MMRESULT timeBeginPeriod(UINT period) {
    return period >= 1 ? TIMERR_NOERROR : TIMERR_NOCANDO;
}

MMRESULT timeEndPeriod(UINT period) {
    return period >= 1 ? TIMERR_NOERROR : TIMERR_NOCANDO;
}

UINT timeSetEvent(UINT delay, UINT, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags) {
    if (callback == nullptr || delay == 0) return 0;
    std::lock_guard<std::mutex> hold(g_lock);
    auto event = std::make_unique<TimerEvent>();
    event->id = g_nextId++;
    event->delay = delay;
    event->flags = flags;
    event->callback = callback;
    event->user = user;
    if (!g_manual) event->thread = std::thread(RunEvent, event.get());
    UINT id = event->id;
    g_events[id] = std::move(event);
    return id;
}

MMRESULT timeKillEvent(UINT id) {
    std::unique_ptr<TimerEvent> event;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        auto it = g_events.find(id);
        if (it == g_events.end()) return TIMERR_NOCANDO;
        event = std::move(it->second);
        g_events.erase(it);
    }
    // Joined with g_lock free, so a callback that is itself setting a timer can finish. The join
    // may last for the rest of the current delay, as stop does not cut the sleep short.
    event->stop = true;
    if (event->thread.joinable()) event->thread.join();
    return TIMERR_NOERROR;
}

void HostSetManualTimer(bool on) {
    g_manual = on;
}

bool HostTimerIsManual() {
    return g_manual;
}

void HostTimerToManual() {
    std::lock_guard<std::mutex> hold(g_lock);
    g_manual = true;
    for (auto& [id, event] : g_events) {
        if (!event->thread.joinable()) continue;
        event->stop = true;
        event->thread.join();
        // Cleared so that HostTimerToThreads can start the event again.
        event->stop = false;
    }
}

void HostTimerToThreads() {
    std::lock_guard<std::mutex> hold(g_lock);
    g_manual = false;
    for (auto& [id, event] : g_events)
        if (!event->thread.joinable() && (event->flags & TIME_PERIODIC) != 0)
            event->thread = std::thread(RunEvent, event.get());
}

uint64_t HostTicksFired() {
    return g_wake.fired.load();
}

bool HostArmTickWake(uint64_t mark, Uint32 eventType) {
    std::lock_guard<std::mutex> hold(g_wake.lock);
    // False means a tick has come since the mark, and the caller should not sleep.
    if (g_wake.fired.load() != mark) return false;
    g_wake.sdlEvent = eventType;
    return true;
}

void HostDisarmTickWake() {
    std::lock_guard<std::mutex> hold(g_wake.lock);
    g_wake.sdlEvent = 0;
}

bool HostWaitTickAfter(uint64_t mark, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> hold(g_wake.lock);
    // The count is checked before waiting, so a tick already past returns true at once; false
    // means the limit ran out.
    return g_wake.signal.wait_for(hold, limit, [mark] { return g_wake.fired.load() != mark; });
}

void HostFireTimer(int ticks) {
    for (int i = 0; i < ticks; ++i) {
        // Taken anew for each tick and held during the callbacks, which run in id order whatever
        // their delays.
        std::lock_guard<std::mutex> hold(g_lock);
        for (auto& [id, event] : g_events)
            if (!event->thread.joinable()) event->callback(id, 0, event->user, 0, 0);
    }
}
