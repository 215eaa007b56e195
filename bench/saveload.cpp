// Saving and loading a nation-0 game made by the new-game driver from the nation's files and played a
// few days: both files written through the host's files (with the flush to the disc), and both read,
// checked and taken into the game with the rebuilds after a load.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "database/savegame.h"
#include "database/texts.h"
#include "formats/pakwrite.h"
#include "headless/frontend.h"
#include "host/files.h"
#include "host/hostcontrol.h"
#include "menus/gfx_gen.h"
#include "platform/debug.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "platform/winlib.h"
#include "season/calendar.h"
#include "support/arena.h"
#include "support/gamefiles.h"
#include "support/tactics.h"
#include "support/tempdir.h"
#include "support/world.h"

namespace {

// A game folder of its own with the nation's surnames, and the window that Poll needs.
struct Game {
    TempDir install;
    Game() {
        WinInit(HostInstance(), "Tarrowby bench", WIN_FLAG_WINDOWED);
        ReleaseArena();
        InitMemory(4096);
        HostClearDrives();
        HostSetDrive('C', DRIVE_FIXED, install.path());
        HostSetDrive('D', DRIVE_CDROM, install.path());
        const FixtureNation nation = MakeFixtureNation(0);
        std::vector<PakSource> files = {
            {"TBX\\Loaddata\\player0.Dat", PlayerFileBytes(nation.players)},
            {"TBX\\Loaddata\\team0.Dat", TeamFileBytes(nation.teams)},
            {"menus\\names0.ci", std::vector<uint8_t>(kSurnameTableSize, 'a')},
            {kTacticsFileName, StandardTacticsFile()},
        };
        install.Write("pakfiles/probe", "");
        std::string error;
        if (!WritePakSet(install / "pakfiles/hdcommon", std::move(files), PAK_STORE_RAW, &error))
            std::abort();
        PakFileInit();
        PakAddFile("pakfiles\\hdcommon");
        PakFileAddDone();
        ResetDatabaseState();
        HeadlessNewGame(0, 1);
        HeadlessStartOfPlay();
        for (int day = 0; day < 30; ++day) HeadlessPlayDay();
        DebugLevel = 1;
    }
};

Game& TheGame() {
    static Game game;
    return game;
}

void BM_SaveGame(benchmark::State& state) {
    TheGame();
    for (auto _ : state)
        if (SaveGame(1) != kFileOk) state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
    TheGame();
    if (SaveGame(2) != kFileOk) state.SkipWithError("save failed");
    for (auto _ : state)
        if (LoadGame(2) != kFileOk) state.SkipWithError("load failed");
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

} // namespace
