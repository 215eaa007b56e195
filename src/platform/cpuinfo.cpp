/*
 * Counts sine calculations over 100 timer ticks and scales the count to an MHz estimate; the timer
 * interrupt must already be running.
 */
#include "platform/cpuinfo.h"

#include <cmath>

#include "platform/debug.h"
#include "platform/timerint.h"

namespace {
constexpr const char kModule[] = "cpuinfo";
constexpr int kIterationsPerMHz = 11500;
} // namespace

int16_t CPUSpeedTest() {
    if (!IsTimerRunning()) ABORT(kModule, "CPUSpeedTest(): timer interrupt not initialised");
    // Being volatile, x has to be stored on each pass, so the compiler cannot drop the loop's
    // work.
    volatile double x = 3.1415926535927;
    const double y = 0.98723523524623;
    uint32_t start = TickCount;
    while (TickCount - start < 25) {
    }
    uint32_t t = TickCount;
    long iterations = 0;
    while (TickCount - t < 100) {
        x = std::sin(x * y) + 1.2e-20;
        ++iterations;
    }
    long mhz = iterations / kIterationsPerMHz;
    if (mhz > INT16_MAX) mhz = INT16_MAX;
    Log(40, "CPUSpeedTest(): CPU speed approx %dMHz Pentium\n", int(mhz));
    return int16_t(mhz);
}
