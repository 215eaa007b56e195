// The 3D match's ball and movement over a match set up headless: one ball step with the 22 starters on
// the pitch (target: at most 1 microsecond), the reach prediction of a 99-step look-ahead (2 us), the
// landing of a lofted kick (3 us), one side's ranking by distance to the ball (2 us), and a direction
// and a polar vector (30 ns each).
#include <benchmark/benchmark.h>

#include "host/hostcontrol.h"
#include "mq/sim/ball.h"
#include "mq/sim/chasers.h"
#include "mq/sim/kicks.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "platform/winlib.h"
#include "support/match3d.h"

namespace {

void OpenBallMatch() {
    // Building the world polls, which wants the main window.
    static bool windowUp = false;
    if (!windowUp) WinInit(HostInstance(), "Tarrowby bench", WIN_FLAG_WINDOWED);
    windowUp = true;
    OpenMatch3D();
    PlaceForOpenPlay();
}

// A driven ball across the middle of the pitch, clear of the players' places.
void Drive() {
    KickBall(500, 1000, 0, 700000, 60000, 150000);
}

void BM_BallUpdate(benchmark::State& state) {
    OpenBallMatch();
    int steps = 0;
    for (auto _ : state) {
        if (steps++ % 64 == 0) Drive();
        BallUpdate();
        benchmark::DoNotOptimize(MatchState.BallX16);
    }
    CloseMatch3D();
}
BENCHMARK(BM_BallUpdate)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PredictBallReach(benchmark::State& state) {
    OpenBallMatch();
    // A lofted ball coming down past a figure far down the pitch: the search runs its whole look-ahead.
    KickBall(796, 600, 0, 0, 700000, 260000);
    MatchPlayer[5].Heading = 99;
    for (auto _ : state) {
        PredictBallReach(99, 796, 1900, 5, 0);
        benchmark::DoNotOptimize(MatchState.ReachSteps);
    }
    CloseMatch3D();
}
BENCHMARK(BM_PredictBallReach)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PredictLanding(benchmark::State& state) {
    OpenBallMatch();
    KickBall(796, 600, 0, 0, 600000, 300000);
    for (auto _ : state) {
        PredictLanding(100);
        benchmark::DoNotOptimize(MatchState.LandingY);
    }
    CloseMatch3D();
}
BENCHMARK(BM_PredictLanding)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RankByBallDistance(benchmark::State& state) {
    OpenBallMatch();
    Drive();
    for (auto _ : state) {
        RankByBallDistance();
        MatchState.FrameParity ^= 1;
        benchmark::DoNotOptimize(MatchState.Chaser);
    }
    CloseMatch3D();
}
BENCHMARK(BM_RankByBallDistance)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DirectionTo(benchmark::State& state) {
    int32_t x = 0;
    for (auto _ : state) {
        x = (x + 37) & 1023;
        benchmark::DoNotOptimize(DirectionTo(x, 700, 800, 1000));
    }
}
BENCHMARK(BM_DirectionTo)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PolarToXY(benchmark::State& state) {
    int32_t a = 0;
    for (auto _ : state) {
        a = (a + 37) & 255;
        PolarToXY(a, 140, 256);
        benchmark::DoNotOptimize(MatchState.VecSin);
    }
}
BENCHMARK(BM_PolarToXY)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
