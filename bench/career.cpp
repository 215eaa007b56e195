// The career history's question of the match day (has the player ever played for the club?) on a full
// table of 100,000 entries, 25 seasons each of 4,000 players. Target: under 1 microsecond.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "database/career.h"
#include "platform/random.h"

namespace {

constexpr int kEntriesEach = 25;

void FillTable() {
    for (int i = 0; i < kCareerHistoryEntries; ++i) {
        const int player = i / kEntriesEach;
        const int season = i % kEntriesEach;
        CareerHistory[static_cast<size_t>(i)] = {
            uint8_t(player), uint8_t(player >> 8), uint8_t(season % 7), uint8_t(season), 30, 4};
    }
    CareerHistoryChanged();
}

void BM_HasPlayerPlayedForClubOnAFullTable(benchmark::State& state) {
    FillTable();
    SeedGameRandom(1);
    const int players = kCareerHistoryEntries / kEntriesEach;
    for (auto _ : state) {
        const auto player = static_cast<int16_t>(GameRandom() % players);
        const auto club = static_cast<int16_t>(GameRandom() % 9);
        benchmark::DoNotOptimize(HasPlayerPlayedForClub(player, club));
    }
}
BENCHMARK(BM_HasPlayerPlayedForClubOnAFullTable)->Unit(benchmark::kNanosecond);

} // namespace
