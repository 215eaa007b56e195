/*
 * Drives the host's multimedia timer calls with one callback that notes its user value and counts
 * its runs in two atomics. The tests read those after firing an event by hand or while a periodic
 * event runs by itself. A test that sets an event first picks manual or automatic firing and
 * zeroes the count.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "host/hostcontrol.h"
#include "host/mmsystem.h"

namespace {

std::atomic<int> g_calls{0};
std::atomic<DWORD_PTR> g_user{0};

void Count(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    // Stored before the count rises, so a reader that sees the new count sees this value too.
    g_user = user;
    ++g_calls;
}

TEST(HostTimer, CapsAndPeriods) {
    TIMECAPS caps;
    ASSERT_EQ(timeGetDevCaps(&caps, sizeof caps), TIMERR_NOERROR);
    EXPECT_LE(caps.wPeriodMin, 10u);
    EXPECT_EQ(timeBeginPeriod(caps.wPeriodMin), TIMERR_NOERROR);
    EXPECT_EQ(timeEndPeriod(caps.wPeriodMin), TIMERR_NOERROR);
    EXPECT_EQ(timeGetDevCaps(nullptr, sizeof caps), TIMERR_NOCANDO);
}

TEST(HostTimer, ManualEventsFireOnlyByHand) {
    HostSetManualTimer(true);
    g_calls = 0;
    UINT id = timeSetEvent(10, 1, Count, 42, TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(g_calls, 0);
    HostFireTimer(7);
    EXPECT_EQ(g_calls, 7);
    EXPECT_EQ(g_user, 42u);
    EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
    HostFireTimer(3);
    EXPECT_EQ(g_calls, 7);
    EXPECT_EQ(timeKillEvent(id), TIMERR_NOCANDO);
}

TEST(HostTimer, PeriodicEventRunsOnItsOwnThreadUntilKilled) {
    HostSetManualTimer(false);
    g_calls = 0;
    UINT id = timeSetEvent(10, 1, Count, 0, TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    // Waits for progress, never for a particular speed.
    for (int i = 0; i < 2000 && g_calls < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(g_calls, 3);
    EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
    // Read after the kill; the 30 ms wait covers three periods of 10 ms.
    int after = g_calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(g_calls, after);
    HostSetManualTimer(true);
}

} // namespace
