// The quiet match simulator over many matches of the generated nation-0 clubs: every match holds the
// match rules, home and away are alike, skill wins, and the engine's figures stay within the bands of
// the run they were first recorded from. The bands pin this engine, not real football.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/handover.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "headless/matchbuilder.h"
#include "platform/random.h"
#include "predict/predict.h"
#include "predict/quietmatch.h"
#include "support/database.h"
#include "support/host.h"
#include "support/matchchecks.h"

namespace {

constexpr uint32_t kGameSeed = 1;
constexpr uint32_t kFirstMatchSeed = 1000;
constexpr int kMatches = 2000;
class QuietStatisticsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ResetHostState();
        HeadlessStartUp(TB_GAME_DIR);
        ResetDatabaseState();
        HeadlessNewGame(0, kGameSeed);
        HeadlessStartOfPlay();
        for (int16_t club : LeagueClubs()) {
            const auto division = static_cast<size_t>(GetClubDivision(club));
            if (divisions_.size() <= division) divisions_.resize(division + 1);
            divisions_[division].push_back(club);
        }
    }
    static void TearDownTestSuite() {
        ResetDatabaseState();
        HeadlessShutDown();
        ResetHostState();
    }

    // Pairing j of a division, home and away as given; each pairing is played both ways round.
    static std::array<int16_t, 2> Pairing(int j) {
        const std::vector<int16_t>& clubs = divisions_[static_cast<size_t>(j) % divisions_.size()];
        const int n = static_cast<int>(clubs.size());
        const int a = (j * 7) % n;
        const int b = (a + 1 + (j * 13) % (n - 1)) % n;
        return {clubs[static_cast<size_t>(a)], clubs[static_cast<size_t>(b)]};
    }

    static std::vector<std::vector<int16_t>> divisions_;
};
std::vector<std::vector<int16_t>> QuietStatisticsTest::divisions_;

// The run of the engine since the new game lists its reserve pool, so that no shirt of these sides is
// left empty: nation 0, game seed 1, 2,000 matches with seeds 1000 .. 2999, the pairings below, each
// played both ways round (home won 664, away 637; no side reached 15 goals).
// Per figure its mean per match and the mean's standard error in that run; a run passes within 4
// standard errors of it.
struct RecordedFigure {
    Figure figure;
    double mean;
    double standardError;
};
constexpr RecordedFigure kRecorded[] = {
    {kFigGoals, 1.7285, 0.0332},
    {kFigHomeWin, 0.3320, 0.0105},
    {kFigDraw, 0.3495, 0.0107},
    {kFigShots, 19.1245, 0.1657},
    {kFigShotsOnTarget, 11.5170, 0.1236},
    {kFigCorners, 7.0170, 0.0910},
    {kFigFreeKicks, 10.4300, 0.1200},
    {kFigYellows, 2.0190, 0.0310},
    {kFigReds, 0.2185, 0.0103},
    {kFigPenaltiesGiven, 0.2270, 0.0116},
    {kFigPenaltiesScored, 0.1855, 0.0102},
    {kFigCarriedOff, 0.1310, 0.0078},
    {kFigSubstitutions, 0.1890, 0.0094},
};

TEST_F(QuietStatisticsTest, TwoThousandLeagueMatchesHoldTheRulesAndTheRecordedFigures) {
    RunFigures run;
    for (int i = 0; i < kMatches; ++i) {
        const std::array<int16_t, 2> pair = Pairing(i / 2);
        const int16_t home = pair[static_cast<size_t>(i % 2)];
        const int16_t away = pair[static_cast<size_t>(1 - i % 2)];
        SeedGameRandom(kFirstMatchSeed + static_cast<uint32_t>(i));
        PlayBuiltMatch(home, away);
        const std::string faults = MatchFaultText();
        ASSERT_EQ(faults, "") << "match " << i << ": " << home << " v " << away;
        run.AddMatch();
    }
    run.Print();

    // Home and away are alike: the simulator knows no home side.
    EXPECT_LE(std::abs(run.homeWins - run.awayWins), 3.0 * std::sqrt(run.homeWins + run.awayWins));
    for (const RecordedFigure& r : kRecorded)
        EXPECT_NEAR(run.Mean(r.figure), r.mean, 4 * r.standardError) << kFigureNames[r.figure];
}

// Raising one side's skills (every player, every skill the match uses, by 20) makes it win more often
// than the same pairings and seeds played as they are.
TEST_F(QuietStatisticsTest, ASideWithRaisedSkillsWinsMore) {
    constexpr int kRuns = 400;
    constexpr PlayerStat kRaised[] = {PlayerStat::Pace,     PlayerStat::Power,     PlayerStat::Agility,
                                      PlayerStat::Vision,   PlayerStat::Composure, PlayerStat::Keeping,
                                      PlayerStat::Heading,  PlayerStat::Tackling,  PlayerStat::Passing,
                                      PlayerStat::Shooting, PlayerStat::Dribble,   PlayerStat::Deadball,
                                      PlayerStat::Control};
    std::array<int, 2> margin{}; // wins less losses of the home side, as built and raised
    for (int raised = 0; raised < 2; ++raised)
        for (int i = 0; i < kRuns; ++i) {
            const std::array<int16_t, 2> pair = Pairing(i);
            SeedGameRandom(kFirstMatchSeed + static_cast<uint32_t>(i));
            BuildMatch(pair[0], pair[1]);
            for (int slot = 0; slot < 16 && raised == 1; ++slot) {
                uint8_t* info = GetPlayerInfo(GetEnterGameInfo(), 0, slot);
                for (PlayerStat stat : kRaised)
                    SetPlayerInfoStat(info, stat,
                                      static_cast<int16_t>(std::min(99, GetPlayerInfoStat(info, stat) + 20)));
            }
            PlayMatch(pair[0], pair[1], static_cast<int16_t>(kCompLeague), 0, 0, 0, 0);
            ASSERT_EQ(MatchFaultText(), "") << i;
            const int h = static_cast<int>(LoadU16(GetMatchResultSide(0) + kMatchResultGoals));
            const int a = static_cast<int>(LoadU16(GetMatchResultSide(1) + kMatchResultGoals));
            margin[static_cast<size_t>(raised)] += h > a ? 1 : (h < a ? -1 : 0);
        }
    std::printf("home margin as built %d, raised %d, of %d matches\n", margin[0], margin[1], kRuns);
    // Each margin's spread is at most sqrt(kRuns) standard deviations' worth: 3 of them apart.
    EXPECT_GT(margin[1] - margin[0], 3.0 * std::sqrt(2.0 * kRuns));
}

// Cup ties with extra time and penalties, and cup-3 ties of nation 0 with their golden goals: every
// one holds the match rules, some go to extra time and some to a shoot-out, and a golden goal ends
// extra time where it falls.
TEST_F(QuietStatisticsTest, CupTiesHoldTheRulesOfExtraTimeGoldenGoalsAndShootOuts) {
    constexpr int kTies = 300;
    for (const bool goldenGoal : {false, true}) {
        SCOPED_TRACE(goldenGoal ? "golden goal" : "extra time");
        const auto code = static_cast<int16_t>(CupCode(goldenGoal ? 3 : 0, 0, 2));
        int extraTime = 0, shootOuts = 0, goldenGoals = 0;
        for (int i = 0; i < kTies; ++i) {
            const std::array<int16_t, 2> pair = Pairing(i);
            SeedGameRandom(kFirstMatchSeed + static_cast<uint32_t>(i));
            PlayBuiltMatch(pair[0], pair[1], {.code = code, .extraTime = 1, .penalties = 1});
            const std::string faults =
                MatchFaultText({.extraTime = true, .penalties = true, .goldenGoal = goldenGoal});
            ASSERT_EQ(faults, "") << i;
            const uint8_t* home = GetMatchResultSide(0);
            const uint8_t* away = GetMatchResultSide(1);
            const bool decided =
                LoadU16(home + kMatchResultGoals) != LoadU16(away + kMatchResultGoals) ||
                LoadU16(home + kMatchResultShootOutGoals) != LoadU16(away + kMatchResultShootOutGoals);
            EXPECT_TRUE(decided) << i;
            extraTime += MatchMinute > 91 || SimStepsPlayed > 182 ? 1 : 0;
            shootOuts +=
                LoadU16(home + kMatchResultShootOutGoals) + LoadU16(away + kMatchResultShootOutGoals) > 0;
            goldenGoals += MatchMinute < 121 && MatchMinute > 91 ? 1 : 0;
        }
        std::printf("%d ties: %d to extra time, %d shoot-outs, %d golden goals\n", kTies, extraTime,
                    shootOuts, goldenGoals);
        EXPECT_GT(extraTime, 0);
        EXPECT_GT(shootOuts, 0);
        if (goldenGoal)
            EXPECT_GT(goldenGoals, 0);
        else
            EXPECT_EQ(goldenGoals, 0);
    }
}

} // namespace
