/*
 * Exercises the table of polled functions, waiting and sleeping until a tick, starting and
 * stopping the timer, and the CPU speed measurement. With a hand-driven timer, HostFireTimer moves
 * TickCount, Poll runs what is due, and g_ticks or g_nested shows what ran; the ClockPollTest
 * cases use a timer that runs by itself. The timer must be started before InitPoll, and polled
 * functions released before UninitPoll, which reports those left behind. g_ticks is shared, so
 * each test that reads it clears it first.
 */
#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "host/hostcontrol.h"
#include "platform/cpuinfo.h"
#include "platform/debug.h"
#include "platform/poll.h"
#include "platform/timerint.h"
#include "platform/winlib.h"
#include "support/fatal.h"
#include "support/host.h"

namespace {

std::vector<uint32_t> g_ticks;
void RecordTick() {
    g_ticks.push_back(TickCount);
}

int g_nested = 0;
// Runs from inside Poll, so both calls here are re-entrant. If the inner Poll ran polled functions
// again, this one would call itself without end. The wait's target is the present tick, so it is
// already reached.
void CallsPoll() {
    ++g_nested;
    Poll();
    WaitUntilTick(int32_t(TickCount));
}

void Nothing() {}

void SetTick(uint32_t tick) {
    TickCount = tick;
}

// Advances the hand-driven timer one tick at a time, polling after each tick.
void PollThrough(uint32_t last) {
    // Nothing fires or polls if TickCount has already reached last; otherwise the final Poll sees
    // TickCount equal to last.
    while (TickCount < last) {
        HostFireTimer(1);
        Poll();
    }
}

TEST_F(PollTest, RateTenRunsFirstAfterElevenTicksThenEveryEleven) {
    g_ticks.clear();
    SetTick(1000);
    int16_t key = AddPollFunction(RecordTick, 10, 0);
    PollThrough(1045);
    // Rate 10 needs more than ten ticks since adding or since the last run. Added at 1000, the
    // function is too early at 1010 and runs at 1011, then 11 ticks later each time; the next run
    // would be 1055, beyond the 1045 polled here.
    EXPECT_EQ(g_ticks, (std::vector<uint32_t>{1011, 1022, 1033, 1044}));
    RemovePollFunction(key);
}

TEST_F(PollTest, RateMinusOneRunsAtEveryPollAndZeroOncePerTick) {
    g_ticks.clear();
    int16_t every = AddPollFunction(RecordTick, -1, 0);
    // No tick passes between these two polls, so a function tied to the tick could not run twice
    // here.
    Poll();
    Poll();
    EXPECT_EQ(g_ticks.size(), 2u);
    RemovePollFunction(every);

    g_ticks.clear();
    int16_t perTick = AddPollFunction(RecordTick, 0, 0);
    // These two polls fall in the tick in which the function was added, so neither runs it. After
    // one tick the first Poll runs it and the second does not, leaving the single entry 1, as the
    // count starts from 0.
    Poll();
    Poll();
    HostFireTimer(1);
    Poll();
    Poll();
    EXPECT_EQ(g_ticks, (std::vector<uint32_t>{1}));
    RemovePollFunction(perTick);
}

TEST_F(PollTest, PollInsideAPolledFunctionReturnsAtOnce) {
    g_nested = 0;
    int16_t key = AddPollFunction(CallsPoll, -1, 0);
    Poll();
    EXPECT_EQ(g_nested, 1);
    RemovePollFunction(key);
}

TEST_F(PollTest, FreedSlotsAreReusedLowestFirstAndTheTableHolds32) {
    std::vector<int16_t> keys;
    // The key is the slot's index, so filling the empty table gives 0 to 31.
    for (int i = 0; i < MAX_POLL_ITEMS; ++i) keys.push_back(AddPollFunction(Nothing, 5, uint32_t(i)));
    EXPECT_EQ(keys.back(), 31);
    // Slot 7 is freed before slot 3, yet 3 is handed out first: the choice goes by index, not by
    // order of release.
    RemovePollFunction(7);
    RemovePollFunction(3);
    EXPECT_EQ(AddPollFunction(Nothing, 1, 0), 3);
    EXPECT_EQ(AddPollFunction(Nothing, 1, 0), 7);
    EXPECT_FATAL(
        AddPollFunction(Nothing, 1, 0),
        "Abort error: AddPollFunction\\(\\): cannot add another poll item - increase MAX_POLL_ITEMS\n"
        "\\(File: poll  Line: [0-9]+\\)");
    for (int i = 0; i < MAX_POLL_ITEMS; ++i) RemovePollFunction(int16_t(i));
}

TEST_F(PollTest, RemoveChecksItsIndex) {
    // Valid indexes are 0 to 31, so -1 and 32 are the nearest bad ones. Index 4 is in range but
    // its slot is empty, which has a message of its own.
    EXPECT_FATAL(RemovePollFunction(-1), "RemovePollFunction\\(\\): bad index");
    EXPECT_FATAL(RemovePollFunction(32), "RemovePollFunction\\(\\): bad index");
    EXPECT_FATAL(RemovePollFunction(4), "RemovePollFunction\\(\\): no function to remove");
}

TEST_F(PollTest, StarvationIsWarnedAndCountedInTheSummary) {
    DebugLevel = 5;
    Poll();
    HostFireTimer(550); // five and a half seconds without Poll
    std::string out = CaptureOutput([] { Poll(); });
    EXPECT_EQ(out, "Warning: Poll(): not called for over 5 seconds\n");
    HostFireTimer(500); // exactly five seconds is not starvation
    EXPECT_EQ(CaptureOutput([] { Poll(); }), "");
    EXPECT_EQ(PollStarvationCount(), 1);
    DebugLevel = 1;
    // Still registered when UninitPoll runs, so the summary must name its index, 0, after the
    // starvation count.
    int16_t left = AddPollFunction(Nothing, 1, 0);
    out = CaptureOutput([] { UninitPoll(); });
    EXPECT_EQ(out, "UninitPoll(): uninitialising\n"
                   "UninitPoll(): Warning: On 1 occasions, Poll() was not called for over 5 seconds\n"
                   "Error: UninitPoll(): function not released (index 0)\n");
    (void)left;
    InitPoll(); // for TearDown
    DebugLevel = 0;
}

TEST_F(PollTest, TimeSpentInactiveCountsAsStarvation) {
    Poll();
    HostSetActive(false);
    // Each pump takes 10 ticks, so the window becomes active again after 60 pumps and 600 ticks,
    // which is six seconds at 100 ticks a second. All of it passes inside the one Poll below,
    // which goes on pumping while the window is inactive.
    int pumps = 0;
    HostSetPumpHook([&] {
        HostFireTimer(10);
        if (++pumps == 60) HostSetActive(true);
    });
    Poll();
    EXPECT_EQ(PollStarvationCount(), 1);
}

TEST_F(PollTest, WaitUntilTick) {
    g_ticks.clear();
    // A rate of -1 records any Poll at all, so an empty g_ticks shows that neither of the first
    // two waits polled. The target is signed: -3 counts as already past, not as a huge tick.
    int16_t key = AddPollFunction(RecordTick, -1, 0);
    SetTick(50);
    WaitUntilTick(50);
    WaitUntilTick(-3);
    EXPECT_TRUE(g_ticks.empty()); // a tick already reached needs no Poll
    HostSetPumpHook([] { HostFireTimer(1); });
    WaitUntilTick(55);
    EXPECT_EQ(TickCount, 55u);
    EXPECT_FALSE(g_ticks.empty());
    RemovePollFunction(key);
}

TEST_F(PollTest, LogsAtTheirLevels) {
    DebugLevel = 120;
    std::string out = CaptureOutput([] {
        int16_t key = AddPollFunction(Nothing, -1, 3);
        Poll();
        RemovePollFunction(key);
    });
    EXPECT_NE(out.find("AddPollFunction(): adding func, addr 0x"), std::string::npos);
    EXPECT_NE(out.find(", rate -1, flags 3\n"), std::string::npos);
    EXPECT_NE(out.find("AddPollFunction(): added function at index 0\n"), std::string::npos);
    // The comma matters: the removal's line ends in "- key 0", so it cannot satisfy this check.
    EXPECT_NE(out.find(", key 0\n"), std::string::npos);
    EXPECT_NE(out.find("RemovePollFunction(): removing function - key 0\n"), std::string::npos);
    DebugLevel = 0;
}

// On the timer's own thread, as the game runs.
class ClockPollTest : public WindowTest {
protected:
    // The timer mode is chosen before the timer starts, and InitPoll comes last because it is
    // fatal without a running timer.
    void SetUp() override {
        WindowTest::SetUp();
        HostSetManualTimer(false);
        InitTimerInterrupt();
        InitPoll();
    }
    // Undoes SetUp in reverse order, polling first and the window last.
    void TearDown() override {
        UninitPoll();
        ClearTimerInterrupt();
        WindowTest::TearDown();
    }
};

// Counts the calling thread only, so work on the timer's thread is left out. For example, 2
// seconds and 500,000 nanoseconds give 2,000,500.
uint64_t ThreadCpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return uint64_t(t.tv_sec) * 1'000'000 + uint64_t(t.tv_nsec) / 1000;
}

// Waiting for the clock sleeps, and each tick ends its sleep: the thread takes a small part of the
// ticks' time in processor time (which a loaded machine does not inflate).
TEST_F(ClockPollTest, WaitingForTheClockSleepsUntilEachTick) {
    constexpr uint32_t kTicks = 30;
    const HostSleeps before = HostSleepCounts();
    const uint64_t cpu = ThreadCpuMicroseconds();
    const uint32_t target = TickCount + kTicks;
    WaitUntilTick(int32_t(target));
    const uint64_t used = ThreadCpuMicroseconds() - cpu;
    EXPECT_GE(TickCount, target);
    // A tick lasts 10,000 microseconds, so 30 ticks allow 300,000 and the limit is a quarter of
    // that, 75,000. A wait that spun instead of sleeping would use far more.
    EXPECT_LT(used, kTicks * 10'000 / 4) << "microseconds of processor time";
    EXPECT_GT(HostSleepCounts().slept, before.slept);
    EXPECT_EQ(HostSleepCounts().atLimit, before.atLimit);
}

// Never a sleep while something is due: a message waiting, or a tick since the last look.
TEST_F(ClockPollTest, NoSleepWhenAMessageOrATickIsDue) {
    const HostSleeps before = HostSleepCounts();
    // Deals with whatever is already pending, so that the posted message is what keeps the next
    // call from sleeping.
    Poll();
    PostMessage(WinGetWindow(), WM_USER, 0, 0);
    SleepUntilMessageOrTick();
    EXPECT_EQ(HostSleepCounts().slept, before.slept);
    Poll();
    // Read after Poll, so once TickCount differs, a tick has certainly come since the last look.
    // The loop itself never looks for messages, which would use that tick up.
    const uint32_t seen = TickCount;
    while (TickCount == seen) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    SleepUntilMessageOrTick();
    EXPECT_EQ(HostSleepCounts().slept, before.slept);
    // A hand-driven timer moves only at a look for messages: it never sleeps.
    HostSetManualTimer(true);
    SleepUntilMessageOrTick();
    EXPECT_EQ(HostSleepCounts().slept, before.slept);
}

TEST(PollSetup, NeedsTheTimerAndChecksItsState) {
    ResetHostState();
    EXPECT_FATAL(InitPoll(), "InitPoll\\(\\): timer interrupt not initialised");
    EXPECT_FATAL(UninitPoll(), "UninitPoll\\(\\): not initialised");
    EXPECT_FATAL(AddPollFunction(Nothing, 1, 0), "AddPollFunction\\(\\): not initialised");
    EXPECT_FATAL(RemovePollFunction(0), "RemovePollFunction\\(\\): not initialised");
    // The first InitPoll succeeds because the timer now runs; the second is the fatal one.
    EXPECT_FATAL(
        {
            InitTimerInterrupt();
            InitPoll();
            InitPoll();
        },
        "InitPoll\\(\\): already initialised");
}

TEST(Timer, StartStopAndMisuse) {
    ResetHostState();
    DebugLevel = 1;
    std::string out = CaptureOutput([] {
        InitTimerInterrupt();
        EXPECT_EQ(IsTimerRunning(), 1);
        uint32_t before = TickCount;
        HostFireTimer(3);
        EXPECT_EQ(TickCount, before + 3);
        ClearTimerInterrupt();
        EXPECT_EQ(IsTimerRunning(), 0);
    });
    // The whole output is compared, so firing ticks must print nothing at this level.
    EXPECT_EQ(out, "InitTimerInterrupt(): initialising timer...\nInitTimerInterrupt(): initialised\n"
                   "ClearTimerInterrupt(): cleared\n");
    DebugLevel = 0;
    EXPECT_FATAL(ClearTimerInterrupt(),
                 "Error: ClearTimerInterrupt\\(\\): Cannot stop timer interrupt if not running");
    EXPECT_FATAL(
        {
            InitTimerInterrupt();
            InitTimerInterrupt();
        },
        "Error: InitTimerInterrupt\\(\\): Cannot set timer interrupt if already running");
}

TEST(CpuInfo, MeasuresOnTheRealTimerAndNeedsIt) {
    ResetHostState();
    EXPECT_FATAL(CPUSpeedTest(),
                 "Abort error: CPUSpeedTest\\(\\): timer interrupt not initialised\n\\(File: cpuinfo");
    // The speed is measured against real time, so the timer has to run by itself here. The
    // hand-driven mode is put back once the timer is cleared, for the tests that follow.
    HostSetManualTimer(false);
    InitTimerInterrupt();
    DebugLevel = 40;
    int16_t mhz = 0;
    std::string out = CaptureOutput([&] { mhz = CPUSpeedTest(); });
    DebugLevel = 0;
    ClearTimerInterrupt();
    HostSetManualTimer(true);
    EXPECT_GT(mhz, 0);
    EXPECT_EQ(out, "CPUSpeedTest(): CPU speed approx " + std::to_string(mhz) + "MHz Pentium\n");
}

} // namespace
