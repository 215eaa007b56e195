// The post-match screens over a full match of 16 players a side in 16 bits from the game's own menu
// graphics: the table's entry pass and one pass of it, and one pass of the graphs on the Defence tab,
// four stacked graphs of 16 rows. Targets: the table's entry and pass under 1 ms, the graphs' pass under
// 2 ms. The entry is measured without the wipes that a new background brings (out to black, then in a
// row at a time, paced on the clock's ticks): its picture is presented whole instead.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "database/bitfield.h"
#include "database/handover.h"
#include "database/screendata.h"
#include "headless/environment.h"
#include "host/hostcontrol.h"
#include "menus/exmenu.h"
#include "menus/machine.h"
#include "menus/screens/postmatch.h"

namespace {

// Every player of both sides played the whole match with a spread of figures; nobody has a name.
void FillMatch() {
    uint8_t* info = ResetEnterGameInfo();
    StoreU16(info + kInfoNumAvailableSubs, 5);
    ClearMatchResult();
    for (int side = 0; side < 2; ++side) {
        uint8_t* team = GetTeamInfo(info, side);
        std::memset(team + kTeamName, 0, kTeamNameSize);
        std::strcpy(reinterpret_cast<char*>(team + kTeamName), side == 0 ? "Home Town" : "Away Rovers");
        team[kTeamHumanManaged] = side == 0 ? 1 : 0;
        for (int row = 0; row < 16; ++row) {
            SetPlayerInfoStat(GetPlayerInfo(info, side, row), PlayerStat::Shirt,
                              static_cast<int16_t>(row + 1));
            uint8_t* e =
                GetMatchResultSide(side) + kMatchResultPlayerResults + kPlayerResultSize * size_t(row);
            StoreU16(e + 10, 0xFFFF);
            for (size_t at = 12; at < 78; ++at) e[at] = static_cast<uint8_t>((row * 7 + at * 3) % 9);
            e[79] = 90;
            e[row == 0 ? 83 : 85] = 1;
        }
    }
}

void Run(benchmark::State& state, const MenuItem* set, int tab, int16_t result) {
    HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
    StartMenuDisplay(TB_GAME_DIR, false);
    InitMenuTables();
    FillMatch();
    PostMatchFlags = static_cast<uint8_t>(tab << 3);
    PushMenuSet(set);
    DrawMenuPass(kMenuEnterAfresh); // the fixed picture, the fonts and icons loaded once
    DrawMenuPass(kMenuRedraw);
    for (auto _ : state) DrawMenuPass(result);
    FreeMenuTables();
    StopMenuDisplay();
}

// The screen counts as shown once its background is drawn, so the pass presents it whole.
void MarkShown(int16_t, int16_t, int16_t, int16_t, int16_t) {
    MenuScreenShown = 1;
}

// The table with the mark after its background; the wipe out is skipped by the screen counting as not
// shown when each entry begins.
std::vector<MenuItem> TableWithoutWipes() {
    std::vector<MenuItem> set;
    for (const MenuItem* item = PostMatchTableScreen;; ++item) {
        set.push_back(*item);
        if (item->type == kItemBackground)
            set.push_back({kItemSpecial, -1, -1, 0, 0, MenuSpecialFunction(MarkShown), nullptr});
        if (item->type == kItemEnd) break;
    }
    return set;
}

void BM_PostMatchTableEntry(benchmark::State& state) {
    const std::vector<MenuItem> set = TableWithoutWipes();
    HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
    StartMenuDisplay(TB_GAME_DIR, false);
    InitMenuTables();
    FillMatch();
    PostMatchFlags = static_cast<uint8_t>(kTabDefence << 3);
    PushMenuSet(set.data());
    DrawMenuPass(kMenuEnterAfresh); // the fonts and icons loaded once
    for (auto _ : state) {
        MenuScreenShown = 0;
        DrawMenuPass(kMenuEnterAfresh);
    }
    FreeMenuTables();
    StopMenuDisplay();
}
void BM_PostMatchTablePass(benchmark::State& state) {
    Run(state, PostMatchTableScreen, kTabDefence, kMenuRedraw);
}
void BM_PostMatchGraphsPass(benchmark::State& state) {
    Run(state, PostMatchGraphsScreen, kTabDefence, kMenuRedraw);
}

BENCHMARK(BM_PostMatchTableEntry)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PostMatchTablePass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PostMatchGraphsPass)->Unit(benchmark::kMicrosecond);

} // namespace
