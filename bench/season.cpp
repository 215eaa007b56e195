// A whole season of nation 0 played headless as the front end plays it: every fixture through the match
// day and the quiet match simulator, then the day's step, for a year. The first season runs from the
// start of play of a new game; the twentieth and the fiftieth from the turn into them of a game played
// there and saved, which is loaded outside the timing. Targets: the first season under 1 second, the
// twentieth and the fiftieth within 1.5 times the first.
#include <benchmark/benchmark.h>

#include <array>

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
constexpr int16_t kTwentiethSeason = 19; // counted from 0
constexpr int16_t kTwentiethSlot = 20;
constexpr int16_t kFiftiethSeason = 49;
constexpr int16_t kFiftiethSlot = 21;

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

// A season played from the save of a game of nation 0 (seed 1) played into it: the save is made once.
void LateSeason(benchmark::State& state, int16_t season, int16_t slot) {
    TheGame();
    static std::array<bool, 2> saved{};
    bool& done = saved[season == kTwentiethSeason ? 0 : 1];
    if (!done) {
        HeadlessNewGame(0, 1);
        HeadlessStartOfPlay();
        while (SeasonCalendar.SeasonNumber < season) HeadlessPlayDay();
        if (SaveGame(slot) != kFileOk) state.SkipWithError("the late season could not be saved");
        done = true;
    }
    uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        if (LoadGame(slot) != kFileOk) state.SkipWithError("the late season could not be loaded");
        SeedGameRandom(seed++);
        state.ResumeTiming();
        for (int day = 0; day < kSeasonDays; ++day) HeadlessPlayDay();
        benchmark::DoNotOptimize(SeasonCalendar.SeasonNumber);
    }
}

void BM_TwentiethSeasonNation0(benchmark::State& state) {
    LateSeason(state, kTwentiethSeason, kTwentiethSlot);
}
BENCHMARK(BM_TwentiethSeasonNation0)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FiftiethSeasonNation0(benchmark::State& state) {
    LateSeason(state, kFiftiethSeason, kFiftiethSlot);
}
BENCHMARK(BM_FiftiethSeasonNation0)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
