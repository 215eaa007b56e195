// A whole quiet match of two clubs of a small world, built once: its set-up, two halves of play, the
// totals and the report, each iteration a new match of the generator running on. Target: under 50
// microseconds median, met on a quiet core only (about 43 us there, 364,000 instructions a match under
// callgrind): on a busy machine it runs in 50 to 60.
#include <benchmark/benchmark.h>

#include "database/tactics.h"
#include "formats/gamesets.h"
#include "headless/matchbuilder.h"
#include "host/hostcontrol.h"
#include "platform/random.h"
#include "platform/winlib.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/quietcontest.h"
#include "predict/quietrunning.h"
#include "support/tactics.h"
#include "support/world.h"

namespace {

// The periods call Poll, which wants the main window: brought up once for every benchmark of the run.
void MainWindowUp() {
    static bool windowUp = false;
    if (!windowUp) WinInit(HostInstance(), "Tarrowby bench", WIN_FLAG_WINDOWED);
    windowUp = true;
}

void BM_QuietMatch(benchmark::State& state) {
    MainWindowUp();
    ResetDatabaseState();
    // The match is built with the standard tactics of the data set.
    const StandardTacticsScope tactics;
    const World world = BuildWorld({.nation = 0, .divisions = 1, .seed = 7});
    const int16_t home = world.divisions[0][0];
    const int16_t away = world.divisions[0][1];
    BuildMatch(home, away);
    SeedGameRandom(1);
    for (auto _ : state) benchmark::DoNotOptimize(PlayMatch(home, away, 0, 0, 0, 0, 0));
}
BENCHMARK(BM_QuietMatch)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The step's end alone, in each form the processor runs (0 the records one by one, 1 four, 2 eight,
// 3 sixteen players at a time),
// on the records a played match leaves: the ball moved every other step, as it is about so often.
void BM_RunningWorkThenTiredness(benchmark::State& state) {
    const auto kernel = static_cast<RunningKernel>(state.range(0));
    if (!RunningKernelRuns(kernel)) {
        state.SkipWithError("this processor lacks the form");
        return;
    }
    MainWindowUp();
    ResetDatabaseState();
    const StandardTacticsScope tactics;
    const World world = BuildWorld({.nation = 0, .divisions = 1, .seed = 7});
    const int16_t home = world.divisions[0][0];
    const int16_t away = world.divisions[0][1];
    BuildMatch(home, away);
    SeedGameRandom(1);
    PlayMatch(home, away, 0, 0, 0, 0, 0);
    const RunningKernel was = RunningKernelInUse();
    UseRunningKernel(kernel);
    KeepRosters(true);
    int step = 0;
    for (auto _ : state) {
        AddRunningWorkThenTiredness((step & 1) != 0 ? 20 : 0);
        ++step;
    }
    KeepRosters(false);
    UseRunningKernel(was);
}
BENCHMARK(BM_RunningWorkThenTiredness)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One standard tactic read from the built game folder's pak sets, as each side of every match is.
// Target: under 5 microseconds median.
void BM_StandardTacticRead(benchmark::State& state) {
    OpenGamePakSets(TB_GAME_DIR);
    TacticRecord record{};
    int16_t n = 0;
    for (auto _ : state) {
        GetComputerTactics(record, n);
        benchmark::DoNotOptimize(record);
        n = static_cast<int16_t>((n + 37) % kStandardTactics);
    }
    CloseGamePakSets();
}
BENCHMARK(BM_StandardTacticRead)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
