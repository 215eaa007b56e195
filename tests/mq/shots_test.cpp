// The shooting states and the curled crosses at their contact frames, and the open-play states of a
// player on or near the ball (running, receiving, turning, tackling), on a bare match state with
// scripted draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "mq/sim/movement.h"
#include "mq/sim/openplay.h"
#include "mq/sim/passing.h"
#include "mq/sim/phases.h"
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
        // Two-footed, so the flank of his place in the line-up never halves a skill.
        for (int k = 0; k < kPlayerFigures; ++k) {
            MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(k)];
            f.X = 2000;
            f.Left = f.Right = 1;
        }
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
    const PitchGeometryRecord& g = PitchGeometry;
    // Straight at the goal from so many yards out: a shot is recorded within 35 yards only.
    struct Case {
        int yards;
        int shots;
    };
    for (const Case& c : {Case{65, 0}, Case{50, 0}, Case{35, 1}}) {
        const auto y = static_cast<int16_t>(g.GoalLineBottomY - c.yards * g.Yard);
        MatchPlayerRecord& f = Striker(5, g.CentreX, y, kStateShootPower, 0);
        f.Kicked = 0;
        f.Frame = 0;
        f.Stats = {};
        f.Power = 100;
        MatchState.ShotFrom = -1;
        MatchState.AimX = g.CentreX;
        MatchState.AimY = static_cast<int16_t>(g.GoalLineBottomY + 5);
        f.Facing = 128;
        StepUntilKicked(5, 40);
        ASSERT_EQ(f.Kicked, 1) << c.yards;
        EXPECT_EQ(f.ShownFrame, 27) << c.yards;
        EXPECT_EQ(MatchState.GoalDistance, c.yards * g.Yard) << c.yards;
        EXPECT_EQ(MatchState.BallVelY, 270 * 4096) << "Power / 2 + 220";
        EXPECT_EQ(f.Stats.Shots, c.shots) << c.yards << " yards out";
        EXPECT_EQ(MatchState.ShotFrom, c.shots == 0 ? -1 : 5) << c.yards;
    }
    MatchPlayerRecord& f = MatchPlayer[5];
    MatchState.AimX = 800;
    MatchState.AimY = 1800;
    Striker(5, 800, 1000, kStateShootPower, 1);
    f.Kicked = 0;
    f.Frame = 0;
    ScriptGameRandom(std::vector<int>{10});
    StepUntilKicked(5, 40);
    EXPECT_EQ(MatchState.BallVelY, 270 * 4096 * 60 / 100);
    EXPECT_EQ(MatchState.BallVelZ, 0x24000 + 256 * 10);
}

// The plain shot (state 52) from straight in front of goal: its lift by variant and draw, the far
// shot's 60 % beyond 40 yards, and the shot record only within 35 yards.
struct PlainShotCase {
    const char* what;
    int yards;
    int16_t variant;
    std::vector<int> draws; // the Shooting roll (100 - draw against 60), then the lift's
    int32_t lift;
    int speedPercent;
    int shots;
};

TEST_F(ShotsTest, ThePlainShotsLiftPaceAndRecordByDistanceAndVariant) {
    const PitchGeometryRecord& g = PitchGeometry;
    constexpr int kFoot = 40; // the Intelligence of a player on his own foot
    const PlainShotCase cases[] = {
        {"45 yards, a failed roll: 60 % and higher", 45, 1, {0, 30}, 0x24000 + 256 * (kFoot + 30), 60, 0},
        {"40 yards, a failed roll: lower, no record", 40, 1, {0, 30}, 0x24000 - 512 * (kFoot + 30), 100, 0},
        {"30 yards, a failed roll: recorded", 30, 1, {0, 30}, 0x24000 - 512 * (kFoot + 30), 100, 1},
        {"20 yards, a good roll", 20, 1, {50}, 0x24000 - (400 - 320) * 50 - 512 * kFoot, 100, 1},
        {"30 yards, variant 0", 30, 0, {}, 0x8000 + 256 * kFoot, 100, 1},
        {"40 yards, variant 0", 40, 0, {}, 0x8000 + 256 * kFoot, 100, 0},
    };
    for (const PlainShotCase& c : cases) {
        const auto y = static_cast<int16_t>(g.GoalLineBottomY - c.yards * g.Yard);
        MatchPlayerRecord& f = Striker(5, g.CentreX, y, kStateShoot, c.variant);
        f.Kicked = 0;
        f.Frame = 0;
        f.Facing = 128;
        f.Power = 100;
        f.Shooting = 60;
        f.Intelligence = kFoot;
        f.Stats = {};
        MatchState.ShotFrom = -1;
        MatchState.GoalDistance = static_cast<int16_t>(c.yards * g.Yard); // as the decision left it
        MatchState.AimX = g.CentreX;
        MatchState.AimY = static_cast<int16_t>(g.GoalLineBottomY + 5);
        // Where the ball lies: the clip runs and strikes it there.
        MatchPlayer[kBallFigure].X = static_cast<int16_t>(g.CentreX + 3);
        MatchPlayer[kBallFigure].Y = static_cast<int16_t>(y + 9);
        ScriptGameRandom(c.draws);
        StepUntilKicked(5, 80);
        ASSERT_EQ(f.Kicked, 1) << c.what;
        EXPECT_EQ(f.ShownFrame, c.variant == 0 ? 51 : 52) << c.what;
        EXPECT_EQ(f.Clip, c.variant == 0 ? 41 : 42) << c.what;
        EXPECT_EQ(MatchPlayer[kBallFigure].X, g.CentreX + 3) << c.what;
        EXPECT_EQ(MatchPlayer[kBallFigure].Y, y + 9) << c.what;
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.what;
        EXPECT_EQ(MatchState.BallVelZ, c.lift) << c.what;
        EXPECT_EQ(MatchState.BallVelY, 220 * 4096 * c.speedPercent / 100) << c.what << ": Power / 2 + 170";
        EXPECT_EQ(f.Stats.Shots, c.shots) << c.what;
        EXPECT_EQ(MatchState.ShotFrom, c.shots == 1 ? 5 : -1) << c.what;
    }
}

// The soft shot's second variant: 0x1c000 less 0x500 for each point of Intelligence, and with a good
// Shooting roll inside 25 yards 50 less for each unit nearer.
TEST_F(ShotsTest, TheSoftShotsSecondVariantLiftsLessNearTheGoalWithAGoodRoll) {
    const PitchGeometryRecord& g = PitchGeometry;
    struct Case {
        int16_t distance;
        int draw;
        int32_t lift;
    };
    const Case cases[] = {
        {500, 0, 0x1c000 - 0x500 * 40},
        {300, 0, 0x1c000 - 0x500 * 40},
        {300, 50, 0x1c000 - 0x500 * 40 - (400 - 300) * 50},
        {500, 50, 0x1c000 - 0x500 * 40},
    };
    for (const Case& c : cases) {
        const auto y = static_cast<int16_t>(g.GoalLineBottomY - c.distance);
        MatchPlayerRecord& f = Striker(5, g.CentreX, y, kStateShootSoft, 1);
        f.Kicked = 0;
        f.Frame = 0;
        f.Facing = 128;
        f.Shooting = 60;
        f.Intelligence = 40;
        MatchState.AimX = g.CentreX;
        MatchState.AimY = static_cast<int16_t>(g.GoalLineBottomY + 5);
        ScriptGameRandom(std::vector<int>{c.draw});
        StepUntilKicked(5, 80);
        ASSERT_EQ(f.Kicked, 1) << c.distance << " " << c.draw;
        EXPECT_EQ(f.ShownFrame, 55);
        EXPECT_EQ(MatchState.GoalDistance, c.distance);
        EXPECT_EQ(MatchState.BallVelZ, c.lift) << c.distance << " " << c.draw;
        EXPECT_EQ(ScriptedDrawsLeft(), 0);
    }
}

// The sliding shot adds its push to the ball's motion: a ball rolling at him faster than the push is
// slowed, not turned back.
TEST_F(ShotsTest, TheSlidingShotAddsItsPushToTheBallsMotion) {
    const PitchGeometryRecord& g = PitchGeometry;
    MatchPlayerRecord& f = Striker(5, g.CentreX, 1800, kStateSlideShot, 0);
    f.HasBall = 0;
    f.Power = 50;
    f.BallDistance = 10;
    f.Facing = 128;
    MatchPlayer[22].HasBall = 1;
    MatchState.LastToucher = 22;
    MatchState.Possession = 1;
    MatchState.BallHeight = 0;
    MatchState.BallVelX = 7000;
    MatchState.BallVelY = -300000; // towards him
    RunPlayerState(5);
    ASSERT_EQ(f.Kicked, 1);
    PolarToXY(AimAtGoal(5, 1, 0), 50 * 3072, 256);
    EXPECT_EQ(MatchState.BallVelX, 7000 + MatchState.VecSin);
    EXPECT_EQ(MatchState.BallVelY, -300000 - MatchState.VecCos);
    EXPECT_LT(MatchState.BallVelY, 0) << "slowed, not reversed";
    EXPECT_GT(MatchState.BallVelY, -300000);
    EXPECT_EQ(MatchState.BallVelZ, 0x10000);
    EXPECT_EQ(MatchPlayer[22].HasBall, 0);
    EXPECT_EQ(MatchState.LastToucher, 5);
    EXPECT_EQ(MatchState.Possession, 0);
    EXPECT_EQ(MatchState.LastTeamToucher[0], 5);
    EXPECT_EQ(f.TouchCooldown, 16);
    // Once only.
    MatchState.BallVelY = -300000;
    RunPlayerState(5);
    EXPECT_EQ(MatchState.BallVelY, -300000);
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
    // The second draw lowers it as far: the lift lies within 1024 of its own either way.
    f.Kicked = 0;
    f.Frame = 0;
    f.StateAux = 0;
    ScriptGameRandom(std::vector<int>{0, 3});
    for (int k = 0; k < 30 && f.Kicked == 0; ++k) RunPlayerState(5);
    EXPECT_EQ(f.Kicked, 1);
    EXPECT_EQ(MatchState.BallVelZ, 0x18000 - 1024) << "3 % 2";
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
}

// Within reach and low enough, each volley is struck only once its clip is past its fast frames:
// at frame F exactly it waits, at F + 1 it strikes.
TEST_F(ShotsTest, AVolleyAtItsFrameFExactlyIsNotStruckYet) {
    struct Case {
        int16_t state;
        int16_t fast;
        int32_t lift;
    };
    for (const Case& c : {Case{kStateVolleyEarly, 17, 0x18000}, Case{kStateVolleyMid, 34, 0x14000},
                          Case{kStateVolleyLate, 71, 0x10000}}) {
        MatchPlayerRecord& f = Striker(5, 800, 1700, c.state, 0);
        f.HasBall = 0;
        f.Kicked = 0;
        f.MoveX = 800;
        f.MoveY = 1700;
        f.Agility = 100;     // no spread: both draws rand() % 1
        f.StateAux = c.fast; // the fast frames are behind him
        f.Frame = static_cast<int16_t>(c.fast - 1);
        MatchState.BallHeight = 0;
        ScriptGameRandom(std::vector<int>{0, 0});
        RunPlayerState(5);
        EXPECT_EQ(f.ShownFrame, c.fast) << c.state;
        EXPECT_EQ(f.Kicked, 0) << c.state;
        RunPlayerState(5);
        EXPECT_EQ(f.ShownFrame, c.fast + 1) << c.state;
        EXPECT_EQ(f.Kicked, 1) << c.state;
        EXPECT_EQ(MatchState.BallVelZ, c.lift) << c.state;
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.state;
    }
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

// The curl's side turns at Facing 64 and 192: from 64 to 192 the ball curls towards smaller Y, else
// towards larger; over a variant 2's 30 curl steps the aim moves 90 units the other way to meet it.
TEST_F(ShotsTest, TheCrossCurlsItsSideByFacingAndThirtyStepsMoveTheAimNinety) {
    struct Case {
        int16_t facing;
        int32_t curlY;
    };
    for (const Case& c : {Case{63, 6000}, Case{64, -6000}, Case{192, -6000}, Case{193, 6000}}) {
        MatchPlayerRecord& f = Striker(5, 1300, 1500, kStateCrossLeft, 2);
        f.Kicked = 0;
        f.Frame = 0;
        f.Facing = c.facing;
        MatchState.PassReceiver = 7;
        MatchState.PassTargetX = 800;
        MatchState.PassTargetY = 1900;
        ScriptGameRandom(std::vector<int>{30, 1});
        StepUntilKicked(5, 60);
        ASSERT_EQ(f.Kicked, 1) << c.facing;
        EXPECT_EQ(MatchState.BallCurlSteps, 30) << c.facing;
        EXPECT_EQ(MatchState.BallCurlY, c.curlY) << c.facing;
        EXPECT_EQ(MatchState.PassTargetY, 1900 - c.curlY / 2000 * 30) << c.facing;
        EXPECT_EQ(MatchPlayer[7].MoveY, 1900) << "the receiver runs to the point itself";
    }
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

// A turn that has lost the ball makes no touch, but still stands over the spot until the pivot frame,
// runs on along DesiredFacing after it, and ends in open play facing that way.
TEST_F(ShotsTest, ATurnThatLostTheBallMakesNoTouch) {
    struct Case {
        int16_t state;
        int16_t pivot;
        int16_t returnFrame;
        int16_t desired;
    };
    for (const Case& c : {Case{kStateTurnLeft45, 8, 0, 224}, Case{kStateTurnLeft90, 17, 22, 192}}) {
        MatchPlayerRecord& f = Striker(5, 800, 1000, c.state, 0);
        f.HasBall = 0;
        f.Kicked = 0;
        f.Frame = 0;
        f.Speed = 0;
        f.Pace = 0; // nothing added to a speed of 0 in open play
        f.Facing = 0;
        f.DesiredFacing = c.desired;
        MatchState.CurrentX16 = 800 * kFixedOne;
        MatchState.CurrentY16 = 1000 * kFixedOne;
        MatchState.BallVelX = MatchState.BallVelY = 0;
        int steps = 0;
        for (; steps < 100 && f.State == c.state; ++steps) {
            RunPlayerState(5);
            if (f.State == c.state && f.ShownFrame < c.pivot) {
                EXPECT_EQ(MatchState.CurrentX16, 800 * kFixedOne) << c.state << " before the pivot";
                EXPECT_EQ(MatchState.CurrentY16, 1000 * kFixedOne) << c.state << " before the pivot";
            }
        }
        EXPECT_EQ(f.Kicked, 0) << c.state;
        EXPECT_EQ(MatchState.BallVelX, 0) << c.state;
        EXPECT_EQ(MatchState.BallVelY, 0) << c.state;
        ASSERT_EQ(f.State, kStateOpenPlay) << c.state;
        EXPECT_EQ(f.Frame, c.returnFrame) << c.state;
        EXPECT_EQ(f.Facing, c.desired) << c.state;
        const int32_t x = MatchState.CurrentX16 / kFixedOne;
        const int32_t y = MatchState.CurrentY16 / kFixedOne;
        EXPECT_GT(std::abs(x - 800) + std::abs(y - 1000), 20) << c.state << ": he ran on";
        EXPECT_LE(RingDistance(DirectionTo(800, 1000, x, y), c.desired), 2) << c.state;
    }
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

// A step of open play adds up to five units of speed while his Pace is above it. Here a team-mate
// stands in his way, so the run itself changes nothing.
TEST_F(ShotsTest, InOpenPlayHeGainsUpToFiveUnitsOfSpeedAStepBelowHisPace) {
    struct Case {
        int16_t pace;
        uint16_t speed;
    };
    for (const Case& c : {Case{100, 95}, Case{92, 92}, Case{90, 90}, Case{60, 90}}) {
        MatchPlayerRecord& f = Striker(20, 800, 1000, kStateOpenPlay, 0);
        f.HasBall = 0;
        f.TouchCooldown = 0;
        f.Pace = c.pace;
        f.Speed = 90;
        f.Facing = 0;
        f.Stats = {};
        MatchState.CurrentX16 = 800 * kFixedOne;
        MatchState.CurrentY16 = 1000 * kFixedOne;
        MatchState.CurrentTeam = 1;
        MatchState.Possession = 0;
        MatchState.MatchPhase = 0;
        MatchState.BallCourse = 256;
        MatchState.BallAheadX1 = 800;
        MatchState.BallAheadY1 = 500;
        MatchPlayer[21].X = 800;
        MatchPlayer[21].Y = 993;
        MatchPlayer[21].State = kStateOpenPlay;
        MatchPlayer[kBallFigure].X = 800;
        MatchPlayer[kBallFigure].Y = 400;
        PS_OpenPlay(20);
        EXPECT_EQ(f.Speed, c.speed) << c.pace;
        EXPECT_EQ(f.Stats.OpenPlaySteps, 1u) << c.pace;
        EXPECT_EQ(f.State, kStateOpenPlay) << c.pace;
        EXPECT_EQ(MatchState.CurrentY16, 1000 * kFixedOne) << "blocked: he does not move";
    }
}

// A runner onto a pass gives up at once when the other side has the ball (or he has it), when the
// ball has all but stopped, or when it moves on away from him; not while it comes at him or lies still.
TEST_F(ShotsTest, AReceiverWhosePassIsInterceptedIsBackInOpenPlayAtOnce) {
    struct Case {
        const char* what;
        uint8_t hasBall;
        uint8_t possession;
        uint8_t ballSpeed;
        int16_t course;
        int16_t state;
    };
    const Case cases[] = {
        {"intercepted", 0, 1, 10, 128, kStateOpenPlay},
        {"he has it", 1, 0, 0, 256, kStateOpenPlay},
        {"all but stopped", 0, 0, 3, 128, kStateOpenPlay},
        {"going on away from him", 0, 0, 10, 10, kStateOpenPlay},
        {"coming at him", 0, 0, 10, 128, kStateRunToReceive},
        {"lying still", 0, 0, 0, 256, kStateRunToReceive},
    };
    for (const Case& c : cases) {
        MatchPlayerRecord& f = Striker(7, 800, 1400, kStateRunToReceive, 0);
        f.HasBall = c.hasBall;
        f.MoveX = 800;
        f.MoveY = 1300; // 100 away, towards the ball
        f.BallDirection = 0;
        f.Facing = 0;
        MatchPlayer[kBallFigure].Y = 1000;
        MatchState.MatchPhase = 0;
        MatchState.CurrentTeam = 0;
        MatchState.Possession = c.possession;
        MatchState.BallSpeed = c.ballSpeed;
        MatchState.BallCourse = c.course;
        MatchState.BallHeight = 0;
        PS_RunToReceive(7);
        EXPECT_EQ(f.State, c.state) << c.what;
    }
    // Play stopped: back to his place.
    MatchPlayerRecord& f = Striker(7, 800, 1400, kStateRunToReceive, 0);
    f.HasBall = 0;
    MatchState.Possession = 0;
    MatchState.MatchPhase = kPhaseThrowIn;
    PS_RunToReceive(7);
    EXPECT_EQ(f.State, kStateRunToFormationSpot);
}

// The standing tackle knocks the ball on along his facing; only in open play does it count as a tackle
// and bring the man on the ball down.
TEST_F(ShotsTest, AStandingTackleInASetPieceKnocksTheBallOnButCountsNothing) {
    for (const int16_t phase : {int16_t{1}, int16_t{0}}) {
        MatchPlayerRecord& f = Striker(5, 800, 1000, kStateStandingTackle, 0);
        f = MatchPlayerRecord{};
        Striker(5, 800, 1000, kStateStandingTackle, 0);
        f.HasBall = 0;
        f.Power = 40;
        f.Facing = 128;
        f.BallDistance = 10;
        MatchPlayerRecord& owner = MatchPlayer[22];
        owner.State = kStateBallAtFeet;
        owner.HasBall = 1;
        owner.Stats = {};
        MatchState.MatchPhase = phase;
        MatchState.LastToucher = 22;
        MatchState.Possession = 1;
        MatchState.BallHeight = 0;
        MatchState.BallVelX = 100;
        MatchState.BallVelY = 200;
        PS_StandingTackle(5);
        ASSERT_EQ(f.Kicked, 1) << phase;
        PolarToXY(128, 40 * 2048, 256);
        EXPECT_EQ(MatchState.BallVelX, 100 + MatchState.VecSin) << phase;
        EXPECT_EQ(MatchState.BallVelY, 200 - MatchState.VecCos) << phase;
        EXPECT_EQ(MatchState.BallVelZ, kFixedOne) << phase;
        EXPECT_EQ(owner.HasBall, 0) << phase;
        EXPECT_EQ(MatchState.Possession, 0) << phase;
        EXPECT_EQ(MatchState.LastTeamToucher[0], 5) << phase;
        EXPECT_EQ(f.Stats.Tackles, phase == 0 ? 1 : 0) << phase;
        EXPECT_EQ(owner.Stats.TimesTackled, phase == 0 ? 1 : 0) << phase;
        EXPECT_EQ(owner.State, phase == 0 ? kStateStumble : kStateBallAtFeet) << phase;
    }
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
