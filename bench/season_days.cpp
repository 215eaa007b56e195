// The fixture table and the calendar: laying out a season's worth of fixtures in day order, and game
// days of the league season with the table full of fixtures.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "host/hostcontrol.h"
#include "platform/random.h"
#include "platform/winlib.h"
#include "season/calendar.h"
#include "season/fixtures.h"
#include "season/leaguefixtures.h"
#include "support/world.h"

namespace {

// About as many fixtures as a season of the biggest nation holds, inserted in random day order.
void LayOutSeason() {
    ClearFixturesAndStandings();
    for (int i = 0; i < 2400; ++i) {
        const int32_t comp = GameRandom() % 117;
        const int32_t day = GameRandom() % 330;
        InsertFixture(day, comp, i % 114, (i + 7) % 114, 0);
    }
}

void BM_InsertSeasonOfFixtures(benchmark::State& state) {
    SeedGameRandom(1);
    for (auto _ : state) {
        LayOutSeason();
        benchmark::DoNotOptimize(FixtureTable.data());
    }
}
BENCHMARK(BM_InsertSeasonOfFixtures)->Unit(benchmark::kMillisecond);

void BM_GameDaysOfTheLeagueSeason(benchmark::State& state) {
    // The tables that the game days sort are those of a world of the nation's league clubs.
    static bool windowUp = false;
    if (!windowUp) WinInit(HostInstance(), "Tarrowby bench", WIN_FLAG_WINDOWED);
    windowUp = true;
    ResetDatabaseState();
    BuildWorld({.nation = 0, .squadSize = 0, .statTables = false});
    BuildSeasonFixtures();
    SeedGameRandom(1);
    LayOutSeason();
    SeasonCalendarRecord& c = SeasonCalendar;
    c.FirstLeagueDay = 28;
    c.Finalday = 300;
    c.DeadlineDay = {261, 261, 261};
    c.ReopenDay = {335, 335, 335};
    for (auto _ : state) {
        c.DayNo = 100;
        c.Weekday = 0;
        c.DayOfMonth = 1;
        c.Month = 9; // October: no waterlogged pitches
        c.Year = 1998;
        for (int day = 0; day < 100; ++day) AdvanceOneDay();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_GameDaysOfTheLeagueSeason)->Unit(benchmark::kMillisecond);

} // namespace
