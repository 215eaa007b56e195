// The competition screens' own work on a nation-0 world whose whole season is laid out, on day 200:
// building a Club Fixtures page (target: under 2 ms) and the League History graph's data and its
// points (under 2 ms).
#include <benchmark/benchmark.h>

#include "host/hostcontrol.h"
#include "menus/screendata.h"
#include "menus/screens/clubfixtures.h"
#include "menus/screens/leaguehistory.h"
#include "platform/winlib.h"
#include "season/calendar.h"
#include "season/leaguefixtures.h"
#include "support/world.h"

namespace {

void SetUpSeason() {
    static bool up = false;
    if (up) return;
    WinInit(HostInstance(), "Tarrowby bench", WIN_FLAG_WINDOWED);
    ResetDatabaseState();
    const World world = BuildWorld({.nation = 0, .squadSize = 0, .statTables = false});
    BuildSeasonFixtures();
    SeasonCalendar.DayNo = 200;
    SeasonCalendar.Year = 1999;
    SeasonCalendar.SeasonNumber = 9;
    ClubOnShow = world.divisions[1][3];
    up = true;
}

void BM_ClubFixturesPage(benchmark::State& state) {
    SetUpSeason();
    for (auto _ : state) {
        ClubFixturesPageMode = 0;
        ClubFixturesScanDay = 0;
        BuildClubFixturesPage();
        benchmark::DoNotOptimize(ClubFixturesRowClub.data());
    }
}
BENCHMARK(BM_ClubFixturesPage)->Unit(benchmark::kMicrosecond);

void BM_LeagueHistoryGraph(benchmark::State& state) {
    SetUpSeason();
    for (auto _ : state) {
        FillLeagueHistory();
        int16_t x = 0, y = 0;
        for (int i = 0; i < kHistorySeasons; ++i) {
            LeagueHistoryPlacePoint(i, &x, &y);
            LeagueHistoryAttendancePoint(i, &x, &y);
        }
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(BM_LeagueHistoryGraph)->Unit(benchmark::kMicrosecond);

} // namespace
