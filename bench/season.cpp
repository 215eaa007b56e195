// A whole season of nation 0 played headless as the front end plays it: every fixture through the match
// day and the quiet match simulator, then the day's step, for a year. The first season runs from the
// start of play of a new game; the twentieth from the turn into it of a game played there and saved,
// which is loaded outside the timing. Targets: the first season under 1 second, the twentieth within
// 1.5 times the first.
#include <benchmark/benchmark.h>

#include "database/gamedate.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "host/files.h"
#include "host/hostcontrol.h"
#include "platform/random.h"
#include "query/savegame.h"
#include "savesapart.h"

namespace {

constexpr int kSeasonDays = 365;
constexpr int16_t kLateSeason = 19; // the twentieth, counted from 0
constexpr int16_t kLateSlot = 20;

// Started once for the program.
struct Game : SavesApart {};

Game& TheGame() {
    static Game game;
    return game;
}

void BM_WholeSeasonNation0(benchmark::State& state) {
    TheGame();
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

void BM_TwentiethSeasonNation0(benchmark::State& state) {
    TheGame();
    static bool saved = false;
    if (!saved) {
        HeadlessNewGame(0, 1);
        HeadlessStartOfPlay();
        while (SeasonCalendar.SeasonNumber < kLateSeason) HeadlessPlayDay();
        if (SaveGame(kLateSlot) != kFileOk) state.SkipWithError("the twentieth season could not be saved");
        saved = true;
    }
    uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        if (LoadGame(kLateSlot) != kFileOk) state.SkipWithError("the twentieth season could not be loaded");
        SeedGameRandom(seed++);
        state.ResumeTiming();
        for (int day = 0; day < kSeasonDays; ++day) HeadlessPlayDay();
        benchmark::DoNotOptimize(SeasonCalendar.SeasonNumber);
    }
}
BENCHMARK(BM_TwentiethSeasonNation0)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
