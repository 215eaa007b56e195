// Saving and loading a nation-0 game: both files written through the host's files (with the flush to
// the disc), and both read, checked and taken into the game with the rebuilds after a load.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "database/savegame.h"
#include "database/texts.h"
#include "host/files.h"
#include "host/hostcontrol.h"
#include "platform/debug.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "platform/winlib.h"
#include "season/fixtures.h"
#include "season/leaguefixtures.h"
#include "season/leaguetable.h"
#include "support/arena.h"
#include "support/tempdir.h"
#include "support/world.h"

namespace {

// A game folder of its own with the nation's surnames, and the window that Poll needs.
struct Game {
    TempDir install;
    Game() {
        WinInit(HostInstance(), "Tarrowby bench", WIN_FLAG_WINDOWED);
        ReleaseArena();
        InitMemory(1024);
        HostClearDrives();
        HostSetDrive('C', DRIVE_FIXED, install.path());
        HostSetDrive('D', DRIVE_CDROM, install.path());
        install.Write("menus/names0.ci", std::string(kSurnameTableSize, 'a'));
        install.Write("pakfiles/names.pkl", "menus\\*.ci\r\n");
        PakFileInit();
        PakAddFile("pakfiles\\names");
        PakFileAddDone();
        ResetDatabaseState();
        BuildWorld({.nation = 0});
        ClearFixturesAndStandings();
        BuildSeasonFixtures();
        SortLeagueTables();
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
