// Saving and loading a nation-0 game of the generated world, made by the new-game driver and played a
// few days: both files written through the host's files (with the flush to the disc), and both read,
// checked and taken into the game with the rebuilds after a load, at the game's own log level.
// Targets: a save under 10 ms, a load under 10 ms.
#include <benchmark/benchmark.h>

#include "headless/environment.h"
#include "headless/frontend.h"
#include "host/files.h"
#include "host/hostcontrol.h"
#include "query/savegame.h"
#include "savesapart.h"

namespace {

// A new game played a few days.
struct Game : SavesApart {
    Game() {
        HeadlessNewGame(0, 1);
        HeadlessStartOfPlay();
        for (int day = 0; day < 30; ++day) HeadlessPlayDay();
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
