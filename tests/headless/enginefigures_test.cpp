// The three match engines on the same fixtures, each prepared as the match day prepares a league
// fixture (the home crowd's weight included) and counted as the match tool counts it: per engine its
// goals, results, cards, corners, penalty goals and own goals stay within the bands of the run they were
// first recorded from. The bands pin each engine, not real football: a change that moves an engine's
// football shows here.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/humanclub.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "headless/matchbuilder.h"
#include "match/report.h"
#include "platform/random.h"
#include "platform/timerint.h"
#include "predict/menucalls.h"
#include "predict/predict.h"
#include "predict/watchedmatch.h"
#include "predict/watchedstep.h"
#include "season/matchprep.h"
#include "support/database.h"
#include "support/host.h"

namespace {

constexpr uint32_t kGameSeed = 1;
constexpr int kPairings = 10; // clubs 2k v 2k + 1 of the first division
constexpr int kSeeds = 20;    // seeds 1 .. 20 for each
constexpr int16_t kHumanManager = 1;
constexpr int16_t kMatchDayMinutes = 5;

enum class Engine { Quiet, Watched, ThreeD };

enum Count {
    kGoals,
    kHomeGoals,
    kAwayGoals,
    kHomeWins,
    kDraws,
    kAwayWins,
    kYellows,
    kReds,
    kCorners,
    kPenaltyGoals,
    kOwnGoals,
    kCounts
};
constexpr const char* kCountNames[kCounts] = {"goals",   "home goals",    "away goals", "home wins",
                                              "draws",   "away wins",     "yellows",    "reds",
                                              "corners", "penalty goals", "own goals"};

// A display that draws nothing, on a clock that moves one tick at each wait, and a pointer that is
// never pressed: the watched match runs through at its own pace.
MatchMenuCalls BlankDisplay() {
    return {[] { ++TickCount; },
            [] {},
            [] {},
            [](int16_t* x, int16_t* y, int32_t* buttons) { *x = *y = 0, *buttons = 0; },
            [] {},
            [] {},
            [](int16_t, int16_t, int16_t, int16_t, uint16_t) {},
            [](int16_t, int32_t) {},
            [](int16_t) {},
            [](int16_t, int16_t, int16_t, int16_t) {},
            [](int16_t, int16_t, const char*, uint16_t) {},
            [](int16_t, int16_t, int16_t, uint16_t) {},
            [](int16_t, int16_t, int16_t, uint16_t) {},
            [](int16_t) {},
            [](int16_t, int16_t, int16_t, int16_t, int16_t, const uint8_t*, int16_t, int16_t, int16_t) {}};
}

struct EngineRun {
    std::array<double, kCounts> sum{}, squares{};
    int matches = 0;
    void Add(const MatchFigures& f) {
        const int h = f.homeGoals, a = f.awayGoals;
        const std::array<double, kCounts> v = {double(h + a),          double(h),         double(a),
                                               double(h > a),          double(h == a),    double(h < a),
                                               double(f.yellows),      double(f.reds),    double(f.corners),
                                               double(f.penaltyGoals), double(f.ownGoals)};
        for (int k = 0; k < kCounts; ++k) {
            sum[size_t(k)] += v[size_t(k)];
            squares[size_t(k)] += v[size_t(k)] * v[size_t(k)];
        }
        ++matches;
    }
    double Mean(int k) const { return sum[size_t(k)] / matches; }
    double StandardError(int k) const {
        const double mean = Mean(k);
        return std::sqrt(std::max(0.0, squares[size_t(k)] / matches - mean * mean) / matches);
    }
};

class EngineFiguresTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ResetHostState();
        HeadlessStartUp(TB_GAME_DIR);
        ResetDatabaseState();
        HeadlessNewGame(0, kGameSeed);
        HeadlessStartOfPlay();
        for (int16_t club : LeagueClubs())
            if (GetClubDivision(club) == 0) division_.push_back(club);
        SetMatchMenuCalls(BlankDisplay());
        CurrentManager = kHumanManager;
    }
    static void TearDownTestSuite() {
        SetMatchMenuCalls({});
        ResetDatabaseState();
        HeadlessShutDown();
        ResetHostState();
    }

    // The fixtures of the run, each played by the engine as the match tool plays it: for the watched
    // match the home club is the human manager's while it is prepared and played.
    static EngineRun Play(Engine engine) {
        EngineRun run;
        for (int k = 0; k < kPairings; ++k)
            for (int seed = 1; seed <= kSeeds; ++seed) {
                const int16_t home = division_[size_t(2 * k)];
                const int16_t away = division_[size_t(2 * k + 1)];
                SeedGameRandom(static_cast<uint32_t>(seed));
                if (engine == Engine::Watched) SetClubControl(home, kHumanManager);
                WatchedStepsPlayed = 0;
                PrepareLeagueMatch(home, away);
                if (engine == Engine::ThreeD)
                    Play3DLeagueMatch(home, away, kMatchDayMinutes);
                else
                    LaunchMatch(home, away, kCompLeague, 0);
                if (engine == Engine::Watched) {
                    SetClubControl(home, 0);
                    EXPECT_GT(WatchedStepsPlayed, 0) << "the match was not watched";
                }
                run.Add(
                    FiguresOfLastMatch(engine == Engine::ThreeD ? MatchEngine::ThreeD : MatchEngine::Quiet));
            }
        for (int c = 0; c < kCounts; ++c)
            std::printf("%s per match: mean %.4f, standard error %.4f\n", kCountNames[c], run.Mean(c),
                        run.StandardError(c));
        return run;
    }

    static std::vector<int16_t> division_;
};
std::vector<int16_t> EngineFiguresTest::division_;

struct Recorded {
    Count count;
    double mean;
    double standardError;
};

// A run passes within 4 standard errors of the recorded mean of each count.
void ExpectRecorded(const EngineRun& run, std::span<const Recorded> recorded) {
    ASSERT_EQ(run.matches, kPairings * kSeeds);
    for (const Recorded& r : recorded)
        EXPECT_NEAR(run.Mean(r.count), r.mean, 4 * r.standardError) << kCountNames[r.count];
}

// The runs the bands come from: nation 0, game seed 1, the 200 fixtures above, played by the engines
// as mended (a state's ball contact once per entry) on the world generated where the seasons keep it.
constexpr Recorded kQuiet[] = {
    {kGoals, 1.3450, 0.0950},        {kHomeGoals, 1.0000, 0.0831}, {kAwayGoals, 0.3450, 0.0422},
    {kHomeWins, 0.4700, 0.0353},     {kDraws, 0.3950, 0.0346},     {kAwayWins, 0.1350, 0.0242},
    {kYellows, 1.5200, 0.0815},      {kReds, 0.1600, 0.0269},      {kCorners, 5.1550, 0.2357},
    {kPenaltyGoals, 0.1450, 0.0286}, {kOwnGoals, 0.0000, 0.0000},
};
constexpr Recorded kWatched[] = {
    {kGoals, 2.8650, 0.1296},        {kHomeGoals, 1.8350, 0.1029}, {kAwayGoals, 1.0300, 0.0854},
    {kHomeWins, 0.5650, 0.0351},     {kDraws, 0.2400, 0.0302},     {kAwayWins, 0.1950, 0.0280},
    {kYellows, 1.3350, 0.0975},      {kReds, 0.1200, 0.0230},      {kCorners, 9.3650, 0.2825},
    {kPenaltyGoals, 0.3650, 0.0454}, {kOwnGoals, 0.0000, 0.0000},
};
constexpr Recorded kThreeD[] = {
    {kGoals, 2.3950, 0.1172},        {kHomeGoals, 1.3550, 0.0911}, {kAwayGoals, 1.0400, 0.0874},
    {kHomeWins, 0.4300, 0.0350},     {kDraws, 0.2800, 0.0317},     {kAwayWins, 0.2900, 0.0321},
    {kYellows, 4.2550, 0.1286},      {kReds, 0.8450, 0.0693},      {kCorners, 3.4950, 0.1402},
    {kPenaltyGoals, 0.1000, 0.0224}, {kOwnGoals, 0.3050, 0.0401},
};

TEST_F(EngineFiguresTest, TheQuietEngine) {
    ExpectRecorded(Play(Engine::Quiet), kQuiet);
}

TEST_F(EngineFiguresTest, TheWatchedEngine) {
    ExpectRecorded(Play(Engine::Watched), kWatched);
}

TEST_F(EngineFiguresTest, TheThreeDEngine) {
    ExpectRecorded(Play(Engine::ThreeD), kThreeD);
}

} // namespace
