// The empty stadium drawn by the 3D view from the automatic views 5 .. 8 (grass, markings, horizon,
// stands, goals and flags): targets 2 ms a frame at 640x480 and 6 ms at 1280x1024; and building the
// world (models, textures, grass, markings, the figures' clips): target 150 ms. The same frame with the
// overlays (information bar, score box, clock and a caption of another match): 3 ms at 640x480.
#include <benchmark/benchmark.h>

#include <cstring>

#include "database/handover.h"
#include "formats/gamesets.h"
#include "host/hostcontrol.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/presentation.h"
#include "mq/view/camera.h"
#include "mq/view/captions.h"
#include "mq/view/objects.h"
#include "mq/view/pcmisc.h"
#include "mq/view/stadium.h"
#include "mq/view/textures.h"
#include "platform/blit.h"
#include "platform/bytes.h"
#include "platform/winlib.h"
#include "predict/predict.h"
#include "predict/scoreflash.h"
#include "predict/ticker.h"

namespace {

class World {
public:
    World(int w, int h, bool build = true) {
        HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
        WinInit(HostInstance(), "Tarrowby bench", 0);
        OpenGamePakSets(TB_GAME_DIR);
        SetupGamePalette();
        uint8_t* info = GetEnterGameInfo();
        for (int j = 0; j < 4; ++j) PutU16LE(info + kInfoStadiumLevel + 2 * j, uint16_t(4 + j % 2));
        ResetMatchStatics();
        MatchPlayer[kBallFigure].X = 796;
        MatchPlayer[kBallFigure].Y = 1082;
        MatchState.CameraFigure = kBallFigure;
        ViewWidth = w;
        ViewHeight = h;
        CreateBuffer(&ViewBitmap, int16_t(w + 2 * kGuardBand), int16_t(h + 2 * kGuardBand));
        SetViewScales();
        if (build) Build();
    }
    void Build() {
        TEXT_ClearTextures();
        NORMTEXT_Clear();
        Create3DWorld();
        built_ = true;
    }
    void Tear() {
        Free3DWorld();
        TEXT_FreeTextures();
        built_ = false;
    }
    ~World() {
        if (built_) Tear();
        DestroyBuffer(&ViewBitmap);
        FirstDestroyGameEnvironment();
        CloseGamePakSets();
        WinUninit();
        HostResetMessageQueue();
    }

private:
    bool built_ = false;
};

void DrawView(benchmark::State& state, int w, int h) {
    World world(w, h);
    InitCameraView();
    SetCameraViewNumber(uint16_t(state.range(0)));
    for (int k = 0; k < 100; ++k) UpdateCamera();
    const ObjectType types[] = {StadiumObjectType(), {nullptr, nullptr, nullptr, nullptr}};
    for (auto _ : state) {
        DrawStadium();
        ObjectDisplay(types);
        benchmark::ClobberMemory();
    }
}

void BM_EmptyStadium640(benchmark::State& state) {
    DrawView(state, 640, 480);
}
void BM_EmptyStadium1280(benchmark::State& state) {
    DrawView(state, 1280, 1024);
}
BENCHMARK(BM_EmptyStadium640)->DenseRange(5, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyStadium1280)->DenseRange(5, 8)->Unit(benchmark::kMillisecond);

void BM_Create3DWorld(benchmark::State& state) {
    World world(640, 480, false);
    for (auto _ : state) {
        world.Build();
        state.PauseTiming();
        world.Tear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Create3DWorld)->Unit(benchmark::kMillisecond);

// The frame of view 5 with everything written over it: the bar down, the score, the clock and a
// caption of the day's other matches.
void BM_StadiumWithOverlays640(benchmark::State& state) {
    World world(640, 480);
    uint8_t* info = GetEnterGameInfo();
    for (int side = 0; side < 2; ++side) {
        uint8_t* name = GetTeamInfo(info, side) + kTeamName;
        std::memset(name, 0, kTeamNameSize);
        std::memcpy(name, side == 0 ? "Alderwarren City" : "Brackwell United", 16);
    }
    BuildColourTables();
    InitCameraView();
    SetCameraViewNumber(5);
    for (int k = 0; k < 100; ++k) UpdateCamera();
    MatchState.ClockRunning = 1;
    MatchState.PeriodLength = 15000;
    MatchState.PeriodClock = 7000;
    ScoreFlashCount = 1;
    ScoreFlashRecord& r = ScoreFlashes[0];
    r.fill(0);
    WriteBits(r.data(), ScoreFlashBits::Kind, 1);
    WriteBits(r.data(), ScoreFlashBits::Club, 3);
    WriteBits(r.data(), ScoreFlashBits::Goals, 2);
    WriteBits(r.data(), ScoreFlashBits::Minute, 10);
    WriteBits(r.data(), ScoreFlashBits::OtherClub, 4);
    ResetScoreFlashCaptions();
    StepScoreFlashCaptions();
    CaptionEndTick = INT32_MAX;
    InfoBar(INFOBAR_GOAL, 2, 0);
    for (int k = 0; k < 49; ++k) SlideInfoBar();
    const ObjectType types[] = {StadiumObjectType(), {nullptr, nullptr, nullptr, nullptr}};
    for (auto _ : state) {
        DrawStadium();
        ObjectDisplay(types);
        DrawInfoBar();
        DrawScoreBox();
        DrawMatchClock();
        DisplayEvent2(CaptionIndex);
        benchmark::ClobberMemory();
    }
    EndScoreFlashCaption();
    ScoreFlashCount = 0;
}
BENCHMARK(BM_StadiumWithOverlays640)->Unit(benchmark::kMillisecond);

} // namespace
