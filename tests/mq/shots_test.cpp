// The shooting states and the curled crosses at their contact frames, on a bare match state with
// scripted draws.
#include <gtest/gtest.h>

#include <vector>

#include "mq/sim/openplay.h"
#include "mq/sim/passing.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/shooting.h"
#include "mqtest.h"
#include "platform/random.h"

namespace {

class ShotsTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        TestClipFrames = 100;
        ScriptGameRandom({});
        MatchState.OpeningSide = 0;
        MatchState.CurrentTeam = 0;
        MatchState.ShotFrom = -1;
        for (int k = 0; k < kPlayerFigures; ++k) MatchPlayer[static_cast<size_t>(k)].X = 2000;
    }
    void TearDown() override {
        ScriptGameRandom({});
        MatchStateTest::TearDown();
    }
    static MatchPlayerRecord& Striker(int figure, int16_t x, int16_t y, int16_t state, int16_t variant) {
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
        f.X = x;
        f.Y = y;
        f.State = state;
        f.StateAux = variant;
        f.HasBall = 1;
        MatchState.CurrentX = x;
        MatchState.CurrentY = y;
        MatchPlayer[kBallFigure].X = x;
        MatchPlayer[kBallFigure].Y = y;
        return f;
    }
    // Steps of the state until the ball is struck (at most n).
    static void StepUntilKicked(int figure, int n) {
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
        for (int k = 0; k < n && f.Kicked == 0; ++k) RunPlayerState(static_cast<int16_t>(figure));
    }
};

TEST_F(ShotsTest, APowerShotFromFarOutIsAClearanceAndLoftedSlowerInItsSecondVariant) {
    MatchPlayerRecord& f = Striker(5, 800, 1000, kStateShootPower, 0);
    f.Power = 100;
    MatchState.AimX = 800;
    MatchState.AimY = 1800;
    f.Facing = 128;
    StepUntilKicked(5, 40);
    ASSERT_EQ(f.Kicked, 1);
    EXPECT_EQ(f.ShownFrame, 27);
    EXPECT_EQ(MatchState.BallVelY, 270 * 4096) << "Power / 2 + 220";
    EXPECT_EQ(f.Stats.Shots, 0) << "65 yards out";
    EXPECT_EQ(MatchState.ShotFrom, -1);
    Striker(5, 800, 1000, kStateShootPower, 1);
    f.Kicked = 0;
    f.Frame = 0;
    ScriptGameRandom(std::vector<int>{10});
    StepUntilKicked(5, 40);
    EXPECT_EQ(MatchState.BallVelY, 270 * 4096 * 60 / 100);
    EXPECT_EQ(MatchState.BallVelZ, 0x24000 + 256 * 10);
}

TEST_F(ShotsTest, AShotNearTheGoalIsRecorded) {
    MatchPlayerRecord& f = Striker(5, 800, 1700, kStateShootFirm, 0);
    MatchState.AimX = 800;
    MatchState.AimY = 2047;
    f.Facing = 128;
    StepUntilKicked(5, 40);
    ASSERT_EQ(f.Kicked, 1);
    EXPECT_EQ(f.Stats.Shots, 1);
    EXPECT_EQ(MatchState.ShotFrom, 5);
    EXPECT_EQ(Reports.sounds.back(), SFX_KICK);
}

TEST_F(ShotsTest, AVolleyIsNotStruckWithTheBallTwelveHigh) {
    MatchPlayerRecord& f = Striker(5, 800, 1700, kStateVolleyEarly, 0);
    f.HasBall = 0;
    f.MoveX = 800;
    f.MoveY = 1700;
    MatchState.BallHeight = 12;
    for (int k = 0; k < 30; ++k) RunPlayerState(5);
    EXPECT_EQ(f.Kicked, 0);
    MatchState.BallHeight = 11;
    f.Agility = 99;
    ScriptGameRandom(std::vector<int>{1, 0});
    RunPlayerState(5);
    EXPECT_EQ(f.Kicked, 1);
    EXPECT_EQ(MatchState.BallVelZ, 0x18000 + 1024) << "both draws rand() % 2";
    EXPECT_EQ(MatchState.RecentKicker, 5);
}

TEST_F(ShotsTest, ACrossNearTheGoalLineCurlsForFewerSteps) {
    MatchPlayerRecord& f = Striker(5, 1300, 2022, kStateCrossLeft, 2);
    f.Facing = 200;
    MatchState.PassReceiver = 7;
    MatchState.PassTargetX = 800;
    MatchState.PassTargetY = 1900;
    ScriptGameRandom(std::vector<int>{30, 1});
    StepUntilKicked(5, 60);
    ASSERT_EQ(f.Kicked, 1);
    EXPECT_EQ(MatchState.BallCurlSteps, 10) << "20 units from the line";
    EXPECT_EQ(MatchState.BallCurlY, 6000);
    EXPECT_EQ(MatchPlayer[7].State, kStateRunToReceive);
    EXPECT_EQ(MatchPlayer[7].MoveY, 1900);
    EXPECT_EQ(MatchState.PassTargetY, 1900 - 3 * 10);
    EXPECT_EQ(MatchState.CrossFrom, 5);
    EXPECT_EQ(MatchState.CrossTo, 7);
}

TEST_F(ShotsTest, AGoodCrossOverTheLongestDistance) {
    MatchPlayerRecord& f = Striker(5, 1300, 1500, kStateCrossLeft, 0);
    f.Facing = 64;
    f.Passing = 100;
    MatchState.PassReceiver = 0;
    MatchState.PassTargetX = 300;
    MatchState.PassTargetY = 2000;
    ScriptGameRandom(std::vector<int>{50, 1});
    StepUntilKicked(5, 60);
    ASSERT_EQ(f.Kicked, 1);
    EXPECT_EQ(MatchState.KickDistance, 1050);
    EXPECT_EQ(MatchState.BallCurlY, -6000);
    EXPECT_EQ(MatchState.PassTargetY, 2000 + 3 * 10);
    EXPECT_EQ(MatchState.BallVelZ, 176420);
    EXPECT_EQ(MatchState.BallVelX, (300 - 1300) * 400);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
}

TEST_F(ShotsTest, AQuarterTurnTouchesTheBallAtItsPivotAndEndsFacingTheNewWay) {
    MatchPlayerRecord& f = Striker(5, 800, 1000, kStateTurnRight90, 0);
    f.Facing = 100;
    f.DesiredFacing = 160;
    TestClipFrames = 40;
    int touchedAt = -1;
    for (int k = 0; k < 30 && f.State == kStateTurnRight90; ++k) {
        RunPlayerState(5);
        if (touchedAt < 0 && f.Kicked != 0) touchedAt = f.ShownFrame;
        if (f.State == kStateTurnRight90) {
            EXPECT_EQ(f.Facing, 100) << "the clip shows the turn";
        }
    }
    EXPECT_EQ(touchedAt, 18) << "pivot 17 reached by steps of 2";
    EXPECT_EQ(f.State, kStateOpenPlay);
    EXPECT_EQ(f.Frame, 22);
    EXPECT_EQ(f.Facing, 160);
}

TEST_F(ShotsTest, ATurnThatLostTheBallMakesNoTouch) {
    MatchPlayerRecord& f = Striker(5, 800, 1000, kStateTurnLeft45, 0);
    f.HasBall = 0;
    f.DesiredFacing = 20;
    for (int k = 0; k < 10; ++k) RunPlayerState(5);
    EXPECT_EQ(f.Kicked, 0);
    EXPECT_EQ(MatchState.BallVelX, 0);
}

TEST_F(ShotsTest, TheEleventhKeepInARowEndsInAClearance) {
    MatchPlayerRecord& f = Striker(5, 800, 1000, kStateBallAtFeet, 0);
    for (int k = kSquadFigures; k < kPlayerFigures; ++k) MatchPlayer[static_cast<size_t>(k)].OffPitch = 1;
    f.Frame = 60;
    f.ShownFrame = 60;
    f.Kicked = 1;
    f.DesiredFacing = 128;
    MatchState.DribbleRun = 11;
    PS_BallAtFeet(5);
    EXPECT_EQ(f.State, kStateShoot) << "the full kick of a standing player";
    EXPECT_EQ(f.Stats.Clearances, 1);
    EXPECT_EQ(MatchState.AimY, 1000 + 999) << "1000 along DesiredFacing 128";
}

TEST_F(ShotsTest, ASprintStartGainsSpeedUpToItsTop) {
    MatchPlayerRecord& f = Striker(5, 800, 1000, kStateSprintStart, 0);
    f.Pace = 40;
    f.Speed = 197;
    PS_SprintStart(5);
    EXPECT_EQ(f.Speed, 200) << "Pace / 4 + 190";
    EXPECT_EQ(f.State, kStateSprintStart);
}

} // namespace
