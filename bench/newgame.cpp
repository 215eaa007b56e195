// A new game of nation 0 from the game folder's data files: the whole new-game sequence, creation of
// every player among it. Target: under 50 ms on one core.
#include <benchmark/benchmark.h>

#include "database/gamedate.h"
#include "headless/environment.h"
#include "platform/random.h"
#include "query/seasonentry.h"

namespace {

void BM_NewGameSetupNation0(benchmark::State& state) {
    // Once for the program: the benchmark may call this function several times.
    static bool started = false;
    if (!started) HeadlessStartUp(TB_GAME_DIR);
    started = true;
    SeedGameRandom(1);
    for (auto _ : state) {
        SeasonCalendar.PlayedNation = 0;
        TBX_NewGameSetup();
    }
}
BENCHMARK(BM_NewGameSetupNation0)->Unit(benchmark::kMillisecond);

} // namespace
