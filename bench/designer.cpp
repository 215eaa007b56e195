// The Tactics Designer from the game's own menu graphics and tactics: a drawing pass with both pitch
// painters (the grid's checkerboard over the pitch, the players with their runs and feeds) and the
// presentation, target under 2 ms; and the help panel's split of its longest topic into lines,
// target under 1 ms.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "database/club.h"
#include "database/humanclub.h"
#include "database/tactics.h"
#include "host/hostcontrol.h"
#include "menugfx/menugfx.h"
#include "menus/exmenu.h"
#include "menus/machine.h"
#include "menus/screens/help.h"
#include "menus/screens/tacticsdesigner.h"
#include "support/database.h"
#include "support/world.h"

namespace {

void BM_DesignerPass(benchmark::State& state) {
    HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
    StartMenuDisplay(TB_GAME_DIR, false);
    ResetDatabaseState();
    const World world = BuildWorld({.divisions = 1, .squadSize = 20});
    SetClubControl(world.divisions[0][0], 1);
    CurrentManager = 1;
    // Custom 1: 3-5-2 Wingers with a feed for every player, so that every arrow is drawn.
    GetComputerTactics(CustomTactics[0], 27);
    for (int k = 1; k < kTacticEntries; ++k) SetDesignerFeed(CustomTactics[0], k, int16_t(k % 10 + 1));
    HumanTacticNumber = kFirstCustomTactic;
    InitMenuTables();
    PushMenuSet(TacticsDesignerScreen);
    DrawMenuPass(kMenuEnterAfresh);
    DrawMenuPass(kMenuRedraw);
    for (auto _ : state) DrawMenuPass(kMenuRedraw);
    FreeMenuTables();
    StopMenuDisplay();
    ResetDatabaseState();
}

void BM_HelpSplit(benchmark::State& state) {
    HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
    StartMenuDisplay(TB_GAME_DIR, false);
    int16_t longest = 0;
    for (int16_t i = 0; i < kHelpTopics; ++i)
        if (std::strlen(HelpTopic[size_t(i)].text) > std::strlen(HelpTopic[size_t(longest)].text))
            longest = i;
    std::vector<char> work(HelpWorkSize(longest));
    std::vector<char*> lines(kHelpMaxLines);
    int16_t count = 0;
    for (auto _ : state) {
        count = SplitHelpText(longest, work.data(), lines.data());
        benchmark::DoNotOptimize(count);
    }
    state.counters["lines"] = double(count);
    StopMenuDisplay();
}

BENCHMARK(BM_DesignerPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HelpSplit)->Unit(benchmark::kMicrosecond);

} // namespace
