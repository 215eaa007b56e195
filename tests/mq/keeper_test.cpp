// The goalkeepers on a bare match state with scripted draws: the spot he keeps and when he considers a
// shot, the save chosen from the predicted flight and its misjudgements, the dives' hands box and
// outcomes, taking the ball, the throw's and the goal kick's target, power and release, the back-pass
// free kick, and the close saves: gather, block, tip, punch, smother and clearance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "mq/sim/ball.h"
#include "mq/sim/goalframe.h"
#include "mq/sim/keeper.h"
#include "mq/sim/keeperdives.h"
#include "mq/sim/kicks.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mqtest.h"
#include "platform/random.h"

namespace {

constexpr int16_t kKeeperA = 0;
constexpr int16_t kKeeperB = kSquadFigures;
constexpr int16_t kShooter = 20;

class KeeperTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        TestClipFrames = 100;
        ScriptGameRandom({});
        MatchState.OpeningSide = 0;
        MatchState.ShotFrom = -1;
        for (int k = 0; k < kPlayerFigures; ++k) {
            MatchPlayerRecord& f = Fig(static_cast<int16_t>(k));
            f.OffPitch = SquadIndexOf(k) < kStartingPlayers ? 0 : 1;
            f.State = 92;
            f.BallDistance = 5000;
            f.EffectiveDistance = 5000;
            Put(static_cast<int16_t>(k), static_cast<int16_t>(200 + 40 * k), 1082);
        }
        for (int16_t keeper : {kKeeperA, kKeeperB}) {
            MatchPlayerRecord& f = Fig(keeper);
            f.Keeping = 80;
            f.Agility = 50;
            f.Vision = 99;
            f.Intelligence = 80;
            f.Heading = 60;
            f.Greed = 50;
            f.Power = 60;
            f.Pace = 50;
            f.State = kStateKeeperReady;
        }
    }
    void TearDown() override {
        ScriptGameRandom({});
        MatchStateTest::TearDown();
    }
    static MatchPlayerRecord& Fig(int16_t figure) { return MatchPlayer[static_cast<size_t>(figure)]; }
    static void Draws(const std::vector<int>& values) { ScriptGameRandom(values); }
    static void Put(int16_t figure, int16_t x, int16_t y) {
        MatchPlayerRecord& f = Fig(figure);
        f.X = x;
        f.Y = y;
        f.X16 = x * kFixedOne;
        f.Y16 = y * kFixedOne;
    }
    // The keeper at (x, y) as the per-player step hands him to his state.
    static MatchPlayerRecord& Keeper(int16_t x, int16_t y, int16_t keeper = kKeeperA) {
        Put(keeper, x, y);
        Current(keeper);
        return Fig(keeper);
    }
    static void Current(int16_t figure) {
        MatchStateRecord& m = MatchState;
        const MatchPlayerRecord& f = Fig(figure);
        m.CurrentX = f.X;
        m.CurrentY = f.Y;
        m.CurrentX16 = f.X16;
        m.CurrentY16 = f.Y16;
        m.CurrentTeam = static_cast<uint8_t>(SideOf(figure));
    }
    // One step of the figure's state, as the per-player step runs it.
    static void Run(int16_t figure) {
        Current(figure);
        RunPlayerState(figure);
        MatchPlayerRecord& f = Fig(figure);
        f.X16 = MatchState.CurrentX16;
        f.Y16 = MatchState.CurrentY16;
        f.X = static_cast<int16_t>(f.X16 / kFixedOne);
        f.Y = static_cast<int16_t>(f.Y16 / kFixedOne);
    }
    // The ball at (x, y) and height h with its velocity, and the values its step derives.
    static void Ball(int16_t x, int16_t y, int16_t h, int32_t vx = 0, int32_t vy = 0, int32_t vz = 0) {
        MatchStateRecord& m = MatchState;
        Put(kBallFigure, x, y);
        m.BallX = x;
        m.BallY = y;
        m.BallX16 = x * kFixedOne;
        m.BallY16 = y * kFixedOne;
        m.BallHeight = h;
        m.BallHeight16 = h * kFixedOne;
        m.BallVelX = vx;
        m.BallVelY = vy;
        m.BallVelZ = vz;
        UpdateBallCourse();
        m.BallAheadX1 = static_cast<int16_t>(x + vx / 10000);
        m.BallAheadY1 = static_cast<int16_t>(y + vy / 10000);
        m.BallAheadX2 = static_cast<int16_t>(x + vx / 3000);
        m.BallAheadY2 = static_cast<int16_t>(y + vy / 3000);
        m.BallAheadX3 = static_cast<int16_t>(x + vx / 750);
        m.BallAheadY3 = static_cast<int16_t>(y + vy / 750);
    }
};

// --- The spot he keeps and when he looks for a save ---

TEST_F(KeeperTest, TheHomeSpotFollowsTheBallAnEighthOfTheWayInOpenPlay) {
    struct Case {
        int16_t keeper;
        int16_t phase;
        uint8_t period;
        int16_t ballX, ballY;
        int16_t x, y;
        bool stopped;
    };
    const Case cases[] = {
        {kKeeperA, 0, 0, 796, 1082, 796, 242, false},  // the halfway line straight in front
        {kKeeperA, 0, 0, 1116, 1082, 836, 242, false}, // 320 across: 40 across
        {kKeeperA, 0, 0, 700, 900, 784, 219, false},   // truncated toward zero both ways
        {kKeeperA, 0, 0, 796, 122, 796, 132, true},    // level with the goal line
        {kKeeperA, 0, 0, 900, 100, 796, 132, true},    // behind it
        {kKeeperA, 3, 0, 796, 1082, 796, 132, true},   // play stopped
        {kKeeperB, 0, 0, 796, 1082, 796, 1922, false}, // the other goal, mirrored
        {kKeeperB, 0, 0, 796, 2042, 796, 2032, true},
        {kKeeperA, 20, 4, 796, 314, 796, 130, true}, // the shoot-out: on his line
        {kKeeperB, 20, 4, 796, 314, 796, 510, true}, // the other keeper at the edge of that area
    };
    for (const Case& c : cases) {
        MatchState.MatchPhase = c.phase;
        MatchState.Period = c.period;
        Ball(c.ballX, c.ballY, 0);
        const KeeperSpot spot = KeeperHomeSpot(c.keeper);
        EXPECT_EQ(spot.x, c.x) << c.keeper << " " << c.ballX << "," << c.ballY;
        EXPECT_EQ(spot.y, c.y) << c.keeper << " " << c.ballX << "," << c.ballY;
        EXPECT_EQ(spot.stopped, c.stopped) << c.keeper << " " << c.ballY;
    }
    // With the ends changed the other keeper defends the small-Y goal.
    MatchState.OpeningSide = 1;
    MatchState.MatchPhase = 0;
    MatchState.Period = 1;
    Ball(796, 1082, 0);
    EXPECT_EQ(KeeperHomeSpot(kKeeperB).y, 242);
    EXPECT_EQ(KeeperHomeSpot(kKeeperA).y, 1922);
}

TEST_F(KeeperTest, WhilePlayIsStoppedHeIsPutOnHisSpotOnceWithinFiveUnits) {
    MatchState.MatchPhase = kPhaseThrowIn;
    Ball(300, 800, 0);
    MatchPlayerRecord& k = Keeper(799, 134); // 3 + 2 from (796, 132)
    Run(kKeeperA);
    EXPECT_EQ(k.X16, 796 * kFixedOne);
    EXPECT_EQ(k.Y16, 132 * kFixedOne);
    EXPECT_EQ(k.FormationX, 796);
    EXPECT_EQ(k.FormationY, 132);
    EXPECT_EQ(k.Speed, 0) << "he turns to the ball on the spot";
    Keeper(806, 132); // 10 away: he runs to it
    Run(kKeeperA);
    EXPECT_LT(k.X, 806);
    EXPECT_NE(k.X16, 796 * kFixedOne);
    // In open play with the ball out beyond the line he arrives by himself, not put there.
    MatchState.MatchPhase = 0;
    Ball(900, 100, 0);
    Keeper(799, 134);
    Run(kKeeperA);
    EXPECT_EQ(k.X16, 799 * kFixedOne);
}

TEST_F(KeeperTest, AShotIsConsideredOnlyFromInsideHisAreasWidthAndNotBeyondItsLine) {
    struct Case {
        int16_t x, y;
        bool considered;
    };
    // The ball 170 in front of him, coming at him in the air at 6 units a step.
    for (const Case& c : {Case{796, 132, true}, Case{476, 300, true}, Case{1116, 410, true},
                          Case{475, 300, false}, Case{1117, 300, false}, Case{796, 411, false}}) {
        MatchState.MatchPhase = 0;
        MatchPlayerRecord& k = Keeper(c.x, c.y);
        k.State = kStateKeeperReady;
        Ball(c.x, static_cast<int16_t>(c.y + 170), 3, 0, -6 * kFixedOne, kFixedOne);
        Draws({0, 0, 0, 0, 0, 0, 0, 0, 0});
        Run(kKeeperA);
        EXPECT_EQ(ScriptedDrawsLeft() < 9, c.considered) << c.x << "," << c.y;
    }
}

// A ball crossing in front of him from 16 units to his side, a unit a step, rising at half a unit a step
// from height h0: he meets it about 16 steps later.
void CrossingBall(int16_t h0) {
    MatchStateRecord& m = MatchState;
    MatchPlayer[kBallFigure].X = 780;
    MatchPlayer[kBallFigure].Y = 150;
    m.BallX = 780;
    m.BallY = 150;
    m.BallHeight = h0;
    m.BallVelX = kFixedOne;
    m.BallVelY = 0;
    m.BallVelZ = kFixedOne / 2;
    UpdateBallCourse();
}

TEST_F(KeeperTest, ACrossingBallBetweenTwelveAndSixteenHighGetsNoSave) {
    Keeper(796, 150);
    struct Case {
        int16_t h0;
        int16_t reached;
        int16_t state;
    };
    for (const Case& c : {Case{12, 12, kStateKeeperBlock}, Case{13, 13, kStateKeeperReady},
                          Case{15, 15, kStateKeeperReady}, Case{16, 16, kStateKeeperJumpCatch}}) {
        CrossingBall(c.h0);
        Draws({0, 0, 0, 0});
        const int16_t save = ChooseSave(kKeeperA);
        ASSERT_EQ(MatchState.ReachHeight, c.reached) << c.h0;
        EXPECT_LE(MatchState.ReachDistance, 14) << c.h0;
        EXPECT_EQ(save, c.state) << c.h0;
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << "the four looks at the ball";
    }
}

TEST_F(KeeperTest, AKeenEyedKeeperIsNeverMisledButStillLooksFourTimes) {
    Keeper(796, 150);
    CrossingBall(12);
    PredictBallReach(40, 796, 150, kKeeperA, 1);
    const int16_t h = MatchState.ReachHeight, d = MatchState.ReachDistance, t = MatchState.ReachSteps,
                  x = MatchState.ReachX;
    Fig(kKeeperA).Vision = 99;
    Draws({99, 99, 99, 99, 7});
    ChooseSave(kKeeperA);
    EXPECT_EQ(ScriptedDrawsLeft(), 1);
    EXPECT_EQ(MatchState.ReachHeight, h);
    EXPECT_EQ(MatchState.ReachDistance, d);
    EXPECT_EQ(MatchState.ReachSteps, t);
    EXPECT_EQ(MatchState.ReachX, x);
    // A look above his Vision misjudges: up by one draw, down by the next, for each value in turn.
    Fig(kKeeperA).Vision = 40;
    CrossingBall(12);
    Draws({41, 11, 2, 40, 41, 0, 5, 99, 3, 3});
    ChooseSave(kKeeperA);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    EXPECT_EQ(MatchState.ReachHeight, h + 9);
    EXPECT_EQ(MatchState.ReachDistance, d) << "40 is not above 40";
    EXPECT_EQ(MatchState.ReachSteps, t - 5);
    EXPECT_EQ(MatchState.ReachX, x);
    EXPECT_EQ(MatchState.KeeperDiveDir, DirectionTo(796, 150, x, MatchState.ReachY));
}

TEST_F(KeeperTest, TwoLooksInOneStepMayDisagreeAndTheSecondDecides) {
    MatchPlayerRecord& k = Keeper(796, 150);
    k.Vision = 0;
    // A low ball lofted at him from 190 in front.
    Ball(800, 340, 2, 0, -6 * kFixedOne, 72000);
    Draws({0, 0, 0, 0});
    ASSERT_EQ(ChooseSave(kKeeperA), kStateKeeperGatherLow);
    const int16_t t = MatchState.ReachSteps;
    ASSERT_GE(t, 34) << "eleven steps later no save fits";
    // The first look puts the ball 11 further off, a dive; the second is right and decides.
    Draws({0, 1, 11, 0, 0, 0, 0, 0, 0, 0});
    Run(kKeeperA);
    EXPECT_EQ(k.State, kStateKeeperGatherLow);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    EXPECT_EQ(k.StateAux, 1) << "the ball comes a little towards larger X of him";
    EXPECT_EQ(k.Facing, static_cast<int16_t>(k.BallDirection));
    EXPECT_EQ(k.MoveX, MatchState.ReachX);
    EXPECT_EQ(MatchState.KeeperReachY, MatchState.ReachY);
    // The first look finds a save, the second (the ball 11 steps later) none: he stays ready.
    Keeper(796, 150).State = kStateKeeperReady;
    k.Frame = 7;
    Ball(800, 340, 2, 0, -6 * kFixedOne, 72000);
    Draws({0, 0, 0, 0, 0, 0, 1, 11, 0, 0});
    Run(kKeeperA);
    EXPECT_EQ(k.State, kStateKeeperReady);
    EXPECT_EQ(k.Frame, 0) << "entered again";
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
}

TEST_F(KeeperTest, AFastBallTheKeeperCannotHoldTurnsTheDiveIntoAParry) {
    MatchPlayerRecord& k = Keeper(796, 150);
    k.Keeping = 60;
    // Coming at him at 18 units a step at the height of his chest, 30 to his side.
    Ball(826, 500, 10, 0, -18 * kFixedOne, 42000);
    Draws({0, 0, 0, 0, 61});
    EXPECT_EQ(ChooseSave(kKeeperA), kStateKeeperParryMidNear);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    Ball(826, 500, 10, 0, -18 * kFixedOne, 42000);
    Draws({0, 0, 0, 0, 60});
    EXPECT_EQ(ChooseSave(kKeeperA), kStateKeeperDiveMidNear) << "60 is not above his Keeping";
    // No draw for a ball of 17 or slower.
    Ball(826, 420, 10, 0, -17 * kFixedOne, 36000);
    Draws({0, 0, 0, 0, 99});
    EXPECT_EQ(ChooseSave(kKeeperA), kStateKeeperDiveMidNear);
    EXPECT_EQ(ScriptedDrawsLeft(), 1);
}

// --- Dives ---

TEST_F(KeeperTest, HisHandsBoxIsHisReachWideAndHalfAsDeepCentredAlongTheDive) {
    struct Case {
        uint8_t keeping;
        int16_t dx, dy;
        bool in;
    };
    // Keeping 80: reach 30, the box 0 .. 30 across when he dives towards larger X, -7 .. 7 along;
    // Keeping 0: reach 20, 0 .. 20 and -5 .. 5.
    const Case cases[] = {
        {80, 0, -7, true},   {80, 30, 7, true},  {80, 15, 0, true}, {80, -1, 0, false}, {80, 31, 0, false},
        {80, 15, -8, false}, {80, 15, 8, false}, {0, 20, 5, true},  {0, 21, 0, false},  {0, 10, 6, false},
    };
    for (const Case& c : cases) {
        MatchPlayerRecord& k = Keeper(500, 200);
        k.Keeping = c.keeping;
        k.Kicked = 0;
        MatchState.KeeperDiveDir = 64;
        MatchState.KeeperDiveClass = 0;
        MatchState.MatchPhase = kPhaseThrowIn; // a stoppage: the attempt is spent, nothing caught
        Ball(static_cast<int16_t>(500 + c.dx), static_cast<int16_t>(200 + c.dy), 10, 0, -3 * kFixedOne, 0);
        Draws({0, 0});
        SaveAttempt(kKeeperA, 0);
        EXPECT_EQ(k.Kicked == 1, c.in) << int(c.keeping) << " " << c.dx << "," << c.dy;
        EXPECT_EQ(ScriptedDrawsLeft(), c.in ? 0 : 2) << c.dx << "," << c.dy;
        EXPECT_EQ(MatchState.BallVelY, -3 * kFixedOne) << "a stoppage leaves the ball be";
        EXPECT_EQ(k.Stats.Catches, 0);
    }
    EXPECT_TRUE(Reports.highlightTypes.empty());
}

TEST_F(KeeperTest, ABallOfSpeedSevenIsCaughtGoingOnInTheFarDivesCaughtStateOfItsClass) {
    struct Case {
        int16_t diveClass;
        int16_t state;
    };
    for (const Case& c : {Case{0, kStateKeeperDiveMidFarCaught}, Case{1, kStateKeeperDiveLowFarCaught},
                          Case{2, kStateKeeperDiveHighFarCaught}}) {
        MatchPlayerRecord& k = Keeper(500, 200);
        k.State = kStateKeeperDiveMidNear;
        k.Frame = 24;
        k.StateAux = 1;
        k.Kicked = 0;
        k.Stats.Catches = 0;
        MatchState.MatchPhase = 0;
        MatchState.KeeperDiveDir = 0; // the box 0 .. 15 in front of him
        MatchState.KeeperDiveClass = c.diveClass;
        MatchState.ShotFrom = kShooter;
        Fig(kShooter).Stats.ShotsOnTarget = 0;
        Ball(505, 188, 10, 0, -7 * kFixedOne, 0);
        // Neither draw counts against a ball this slow.
        Draws({99, 99});
        SaveAttempt(kKeeperA, 0);
        EXPECT_EQ(k.State, c.state);
        EXPECT_EQ(k.Frame, 24) << "written directly, the animation carries on";
        EXPECT_EQ(k.StateAux, 1);
        EXPECT_EQ(k.Kicked, 1);
        EXPECT_EQ(k.Stats.Catches, 1);
        EXPECT_EQ(MatchPlayer[kBallFigure].X, 500);
        EXPECT_EQ(MatchPlayer[kBallFigure].Y, 200);
        EXPECT_EQ(MatchState.BallVelY, 0);
        EXPECT_EQ(Fig(kShooter).Stats.ShotsOnTarget, 1);
        EXPECT_EQ(MatchState.ShotFrom, -1);
        EXPECT_EQ(Reports.sounds.back(), SFX_SAVE);
        EXPECT_EQ(Reports.highlightTypes.back(), HL_CHANCE);
    }
}

TEST_F(KeeperTest, AFastBallBeatingHisKeepingIsFumbledAndOneBeatingHisAgilityParried) {
    MatchPlayerRecord& k = Keeper(500, 200);
    MatchState.KeeperDiveDir = 0;
    MatchState.KeeperDiveClass = 1;
    MatchState.MatchPhase = 0;
    MatchState.Possession = 1;
    MatchPlayer[25].OffsideMark = 1;
    // Fumbled (81 > 80), his agility (10 < 50) halves and turns it back; 50 %, 60 % and 100 / 80 kept.
    Ball(505, 188, 6, 0, -8 * kFixedOne, 40000);
    Draws({81, 10, 40, 50, 30});
    SaveAttempt(kKeeperA, 0);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    EXPECT_EQ(k.Stats.Fumbles, 1);
    EXPECT_EQ(MatchState.BallVelX, 0);
    EXPECT_EQ(MatchState.BallVelY, 4 * kFixedOne * 60 / 100);
    EXPECT_EQ(MatchState.BallVelZ, 40000 * 100 / 80);
    EXPECT_EQ(MatchState.LastReboundDraw, 80);
    EXPECT_EQ(MatchState.LastToucher, kKeeperA);
    EXPECT_EQ(MatchState.Possession, 0);
    EXPECT_EQ(MatchPlayer[25].OffsideMark, 0);
    // Held (80), but too quick for him (51 > 50): parried back out.
    k.Kicked = 0;
    Ball(505, 188, 6, 0, -8 * kFixedOne, 40000);
    Draws({80, 51, 89, 89, 49});
    SaveAttempt(kKeeperA, 0);
    EXPECT_EQ(k.Stats.Parries, 1);
    EXPECT_EQ(MatchState.BallVelY, 8 * kFixedOne * 99 / 100);
    EXPECT_EQ(MatchState.BallVelZ, 40000 * 100 / 99);
    EXPECT_EQ(Reports.sounds.back(), SFX_NEAR_MISS);
    EXPECT_EQ(k.State, kStateKeeperReady);
}

TEST_F(KeeperTest, AParryingDiveNeverCatchesEvenASlowBallAndParriesInAStoppageToo) {
    for (int16_t phase : {kPhaseOpenPlay, kPhaseCorner}) {
        MatchPlayerRecord& k = Keeper(500, 200);
        k.Kicked = 0;
        k.State = kStateKeeperParryLowNear;
        MatchState.MatchPhase = phase;
        MatchState.KeeperDiveDir = 0;
        MatchState.KeeperDiveClass = 1;
        Ball(505, 188, 3, 0, -3 * kFixedOne, 0);
        Draws({0, 0, 89, 89, 49});
        SaveAttempt(kKeeperA, 1);
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << phase;
        EXPECT_EQ(k.State, kStateKeeperParryLowNear) << phase;
        EXPECT_EQ(MatchState.BallVelY, 3 * kFixedOne * 99 / 100) << phase;
        EXPECT_EQ(MatchPlayer[kBallFigure].Y, 188) << "left where it was";
    }
    EXPECT_EQ(Fig(kKeeperA).Stats.Parries, 2);
    EXPECT_EQ(Fig(kKeeperA).Stats.Catches, 0);
}

TEST_F(KeeperTest, ABallOnTheEdgeOfHisHandsGoesOnTowardsLargerXWhicheverWayItCame) {
    struct Case {
        int16_t dx;
        int32_t vx;
        bool edge;
    };
    // The box runs 500 .. 530 across; within 3 of the side the ball moves towards is the edge.
    for (const Case& c :
         {Case{1, -8 * kFixedOne, true}, Case{3, -8 * kFixedOne, true}, Case{4, -8 * kFixedOne, false},
          Case{27, 8 * kFixedOne, true}, Case{29, 8 * kFixedOne, true}, Case{1, 8 * kFixedOne, false}}) {
        MatchPlayerRecord& k = Keeper(500, 200);
        k.Kicked = 0;
        MatchState.KeeperDiveDir = 64;
        MatchState.KeeperDiveClass = 0;
        MatchState.MatchPhase = 0;
        Ball(static_cast<int16_t>(500 + c.dx), 200, 10, c.vx, -8 * kFixedOne, 0);
        // Parried (99 > 50), both components kept at 60 %; the fingertip keeps 30 % of X.
        std::vector<int> draws = {0, 99, 50, 50, 0};
        if (c.edge) draws.push_back(30);
        Draws(draws);
        SaveAttempt(kKeeperA, 0);
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.dx;
        const int32_t kept = c.vx * 60 / 100;
        EXPECT_EQ(MatchState.BallVelX, c.edge ? std::abs(30 * kept / 100) : kept) << c.dx;
        if (c.edge) {
            EXPECT_EQ(MatchState.LastReboundDraw, 30);
        }
    }
}

TEST_F(KeeperTest, TheReboundKeepsATenthToAllOfEachComponentAndLiftsUpToTwice) {
    MatchState.BallVelX = -100000;
    MatchState.BallVelY = 100000;
    MatchState.BallVelZ = -50000;
    Draws({0, 89, 0});
    ScaleRebound();
    EXPECT_EQ(MatchState.BallVelX, -10000);
    EXPECT_EQ(MatchState.BallVelY, 99000);
    EXPECT_EQ(MatchState.BallVelZ, -100000);
    EXPECT_EQ(MatchState.LastReboundDraw, 50);
    MatchState.CurrentTeam = 1;
    MatchState.BallVelX = -100001;
    Draws({49});
    EdgeDeflect(kKeeperB);
    EXPECT_EQ(MatchState.BallVelX, 49000) << "truncated, and always towards larger X";
    EXPECT_EQ(MatchState.LastReboundDraw, 49);
    EXPECT_EQ(MatchState.LastToucher, kKeeperB);
    EXPECT_EQ(MatchState.Possession, 1);
}

TEST_F(KeeperTest, ADiveRunsAlongItsDirectionWhileItsClipIsYoungAndEndsReady) {
    MatchPlayerRecord& k = Keeper(500, 200);
    SetPlayerState(kKeeperA, kStateKeeperDiveMidFar);
    k.StateAux = 1;
    k.MoveX = 700;
    k.MoveY = 200;
    MatchState.KeeperDiveDir = 64;
    Ball(900, 900, 0);
    int32_t lastX = k.X16;
    int steps = 0;
    while (k.State == kStateKeeperDiveMidFar && steps < 100) {
        Run(kKeeperA);
        ++steps;
        EXPECT_EQ(MatchState.KeeperDiveClass, 0);
        if (k.State != kStateKeeperDiveMidFar) break;
        EXPECT_EQ(k.Clip, 142) << "the mirrored clip";
        EXPECT_EQ(k.X16 > lastX, k.ShownFrame < 60) << "step " << steps;
        lastX = k.X16;
    }
    EXPECT_EQ(steps, 50) << "100 frames two at a time";
    EXPECT_EQ(k.State, kStateKeeperReady);
    // A caught dive holds the ball and ends in the hands, then the keeper's ball.
    SetPlayerState(kKeeperA, kStateKeeperDiveLowNearCaught);
    k.MoveX = k.X;
    k.MoveY = k.Y;
    for (int n = 0; n < 50; ++n) Run(kKeeperA);
    EXPECT_EQ(k.State, kStateKeeperTakeBall);
    EXPECT_EQ(k.Clip, 127);
    EXPECT_EQ(MatchState.KeeperHolding, kKeeperA + 1);
    EXPECT_EQ(MatchPlayer[kBallFigure].X, k.X);
    Run(kKeeperA);
    EXPECT_EQ(k.State, kStateKeeperHoldHigh);
    EXPECT_EQ(MatchState.MatchPhase, kPhaseKeeperHolds);
}

TEST_F(KeeperTest, TakingTheBallStartsHisPossessionEndsAShootOutKickOrLeavesAStoppageBe) {
    struct Case {
        uint8_t period;
        int16_t phase;
        int16_t outState;
        int16_t state;
        int16_t phaseAfter;
        int16_t holding;
    };
    const Case cases[] = {
        {0, kPhaseOpenPlay, 0, kStateKeeperHoldHigh, kPhaseKeeperHolds, kKeeperB + 1},
        {4, kPhaseOpenPlay, 0, kStateKeeperTakeBall, kPhaseShootOut, kKeeperB + 1}, // the kick is over
        {0, kPhaseOpenPlay, kBallOutOfPlay, kStateKeeperReady, kPhaseOpenPlay, 0},
        {0, kPhaseFoul, 0, kStateKeeperReady, kPhaseFoul, 0}, // the foul goes on
        {0, kPhaseOffside, 0, kStateKeeperReady, kPhaseOffside, 0},
    };
    for (const Case& c : cases) {
        MatchPlayerRecord& k = Keeper(800, 1950, kKeeperB);
        SetPlayerState(kKeeperB, kStateKeeperTakeBall);
        MatchState.Period = c.period;
        MatchState.MatchPhase = c.phase;
        MatchState.PhaseSteps = 9;
        MatchState.BallOutState = c.outState;
        MatchState.KeeperHolding = kKeeperB + 1;
        MatchState.Possession = 0;
        Ball(805, 1945, 3, 20000, 0, 0);
        Run(kKeeperB);
        EXPECT_EQ(k.State, c.state) << int(c.period) << " " << c.phase;
        EXPECT_EQ(MatchState.MatchPhase, c.phaseAfter) << int(c.period) << " " << c.phase;
        EXPECT_EQ(MatchState.KeeperHolding, c.holding) << c.phase;
        EXPECT_EQ(MatchPlayer[kBallFigure].X, 800);
        EXPECT_EQ(MatchPlayer[kBallFigure].Y, 1950);
    }
    // His possession: the spot where the ball lies, his side's ball, his own touch.
    Keeper(800, 1950, kKeeperB);
    SetPlayerState(kKeeperB, kStateKeeperTakeBall);
    MatchState.Period = 0;
    MatchState.MatchPhase = 0;
    MatchState.BallOutState = 0;
    Ball(805, 1945, 3, 20000, 0, 0);
    Run(kKeeperB);
    EXPECT_EQ(MatchState.GoalKickSpotY, 1945);
    EXPECT_EQ(MatchState.PhaseSteps, 0);
    EXPECT_EQ(MatchState.ClockGrace, 100);
    EXPECT_EQ(MatchState.Possession, 1);
    EXPECT_EQ(MatchState.LastToucher, kKeeperB);
    EXPECT_EQ(MatchState.BallVelX, 0);
    // Holding it he faces up the pitch with the ball before him.
    for (int n = 0; n < 60; ++n) Run(kKeeperB);
    EXPECT_EQ(Fig(kKeeperB).Facing, 0);
    EXPECT_EQ(MatchPlayer[kBallFigure].Y, 1950 - 4);
    EXPECT_EQ(MatchState.BallAheadY2, PitchGeometry.HalfwayY);
}

TEST_F(KeeperTest, ABallAtHandIsSmotheredInHisAreaClearedOutsideItOrBlockedWhenFast) {
    struct Case {
        int16_t kx, ky; // the keeper
        int16_t bx, by; // the ball, 20 units or less from him
        int32_t vx, vy; // its velocity
        int16_t height;
        int16_t state;
    };
    const Case cases[] = {
        {796, 300, 806, 316, 0, 0, 2, kStateKeeperSmother},
        {796, 380, 806, 396, 0, 0, 2, kStateKeeperClearFeet}, // 396 is within 20 of the area's line
        {470, 300, 470, 316, 0, 0, 2, kStateKeeperClearFeet}, // beside his area
        {796, 300, 796, 320, 0, -8 * kFixedOne, 6, kStateKeeperBlockSideA},
        {796, 300, 796, 320, 300000, -8 * kFixedOne, 6, kStateKeeperBlockSideB}, // coming across to larger X
        {796, 300, 796, 320, 0, -8 * kFixedOne, 13, kStateKeeperReady},          // too high to block
    };
    for (const Case& c : cases) {
        MatchState.MatchPhase = 0;
        MatchPlayerRecord& k = Keeper(c.kx, c.ky);
        SetPlayerState(kKeeperA, kStateKeeperReady);
        k.Facing = DirectionTo(c.kx, c.ky, c.bx, c.by);
        k.Stats.TackleAttempts = 0;
        Ball(c.bx, c.by, c.height, c.vx, c.vy, 0);
        MatchState.BallAheadY3 = c.by; // nothing coming at the goal
        Run(kKeeperA);
        EXPECT_EQ(k.State, c.state) << c.kx << "," << c.ky << " " << c.bx << "," << c.by;
        if (c.state == kStateKeeperSmother) {
            EXPECT_EQ(k.Speed, 80);
            EXPECT_EQ(k.Stats.TackleAttempts, 1);
            EXPECT_EQ(MatchState.KeeperDiveDir, static_cast<int16_t>(k.BallDirection));
            EXPECT_EQ(k.StateAux, 1) << "the ball towards larger X of him";
        }
        if (c.state == kStateKeeperBlockSideA || c.state == kStateKeeperBlockSideB) {
            EXPECT_EQ(k.StateAux, 6);
        }
    }
}

// Walking to his spot he keeps facing the ball: forwards (clip 10, looping from frame 31) while the way
// lies within an eighth of a turn of the ball, sideways (clip 96, from 33) up to three eighths, and past
// that he backs off facing away from the way (clip 14, from 0) a little faster.
TEST_F(KeeperTest, HeWalksSideStepsOrBacksOffToHisSpotByTheAngleToTheBall) {
    struct Case {
        int16_t ballDir; // the way to the spot is 128
        int16_t clip, restart, facing;
        uint16_t speed; // from 80 towards 64 + Pace / 4 = 76, or 100 + 12
    };
    const Case cases[] = {
        {128, 10, 31, 128, 79}, {96, 10, 31, 96, 79}, {160, 10, 31, 160, 79}, {95, 96, 33, 95, 79},
        {161, 96, 33, 161, 79}, {32, 96, 33, 32, 79}, {224, 96, 33, 224, 79}, {31, 14, 0, 0, 81},
        {225, 14, 0, 0, 81},    {0, 14, 0, 0, 81},
    };
    for (const Case& c : cases) {
        MatchPlayerRecord& k = Keeper(796, 200);
        k.BallDirection = static_cast<uint16_t>(c.ballDir);
        k.Facing = 50;
        k.Speed = 80;
        k.Frame = static_cast<int16_t>(TestClipFrames - 1);
        ASSERT_EQ(DirectionTo(796, 200, 796, 300), 128);
        KeeperStepTo(kKeeperA, 796, 300);
        EXPECT_EQ(k.Clip, c.clip) << c.ballDir;
        EXPECT_EQ(k.Frame, c.restart) << "the loop starts again, " << c.ballDir;
        EXPECT_EQ(k.Facing, c.facing) << c.ballDir;
        EXPECT_EQ(k.Speed, c.speed) << c.ballDir;
        EXPECT_EQ(MatchState.CurrentX16, 796 * kFixedOne) << c.ballDir;
        EXPECT_GT(MatchState.CurrentY16, 200 * kFixedOne) << "towards the spot, " << c.ballDir;
    }
    // On the spot (within five units) he stands and turns to the ball, one unit a step.
    MatchPlayerRecord& k = Keeper(796, 200);
    k.BallDirection = 140;
    k.Facing = 100;
    k.Speed = 80;
    k.Frame = 3;
    MatchState.BallSpeed = 10;
    KeeperStepTo(kKeeperA, 799, 202);
    EXPECT_EQ(k.Clip, 0);
    EXPECT_EQ(k.Speed, 0);
    EXPECT_EQ(k.Facing, 104) << "three units and one";
    EXPECT_EQ(MatchState.CurrentX16, 796 * kFixedOne);
    EXPECT_EQ(MatchState.CurrentY16, 200 * kFixedOne);
}

// The mirrored clip of a pair: at the small-Y goal 0 for a ball towards smaller X of him, at the other
// goal 0 for one towards larger X; 1 otherwise, level with him included. The goals change ends with
// OpeningSide.
TEST_F(KeeperTest, TheMirroredClipFollowsTheSideOfTheBallAsSeenFromHisGoal) {
    struct Case {
        int16_t keeper;
        uint8_t openingSide;
        int32_t p;
        int16_t mirror;
    };
    const Case cases[] = {
        {kKeeperA, 0, 795, 0}, {kKeeperA, 0, 800, 1}, {kKeeperA, 0, 801, 1}, {kKeeperB, 0, 801, 0},
        {kKeeperB, 0, 800, 1}, {kKeeperB, 0, 795, 1}, {kKeeperB, 1, 795, 0}, {kKeeperB, 1, 801, 1},
        {kKeeperA, 1, 801, 0}, {kKeeperA, 1, 795, 1},
    };
    for (const Case& c : cases) {
        MatchState.OpeningSide = c.openingSide;
        Keeper(800, 1000, c.keeper);
        EXPECT_EQ(KeeperMirror(c.keeper, c.p), c.mirror)
            << "keeper " << c.keeper << " opening side " << int{c.openingSide} << " ball at " << c.p;
    }
}

// The keeper of the large-Y goal smothers a slow ball at hand in his own area with the clip its side of
// him gives: towards smaller X of him, as he faces up the pitch, the second of the pair.
TEST_F(KeeperTest, TheFarKeeperSmothersInHisAreaWithTheMirroredClip) {
    const PitchGeometryRecord& g = PitchGeometry;
    const auto y = static_cast<int16_t>(g.GoalLineTopY + g.GoalLineBottomY - 300);
    for (const auto& [bx, mirror] : std::vector<std::pair<int16_t, int16_t>>{{806, 0}, {786, 1}}) {
        MatchState.MatchPhase = 0;
        MatchPlayerRecord& k = Keeper(796, y, kKeeperB);
        SetPlayerState(kKeeperB, kStateKeeperReady);
        const auto by = static_cast<int16_t>(y - 16);
        k.Facing = DirectionTo(796, y, bx, by);
        Ball(bx, by, 2, 0, 0, 0);
        MatchState.BallAheadY3 = by; // nothing coming at the goal
        Run(kKeeperB);
        EXPECT_EQ(k.State, kStateKeeperSmother) << bx;
        EXPECT_EQ(k.StateAux, mirror) << bx;
    }
}

// --- The ball in his hands and the goal kick ---

class DistributionTest : public KeeperTest {
protected:
    void SetUp() override {
        KeeperTest::SetUp();
        for (int16_t index = 0; index < kSquadFigures; ++index) {
            MatchState.TeamSlots[0][static_cast<size_t>(index)] = index;
            MatchState.TeamSlots[1][static_cast<size_t>(index)] = static_cast<int16_t>(kSquadFigures + index);
        }
        MatchState.MatchPhase = kPhaseKeeperRelease;
        MatchState.ThrowReceiver = -1;
        MatchState.KeeperHolding = kKeeperA + 1;
        Keeper(796, 200);
        SetPlayerState(kKeeperA, kStateKeeperDistribute);
        Ball(796, 204, 0);
        Fig(kMarkerFigure).Frame = 12;
    }
    // The restart target where the phase put it.
    static void Marker(int16_t x, int16_t y) {
        Put(kMarkerFigure, x, y);
        MatchState.RestartTargetX = x;
        MatchState.RestartTargetY = y;
    }
    // A team-mate the keeper may throw to: its distance from the ball, place and formation spot.
    static MatchPlayerRecord& Mate(int16_t figure, int16_t ballDistance, int16_t x, int16_t y) {
        MatchPlayerRecord& f = Fig(figure);
        Put(figure, x, y);
        f.BallDistance = ballDistance;
        f.FormationX = static_cast<int16_t>(x + 10);
        f.FormationY = static_cast<int16_t>(y + 20);
        f.State = kStateRunToFormationSpot;
        return f;
    }
    // Steps of the keeper until he leaves the state (at most n); the steps taken.
    static int RunWhile(int16_t state, int n) {
        int steps = 0;
        while (steps < n && Fig(kKeeperA).State == state) {
            Run(kKeeperA);
            ++steps;
        }
        return steps;
    }
};

TEST_F(DistributionTest, HeChoosesAmongAFewOfTheNearestTeamMatesTheLastFreeOne) {
    struct Case {
        int lookDraw;          // looks = draw % 5 + 2
        int16_t receiver;      // the team-mate chosen
        int16_t candidateLeft; // the index examined last, -1 when it was not free
    };
    // Slots 1 and 3 free; 2 too near, 4 too close to a touchline, 5 off the pitch, 0 the keeper himself.
    for (const Case& c : {Case{0, 1, 1}, Case{1, 1, -1}, Case{2, 3, 3}, Case{4, 3, -1}}) {
        SetUp();
        Mate(1, 320, 700, 500);
        Mate(2, 319, 700, 500);
        Mate(3, 1120, 1136, 1300);
        Mate(4, 600, 1137, 800);
        Mate(5, 600, 800, 800).OffPitch = 1;
        Draws({c.lookDraw, 30});
        Run(kKeeperA);
        EXPECT_EQ(ScriptedDrawsLeft(), 0);
        EXPECT_EQ(MatchState.ThrowReceiver, c.receiver) << c.lookDraw;
        EXPECT_EQ(MatchState.ThrowCandidate, c.candidateLeft) << c.lookDraw;
        EXPECT_EQ(MatchState.ThrowWait, 40);
        const MatchPlayerRecord& r = Fig(c.receiver);
        EXPECT_EQ(r.State, kStateCallForBall);
        EXPECT_EQ(r.ResumeState, kStateRunToFormationSpot);
        EXPECT_EQ(Fig(kMarkerFigure).X, r.FormationX) << "the marker on his formation spot";
        EXPECT_EQ(MatchState.RestartTargetY, r.FormationY);
        EXPECT_EQ(Fig(kMarkerFigure).Frame, 13);
        EXPECT_EQ(MatchState.Possession, 0);
        EXPECT_EQ(MatchState.BallAheadX2, PitchGeometry.CentreX);
    }
}

TEST_F(DistributionTest, WithNobodyFreeTheBallIsThrownToTheRestartTarget) {
    Marker(796, 1320);
    Draws({4, 0});
    Run(kKeeperA);
    EXPECT_EQ(MatchState.ThrowReceiver, -1);
    EXPECT_EQ(Fig(kMarkerFigure).X, 796);
    EXPECT_EQ(Fig(kMarkerFigure).Y, 1320);
    EXPECT_EQ(MatchState.ThrowPowerTarget, (1320 - 200) / 8);
    RunWhile(kStateKeeperDistribute, 300);
    ASSERT_EQ(Fig(kKeeperA).State, kStateKeeperThrow);
    EXPECT_EQ(MatchState.ReleaseVelX, 0);
    EXPECT_GT(MatchState.ReleaseVelY, 0) << "up the pitch to the marker";
    EXPECT_EQ(MatchState.DistributionPower, -1);
    EXPECT_EQ(MatchState.Chaser[0], 0) << "nobody sent to meet it";
}

TEST_F(DistributionTest, ThePowerCountsUpToTheMarkersDistanceAndIsCappedAtAHundred) {
    Marker(796, 200 + 1024);
    Draws({4, 0});
    Run(kKeeperA);
    EXPECT_EQ(MatchState.ThrowPowerTarget, 128);
    RunWhile(kStateKeeperDistribute, 300);
    ASSERT_EQ(Fig(kKeeperA).State, kStateKeeperThrow);
    EXPECT_EQ(MatchState.ReleaseVelZ, 100 * 2048 + 65536);
    // A nearer marker gives less loft at the same speed.
    SetUp();
    Marker(796, 200 + 400);
    Draws({4, 0});
    RunWhile(kStateKeeperDistribute, 300);
    EXPECT_EQ(MatchState.ReleaseVelZ, 50 * 2048 + 65536);
}

TEST_F(DistributionTest, EveryThrowLeavesAtTheSameSpeed) {
    for (int16_t a : {0, 21, 64, 100, 128, 171, 200, 245}) {
        SetUp();
        PolarToXY(a, 600, 256);
        Marker(static_cast<int16_t>(796 + MatchState.VecSin), static_cast<int16_t>(204 - MatchState.VecCos));
        Draws({4, 0});
        RunWhile(kStateKeeperDistribute, 300);
        ASSERT_EQ(Fig(kKeeperA).State, kStateKeeperThrow) << a;
        const double speed = std::hypot(double(MatchState.ReleaseVelX), double(MatchState.ReleaseVelY));
        EXPECT_NEAR(speed, 707788, 2) << a;
    }
}

TEST_F(DistributionTest, AWaitOfTenThrowsInTheNinthStepFromThePowerReachingItsTarget) {
    Marker(796, 216); // 16 away: a target of 2
    Draws({4, 0});
    Run(kKeeperA);
    ASSERT_EQ(MatchState.ThrowWait, 10);
    ASSERT_EQ(MatchState.ThrowPowerTarget, 2);
    Run(kKeeperA);
    EXPECT_EQ(MatchState.DistributionPower, 1);
    EXPECT_EQ(MatchState.ThrowWait, 10);
    for (int counted = 1; counted <= 9; ++counted) {
        Run(kKeeperA);
        EXPECT_EQ(Fig(kKeeperA).State == kStateKeeperThrow, counted == 9) << counted;
    }
}

TEST_F(DistributionTest, TheChosenTeamMateRunsToMeetTheThrowAsHisSidesChaser) {
    Mate(3, 600, 800, 700);
    Draws({2, 0}); // four looks: slot 3 is the last free one
    RunWhile(kStateKeeperDistribute, 300);
    ASSERT_EQ(Fig(kKeeperA).State, kStateKeeperThrow);
    EXPECT_EQ(Fig(3).State, kStateOpenPlay);
    EXPECT_EQ(MatchState.Chaser[0], 3);
    EXPECT_EQ(MatchState.ChaserHoldSteps[0], MatchState.ThrowPowerTarget)
        << "for as long as the power counted";
    EXPECT_EQ(MatchState.ThrowReceiver, -1);
    EXPECT_EQ(MatchState.KeeperHolding, kKeeperA + 1);
    EXPECT_EQ(MatchState.CameraFigure, kBallFigure);
    // He carries the ball to the edge of his area and lets it go at frame 93.
    MatchPlayerRecord& k = Fig(kKeeperA);
    int steps = 0;
    while (k.Kicked == 0 && steps < 200) {
        k.BallDistance = static_cast<int16_t>(std::abs(MatchPlayer[kBallFigure].Y - k.Y));
        Run(kKeeperA);
        ++steps;
    }
    ASSERT_EQ(k.Kicked, 1);
    EXPECT_EQ(k.ShownFrame, 93);
    EXPECT_GT(k.Y, 200) << "walked towards his area's line";
    EXPECT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
    EXPECT_EQ(MatchState.KeeperHolding, 0);
    EXPECT_EQ(MatchState.BallVelY, MatchState.ReleaseVelY);
    EXPECT_EQ(MatchState.BallVelZ, MatchState.ReleaseVelZ);
    EXPECT_EQ(MatchState.NoTouchSteps, 16);
    EXPECT_EQ(k.TouchCooldown, 16);
    EXPECT_EQ(Reports.sounds.back(), SFX_KICK);
    EXPECT_EQ(MatchState.LandingMarked, 1);
}

TEST_F(DistributionTest, AHandledBackPassIsAFreeKickNoNearerTheGoalLineThanSixYards) {
    struct Case {
        int16_t keeper;
        int16_t state;
        int16_t y;
        int16_t kickY;
    };
    for (const Case& c :
         {Case{kKeeperA, kStateKeeperBackPassA, 154, 218}, Case{kKeeperB, kStateKeeperBackPassB, 2010, 1946},
          Case{kKeeperB, kStateKeeperBackPassC, 600, 600}}) {
        MatchState.MatchPhase = 0;
        Keeper(700, c.y, c.keeper);
        SetPlayerState(c.keeper, c.state);
        Ball(700, static_cast<int16_t>(c.y + 5), 2, 0, -kFixedOne, 0);
        Run(c.keeper);
        EXPECT_EQ(MatchState.MatchPhase, kPhaseBackPass);
        EXPECT_EQ(MatchState.SetPieceX, 700);
        EXPECT_EQ(MatchState.SetPieceY, c.kickY) << c.y;
        EXPECT_EQ(MatchState.OffendingTeam, SideOf(c.keeper));
        EXPECT_EQ(MatchState.KeeperHolding, c.keeper + 1);
        EXPECT_EQ(MatchPlayer[kBallFigure].Y, c.y);
        EXPECT_EQ(MatchState.BallVelY, 0);
    }
}

// --- Close saves ---

class CloseSaveTest : public KeeperTest {
protected:
    void SetUp() override {
        KeeperTest::SetUp();
        MatchState.MatchPhase = 0;
        MatchState.Possession = 1;
        MatchState.CurrentTeam = 0;
    }
    // The keeper at (796, 200) in the state, expecting the ball where he stands.
    static MatchPlayerRecord& In(int16_t state) {
        MatchPlayerRecord& k = Keeper(796, 200);
        SetPlayerState(kKeeperA, state);
        k.Facing = 128;
        k.BallDirection = 128;
        MatchState.KeeperTouchPause = 0;
        MatchState.KeeperReachX = 796;
        MatchState.KeeperReachY = 200;
        return k;
    }
};

TEST_F(CloseSaveTest, AKeeperWithHeadingSixtyTipsAndPunchesUpToHeightTwentyOneWithinElevenUnits) {
    struct Case {
        int16_t dx, height;
        bool touched;
    };
    for (int16_t state : {kStateKeeperTipOver, kStateKeeperPunch}) {
        for (const Case& c : {Case{11, 21, true}, Case{12, 21, false}, Case{11, 22, false}, Case{0, 9, true},
                              Case{0, 8, false}}) {
            MatchPlayerRecord& k = In(state);
            Ball(static_cast<int16_t>(796 + c.dx), 200, c.height, 0, -6 * kFixedOne, 0);
            Run(kKeeperA);
            EXPECT_EQ(k.Kicked == 1, c.touched) << state << " " << c.dx << " " << c.height;
        }
    }
}

TEST_F(CloseSaveTest, APunchJumpsToAThirdOfHisHeadingOverTheClipAndComesDown) {
    MatchPlayerRecord& k = In(kStateKeeperPunch);
    Ball(300, 900, 0);
    int16_t highest = 0;
    int steps = 0;
    while (k.State == kStateKeeperPunch && steps < 200) {
        Run(kKeeperA);
        highest = std::max(highest, k.Height);
        ++steps;
    }
    EXPECT_EQ(highest, 3) << "Heading 60: 60 * 50 / 1000";
    EXPECT_EQ(k.Height, 0);
}

TEST_F(CloseSaveTest, ATippedBallKeepsAThirdOfItsSpeedAndRisesTwoUnitsAStepFaster) {
    MatchPlayerRecord& k = In(kStateKeeperTipOver);
    MatchState.ShotFrom = kShooter;
    Ball(796, 205, 15, 30000, -9 * kFixedOne, -20000);
    Run(kKeeperA);
    EXPECT_EQ(MatchState.BallVelX, 10000);
    EXPECT_EQ(MatchState.BallVelY, -3 * kFixedOne);
    EXPECT_EQ(MatchState.BallVelZ, -20000 + 2 * kFixedOne);
    EXPECT_EQ(MatchState.KeeperTouchPause, 25);
    EXPECT_EQ(k.Stats.Tips, 1);
    EXPECT_EQ(MatchState.Possession, 0);
    EXPECT_EQ(Fig(kShooter).Stats.ShotsOnTarget, 1);
    EXPECT_EQ(Reports.highlightTypes.back(), HL_CHANCE);
    // Once tipped the state touches it no more.
    Run(kKeeperA);
    EXPECT_EQ(MatchState.BallVelX, 10000);
}

TEST_F(CloseSaveTest, APunchGoesAlongHisFacingLoftedByTheLastReboundDrawOnly) {
    MatchPlayerRecord& k = In(kStateKeeperPunch);
    MatchState.LastReboundDraw = 37;
    MatchPlayer[5].OffPitch = 0;
    Ball(796, 205, 15, 0, -9 * kFixedOne, 0);
    Run(kKeeperA);
    EXPECT_EQ(MatchState.BallVelZ, 5 * 6144 + 98304);
    EXPECT_EQ(MatchState.BallVelX, 0);
    EXPECT_EQ(MatchState.BallVelY, (60 / 2 + 50) * 2048) << "Power 60 up the pitch";
    EXPECT_EQ(k.Stats.Punches, 1);
    EXPECT_EQ(MatchState.LastToucher, kKeeperA);
    EXPECT_EQ(Reports.sounds.back(), SFX_KICK_LIGHT);
}

TEST_F(CloseSaveTest, TheLowGatherAndTheBlockHoldTheBallAndEndInHisPossession) {
    struct Case {
        int16_t state;
        int16_t gather;
        int16_t height;
        std::vector<int> draws;
    };
    for (const Case& c : {Case{kStateKeeperGatherLow, kStateKeeperGatherA, 2, {}},
                          Case{kStateKeeperBlock, kStateKeeperGatherB, 10, {80}}}) {
        MatchPlayerRecord& k = In(c.state);
        k.Stats.Catches = 0;
        MatchState.MatchPhase = 0;
        MatchState.ShotFrom = kShooter;
        Ball(796, 206, c.height, 0, -9 * kFixedOne, 0);
        Draws(c.draws);
        Run(kKeeperA);
        EXPECT_EQ(k.State, c.gather) << c.state;
        EXPECT_EQ(k.Stats.Catches, 1) << "a shot he caught";
        EXPECT_EQ(MatchState.ShotFrom, -1);
        EXPECT_EQ(Reports.sounds.back(), SFX_CLAPS);
        int steps = 0;
        while (k.State == c.gather && steps < 100) {
            Run(kKeeperA);
            ++steps;
            if (k.State == c.gather) {
                EXPECT_EQ(MatchState.KeeperHolding, kKeeperA + 1);
            }
        }
        EXPECT_EQ(k.State, kStateKeeperHoldHigh);
        EXPECT_EQ(MatchState.MatchPhase, kPhaseKeeperHolds);
    }
}

TEST_F(CloseSaveTest, ABlockBeatenByAFastBallIsParriedAndAJumpCatchCountsEvenWhenParried) {
    MatchPlayerRecord& k = In(kStateKeeperBlock);
    Ball(796, 206, 10, 0, -9 * kFixedOne, 0);
    Draws({81, 50, 50, 50});
    Run(kKeeperA);
    EXPECT_EQ(k.State, kStateKeeperBlock);
    EXPECT_EQ(MatchState.BallVelY, 9 * kFixedOne * 60 / 100);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    EXPECT_EQ(k.Stats.Catches, 0);
    k.Stats.Catches = 0;
    In(kStateKeeperJumpCatch);
    Ball(796, 206, 10, 0, -9 * kFixedOne, 0);
    Draws({81, 50, 50, 50});
    Run(kKeeperA);
    EXPECT_EQ(k.State, kStateKeeperJumpCatch);
    EXPECT_EQ(k.Stats.Catches, 1);
    EXPECT_GT(MatchState.BallVelY, 0);
    In(kStateKeeperJumpCatch);
    Ball(796, 206, 10, 0, -9 * kFixedOne, 0);
    Draws({80});
    Run(kKeeperA);
    EXPECT_EQ(k.State, kStateKeeperJumpCatchHold);
}

TEST_F(CloseSaveTest, TheSideBlockParriesOnceAndLiftsTheBallByItsOwnDraw) {
    MatchPlayerRecord& k = In(kStateKeeperBlockSideA);
    k.StateAux = 6; // the ball's height when he went for it: the middle clip
    k.BallDirection = 0;
    Ball(796, 190, 6, 0, 8 * kFixedOne, 0);
    Draws({89, 89, 49, 20});
    Run(kKeeperA);
    EXPECT_EQ(k.Clip, 116);
    EXPECT_EQ(k.Kicked, 1);
    EXPECT_EQ(MatchState.BallVelY, -8 * kFixedOne * 99 / 100);
    EXPECT_EQ(MatchState.BallVelZ, 20 * 4096 + 32768);
    EXPECT_EQ(MatchState.LastReboundDraw, 20);
    Run(kKeeperA);
    EXPECT_EQ(ScriptedDrawsLeft(), 0) << "no second parry";
}

// The keeper goes down at the feet of team B's chaser, figure 20.
class SmotherTest : public CloseSaveTest {
protected:
    static MatchPlayerRecord& Attacker(bool onTheBall) {
        MatchState.Chaser = {kNoChaser, 20};
        MatchPlayerRecord& c = Fig(20);
        Put(20, 796, 212);
        c.HasBall = onTheBall ? 1 : 0;
        c.TouchCooldown = 0;
        c.State = kStateOpenPlay;
        c.Resilience = 50;
        c.Pace = 90;
        c.Stamina = 80;
        c.Fatigue = 40;
        return c;
    }
    static MatchPlayerRecord& Slide() {
        MatchPlayerRecord& k = In(kStateKeeperSmother);
        k.Frame = 8;
        k.ShownFrame = 8;
        k.Agility = 50;
        Ball(796, 204, 0);
        return k;
    }
};

TEST_F(SmotherTest, ASlideAtTheFeetOfAnAttackerNotOnTheBallIsATackleAndNothingElse) {
    MatchPlayerRecord& c = Attacker(false);
    MatchPlayerRecord& k = Slide();
    Draws({0, 99, 19});
    Run(kKeeperA);
    EXPECT_EQ(k.State, kStateKeeperSmotherHold);
    EXPECT_EQ(k.Frame, 10) << "the animation carries on";
    EXPECT_EQ(k.Stats.Tackles, 1);
    EXPECT_EQ(k.Stats.FoulsD, 0);
    EXPECT_EQ(ScriptedDrawsLeft(), 3);
    EXPECT_EQ(c.State, kStateOpenPlay);
    EXPECT_EQ(c.Pace, 90);
    EXPECT_EQ(MatchState.MatchPhase, 0);
}

TEST_F(SmotherTest, ItIsAFoulWhenTheDrawBeatsHisAgility) {
    struct Case {
        uint8_t agility;
        int draw;
        bool foul;
    };
    for (const Case& c : {Case{99, 99, false}, Case{0, 99, true}, Case{0, 1, true}, Case{0, 0, false},
                          Case{50, 50, false}, Case{50, 51, true}}) {
        MatchPlayerRecord& a = Attacker(true);
        MatchPlayerRecord& k = Slide();
        k.Agility = c.agility;
        k.Stats.Tackles = k.Stats.FoulsD = 0;
        MatchState.MatchPhase = 0;
        Draws({c.draw, 0});
        Run(kKeeperA);
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << int(c.agility) << " " << c.draw;
        EXPECT_EQ(a.State, kStateBrake) << "he falls";
        EXPECT_EQ(k.Stats.FoulsD, c.foul ? 1 : 0) << int(c.agility) << " " << c.draw;
        EXPECT_EQ(k.Stats.Tackles, c.foul ? 0 : 1);
        EXPECT_EQ(MatchState.MatchPhase, c.foul ? kPhaseFoul : kPhaseOpenPlay);
        if (c.foul) {
            EXPECT_EQ(MatchState.FouledFig, 20);
            EXPECT_EQ(MatchState.OffenderFig, kKeeperA);
            EXPECT_EQ(MatchState.OffendingTeam, 0);
            EXPECT_EQ(MatchState.SetPieceX, 796);
            EXPECT_EQ(MatchState.SetPieceY, 200);
            EXPECT_EQ(MatchState.ClockGrace, 100);
        }
        EXPECT_EQ(Reports.sounds.back(), SFX_EVENT11);
    }
}

TEST_F(SmotherTest, AnAttackerWhoseResilienceFailsIsHurt) {
    MatchPlayerRecord& a = Attacker(true);
    Slide();
    Draws({0, 51, 7}); // no foul; hurt: 51 > 50; k = 107
    Run(kKeeperA);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    EXPECT_EQ(a.Pace, 90 * 100 / 107);
    EXPECT_EQ(a.Stamina, 80 * 100 / 107);
    EXPECT_EQ(a.Fatigue, 40 * 107 / 100);
    EXPECT_EQ(a.Stats.InjuryTime, 7);
}

TEST_F(SmotherTest, AFoulOnTheWayToHoldingTheBallIsNotLostToHisPossession) {
    Attacker(true);
    MatchPlayerRecord& k = Slide();
    k.Agility = 0;
    Draws({99, 0});
    Run(kKeeperA);
    ASSERT_EQ(MatchState.MatchPhase, kPhaseFoul);
    ASSERT_EQ(k.State, kStateKeeperSmotherHold);
    int steps = 0;
    while (k.State == kStateKeeperSmotherHold && steps < 100) {
        Run(kKeeperA);
        ++steps;
    }
    EXPECT_EQ(k.State, kStateKeeperReady);
    EXPECT_EQ(MatchState.MatchPhase, kPhaseFoul) << "the free kick is still to come";
    EXPECT_EQ(MatchState.KeeperHolding, 0);
}

TEST_F(CloseSaveTest, TheClearanceIsKickedAtTheFirstStepFromFrameThirtyEightWithTheBallNear) {
    MatchPlayerRecord& k = In(kStateKeeperClearFeet);
    k.Intelligence = 40;
    Ball(796, 204, 0);
    int kickedAt = -1;
    int16_t kickFacing = 0;
    for (int n = 0; n < 100 && k.State == kStateKeeperClearFeet; ++n) {
        Run(kKeeperA);
        if (kickedAt < 0 && k.Kicked != 0) {
            kickedAt = k.ShownFrame;
            kickFacing = k.Facing;
        }
    }
    EXPECT_EQ(kickedAt, 38);
    EXPECT_EQ(MatchState.BallVelZ, 147456 - 40 * 512);
    // Kicked once, along his facing of that step: the clip's end, with the ball still near, kicks no more.
    PolarToXY(kickFacing, 60 + 120, 256);
    EXPECT_EQ(MatchState.BallVelX, MatchState.VecSin * 4096);
    EXPECT_EQ(MatchState.BallVelY, -MatchState.VecCos * 4096);
    // With the ball never near he runs through the clip without a kick.
    In(kStateKeeperClearFeet);
    Ball(796, 400, 0);
    for (int n = 0; n < 100 && k.State == kStateKeeperClearFeet; ++n) Run(kKeeperA);
    EXPECT_EQ(k.State, kStateKeeperReady);
    EXPECT_EQ(MatchState.BallVelX, 0);
    EXPECT_EQ(MatchState.BallVelY, 0);
}

} // namespace
