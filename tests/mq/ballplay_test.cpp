// The ball in a real match set up headless: a goal and the ball kept in the net, a post and the pause
// after it, the ball over the goal line and over the touchline, a slow ball trapped by a free player,
// and the reset of the contact pause between matches.
#include <gtest/gtest.h>

#include <string>

#include "mq/sim/ball.h"
#include "mq/sim/goalframe.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "platform/debug.h"
#include "support/host.h"
#include "support/match3d.h"

namespace {

class BallPlayTest : public Match3DTest {
protected:
    void SetUp() override {
        Match3DTest::SetUp();
        PlaceForOpenPlay();
        // The goalkeeper of the small-Y goal stands aside, so that shots reach the frame.
        PlaceFigure(0, 300, 300);
        MatchState.LastToucher = 20;
    }
    // The ball's steps with the view's reports at the log's level; what the view was told.
    static std::string StepLogged(int steps) {
        DebugLevel = 30;
        const std::string out = CaptureOutput([steps] { StepBall(steps); });
        DebugLevel = 0;
        return out;
    }
    // Steps until the phase leaves open play (at most n); the steps taken.
    static int StepUntilStopped(int n) {
        int k = 0;
        while (k < n && MatchState.MatchPhase == kPhaseOpenPlay) {
            StepBall(1);
            ++k;
        }
        return k;
    }
};

bool Has(const std::string& log, const std::string& line) {
    return log.find(line) != std::string::npos;
}

TEST_F(BallPlayTest, ALowShotBetweenThePostsIsAGoalAndStaysInTheNet) {
    const PitchGeometryRecord& g = PitchGeometry;
    KickBall(770, 260, 5, 180000, -980000, 40000);
    std::string log;
    for (int k = 0; k < 60 && MatchState.MatchPhase == kPhaseOpenPlay; ++k) log += StepLogged(1);
    EXPECT_EQ(MatchState.MatchPhase, kPhaseGoal);
    EXPECT_EQ(MatchState.BallOutState, kBallInNet);
    EXPECT_EQ(MatchState.ClockGrace, 100);
    EXPECT_TRUE(Has(log, "Match highlight 0 in 200 steps")) << log;
    EXPECT_FALSE(Has(log, "Match sound 0")) << "no woodwork on the way";
    for (int k = 0; k < 400; ++k) {
        StepBall(1);
        const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
        ASSERT_GE(ball.X, g.PostLeftX + 3) << k;
        ASSERT_LE(ball.X, g.PostRightX - 3) << k;
        ASSERT_GE(ball.Y, g.GoalLineTopY - 35) << k;
        ASSERT_LT(ball.Y, g.GoalLineTopY - 2) << k;
        ASSERT_LE(MatchState.BallHeight, 19) << k;
    }
    EXPECT_EQ(MatchState.BallVelX, 0) << "the net has taken the pace out of it";
    EXPECT_EQ(MatchState.BallVelY, 0);
    EXPECT_EQ(MatchState.MatchPhase, kPhaseGoal);
}

TEST_F(BallPlayTest, APostSendsTheBallBackThenLetsTheNextOneThroughForTwoHundredSteps) {
    // Straight at the middle of the left post.
    const auto shoot = [] { KickBall(PitchGeometry.PostLeftX, 260, 5, 0, -900000, 40000); };
    shoot();
    std::string log;
    for (int k = 0; k < 40 && MatchState.WoodworkPause == 0; ++k) log += StepLogged(1);
    EXPECT_EQ(MatchState.WoodworkPause, kWoodworkPauseSteps);
    EXPECT_TRUE(Has(log, "Match sound 0")) << log;
    EXPECT_TRUE(Has(log, "Match highlight 1 in 200 steps")) << log;
    EXPECT_GT(MatchState.BallVelY, 0) << "back into the field";
    EXPECT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
    StepBall(30);
    EXPECT_EQ(MatchState.WoodworkPause, kWoodworkPauseSteps - 30);
    shoot();
    log.clear();
    for (int k = 0; k < 40 && MatchState.MatchPhase == kPhaseOpenPlay; ++k) log += StepLogged(1);
    EXPECT_FALSE(Has(log, "Match sound 0")) << "through the woodwork";
    EXPECT_EQ(MatchState.MatchPhase, kPhaseGoal) << "and behind the line the goal test still holds";
}

TEST_F(BallPlayTest, OverTheGoalLineAGoalKickOrACornerByTheLastToucher) {
    struct Case {
        int16_t lastToucher;
        int16_t phase;
        uint8_t possession;
    };
    // The small-Y goal is side 0's, which attacks the other way.
    for (const Case& c : {Case{20, kPhaseGoalKick, 0}, Case{5, kPhaseCorner, 1}}) {
        Reopen({});
        PlaceForOpenPlay();
        PlaceFigure(0, 300, 300);
        MatchState.LastToucher = c.lastToucher;
        KickBall(500, 260, 5, -400000, -900000, 40000);
        StepUntilStopped(60);
        EXPECT_EQ(MatchState.MatchPhase, c.phase) << c.lastToucher;
        EXPECT_EQ(MatchState.Possession, c.possession) << c.lastToucher;
        EXPECT_EQ(MatchState.BallOutState, kBallOutOfPlay);
        const int16_t spotY = c.phase == kPhaseGoalKick ? MatchState.GoalKickSpotY : MatchState.CornerSpotY;
        EXPECT_EQ(spotY, PitchGeometry.GoalLineTopY - 3) << "where it crossed";
    }
}

TEST_F(BallPlayTest, OverTheTouchlineAThrowInOnTheLineWithTheLinesmansFlag) {
    struct Case {
        int16_t x, y;
        int32_t vx;
        int16_t throwX;
        int linesman;
        int16_t flag;
    };
    const PitchGeometryRecord& g = PitchGeometry;
    for (const Case& c : {Case{300, 800, -700000, g.TouchLineLeftX, kLinesmanA, 12},
                          Case{1300, 1400, 700000, g.TouchLineRightX, kLinesmanB, 13}}) {
        Reopen({});
        PlaceForOpenPlay();
        MatchState.LastToucher = 20;
        KickBall(c.x, c.y, 0, c.vx, 0, 0);
        StepUntilStopped(60);
        EXPECT_EQ(MatchState.MatchPhase, kPhaseThrowIn);
        EXPECT_EQ(MatchState.ThrowInX, c.throwX);
        EXPECT_EQ(MatchState.ThrowInY, c.y);
        EXPECT_EQ(MatchPlayer[static_cast<size_t>(c.linesman)].State, c.flag);
        EXPECT_EQ(MatchState.Possession, 0);
        EXPECT_EQ(MatchState.OutToucher, 20);
    }
}

TEST_F(BallPlayTest, ASlowBallReachingAFreePlayerIsTrappedOwnedAndHeChasesForHisSide) {
    PlaceFigure(5, 796, 900);
    SetPlayerState(5, kStateRunToFormationSpot);
    MatchPlayer[5].Facing = 0;
    KickBall(796, 940, 0, 0, -3 * kFixedOne, 0);
    MatchState.NoTouchSteps = 0;
    int k = 0;
    for (; k < 40 && MatchPlayer[5].HasBall == 0; ++k) StepBall(1);
    ASSERT_LT(k, 40);
    EXPECT_EQ(MatchState.BallVelX, 0);
    EXPECT_EQ(MatchState.BallVelY, 0);
    EXPECT_EQ(MatchState.BallVelZ, 0);
    EXPECT_EQ(MatchPlayer[5].State, kStateBallAtFeet);
    EXPECT_EQ(MatchState.LastToucher, 5);
    EXPECT_EQ(MatchState.Possession, 0);
    EXPECT_EQ(MatchState.Chaser[0], 5);
    EXPECT_GT(MatchPlayer[5].Stats.ChaserPicks, 0);
    EXPECT_EQ(MatchPlayer[5].Stats.Touches, 1);
}

// The pause after a deflection does not carry into the next match.
TEST_F(BallPlayTest, TheNextMatchStartsWithoutTheLastOnesPauses) {
    MatchState.DeflectPause = 3;
    MatchState.WoodworkPause = 150;
    MatchState.ChaserHoldSteps = {4, 4};
    MatchState.PassFrom = 7;
    MatchState.ShotFrom = 9;
    Reopen({.seed = 2});
    EXPECT_EQ(MatchState.DeflectPause, 0);
    EXPECT_EQ(MatchState.WoodworkPause, 0);
    EXPECT_EQ(MatchState.ChaserHoldSteps[0], 0);
    EXPECT_EQ(MatchState.PassFrom, -1);
    EXPECT_EQ(MatchState.ShotFrom, -1);
    EXPECT_EQ(MatchState.LastToucher, -1);
}

} // namespace
