// The competition screens' own work on a nation-0 game played headless for 200 days (seed 1), so the
// fixtures hold their results and the cups their draws: building a Club Fixtures page (target: under
// 2 ms) and the League History graph's data and its points (under 2 ms).
#include <benchmark/benchmark.h>

#include "database/screendata.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "menus/screens/clubfixtures.h"
#include "menus/screens/leaguehistory.h"
#include "season/leaguetable.h"

namespace {

constexpr int kDaysPlayed = 200;

void SetUpSeason() {
    static bool up = false;
    if (up) return;
    HeadlessStartUp(TB_GAME_DIR);
    HeadlessNewGame(0, 1);
    HeadlessStartOfPlay();
    for (int day = 0; day < kDaysPlayed; ++day) HeadlessPlayDay();
    // A club of the second division, whose programme holds league and cup matches.
    ClubOnShow = DivisionList[1][3];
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
