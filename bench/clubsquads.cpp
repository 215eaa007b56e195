// The clubs' squad business of a weekday of the season in a new game of nation 0: each club of the day
// keeps its team, lists, looks for the player it needs and bids. Target: under 1 ms.
#include <benchmark/benchmark.h>

#include "database/gamedate.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "platform/random.h"
#include "season/clubsquads.h"

namespace {

void BM_ClubSquadsOfAWeekday(benchmark::State& state) {
    // Once for the program: the benchmark may call this function several times.
    static bool started = false;
    if (!started) {
        HeadlessStartUp(TB_GAME_DIR);
        HeadlessNewGame(0, 1);
        HeadlessStartOfPlay();
    }
    started = true;
    SeedGameRandom(1);
    SeasonCalendarRecord& c = SeasonCalendar;
    c.DayNo = 60; // the market is open and the league season under way
    int16_t weekday = 2;
    for (auto _ : state) {
        c.Weekday = weekday; // Monday to Friday in turn: each day its own fifth of the clubs
        weekday = static_cast<int16_t>(weekday == 6 ? 2 : weekday + 1);
        ManageAllClubSquads(1);
    }
}
BENCHMARK(BM_ClubSquadsOfAWeekday)->Unit(benchmark::kMicrosecond);

} // namespace
