// The 3D match headless over two clubs of a small world: one simulation step with the 22 starters in
// the empty state (target: under 2 microseconds median), an open-play step with both outfields in play
// and the keepers held still (targets: median 12 and 99th percentile 100 microseconds a step), the
// same with the keepers and the officials at work (median 20 us), one marking step (6 us), and loading the
// 159 motion-capture clips from the built game's pak sets (target: under 30 milliseconds); recording a step
// into the replay ring, and the crowd's step with its envelopes on the hand-run mixer's eight channels
// (target: 2 microseconds); a whole match of five-minute halves played by RunEnterGame (target: 1.5 seconds),
// with the median and 99th percentile of its steps (20 and 100 microseconds), and RunEnterGame's set-up up to
// its first step (100 milliseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "formats/gamesets.h"
#include "host/hostcontrol.h"
#include "mq/sim/entergame.h"
#include "mq/sim/frameloop.h"
#include "mq/sim/marking.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mq/sim/replay.h"
#include "mq/view/matchview.h"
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
void BenchWindow() {
    static bool windowUp = false;
    if (!windowUp) WinInit(HostInstance(), "Tarrowby bench", WIN_FLAG_WINDOWED);
    windowUp = true;
}

void OpenBenchMatch() {
    BenchWindow();
    OpenMatch3D();
}

void BM_SimulationStep(benchmark::State& state) {
    OpenBenchMatch();
    PlaceForOpenPlay();
    for (auto _ : state) SimulationStep();
    CloseMatch3D();
}
BENCHMARK(BM_SimulationStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

// Open play only: stretches of at most 300 steps from the same kick-off, the generator put back each
// time so that each stretch plays the same, and a stretch cut short as soon as play stops (a foul, the
// ball out, a goal), so that no restart's set-up is timed. Each step is timed alone; the counters give
// the median and the 99th percentile of the steps and how often a stretch was cut short.
void OpenPlaySteps(benchmark::State& state, bool keepers) {
    OpenBenchMatch();
    KickOffForOpenPlay();
    if (keepers) {
        SetPlayerState(0, kStateKeeperReady);
        SetPlayerState(kSquadFigures, kStateKeeperReady);
    }
    const auto figures = MatchPlayer;
    const MatchStateRecord match = MatchState;
    const uint32_t generator = random_detail::gameState;
    std::vector<double> times;
    int steps = 0;
    int stopped = 0;
    for (auto _ : state) {
        if (steps == 300 || MatchState.MatchPhase != 0) {
            if (steps != 300) ++stopped;
            MatchPlayer = figures;
            MatchState = match;
            random_detail::gameState = generator;
            steps = 0;
        }
        const auto before = std::chrono::steady_clock::now();
        SimulationStep();
        const auto after = std::chrono::steady_clock::now();
        ++steps;
        const double seconds = std::chrono::duration<double>(after - before).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1e6);
    }
    state.counters["step_median_us"] = Percentile(times, 0.5);
    state.counters["step_p99_us"] = Percentile(times, 0.99);
    state.counters["stretches_cut"] = stopped;
    CloseMatch3D();
}

void BM_OpenPlayStep(benchmark::State& state) {
    OpenPlaySteps(state, false);
}
BENCHMARK(BM_OpenPlayStep)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The keepers in their positioning and saves and the officials following play.
void BM_OpenPlayStepWithKeepersAndOfficials(benchmark::State& state) {
    OpenPlaySteps(state, true);
}
BENCHMARK(BM_OpenPlayStepWithKeepersAndOfficials)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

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

// The times between the frames of a match the headless presentation hands over, each a step.
struct StepClock {
    std::vector<double> steps; // microseconds
    std::chrono::steady_clock::time_point last{};
    std::chrono::steady_clock::time_point start{};
    double firstStep = 0; // milliseconds from the start to the first frame
    bool stopAtFirst = false;
};
StepClock g_clock;

void ClockFrame() {
    const auto now = std::chrono::steady_clock::now();
    if (g_clock.firstStep == 0) {
        g_clock.firstStep = std::chrono::duration<double, std::milli>(now - g_clock.start).count();
    } else {
        g_clock.steps.push_back(std::chrono::duration<double, std::micro>(now - g_clock.last).count());
    }
    g_clock.last = now;
    if (g_clock.stopAtFirst) MatchState.PeriodOver = 1;
}

void UseClockedPresentation() {
    PresentationTable t = HeadlessPresentation();
    t.PaceAndShowFrame = ClockFrame;
    SetPresentation(t);
}

// A whole match of the record's five-minute halves, each iteration from its set-up to its tear-down;
// the steps of the last one measured.
void BM_HeadlessMatch(benchmark::State& state) {
    BenchWindow();
    PrepareMatch3D();
    uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        SeedGameRandom(seed++);
        g_clock = StepClock{};
        UseClockedPresentation();
        g_clock.start = std::chrono::steady_clock::now();
        state.ResumeTiming();
        RunEnterGame();
    }
    state.counters["steps"] = static_cast<double>(g_clock.steps.size() + 1);
    state.counters["step_median_us"] = Percentile(g_clock.steps, 0.5);
    state.counters["step_p99_us"] = Percentile(g_clock.steps, 0.99);
    ClosePreparedMatch3D();
}
BENCHMARK(BM_HeadlessMatch)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// RunEnterGame from its call to the first step handed to the view (the clips loaded, the match and its
// first period set up); each period then ends at its first frame.
void BM_RunEnterGameToTheFirstStep(benchmark::State& state) {
    BenchWindow();
    PrepareMatch3D();
    for (auto _ : state) {
        g_clock = StepClock{};
        g_clock.stopAtFirst = true;
        UseClockedPresentation();
        g_clock.start = std::chrono::steady_clock::now();
        RunEnterGame();
        state.SetIterationTime(g_clock.firstStep / 1000.0);
    }
    ClosePreparedMatch3D();
}
BENCHMARK(BM_RunEnterGameToTheFirstStep)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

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
