// The movement operations: directions and the trigonometry table, the directed distance, the aim towards
// goal, turning, speeding up, the arrival tests, running to a point, blocking and the pitch's margins.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mqtest.h"

namespace {

using MovementTest = MatchStateTest;

// Keeps the whole-unit place and the fixed-point place in step, since the functions under test
// read both forms.
void Place(int figure, int16_t x, int16_t y) {
    MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
    f.X = x;
    f.Y = y;
    f.X16 = x * kFixedOne;
    f.Y16 = y * kFixedOne;
}

// The per-player loop's copy of the figure into the current-figure globals.
void Current(int figure) {
    // Needed before a step, because the movement functions start from these globals and leave the
    // figure's own record where it was. Calling it again therefore puts the figure back at its
    // stored place.
    const MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
    MatchState.CurrentX = f.X;
    MatchState.CurrentY = f.Y;
    MatchState.CurrentX16 = f.X16;
    MatchState.CurrentY16 = f.Y16;
}

// A turn has 256 directions: 0 looks towards smaller Y, 64 towards larger X, 128 towards larger Y.
// Smaller X gives 193 and not 192, as -64 + 0.5 is -63.5, which truncates towards zero to -63, and
// -63 + 256 is 193. With 16 directions the same happens: -4 + 0.5 truncates to -3, and -3 + 16 is
// 13.
TEST_F(MovementTest, TheFourAxesAndTheHalfAddedBeforeTruncating) {
    EXPECT_EQ(DirectionTo(0, 0, 0, -1), 0);
    EXPECT_EQ(DirectionTo(0, 0, 1, 0), 64);
    EXPECT_EQ(DirectionTo(0, 0, 0, 1), 128);
    EXPECT_EQ(DirectionTo(0, 0, -1, 0), 193);
    // Two equal points have no direction, and the answer is then 0.
    EXPECT_EQ(DirectionTo(5, 5, 5, 5), 0);
    EXPECT_EQ(DirectionToN(0, 0, 1, 0, 16), 4);
    EXPECT_EQ(DirectionToN(0, 0, -1, 0, 16), 13);
}

// The table serves n = 256 only because it equals the direct computation for every direction.
TEST_F(MovementTest, TheTrigonometryTableIsTheDirectComputation) {
    for (int32_t a = 0; a < 256; ++a) {
        const double angle = a * (2 * std::numbers::pi) / 256;
        // Compared for exact equality, not nearness: a difference in the last bit could tip a
        // truncated product over to another whole number and change the movement.
        ASSERT_EQ(DirectionSin(a, 256), std::sin(angle)) << a;
        ASSERT_EQ(DirectionCos(a, 256), std::cos(angle)) << a;
        for (int32_t r : {3, 140, 1000, 3 * kFixedOne}) {
            // The result comes back through VecSin and VecCos, truncated towards zero. The largest
            // radius is three whole units in fixed point, to try products of that size too.
            PolarToXY(a, r, 256);
            ASSERT_EQ(MatchState.VecSin, static_cast<int32_t>(std::sin(angle) * r));
            ASSERT_EQ(MatchState.VecCos, static_cast<int32_t>(std::cos(angle) * r));
        }
    }
    // Outside the table's range, and other turns, are computed directly.
    EXPECT_EQ(DirectionSin(300, 256), std::sin(300 * (2 * std::numbers::pi) / 256));
    EXPECT_EQ(DirectionCos(5, 64), std::cos(5 * (2 * std::numbers::pi) / 64));
}

// Exact along an axis, and a few units off on a slant. The slanted cases have whole true lengths
// to compare with: 300 and 400 give 500, and 700 and 240 give 740.
TEST_F(MovementTest, TheDirectedDistanceIsNearlyTheStraightLine) {
    EXPECT_EQ(DirectedDistance(100, 100, 100, 40), 60);
    EXPECT_EQ(DirectedDistance(100, 100, 160, 100), 60);
    EXPECT_NEAR(DirectedDistance(0, 0, 300, 400), 500, 3);
    EXPECT_NEAR(DirectedDistance(300, 400, 0, 0), 500, 3);
    EXPECT_NEAR(DirectedDistance(0, 0, -700, 240), 740, 4);
    MatchPlayer[kMarkerFigure].X = 400;
    MatchPlayer[kMarkerFigure].Y = 300;
    MatchState.CurrentX = 400;
    MatchState.CurrentY = 200;
    // Takes its two points from the marker's record and the current-figure globals and leaves the
    // answer in PointDistance, here 300 - 200 = 100.
    DistanceToMarker();
    EXPECT_EQ(MatchState.PointDistance, 100);
}

TEST_F(MovementTest, TurningTakesTheShorterWayThroughTheWrap) {
    MatchPlayerRecord& f = MatchPlayer[3];
    f.Facing = 2;
    // From 2 to 250 is 8 steps down through 0 but 248 up, so it turns down, three units at a time.
    TurnTowardsOnce(3, 250);
    EXPECT_EQ(f.Facing, 255) << "2, 1, 0, 255";
    std::vector<int16_t> seen;
    f.Facing = 250;
    for (int k = 0; k < 3; ++k) {
        // 250 + 3 is 253 and 253 + 3 wraps to 0. The last step would reach 3, but it stops at the
        // wanted 2 and does not overshoot.
        TurnTowardsOnce(3, 2);
        seen.push_back(f.Facing);
    }
    EXPECT_EQ(seen, (std::vector<int16_t>{253, 0, 2})) << "up through 255, 0 and 1, stopping on the way";
    // Six units a step while the ball is still, three while it moves.
    f.Facing = 100;
    // A ball speed of 2 still counts as standing and 3 as moving, so these two values hold the
    // limit from both sides. The figure goes from 100 to 106, then to 109.
    MatchState.BallSpeed = 2;
    TurnTowards(3, 120);
    EXPECT_EQ(f.Facing, 106);
    MatchState.BallSpeed = 3;
    TurnTowards(3, 120);
    EXPECT_EQ(f.Facing, 109);
}

TEST_F(MovementTest, SpeedRisesFromSixtyFourByTheAccelerationToTheWantedSpeed) {
    MatchPlayerRecord& f = MatchPlayer[4];
    f.Pace = 80;
    Place(4, 500, 500);
    Current(4);
    // Outside open play the wanted speed is taken as given, so the raise by Pace does not enter
    // these first steps.
    MatchState.MatchPhase = 3;
    MoveAtHeading(4, 140, 64, 2);
    // A standing figure is first lifted to 64, then the acceleration of 2 is added.
    EXPECT_EQ(f.Speed, 66);
    // One step at speed s moves s x 1000 / 65536 x (Pace + 300) / 400 units.
    EXPECT_EQ(MatchState.CurrentX16 - 500 * kFixedOne, 66 * 1000 * 380 / 400);
    EXPECT_EQ(MatchState.CurrentY16, 500 * kFixedOne);
    f.Speed = 150;
    MoveAtHeading(4, 140, 64, 20);
    // 150 - 20 would be 130, below the wanted 140, so the step is cut short there.
    EXPECT_EQ(f.Speed, 140) << "slowing stops at the wanted speed";
    MatchState.MatchPhase = 0;
    f.Speed = 150;
    MoveAtHeading(4, 140, 0, 20);
    // 140 + 80 / 4 is 160. The acceleration alone would have given 170.
    EXPECT_EQ(f.Speed, 160) << "in open play the wanted speed is raised by Pace / 4";
    MoveForward(4, 140, 20);
    // The same raise applies when moving forward: without it the speed would have dropped back
    // towards 140.
    EXPECT_EQ(f.Speed, 160);
}

TEST_F(MovementTest, TheArrivalTestsWantTheBallLowToo) {
    struct Case {
        int16_t height;
        int32_t notArrived;
        int32_t notWithin;
    };
    // The points lie 5 apart, which is near enough, so the height decides alone. A ball at 9 is
    // low and one at 10 is not, so the limit of 10 is itself excluded.
    for (const Case& c : {Case{0, 0, 0}, Case{9, 0, 0}, Case{10, 6, 6}, Case{30, 6, 6}}) {
        MatchState.BallHeight = c.height;
        EXPECT_EQ(NotArrived(100, 100, 105, 100, 10), c.notArrived) << c.height;
        EXPECT_EQ(NotWithin(100, 100, 105, 100, 5, 10), c.notWithin) << c.height;
    }
    MatchState.BallHeight = 0;
    // A failed test answers the distance plus one, here 4 + 2 + 1, so that 0 is left to mean
    // arrived.
    EXPECT_EQ(NotArrived(100, 100, 104, 102, 10), 7) << "Manhattan 6";
    // 50 is more than the 40 allowed, and the answer is again the distance plus one.
    EXPECT_EQ(NotWithin(100, 100, 100, 150, 40, 10), 51);
    // The point 32 units ahead along the facing: facing 64 looks towards larger X.
    MatchPlayer[6].Facing = 64;
    // The point ahead is (132, 100). Being 3 off is within the tolerance of 3, while 4 off answers
    // 5.
    EXPECT_EQ(NotAtFootAhead(100, 100, 132, 103, 6, 3), 0);
    EXPECT_EQ(NotAtFootAhead(100, 100, 132, 104, 6, 3), 5);
    MatchState.BallHeight = 12;
    // The ball is exactly on the point but too high, which answers 0 + 1. Without the added one
    // this could not be told from success.
    EXPECT_EQ(NotAtFootAhead(100, 100, 132, 100, 6, 3), 1);
}

TEST_F(MovementTest, AimAtGoalByModeAndPlace) {
    const PitchGeometryRecord& g = PitchGeometry;
    struct Case {
        const char* what;
        int16_t mode, x, y;
        uint8_t cross;
        int16_t targetX;
    };
    // Side 0 is the opening side and attacks GoalLineBottomY; the other side's line lies at Y 1700.
    const Case cases[] = {
        {"mode 1: the middle", 1, 300, 900, 0, g.CentreX},
        {"mode 2: the middle", 2, 300, 900, 0, g.CentreX},
        {"near a touchline: up the wing", 0, 300, 900, 0, 300},
        {"near the right touchline", 0, 1250, 900, 0, 1250},
        {"crossing, left of the band", 0, 500, 900, 1, static_cast<int16_t>(g.TouchLineLeftX + 50)},
        {"crossing, right of the band", 0, 1100, 900, 1, static_cast<int16_t>(g.TouchLineRightX - 50)},
        {"crossing, in the band left of centre", 0, 700, 900, 1, static_cast<int16_t>(g.TouchLineLeftX + 50)},
        {"crossing, in the band right of centre", 0, 900, 900, 1,
         static_cast<int16_t>(g.TouchLineRightX - 50)},
        {"crossing, on the centre", 0, 796, 900, 1, static_cast<int16_t>(g.TouchLineRightX - 50)},
        {"far from the box: straight on", 0, 700, 900, 0, 700},
        {"near the box: the middle", 0, 700, 1650, 0, g.CentreX},
        {"beyond the offside line: the middle", 0, 700, 1710, 0, g.CentreX},
    };
    // Set below the goal line so that the last case, at Y 1710, lies past it while the case at
    // 1650 does not.
    MatchState.OffsideLine[1] = 1700;
    for (const Case& c : cases) {
        MatchPlayerRecord& f = MatchPlayer[7];
        // The abilities are equal in each case, so differences in the answer come from the mode,
        // the place and CrossBall.
        f.Dribble = 50;
        f.Spirit = 50;
        f.Intelligence = 50;
        f.Shooting = 50;
        f.CrossBall = c.cross;
        Place(7, c.x, c.y);
        // A value no measured distance can take, so that an untouched GoalDistance can be told
        // from a written one.
        MatchState.GoalDistance = -1;
        // The expected direction is worked out with DirectionTo on the target point, so it carries
        // the same truncation as the answer.
        EXPECT_EQ(AimAtGoal(7, c.mode, 0), DirectionTo(c.x, c.y, c.targetX, g.GoalLineBottomY)) << c.what;
        if (c.mode == 2) {
            EXPECT_EQ(MatchState.GoalDistance, -1) << "the passes' mode measures nothing";
        } else {
            EXPECT_EQ(MatchState.GoalDistance, DirectedDistance(c.x, c.y, g.CentreX, g.GoalLineBottomY))
                << c.what;
        }
    }
    // The other side attacks the small-Y goal.
    Place(20, 700, 900);
    // Mode 1 aims at the middle here as well, so the goal line is what differs for side 1.
    EXPECT_EQ(AimAtGoal(20, 1, 1), DirectionTo(700, 900, g.CentreX, g.GoalLineTopY));
}

TEST_F(MovementTest, ABlockedRunnerStandsAndTurnsThenMovesWhenTheWayClears) {
    MatchState.MatchPhase = 0;
    MatchState.Possession = 1;
    // With no chaser on either side, the sprint and jockey choices that depend on one stay out of
    // this test.
    MatchState.Chaser = {kNoChaser, kNoChaser};
    Place(5, 600, 600);
    MatchPlayer[5].Facing = 128;
    MatchPlayer[5].Frame = 3;
    // Seven units ahead in the direction figure 5 faces. Figure 8 is of the same side, so team
    // mates block too.
    Place(8, 600, 607); // just ahead of him
    for (int k = 0; k < 25; ++k) {
        // Each pass begins again from the stored place, as the per-player loop would have it.
        Current(5);
        RunTo(5, 600, 900);
    }
    // The count stands at 20 after 25 blocked steps, so it does not grow with each step without
    // end.
    EXPECT_EQ(MatchPlayer[5].StuckCount, 20);
    EXPECT_EQ(MatchPlayer[5].Clip, 0) << "the standing turn";
    EXPECT_EQ(MatchPlayer[5].Speed, 0);
    EXPECT_EQ(MatchState.CurrentY16, 600 * kFixedOne);
    MatchPlayer[8].State = kStateStagger; // lying figures are no obstacle
    Current(5);
    RunTo(5, 600, 900);
    // One free step is enough to clear the count, without counting back down.
    EXPECT_EQ(MatchPlayer[5].StuckCount, 0);
    EXPECT_GT(MatchState.CurrentY16, 600 * kFixedOne);
    EXPECT_EQ(MatchPlayer[5].Clip, 12);
    EXPECT_EQ(FigureInTheWay(5), 0);
    // The side in possession is never held up; outside open play nothing is in the way.
    MatchPlayer[8].State = 0;
    Current(5);
    // The answer is the figure's number plus one, 8 + 1, which leaves 0 for an open way even when
    // figure 0 is the obstacle.
    EXPECT_EQ(FigureInTheWay(5), 9);
    // Figure 8 is still ahead, so the move below comes from possession alone. The place was reset
    // to Y 600 two statements earlier, so the comparison shows a new step.
    MatchState.Possession = 0;
    RunTo(5, 600, 900);
    EXPECT_EQ(MatchPlayer[5].StuckCount, 0);
    EXPECT_GT(MatchState.CurrentY16, 600 * kFixedOne);
    MatchState.MatchPhase = 3;
    EXPECT_EQ(FigureInTheWay(5), 0);
}

TEST_F(MovementTest, RunToSprintsJockeysOrWalksBySituation) {
    struct Case {
        const char* what;
        int16_t phase;
        uint8_t possession;
        int16_t chaser, chaserX, targetY, state;
        int16_t clip, speedAfter, stateAfter;
    };
    // Figure 5 of side 0 at (600, 600) facing towards larger Y, Speed 0, Pace 0: one step takes Speed to
    // 64 + 1 (the phase's wanted speed is never reached from 0 in one step).
    const Case cases[] = {
        {"normal run", 0, 0, kNoChaser, 0, 900, 3, 12, 65, 3},
        {"the other side's chaser is nearer the point: sprint", 0, 1, 20, 600, 900, 3, 13, 65, 3},
        {"the other side's chaser is farther: run", 0, 1, 20, 1400, 900, 3, 12, 65, 3},
        {"within 8 of the point: jockey", 0, 1, 20, 1400, 605, 3, 0, 0, kStateJockey},
        {"set piece: walk, at most 64", 7, 1, 20, 600, 900, 3, 10, 64, 3},
        {"set piece, in the wall: run", 7, 1, 20, 600, 900, kStateWall, 12, 65, kStateWall},
    };
    for (const Case& c : cases) {
        // Clears what the case before left behind, such as Speed and Clip, because the expected
        // speeds count from 0.
        MatchPlayer.fill(MatchPlayerRecord{});
        MatchState.MatchPhase = c.phase;
        MatchState.Possession = c.possession;
        // Chaser is indexed by side. Side 0 has none, so the one tried is the opponent's.
        MatchState.Chaser = {kNoChaser, c.chaser};
        Place(20, c.chaserX, 800);
        MatchPlayerRecord& f = MatchPlayer[5];
        f.State = c.state;
        f.Facing = 128;
        Place(5, 600, 600);
        Current(5);
        RunTo(5, 600, c.targetY);
        EXPECT_EQ(f.State, c.stateAfter) << c.what;
        EXPECT_EQ(f.Clip, c.clip) << c.what;
        EXPECT_EQ(f.Speed, c.speedAfter) << c.what;
    }
}

TEST_F(MovementTest, RunToSnapsToANearDirectionAndTurnsTowardsAFarOne) {
    // A moving ball, which makes the turn three units a step.
    MatchState.BallSpeed = 10;
    MatchPlayerRecord& f = MatchPlayer[5];
    Place(5, 600, 600);
    f.Facing = 122;
    Current(5);
    RunTo(5, 600, 900);
    // Off by 6 it faces the wanted direction at once, although a turning step would have reached
    // only 125.
    EXPECT_EQ(f.Facing, 128);
    f.Facing = 100;
    Current(5);
    RunTo(5, 600, 900);
    // Off by 28 it takes one turning step, 100 + 3.
    EXPECT_EQ(f.Facing, 103);
    f.Facing = 100;
    f.Frame = -1; // a figure just set up faces at once
    Current(5);
    RunTo(5, 600, 900);
    EXPECT_EQ(f.Facing, 128);
}

TEST_F(MovementTest, ThePitchsMarginsAreTwoUnitsLeftAndTenElsewhere) {
    const PitchGeometryRecord& g = PitchGeometry;
    struct Case {
        int16_t x, y, keptX, keptY;
    };
    // A place inside a margin is left alone, and one beyond it is put on the margin's edge. On the
    // right 5 outside stays and 11 outside becomes 10, while on the left 5 outside becomes 2. The
    // last case lies exactly on the edge and must stay.
    const Case cases[] = {
        {static_cast<int16_t>(g.TouchLineRightX + 5), 500, static_cast<int16_t>(g.TouchLineRightX + 5), 500},
        {static_cast<int16_t>(g.TouchLineLeftX - 5), 500, static_cast<int16_t>(g.TouchLineLeftX - 2), 500},
        {static_cast<int16_t>(g.TouchLineRightX + 11), 500, static_cast<int16_t>(g.TouchLineRightX + 10),
         500},
        {500, static_cast<int16_t>(g.GoalLineTopY - 11), 500, static_cast<int16_t>(g.GoalLineTopY - 10)},
        {500, static_cast<int16_t>(g.GoalLineBottomY + 11), 500,
         static_cast<int16_t>(g.GoalLineBottomY + 10)},
        {500, static_cast<int16_t>(g.GoalLineBottomY + 10), 500,
         static_cast<int16_t>(g.GoalLineBottomY + 10)},
    };
    for (const Case& c : cases) {
        MatchState.CurrentX = c.x;
        MatchState.CurrentY = c.y;
        // Half a unit is added below the whole one, so the clamp is tried with a place that lies
        // between two units.
        MatchState.CurrentX16 = c.x * kFixedOne + 0x8000;
        MatchState.CurrentY16 = c.y * kFixedOne + 0x8000;
        ClampToPitch();
        EXPECT_EQ(MatchState.CurrentX, c.keptX);
        EXPECT_EQ(MatchState.CurrentY, c.keptY);
    }
}

TEST_F(MovementTest, NudgeMovesTheStoredPlaceOneUnitAnAxis) {
    Place(kBallFigure, 500, 500);
    // A fraction of a quarter unit, which must survive the nudge: only the whole part may move.
    MatchPlayer[kBallFigure].X16 += 0x4000;
    NudgeTowards(kBallFigure, 510, 490);
    EXPECT_EQ(MatchPlayer[kBallFigure].X, 501);
    EXPECT_EQ(MatchPlayer[kBallFigure].Y, 499);
    EXPECT_EQ(MatchPlayer[kBallFigure].X16, 501 * kFixedOne + 0x4000);
    // An axis already at its target stays, so repeated calls settle on the point and do not swing
    // about it.
    NudgeTowards(kBallFigure, 501, 499);
    EXPECT_EQ(MatchPlayer[kBallFigure].X, 501);
    EXPECT_EQ(MatchPlayer[kBallFigure].Y, 499);
}

TEST_F(MovementTest, SetPlayerStateStartsTheStateAfresh) {
    MatchPlayerRecord& f = MatchPlayer[2];
    f.Frame = 9;
    f.StateCount = 4;
    f.Height = 3;
    f.StateAux = 2;
    f.Kicked = 1;
    f.Facing = 40;
    SetPlayerState(2, kStateOpenPlay);
    EXPECT_EQ(f.State, kStateOpenPlay);
    EXPECT_EQ(f.Frame + f.StateCount + f.Height + f.StateAux + f.Kicked, 0);
    // The facing is not part of the fresh start, so a figure does not jump round when its state
    // changes.
    EXPECT_EQ(f.Facing, 40);
}

} // namespace
