// The league season's set-up and the clubs' team selection: laying out a nation-0 season's league
// fixtures from its clubs, and selecting every club's team once for a match (from lists already built,
// and with the lists built first).
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "database/fixturetable.h"
#include "database/player.h"
#include "host/hostcontrol.h"
#include "platform/winlib.h"
#include "season/fixtures.h"
#include "season/leaguefixtures.h"
#include "season/squadlist.h"
#include "season/teamselection.h"
#include "support/world.h"

namespace {

// Poll needs the window; it stays up for the whole program.
void EnsureWindow() {
    static bool up = false;
    if (!up) WinInit(HostInstance(), "Tarrowby bench", WIN_FLAG_WINDOWED);
    up = true;
}

void BM_SeasonLeagueFixtures(benchmark::State& state) {
    EnsureWindow();
    ResetDatabaseState();
    BuildWorld({.nation = 0, .squadSize = 0, .statTables = false});
    for (auto _ : state) {
        ClearFixturesAndStandings();
        BuildSeasonFixtures();
        benchmark::DoNotOptimize(FixtureTable.data());
    }
    ResetDatabaseState();
}
BENCHMARK(BM_SeasonLeagueFixtures)->Unit(benchmark::kMillisecond);

// Each club's list as the calling order builds it before a selection.
struct PreparedSquad {
    int16_t club;
    int16_t manager;
    std::array<int16_t, kSquadListSize> list;
    int16_t count;
};

void BM_SelectEveryClubsTeam(benchmark::State& state) {
    EnsureWindow();
    ResetDatabaseState();
    World world = BuildWorld({.nation = 0, .squadSize = 20});
    std::vector<PreparedSquad> squads;
    for (const auto& division : world.divisions) {
        for (int16_t club : division) {
            int16_t manager = FindClubManager(club);
            BuildSquadList(club);
            squads.push_back({club, manager, SquadList, SquadCount});
        }
    }
    for (auto _ : state) {
        for (const PreparedSquad& squad : squads) {
            SquadManager = squad.manager;
            SquadList = squad.list;
            SquadCount = squad.count;
            SelectClubTeam(squad.club, 5, kSelectForMatch, 0);
        }
        benchmark::DoNotOptimize(SquadList.data());
    }
    state.counters["clubs"] = static_cast<double>(squads.size());
    ResetDatabaseState();
}
BENCHMARK(BM_SelectEveryClubsTeam)->Unit(benchmark::kMillisecond);

// The same with each club's manager found and its list built first, over all the world's players.
void BM_ListAndSelectEveryClubsTeam(benchmark::State& state) {
    EnsureWindow();
    ResetDatabaseState();
    World world = BuildWorld({.nation = 0, .squadSize = 20});
    for (auto _ : state) {
        for (const auto& division : world.divisions) {
            for (int16_t club : division) {
                SquadManager = FindClubManager(club);
                BuildSquadList(club);
                SelectClubTeam(club, 5, kSelectForMatch, 0);
            }
        }
        benchmark::DoNotOptimize(SquadList.data());
    }
    state.counters["players"] = PlayerTotal;
    ResetDatabaseState();
}
BENCHMARK(BM_ListAndSelectEveryClubsTeam)->Unit(benchmark::kMillisecond);

} // namespace
