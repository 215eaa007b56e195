// The Squad screen of a club of 32 players from the game's own menu graphics: a drawing pass with the
// init handler's every-pass work (the order sorted by price under Type On, the value column filled)
// and the presentation. Target: under 1 ms.
#include <benchmark/benchmark.h>

#include "database/club.h"
#include "database/screendata.h"
#include "host/hostcontrol.h"
#include "menugfx/menugfx.h"
#include "menus/exmenu.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/screens/squad.h"
#include "query/squadcount.h"
#include "support/database.h"
#include "support/world.h"

namespace {

void SetUpSquad() {
    ResetDatabaseState();
    const World world = BuildWorld({.divisions = 1, .squadSize = 32});
    ClubOnShow = world.divisions[0][0];
    SetClubControl(ClubOnShow, 1);
    // Sort by price with Type On: the comparator does the most work.
    SquadTypeOn = 1;
    SquadColumn = kColumnPrice;
}

void BM_SquadPass(benchmark::State& state) {
    HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
    StartMenuDisplay(TB_GAME_DIR, false);
    SetUpSquad();
    InitMenuTables();
    PushMenuSet(SquadScreen);
    DrawMenuPass(kMenuEnterAfresh);
    SquadSortOn = 1;
    DrawMenuPass(kMenuRedraw);
    for (auto _ : state) DrawMenuPass(kMenuRedraw);
    state.counters["players"] = double(QuerySquadCount);
    FreeMenuTables();
    StopMenuDisplay();
    ResetDatabaseState();
}

BENCHMARK(BM_SquadPass)->Unit(benchmark::kMicrosecond);

} // namespace
