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
            f.Left = f.Right = 1; // two-footed: the flank of his place never halves a skill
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
    // The figure at (x, y) facing up the pitch, and a ball at the height flying straight at him along Y
    // without drag or gravity so that it reaches him in exactly the steps.
    static void FlatBallAt(int16_t x, int16_t y, int16_t steps, int16_t speed, int16_t height) {
        MatchPlayerRecord& f = Fig(kFigure);
        f.X = x;
        f.Y = y;
        f.Facing = 128;
        f.BallDirection = 128;
        MatchState.CurrentX = x;
        MatchState.CurrentY = y;
        const auto y0 = static_cast<int16_t>(y + speed * (steps + 1));
        MatchPlayer[kBallFigure].X = x;
        MatchPlayer[kBallFigure].Y = y0;
        MatchState.BallX = x;
        MatchState.BallY = y0;
        MatchState.BallHeight = height;
        MatchState.BallHeight16 = height * kFixedOne;
        MatchState.BallGravity = 0;
        MatchState.BallDrag = 1000;
        MatchState.BallVelX = 0;
        MatchState.BallVelY = -speed * kFixedOne;
        MatchState.BallVelZ = 0;
        MatchState.BallSpeed = static_cast<uint8_t>(speed);
        MatchState.BallCourse = 0;
    }
    // The reaction, with the prediction it made checked against what the case wants.
    static void React(int16_t steps, int16_t height) {
        ReactToHighBall(kFigure);
        ASSERT_EQ(MatchState.ReachSteps, steps);
        ASSERT_EQ(MatchState.ReachHeight, height);
        ASSERT_EQ(MatchState.ReachDistance, 0);
    }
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
        // A case without a draw of its own is given one that must be left over.
        ScriptGameRandom(std::vector<int>{c.draw >= 0 ? c.draw : 0});
        ChooseAerialTouch(kFigure, 0, c.kind);
        EXPECT_EQ(f.State, c.state) << c.kind << " " << c.facing;
        EXPECT_EQ(f.StateAux, 23);
        EXPECT_EQ(ScriptedDrawsLeft(), c.draw >= 0 ? 0 : 1) << c.kind << " " << c.facing;
        ScriptGameRandom({});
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

// A ball at chest height within 8 and 15 .. 29 steps away is chested down without the handball's draw;
// nearer, the draw decides whether he handles it.
TEST_F(AerialTest, AChestHighBallIsChestedAndOnlyANearerOneMayBeHandled) {
    struct Case {
        int16_t steps;
        int draw;
        int16_t state;
        int drawsLeft;
    };
    for (const Case& c : {Case{18, 99, kStateChestControl, 1}, Case{12, 51, kStateHandball, 0},
                          Case{12, 50, kStateOpenPlay, 0}}) {
        SetUp();
        Fig(kFigure).Intelligence = 50;
        FlatBallAt(800, 1000, c.steps, 8, 12);
        ScriptGameRandom(std::vector<int>{c.draw});
        React(c.steps, 12);
        EXPECT_EQ(Fig(kFigure).State, c.state) << c.steps << " " << c.draw;
        EXPECT_EQ(ScriptedDrawsLeft(), c.drawsLeft);
        TearDown();
    }
}

// From 30 yards out a low ball at the feet is never volleyed: a first touch or a standing header by the
// Agility draw; a yard nearer a good shooter volleys it.
TEST_F(AerialTest, AFigureThirtyYardsOutNeverVolleys) {
    const PitchGeometryRecord& g = PitchGeometry;
    struct Case {
        int16_t goalDistance;
        int draw;
        int16_t state;
    };
    for (const Case& c : {Case{480, 399, kStateFirstTouch}, Case{480, 10, kStateStandingHeader},
                          Case{479, 50, kStateVolleyLate}}) {
        SetUp();
        Fig(kFigure).Agility = 50;
        Fig(kFigure).Shooting = 100;
        FlatBallAt(g.CentreX, static_cast<int16_t>(g.GoalLineBottomY - c.goalDistance), 20, 6, 8);
        ScriptGameRandom(std::vector<int>{c.draw});
        React(20, 8);
        EXPECT_EQ(MatchState.GoalDistance, c.goalDistance);
        EXPECT_EQ(Fig(kFigure).State, c.state) << c.goalDistance << " " << c.draw;
        EXPECT_EQ(Fig(kFigure).MoveY, MatchState.ReachY);
        ScriptGameRandom({});
        TearDown();
    }
}

// With Heading 40 the highest ball he goes for is 18 (40 / 20 + 16).
TEST_F(AerialTest, HeadingFortyReachesABallEighteenHighAndNoHigher) {
    Fig(kFigure).Heading = 40;
    FlatBallAt(800, 1000, 25, 6, 18);
    React(25, 18);
    EXPECT_EQ(Fig(kFigure).State, kStateJumpControl) << "far out and unmarked he brings it down";
    EXPECT_EQ(Fig(kFigure).StateAux, 25);
    SetPlayerState(kFigure, kStateOpenPlay);
    FlatBallAt(800, 1000, 25, 6, 19);
    ReactToHighBall(kFigure);
    EXPECT_EQ(MatchState.ReachDistance, 10000);
    EXPECT_EQ(Fig(kFigure).State, kStateOpenPlay);
}

TEST_F(AerialTest, WithinTwoHundredAndFiftySixOfGoalAHeadHighBallOnlySetsTheMeetingPoint) {
    const PitchGeometryRecord& g = PitchGeometry;
    FlatBallAt(g.CentreX, static_cast<int16_t>(g.GoalLineBottomY - 200), 25, 6, 14);
    React(25, 14);
    EXPECT_EQ(MatchState.GoalDistance, 200);
    EXPECT_EQ(Fig(kFigure).State, kStateOpenPlay);
    EXPECT_EQ(Fig(kFigure).MoveX, MatchState.ReachX);
    EXPECT_EQ(Fig(kFigure).MoveY, MatchState.ReachY);
}

} // namespace
