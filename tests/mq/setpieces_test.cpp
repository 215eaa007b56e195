// The set pieces in a real match set up headless, from the restart's set-up to open play: throw-ins
// short and long from the touchline, corners to a team-mate in the area and to nobody, an indirect free
// kick, a direct one past its wall, a penalty. So that the set piece shows alone the scenarios hold the
// goalkeepers still (and move the keeper aside where a kick is to go in), except the penalty's keeper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "mq/sim/frameloop.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "support/match3d.h"

namespace {

constexpr int16_t kHeld = 92; // PS_None

class SetPieceScenarioTest : public Match3DTest {
protected:
    static MatchPlayerRecord& Fig(int figure) { return MatchPlayer[static_cast<size_t>(figure)]; }
    static void HoldKeepers() {
        for (int figure : {0, kSquadFigures})
            if (Fig(figure).State == kStateKeeperReady) Fig(figure).State = kHeld;
    }
    // Steps with the goalkeepers held still whenever a phase makes them ready, until the condition
    // holds (at most n steps); every state the figure passes through is kept.
    int StepUntil(const std::function<bool()>& done, int n, int figure = -1) {
        int k = 0;
        HoldKeepers();
        for (; k < n && !done(); ++k) {
            SimulationStep();
            HoldKeepers();
            if (figure >= 0 && (seen_.empty() || seen_.back() != Fig(figure).State))
                seen_.push_back(Fig(figure).State);
        }
        return k;
    }
    // Steps (keepers held) until someone other than the kicker plays the ball, at most n; the one who did.
    int16_t StepUntilPlayedOn(int16_t kicker, int n) {
        StepUntil([kicker] { return MatchState.LastToucher != kicker; }, n);
        return MatchState.LastToucher;
    }
    bool Saw(int16_t state) const { return std::find(seen_.begin(), seen_.end(), state) != seen_.end(); }
    static bool InPhase(int16_t phase) { return MatchState.MatchPhase == phase; }
    // A foul on team A (which attacks the far goal) at (x, y), from the referee's whistle.
    static void FoulAt(int16_t x, int16_t y) {
        PlaceForOpenPlay(kStateStand);
        PlaceFigure(kSquadFigures, PitchGeometry.CentreX,
                    static_cast<int16_t>(PitchGeometry.GoalLineBottomY - 10));
        MatchState.OffendingTeam = 1;
        MatchState.FouledFig = 5;
        MatchState.SetPieceX = x;
        MatchState.SetPieceY = y;
        MatchState.MatchPhase = kPhaseFoul;
        MatchState.PhaseSteps = 0;
    }
    std::vector<int16_t> seen_;
};

// A throw by team A from its left touchline at Y 700 to a team-mate straight along the line, the rest of
// the side held far away.
class ThrowInScenarioTest : public SetPieceScenarioTest {
protected:
    int16_t SetUpThrow(int16_t along) {
        const PitchGeometryRecord& g = PitchGeometry;
        PlaceForOpenPlay(kStateStand);
        PlaceBall(g.TouchLineLeftX, 700);
        StepBall(4);
        MatchState.OutToucher = 20;
        MatchState.ThrowInX = g.TouchLineLeftX;
        MatchState.ThrowInY = 700;
        MatchState.MatchPhase = kPhaseThrowIn;
        MatchState.PhaseSteps = 0;
        EXPECT_LT(StepUntil([] { return InPhase(kPhaseThrowInTaken); }, 200), 200);
        const int16_t thrower = MatchState.TeamSlots[0][0];
        EXPECT_EQ(Fig(thrower).State, kStateWalkToThrowInSpot);
        const int16_t receiver = thrower == 4 ? 3 : 4;
        for (int index = 1; index < kStartingPlayers; ++index) {
            const auto k = static_cast<int16_t>(FigureOf(0, index));
            if (k == thrower) continue;
            Fig(k).State = kHeld;
            PlaceFigure(k, static_cast<int16_t>(1000 + 20 * index), 1050);
        }
        PlaceFigure(receiver, g.TouchLineLeftX, static_cast<int16_t>(700 + along));
        receiver_ = receiver;
        return thrower;
    }
    int16_t receiver_ = -1;
};

TEST_F(ThrowInScenarioTest, AShortThrowIsThrownStandingFromOneUnitInsideTheLine) {
    const int16_t thrower = SetUpThrow(-200);
    StepUntil([] { return InPhase(kPhaseOpenPlay); }, 1000, thrower);
    ASSERT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
    EXPECT_EQ(MatchState.ThrowReceiver, receiver_);
    EXPECT_TRUE(Saw(kStateThrowInTaker));
    EXPECT_TRUE(Saw(kStateThrowIn));
    EXPECT_FALSE(Saw(kStateThrowInBackOff));
    EXPECT_EQ(MatchState.ThrowPower, 20);
    EXPECT_EQ(MatchState.PassTargetY, 500);
    EXPECT_EQ(Fig(kBallFigure).X, PitchGeometry.TouchLineLeftX + 1) << "one unit inside the touchline";
    EXPECT_EQ(MatchState.BallVelX, 0);
    EXPECT_LT(MatchState.BallVelY, 0) << "up the line to him";
    EXPECT_GT(MatchState.BallVelZ, 0);
    EXPECT_EQ(MatchState.BallInHands, 0);
    EXPECT_EQ(MatchState.LastToucher, thrower);
    EXPECT_EQ(MatchState.Possession, 0);
    // The ball flies on along the line; the thrower stands until his team-mate plays it.
    StepUntil([] { return false; }, 20);
    EXPECT_LT(Fig(kBallFigure).Y, 690);
    EXPECT_EQ(Fig(kBallFigure).X, PitchGeometry.TouchLineLeftX + 1);
    EXPECT_EQ(Fig(thrower).State, kStateAfterSetPiece);
    EXPECT_EQ(StepUntilPlayedOn(thrower, 300), receiver_);
    StepUntil([] { return false; }, 1);
    EXPECT_NE(Fig(thrower).State, kStateAfterSetPiece) << "and plays on";
}

TEST_F(ThrowInScenarioTest, ALongThrowBacksOffAndRunsUpFromTheTouchline) {
    const int16_t thrower = SetUpThrow(600);
    int16_t furthest = 700;
    StepUntil(
        [thrower, &furthest] {
            furthest = std::min(furthest, Fig(thrower).Y);
            return InPhase(kPhaseOpenPlay);
        },
        2000, thrower);
    ASSERT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
    EXPECT_TRUE(Saw(kStateThrowInBackOff));
    EXPECT_TRUE(Saw(kStateLongThrowIn));
    EXPECT_EQ(MatchState.ThrowPower, 60);
    EXPECT_EQ(MatchState.ThrowReceiver, receiver_);
    EXPECT_EQ(MatchState.Chaser[0], receiver_) << "the receiver chases the long throw";
    EXPECT_EQ(Fig(receiver_).State, kStateOpenPlay);
    EXPECT_LT(furthest, 700 - 85) << "he backed off 85 units before his run-up";
    EXPECT_GT(Fig(thrower).Y, furthest);
    EXPECT_EQ(Fig(kBallFigure).X, PitchGeometry.TouchLineLeftX + 1) << "one unit inside the touchline";
    EXPECT_EQ(MatchState.BallVelX, 0);
    EXPECT_GT(MatchState.BallVelY, 0);
    EXPECT_EQ(MatchState.BallVelZ, 60 * 1024 + 0x8000);
    // It comes down for the receiver chasing it (an opponent gets there first) and play goes on.
    const int16_t met = StepUntilPlayedOn(thrower, 400);
    EXPECT_NE(met, thrower);
    EXPECT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
    StepUntil([] { return false; }, 1);
    EXPECT_NE(Fig(thrower).State, kStateAfterSetPiece) << "the thrower plays on";
}

// A corner for team A at the right of the far goal.
class CornerScenarioTest : public SetPieceScenarioTest {
protected:
    int16_t SetUpCorner() {
        PlaceForOpenPlay(kStateStand);
        MatchState.CornerSpotX = 1420;
        MatchState.CornerSpotY = 2030;
        PlaceBall(1420, 2030);
        StepBall(4);
        MatchState.MatchPhase = kPhaseCorner;
        MatchState.PhaseSteps = 0;
        EXPECT_LT(StepUntil([] { return InPhase(kPhaseCornerTaken); }, 200), 200);
        const int16_t taker = MatchState.CornerTakerFig[0];
        EXPECT_EQ(Fig(taker).State, kStateWalkToCornerSpot);
        // The slowest of takers: the run-up from his back-off still reaches the ball.
        Fig(taker).Pace = 50;
        return taker;
    }
    // Until the kick.
    void StepToTheKick(
        int16_t taker, const std::function<void()>& watch = [] {}) {
        StepUntil(
            [&watch] {
                watch();
                return InPhase(kPhaseOpenPlay);
            },
            1000, taker);
    }
};

TEST_F(CornerScenarioTest, ACornerIsPlayedToATeamMateInTheArea) {
    const int16_t taker = SetUpCorner();
    int16_t chosen = -1;
    int16_t chosenY = 0;
    StepToTheKick(taker, [&] {
        if (chosen >= 0 || MatchState.ThrowReceiver < 0) return;
        chosen = MatchState.ThrowReceiver;
        chosenY = Fig(chosen).Y;
    });
    ASSERT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
    for (int16_t s : {kStateCornerTaker, kStateCornerBackOff, kStateStartCornerKick, kStateCornerKick})
        EXPECT_TRUE(Saw(s)) << s;
    ASSERT_GE(chosen, 1);
    EXPECT_LT(chosen, kSquadFigures) << "a team-mate";
    EXPECT_GE(chosenY, PitchGeometry.BoxBottomY) << "in the depth of the area";
    EXPECT_EQ(MatchState.LongPassFrom, taker);
    EXPECT_EQ(MatchState.RecentKicker, taker);
    EXPECT_EQ(MatchState.FormationHoldSteps, 50);
    EXPECT_EQ(MatchState.Corners[0], 1) << "counted for the result";
    EXPECT_EQ(MatchState.Corners[1], 0);
    // To the area, towards the chosen team-mate (the aim moved against the curl).
    EXPECT_LT(MatchState.BallVelX, 0);
    EXPECT_GT(MatchState.BallVelZ, 0);
    EXPECT_GE(MatchState.PassTargetY, PitchGeometry.BoxBottomY - 150);
    EXPECT_EQ(Fig(taker).Kicked, 1);
    const int16_t receiver = MatchState.PassReceiver;
    ASSERT_GE(receiver, 1) << "the team-mate whose formation place is nearest the target";
    EXPECT_LT(receiver, kSquadFigures);
    EXPECT_EQ(MatchState.LongPassTo, receiver);
    // A team-mate meets the ball in the area.
    const int16_t met = StepUntilPlayedOn(taker, 200);
    ASSERT_GE(met, 1);
    EXPECT_LT(met, kSquadFigures);
    EXPECT_GE(Fig(met).Y, PitchGeometry.BoxBottomY - 100);
}

TEST_F(CornerScenarioTest, ACornerWithNobodyInRangeGoesToTheMarkerForNobody) {
    const int16_t taker = SetUpCorner();
    // Team A's other players held back in midfield.
    for (int index = 1; index < kStartingPlayers; ++index) {
        const auto k = static_cast<int16_t>(FigureOf(0, index));
        if (k == taker) continue;
        Fig(k).State = kHeld;
        PlaceFigure(k, static_cast<int16_t>(400 + 60 * index), 1300);
    }
    const MatchPlayerRecord& marker = Fig(kMarkerFigure);
    const int16_t markerX = marker.X, markerY = marker.Y;
    EXPECT_EQ(markerY, PitchGeometry.GoalAreaBottomY);
    StepToTheKick(taker);
    ASSERT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
    EXPECT_EQ(MatchState.ThrowReceiver, -1);
    EXPECT_EQ(MatchState.CornerSlot, -1);
    EXPECT_EQ(MatchState.PassTargetX, markerX);
    const int curl = (MatchState.BallCurlY / 2000) * MatchState.BallCurlSteps;
    EXPECT_EQ(MatchState.PassTargetY, markerY - curl) << "the marker, moved against the curl";
    EXPECT_EQ(MatchState.PassReceiver, -1) << "nobody free of the side: no receiver";
    EXPECT_EQ(MatchState.LongPassTo, -1);
    // Whoever reaches it plays it: here a defender.
    const int16_t met = StepUntilPlayedOn(taker, 200);
    EXPECT_GE(met, kSquadFigures);
    StepUntil([] { return false; }, 1);
    EXPECT_NE(Fig(taker).State, kStateAfterSetPiece);
}

TEST_F(SetPieceScenarioTest, AnIndirectFreeKickIsPassedToTheChosenTeamMate) {
    FoulAt(800, 600);
    EXPECT_LT(StepUntil([] { return InPhase(kPhaseIndirectFreeKick); }, 100), 100);
    const int16_t taker = MatchState.Chaser[0];
    int16_t chosen = -1;
    StepUntil(
        [&chosen] {
            if (chosen < 0 && MatchState.ThrowReceiver >= 0) chosen = MatchState.ThrowReceiver;
            return InPhase(kPhaseOpenPlay);
        },
        2000, taker);
    ASSERT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
    for (int16_t s : {kStateFreeKickChooseTarget, kStateFreeKickBackOff, kStateFreeKickPass})
        EXPECT_TRUE(Saw(s)) << s;
    ASSERT_GE(chosen, 1);
    EXPECT_LT(chosen, kSquadFigures);
    EXPECT_EQ(MatchState.RefereeSignal, 7);
    EXPECT_EQ(MatchState.FreeKicks[0], 1) << "counted for the result";
    EXPECT_EQ(MatchState.PassTargetX, Fig(chosen).FormationX);
    const int16_t receiver = MatchState.PassReceiver;
    ASSERT_GE(receiver, 1);
    EXPECT_EQ(Fig(receiver).State, kStateRunToReceive);
    EXPECT_EQ(Fig(receiver).MoveX, MatchState.PassTargetX);
    EXPECT_EQ(Fig(receiver).MoveY, MatchState.PassTargetY);
    EXPECT_EQ(MatchState.LongPassFrom, taker);
    EXPECT_EQ(MatchState.LongPassTo, receiver);
    EXPECT_GT(MatchState.BallVelY, 0) << "forward, towards the far goal";
    // The pass flies on towards its target and the receiver runs to meet it.
    EXPECT_EQ(StepUntilPlayedOn(taker, 300), receiver);
    EXPECT_GT(Fig(kBallFigure).Y, 600);
    EXPECT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
    StepUntil([] { return false; }, 1);
    EXPECT_NE(Fig(taker).State, kStateAfterSetPiece) << "the taker plays on";
}

// With the game's clips: the run-up brings the taker nearer, and a pass that was long when he set off
// becomes a short one, its clip with it, after the short one's contact frame; it is kicked all the same.
TEST_F(SetPieceScenarioTest, AFreeKickPassThatBecomesShortDuringTheRunUpIsStillKicked) {
    PlaceForOpenPlay(kHeld);
    MatchState.MatchPhase = kPhaseIndirectFreeKick;
    const int16_t taker = 5;
    PlaceFigure(taker, 796, 1000);
    PlaceBall(796, 1000);
    SetPlayerState(taker, kStateFreeKickPass);
    MatchState.PassTargetX = 796;
    MatchState.PassTargetY = 1489;
    int steps = 0;
    for (; steps < 100 && InPhase(kPhaseIndirectFreeKick) && Fig(taker).State == kStateFreeKickPass;
         ++steps) {
        // A quarter of a unit a step towards the target.
        Fig(taker).Y16 += kFixedOne / 4;
        Fig(taker).Y = static_cast<int16_t>(Fig(taker).Y16 / kFixedOne);
        Fig(taker).BallDirection = 128;
        MatchState.CurrentTeam = 0;
        MatchState.CurrentX = Fig(taker).X;
        MatchState.CurrentY = Fig(taker).Y;
        MatchState.CurrentX16 = Fig(taker).X16;
        MatchState.CurrentY16 = Fig(taker).Y16;
        RunPlayerState(taker);
    }
    EXPECT_EQ(MatchState.MatchPhase, kPhaseOpenPlay) << "after " << steps << " steps";
    EXPECT_EQ(Fig(taker).Clip, 43) << "kicked as a short pass";
    EXPECT_EQ(steps, 36) << "the pass became short at his clip's frame 36";
}

TEST_F(SetPieceScenarioTest, ADirectFreeKickIsStruckPastItsWallAfterTheTakersBackOff) {
    FoulAt(800, 1650);
    EXPECT_LT(StepUntil([] { return InPhase(kPhaseDirectFreeKick); }, 100), 100);
    const int16_t taker = MatchState.Chaser[0];
    EXPECT_EQ(taker, MatchState.FreeKickTakerFig[0]);
    // On the spot he forms the wall.
    StepUntil([taker] { return Fig(taker).State != kStateWalkToFreeKickSpot; }, 10);
    ASSERT_EQ(Fig(taker).State, kStateFreeKickWaitForWall);
    std::vector<int16_t> wall;
    for (int k = kSquadFigures; k < kPlayerFigures; ++k)
        if (Fig(k).State == kStateWall) wall.push_back(static_cast<int16_t>(k));
    ASSERT_EQ(wall.size(), 3u) << "three in the wall";
    const MatchPlayerRecord& marker = Fig(kMarkerFigure);
    EXPECT_GT(marker.Y, 1650 + 180) << "nearly ten yards towards the goal";
    int standing = 0;
    int16_t ballYAtBackOff = 0;
    StepUntil(
        [&] {
            if (Fig(taker).State == kStateShotBackOff && Fig(taker).Speed == 0) ++standing;
            if (Fig(taker).State == kStateShotBackOff) ballYAtBackOff = Fig(kBallFigure).Y;
            return Fig(taker).State == kStateFreeKickShot;
        },
        2000, taker);
    ASSERT_EQ(Fig(taker).State, kStateFreeKickShot);
    EXPECT_TRUE(Saw(kStateFreeKickWaitForWall));
    EXPECT_TRUE(Saw(kStateShotBackOff));
    EXPECT_GT(ballYAtBackOff - Fig(taker).Y, 52) << "he backed off from the ball";
    std::vector<int> across;
    for (int16_t k : wall) {
        const MatchPlayerRecord& w = Fig(k);
        EXPECT_LE(std::abs(w.X - w.FormationX) + std::abs(w.Y - w.FormationY), 5) << k << " on his place";
        EXPECT_EQ(w.FormationY, marker.Y) << k;
        across.push_back(w.FormationX - marker.X);
    }
    std::sort(across.begin(), across.end());
    EXPECT_EQ(across, (std::vector<int>{-16, 0, 16})) << "across the line to the goal";
    StepUntil([] { return InPhase(kPhaseOpenPlay); }, 100);
    ASSERT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
    EXPECT_TRUE(MatchState.AimX == PitchGeometry.PostLeftX || MatchState.AimX == PitchGeometry.PostRightX ||
                MatchState.AimX == PitchGeometry.CentreX)
        << MatchState.AimX;
    EXPECT_EQ(MatchState.AimY, PitchGeometry.GoalLineBottomY + 5);
    EXPECT_EQ(MatchState.ShotFrom, taker);
    EXPECT_EQ(Fig(taker).Stats.Shots, 1);
    EXPECT_EQ(MatchState.FreeKicks[0], 1) << "counted for the result";
    EXPECT_GT(MatchState.BallVelY, 0);
    // The wall holds its places a little after the strike and then plays on.
    StepUntil([] { return false; }, 40);
    for (int16_t k : wall) EXPECT_NE(Fig(k).State, kStateWall) << k;
}

// A penalty against the keeper on his line: as the draws fall it goes in, credited to the taker, or the
// keeper catches it and play goes on from his hands.
TEST_F(SetPieceScenarioTest, APenaltyIsScoredOrCaughtByTheKeeper) {
    struct Case {
        uint32_t seed;
        bool scored;
    };
    for (const Case& c : {Case{1, true}, Case{4, false}}) {
        SCOPED_TRACE(c.seed);
        Match3DShape shape;
        shape.seed = c.seed;
        Reopen(shape);
        seen_.clear();
        FoulAt(800, 1800);
        int steps = 0;
        for (; steps < 100 && !InPhase(kPhasePenaltyKick); ++steps) SimulationStep();
        ASSERT_EQ(MatchState.MatchPhase, kPhasePenaltyKick);
        const int16_t taker = MatchState.Chaser[0];
        EXPECT_EQ(taker, MatchState.PenaltyTakerFig[0]);
        EXPECT_EQ(MatchState.SetPieceX, PitchGeometry.CentreX);
        EXPECT_EQ(MatchState.SetPieceY, PitchGeometry.SpotBottomY);
        bool areaClear = true;
        for (; steps < 2000 && InPhase(kPhasePenaltyKick); ++steps) {
            if (Fig(taker).State == kStatePenaltyKick)
                for (int k = 0; k < kPlayerFigures; ++k)
                    if (k != taker && k != 0 && k != kSquadFigures && OnPitch(k) &&
                        Fig(k).Y >= PitchGeometry.BoxBottomY)
                        areaClear = false;
            SimulationStep();
            if (seen_.empty() || seen_.back() != Fig(taker).State) seen_.push_back(Fig(taker).State);
        }
        ASSERT_EQ(MatchState.MatchPhase, kPhaseOpenPlay) << "the kick";
        EXPECT_TRUE(areaClear) << "nobody but the two in the area at the kick";
        EXPECT_TRUE(Saw(kStatePenaltyRunUp));
        EXPECT_TRUE(Saw(kStatePenaltyKick));
        EXPECT_EQ(Fig(taker).Stats.Shots, 1);
        EXPECT_EQ(MatchState.FreeKicks[0], 0) << "a penalty is no free kick";
        if (c.scored) {
            for (int k = 0; k < 200 && !InPhase(kPhaseGoal); ++k) SimulationStep();
            ASSERT_EQ(MatchState.MatchPhase, kPhaseGoal);
            SimulationStep();
            EXPECT_EQ(MatchState.Goals[0], 1);
            EXPECT_EQ(Fig(taker).Stats.Goals, 1);
            EXPECT_EQ(Fig(taker).Stats.ShotsOnTarget, 1);
            continue;
        }
        for (int k = 0; k < 200 && !InPhase(kPhaseKeeperHolds); ++k) SimulationStep();
        ASSERT_EQ(MatchState.MatchPhase, kPhaseKeeperHolds) << "the keeper holds the ball";
        EXPECT_EQ(Fig(kSquadFigures).Stats.Catches, 1);
        EXPECT_EQ(MatchState.Goals[0], 0);
        for (int k = 0; k < 1000 && !InPhase(kPhaseOpenPlay); ++k) SimulationStep();
        EXPECT_EQ(MatchState.MatchPhase, kPhaseOpenPlay) << "play goes on from the keeper's hands";
    }
}

// The ball still bouncing when the penalty is given: it runs on from the spot and stops near where the
// players leaving the area are sent. The area is cleared with the ball held on the spot, and the kick is
// taken from there.
TEST_F(SetPieceScenarioTest, APenaltyGivenWithTheBallStillMovingIsTakenFromTheSpot) {
    FoulAt(800, 1800);
    int steps = 0;
    for (; steps < 100 && !InPhase(kPhasePenaltyKick); ++steps) SimulationStep();
    ASSERT_EQ(MatchState.MatchPhase, kPhasePenaltyKick);
    ASSERT_EQ(MatchPlayer[kBallFigure].Y, PitchGeometry.SpotBottomY);
    // Bouncing on towards the halfway line, three units a step, over the taker's feet.
    MatchState.BallVelY = -196608;
    MatchState.BallVelZ = -74848;
    MatchState.BallHeight = 8;
    MatchState.BallHeight16 = 8 * kFixedOne;
    const int16_t taker = MatchState.Chaser[0];
    Fig(taker).TouchCooldown = 16; // he played the ball just before the foul, and lets it by
    int16_t ballYAtKick = -1;
    for (steps = 0; steps < 3000 && InPhase(kPhasePenaltyKick); ++steps) {
        ballYAtKick = MatchPlayer[kBallFigure].Y;
        SimulationStep();
    }
    ASSERT_EQ(MatchState.MatchPhase, kPhaseOpenPlay) << "the kick, after " << steps << " steps";
    EXPECT_LT(steps, 1000) << "taken without waiting for the limit";
    EXPECT_EQ(ballYAtKick, PitchGeometry.SpotBottomY) << "struck from the spot";
    EXPECT_EQ(Fig(taker).Stats.Shots, 1);
}

// A keeper who never gets to his line while someone stands in the area: the taker waits for them as
// long as the set pieces wait, 1,000 steps, and then takes the kick.
TEST_F(SetPieceScenarioTest, APenaltyTakerWaitsAThousandStepsAtMostForTheAreaAndTheKeeper) {
    FoulAt(800, 1800);
    int steps = 0;
    for (; steps < 100 && !InPhase(kPhasePenaltyKick); ++steps) SimulationStep();
    ASSERT_EQ(MatchState.MatchPhase, kPhasePenaltyKick);
    const int16_t taker = MatchState.Chaser[0];
    Fig(kSquadFigures).State = kHeld;
    PlaceFigure(kSquadFigures, PitchGeometry.CentreX, 1900);
    Fig(20).State = kHeld;
    PlaceFigure(20, 900, 1950);
    int waited = 0;
    for (steps = 0; steps < 3000 && InPhase(kPhasePenaltyKick); ++steps) {
        if (Fig(taker).State == kStatePenaltyTaker &&
            NotArrived(Fig(taker).X, Fig(taker).Y, PitchGeometry.CentreX, PitchGeometry.SpotBottomY - 10,
                       1000) == 0)
            ++waited;
        SimulationStep();
    }
    ASSERT_EQ(MatchState.MatchPhase, kPhaseOpenPlay) << "the kick, after " << steps << " steps";
    EXPECT_GE(waited, 999);
    EXPECT_LE(waited, 1010) << "and the first steps of his walk up";
    EXPECT_EQ(Fig(taker).Stats.Shots, 1);
}

} // namespace
