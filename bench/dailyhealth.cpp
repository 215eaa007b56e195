// The daily fatigue and illness of every player and the healing of the injury list, as a day of a
// nation-0 game runs them (Poll included, once a player), on the list as two months of play left it.
// Target: under 0.3 ms a day on one core.
#include <benchmark/benchmark.h>

#include "database/player.h"
#include "database/smalltables.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "season/injuries.h"

namespace {

void BM_DailyHealthNation0(benchmark::State& state) {
    // Once for the program: the benchmark may call this function several times.
    static bool started = false;
    static auto players = PlayerRecords;
    static auto injuries = InjuryRecords;
    if (!started) {
        HeadlessStartUp(TB_GAME_DIR);
        HeadlessNewGame(0, 1);
        HeadlessStartOfPlay();
        for (int day = 0; day < 60; ++day) HeadlessPlayDay();
        players = PlayerRecords;
        injuries = InjuryRecords;
    }
    started = true;
    int64_t patients = 0;
    for (auto _ : state) {
        // Every day starts from the same list, so that the days measured are alike.
        state.PauseTiming();
        PlayerRecords = players;
        RebuildPlayerClubShadow();
        InjuryRecords = injuries;
        state.ResumeTiming();
        DailyFatigueAndIllness();
        HealInjuries();
    }
    for (int16_t slot = 0; slot < kInjurySlots; ++slot) patients += GetPatientPlayer(slot) != kFreeSlot;
    state.counters["players"] = FullPlayerCount;
    state.counters["patients"] = static_cast<double>(patients);
}
BENCHMARK(BM_DailyHealthNation0)->Unit(benchmark::kMicrosecond);

} // namespace
