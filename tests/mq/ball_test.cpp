// The ball's step: bounce and roll by the pitch's factors, the stop of a slow ball, the walk of its path,
// curl, the held ball, its course and speed class, the look-ahead points and the wind; and the flight
// predictions flying exactly as the ball does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "mq/sim/ball.h"
#include "mq/sim/goalframe.h"
#include "mq/sim/kicks.h"
#include "mq/sim/movement.h"
#include "mqtest.h"
#include "platform/random.h"

namespace {

// Checks the ball's step by setting up a known ball, running BallUpdate and comparing the shared
// MatchState and MatchPlayer records with figures worked out by hand. The fixture fixes the pitch
// factors and moves the players far away, so that no touch disturbs the arithmetic. Tests write
// the ball through SetBall, add curl, wind or pauses directly to MatchState, and then step. The
// last test runs FlightStep beside BallUpdate from one starting state and demands equal results
// down to the fraction.
class BallTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        MatchState.BallRoll = 0.94f;
        MatchState.BallBounce = 0.52f;
        // Nobody within reach of the ball anywhere in the stadium.
        for (int k = 0; k < kPlayerFigures; ++k) {
            MatchPlayer[static_cast<size_t>(k)].X = -2000;
            MatchPlayer[static_cast<size_t>(k)].Y = -2000;
        }
    }
    void TearDown() override {
        ScriptGameRandom({});
        MatchStateTest::TearDown();
    }
};

// The ball at rest on a whole position, then given a velocity.
void SetBall(int16_t x, int16_t y, int16_t h, int32_t vx, int32_t vy, int32_t vz) {
    // The position is held twice, in the figure's record and in MatchState, each as whole units
    // and in 16.16 fixed point. All must agree here, because a figure position that differs is
    // taken by the next step as a placement. Curl, pauses and wind are left as they were, so a
    // test that calls this twice carries them over.
    MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    ball.X = x;
    ball.Y = y;
    ball.X16 = x * kFixedOne;
    ball.Y16 = y * kFixedOne;
    MatchStateRecord& m = MatchState;
    m.BallX = x;
    m.BallY = y;
    m.BallX16 = ball.X16;
    m.BallY16 = ball.Y16;
    m.BallHeight = h;
    m.BallHeight16 = h * kFixedOne;
    m.BallVelX = vx;
    m.BallVelY = vy;
    m.BallVelZ = vz;
}

TEST_F(BallTest, ADroppedBallBouncesByThePitchsFactorAndNeverSinks) {
    struct Case {
        float roll, bounce;
    };
    for (const Case& c : {Case{0.94f, 0.52f}, Case{0.95f, 0.65f}, Case{0.96f, 0.40f}}) {
        MatchState.BallRoll = c.roll;
        MatchState.BallBounce = c.bounce;
        SetBall(800, 1000, 20, 0, 0, 0);
        int contacts = 0;
        for (int step = 0; step < 300; ++step) {
            const int32_t before = MatchState.BallHeight16;
            // Gravity comes off the velocity before the move, so this is the speed the ball would
            // meet the ground with. A step is a contact when the height plus this speed falls
            // below zero.
            const int32_t impact = MatchState.BallVelZ - MatchState.BallGravity;
            BallUpdate();
            ASSERT_GE(MatchState.BallHeight16, 0);
            if (before + impact >= 0) continue;
            ++contacts;
            EXPECT_EQ(MatchState.BallHeight16, before) << "back where it was before the step";
            if (contacts == 1) {
                EXPECT_NEAR(static_cast<double>(MatchState.BallVelZ) / -impact, c.bounce, 1e-5);
                // The rebound is the impact speed times the factor in single precision, then
                // truncated; the expectation repeats those conversions to match to the last unit.
                EXPECT_EQ(MatchState.BallVelZ, static_cast<int32_t>(static_cast<float>(-impact) * c.bounce));
            }
        }
        EXPECT_GT(contacts, 3) << c.bounce;
        EXPECT_EQ(MatchState.BallX16, 800 * kFixedOne) << "a vertical drop stays on its spot";
        EXPECT_EQ(MatchState.BallCourse, 256);
    }
}

TEST_F(BallTest, ARollingBallKeepsDragTimesRollAndStopsBelowASixteenthAStep) {
    SetBall(400, 1000, 0, kFixedOne, 0, 0);
    int32_t x16 = MatchState.BallX16;
    int steps = 0;
    for (; MatchState.BallVelX != 0 && steps < 100; ++steps) {
        const int32_t before = MatchState.BallVelX;
        // Drag comes first, in integers: 65536 becomes 65011, and the roll factor then makes it
        // 61110. The 64-bit product matters for fast balls, since above about 33 units a step the
        // multiplication by 992 no longer fits 32 bits.
        const int32_t dragged = static_cast<int32_t>(static_cast<int64_t>(before) * 992 / 1000);
        const auto rolled = static_cast<int32_t>(static_cast<float>(dragged) * 0.94f);
        BallUpdate();
        // The last slow step still moves the ball; the stop comes after the move.
        x16 += rolled;
        EXPECT_EQ(MatchState.BallX16, x16) << steps;
        if (rolled >= 4095) {
            EXPECT_EQ(MatchState.BallVelX, rolled);
            EXPECT_NEAR(static_cast<double>(MatchState.BallVelX) / before, 0.992 * 0.94, 6e-4)
                << "each truncation costs under 1/4095";
        } else {
            EXPECT_EQ(MatchState.BallVelX, 0) << "stopped in the first step below 4095";
        }
    }
    // Solves 65536 * 0.93248^n < 4095 for n: the quotient is about 39.7, so the ball stops in step
    // 40. The truncations are too small to shift that count.
    EXPECT_EQ(steps, static_cast<int>(std::ceil(std::log(4095.0 / 65536) / std::log(0.992 * 0.94))));
    EXPECT_EQ(MatchState.BallSpeed, 0);
    EXPECT_EQ(MatchState.BallCourse, 256);
}

// Ten units in X and six in Y a step: the walk moves Y with every X unit after the first, so it
// reaches the boards at X 1692 at Y + 7 where the straight line would be at Y + 5; with nothing in the
// way the ball ends at the integrated (10, 6).
TEST_F(BallTest, ThePathWalkVisitsEveryCellAndStopsAtAHit) {
    // 660646 * 992 / 1000 truncates to 655360, exactly ten units, and 396388 likewise to 393216,
    // exactly six.
    const int32_t vx = 660646; // 10 units after drag
    const int32_t vy = 396388; // 6 units after drag
    struct Case {
        const char* what;
        int16_t x, y;
        int32_t vx, vy;
        int16_t endX, endY;
        bool hit;
    };
    // The axis cases pass vx as the Y velocity, ten units a step: from 2290 the board stops the
    // ball at 2298 instead of 2300, while from 2280 it ends at 2290 untouched.
    const Case cases[] = {
        {"nothing in the way", 1600, 1000, vx, vy, 1610, 1006, false},
        {"the board across the walk", 1683, 1000, vx, vy, 1692, 1007, true},
        {"along an axis, the board on it", 1000, 2290, 0, vx, 1000, 2298, true},
        {"along an axis, short of the board", 1000, 2280, 0, vx, 1000, 2290, false},
    };
    for (const Case& c : cases) {
        Reports.sounds.clear();
        // Height 5 keeps the ball off the ground, so drag acts on it but the roll factor does not.
        SetBall(c.x, c.y, 5, c.vx, c.vy, 0);
        BallUpdate();
        EXPECT_EQ(MatchPlayer[kBallFigure].X, c.endX) << c.what;
        EXPECT_EQ(MatchPlayer[kBallFigure].Y, c.endY) << c.what;
        EXPECT_EQ(Reports.sounds.size(), c.hit ? 1u : 0u) << c.what;
        if (c.hit) {
            EXPECT_EQ(MatchState.BallX16 & 0xFFFF, 0) << "a hit drops the fraction";
        }
    }
    // The board turned the ball back at a sixth of its speed.
    SetBall(1683, 1000, 5, vx, vy, 0);
    BallUpdate();
    // The rebound is taken from the speed after drag: 655360 / 6 truncates to 109226, with the
    // sign turned.
    EXPECT_EQ(MatchState.BallVelX, -(655360 / 6));
}

TEST_F(BallTest, CurlLastsInTheAirAndEndsOnTheGroundOrInTheHands) {
    const auto kick = [](int16_t h, int16_t noTouch, int16_t inHands) {
        // The ball starts with no ground velocity, so whatever it has after the step came from the
        // curl.
        SetBall(800, 1000, h, 0, 0, h > 0 ? 40000 : 0);
        MatchState.BallCurlX = 30000;
        MatchState.BallCurlY = -2000;
        MatchState.BallCurlZ = 100;
        MatchState.BallCurlSteps = 20;
        MatchState.NoTouchSteps = noTouch;
        MatchState.BallInHands = inHands;
        BallUpdate();
    };
    kick(30, 0, 0);
    EXPECT_EQ(MatchState.BallCurlSteps, 19) << "in the air the curl stays";
    // The curl is added before drag, so 30000 gives 29760.
    EXPECT_EQ(MatchState.BallVelX, 30000 * 992 / 1000);
    kick(0, 5, 0);
    EXPECT_EQ(MatchState.BallCurlSteps, 19) << "on the ground while nobody may touch it";
    kick(0, 0, 0);
    EXPECT_EQ(MatchState.BallCurlSteps, 0) << "on the ground once NoTouchSteps has run out";
    EXPECT_EQ(MatchState.BallCurlX, 0);
    // Zero shows that the curl was dropped before it reached the velocity; added first, it would
    // have left the ball rolling well above the stopping speed.
    EXPECT_EQ(MatchState.BallVelX, 0);
    // Being held ends the curl even though the ball is in the air and NoTouchSteps is still
    // running.
    kick(30, 10, 3);
    EXPECT_EQ(MatchState.BallCurlSteps, 0) << "in a player's hands";
    EXPECT_EQ(MatchState.BallCurlZ, 0);
}

TEST_F(BallTest, AHeldBallReadsHeightZeroAndTheCourseIsTheGroundVelocitys) {
    SetBall(800, 1000, 30, 0, 0, 90000);
    MatchState.KeeperHolding = 1;
    for (int k = 0; k < 5; ++k) {
        BallUpdate();
        EXPECT_EQ(MatchState.BallHeight, 0);
    }
    MatchState.KeeperHolding = 0;
    SetBall(800, 1000, 0, 0, 0, 900000);
    BallUpdate();
    EXPECT_EQ(MatchState.BallCourse, 256) << "straight up has no course";
    EXPECT_EQ(MatchState.BallSpeed, 0);
    SetBall(800, 1000, 0, 5 * kFixedOne, -5 * kFixedOne, 0);
    BallUpdate();
    // Dividing by 4096 keeps sixteenths of a unit, so 4.66 units counts as 74 and the direction is
    // finer than whole units would give.
    EXPECT_EQ(MatchState.BallCourse,
              DirectionTo(0, 0, MatchState.BallVelX / 4096, MatchState.BallVelY / 4096));
    EXPECT_EQ(MatchState.BallCourse, 32);
    // The speed class adds the whole parts of both axes, 4 + 4, and is not the length of the
    // vector.
    EXPECT_EQ(MatchState.BallSpeed, 8) << "the whole parts of 4.6 and 4.6";
    MatchState.BallVelX = 300 * kFixedOne;
    MatchState.BallVelY = 0;
    UpdateBallCourse();
    // 300 does not fit eight bits and wraps to 44.
    EXPECT_EQ(MatchState.BallSpeed, 300 & 255) << "eight bits";
    EXPECT_EQ(MatchState.BallCourse, 64);
}

TEST_F(BallTest, LookAheadFromTheStepsStartWindInOpenPlayAndTheCountdowns) {
    MatchState.WoodworkPause = 3;
    MatchState.FormationHoldSteps = 1;
    MatchState.WindX = 100;
    MatchState.WindY = -50;
    SetBall(800, 1000, 10, 300000, 30000, 0);
    BallUpdate();
    EXPECT_EQ(MatchState.WoodworkPause, 2);
    EXPECT_EQ(MatchState.FormationHoldSteps, 0);
    const int32_t vx = 300000 * 992 / 1000;
    // The points are measured from X 800, where the step began, not from where it ended: 297600
    // gives 829, 899 and 1196 for the three divisors.
    EXPECT_EQ(MatchState.BallAheadX1, 800 + vx / 10000);
    EXPECT_EQ(MatchState.BallAheadX2, 800 + vx / 3000);
    EXPECT_EQ(MatchState.BallAheadX3, 800 + vx / 750);
    EXPECT_EQ(MatchState.BallAheadY3, 1000 + 29760 / 750);
    EXPECT_EQ(MatchState.BallVelX, vx + 100) << "the wind after the step";
    EXPECT_EQ(MatchState.BallVelY, 29760 - 50);
    // A stoppage: no wind, and from phase 3 on no look-ahead.
    MatchState.MatchPhase = 3;
    SetBall(500, 500, 10, 300000, 30000, 0);
    BallUpdate();
    // The ball now starts at 500, yet the point still reads 829 from the earlier step, which shows
    // it was not recomputed.
    EXPECT_EQ(MatchState.BallAheadX1, 800 + vx / 10000);
    EXPECT_EQ(MatchState.BallVelX, vx);
    // A countdown already at zero stays there and does not go negative.
    EXPECT_EQ(MatchState.FormationHoldSteps, 0);
}

TEST_F(BallTest, TheGroundContactClearsTheLandingMarkAndParksTheMarker) {
    MatchState.LandingMarked = 1;
    MatchPlayer[kMarkerFigure].X = 700;
    MatchPlayer[kMarkerFigure].Y = 900;
    // Falling from height zero, the ball is sure to touch the ground in this one step.
    SetBall(800, 1000, 0, 0, 0, -40000);
    BallUpdate();
    EXPECT_EQ(MatchState.LandingMarked, 0);
    EXPECT_EQ(MatchPlayer[kMarkerFigure].X, PitchGeometry.MarkerParkY);
    EXPECT_EQ(MatchPlayer[kMarkerFigure].Y, PitchGeometry.MarkerParkY);
}

TEST_F(BallTest, AFigurePlacementTakesEffectAndTheFractionStays) {
    SetBall(800, 1000, 0, 0, 0, 0);
    MatchState.BallX16 = 800 * kFixedOne + 0x9000;
    MatchPlayer[kBallFigure].X = 850; // a dribble moved the ball figure
    BallUpdate();
    // Only the whole part follows the figure: 800.5625 becomes 850.5625.
    EXPECT_EQ(MatchState.BallX16, 850 * kFixedOne + 0x9000);
    EXPECT_EQ(MatchPlayer[kBallFigure].X16, MatchState.BallX16);
    // The same below zero: the whole part is rounded down, so re-seating keeps the place.
    SetBall(-50, 1000, 0, 0, 0, 0);
    // This is -49.4375, whose whole part must be -50. Truncating toward zero would give -49, and
    // each re-seating could then shift the ball; three steps would show such a drift.
    MatchState.BallX16 = -50 * kFixedOne + 0x9000;
    for (int k = 0; k < 3; ++k) BallUpdate();
    EXPECT_EQ(MatchState.BallX16, -50 * kFixedOne + 0x9000);
    EXPECT_EQ(MatchPlayer[kBallFigure].X, -50);
}

TEST_F(BallTest, StopAndTheCentreSpot) {
    SetBall(300, 400, 7, 1, 2, 3);
    MatchState.BallCurlSteps = 4;
    StopBall();
    EXPECT_EQ(MatchState.BallVelX + MatchState.BallVelY + MatchState.BallVelZ, 0);
    // StopBall clears the velocity alone; height and remaining curl survive it.
    EXPECT_EQ(MatchState.BallHeight, 7);
    EXPECT_EQ(MatchState.BallCurlSteps, 4);
    BallToCentreSpot();
    EXPECT_EQ(MatchPlayer[kBallFigure].X, PitchGeometry.CentreX);
    EXPECT_EQ(MatchPlayer[kBallFigure].Y, PitchGeometry.HalfwayY);
    EXPECT_EQ(MatchState.BallHeight, 0);
}

// A ball in a goal's frame zone or near the boards meets things the predictions do not know of.
bool NearFrameOrWall(int16_t x, int16_t y) {
    const PitchGeometryRecord& g = PitchGeometry;
    // The right-hand limit lies 30 units short of the board at X 1692, so the comparison ends
    // before the ball can reach it.
    return y < g.GoalLineTopY + 40 || y > g.GoalLineBottomY - 40 || x < -70 || x > 1662;
}

TEST_F(BallTest, ThePredictionsFlightIsTheBallsStepForStep) {
    SeedGameRandom(20240601);
    int compared = 0;
    int lofted = 0;
    for (int kick = 0; kick < 1000; ++kick) {
        // Each draw is its own statement because C++ does not fix the order in which function
        // arguments are evaluated, and the seeded sequence must fall to the same values on every
        // run.
        const int rx = GameRandom() % 1200;
        const int ry = GameRandom() % 1700;
        const int rvx = GameRandom() % 2001;
        const int rvy = GameRandom() % 2001;
        const int rvz = GameRandom() % 700;
        const int curl = GameRandom() % 17;
        const int rcx = GameRandom() % 801;
        MatchState = MatchStateRecord{};
        MatchState.BallRoll = kick % 3 == 0 ? 0.95f : 0.94f;
        MatchState.BallBounce = kick % 3 == 0 ? 0.65f : 0.52f;
        // Ground speeds reach about 18 units a step either way on each axis, and upward speeds
        // about 10.7.
        SetBall(static_cast<int16_t>(196 + rx), static_cast<int16_t>(200 + ry), 0, (rvx - 1000) * 1200,
                (rvy - 1000) * 1200, rvz * 1000);
        MatchState.BallCurlX = (rcx - 400) * 30;
        MatchState.BallCurlY = -(rcx - 400) * 20;
        MatchState.BallCurlSteps = static_cast<int16_t>(curl);
        MatchState.NoTouchSteps = 16; // as every kick sets it
        // Copied only after velocity, curl and NoTouchSteps are set, so both flights start from
        // the same state.
        FlightBall b = FlightFromBall();
        lofted += rvz > 300 ? 1 : 0;
        for (int step = 0; step < 600; ++step) {
            FlightStep(b, true);
            BallUpdate();
            if (MatchState.SweepHits != 0 || NearFrameOrWall(MatchState.BallX, MatchState.BallY)) break;
            ASSERT_EQ(MatchState.BallX, BallWhole(b.x)) << kick << " step " << step;
            ASSERT_EQ(MatchState.BallY, BallWhole(b.y)) << kick << " step " << step;
            ASSERT_EQ(MatchState.BallHeight, BallWhole(b.z)) << kick << " step " << step;
            // Whole units could agree while the fractions drift apart, so the fixed-point values
            // are compared as well.
            ASSERT_EQ(MatchState.BallX16, b.x);
            ASSERT_EQ(MatchState.BallHeight16, b.z);
            ++compared;
            if (b.vx == 0 && b.vy == 0 && b.z == 0 && b.vz < 4000) break;
        }
    }
    // Guards against an empty pass: if most kicks broke off early near a wall or frame, the
    // comparisons above would prove little.
    EXPECT_GT(compared, 50000);
    EXPECT_GT(lofted, 400);
}

} // namespace
