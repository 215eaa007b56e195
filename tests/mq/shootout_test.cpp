// The penalty shoot-out: when it is decided, who takes each kick, the line-up between kicks, a side with
// nobody left to kick, and whole shoot-outs in a real match set up headless, kick by kick through the
// penalty states (the keepers held still: a kick is saved by turning the ball back).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "mq/sim/driver.h"
#include "mq/sim/frameloop.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mq/sim/replay.h"
#include "mq/sim/shootout.h"
#include "mqtest.h"
#include "platform/random.h"
#include "support/match3d.h"

namespace {

constexpr int16_t kHeld = 92; // PS_None

MatchPlayerRecord& Fig(int figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

class ShootOutTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        MatchState.Period = kShootOutPeriod;
        MatchState.MatchPhase = kPhaseShootOut;
        for (int16_t k = 0; k < kPlayerFigures; ++k) {
            Fig(k).OffPitch = SquadIndexOf(k) >= kStartingPlayers ? 1 : 0;
            Fig(k).Position = SquadIndexOf(k) == 0 ? 0 : 5;
        }
    }
    // The phase with n kicks taken and the goals a and b; true when it ended the shoot-out.
    static bool EndsAfter(int n, int a, int b) {
        MatchState.MatchPhase = kPhaseShootOut;
        MatchState.ShootOutKicks = static_cast<int16_t>(n);
        MatchState.ShootOutGoals = {static_cast<int16_t>(a), static_cast<int16_t>(b)};
        ShootOutPhase();
        return MatchState.MatchPhase == kPhaseEndOfPeriod;
    }
};

TEST_F(ShootOutTest, ItEndsOnceOneSideCannotBeCaughtOrAfterAnUnequalPair) {
    struct Case {
        int n, a, b;
        bool ends;
    };
    const Case cases[] = {
        {6, 3, 0, true},  // three kicks each: 3 > 5 - 3
        {5, 3, 0, false}, // team B has three kicks left
        {4, 2, 0, false},  {9, 4, 2, true},   {9, 3, 4, true},   {8, 4, 3, false}, {10, 5, 4, true},
        {10, 4, 4, false}, {11, 5, 4, false}, // sudden death ends only after team B's kick
        {12, 5, 4, true},  {12, 5, 5, false}, {13, 6, 5, false}, {14, 5, 6, true}, {0, 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EndsAfter(c.n, c.a, c.b), c.ends) << c.n << " kicks, " << c.a << "-" << c.b;
        if (!c.ends) {
            EXPECT_EQ(MatchState.MatchPhase, kPhasePenaltyKick) << c.n;
            EXPECT_EQ(MatchState.ShootOutKicks, c.n + 1) << c.n;
        }
    }
}

TEST_F(ShootOutTest, ItWaitsForTheBallAndThePauseAfterAGoal) {
    MatchState.BallSpeed = 3;
    EXPECT_FALSE(EndsAfter(6, 3, 0));
    EXPECT_EQ(MatchState.MatchPhase, kPhaseShootOut);
    MatchState.BallSpeed = 0;
    MatchState.ShootOutPause = 1;
    EXPECT_FALSE(EndsAfter(6, 3, 0));
    EXPECT_EQ(MatchState.MatchPhase, kPhaseShootOut);
    MatchState.ShootOutPause = 0;
    EXPECT_TRUE(EndsAfter(6, 3, 0));
}

TEST_F(ShootOutTest, TheWinnersCelebrateAndEveryoneElseLeaves) {
    Reports = ReportLog{};
    EXPECT_TRUE(EndsAfter(12, 5, 6));
    EXPECT_EQ(MatchState.PhaseSteps, 0);
    EXPECT_EQ(MatchState.ClockRunning, 0);
    EXPECT_EQ(MatchState.Chaser[0], kNoChaser);
    EXPECT_EQ(MatchState.Chaser[1], kNoChaser);
    for (int k = 0; k < kPlayerFigures; ++k) {
        const bool winner = SideOf(k) == 1 && SquadIndexOf(k) != 0;
        EXPECT_EQ(Fig(k).State, winner ? kStateCelebrate : kStateWalkToTunnel) << k;
    }
    EXPECT_EQ(Reports.sounds, std::vector<int16_t>(15, SFX_POLITE_CLAP));
}

TEST_F(ShootOutTest, EachKickLinesEverybodyUpAndSendsTheTakerToTheSpot) {
    const PitchGeometryRecord& g = PitchGeometry;
    EXPECT_FALSE(EndsAfter(3, 1, 1));
    // Kick 3 is team B's: team A's keeper defends the goal at GoalLineTopY.
    EXPECT_EQ(MatchState.CurrentTeam, 1);
    EXPECT_EQ(MatchState.OpeningSide, 0);
    EXPECT_EQ(MatchState.SetPieceX, g.CentreX);
    EXPECT_EQ(MatchState.SetPieceY, g.SpotTopY);
    EXPECT_EQ(Fig(kMarkerFigure).X, g.CentreX);
    const int16_t taker = 25; // the second eligible of team B from the top: 26, 25
    for (int k = 0; k < kPlayerFigures; ++k) {
        if (k == 0) continue;
        const LineUpOffset o = ShootOutLineUp[static_cast<size_t>(k)];
        EXPECT_EQ(Fig(k).X, g.CentreX + o.dx) << k;
        EXPECT_EQ(Fig(k).Y, g.GoalLineTopY + o.dy) << k;
        const int16_t state = k == kSquadFigures ? kStateKeeperReady
                              : k == taker       ? kStateWalkToFreeKickSpot
                                                 : kStateShootOutReturn;
        EXPECT_EQ(Fig(k).State, state) << k;
    }
    EXPECT_EQ(Fig(0).State, kStateKeeperReady);
    EXPECT_EQ(Fig(0).X, g.CentreX);
    EXPECT_EQ(Fig(0).Y, g.GoalLineTopY + 10);
}

TEST_F(ShootOutTest, TheTakersComeInTurnFromTheHighestEligibleFigure) {
    // Team A's eligible players: figures 10 down to 1 but 4 (a keeper by position) and 7 (off).
    Fig(4).Position = 0;
    Fig(7).OffPitch = 1;
    Fig(13).OffPitch = 0; // a substitute who came on
    const int16_t order[] = {13, 10, 9, 8, 6, 5, 3, 2, 1, 13};
    MatchState.CurrentTeam = 0;
    for (int kick = 0; kick < 10; ++kick) {
        MatchState.ShootOutKicks = static_cast<int16_t>(2 * kick);
        EXPECT_EQ(PickShootOutTaker(), order[kick]) << "kick " << kick;
    }
    // With eight eligible the ninth kick starts again at the top.
    Fig(13).OffPitch = 1;
    MatchState.ShootOutKicks = 16;
    EXPECT_EQ(PickShootOutTaker(), 10);
    MatchState.ShootOutKicks = 17;
    MatchState.CurrentTeam = 1;
    EXPECT_EQ(PickShootOutTaker(), 18) << "team B's ninth kick: the ninth of its ten eligible";
}

TEST_F(ShootOutTest, ASideWithNoOutfieldPlayerSendsItsKeeperAndWithNobodyTheKickIsMissed) {
    for (int index = 1; index < kSquadFigures; ++index) Fig(FigureOf(1, index)).OffPitch = 1;
    MatchState.CurrentTeam = 1;
    EXPECT_EQ(PickShootOutTaker(), kSquadFigures);
    EXPECT_FALSE(EndsAfter(1, 0, 0));
    EXPECT_EQ(MatchState.MatchPhase, kPhasePenaltyKick);
    EXPECT_EQ(Fig(kSquadFigures).State, kStateWalkToFreeKickSpot) << "the keeper walks to the spot";
    EXPECT_EQ(Fig(0).State, kStateKeeperReady);
    // Nobody on the pitch: the kick is counted, missed, and the shoot-out goes on at once.
    Fig(kSquadFigures).OffPitch = 1;
    EXPECT_EQ(PickShootOutTaker(), -1);
    Fig(5).State = kHeld;
    EXPECT_FALSE(EndsAfter(3, 1, 0));
    EXPECT_EQ(MatchState.MatchPhase, kPhaseShootOut);
    EXPECT_EQ(MatchState.ShootOutKicks, 4);
    EXPECT_EQ(Fig(5).State, kHeld) << "nobody lined up";
    EXPECT_FALSE(EndsAfter(4, 2, 0));
    EXPECT_EQ(MatchState.CurrentTeam, 0) << "team A kicks next";
    // Team A scores its next, team B misses again without a taker: 3-0 after six kicks ends it.
    EXPECT_FALSE(EndsAfter(5, 3, 0));
    EXPECT_EQ(MatchState.ShootOutKicks, 6);
    EXPECT_TRUE(EndsAfter(6, 3, 0));
}

// With nobody eligible and the keeper off, anyone of the side still on the pitch kicks: here a second
// keeper by position.
TEST_F(ShootOutTest, WithNobodyEligibleAndTheKeeperOffAPlayerOfPositionZeroKicks) {
    for (int index = 0; index < kSquadFigures; ++index) Fig(FigureOf(1, index)).OffPitch = 1;
    Fig(20).OffPitch = 0;
    Fig(20).Position = 0;
    MatchState.CurrentTeam = 1;
    MatchState.ShootOutKicks = 5;
    EXPECT_EQ(PickShootOutTaker(), 20);
    EXPECT_FALSE(EndsAfter(5, 2, 2));
    EXPECT_EQ(MatchState.MatchPhase, kPhasePenaltyKick);
    EXPECT_EQ(Fig(20).State, kStateWalkToFreeKickSpot);
}

// Two sides with nobody on the pitch cannot part: one draw decides the winner, who is given the goal
// that parts them, and the shoot-out ends as any other does.
TEST_F(ShootOutTest, TwoSidesWithNobodyOnThePitchAreDecidedByLot) {
    for (int16_t k = 0; k < kPlayerFigures; ++k) Fig(k).OffPitch = 1;
    for (const int winner : {0, 1}) {
        const int draws[] = {winner == 0 ? 4 : 7};
        ScriptGameRandom(draws);
        EXPECT_TRUE(EndsAfter(3, 1, 1)) << "winner " << winner;
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << "one draw";
        EXPECT_EQ(MatchState.ShootOutGoals[static_cast<size_t>(winner)], 2) << winner;
        EXPECT_EQ(MatchState.ShootOutGoals[static_cast<size_t>(winner ^ 1)], 1) << winner;
        EXPECT_EQ(MatchState.ClockRunning, 0);
    }
    // Apart already, the missed kicks run on to the decision without a draw.
    const int draws[] = {0};
    ScriptGameRandom(draws);
    EXPECT_FALSE(EndsAfter(3, 1, 0));
    EXPECT_EQ(MatchState.ShootOutKicks, 4);
    EXPECT_EQ(ScriptedDrawsLeft(), 1);
    ScriptGameRandom({});
}

// --- Whole shoot-outs in a real match ---

class ShootOutMatchTest : public Match3DTest {
protected:
    void SetUp() override {
        Match3DTest::SetUp();
        MatchState.Period = kShootOutPeriod;
        MatchState.OpeningSide = 0;
        PeriodSetUp();
    }
    static void HoldKeepers() {
        for (int figure : {0, kSquadFigures})
            if (Fig(figure).State == kStateKeeperReady) Fig(figure).State = kHeld;
    }
    // One kick from the line-up to the next phase 20: scored past a keeper stood aside, or saved (the
    // ball turned back as the keeper would).
    static bool Kick(bool scores) {
        const int16_t before = MatchState.ShootOutGoals[MatchState.ShootOutKicks & 1];
        int steps = 0;
        for (; steps < 3000 && MatchState.MatchPhase != kPhasePenaltyKick; ++steps) Step();
        const auto defender = static_cast<int16_t>(FigureOf(MatchState.OpeningSide, 0));
        if (scores) PlaceFigure(defender, 400, static_cast<int16_t>(PitchGeometry.GoalLineTopY + 10));
        for (; steps < 3000 && MatchState.MatchPhase == kPhasePenaltyKick; ++steps) Step();
        if (MatchState.MatchPhase != kPhaseOpenPlay) return false;
        if (!scores) MatchState.BallVelY = -MatchState.BallVelY / 4;
        for (; steps < 3000 && MatchState.MatchPhase != kPhaseShootOut; ++steps) Step();
        const int side = (MatchState.ShootOutKicks - 1) & 1;
        return MatchState.MatchPhase == kPhaseShootOut &&
               MatchState.ShootOutGoals[static_cast<size_t>(side)] == before + (scores ? 1 : 0);
    }
    static void Step() {
        HoldKeepers();
        SimulationStep();
        HoldKeepers();
    }
    // Steps until the shoot-out has ended and its period with it.
    static int PlayOut() {
        int steps = 0;
        for (; steps < 2000 && MatchState.PeriodOver == 0; ++steps) Step();
        return steps;
    }
};

TEST_F(ShootOutMatchTest, ThreeGoalsToNoneAfterSixKicksEndIt) {
    ASSERT_EQ(MatchState.MatchPhase, kPhaseShootOut);
    for (int kick = 0; kick < 6; ++kick) {
        ASSERT_TRUE(Kick(kick % 2 == 0)) << "kick " << kick << " phase " << MatchState.MatchPhase;
        EXPECT_EQ(MatchState.ShootOutKicks, kick + 1);
    }
    EXPECT_EQ(MatchState.ShootOutGoals[0], 3);
    EXPECT_EQ(MatchState.ShootOutGoals[1], 0);
    for (int k = 0; k < 500 && MatchState.MatchPhase == kPhaseShootOut; ++k) Step();
    ASSERT_EQ(MatchState.MatchPhase, kPhaseEndOfPeriod) << "once the ball has stopped";
    EXPECT_EQ(Fig(5).State, kStateCelebrate);
    EXPECT_EQ(Fig(20).State, kStateWalkToTunnel);
    EXPECT_LT(PlayOut(), 2000);
    EXPECT_EQ(MatchState.PeriodOver, 1);
    EXPECT_EQ(MatchState.ShootOutKicks, 6) << "no seventh kick";
    EXPECT_EQ(MatchState.Goals[0], 0) << "the shoot-out never changes the score";
}

TEST_F(ShootOutMatchTest, AfterFourAllSuddenDeathEndsWithTheSecondKickOfAPair) {
    // Team A scores kicks 0, 2, 4, 6 and misses 8; team B scores 1, 3, 5, 7 and misses 9: 4-4.
    for (int kick = 0; kick < 10; ++kick) ASSERT_TRUE(Kick(kick < 8)) << "kick " << kick;
    EXPECT_EQ(MatchState.ShootOutGoals[0], 4);
    EXPECT_EQ(MatchState.ShootOutGoals[1], 4);
    // Kick 11: team A scores; the shoot-out waits for team B's, which is saved.
    ASSERT_TRUE(Kick(true));
    EXPECT_EQ(MatchState.MatchPhase, kPhaseShootOut);
    ASSERT_TRUE(Kick(false));
    EXPECT_LT(PlayOut(), 2000);
    EXPECT_EQ(MatchState.ShootOutKicks, 12);
    EXPECT_EQ(MatchState.ShootOutGoals[0], 5);
    EXPECT_EQ(MatchState.ShootOutGoals[1], 4);
    EXPECT_EQ(MatchState.PeriodOver, 1);
}

// A goal whose ball came to rest in the net went on to the after-goal phase, where it waited for a
// centre kick the shoot-out never takes: the goal's wait goes back to the shoot-out for the next kick.
TEST_F(ShootOutMatchTest, AGoalThatComesToRestInTheNetIsFollowedByTheNextKick) {
    int steps = 0;
    for (; steps < 3000 && MatchState.MatchPhase != kPhasePenaltyKick; ++steps) Step();
    const auto defender = static_cast<int16_t>(FigureOf(MatchState.OpeningSide, 0));
    PlaceFigure(defender, 400, static_cast<int16_t>(PitchGeometry.GoalLineTopY + 10));
    for (; steps < 3000 && MatchState.MatchPhase != kPhaseGoal; ++steps) Step();
    ASSERT_EQ(MatchState.MatchPhase, kPhaseGoal);
    ASSERT_EQ(MatchState.ShootOutGoals[0], 1);
    // The ball dead in the net, short of its back.
    KickBall(PitchGeometry.CentreX, static_cast<int16_t>(PitchGeometry.GoalLineTopY - 20), 0, 0, 0, 0);
    std::vector<int16_t> phases;
    for (int k = 0; k < 1000 && MatchState.ShootOutKicks == 1; ++k) {
        Step();
        if (phases.empty() || phases.back() != MatchState.MatchPhase) phases.push_back(MatchState.MatchPhase);
    }
    EXPECT_EQ(MatchState.ShootOutKicks, 2) << "the next kick";
    EXPECT_EQ(MatchState.MatchPhase, kPhasePenaltyKick);
    EXPECT_EQ(phases, (std::vector<int16_t>{kPhaseGoal, kPhaseShootOut, kPhasePenaltyKick}));
    EXPECT_EQ(MatchState.ShootOutGoals[0], 1) << "counted once";
}

// The replay ring keeps the shoot-out's score in every frame: a replay of a kick that went in shows the
// score before it and after it, frame by frame.
TEST_F(ShootOutMatchTest, AReplayOfAKickShowsTheScoreOfEachFrame) {
    ASSERT_TRUE(Kick(true));
    for (int k = 0; k < 50; ++k) Step();
    const MatchStateRecord& m = MatchState;
    ASSERT_GT(m.ReplayFrameCount, 100);
    const int32_t oldest = (m.ReplayWriteIndex - m.ReplayFrameCount + kReplayFrames) % kReplayFrames;
    std::vector<int> scores;
    for (int32_t n = 0; n < m.ReplayFrameCount; ++n) {
        const ReplayFrame& frame = ReplayBuffer[static_cast<size_t>((oldest + n) % kReplayFrames)];
        scores.push_back(static_cast<int16_t>(frame.bytes[470] | frame.bytes[471] << 8));
        EXPECT_EQ(static_cast<int16_t>(frame.bytes[472] | frame.bytes[473] << 8), 0) << "team B's";
    }
    EXPECT_EQ(scores.front(), 0);
    EXPECT_EQ(scores.back(), 1);
    EXPECT_TRUE(std::is_sorted(scores.begin(), scores.end()));
}

// With the keepers in goal: every kick is taken and ends (scored, saved or wide) and the shoot-out
// plays on to its decision.
TEST_F(ShootOutMatchTest, WithTheKeepersInGoalTheShootOutPlaysToItsDecision) {
    int steps = 0;
    int kicks = 0;
    for (; steps < 40000 && MatchState.PeriodOver == 0; ++steps) {
        SimulationStep();
        if (MatchState.ShootOutKicks != kicks) {
            EXPECT_EQ(MatchState.ShootOutKicks, kicks + 1);
            kicks = MatchState.ShootOutKicks;
        }
    }
    ASSERT_EQ(MatchState.PeriodOver, 1) << "after " << steps << " steps, " << kicks << " kicks";
    const int a = MatchState.ShootOutGoals[0];
    const int b = MatchState.ShootOutGoals[1];
    EXPECT_NE(a, b);
    EXPECT_GE(kicks, 6);
    EXPECT_LE(a, (kicks + 1) / 2);
    EXPECT_LE(b, kicks / 2);
    if (kicks > 10) {
        EXPECT_EQ(kicks % 2, 0) << "sudden death ends with a pair";
        EXPECT_EQ(std::abs(a - b), 1);
    }
    int saves = 0;
    for (int keeper : {0, kSquadFigures})
        saves += Fig(keeper).Stats.Catches + Fig(keeper).Stats.Parries + Fig(keeper).Stats.Tips;
    EXPECT_GE(kicks - a - b, saves) << "every save is a kick not scored";
}

} // namespace
