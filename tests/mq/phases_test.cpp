// The match phases in a real match set up headless: the walk-out through the centre kick to the first
// pass, the second half's kick, the throw-in, goal-kick, corner and keeper's-ball set-ups, the awards
// of a foul with their takers and spots, the goal's credit, an injured player carried off, and the end
// of a period. Where a set-up is to be seen alone the scenarios hold the goalkeepers still.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "database/handover.h"
#include "mq/sim/ball.h"
#include "mq/sim/driver.h"
#include "mq/sim/frameloop.h"
#include "mq/sim/matchresult.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mq/view/matchview.h"
#include "support/match3d.h"

namespace {

// Drives the match's phase machine through the shared MatchState and MatchPlayer records, either
// in whole simulation steps or by calling RunMatchPhase alone, which advances the phase and leaves
// the rest of the step out. A test first fills in the fields its phase reads, then sets MatchPhase
// and PhaseSteps, because the waits are counted from PhaseSteps. Team A's figures start at 0 and
// team B's at kSquadFigures, each with the keeper first. TeamSlots ranks a side's men by distance
// to the ball, and many of the expected takers and chasers are read from it.
constexpr int16_t kHeld = 92; // PS_None

// Adds to the headless match the two ways of advancing it that the scenarios need, and shorthands
// for reading a figure.
class PhasesTest : public Match3DTest {
protected:
    // Steps with the goalkeepers held still whenever a phase makes them ready.
    static void StepHeld(int steps) {
        // The keepers are held before each step and once more after the last, since a step may
        // make one ready again and the caller would then see him in that state.
        for (int k = 0; k < steps; ++k) {
            HoldKeepers();
            SimulationStep();
        }
        HoldKeepers();
    }
    // Only the ready state is replaced. A keeper in another state, such as one placing a goal
    // kick, keeps it, so a set-up that gives him a task can still be observed.
    static void HoldKeepers() {
        for (int figure : {0, kSquadFigures})
            if (MatchPlayer[static_cast<size_t>(figure)].State == kStateKeeperReady)
                MatchPlayer[static_cast<size_t>(figure)].State = kHeld;
    }
    // Runs the phase's handler alone until it leaves the phase (at most n frames).
    static void RunPhaseUntilLeft(int16_t phase, int n) {
        // The count starts at zero so that the handler sees its first frame. The loop stops on the
        // call that changes the phase, before the next phase's handler has run; if n runs out the
        // phase is unchanged, which is why the callers assert the phase they expect next.
        MatchState.MatchPhase = phase;
        MatchState.PhaseSteps = 0;
        for (int k = 0; k < n && MatchState.MatchPhase == phase; ++k) RunMatchPhase();
    }
    static const MatchPlayerRecord& Fig(int figure) { return MatchPlayer[static_cast<size_t>(figure)]; }
    static bool InOwnHalf(int figure) {
        // Team A has the small-Y half while OpeningSide is 0 and team B has it while OpeningSide
        // is 1: for side 1 with OpeningSide 1 both comparisons are false, so they are equal and
        // low is true. The 20 units of slack admit a man standing on or just over the halfway
        // line.
        const bool low = (SideOf(figure) == 0) == (MatchState.OpeningSide == 0);
        return low ? Fig(figure).Y <= PitchGeometry.HalfwayY + 20
                   : Fig(figure).Y >= PitchGeometry.HalfwayY - 20;
    }
};

// Follows one kick-off through its stages: the tunnel, the places taken up, the walk and the ready
// phase, and finally the pass with the clock running.
TEST_F(PhasesTest, TheWalkOutLeadsThroughTheCentreKickToTheFirstPass) {
    EXPECT_EQ(MatchState.MatchPhase, kPhasePeriodStart);
    EXPECT_EQ(MatchState.CentreKickSide, 1) << "team B kicks off the match";
    for (int k = 0; k < kPlayerFigures; ++k) {
        if (!OnPitch(k)) continue;
        EXPECT_EQ(Fig(k).Y, PitchGeometry.TunnelY) << "figure " << k << " starts in the tunnel";
        EXPECT_LT(Fig(k).X, PitchGeometry.TunnelX) << "figure " << k;
    }
    // The first frame with players walking to their places puts everybody there at once.
    int walked = 0;
    // Figure 1 stands for the whole line-up. The bound of 10 ends the loop if he never leaves the
    // tunnel, and the check on walked then fails.
    while (walked < 10 && Fig(1).Y == PitchGeometry.TunnelY) {
        StepHeld(1);
        ++walked;
    }
    EXPECT_LE(walked, 2);
    EXPECT_EQ(MatchState.MatchPhase, kPhasePeriodStart);
    EXPECT_EQ(MatchState.PlayersMoving, 0);
    for (int k = 0; k < kPlayerFigures; ++k) {
        if (!OnPitch(k) || IsGoalkeeper(k)) continue;
        EXPECT_EQ(Fig(k).X, Fig(k).FormationX) << "figure " << k;
        EXPECT_EQ(Fig(k).Y, Fig(k).FormationY) << "figure " << k;
    }
    const PitchGeometryRecord& g = PitchGeometry;
    EXPECT_EQ(Fig(kReferee).X, g.CentreX - 15 * g.Yard);
    EXPECT_EQ(Fig(kReferee).Y, g.HalfwayY - 15 * g.Yard);
    EXPECT_EQ(Fig(kLinesmanA).X, g.TouchLineLeftX - 32);
    EXPECT_EQ(Fig(kLinesmanA).Y, g.HalfwayY);
    EXPECT_EQ(Fig(kLinesmanB).X, g.TouchLineRightX + 32);
    EXPECT_EQ(Fig(kLinesmanB).Y, g.HalfwayY);
    int steps = 0;
    bool sawWalk = false;
    bool sawReady = false;
    // The phase alone does not end the loop; the clock must be running too. The walk and ready
    // phases are over by then, so each is noted in its own flag as it passes.
    while (steps < 3000 && !(MatchState.MatchPhase == kPhaseOpenPlay && MatchState.ClockRunning != 0)) {
        StepHeld(1);
        ++steps;
        sawWalk = sawWalk || MatchState.MatchPhase == kPhaseCentreKickWalk;
        sawReady = sawReady || MatchState.MatchPhase == kPhaseCentreKickReady;
    }
    ASSERT_EQ(MatchState.MatchPhase, kPhaseOpenPlay) << "after " << steps << " steps";
    EXPECT_TRUE(sawWalk);
    EXPECT_TRUE(sawReady);
    EXPECT_EQ(MatchState.ClockRunning, 1);
    const int16_t partner = MatchState.CentrePartner;
    // Figure kSquadFigures is team B's keeper, so its outfield players begin one above him.
    ASSERT_GE(partner, kSquadFigures + 1) << "a team-B outfield player receives";
    EXPECT_EQ(Fig(partner).State, kStateRunToReceive);
    EXPECT_EQ(MatchState.PassReceiver, partner);
    EXPECT_EQ(MatchState.PassTargetX, Fig(partner).X);
    // Team B is not the opening side: the pass goes 4 units toward smaller Y.
    EXPECT_EQ(MatchState.PassTargetY, Fig(partner).Y - 4);
    EXPECT_EQ(MatchState.Chaser[1], partner);
    EXPECT_GE(MatchState.LastToucher, kSquadFigures + 1);
    EXPECT_EQ(MatchState.CentreTaker, 0);
    EXPECT_EQ(MatchPlayer[kBallFigure].X, PitchGeometry.CentreX);
    // Starting at 1 leaves out team A's keeper, and the test below leaves out team B's.
    for (int k = 1; k < kPlayerFigures; ++k)
        if (k != kSquadFigures && OnPitch(k)) {
            EXPECT_TRUE(InOwnHalf(k)) << "figure " << k;
        }
}

TEST_F(PhasesTest, TheSecondHalfIsKickedOffByTeamBAgainWithTheEndsChanged) {
    // Period counts from zero, so 1 is the second half. Both fields are set before PeriodSetUp so
    // that the line-up is made with the ends already changed.
    MatchState.Period = 1;
    MatchState.OpeningSide = 1;
    PeriodSetUp();
    int steps = 0;
    while (steps < 3000 && MatchState.MatchPhase != kPhaseCentreKickWalk &&
           MatchState.MatchPhase != kPhaseCentreKickReady) {
        StepHeld(1);
        ++steps;
    }
    // A taker of -1 means that nobody has been named, so this is checked before SideOf is asked
    // for his side.
    ASSERT_NE(MatchState.CentreTaker, -1);
    EXPECT_EQ(SideOf(MatchState.CentreTaker), 1);
    EXPECT_EQ(SideOf(MatchState.CentrePartner), 1);
    EXPECT_EQ(MatchState.Possession, 1);
    // Team B now defends the small-Y goal.
    for (int index = 1; index < kStartingPlayers; ++index)
        EXPECT_LE(Fig(FigureOf(1, index)).Y, PitchGeometry.HalfwayY + 20) << index;
}

TEST_F(PhasesTest, AThrowInIsSetUpAfterItsWaitWithThreePairsNearTheThrower) {
    PlaceForOpenPlay();
    PlaceBall(PitchGeometry.TouchLineLeftX, 700);
    MatchState.MatchPhase = kPhaseThrowIn;
    StepBall(4); // both sides ranked by their distance to the ball
    // Figure 20 belongs to team B, so the throw goes to team A; the possession checked further
    // down follows from this.
    MatchState.OutToucher = 20;
    MatchState.ThrowInX = PitchGeometry.TouchLineLeftX;
    MatchState.ThrowInY = 700;
    // Set after StepBall, together with the count, so that the handler begins at its first frame
    // whatever those four steps did to either field.
    MatchState.MatchPhase = kPhaseThrowIn;
    MatchState.PhaseSteps = 0;
    // Ninety calls must leave the phase as it is and the next one makes the set-up, so a wait that
    // is one frame short or long fails here.
    for (int k = 0; k < 90; ++k) RunMatchPhase();
    EXPECT_EQ(MatchState.MatchPhase, kPhaseThrowIn) << "the first frame sets the wait of 90";
    RunMatchPhase();
    ASSERT_EQ(MatchState.MatchPhase, kPhaseThrowInTaken);
    const int16_t thrower = MatchState.TeamSlots[0][0];
    EXPECT_EQ(Fig(thrower).State, kStateWalkToThrowInSpot);
    EXPECT_EQ(Fig(thrower).X, PitchGeometry.TouchLineLeftX);
    EXPECT_EQ(Fig(thrower).Y, 700);
    EXPECT_EQ(MatchState.Chaser[0], thrower);
    EXPECT_EQ(MatchState.Chaser[1], MatchState.TeamSlots[1][0]);
    EXPECT_EQ(MatchState.Possession, 0);
    // The marker stands 160 units in from the line, which is 10 yards at 16 units to the yard.
    EXPECT_EQ(Fig(kMarkerFigure).X, PitchGeometry.TouchLineLeftX + 160);
    EXPECT_EQ(Fig(kSquadFigures).State, kStateKeeperReady);
    for (int k = 0; k < 3; ++k) {
        // The nearest team-mate, entry 0, is the thrower, so the mates come from entries 1 to 3.
        // The opponents have nobody to spare and use entries 0 to 2, which puts their chaser into
        // the first pair.
        const MatchPlayerRecord& mate = Fig(MatchState.TeamSlots[0][static_cast<size_t>(k + 1)]);
        const MatchPlayerRecord& opponent = Fig(MatchState.TeamSlots[1][static_cast<size_t>(k)]);
        EXPECT_EQ(mate.State, kStateMoveToSetPieceSpot);
        EXPECT_EQ(opponent.State, kStateMoveToSetPieceSpot);
        // The place is checked as a range: X from 348 up to 539, that is 12 to just under 24 yards
        // beyond 156, and Y from 508 up to 891, 12 yards either way of the throw.
        EXPECT_GE(mate.MoveX, 156 + 12 * 16);
        EXPECT_LT(mate.MoveX, 156 + 24 * 16);
        EXPECT_EQ(opponent.MoveX, mate.MoveX + 32) << "2 yards further infield";
        EXPECT_EQ(opponent.MoveY, mate.MoveY);
        EXPECT_GE(mate.MoveY, 700 - 12 * 16);
        EXPECT_LT(mate.MoveY, 700 + 12 * 16);
    }
}

TEST_F(PhasesTest, AGoalKickIsPlacedOnTheGoalAreaCornerForTheDefendingKeeper) {
    PlaceForOpenPlay();
    // The handler is given a rough spot and must write the corner of the goal area back into the
    // same two fields: 700 goes to the left edge and 2000 to the far one.
    MatchState.GoalKickSpotX = 700;
    MatchState.GoalKickSpotY = 2000;
    RunPhaseUntilLeft(kPhaseGoalKick, 200);
    ASSERT_EQ(MatchState.MatchPhase, kPhaseGoalKickTaken);
    EXPECT_EQ(MatchState.GoalKickSpotX, PitchGeometry.GoalAreaLeftX);
    EXPECT_EQ(MatchState.GoalKickSpotY, PitchGeometry.GoalAreaBottomY);
    EXPECT_EQ(Fig(kSquadFigures).State, kStateKeeperGoalKickPlace) << "team B defends the far end";
    // The side without the kick still sends its man nearest the ball into open play, and he is
    // also entered as its chaser.
    const int16_t chaser = MatchState.TeamSlots[0][0];
    EXPECT_EQ(Fig(chaser).State, kStateOpenPlay);
    EXPECT_EQ(MatchState.Chaser[0], chaser);
    EXPECT_EQ(Fig(kMarkerFigure).X, PitchGeometry.GoalAreaLeftX);
    // The marker is 70 yards, 1,120 units, upfield of the kick, toward smaller Y here because the
    // kick is taken from the far end. The keeper's ball at the near end has the same distance with
    // a plus sign.
    EXPECT_EQ(Fig(kMarkerFigure).Y, PitchGeometry.GoalAreaBottomY - 70 * 16);
    EXPECT_EQ(Fig(kMarkerFigure).Frame, 12);
    EXPECT_EQ(MatchState.RefereeSignal, 14);
}

TEST_F(PhasesTest, ACornerWhoseTakerIsOnTheBenchIsTakenByTheAttackerNearestTheBall) {
    PlaceForOpenPlay();
    MatchState.CornerTakerFig[0] = 12; // a substitute, off the pitch
    // A spot by the far right corner, at the end team A attacks, so the corner is team A's.
    MatchState.CornerSpotX = 1420;
    MatchState.CornerSpotY = 2030;
    RunPhaseUntilLeft(kPhaseCorner, 200);
    ASSERT_EQ(MatchState.MatchPhase, kPhaseCornerTaken);
    const int16_t taker = MatchState.TeamSlots[0][0];
    EXPECT_EQ(Fig(taker).State, kStateWalkToCornerSpot);
    // The taker is put 4 units, a quarter of a yard, inside both the touchline and the goal line.
    EXPECT_EQ(Fig(taker).X, PitchGeometry.TouchLineRightX - 4);
    EXPECT_EQ(Fig(taker).Y, PitchGeometry.GoalLineBottomY - 4);
    EXPECT_EQ(MatchState.Possession, 0);
    EXPECT_EQ(Fig(MatchState.TeamSlots[1][0]).State, kStateOpenPlay);
    EXPECT_EQ(Fig(kMarkerFigure).Y, PitchGeometry.GoalAreaBottomY);
    // The corner shapes: the attackers' corner shape, the defenders' own end.
    EXPECT_EQ(MatchState.ShapeZone[0], 32);
    EXPECT_EQ(MatchState.ShapeZone[1], 36);
}

TEST_F(PhasesTest, TheKeepersBallIsReleasedAfterItsWait) {
    PlaceForOpenPlay();
    // The ball lies near the small-Y goal, so it is team A's keeper, figure 0, who has to release
    // it.
    PlaceBall(800, 200);
    MatchState.GoalKickSpotY = 200;
    RunPhaseUntilLeft(kPhaseKeeperHolds, 200);
    ASSERT_EQ(MatchState.MatchPhase, kPhaseKeeperRelease);
    EXPECT_EQ(MatchState.CurrentTeam, 0);
    EXPECT_EQ(Fig(0).State, kStateKeeperDistribute);
    // The marker is measured from GoalKickSpotY, which the test sets to the ball's own Y: 200 +
    // 1,120 = 1,320.
    EXPECT_EQ(Fig(kMarkerFigure).Y, 200 + 70 * 16);
    EXPECT_EQ(Fig(MatchState.TeamSlots[1][0]).State, kStateOpenPlay);
}

// One place of a foul and the phase it must lead to; the text names the row when a check fails.
struct AwardCase {
    const char* what;
    int16_t x, y;
    int16_t phase;
};

TEST_F(PhasesTest, AFoulGivesAPenaltyADirectOrAnIndirectFreeKick) {
    PlaceForOpenPlay();
    const PitchGeometryRecord& g = PitchGeometry;
    // Team A (the opening side) attacks the far goal.
    const AwardCase cases[] = {
        {"on the line of the penalty area", 800, g.BoxBottomY, kPhasePenaltyKick},
        {"just outside the area in front of goal", 800, static_cast<int16_t>(g.BoxBottomY - 20),
         kPhaseDirectFreeKick},
        {"30 yards out at a steep angle", 300, static_cast<int16_t>(g.GoalLineBottomY - 200),
         kPhaseIndirectFreeKick},
        {"in the own half", 800, 600, kPhaseIndirectFreeKick},
    };
    // ChooseFreeKick reads the set-piece spot and returns its answer, so the rows can be tried one
    // after another without running a phase. The first two rows fix the border: a foul exactly on
    // BoxBottomY is a penalty, one 20 units short of it is not.
    for (const AwardCase& c : cases) {
        MatchState.SetPieceX = c.x;
        MatchState.SetPieceY = c.y;
        const FreeKickAward award = ChooseFreeKick(0);
        EXPECT_EQ(award.phase, c.phase) << c.what;
        // Only the penalty moves the ball away from the foul and uses the side's named penalty
        // taker. Both kinds of free kick keep the spot they were given.
        if (c.phase == kPhasePenaltyKick) {
            EXPECT_EQ(award.spotX, g.CentreX);
            EXPECT_EQ(award.spotY, g.SpotBottomY);
            EXPECT_EQ(award.taker, MatchState.PenaltyTakerFig[0]);
        } else {
            EXPECT_EQ(award.spotX, c.x) << c.what;
            EXPECT_EQ(award.spotY, c.y) << c.what;
        }
    }
}

TEST_F(PhasesTest, AnIndirectFreeKickIsNotTakenByTheFouledPlayer) {
    PlaceForOpenPlay();
    MatchState.SetPieceX = 800;
    MatchState.SetPieceY = 600;
    // The fouled man is made the one nearest the ball, who would otherwise be the natural choice,
    // so the award has to pass over him to entry 1.
    MatchState.FouledFig = static_cast<int8_t>(MatchState.TeamSlots[0][0]);
    const FreeKickAward award = ChooseFreeKick(0);
    EXPECT_EQ(award.phase, kPhaseIndirectFreeKick);
    EXPECT_NE(award.taker, MatchState.FouledFig);
    EXPECT_EQ(award.taker, MatchState.TeamSlots[0][1]);
    // A free-kick taker off the pitch: the first of entries 1 .. 3 on it.
    MatchState.SetPieceY = static_cast<int16_t>(PitchGeometry.BoxBottomY - 20);
    // Figure 13 is on team A's bench, so the named taker cannot be used. With entry 1 taken off as
    // well, the search must go on to entry 2 and not stop at the first man it tries.
    MatchState.FreeKickTakerFig[0] = 13;
    MatchPlayer[static_cast<size_t>(MatchState.TeamSlots[0][1])].OffPitch = 1;
    const FreeKickAward direct = ChooseFreeKick(0);
    EXPECT_EQ(direct.phase, kPhaseDirectFreeKick);
    EXPECT_EQ(direct.taker, MatchState.TeamSlots[0][2]);
}

// A side with nobody on the pitch but its keeper, fouled in his area: none of the takers the award looks
// at is on the pitch, and the kick waited for ever for one who never came; the keeper takes it himself
// and play goes on.
TEST_F(PhasesTest, AFreeKickOfASideDownToItsFouledKeeperIsHisToTake) {
    PlaceForOpenPlay(kStateRunToFormationSpot);
    // The loop runs to the end of the squad and not just the starters, so that no substitute is
    // left who could count as a taker.
    for (int index = 1; index < kSquadFigures; ++index)
        MatchPlayer[static_cast<size_t>(FigureOf(1, index))].OffPitch = 1;
    MatchPlayer[kSquadFigures].State = kStateKeeperReady;
    MatchState.OffendingTeam = 0;
    MatchState.FouledFig = kSquadFigures;
    MatchState.SetPieceX = 800;
    // Y 1900 is at team B's own end, and the kick is team B's, so even a foul inside this area
    // gives an indirect free kick and not a penalty.
    MatchState.SetPieceY = 1900;
    MatchState.RefereeAction = 0;
    const FreeKickAward award = ChooseFreeKick(1);
    EXPECT_EQ(award.phase, kPhaseIndirectFreeKick);
    EXPECT_EQ(award.taker, kSquadFigures);
    // The award above was only an answer. Here the foul phase starts from its first frame and
    // whole steps are run, so the keeper really has to reach the ball and kick it before play is
    // open again.
    MatchState.MatchPhase = kPhaseFoul;
    MatchState.PhaseSteps = 0;
    int steps = 0;
    for (; steps < 1000 && MatchState.MatchPhase != kPhaseOpenPlay; ++steps) StepMatch(1);
    EXPECT_LT(steps, 1000) << "phase " << MatchState.MatchPhase;
    EXPECT_EQ(MatchState.LastToucher, kSquadFigures) << "his kick";
}

TEST_F(PhasesTest, TheAwardSendsTheTakerToTheSpot) {
    PlaceForOpenPlay(kStateStand);
    MatchState.OffendingTeam = 1;
    // Team B offended, so the kick is team A's. The taker expected below is the man nearest the
    // ball, which relies on figure 5 not being that man, as an indirect kick passes over the
    // fouled player.
    MatchState.FouledFig = 5;
    MatchState.SetPieceX = 800;
    MatchState.SetPieceY = 600;
    // The set-up reaches the free-kick taker after the referee's 30 frames.
    MatchState.MatchPhase = kPhaseFoul;
    MatchState.PhaseSteps = 0;
    // The first 30 calls belong to the referee and must leave the phase alone; the 31st makes the
    // award and sends the taker.
    for (int k = 0; k < 30; ++k) RunMatchPhase();
    EXPECT_EQ(MatchState.MatchPhase, kPhaseFoul);
    EXPECT_EQ(MatchPlayer[kReferee].State, 6);
    RunMatchPhase();
    ASSERT_EQ(MatchState.MatchPhase, kPhaseIndirectFreeKick);
    const int16_t taker = MatchState.Chaser[0];
    EXPECT_EQ(taker, MatchState.TeamSlots[0][0]);
    EXPECT_EQ(Fig(taker).State, kStateWalkToFreeKickSpot);
    EXPECT_EQ(Fig(taker).X, 800);
    EXPECT_EQ(Fig(taker).Y, 600);
    EXPECT_EQ(MatchPlayer[kBallFigure].X, 800) << "the walk puts the ball on the spot";
    EXPECT_EQ(MatchPlayer[kBallFigure].Y, 600);
    EXPECT_EQ(MatchState.Possession, 0);
}

// Leaves the match at the first frame of the goal phase with the figures standing still. A test
// then places the ball, names the last touchers and runs one frame, in which the goal is counted
// and credited.
class GoalTest : public PhasesTest {
protected:
    void SetUp() override {
        PhasesTest::SetUp();
        PlaceForOpenPlay(kStateStand);
        HoldKeepers();
        // The phase and its count are set last, after the figures have been placed, so that
        // nothing in the placing can replace them.
        MatchState.MatchPhase = kPhaseGoal;
        MatchState.PhaseSteps = 0;
    }
    // The ball in the goal at the far end, team B's: a goal for team A.
    static void BallInFarGoal() {
        // Twenty units beyond the goal line. Where the ball lies decides which side has scored,
        // not who touched it: a team B man who puts it here still gives team A the goal.
        PlaceBall(PitchGeometry.CentreX, static_cast<int16_t>(PitchGeometry.GoalLineBottomY + 20));
    }
};

TEST_F(GoalTest, TheScorerIsCreditedAndTheTeamCelebrates) {
    BallInFarGoal();
    MatchState.LastToucher = 9;
    // Indexed by side: team A's last man on the ball, then team B's.
    MatchState.LastTeamToucher = {9, 20};
    MatchState.ShotFrom = 9;
    MatchState.RecentKicker = 7;
    RunMatchPhase();
    EXPECT_EQ(MatchState.Goals[0], 1);
    EXPECT_EQ(Fig(9).Stats.Goals, 1);
    EXPECT_EQ(Fig(9).Stats.ShotsOnTarget, 1);
    // The shot is cleared once it has been counted as on target, so it cannot be credited a second
    // time.
    EXPECT_EQ(MatchState.ShotFrom, -1);
    EXPECT_EQ(Fig(7).Stats.Assists, 1);
    EXPECT_EQ(Fig(7).Stats.KeyPasses, 1);
    EXPECT_EQ(MatchState.CelebrationFigure, 9);
    EXPECT_EQ(MatchState.ReplayHold, 1);
    EXPECT_EQ(MatchState.ReplayHoldDelay, 20);
    // One up: the scorer celebrates and every free team-mate joins him.
    EXPECT_EQ(Fig(9).State, kStateCelebrate);
    // The value grows with Spirit and stops at 6: a Spirit of 50 gives 50 / 18 = 2, plus 1, so 3,
    // and from 90 upward it is 6.
    EXPECT_EQ(Fig(9).StateAux, std::min(Fig(9).Spirit / 18 + 1, 6));
    EXPECT_EQ(Fig(4).State, kStateJoinCelebration);
    EXPECT_EQ(Fig(20).State, kStateStand);
    EXPECT_EQ(MatchState.GoalEventCount[0], 1);
    // With the call above this makes 51 frames, enough for the phase to have moved on by itself.
    for (int k = 0; k < 50; ++k) RunMatchPhase();
    EXPECT_EQ(MatchState.MatchPhase, kPhaseAfterGoal);
    EXPECT_EQ(MatchState.RefereeSignal, 22);
}

constexpr size_t kGoalsConcededByte = 58; // of the statistics block, "GLC"

// The goal counts against the man in the other side's goal: its keeper, a substitute who took his
// place, nobody when the goal stood empty; a goal of its own side's man counts against it too.
TEST_F(GoalTest, AGoalIsConcededByTheManInTheOtherSidesGoal) {
    struct Case {
        const char* what;
        bool intoFarGoal; // team B's, a goal for team A
        int16_t lastToucher;
        int16_t keeperPlace; // the figure in the conceding side's keeper's place
        bool keeperOnPitch;
    };
    const Case cases[] = {
        {"team A scores", true, 9, kSquadFigures, true},
        {"team B's own goal", true, 22, kSquadFigures, true},
        {"team B scores past a substitute keeper", false, 25, 12, true},
        {"into an empty goal", false, 25, 0, false},
    };
    for (const Case& c : cases) {
        // Each row undoes the one before it: the counts go back to zero, the starters on the pitch
        // and the bench off it, and each slot back to its own figure. Without this a swapped or
        // removed keeper would carry over into the next row.
        MatchStateRecord& m = MatchState;
        m.MatchPhase = kPhaseGoal;
        m.PhaseSteps = 0;
        m.Goals = {0, 0};
        for (int k = 0; k < kPlayerFigures; ++k) {
            MatchPlayer[static_cast<size_t>(k)].Stats.GoalsConceded = 0;
            MatchPlayer[static_cast<size_t>(k)].OffPitch = SquadIndexOf(k) < kStartingPlayers ? 0 : 1;
            m.SlotFigure[static_cast<size_t>(SideOf(k))][static_cast<size_t>(SquadIndexOf(k))] =
                static_cast<int16_t>(k);
        }
        // The far goal is team B's, so side 1 concedes there and side 0 at the other end.
        const int conceding = c.intoFarGoal ? 1 : 0;
        auto& slots = MatchState.SlotFigure[static_cast<size_t>(conceding)];
        const int16_t keeper = slots[0];
        // Puts the row's man into slot 0, the place in goal. For figure 12 the two slots change
        // over; for the keeper himself the slot is swapped with itself and nothing changes.
        std::swap(slots[0], slots[static_cast<size_t>(SquadIndexOf(c.keeperPlace))]);
        MatchPlayer[static_cast<size_t>(c.keeperPlace)].OffPitch = c.keeperOnPitch ? 0 : 1;
        // The usual keeper leaves only when another man has his place. In the last row he is still
        // in slot 0 but was taken off by the line above, which is what makes the goal empty.
        if (c.keeperPlace != keeper) MatchPlayer[static_cast<size_t>(keeper)].OffPitch = 1;
        if (c.intoFarGoal)
            BallInFarGoal();
        else
            PlaceBall(PitchGeometry.CentreX, static_cast<int16_t>(PitchGeometry.GoalLineTopY - 20));
        MatchState.LastToucher = c.lastToucher;
        MatchState.LastTeamToucher = {9, 25};
        RunMatchPhase();
        ASSERT_EQ(MatchState.Goals[static_cast<size_t>(1 - conceding)], 1) << c.what;
        // Each figure is checked, not just the expected one, so a goal charged to a second man is
        // noticed too.
        for (int k = 0; k < kPlayerFigures; ++k)
            EXPECT_EQ(Fig(k).Stats.GoalsConceded, k == c.keeperPlace && c.keeperOnPitch ? 1 : 0)
                << c.what << ": figure " << k;
        std::array<uint8_t, kMatchStatsSize> stats{};
        // The count is read once more through the statistics block, looked up by side and squad
        // index, so the record and the block have to agree.
        FillFigureMatchStats(stats.data(), static_cast<int16_t>(conceding),
                             static_cast<int16_t>(SquadIndexOf(c.keeperPlace)));
        EXPECT_EQ(stats[kGoalsConcededByte], c.keeperOnPitch ? 1 : 0) << c.what << ": the Keeping tab's";
    }
}

TEST_F(GoalTest, TheScorersOwnShotIsNoAssist) {
    BallInFarGoal();
    MatchState.LastToucher = 9;
    MatchState.LastTeamToucher = {9, 20};
    // The scorer is also the most recent kicker, as when nobody passed to him, and must not assist
    // himself.
    MatchState.RecentKicker = 9;
    RunMatchPhase();
    EXPECT_EQ(Fig(9).Stats.Goals, 1);
    EXPECT_EQ(Fig(9).Stats.Assists, 0);
    // Team B's scorer as his own recent kicker: the same test for both sides.
    MatchState.MatchPhase = kPhaseGoal;
    // The goal is credited in the phase's first frame, which the call above has used up, so the
    // count goes back to zero for a second goal.
    MatchState.PhaseSteps = 0;
    PlaceBall(PitchGeometry.CentreX, static_cast<int16_t>(PitchGeometry.GoalLineTopY - 20));
    MatchState.LastToucher = 25;
    MatchState.LastTeamToucher = {9, 25};
    MatchState.RecentKicker = 25;
    RunMatchPhase();
    EXPECT_EQ(MatchState.Goals[1], 1);
    EXPECT_EQ(Fig(25).Stats.Assists, 0);
}

// Who played the ball last before the scorer gets the assist, by one test for both sides: a team-mate,
// the keeper included, never the scorer himself nor a player of the side that conceded.
TEST_F(GoalTest, TheAssistGoesToTheScorersTeamMateWhoeverHeIsForEitherSide) {
    struct Case {
        int side;
        int16_t scorer;
        int16_t kicker;
        bool assist;
        const char* who;
    };
    const Case cases[] = {
        {0, 9, 9, false, "the scorer"},   {0, 9, 0, true, "team A's keeper"},
        {0, 9, 7, true, "a team-mate"},   {0, 9, 20, false, "a player of team B"},
        {1, 25, 25, false, "the scorer"}, {1, 25, kSquadFigures, true, "team B's keeper"},
        {1, 25, 23, true, "a team-mate"}, {1, 25, 4, false, "a player of team A"},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < kPlayerFigures; ++k) MatchPlayer[static_cast<size_t>(k)].Stats.Assists = 0;
        MatchState.MatchPhase = kPhaseGoal;
        MatchState.PhaseSteps = 0;
        if (c.side == 0)
            BallInFarGoal();
        else
            PlaceBall(PitchGeometry.CentreX, static_cast<int16_t>(PitchGeometry.GoalLineTopY - 20));
        MatchState.LastToucher = c.scorer;
        // Holds both scorers of the table at once, 9 for team A and 25 for team B, so the same
        // line serves either side's rows.
        MatchState.LastTeamToucher = {9, 25};
        MatchState.RecentKicker = c.kicker;
        // Only the assists are cleared between rows and the goals add up, so the check is for one
        // more than before.
        const int16_t goals = Fig(c.scorer).Stats.Goals;
        RunMatchPhase();
        ASSERT_EQ(Fig(c.scorer).Stats.Goals, goals + 1) << c.who;
        for (int k = 0; k < kPlayerFigures; ++k) {
            const int expected = c.assist && k == c.kicker ? 1 : 0;
            EXPECT_EQ(Fig(k).Stats.Assists, expected)
                << "side " << c.side << ", " << c.who << ": figure " << k;
        }
    }
}

TEST_F(GoalTest, AGoalDeflectedInByTheKeeperCountsForTheAttackerWhoPlayedItLast) {
    BallInFarGoal();
    MatchState.LastToucher = kSquadFigures;
    // The keeper touched the ball last, but team A's entry names figure 10, and he gets the goal.
    // With an outfield player as the last toucher, as in the next test, it is an own goal instead.
    MatchState.LastTeamToucher = {10, kSquadFigures};
    RunMatchPhase();
    EXPECT_EQ(Fig(10).Stats.Goals, 1);
    EXPECT_EQ(Fig(kSquadFigures).Stats.OwnGoals, 0);
}

TEST_F(GoalTest, AnOwnGoalStartsNoCelebrationAndNoReplayHold) {
    BallInFarGoal();
    MatchState.LastToucher = 22;
    MatchState.LastTeamToucher = {9, 22};
    RunMatchPhase();
    EXPECT_EQ(MatchState.Goals[0], 1);
    EXPECT_EQ(Fig(22).Stats.OwnGoals, 1);
    // Figure 9 was team A's last man on the ball, yet gets nothing when an opponent's outfield
    // player put it in.
    EXPECT_EQ(Fig(9).Stats.Goals, 0);
    EXPECT_EQ(MatchState.ReplayHold, 0);
    EXPECT_EQ(Fig(9).State, kStateStand);
    // The figure is still recorded for an own goal, although nobody goes into the celebrating
    // state.
    EXPECT_EQ(MatchState.CelebrationFigure, 22);
}

TEST_F(GoalTest, AfterTheGoalTheConcedingSideKicksOffOnceTheKeepersAreReady) {
    BallInFarGoal();
    MatchState.MatchPhase = kPhaseAfterGoal;
    MatchState.ReplayHold = 1;
    // SetUp left PhaseSteps at zero, so the hold lasts through 499 calls and is released by the
    // 500th. The call after that shows that the phase still does not move on while the keepers are
    // not ready.
    for (int k = 0; k < 499; ++k) RunMatchPhase();
    EXPECT_EQ(MatchState.ReplayHold, 1);
    RunMatchPhase();
    EXPECT_EQ(MatchState.ReplayHold, 0);
    RunMatchPhase();
    EXPECT_EQ(MatchState.MatchPhase, kPhaseAfterGoal) << "waits for both keepers";
    // The keepers are made ready by hand, because RunMatchPhase runs the phase handler and not the
    // figures' own states.
    MatchPlayer[0].State = MatchPlayer[kSquadFigures].State = kStateKeeperReady;
    RunMatchPhase();
    EXPECT_EQ(MatchState.MatchPhase, kPhaseAwaitCentreKick);
    EXPECT_EQ(MatchState.CentreKickSide, 1) << "the ball was in team B's goal";
    EXPECT_EQ(Fig(kSquadFigures).State, kStateStartCentreKickPhase);
    EXPECT_EQ(MatchPlayer[kBallFigure].Y, PitchGeometry.HalfwayY);
}

TEST_F(PhasesTest, AnInjuredHumanPlayerIsCarriedOffAndSettledWithNoSubstitutionsLeft) {
    PresentationTable human = HeadlessPresentation();
    // Two settings go together here: the presentation lets human sides play, and the team's own
    // record marks side 0 as managed by a human.
    human.humanSidesPlay = true;
    SetPresentation(human);
    GetTeamInfo(GetEnterGameInfo(), 0)[kTeamHumanManaged] = 1;
    PlaceForOpenPlay(kHeld);
    MatchState.SubstitutionsMade[0] = 3;
    MatchState.OffendingTeam = 1;
    MatchState.FouledFig = 6;
    MatchPlayer[6].Injury = 1;
    MatchState.MatchPhase = kPhaseFoul;
    // The foul phase is entered past its first frame. The one call that follows deals with the
    // injured man and leaves the count at 1, so the award is still to come.
    MatchState.PhaseSteps = 1;
    RunMatchPhase();
    EXPECT_EQ(Fig(6).OffPitch, 1);
    EXPECT_EQ(Fig(6).X, 0);
    EXPECT_EQ(MatchState.ChangeRequest[0], 0) << "no substitutions left";
    EXPECT_LE(Fig(6).Stats.InjuryTime, 30);
    // The kind is drawn at random from the row for the injury's length, so a match with any of the
    // five draws is accepted.
    bool kindOfItsRow = false;
    for (int draw = 0; draw < 5; ++draw)
        kindOfItsRow = kindOfItsRow || Fig(6).Injury == InjuryKinds(Fig(6).Stats.InjuryTime, draw);
    EXPECT_TRUE(kindOfItsRow) << "settled as a kind: " << int{Fig(6).Injury};
    EXPECT_EQ(MatchState.PhaseSteps, 1) << "the award follows";
}

// The callback below captures nothing and so writes to this vector outside the test, which the
// test clears before it starts.
std::vector<int16_t> g_menusOpened;

TEST_F(PhasesTest, AComputerSidesChangeRequestIsDroppedAtAStoppage) {
    PresentationTable view = HeadlessPresentation();
    view.humanSidesPlay = true;
    view.OpenTeamChangesAtStoppage = [](int16_t team) { g_menusOpened.push_back(team); };
    SetPresentation(view);
    g_menusOpened.clear();
    MatchState.ChangeRequest = {1, 1};
    // With both requests raised and neither side human, they have to be dropped without a window
    // being opened.
    StoppageChanges();
    EXPECT_EQ(MatchState.ChangeRequest[0], 0);
    EXPECT_EQ(MatchState.ChangeRequest[1], 0);
    EXPECT_EQ(MatchState.ChangesWindow[0], 0);
    EXPECT_EQ(MatchState.ChangesWindow[1], 0);
    EXPECT_TRUE(g_menusOpened.empty()) << "no menu for a computer side";
    // Team B's manager is human: his menu opens, team A's request is still dropped.
    GetTeamInfo(GetEnterGameInfo(), 1)[kTeamHumanManaged] = 1;
    // Both requests are raised again, since the first call cleared them; now the two sides must be
    // treated differently in the same call.
    MatchState.ChangeRequest = {1, 1};
    StoppageChanges();
    EXPECT_EQ(MatchState.ChangeRequest[0], 0);
    EXPECT_EQ(MatchState.ChangeRequest[1], 0);
    EXPECT_EQ(MatchState.ChangesWindow[0], 0);
    EXPECT_EQ(MatchState.ChangesWindow[1], 1);
    EXPECT_EQ(g_menusOpened, std::vector<int16_t>{1});
    GetTeamInfo(GetEnterGameInfo(), 1)[kTeamHumanManaged] = 0;
}

// A side with no outfield player left on the pitch has nobody to take its centre kick: play starts
// from the ball on the spot with the side in possession, instead of waiting for ever.
TEST_F(PhasesTest, ACentreKickWithNobodyToTakeItStartsPlayFromTheSpot) {
    // The test empties team B, so it depends on team B having the first kick; otherwise the
    // missing taker would never be tried.
    ASSERT_EQ(MatchState.CentreKickSide, 1);
    for (int index = 1; index < kSquadFigures; ++index) {
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(FigureOf(1, index))];
        f.OffPitch = 1;
        // The starters count as sent off, while the bench is merely off the pitch.
        f.SentOff = index < kStartingPlayers ? 1 : 0;
    }
    int steps = 0;
    while (steps < 3000 && !(MatchState.MatchPhase == kPhaseOpenPlay && MatchState.ClockRunning != 0)) {
        StepMatch(1);
        ++steps;
    }
    ASSERT_EQ(MatchState.MatchPhase, kPhaseOpenPlay) << "phase " << MatchState.MatchPhase;
    EXPECT_EQ(MatchState.ClockRunning, 1);
    EXPECT_EQ(MatchState.Possession, 1);
    EXPECT_EQ(MatchState.CentreKickWait, 0);
    EXPECT_EQ(MatchState.CentrePartner, -1);
    // Checked first because SideOf needs a real figure, and a chaser may be -1.
    ASSERT_GE(MatchState.Chaser[0], 0);
    EXPECT_EQ(SideOf(MatchState.Chaser[0]), 0) << "team A goes for the ball";
    // Play goes on: team A reaches the ball.
    StepMatch(600);
    EXPECT_GT(MatchState.MatchClock, 0u);
}

// A side down to its keeper and one outfield player: he takes the kick with nobody to pass to, and
// starts play with the ball at his feet.
TEST_F(PhasesTest, ACentreKickWithOneOutfieldPlayerIsPlayedOnByTheTakerAlone) {
    ASSERT_EQ(MatchState.CentreKickSide, 1);
    const int16_t alone = FigureOf(1, 10);
    for (int index = 1; index < kSquadFigures; ++index) {
        if (FigureOf(1, index) == alone) continue;
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(FigureOf(1, index))];
        f.OffPitch = 1;
        f.SentOff = index < kStartingPlayers ? 1 : 0;
    }
    // A phase is added only when it differs from the last one noted, so the list gives the order
    // of phases without their lengths.
    std::vector<int16_t> phases{MatchState.MatchPhase};
    bool tookTheKick = false;
    int steps = 0;
    while (steps < 3000 && !(MatchState.MatchPhase == kPhaseOpenPlay && MatchState.ClockRunning != 0)) {
        StepMatch(1);
        ++steps;
        if (MatchState.MatchPhase != phases.back()) phases.push_back(MatchState.MatchPhase);
        // Noted as it happens, because by the end of the loop he has gone on to the ball-at-feet
        // state.
        tookTheKick = tookTheKick || Fig(alone).State == kStateCentreKickTaker;
    }
    // The walk phase, which a full side passes through, must be absent: with no partner the kick
    // goes straight from the period start to ready.
    EXPECT_EQ(phases, (std::vector<int16_t>{kPhasePeriodStart, kPhaseCentreKickReady, kPhaseOpenPlay}));
    EXPECT_EQ(MatchState.CentrePartner, -1);
    EXPECT_TRUE(tookTheKick);
    EXPECT_EQ(Fig(alone).State, kStateBallAtFeet);
    EXPECT_EQ(Fig(alone).HasBall, 1);
    EXPECT_EQ(MatchState.LastToucher, alone);
    EXPECT_EQ(MatchState.Chaser[1], alone);
    EXPECT_EQ(MatchState.ClockRunning, 1);
    EXPECT_EQ(MatchState.Possession, 1);
}

// A taker who never comes free (here held in one of the empty states above 100, which nothing ends) is
// waited for 1,000 frames, then play starts from the spot without him.
TEST_F(PhasesTest, ACentreKickWhoseTakerNeverComesFreeIsWaitedForAThousandFrames) {
    PlaceForOpenPlay(kHeld);
    const int16_t taker = FigureOf(1, 9);
    constexpr int16_t kBusy = 102;
    MatchPlayer[static_cast<size_t>(taker)].State = kBusy;
    MatchState.CentreKickSide = 1;
    MatchState.CentreTaker = static_cast<int8_t>(taker);
    MatchState.ClockRunning = 0;
    MatchState.MatchPhase = kPhaseCentreKickReady;
    // The ready phase is entered past its first frame, with the taker already named and busy.
    MatchState.PhaseSteps = 1;
    int frames = 0;
    // The limit of 5,000 lies well above the expected 1,000, so a wait that never ends shows up as
    // a wrong count and not as a hanging test.
    while (frames < 5000 && MatchState.MatchPhase == kPhaseCentreKickReady) {
        RunMatchPhase();
        ++frames;
    }
    EXPECT_EQ(frames, 1000);
    EXPECT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
    EXPECT_EQ(MatchState.ClockRunning, 1);
    EXPECT_EQ(MatchState.Possession, 1);
    EXPECT_EQ(MatchPlayer[static_cast<size_t>(taker)].State, kBusy);
    EXPECT_EQ(MatchPlayer[kBallFigure].X, PitchGeometry.CentreX);
    EXPECT_EQ(MatchPlayer[kBallFigure].Y, PitchGeometry.HalfwayY);
    // A free taker is given the kick at once, and the count starts afresh.
    MatchState.MatchPhase = kPhaseCentreKickReady;
    MatchState.PhaseSteps = 1;
    // A left-over count of 7 shows that giving a free taker the kick sets the wait back to zero,
    // so the next kick has its full time.
    MatchState.CentreKickWait = 7;
    MatchState.CentreTaker = static_cast<int8_t>(taker);
    MatchPlayer[static_cast<size_t>(taker)].State = kStateStand;
    RunMatchPhase();
    EXPECT_EQ(MatchPlayer[static_cast<size_t>(taker)].State, kStateCentreKickTaker);
    EXPECT_EQ(MatchState.CentreKickWait, 0);
}

// The same wait played in whole steps with the partner at his place: once play has started without the
// taker, the partner is in open play and nothing sends the match back to the kick.
TEST_F(PhasesTest, ACentreKickTimedOutWithItsPartnerWaitingGoesOnInOpenPlay) {
    constexpr int16_t kBusy = 102;
    int steps = 0;
    // Stops in the walk as soon as a taker has been named, so that he can be made busy before he
    // gets to the ball.
    while (steps < 3000 && !(MatchState.MatchPhase == kPhaseCentreKickWalk && MatchState.CentreTaker >= 0)) {
        StepMatch(1);
        ++steps;
    }
    ASSERT_EQ(MatchState.MatchPhase, kPhaseCentreKickWalk);
    const int16_t taker = MatchState.CentreTaker;
    const int16_t partner = MatchState.CentrePartner;
    ASSERT_GE(partner, 0);
    MatchPlayer[static_cast<size_t>(taker)].State = kBusy;
    // The steps already taken count toward the limit. Even if the first loop used nearly 3,000,
    // about 2,000 are left, enough for the wait of 1,000 frames.
    while (steps < 5000 && MatchState.ClockRunning == 0) {
        StepMatch(1);
        ++steps;
    }
    ASSERT_EQ(MatchState.ClockRunning, 1) << "play starts without the taker";
    ASSERT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
    EXPECT_EQ(MatchState.CentreTaker, -1) << "nobody is the taker";
    EXPECT_NE(Fig(partner).State, kStateCentreKickPartner) << "the partner plays on";
    bool ballLeftTheSpot = false;
    for (int k = 0; k < 1500; ++k) {
        StepMatch(1);
        ASSERT_NE(MatchState.MatchPhase, kPhaseCentreKickReady) << "back to the kick after " << k << " steps";
        ASSERT_EQ(MatchState.ClockRunning, 1) << "play started again after " << k << " steps";
        // Compared before the break below, so that a ball that has left the spot in the very step
        // that stops play still counts.
        ballLeftTheSpot = ballLeftTheSpot || MatchPlayer[kBallFigure].X != PitchGeometry.CentreX ||
                          MatchPlayer[kBallFigure].Y != PitchGeometry.HalfwayY;
        // Leaving here matters: after a goal the match properly returns to a centre kick, which
        // the two assertions above would take for a failure.
        if (MatchState.MatchPhase != kPhaseOpenPlay) break; // a stoppage of the play that went on
    }
    EXPECT_TRUE(ballLeftTheSpot);
}

// The whistle's wait: 180 steps after a half, 60 after the shoot-out.
TEST_F(PhasesTest, ThePeriodEndsAfterTheWhistlesWait) {
    // In both cases the period must still be running after the full wait and end on the next call:
    // the 181st after a half, the 61st after the shoot-out.
    for (const auto& [period, wait] : {std::pair{0, 180}, std::pair{int{kShootOutPeriod}, 60}}) {
        PlaceForOpenPlay(kHeld);
        MatchState.Period = uint8_t(period);
        MatchState.MatchPhase = kPhaseEndOfPeriod;
        MatchState.PhaseSteps = 0;
        MatchState.PeriodOver = 0;
        for (int k = 0; k < wait; ++k) RunMatchPhase();
        EXPECT_EQ(MatchState.PeriodOver, 0) << period;
        RunMatchPhase();
        EXPECT_EQ(MatchState.PeriodOver, 1) << period;
        EXPECT_EQ(Fig(5).X, Fig(5).FormationX) << period;
    }
}

// The first argument is the injury's length, which picks the row, and the second is the draw
// within it. The row for 19 gives -1 at draw 4, so a row need not hold a kind for each draw.
TEST(InjuryKindsTest, TheKindComesFromTheLengthsRowAndTheDraw) {
    EXPECT_EQ(InjuryKinds(0, 0), 26);
    EXPECT_EQ(InjuryKinds(19, 4), -1);
    EXPECT_EQ(InjuryKinds(35, 1), 33);
    EXPECT_EQ(InjuryKinds(60, 2), 14);
}

} // namespace
