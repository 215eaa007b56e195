// A whole season of nation 0 played headless as the front end plays it: every fixture through the match
// day and the quiet match simulator, then the day's step, from the start of play to the same day a year
// on. The new game is made outside the timing. Target: under 1 second.
#include <benchmark/benchmark.h>

#include "headless/environment.h"
#include "headless/frontend.h"
#include "season/calendar.h"

namespace {

constexpr int kSeasonDays = 365;

void BM_WholeSeasonNation0(benchmark::State& state) {
    // Once for the program: the benchmark may call this function several times.
    static bool started = false;
    if (!started) HeadlessStartUp(TB_GAME_DIR);
    started = true;
    uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessNewGame(0, seed++);
        HeadlessStartOfPlay();
        state.ResumeTiming();
        for (int day = 0; day < kSeasonDays; ++day) HeadlessPlayDay();
        benchmark::DoNotOptimize(SeasonCalendar.SeasonNumber);
    }
}
BENCHMARK(BM_WholeSeasonNation0)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
