// The flight predictions (where a figure meets the ball, where a lofted ball lands and who goes to it)
// and the kick set-ups: the kicking state by speed, the passes' targets and leads, the cross, the
// clearance and the dribbling touches.
#include <gtest/gtest.h>

#include <vector>

#include "mq/sim/ball.h"
#include "mq/sim/kicks.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mqtest.h"
#include "platform/random.h"

namespace {

class KicksTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        MatchState.BallRoll = 0.94f;
        MatchState.BallBounce = 0.52f;
        for (int k = 0; k < kPlayerFigures; ++k) {
            MatchPlayer[static_cast<size_t>(k)].X = -2000;
            MatchPlayer[static_cast<size_t>(k)].Y = -2000;
        }
    }
    void TearDown() override {
        ScriptGameRandom({});
        MatchStateTest::TearDown();
    }
    static void Ball(int16_t x, int16_t y, int16_t h, int32_t vx, int32_t vy, int32_t vz) {
        MatchStateRecord& m = MatchState;
        MatchPlayer[kBallFigure].X = m.BallX = x;
        MatchPlayer[kBallFigure].Y = m.BallY = y;
        m.BallHeight = h;
        m.BallVelX = vx;
        m.BallVelY = vy;
        m.BallVelZ = vz;
    }
    static MatchPlayerRecord& Player(int figure, int16_t x, int16_t y, int16_t state = kStateOpenPlay) {
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
        f.X = x;
        f.Y = y;
        f.State = state;
        return f;
    }
    // The kicker as the per-player loop hands him to his state.
    static MatchPlayerRecord& Kicker(int figure, int16_t x, int16_t y, int16_t facing, uint16_t speed) {
        MatchPlayerRecord& f = Player(figure, x, y);
        f.Facing = facing;
        f.Speed = speed;
        MatchState.CurrentX = x;
        MatchState.CurrentY = y;
        MatchState.CurrentTeam = static_cast<uint8_t>(SideOf(figure));
        return f;
    }
};

TEST_F(KicksTest, TheKickingStateGoesByTheKickersSpeed) {
    struct Case {
        KickKind kind;
        uint16_t speed;
        int16_t state;
    };
    const Case cases[] = {
        {KickKind::Pass, 0, kStatePass},
        {KickKind::Pass, 99, kStatePass},
        {KickKind::Pass, 100, kStatePassB},
        {KickKind::Pass, 139, kStatePassB},
        {KickKind::Pass, 140, kStatePassC},
        {KickKind::BackHeel, 99, kStateBackheelPassC},
        {KickKind::BackHeel, 100, kStateBackheelPassB},
        {KickKind::BackHeel, 200, kStateBackheelPassA},
        {KickKind::FullKick, 50, kStateShoot},
        {KickKind::FullKick, 120, kStateShootStrong},
        {KickKind::FullKick, 140, kStateShootPower},
    };
    for (const Case& c : cases) EXPECT_EQ(KickState(c.kind, c.speed), c.state) << c.speed;
}

// A ball rising from height 20 towards a figure who reaches 19 (Heading 60): nothing is taken on the
// way up, the first step taken is the first on the way down within his reach.
TEST_F(KicksTest, AHighBallIsMetOnTheWayDownWithinReach) {
    Player(7, 800, 1400).Heading = 60;
    Ball(800, 1000, 20, 0, 530000, 100000);
    PredictBallReach(99, 800, 1400, 7, 0);
    FlightBall b = FlightFromBall();
    int firstDown = -1;
    int32_t highest = 0;
    for (int step = 0; step < 99 && firstDown < 0; ++step) {
        FlightStep(b, true);
        const int32_t h = BallWhole(b.z);
        highest = std::max(highest, h);
        if (b.vz < 0 && h <= 19) firstDown = step;
    }
    ASSERT_GT(highest, 32);
    EXPECT_GE(MatchState.ReachSteps, firstDown);
    EXPECT_GE(MatchState.ReachHeight, 16);
    EXPECT_LE(MatchState.ReachHeight, 19);
    // Looking no further than the first step down within reach, that step is the one taken; one step
    // less and nothing is taken at all.
    PredictBallReach(static_cast<int16_t>(firstDown + 1), 800, 1400, 7, 0);
    EXPECT_EQ(MatchState.ReachSteps, firstDown);
    PredictBallReach(static_cast<int16_t>(firstDown), 800, 1400, 7, 0);
    EXPECT_EQ(MatchState.ReachDistance, 10000);
}

// A low ball flying 10 units a step straight at a point 50 units ahead: taken until it is there, and
// the search ends as the distance grows again.
TEST_F(KicksTest, TheSearchStopsWhenTheBallNoLongerComesCloser) {
    Player(7, 800, 1050).Heading = 60;
    Ball(800, 1000, 10, 0, 660646, 20000);
    PredictBallReach(99, 800, 1050, 7, 0);
    // Whole places 1010, 1019, 1029, 1039, 1049, 1058 as the drag slows it.
    EXPECT_EQ(MatchState.ReachSteps, 4);
    EXPECT_EQ(MatchState.ReachY, 1049);
    EXPECT_EQ(MatchState.ReachX, 800);
    EXPECT_EQ(MatchState.ReachDistance, 1);
    EXPECT_EQ(MatchState.ReachHeight, 10);
    // A rolling ball touches the ground at once: an outfield figure finds no moment in the air.
    MatchState.ReachX = 123;
    Ball(800, 1000, 0, 0, 660646, 0);
    PredictBallReach(99, 800, 1050, 7, 0);
    EXPECT_EQ(MatchState.ReachDistance, 10000);
    EXPECT_EQ(MatchState.ReachSteps, 0);
    EXPECT_EQ(MatchState.ReachX, 123) << "kept when nothing is taken";
    PredictBallReach(0, 800, 1050, 7, 0);
    EXPECT_EQ(MatchState.ReachDistance, 10000);
}

TEST_F(KicksTest, AKeeperOnHisLineMeetsTheBallAtHisLineOrAcrossHisReach) {
    MatchState.CurrentX = 800;
    MatchState.CurrentY = 130;
    Player(0, 800, 130).Intelligence = 80;
    // A shot along the pitch: the step it is within 10 of his Y, at any height.
    MatchState.BallCourse = 0;
    Ball(780, 600, 30, 0, -990969, 0);
    PredictBallReach(99, 800, 130, 0, 1);
    EXPECT_LT(std::abs(MatchState.ReachY - 130), 10);
    EXPECT_LT(MatchState.ReachDistance, 40);
    // A ball across the pitch: within 100 of his X and below 22.
    MatchState.BallCourse = 64;
    Ball(500, 135, 5, 660646, 0, 40000);
    PredictBallReach(60, 800, 130, 0, 1);
    EXPECT_LT(std::abs(MatchState.ReachX - 800), 10);
    EXPECT_LT(MatchState.ReachHeight, 22);
    // Another mode takes nothing.
    PredictBallReach(60, 800, 130, 0, 2);
    EXPECT_EQ(MatchState.ReachDistance, 10000);
}

TEST_F(KicksTest, ABallInTheHandsOrLyingAfterTheNoTouchStepsHasNoCurlAhead) {
    Player(7, 1000, 1300).Heading = 99;
    const auto reach = [](int16_t h, int16_t curlSteps, int16_t inHands, int16_t noTouch) {
        Ball(800, 1000, h, 200000, 300000, h > 0 ? 60000 : 0);
        MatchState.BallCurlX = 20000;
        MatchState.BallCurlSteps = curlSteps;
        MatchState.BallInHands = inHands;
        MatchState.NoTouchSteps = noTouch;
        PredictBallReach(99, 1000, 1300, 7, 0);
        return MatchState.ReachX;
    };
    const int16_t straight = reach(12, 0, 0, 16);
    EXPECT_NE(reach(12, 20, 0, 16), straight) << "curl in the air bends the prediction";
    EXPECT_EQ(reach(12, 20, 1, 16), straight) << "in the hands the curl is ignored";
    // A ball on the ground, for a keeper (bounces do not end his search): the curl counts while
    // NoTouchSteps runs, and not after.
    MatchState.CurrentX = 1000;
    MatchState.CurrentY = 1000;
    MatchState.BallCourse = 64;
    const auto rolling = [](int16_t curlSteps, int16_t noTouch) {
        Ball(850, 1000, 0, 8 * kFixedOne, 0, 0);
        MatchState.BallInHands = 0;
        MatchState.BallCurlX = 0;
        MatchState.BallCurlY = 30000;
        MatchState.BallCurlSteps = curlSteps;
        MatchState.NoTouchSteps = noTouch;
        PredictBallReach(99, 1000, 1000, 0, 1);
        return MatchState.ReachY;
    };
    const int16_t unbent = rolling(0, 0);
    EXPECT_EQ(unbent, 1000);
    EXPECT_NE(rolling(20, 5), unbent);
    EXPECT_EQ(rolling(20, 0), unbent);
}

TEST_F(KicksTest, ALoftedKickMarksItsLandingAndSendsTheFreeFiguresNearIt) {
    Ball(800, 1000, 0, 0, 5 * kFixedOne, 300000);
    FlightBall b = FlightFromBall();
    do {
        FlightStep(b, false);
    } while (!(b.vz < 0 && BallWhole(b.z) <= 16));
    const auto lx = static_cast<int16_t>(BallWhole(b.x));
    const auto ly = static_cast<int16_t>(BallWhole(b.y));
    Player(3, lx, static_cast<int16_t>(ly + 90), kStateRunToFormationSpot);  // within 100
    Player(4, lx, static_cast<int16_t>(ly + 150), kStateRunToFormationSpot); // outside
    Player(20, lx, static_cast<int16_t>(ly - 50), kStateRunToReceive);       // busy
    Player(12, lx, ly, kStateStand).OffPitch = 1;                            // on the bench
    PredictLanding(100);
    EXPECT_EQ(MatchState.LandingMarked, 1);
    EXPECT_EQ(MatchState.LandingX, lx);
    EXPECT_EQ(MatchState.LandingY, ly);
    EXPECT_EQ(MatchPlayer[3].State, kStateAwaitLanding);
    EXPECT_EQ(MatchPlayer[3].Speed, 140);
    EXPECT_EQ(MatchPlayer[4].State, kStateRunToFormationSpot);
    EXPECT_EQ(MatchPlayer[20].State, kStateRunToReceive);
    EXPECT_EQ(MatchPlayer[12].State, kStateStand);
}

// A rolling ball never comes down through the lowest yard: the flight ends at its bound, with no landing
// point and nobody sent.
TEST_F(KicksTest, ARollingBallHasNoLandingPoint) {
    Ball(800, 1000, 0, 3 * kFixedOne, 0, 0);
    MatchState.LandingX = 55;
    Player(3, 800, 1000, kStateRunToFormationSpot);
    PredictLanding(100);
    EXPECT_EQ(MatchState.LandingMarked, 0);
    EXPECT_EQ(MatchState.LandingX, 0);
    EXPECT_EQ(MatchState.LandingY, 0);
    EXPECT_EQ(MatchPlayer[3].State, kStateRunToFormationSpot);
}

TEST_F(KicksTest, PassesIntoThePathLeadTheReceiverTowardsGoal) {
    const PitchGeometryRecord& g = PitchGeometry;
    struct Case {
        const char* what;
        void (*pass)(int16_t, int16_t);
        int16_t y;
        int16_t lead, variant;
    };
    // Side 0 attacks GoalLineBottomY; 46 yards out is 736 units, 45 yards 720.
    const Case cases[] = {
        {"into the path", PassIntoPath, 1306, 140, 2},
        {"short", PassIntoPathShort, 1306, 140, 1},
        {"long, 46 yards out", PassIntoPathLong, static_cast<int16_t>(g.GoalLineBottomY - 736), 280, 3},
        {"long, 45 yards out", PassIntoPathLong, static_cast<int16_t>(g.GoalLineBottomY - 720), 140, 3},
    };
    for (const Case& c : cases) {
        MatchPlayerRecord& kicker = Kicker(5, 700, 900, 128, 120);
        MatchPlayerRecord& receiver = Player(9, g.CentreX, c.y, kStateOpenPlay);
        c.pass(5, 9);
        EXPECT_EQ(MatchState.PassReceiver, 9) << c.what;
        EXPECT_EQ(MatchState.PassTargetX, g.CentreX) << c.what;
        EXPECT_EQ(MatchState.PassTargetY, c.y + c.lead) << c.what;
        EXPECT_EQ(receiver.MoveX, MatchState.PassTargetX) << c.what;
        EXPECT_EQ(receiver.MoveY, MatchState.PassTargetY) << c.what;
        EXPECT_EQ(receiver.State, kStateRunToReceive) << c.what;
        EXPECT_EQ(kicker.State, kStatePassB) << c.what;
        EXPECT_EQ(kicker.StateAux, c.variant) << c.what;
    }
    // Side 1 attacks the small-Y goal: the lead points there.
    Kicker(21, 700, 900, 0, 50);
    Player(25, g.CentreX, 700, kStateOpenPlay);
    PassIntoPath(21, 25);
    EXPECT_EQ(MatchState.PassTargetY, 700 - 140);
    EXPECT_EQ(MatchPlayer[21].State, kStatePass);
}

TEST_F(KicksTest, APassToFeetOrToAPointLeavesTheReceiversState) {
    MatchPlayerRecord& kicker = Kicker(5, 800, 1000, 0, 150);
    Player(9, 600, 1200, kStateRunToFormationSpot);
    PassToFeet(5, 9);
    EXPECT_EQ(MatchState.PassTargetX, 600);
    EXPECT_EQ(MatchState.PassTargetY, 1200);
    EXPECT_EQ(MatchPlayer[9].MoveX, 600);
    EXPECT_EQ(MatchPlayer[9].State, kStateRunToFormationSpot);
    EXPECT_EQ(kicker.State, kStatePassC);
    EXPECT_EQ(kicker.StateAux, 2);
    struct Case {
        const char* what;
        int16_t x, y;
        uint16_t speed;
        int16_t state;
    };
    // Facing towards smaller Y: a point close behind him is played with the heel.
    const Case cases[] = {
        {"ahead", 800, 900, 50, kStatePass},
        {"close behind", 800, 1100, 50, kStateBackheelPassC},
        {"close behind, faster", 800, 1100, 120, kStateBackheelPassB},
        {"close behind, fastest", 830, 1100, 150, kStateBackheelPassA},
        {"far behind", 800, 1200, 50, kStatePass},
        {"to the side", 900, 1000, 50, kStatePass},
    };
    for (const Case& c : cases) {
        Kicker(5, 800, 1000, 0, c.speed);
        PassToPoint(5, 9, c.x, c.y);
        EXPECT_EQ(kicker.State, c.state) << c.what;
        EXPECT_EQ(kicker.StateAux, 0) << c.what;
        EXPECT_EQ(MatchPlayer[9].MoveX, c.x) << c.what;
        EXPECT_EQ(MatchPlayer[9].MoveY, c.y) << c.what;
    }
}

TEST_F(KicksTest, ACrossGoesFromTheWingBySideAndDistance) {
    const PitchGeometryRecord& g = PitchGeometry;
    struct Case {
        const char* what;
        int16_t x, y, facing;
        uint16_t speed;
        int16_t targetX, targetY;
        int16_t state, variant;
    };
    // Side 1 attacks the small-Y goal; the receiver stands at the near post.
    const Case cases[] = {
        {"from the right wing, slow", 1300, 300, 0, 90, 760, 180, kStateCrossLeft, 0},
        {"from the right wing, near the line", 1300, 190, 0, 150, 760, 180, kStateCrossLeft, 0},
        {"from the right wing, middling", 1300, 300, 0, 120, 760, 180, kStateCrossLeft, 1},
        {"from the right wing, fast and far", 1300, 300, 0, 150, 760, 180, kStateCrossLeft, 2},
        {"from the right wing, fast, 100 out", 1300, 222, 0, 150, 760, 180, kStateCrossLeft, 1},
        {"from the left wing", 300, 300, 0, 150, 760, 180, kStateCrossRight, 2},
    };
    for (const Case& c : cases) {
        MatchPlayerRecord& crosser = Kicker(21, c.x, c.y, c.facing, c.speed);
        Player(25, c.targetX, c.targetY, kStateOpenPlay);
        PlayCross(21, 25, c.targetX, c.targetY);
        EXPECT_EQ(crosser.State, c.state) << c.what;
        EXPECT_EQ(crosser.StateAux, c.variant) << c.what;
        EXPECT_EQ(MatchPlayer[25].State, kStateRunToReceive) << c.what;
        EXPECT_EQ(MatchPlayer[25].MoveY, c.targetY) << c.what;
        EXPECT_EQ(MatchState.PassReceiver, 25) << c.what;
    }
    // Without a receiver the ball goes r out from the shot's aim, 5 units behind the goal line, and not
    // further out of the pitch: the shot's draws (the middle of the goal, no support, no close shot) come
    // first.
    for (int r : {0, 4, 5, 139}) {
        for (int side : {0, 1}) {
            ScriptGameRandom(std::vector<int>{0, 0, 0, 0, 0, r});
            const int16_t y = side == 1 ? int16_t{300} : int16_t{1800};
            Kicker(side == 1 ? 21 : 5, 1300, y, 0, 90);
            PlayCross(side == 1 ? 21 : 5, -1, 0, 0);
            EXPECT_EQ(MatchState.PassReceiver, -1);
            EXPECT_EQ(MatchState.PassTargetX, g.CentreX);
            const int out = r < 5 ? 0 : r;
            EXPECT_EQ(MatchState.PassTargetY,
                      side == 1 ? g.GoalLineTopY - 5 + out : g.GoalLineBottomY + 5 - out)
                << r;
            EXPECT_EQ(ScriptedDrawsLeft(), 0);
        }
    }
}

TEST_F(KicksTest, AClearanceAimsAThousandUnitsOut) {
    MatchPlayerRecord& f = Kicker(5, 600, 300, 0, 150);
    StartClearance(5, 128);
    EXPECT_EQ(f.State, kStateShootPower);
    EXPECT_EQ(f.StateAux, 1);
    EXPECT_EQ(f.Stats.Clearances, 1);
    EXPECT_EQ(MatchState.AimX, 600);
    EXPECT_EQ(MatchState.AimY, 1300);
}

TEST_F(KicksTest, TheDribblingTouches) {
    MatchPlayerRecord& f = Player(5, 600, 300);
    f.Speed = 150;
    PushBall(64, 60, 5);
    EXPECT_EQ(MatchState.BallVelX, 60 * 4096);
    EXPECT_EQ(MatchState.BallVelY, 0);
    EXPECT_EQ(MatchState.BallVelZ, 20480);
    EXPECT_EQ(f.TouchCooldown, 16);
    EXPECT_EQ(f.Kicked, 1);
    EXPECT_EQ(f.Speed, 150);
    PushBall(0, 61, 5);
    EXPECT_EQ(MatchState.BallVelY, -60 * 4096) << "90 - 61 / 2 = 60, towards smaller Y";
    EXPECT_EQ(MatchState.BallVelX, 0);
    PokeBall(128, 5);
    EXPECT_EQ(MatchState.BallVelY, 30 * 4096);
    EXPECT_EQ(f.Speed, 64);
}

} // namespace
