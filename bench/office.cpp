// The Manager's Office on the data disc's game (nation 0, its first day), in 16 bits from the game's
// own menu graphics: its init handler and one drawing pass, presented, as every pass of the screen
// runs them; and the init handler alone as it runs on arriving (the day's fixtures ordered, the
// division found). Target: under 2 ms. (A whole entry pass is timed by the wipe of the screen change,
// a tick at a time, not by its work.)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/screendata.h"
#include "host/hostcontrol.h"
#include "menugfx/menugfx.h"
#include "menus/exmenu.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/screens/screens.h"
#include "query/savegame.h"

namespace {

// The Office as the dispatcher opens it, on the game loaded from the disc.
void OpenOffice(const MenuItem* set = OfficeScreen) {
    HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
    StartMenuDisplay(TB_GAME_DIR, false);
    const int16_t loaded = LoadGame(kDiscSaveSlot);
    if (loaded != kFileOk) {
        std::fprintf(stderr, "bench_office: the data disc's game does not load (%d)\n", loaded);
        std::exit(1);
    }
    CurrentManager = 1;
    MenuOption = 3;
    InitMenuTables();
    PushMenuSet(set);
    DrawMenuPass(kMenuEnterAfresh); // the fixed picture, the fonts and icons loaded once
}

void CloseOffice() {
    FreeMenuTables();
    StopMenuDisplay();
}

// The Office's own init item, and nothing to draw.
const MenuItem kOfficeInitOnly[] = {OfficeScreen[0], {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};

void BM_OfficeInitOnEntry(benchmark::State& state) {
    OpenOffice(kOfficeInitOnly);
    for (auto _ : state) DrawMenuPass(kMenuEnterAfresh);
    CloseOffice();
}

void BM_OfficePass(benchmark::State& state) {
    OpenOffice();
    DrawMenuPass(kMenuRedraw);
    for (auto _ : state) DrawMenuPass(kMenuRedraw);
    state.counters["hotspots"] = double(MenuHotspots().size());
    CloseOffice();
}

BENCHMARK(BM_OfficePass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OfficeInitOnEntry)->Unit(benchmark::kMicrosecond);

} // namespace
