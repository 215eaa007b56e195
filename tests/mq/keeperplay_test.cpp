// The goalkeepers in a real match set up headless: a shot caught, held through the keeper's phase and
// thrown to a free team-mate, play resuming; a shot parried back into play; a ball over the goal line
// that becomes a goal kick the keeper takes to open play. The outfield players stand still in PS_None
// where the scenario does not need them, and each scenario stops where the players go to meet the
// ball's landing, which the ball-control states do.
#include <gtest/gtest.h>

#include <cstdlib>

#include "mq/sim/ball.h"
#include "mq/sim/frameloop.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "support/match3d.h"

namespace {

constexpr int16_t kKeeper = 0;
constexpr int16_t kShooter = 20;

class KeeperPlayTest : public Match3DTest {
protected:
    void SetUp() override {
        Match3DTest::SetUp();
        PlaceTheScene();
    }
    // The starters in their halves held still, team A's keeper ready in goal.
    static void PlaceTheScene() {
        PlaceForOpenPlay();
        // Team A's keeper in goal at the small-Y end; the defenders in the shot's way stand aside.
        SetPlayerState(kKeeper, kStateKeeperReady);
        PlaceFigure(3, 600, 322);
        PlaceFigure(7, 1000, 382);
        MatchPlayerRecord& k = Fig(kKeeper);
        k.Keeping = 99;
        k.Vision = 99;
        k.Agility = 99;
        MatchState.Possession = 1;
    }
    static MatchPlayerRecord& Fig(int16_t figure) { return MatchPlayer[static_cast<size_t>(figure)]; }
    // Team B's striker's shot from (x, y).
    static void Shoot(int16_t x, int16_t y, int16_t h, int32_t vx, int32_t vy, int32_t vz) {
        KickBall(x, y, h, vx, vy, vz);
        MatchState.LastToucher = kShooter;
        MatchState.ShotFrom = kShooter;
        MatchState.RecentKicker = kShooter;
    }
    // The outfield players let go once play stops: they take up their side's shape for the restart.
    static void FreeTheOutfield() {
        for (int16_t k = 0; k < kPlayerFigures; ++k)
            if (SquadIndexOf(k) != 0 && OnPitch(k)) SetPlayerState(k, kStateRunToFormationSpot);
        MatchState.ShapeJitter[0] = -1;
    }
    // And held still again as the ball is released, where they would go to meet it.
    static void HoldTheOutfield() {
        for (int16_t k = 0; k < kPlayerFigures; ++k)
            if (SquadIndexOf(k) != 0 && OnPitch(k)) MatchPlayer[static_cast<size_t>(k)].State = 92;
    }
    // Steps until the keeper's state is one of the two (at most n); the steps taken.
    static int StepUntilKeeperIn(int16_t a, int16_t b, int n) {
        int steps = 0;
        while (steps < n && Fig(kKeeper).State != a && Fig(kKeeper).State != b) {
            StepMatch(1);
            ++steps;
        }
        return steps;
    }
    // Steps until the keeper has struck or thrown the ball (at most n).
    static void StepUntilReleased(int16_t state, int16_t releaseFrame, int n) {
        MatchPlayerRecord& k = Fig(kKeeper);
        for (int step = 0; step < n && !(k.State == state && k.Kicked != 0); ++step) {
            if (k.State == state && k.Frame + 1 >= releaseFrame) HoldTheOutfield();
            StepMatch(1);
        }
    }
};

TEST_F(KeeperPlayTest, AShotIsCaughtHeldThroughHisPhaseAndThrownToAFreeTeamMate) {
    Shoot(800, 372, 2, 0, -6 * kFixedOne, 72000);
    StepUntilKeeperIn(kStateKeeperHoldHigh, kStateKeeperHoldHigh, 120);
    ASSERT_EQ(Fig(kKeeper).State, kStateKeeperHoldHigh) << "caught";
    EXPECT_EQ(MatchState.MatchPhase, kPhaseKeeperHolds);
    EXPECT_EQ(MatchState.KeeperHolding, kKeeper + 1);
    EXPECT_EQ(MatchState.Possession, 0);
    EXPECT_EQ(Fig(kKeeper).Stats.Catches, 1);
    EXPECT_EQ(Fig(kShooter).Stats.ShotsOnTarget, 1);
    EXPECT_EQ(MatchState.ShotFrom, -1);
    FreeTheOutfield();

    // He holds it through the phase's wait, the ball at his feet and play stopped.
    int held = 0;
    while (MatchState.MatchPhase == kPhaseKeeperHolds && held < 200) {
        StepMatch(1);
        ++held;
        EXPECT_EQ(MatchState.KeeperHolding, kKeeper + 1);
        EXPECT_EQ(MatchState.BallHeight, 0);
    }
    EXPECT_EQ(held, 90);
    ASSERT_EQ(MatchState.MatchPhase, kPhaseKeeperRelease);
    ASSERT_EQ(Fig(kKeeper).State, kStateKeeperDistribute);

    // His first step chooses a free team-mate, who calls for the ball.
    StepMatch(1);
    const int16_t receiver = MatchState.ThrowReceiver;
    ASSERT_GT(receiver, kKeeper);
    ASSERT_LT(receiver, kSquadFigures);
    const MatchPlayerRecord& r = Fig(receiver);
    EXPECT_EQ(r.State, kStateCallForBall);
    EXPECT_GE(r.BallDistance, 20 * 16);
    EXPECT_LE(r.BallDistance, 70 * 16);
    EXPECT_EQ(Fig(kMarkerFigure).X, r.FormationX);
    EXPECT_EQ(Fig(kMarkerFigure).Y, r.FormationY);

    StepUntilKeeperIn(kStateKeeperThrow, kStateKeeperThrow, 400);
    ASSERT_EQ(Fig(kKeeper).State, kStateKeeperThrow);
    EXPECT_EQ(MatchState.Chaser[0], receiver) << "he is to meet it";
    EXPECT_GT(MatchState.ChaserHoldSteps[0], 0);
    const int16_t aim = DirectionTo(MatchPlayer[kBallFigure].X, MatchPlayer[kBallFigure].Y,
                                    Fig(kMarkerFigure).X, Fig(kMarkerFigure).Y);
    EXPECT_LE(RingDistance(DirectionTo(0, 0, MatchState.ReleaseVelX, MatchState.ReleaseVelY), aim), 1)
        << "at the marker";

    // The throw: play resumes as the ball leaves his hands.
    StepUntilReleased(kStateKeeperThrow, 93, 200);
    ASSERT_EQ(Fig(kKeeper).Kicked, 1);
    EXPECT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
    EXPECT_EQ(MatchState.KeeperHolding, 0);
    EXPECT_EQ(MatchState.BallVelX, MatchState.ReleaseVelX);
    EXPECT_EQ(MatchState.BallVelY, MatchState.ReleaseVelY);
    EXPECT_EQ(MatchState.LandingMarked, 1);
    EXPECT_EQ(MatchState.LastToucher, kKeeper);
}

TEST_F(KeeperPlayTest, HisNextBallChoosesItsTargetAfresh) {
    for (int ball = 0; ball < 2; ++ball) {
        PlaceTheScene();
        MatchState.KeeperHolding = 0;
        MatchState.LandingMarked = 0;
        Shoot(800, 372, 2, 0, -6 * kFixedOne, 72000);
        StepUntilKeeperIn(kStateKeeperHoldHigh, kStateKeeperHoldHigh, 120);
        FreeTheOutfield();
        StepUntilKeeperIn(kStateKeeperDistribute, kStateKeeperDistribute, 300);
        ASSERT_EQ(Fig(kKeeper).State, kStateKeeperDistribute) << ball;
        EXPECT_EQ(Fig(kMarkerFigure).Frame, 12) << "the plain marker again";
        StepMatch(1);
        EXPECT_EQ(MatchState.DistributionPower, 0) << ball;
        EXPECT_GE(MatchState.ThrowWait, 10) << ball;
        StepUntilReleased(kStateKeeperThrow, 93, 600);
        ASSERT_EQ(MatchState.MatchPhase, kPhaseOpenPlay) << ball;
    }
}

TEST_F(KeeperPlayTest, AParriedShotReboundsIntoPlay) {
    MatchPlayerRecord& k = Fig(kKeeper);
    k.Agility = 0; // too slow to hold a quick shot
    // A quick shot at chest height, 30 units to his side.
    Shoot(826, 432, 10, 0, -17 * kFixedOne, 36000);
    StepUntilKeeperIn(kStateKeeperDiveMidNear, kStateKeeperDiveMidNear, 10);
    ASSERT_EQ(k.State, kStateKeeperDiveMidNear);
    int steps = 0;
    while (k.Stats.Parries == 0 && steps < 40) {
        StepMatch(1);
        ++steps;
    }
    ASSERT_EQ(k.Stats.Parries, 1);
    EXPECT_GT(MatchState.BallVelY, 0) << "back out of his goal";
    EXPECT_EQ(MatchState.LastToucher, kKeeper);
    EXPECT_EQ(MatchState.Possession, 0);
    EXPECT_EQ(Fig(kShooter).Stats.ShotsOnTarget, 1);
    const int16_t from = MatchPlayer[kBallFigure].Y;
    for (int n = 0; n < 10; ++n) {
        StepMatch(1);
        EXPECT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
        EXPECT_EQ(MatchState.BallOutState, 0);
    }
    EXPECT_GT(MatchPlayer[kBallFigure].Y, from) << "the ball runs on into the field";
    EXPECT_EQ(MatchState.Goals[1], 0);
}

TEST_F(KeeperPlayTest, ABallOverTheGoalLineIsAGoalKickTheKeeperTakesToOpenPlay) {
    // Team B's striker plays it wide of the far post over team A's goal line.
    KickBall(1000, 220, 0, 0, -8 * kFixedOne, 0);
    MatchState.LastToucher = kShooter;
    int steps = 0;
    while (MatchState.MatchPhase == kPhaseOpenPlay && steps < 60) {
        StepMatch(1);
        ++steps;
    }
    ASSERT_EQ(MatchState.MatchPhase, kPhaseGoalKick);
    EXPECT_EQ(MatchState.Possession, 0);
    FreeTheOutfield();
    StepUntilKeeperIn(kStateKeeperGoalKickPlace, kStateKeeperGoalKickPlace, 200);
    ASSERT_EQ(Fig(kKeeper).State, kStateKeeperGoalKickPlace);
    EXPECT_EQ(MatchState.MatchPhase, kPhaseGoalKickTaken);
    EXPECT_EQ(MatchState.GoalKickSpotX, PitchGeometry.GoalAreaRightX);
    EXPECT_EQ(MatchState.GoalKickSpotY, PitchGeometry.GoalAreaTopY);

    // He places the ball, walks four yards behind it and chooses his target.
    StepUntilKeeperIn(kStateKeeperGoalKickAim, kStateKeeperGoalKickAim, 300);
    ASSERT_EQ(Fig(kKeeper).State, kStateKeeperGoalKickAim);
    EXPECT_LE(std::abs(Fig(kKeeper).X - PitchGeometry.GoalAreaRightX) +
                  std::abs(Fig(kKeeper).Y - (PitchGeometry.GoalAreaTopY - 64)),
              5);
    EXPECT_EQ(MatchPlayer[kBallFigure].X, PitchGeometry.GoalAreaRightX);
    EXPECT_EQ(MatchPlayer[kBallFigure].Y, PitchGeometry.GoalAreaTopY);

    // He walks back from the ball and runs at it.
    StepUntilKeeperIn(kStateKeeperGoalKickRunUp, kStateKeeperGoalKickRunUp, 400);
    ASSERT_EQ(Fig(kKeeper).State, kStateKeeperGoalKickRunUp);
    EXPECT_EQ(Fig(kMarkerFigure).Frame, 13);
    const int32_t loft = MatchState.ReleaseVelZ;
    StepUntilKeeperIn(kStateKeeperKick, kStateKeeperKick, 200);
    ASSERT_EQ(Fig(kKeeper).State, kStateKeeperKick);
    EXPECT_GT(DirectedDistance(Fig(kKeeper).X, Fig(kKeeper).Y, MatchPlayer[kBallFigure].X,
                               MatchPlayer[kBallFigure].Y),
              70);
    EXPECT_EQ(Fig(kMarkerFigure).Frame, 12);
    EXPECT_EQ(MatchState.MatchPhase, kPhaseGoalKickTaken);

    StepUntilReleased(kStateKeeperKick, 80, 200);
    ASSERT_EQ(Fig(kKeeper).Kicked, 1);
    EXPECT_EQ(Fig(kKeeper).ShownFrame, 80);
    EXPECT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
    EXPECT_EQ(MatchState.BallVelZ, loft);
    EXPECT_GT(MatchState.BallVelY, 0) << "up the pitch";
    EXPECT_EQ(MatchState.NoTouchSteps, 16);
    EXPECT_EQ(MatchState.LastToucher, kKeeper);
    EXPECT_EQ(MatchState.LastTeamToucher[0], kKeeper);
    EXPECT_EQ(MatchState.LandingMarked, 1);
}

} // namespace
