// The Search List's rebuild on a nation-0 new game made from the nation's files: every full player
// scanned against criteria that let all through (every choice "ANY", region 3), then sorted by the
// custom score. With the marks cleared each value is read afresh (target: under 20 ms); with the marks
// already read, as on every rebuild after the first of a visit (target: under 10 ms).
#include <benchmark/benchmark.h>

#include "database/gamedate.h"
#include "database/player.h"
#include "database/screendata.h"
#include "headless/environment.h"
#include "menus/playersort.h"
#include "menus/screens/searchlist.h"
#include "platform/random.h"
#include "query/seasonentry.h"

namespace {

void NewGameOnce() {
    static bool made = false;
    if (made) return;
    made = true;
    HeadlessStartUp(TB_GAME_DIR);
    SeedGameRandom(1);
    SeasonCalendar.PlayedNation = 0;
    TBX_NewGameSetup();
    SearchCriteria = SearchCriteriaRecord{};
    SearchCriteria.Position = kChoiceAny;
    SearchCriteria.Side = kChoiceAny;
    SearchCriteria.Region = 3;
    SearchCriteria.MaxAge = 99;
    SearchCriteria.MinAge = 0;
    SearchCriteria.MaxPrice = 0x7FFFFFFF;
    SearchStatusChoice = kChoiceAny;
    ScoutArea = 16;
}

int16_t Rebuild() {
    SetSortKeys(kSortCustomScore, kSortPlayerNumber, kNoSortKey, kNoSortKey, kNoSortKey);
    return ScanSearchList();
}

void BM_SearchListRebuild(benchmark::State& state) {
    NewGameOnce();
    int16_t found = 0;
    for (auto _ : state) {
        ClearSearchMarks();
        found = Rebuild();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_SearchListRebuild)->Unit(benchmark::kMillisecond);

void BM_SearchListRebuildMarked(benchmark::State& state) {
    NewGameOnce();
    ClearSearchMarks();
    Rebuild();
    int16_t found = 0;
    for (auto _ : state) {
        found = Rebuild();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_SearchListRebuildMarked)->Unit(benchmark::kMillisecond);

} // namespace
