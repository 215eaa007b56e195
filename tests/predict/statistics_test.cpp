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
#include "leaguestatistics.h"
#include "platform/random.h"
#include "predict/predict.h"
#include "predict/quietmatch.h"
#include "support/database.h"
#include "support/host.h"
#include "support/matchchecks.h"

namespace {

constexpr int kMatches = 2000;
class QuietStatisticsTest : public LeagueStatisticsTest {};

// The run of the engine since the new game lists its reserve pool, so that no shirt of these sides is
// left empty: nation 0, game seed 1, 2,000 matches with seeds 1000 .. 2999, the pairings below, each
// played both ways round (home won 664, away 637; no side reached 15 goals).
// Per figure its mean per match and the mean's standard error in that run; a run passes within 4
// standard errors of it.
constexpr RecordedFigure kRecorded[] = {
    {kFigGoals, 1.3050, 0.0288},
    {kFigHomeWin, 0.2890, 0.0101},
    {kFigDraw, 0.4285, 0.0111},
    {kFigShots, 15.9310, 0.1469},
    {kFigShotsOnTarget, 9.3600, 0.1044},
    {kFigCorners, 5.5835, 0.0768},
    {kFigFreeKicks, 10.0865, 0.1143},
    {kFigYellows, 2.0210, 0.0306},
    {kFigReds, 0.1995, 0.0097},
    {kFigPenaltiesGiven, 0.1845, 0.0102},
    {kFigPenaltiesScored, 0.1550, 0.0093},
    {kFigCarriedOff, 0.1600, 0.0090},
    {kFigSubstitutions, 0.2005, 0.0100},
};

TEST_F(QuietStatisticsTest, TwoThousandLeagueMatchesHoldTheRulesAndTheRecordedFigures) {
    RunFigures run;
    PlayLeagueRun(kMatches, run, [](int16_t home, int16_t away) {
        PlayBuiltMatch(home, away);
        return MatchFaultText();
    });
    if (HasFatalFailure()) return;
    run.Print();

    ExpectRecordedFigures(run, kRecorded);
}

// Raising one side's skills (every player, every skill the match uses, by 20) makes it win more often
// than the same pairings and seeds played as they are.
TEST_F(QuietStatisticsTest, ASideWithRaisedSkillsWinsMore) {
    constexpr int kRuns = 400;
    std::array<int, 2> margin{}; // wins less losses of the home side, as built and raised
    RaisedMargins(
        kRuns, margin, [](int16_t) {}, [](int16_t) { return MatchFaultText(); });
    if (HasFatalFailure()) return;
    std::printf("home margin as built %d, raised %d, of %d matches\n", margin[0], margin[1], kRuns);
    // Each margin's spread is at most sqrt(kRuns) standard deviations' worth: 3 of them apart.
    EXPECT_GT(margin[1] - margin[0], 3.0 * std::sqrt(2.0 * kRuns));
}

// Cup ties with extra time and penalties, and cup-3 ties of nation 0 with their golden goals: every
// one holds the match rules, some go to extra time and some to a shoot-out, and a golden goal ends
// extra time where it falls.
TEST_F(QuietStatisticsTest, CupTiesHoldTheRulesOfExtraTimeGoldenGoalsAndShootOuts) {
    PlayCupTies(
        300,
        [](int16_t home, int16_t away, int16_t code, bool goldenGoal) {
            PlayBuiltMatch(home, away, {.code = code, .extraTime = 1, .penalties = 1});
            return MatchFaultText({.extraTime = true, .penalties = true, .goldenGoal = goldenGoal});
        },
        [] {
            return TieEnd{.extraTime = MatchMinute > 91 || SimStepsPlayed > 182,
                          .goldenGoal = MatchMinute < 121 && MatchMinute > 91};
        });
}

} // namespace
