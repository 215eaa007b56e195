// Highlights-only play at its fastest, 25x (1250 steps a second, so 0.8 ms a step): one simulation step
// of open play with its share of the analysis screen, which at that speed draws at most once in 63
// passes when the loop lags (target: 0.8 ms a step); and the analysis screen alone.
#include <benchmark/benchmark.h>

#include "database/handover.h"
#include "host/hostcontrol.h"
#include "mq/sim/frameloop.h"
#include "mq/sim/matchstate.h"
#include "mq/view/highlite.h"
#include "mq/view/pcmisc.h"
#include "platform/blit.h"
#include "platform/winlib.h"
#include "support/match3d.h"

namespace {

// The match set up headless with the analysis screen's palette, tables, zones and a 640 x 480 view.
class AnalysisScreen {
public:
    AnalysisScreen() {
        static bool windowUp = false;
        if (!windowUp) WinInit(HostInstance(), "Tarrowby bench", WIN_FLAG_WINDOWED);
        windowUp = true;
        OpenMatch3D();
        KickOffForOpenPlay();
        GetEnterGameInfo()[kInfoHighlightsOnly] = 1;
        SetupGamePalette();
        BuildColourTables();
        SetLutSet(1);
        ViewWidth = 640;
        ViewHeight = 480;
        CreateBuffer(&ViewBitmap, int16_t(640 + 2 * kGuardBand), int16_t(480 + 2 * kGuardBand));
        SetViewScales();
        InitHighLights();
        AnalysisOptions.SpeedIndex = 6;
        AnalysisOptions.PlayerSelected[0][6] = 1;
        // A ring of recorded steps for the traces.
        for (int k = 0; k < 750; ++k) SimulationStep();
    }
    ~AnalysisScreen() {
        DestroyBuffer(&ViewBitmap);
        FirstDestroyGameEnvironment();
        CloseMatch3D();
        ResetHighlightStatics();
    }
};

void BM_HighlightsStep25x(benchmark::State& state) {
    AnalysisScreen screen;
    const int share = CurrentSpeed() / 20 + 1;
    int pass = 0;
    for (auto _ : state) {
        if (MatchState.MatchPhase != 0) KickOffForOpenPlay();
        SimulationStep();
        if (++pass == share) {
            pass = 0;
            CreateHighlightDisplay();
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HighlightsStep25x)->Unit(benchmark::kMicrosecond);

void BM_AnalysisScreen(benchmark::State& state) {
    AnalysisScreen screen;
    for (auto _ : state) {
        CreateHighlightDisplay();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AnalysisScreen)->Unit(benchmark::kMicrosecond);

} // namespace
