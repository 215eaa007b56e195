// The valuation of every player of a nation-0 new game made from the nation's files: the board's value
// (target: under 2 ms for all of them on one core) and the market value beside it, which also weighs
// the contract against the Greed of each club's manager.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "database/gamedate.h"
#include "database/player.h"
#include "headless/environment.h"
#include "platform/random.h"
#include "query/seasonentry.h"
#include "season/valuation.h"

namespace {

void NewGameOnce() {
    static bool made = false;
    if (made) return;
    made = true;
    HeadlessStartUp(TB_GAME_DIR);
    SeedGameRandom(1);
    SeasonCalendar.PlayedNation = 0;
    TBX_NewGameSetup();
}

void BM_ValueEveryPlayer(benchmark::State& state) {
    NewGameOnce();
    for (auto _ : state) {
        int64_t total = 0;
        for (int32_t p = 0; p < PlayerTotal; ++p) total += GetPlayerValue(static_cast<int16_t>(p));
        benchmark::DoNotOptimize(total);
    }
    state.counters["players"] = PlayerTotal;
}
BENCHMARK(BM_ValueEveryPlayer)->Unit(benchmark::kMillisecond);

void BM_MarketValueEveryPlayer(benchmark::State& state) {
    NewGameOnce();
    for (auto _ : state) {
        int64_t total = 0;
        for (int32_t p = 0; p < PlayerTotal; ++p) total += GetPlayerMarketValue(static_cast<int16_t>(p));
        benchmark::DoNotOptimize(total);
    }
    state.counters["players"] = PlayerTotal;
}
BENCHMARK(BM_MarketValueEveryPlayer)->Unit(benchmark::kMillisecond);

} // namespace
