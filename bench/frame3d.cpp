// The empty stadium drawn by the 3D view from the automatic views 5 .. 8 (grass, markings, horizon,
// stands, goals and flags): targets 2 ms a frame at 640x480 and 6 ms at 1280x1024; and building the
// world (models, textures, grass, markings, the figures' clips): target 150 ms. A pass of an in-game
// menu over the frozen match (its drawing and one pointer sync, the view shown): target 2 ms at 640x480.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "database/handover.h"
#include "database/texts.h"
#include "formats/gamesets.h"
#include "headless/matchbuilder.h"
#include "host/hostcontrol.h"
#include "menus/matchlaunch.h"
#include "mq/sim/driver.h"
#include "mq/sim/frameloop.h"
#include "mq/sim/matchstate.h"
#include "mq/view/camera.h"
#include "mq/view/ingame.h"
#include "mq/view/matchview.h"
#include "mq/view/objects.h"
#include "mq/view/pcmisc.h"
#include "mq/view/stadium.h"
#include "mq/view/tbmenusys.h"
#include "mq/view/teamchanges.h"
#include "mq/view/textures.h"
#include "platform/blit.h"
#include "platform/bytes.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/random.h"
#include "platform/tbmenu.h"
#include "platform/timerint.h"
#include "platform/winlib.h"
#include "predict/teamscreens.h"
#include "support/database.h"
#include "support/world.h"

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
