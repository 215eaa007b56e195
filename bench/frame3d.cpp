// The 3D view's frames over a match in open play (the 22 starters, the officials and the ball, with
// their shadows), from the automatic views 5 .. 8: the frame drawn (target 3 ms at 640x480), drawn and
// shown (4 ms at 640x480, 10 ms at 1280x1024, 16 ms at 2048x1024: on a quiet core 1.0 to 2.0 ms and 3.8
// to 5.1 ms at the first two, 13 to 18 and 40 to 52 million instructions under callgrind, and up to 8
// ms at 1280x1024 on a machine loaded past its core count), and drawn with the overlays written
// over it (information bar, score box, clock and a caption of another match: 3 ms at 640x480); the
// stadium alone, without the figures (2 ms at 640x480, 6 ms at 1280x1024); the full view's match set-up,
// the world with its figures, kits and ball (300 ms), in the game's arena of each memory setting, with
// the arena's peak use over it; and a pass of an in-game menu over the frozen match (its drawing and one
// pointer sync, the view shown): target 2 ms at 640x480.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "database/handover.h"
#include "database/texts.h"
#include "formats/gamesets.h"
#include "headless/matchbuilder.h"
#include "host/files.h"
#include "host/hostcontrol.h"
#include "menus/matchlaunch.h"
#include "mq/sim/driver.h"
#include "mq/sim/frameloop.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/presentation.h"
#include "mq/view/camera.h"
#include "mq/view/captions.h"
#include "mq/view/ingame.h"
#include "mq/view/matchview.h"
#include "mq/view/objects.h"
#include "mq/view/pcmisc.h"
#include "mq/view/polyman.h"
#include "mq/view/stadium.h"
#include "mq/view/tbmenusys.h"
#include "mq/view/teamchanges.h"
#include "mq/view/textures.h"
#include "mqdata/kitdata.h"
#include "platform/blit.h"
#include "platform/bytes.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "platform/pakfile.h"
#include "platform/poll.h"
#include "platform/random.h"
#include "platform/sounddrv.h"
#include "platform/startup.h"
#include "platform/tbmenu.h"
#include "platform/timerint.h"
#include "platform/winlib.h"
#include "predict/predict.h"
#include "predict/scoreflash.h"
#include "predict/teamscreens.h"
#include "predict/ticker.h"
#include "support/database.h"
#include "support/match3d.h"
#include "support/matchscene.h"
#include "support/world.h"

namespace {

// A match stepped into open play under the headless table, then the full view set up over it.
class Scene {
public:
    Scene(int w, int h, bool display = true) {
        HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
        WinInit(HostInstance(), "Tarrowby bench", WIN_FLAG_WINDOWED);
        OpenMatch3D();
        KickOffForOpenPlay();
        StepMatch(250);
        GatherFigures();
        OpenMatchScene(w, h);
        if (!display) StopMatchScene();
    }
    static void Look(int view) {
        InitCameraView();
        SetCameraViewNumber(uint16_t(view));
        for (int k = 0; k < 200; ++k) UpdateCamera();
    }
    ~Scene() {
        CloseMatchScene();
        CloseMatch3D();
        WinUninit();
        HostResetMessageQueue();
    }
};

void Present() {
    ShowDBuffer((GfxScreenWidth() - ViewWidth) / 2, (GfxScreenHeight() - ViewHeight) / 2, ViewBitmap,
                kGuardBand, kGuardBand, ViewWidth, ViewHeight);
}

void DrawFrames(benchmark::State& state, int w, int h, bool present) {
    Scene scene(w, h);
    Scene::Look(int(state.range(0)));
    for (auto _ : state) {
        DrawMatchFrame();
        if (present) Present();
        benchmark::ClobberMemory();
    }
    int shown = 0;
    for (int f = 0; f <= kBallFigure; ++f) shown += FigureDepth(f) >= 0 ? 1 : 0;
    state.counters["figures_in_view"] = shown;
}

void BM_MatchFrame640(benchmark::State& state) {
    DrawFrames(state, 640, 480, false);
}
void BM_MatchFramePresented640(benchmark::State& state) {
    DrawFrames(state, 640, 480, true);
}
void BM_MatchFramePresented1280(benchmark::State& state) {
    DrawFrames(state, 1280, 1024, true);
}
void BM_MatchFramePresented2048(benchmark::State& state) {
    DrawFrames(state, 2048, 1024, true);
}
BENCHMARK(BM_MatchFrame640)->DenseRange(5, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchFramePresented640)->DenseRange(5, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchFramePresented1280)->DenseRange(5, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchFramePresented2048)->DenseRange(5, 8)->Unit(benchmark::kMillisecond);

void EmptyStadium(benchmark::State& state, int w, int h) {
    Scene scene(w, h);
    Scene::Look(int(state.range(0)));
    const ObjectType types[] = {StadiumObjectType(), {nullptr, nullptr, nullptr, nullptr}};
    for (auto _ : state) {
        DrawStadium();
        ObjectDisplay(types);
        benchmark::ClobberMemory();
    }
}
void BM_EmptyStadium640(benchmark::State& state) {
    EmptyStadium(state, 640, 480);
}
void BM_EmptyStadium1280(benchmark::State& state) {
    EmptyStadium(state, 1280, 1024);
}
BENCHMARK(BM_EmptyStadium640)->DenseRange(5, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyStadium1280)->DenseRange(5, 8)->Unit(benchmark::kMillisecond);

// The display's set-up in the arena of a memory setting, holding what the game holds there as a match
// starts (the pak index, the sound banks), for sides dressed in every face a look can ask for: every kit
// part has one size, so no pair of kits loads more texture bytes.
class ArenaScene {
public:
    ArenaScene(int32_t kb, int w, int h) {
        HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
        HostSetDrive('C', DRIVE_FIXED, TB_GAME_DIR);
        HostSetDrive('D', DRIVE_CDROM, std::string(TB_GAME_DIR) + "/disc");
        WinInit(HostInstance(), "Tarrowby bench", WIN_FLAG_WINDOWED);
        InitMemory(kb);
        PakFileInit();
        AddGamePakSets("D:\\");
        PakFileAddDone();
        OpenMatchPlatform();
        InitGameSoundBanks();
        ResetMatchStatics();
        std::memset(GetEnterGameInfo(), 0, kEnterGameInfoSize);
        DressViewRecord(GetEnterGameInfo(), 0, 1);
        FirstInitGameEnvironment();
        ResolutionIndex = FindGraphicMode(int16_t(w), int16_t(h), GFX_KIND_8BIT);
    }
    ~ArenaScene() {
        StopMatchScene();
        FirstDestroyGameEnvironment();
        UninitGameSoundBanks();
        CloseMatchPlatform();
        PakFileUninit();
        UninitMemory();
        WinUninit();
        HostResetMessageQueue();
    }
};

// The display's set-up as a match starts it: the mode, the colour tables, the world, the clips, every
// figure's kit textures, the figure models and the ball; 640x480 in the low setting's arena, 1280x1024
// in the high one's. The arena's peak counts what it held before the set-up too.
void BM_MatchSetUp(benchmark::State& state) {
    ArenaScene scene(int32_t(state.range(0)), int(state.range(1)), int(state.range(2)));
    uint32_t peak = 0, used = 0;
    for (auto _ : state) {
        ResetMemoryPeak();
        StartMatchScene();
        state.PauseTiming();
        used = std::max(used, GetMemorySize(3));
        StopMatchScene();
        peak = std::max(peak, MemoryPeakUse());
        state.ResumeTiming();
    }
    state.counters["arena_kb"] = double(MemoryArenaSize()) / 1024.0;
    state.counters["arena_peak_kb"] = double(peak) / 1024.0;
    state.counters["arena_used_kb"] = double(used) / 1024.0;
}
BENCHMARK(BM_MatchSetUp)
    ->Args({ARENA_KB_LOW, 640, 480})
    ->Args({ARENA_KB_HIGH, 1280, 1024})
    ->Unit(benchmark::kMillisecond);

// The match frame of view 5 with everything written over it: the bar down, the score, the clock and a
// caption of the day's other matches.
void BM_MatchFrameWithOverlays640(benchmark::State& state) {
    Scene scene(640, 480);
    Scene::Look(5);
    uint8_t* info = GetEnterGameInfo();
    for (int side = 0; side < 2; ++side) {
        uint8_t* name = GetTeamInfo(info, side) + kTeamName;
        std::memset(name, 0, kTeamNameSize);
        std::memcpy(name, side == 0 ? "Alderwarren City" : "Brackwell United", 16);
    }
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
    for (auto _ : state) {
        DrawMatchFrame();
        benchmark::ClobberMemory();
    }
    EndScoreFlashCaption();
    ScoreFlashCount = 0;
}
BENCHMARK(BM_MatchFrameWithOverlays640)->Unit(benchmark::kMillisecond);

// ---- In-game menus ----

// A match of the small world set up under the full presentation on the headless display, the menus'
// live-match calls in place, side A human-managed.
class MenuMatch {
public:
    MenuMatch() {
        HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
        WinInit(HostInstance(), "Tarrowby bench", WIN_FLAG_WINDOWED);
        OpenGamePakSets(TB_GAME_DIR);
        InitMouseDriver();
        GfxInit();
        InitTimerInterrupt();
        InitPoll();
        InitKeyboardInterrupt();
        ResetDatabaseState();
        for (int k = 0; k < kSurnameCount; ++k)
            std::snprintf(SurnameTable.data() + size_t(k) * kSurnameSize, kSurnameSize, "Sur%04d", k);
        const ::World world = BuildWorld({.nation = 0, .divisions = 1, .seed = 7});
        BuildMatch(world.divisions[0][0], world.divisions[0][1]);
        GetTeamInfo(GetEnterGameInfo(), 0)[kTeamHumanManaged] = 1;
        SeedGameRandom(1);
        SeedViewRandom(1);
        InstallInMatchMenus();
        UseFullPresentation();
        MatchSetUp();
        TakeMatchRules();
        MatchState.Period = 0;
        MatchState.OpeningSide = 0;
        PeriodSetUp();
        for (int k = 0; k < 300; ++k) {
            SimulationStep();
            UpdateFrameDisplay();
        }
        MenuTeam = 0;
        MenuAtStoppage = 1;
    }
    ~MenuMatch() {
        MatchTearDown();
        ResetDatabaseState();
        ClearKeyboardInterrupt();
        UninitPoll();
        ClearTimerInterrupt();
        if (IsGraphicMode()) RestoreGraphicMode();
        GfxUninit();
        UninitMouseDriver();
        CloseGamePakSets();
        WinUninit();
        HostResetMessageQueue();
    }
};

void MenuPasses(benchmark::State& state, const MenuMapItem* map, void (*refresh)()) {
    TB_StartSetOfMenus();
    TB_MenuInit(map);
    for (auto _ : state) {
        refresh();
        TB_MenuDraw();
        TB_Sync();
        benchmark::ClobberMemory();
    }
    TB_MenuUninit();
    TB_EndSetOfMenus();
}

void BM_PauseMenuPass640(benchmark::State& state) {
    MenuMatch match;
    MenuPasses(state, PauseMenuMap(), RefreshPauseMenu);
}
BENCHMARK(BM_PauseMenuPass640)->Unit(benchmark::kMillisecond);

void BM_TeamChangesPass640(benchmark::State& state) {
    MenuMatch match;
    OpenTeamChangesState();
    MenuPasses(state, TeamChangesMap(), RefreshTeamChanges);
}
BENCHMARK(BM_TeamChangesPass640)->Unit(benchmark::kMillisecond);

void BM_TeamSheetPass640(benchmark::State& state) {
    MenuMatch match;
    MenuPasses(state, TeamSheetMap(), RefreshTeamSheet);
}
BENCHMARK(BM_TeamSheetPass640)->Unit(benchmark::kMillisecond);

} // namespace
