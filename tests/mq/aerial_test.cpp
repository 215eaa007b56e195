// The reaction to a ball in the air: when a figure goes for it and with which header, volley or
// control; on a bare match state.
#include <gtest/gtest.h>

#include <vector>

#include "mq/sim/aerial.h"
#include "mq/sim/kicks.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mqtest.h"
#include "platform/random.h"

namespace {

constexpr int16_t kFigure = 7;

class AerialTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        ScriptGameRandom({});
        for (int figure = 0; figure < kPlayerFigures; ++figure) {
            MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
            f.OffPitch = SquadIndexOf(figure) < kStartingPlayers ? 0 : 1;
            f.State = kStateOpenPlay;
            f.X = static_cast<int16_t>(figure < kSquadFigures ? 200 : 1400);
            f.Y = 130;
            f.BallDistance = 5000;
        }
        MatchState.OpeningSide = 0;
        MatchState.CurrentTeam = 0;
        MatchState.OffsideLine = {2042, 122};
        MatchPlayerRecord& f = Fig(kFigure);
        f.X = 800;
        f.Y = 1000;
        f.X16 = 800 << 16;
        f.Y16 = 1000 << 16;
        f.Heading = 60;
        MatchState.CurrentX = 800;
        MatchState.CurrentY = 1000;
        MatchState.CurrentX16 = f.X16;
        MatchState.CurrentY16 = f.Y16;
    }
    void TearDown() override {
        ScriptGameRandom({});
        MatchStateTest::TearDown();
    }
    static MatchPlayerRecord& Fig(int16_t figure) { return MatchPlayer[static_cast<size_t>(figure)]; }
};

TEST_F(AerialTest, TheTouchFollowsTheAngleToGoal) {
    struct Case {
        int16_t kind, facing;
        int draw;
        int16_t state;
    };
    // dir 0; Agility 50, Heading 0 (the header roll never succeeds).
    for (const Case& c :
         {Case{1, 100, -1, kStateFlickOnHeader}, Case{1, 31, -1, kStateJumpHeaderForward},
          Case{1, 32, -1, kStateHeaderAtGoal}, Case{1, 160, -1, kStateHeaderAtGoal},
          Case{0, 128, 49, kStateOverheadKick}, Case{0, 150, 50, kStateFlickOnHeader},
          Case{0, 19, -1, kStateJumpHeaderForward}, Case{0, 240, -1, kStateJumpHeaderForward}}) {
        MatchPlayerRecord& f = Fig(kFigure);
        f.State = kStateOpenPlay;
        f.Facing = c.facing;
        f.Agility = 50;
        f.Heading = 0;
        MatchState.ReachSteps = 23;
        if (c.draw >= 0) ScriptGameRandom(std::vector<int>{c.draw});
        ChooseAerialTouch(kFigure, 0, c.kind);
        EXPECT_EQ(f.State, c.state) << c.kind << " " << c.facing;
        EXPECT_EQ(f.StateAux, 23);
        EXPECT_EQ(ScriptedDrawsLeft(), 0);
    }
}

TEST_F(AerialTest, AHeaderAcrossTheGoalsLineIsAimed) {
    MatchPlayerRecord& f = Fig(kFigure);
    f.Facing = 60;
    f.Shooting = 60;
    MatchState.ReachSteps = 30;
    MatchState.AimX = 0;
    ChooseAerialTouch(kFigure, 0, 0);
    EXPECT_EQ(f.State, kStateHeaderAtGoal);
    EXPECT_EQ(f.StateAux, 30);
    EXPECT_EQ(MatchState.AimY, PitchGeometry.GoalLineBottomY + 5);
    EXPECT_NE(MatchState.AimX, 0);
}

TEST_F(AerialTest, ASlowLowBallOrOneGoingAwayIsLeftAlone) {
    MatchPlayerRecord& f = Fig(kFigure);
    ScriptGameRandom(std::vector<int>{0, 0});
    MatchState.BallSpeed = 4;
    MatchState.BallHeight = 15;
    MatchState.BallCourse = 128;
    f.BallDirection = 0;
    ReactToHighBall(kFigure);
    EXPECT_EQ(f.State, kStateOpenPlay);
    // Fast, but the ball flies on past him: from the ball to him is 128 from its course 0.
    MatchState.BallSpeed = 10;
    MatchState.BallCourse = 0;
    ReactToHighBall(kFigure);
    EXPECT_EQ(f.State, kStateOpenPlay);
    EXPECT_EQ(ScriptedDrawsLeft(), 2);
}

// A ball driven flat at head height straight at him, far from goal and with nobody near: he jumps to
// bring it down where the prediction meets it.
TEST_F(AerialTest, AFlatBallAtHeadHeightFarFromGoalIsBroughtDown) {
    MatchPlayerRecord& f = Fig(kFigure);
    f.Facing = 128;
    MatchPlayer[kBallFigure].X = 800;
    MatchPlayer[kBallFigure].Y = 1300;
    MatchState.BallX = 800;
    MatchState.BallY = 1300;
    MatchState.BallX16 = 800 << 16;
    MatchState.BallY16 = 1300 << 16;
    MatchState.BallHeight = 12;
    MatchState.BallHeight16 = 12 << 16;
    MatchState.BallGravity = 0;
    MatchState.BallVelY = -10 * kFixedOne;
    MatchState.BallSpeed = 10;
    MatchState.BallCourse = 0;
    f.BallDirection = 128;
    ReactToHighBall(kFigure);
    ASSERT_EQ(MatchState.ReachHeight, 12);
    EXPECT_GT(MatchState.ReachSteps, 20);
    EXPECT_LE(MatchState.ReachSteps, 41);
    EXPECT_LT(MatchState.ReachDistance, 60);
    EXPECT_EQ(f.State, kStateJumpControl);
    EXPECT_EQ(f.StateAux, MatchState.ReachSteps);
    EXPECT_EQ(f.MoveX, MatchState.ReachX);
    EXPECT_EQ(f.MoveY, MatchState.ReachY);
}

} // namespace
