// The computer clubs' daily decisions of a league day of nation 0, in a game played 100 days into its
// first season: a Tuesday (target: at most 1 ms) and a Friday, whose run trains every club, with the
// training alone beside it.
#include <benchmark/benchmark.h>

#include "database/gamedate.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "season/clubdaily.h"
#include "season/training.h"

namespace {

void StartLeagueGame() {
    static bool started = false;
    if (started) return;
    started = true;
    HeadlessStartUp(TB_GAME_DIR);
    HeadlessNewGame(0, 1);
    HeadlessStartOfPlay();
    for (int day = 0; day < 100; ++day) HeadlessPlayDay();
}

void BM_ComputerClubsDailyTuesday(benchmark::State& state) {
    StartLeagueGame();
    const SeasonCalendarRecord calendar = SeasonCalendar;
    for (auto _ : state) {
        SeasonCalendar.Weekday = kTuesday;
        ComputerClubsDaily();
    }
    SeasonCalendar = calendar;
}
BENCHMARK(BM_ComputerClubsDailyTuesday)->Unit(benchmark::kMicrosecond);

void BM_ComputerClubsDailyFriday(benchmark::State& state) {
    StartLeagueGame();
    const SeasonCalendarRecord calendar = SeasonCalendar;
    for (auto _ : state) {
        SeasonCalendar.Weekday = kFriday;
        ComputerClubsDaily();
    }
    SeasonCalendar = calendar;
}
BENCHMARK(BM_ComputerClubsDailyFriday)->Unit(benchmark::kMicrosecond);

void BM_TrainAllClubs(benchmark::State& state) {
    StartLeagueGame();
    for (auto _ : state) TrainAllClubs();
}
BENCHMARK(BM_TrainAllClubs)->Unit(benchmark::kMicrosecond);

} // namespace
