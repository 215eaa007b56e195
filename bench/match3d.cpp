// The 3D match headless over two clubs of a small world: one simulation step with the 22 starters in
// the empty state (target: under 2 microseconds median), an open-play step with both outfields in play
// and the keepers held still (target: 12 microseconds median), one marking step (6 us), and loading the 159
// motion-capture clips from the built game's pak sets (target: under 30 milliseconds); recording a step
// into the replay ring, and the crowd's step with its envelopes on the hand-run mixer's eight channels
// (target: 2 microseconds).
#include <benchmark/benchmark.h>

#include "formats/gamesets.h"
#include "host/hostcontrol.h"
#include "mq/sim/frameloop.h"
#include "mq/sim/marking.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/replay.h"
#include "mq/view/mocap.h"
#include "mq/view/sound.h"
#include "platform/poll.h"
#include "platform/random.h"
#include "platform/sounddrv.h"
#include "platform/timerint.h"
#include "platform/winlib.h"
#include "support/match3d.h"

namespace {

// Building the world polls, which wants the main window.
void OpenBenchMatch() {
    static bool windowUp = false;
    if (!windowUp) WinInit(HostInstance(), "Tarrowby bench", WIN_FLAG_WINDOWED);
    windowUp = true;
    OpenMatch3D();
}

void BM_SimulationStep(benchmark::State& state) {
    OpenBenchMatch();
    PlaceForOpenPlay();
    for (auto _ : state) SimulationStep();
    CloseMatch3D();
}
BENCHMARK(BM_SimulationStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Stretches of 300 steps from the same kick-off, the generator put back each time: the first 300 steps
// of this seed's open play meet no state that is not built yet.
void BM_OpenPlayStep(benchmark::State& state) {
    OpenBenchMatch();
    KickOffForOpenPlay();
    const auto figures = MatchPlayer;
    const MatchStateRecord match = MatchState;
    const uint32_t generator = random_detail::gameState;
    int steps = 0;
    for (auto _ : state) {
        if (++steps == 300) {
            state.PauseTiming();
            MatchPlayer = figures;
            MatchState = match;
            random_detail::gameState = generator;
            steps = 0;
            state.ResumeTiming();
        }
        SimulationStep();
    }
    CloseMatch3D();
}
BENCHMARK(BM_OpenPlayStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MarkingUpdate(benchmark::State& state) {
    OpenBenchMatch();
    KickOffForOpenPlay();
    for (int k = 0; k < 100; ++k) SimulationStep();
    MatchState.MatchPhase = 0;
    for (auto _ : state) MarkingUpdate();
    CloseMatch3D();
}
BENCHMARK(BM_MarkingUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReplayRecord(benchmark::State& state) {
    OpenBenchMatch();
    KickOffForOpenPlay();
    for (int k = 0; k < 100; ++k) SimulationStep();
    for (auto _ : state) {
        ReplayRecord();
        benchmark::ClobberMemory();
    }
    CloseMatch3D();
}
BENCHMARK(BM_ReplayRecord)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The beds and an extra fading in and out on their channels, the ball moving across the pitch.
void BM_UpdateCrowd(benchmark::State& state) {
    OpenBenchMatch();
    HostSetAudioMode(HostAudioMode::Manual);
    HostSetManualTimer(true);
    InitTimerInterrupt();
    InitPoll();
    InitGameSoundBanks();
    SndSetActiveChannels(kMatchSoundChannels);
    StartMatchSound();
    KickOffForOpenPlay();
    int step = 0;
    for (auto _ : state) {
        if ((++step & 1023) == 0) {
            state.PauseTiming();
            MatchPlayer[kBallFigure].X = static_cast<int16_t>(156 + (step >> 4) % 1280);
            MatchPlayer[kBallFigure].Y = static_cast<int16_t>(122 + (step >> 3) % 1920);
            HostFireTimer(20);
            state.ResumeTiming();
        }
        UpdateCrowd();
    }
    StopMatchSound();
    SndClearActiveChannels();
    UninitGameSoundBanks();
    SndUninit();
    UninitPoll();
    ClearTimerInterrupt();
    CloseMatch3D();
}
BENCHMARK(BM_UpdateCrowd)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
