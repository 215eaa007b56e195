// The archive screens' own work on a new nation-0 game: a Season Transfers pass over a full transfer log
// of 10,000 records of this season (target: under 1 ms), and the League Hotshots entry over the first
// 7,000 players, a third of them with goals (under 2 ms).
#include <benchmark/benchmark.h>

#include "database/bitfield.h"
#include "database/player.h"
#include "database/screendata.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "menus/screens/archives.h"
#include "query/dates.h"
#include "query/records.h"
#include "season/transferlog.h"

namespace {

void SetUpGame() {
    static bool up = false;
    if (up) return;
    HeadlessStartUp(TB_GAME_DIR);
    HeadlessNewGame(0, 1);
    HeadlessStartOfPlay();
    // Every record a transfer of this season between two league clubs, half of them free.
    for (int i = 0; i < kTransferLogRecords; ++i) {
        uint8_t* r = TransferLog[size_t(i)].data();
        StoreU16(r, uint16_t(i % 114));
        StoreU16(r + 2, uint16_t((i * 7 + 3) % 114));
        StoreU16(r + 4, uint16_t(i % 5000));
        StoreU32(r + 6, uint32_t(i % 2 == 0 ? 0 : 250000));
        StoreU16(r + 10, 12);
        StoreU16(r + 12, uint16_t(TBX_GetMonth()));
        StoreU16(r + 14, uint16_t(TBX_GetYear()));
    }
    for (int16_t p = 0; p < 7000 && p < int16_t(PlayerTotal); ++p)
        if (p % 3 == 0) SetPlayerGoals(p, 1 + p % 17);
    up = true;
}

void BM_SeasonTransfersPass(benchmark::State& state) {
    SetUpGame();
    SeasonTransfersDivision = 1;
    SeasonTransfersDirection = 1;
    SeasonTransfersTeamSort = 0;
    for (auto _ : state) {
        BuildSeasonTransferList();
        benchmark::DoNotOptimize(SeasonTransferCount);
    }
}
BENCHMARK(BM_SeasonTransfersPass)->Unit(benchmark::kMicrosecond);

void BM_LeagueHotshotsEntry(benchmark::State& state) {
    SetUpGame();
    for (auto _ : state) {
        BuildHotshotTable();
        benchmark::DoNotOptimize(HotshotTable.data());
    }
}
BENCHMARK(BM_LeagueHotshotsEntry)->Unit(benchmark::kMicrosecond);

} // namespace
