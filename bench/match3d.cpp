// The 3D match headless over two clubs of a small world: one simulation step with the 22 starters in
// the empty state (target: under 2 microseconds median), and loading the 159 motion-capture clips from
// the built game's pak sets (target: under 30 milliseconds).
#include <benchmark/benchmark.h>

#include "formats/gamesets.h"
#include "host/hostcontrol.h"
#include "mq/sim/frameloop.h"
#include "mq/view/mocap.h"
#include "platform/winlib.h"
#include "support/match3d.h"

namespace {

void BM_SimulationStep(benchmark::State& state) {
    // Building the world polls, which wants the main window.
    static bool windowUp = false;
    if (!windowUp) WinInit(HostInstance(), "Tarrowby bench", WIN_FLAG_WINDOWED);
    windowUp = true;
    OpenMatch3D();
    PlaceForOpenPlay();
    for (auto _ : state) SimulationStep();
    CloseMatch3D();
}
BENCHMARK(BM_SimulationStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadMocapClips(benchmark::State& state) {
    OpenGamePakSets(TB_GAME_DIR);
    for (auto _ : state) {
        LoadMocapClips();
        FreeMocapClips();
    }
    CloseGamePakSets();
}
BENCHMARK(BM_LoadMocapClips)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
