// The turn of the season of nation 0: NewSeason alone, from its start to its end, after a whole season
// played headless as the front end plays it (outside the timing). Target: under 50 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "database/gamedate.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "season/calendar.h"

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point g_newSeasonStart;

void WatchForNewSeason(const char* process, int16_t) {
    if (std::strcmp(process, "NewSeason") == 0) g_newSeasonStart = Clock::now();
}

void BM_NewSeasonNation0(benchmark::State& state) {
    static bool started = false;
    if (!started) HeadlessStartUp(TB_GAME_DIR);
    started = true;
    uint32_t seed = 1;
    for (auto _ : state) {
        HeadlessNewGame(0, seed++);
        HeadlessStartOfPlay();
        while (SeasonCalendar.DayNo < LastDayOfSeason()) HeadlessPlayDay();
        HeadlessPlayTodaysMatches();
        // NewSeason is the last thing the day's advance does.
        SetDayProcessHook(WatchForNewSeason);
        AdvanceOneDay();
        const Clock::time_point end = Clock::now();
        SetDayProcessHook(nullptr);
        state.SetIterationTime(std::chrono::duration<double>(end - g_newSeasonStart).count());
        benchmark::DoNotOptimize(SeasonCalendar.SeasonNumber);
    }
}
BENCHMARK(BM_NewSeasonNation0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
