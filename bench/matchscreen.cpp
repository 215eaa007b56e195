// A minute's own drawing on the match screen, in 16 bits from the game's own menu graphics: the
// territory bar, the possession line, the clock and the player panel (with its ratings), no waits.
// Target: well under 1 ms, against the 30 ticks of the fastest minute.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "host/hostcontrol.h"
#include "menugfx/menugfx.h"
#include "menus/machine.h"
#include "menus/statbars.h"
#include "predict/matchscreen.h"
#include "predict/menucalls.h"
#include "predict/predict.h"

namespace {

std::string g_names[2][16];

void MakeSides() {
    ResetMatchState();
    PlayersPerSide = 16;
    const char* clubs[2] = {"Brackwell United", "Harlow Vale"};
    for (int side = 0; side < 2; ++side) {
        PredictSide& s = SimSide(side);
        s.Set(PS::Club, side);
        std::strncpy(reinterpret_cast<char*>(s.Data.data() + kSideTeamName), clubs[side],
                     kTeamNameLength - 1);
        s.Set(PS::Possession, 40 + 17 * side);
        for (int slot = 0; slot < 16; ++slot) {
            g_names[side][slot] = "Player" + std::to_string(slot);
            PredictPlayer& p = SimPlayer(side, slot);
            p.Name = g_names[side][slot].c_str();
            p.Set(PP::Filled, 1);
            p.Set(PP::FormationSlot, slot < 11 ? slot : -1);
            p.Set(PP::Status, slot < 11 ? kOnPitch : kOnBench);
            p.Set(PP::Touches, 3 * slot);
            p.Set(PP::Tiredness, slot * 4);
        }
    }
    CopyPlayerLanes();
    SetMatchFlag(MF::Shown, 1);
    MatchMinute = 35;
    PeriodEndMinute = 46;
    BallY = 41;
}

void BM_MatchScreenMinute(benchmark::State& state) {
    HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
    StartMenuDisplay(TB_GAME_DIR, false);
    SetMatchMenuCalls({WaitTick, UpdatePointer, HidePointer, ReadPointer, SaveMenuBackground,
                       UpdateMenuScreen, RestoreBackgroundRect, SetDrawAttribute, SetFont, DoButton,
                       DoTextAddr, DoTextId, DoIcon, DoBackground, DoStatBar});
    MakeSides();
    ChooseTerritoryColours();
    DoBackground(4);
    SaveMenuBackground();
    auto minute = [] {
        DrawTerritoryBar();
        DrawPossession();
        DrawClock(0);
        DrawPlayerPanel(0);
        UpdateMenuScreen();
    };
    minute(); // the fonts and icons loaded once
    for (auto _ : state) minute();
    SetMatchMenuCalls({});
    StopMenuDisplay();
}

BENCHMARK(BM_MatchScreenMinute)->Unit(benchmark::kMicrosecond);

} // namespace
