// All 22 derived stats of all 10,000 players, each computed from the records and the stat tables on
// every call as the game does: the cost of one stat.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "database/attributes.h"
#include "database/player.h"
#include "platform/random.h"

namespace {

void MakeWorld() {
    SeedGameRandom(1998);
    BuildPersonalityProfiles();
    BuildPhysicalProfiles();
    BuildAbilityProfiles();
    // The curve tables as game creation leaves them, without its pauses for the window.
    for (auto& row : AgeCurveTable) {
        row[kAgeCurveRate] = static_cast<int16_t>(3 + GameRandom() % 16);
        row[kAgeCurveOffset] = static_cast<int16_t>(GameRandom() % 600);
    }
    for (int i = 0; i < kStatCurveWords; ++i) {
        int row = i / (kStatCurveColumns * kStatPositions);
        StatCurveTable[i] = static_cast<uint16_t>(row == 0 ? 0 : GameRandom() % row);
    }
    FullPlayerCount = kMaxFullPlayers;
    PlayerTotal = kMaxPlayers;
    for (int i = 0; i < kMaxPlayers; ++i) {
        auto p = static_cast<int16_t>(i);
        Write(PlayerPermRecords[i], kPermSurname, static_cast<uint32_t>(GameRandom() % 20000));
        Write(PlayerPermRecords[i], kPermPersonalityStats, static_cast<uint32_t>(GameRandom() % 250));
        SetPlayerInitial(p, GameRandom() % 27);
        SetPlayerPosition(p, i % 14);
        SetPlayerAge(p, 3 + i % 16);
        SetPlayerPhysicalStats(p, GameRandom() % 250);
        SetPlayerAbilityStats(p, GameRandom() % 250);
        SetPlayerAbilityCurve(p, GameRandom() % 250);
        SetPlayerTraining(p, GameRandom() % 4096);
        SetPlayerCareerApps(p, GameRandom() % 600);
    }
}

void AllStatsOfAllPlayers(benchmark::State& state) {
    MakeWorld();
    int64_t stats = 0;
    for (auto _ : state) {
        int32_t sum = 0;
        for (int i = 0; i < kMaxPlayers; ++i) {
            auto p = static_cast<int16_t>(i);
            for (int16_t k = 0; k < 8; ++k) sum += GetPlayerAbilityStat(p, k);
            for (int16_t k = 8; k < 15; ++k) sum += GetPlayerPhysicalStat(p, k);
            for (int16_t k = 15; k < 22; ++k) sum += GetPlayerPersonalityStat(p, k);
        }
        benchmark::DoNotOptimize(sum);
        stats += int64_t{kStatCount} * kMaxPlayers;
    }
    // An inverted rate of stats per nanosecond reads as nanoseconds per stat (printed with "s").
    state.counters["ns_per_stat"] = benchmark::Counter(
        static_cast<double>(stats) / 1e9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(AllStatsOfAllPlayers)->Unit(benchmark::kMillisecond);
