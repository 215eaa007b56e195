// The ball meeting the players' bodies: deflections by sector and the knock they give, the chest and the
// cushion, the stop, the trap of a free player, possession and the chaser, the clearance in the own
// area, who can take the ball at all, and the ball kept at a dribbler's feet.
#include <gtest/gtest.h>

#include "mq/sim/contact.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mqtest.h"
#include "platform/random.h"

namespace {

// Each test builds one moment of play and runs BallContact, PlaceBallAtFeet or MakeChaser on it.
// SetUp parks the player figures out of reach, so a body meets the ball only where a test places
// one with Player, while Ball sets the ball itself. Everything passes through the globals
// MatchState and MatchPlayer, so what one part of a test leaves there still holds in the next part
// unless it is set again.
class ContactTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        // Everybody far away and free, the opponents far from the ball.
        for (int k = 0; k < kPlayerFigures; ++k) {
            MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(k)];
            f.X = -2000;
            f.Y = -2000;
            f.State = kStateOpenPlay;
            // The contact code reads this stored distance as it stands: the test with an opponent
            // near lowers the number alone and leaves the man parked at (-2000, -2000).
            f.BallDistance = 1000;
        }
        MatchState.Chaser = {kNoChaser, kNoChaser};
        MatchState.MatchPhase = 0;
        MatchState.OffsideActive = 0;
        // Figure 20 belongs to the other side, so a touch by one of the low-numbered figures shows
        // as a change here.
        MatchState.LastToucher = 20;
        Ball(800, 1000, 5, 0, 0, 256);
    }
    void TearDown() override {
        // An empty script replaces any draws a failed test left unused, so they cannot reach the
        // next one.
        ScriptGameRandom({});
        MatchStateTest::TearDown();
    }
    // The ball after its step's integration: place, height, velocity and the course and speed class.
    static void Ball(int16_t x, int16_t y, int16_t h, int32_t vx, int32_t vy, int16_t course) {
        MatchStateRecord& m = MatchState;
        // The ball's place is held twice, in its own figure and in BallX and BallY, and the two
        // have to agree.
        MatchPlayer[kBallFigure].X = m.BallX = x;
        MatchPlayer[kBallFigure].Y = m.BallY = y;
        m.BallHeight = h;
        m.BallVelX = vx;
        m.BallVelY = vy;
        m.BallVelZ = 0;
        m.BallCourse = course;
        // The absolute value is taken before the shift because -30000 >> 16 would give -1. As
        // written, a velocity of 30000 either way adds 0 to the speed class.
        m.BallSpeed = static_cast<uint8_t>((std::abs(vx) >> 16) + (std::abs(vy) >> 16));
    }
    // Sets these four fields and no others: TouchCooldown, HasBall and Stats keep what an earlier
    // part of the same test left in them. The reference lets the caller fill in the rest.
    static MatchPlayerRecord& Player(int figure, int16_t x, int16_t y, int16_t state, int16_t facing = 0) {
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
        f.X = x;
        f.Y = y;
        f.State = state;
        f.Facing = facing;
        return f;
    }
};

// Ball 9 units towards larger X and 1 towards larger Y of the player: cell column 9, row 5, sector 2.
TEST_F(ContactTest, AFastBallGlancesOffBySectorAndKnocksOnlyAtChestHeight) {
    struct Case {
        const char* what;
        int16_t h, facing;
        int16_t state;
    };
    // Directions run in 256 steps: 0 points to smaller Y, 64 to larger X, 128 to larger Y and 192
    // to smaller X. The ball lies on the larger X side, so a Facing of 64 looks at it and 192 has
    // its back to it.
    const Case cases[] = {
        {"low: no knock", 5, 64, kStateOpenPlay},
        {"high, facing the ball: he staggers", 12, 64, kStateStagger},
        {"high, the ball from behind: he brakes", 12, 192, kStateBrake},
    };
    for (const Case& c : cases) {
        // The deflection of the case before leaves a pause of 4 steps in which no body meets the
        // ball, so it has to be cleared for the next case.
        MatchState.DeflectPause = 0;
        MatchState.MatchPhase = 3;
        Ball(809, 1001, c.h, -20 * kFixedOne, 30000, 192);
        Player(4, 800, 1000, kStateOpenPlay, c.facing);
        BallContact();
        // Sector 2 keeps 90/150 of the X velocity, so -20 units become -12, and turns Y round at
        // 20/150, so 30000 becomes -4000.
        EXPECT_EQ(MatchState.BallVelX, 90 * (-20 * kFixedOne) / 150) << c.what;
        EXPECT_EQ(MatchState.BallVelY, -20 * 30000 / 150) << c.what;
        EXPECT_EQ(MatchState.DeflectPause, 4) << c.what;
        EXPECT_EQ(MatchState.LastToucher, 4) << c.what;
        EXPECT_EQ(MatchPlayer[4].State, c.state) << c.what;
    }
    // Straight ahead towards smaller Y: row 0, column 4, sector 0.
    MatchState.DeflectPause = 0;
    // The ball is 9 units towards smaller Y. The Y factor of sector 0 is -90, so -20 units come
    // back as +12.
    Ball(800, 991, 5, 1000 * 20, -20 * kFixedOne, 0);
    Player(4, 800, 1000, kStateOpenPlay);
    BallContact();
    EXPECT_EQ(MatchState.BallVelY, -90 * (-20 * kFixedOne) / 150);
}

TEST_F(ContactTest, OnlyOneBodyMeetsTheBallAStepAndTheHighBallNobody) {
    MatchState.MatchPhase = 3;
    // The ball lies within reach of both men, 3 units to one side of figure 3 and 3 to the other
    // side of figure 5, so the order of the figures decides.
    Ball(803, 1003, 5, -20 * kFixedOne, 0, 192);
    Player(3, 800, 1000, kStateOpenPlay);
    Player(5, 806, 1000, kStateOpenPlay);
    BallContact();
    EXPECT_EQ(MatchState.LastToucher, 3) << "the lower figure first";
    // The cells named in these tests fit (offset + 9) / 2 rounded down on both axes: an offset of
    // 3 gives 6, 9 gives 9 and -9 gives 0.
    EXPECT_EQ(MatchState.BallVelX, DeflectFactorX[DeflectSector[6][6]] * (-20 * kFixedOne) / 150);
    EXPECT_EQ(MatchPlayer[5].HasBall, 0);
    // For four steps after a deflection nobody meets the ball.
    const int32_t vx = MatchState.BallVelX;
    // BallContact does not move the ball, so it still lies on both bodies. The pause alone keeps
    // them off, and it counts down from 4 to 3.
    BallContact();
    EXPECT_EQ(MatchState.BallVelX, vx);
    EXPECT_EQ(MatchState.DeflectPause, 3);
    // With the pause cleared, the height of 17 is the one thing left that can keep the two bodies
    // from the ball.
    MatchState.DeflectPause = 0;
    MatchState.BallHeight = 17;
    BallContact();
    EXPECT_EQ(MatchState.BallVelX, vx) << "above everybody";
    EXPECT_EQ(MatchPlayer[3].HasBall + MatchPlayer[5].HasBall, 0);
}

TEST_F(ContactTest, TheReceiverCushionsOrStopsThePassNeverDeflectsIt) {
    MatchState.MatchPhase = 3;
    MatchState.PassTo = 4;
    // The same 20 units a step glance off other players in the tests above. Here PassTo and the
    // receiving state make the difference.
    Ball(805, 1000, 3, -20 * kFixedOne, 0, 192);
    Player(4, 800, 1000, kStateRunToReceive, 64);
    BallContact();
    EXPECT_EQ(MatchState.DeflectPause, 0);
    EXPECT_EQ(MatchState.BallVelX, 0) << "stopped";
    EXPECT_EQ(MatchPlayer[4].HasBall, 1);
    // A slow ball at knee height is cushioned 3 units a step towards the point in front of him.
    Ball(805, 1000, 10, -5 * kFixedOne, 0, 192);
    BallContact();
    PolarToXY(64, 3, 256);
    // PolarToXY leaves its result in VecSin and VecCos, with the cosine subtracted because
    // direction 0 points to smaller Y. The direction has to be worked out here, before the next
    // call overwrites both.
    const int16_t d = DirectionTo(805, 1000, 800 + MatchState.VecSin, 1000 - MatchState.VecCos);
    PolarToXY(d, 3 * kFixedOne, 256);
    EXPECT_EQ(MatchState.BallVelX, MatchState.VecSin);
    EXPECT_EQ(MatchState.BallVelY, -MatchState.VecCos);
    EXPECT_NEAR(MatchState.BallVelX, -3 * kFixedOne, 100);
    // A slow ball at his chest drops at his feet.
    MatchPlayer[4].State = kStateChestControl;
    Ball(805, 1000, 10, -5 * kFixedOne, 0, 192);
    BallContact();
    EXPECT_EQ(MatchState.BallVelX, 0);
    EXPECT_EQ(MatchState.BallVelZ, -32768);
}

TEST_F(ContactTest, AFreePlayerTrapsASlowBallOwnsItAndBecomesTheChaser) {
    MatchState.Chaser = {7, kNoChaser};
    MatchState.Possession = 1;
    Ball(804, 1000, 2, -3 * kFixedOne, 0, 192);
    // Ball() clears the vertical speed, so it is set afterwards. A trap brings it to 0, while the
    // plain stop in the next test leaves it at 9000.
    MatchState.BallVelZ = 9000;
    MatchPlayerRecord& f = Player(4, 800, 1000, kStateRunToFormationSpot, 64);
    Player(7, 400, 600, kStateOpenPlay);
    // Figure 9 is in open play without being named in Chaser, which shows that the others are
    // released by their state.
    Player(9, 500, 600, kStateOpenPlay);
    BallContact();
    EXPECT_EQ(MatchState.BallVelX + MatchState.BallVelY + MatchState.BallVelZ, 0);
    EXPECT_EQ(f.State, kStateBallAtFeet);
    EXPECT_EQ(f.HasBall, 1);
    EXPECT_EQ(MatchState.LastToucher, 4);
    EXPECT_EQ(f.Stats.Touches, 1);
    EXPECT_EQ(MatchState.Possession, 0);
    EXPECT_EQ(MatchState.LastTeamToucher[0], 4);
    EXPECT_EQ(MatchState.CurrentTeam, 0);
    EXPECT_EQ(MatchState.Chaser[0], 4);
    EXPECT_EQ(MatchPlayer[7].State, kStateRunToFormationSpot) << "the old chaser runs back";
    EXPECT_EQ(MatchPlayer[9].State, kStateRunToFormationSpot) << "so does every other chaser of the side";
}

TEST_F(ContactTest, WithAnOpponentNearHeStopsTheBallButIsNotTrappingIt) {
    MatchPlayer[20].BallDistance = 100;
    Ball(804, 1000, 2, -3 * kFixedOne, 0, 192);
    MatchState.BallVelZ = 9000;
    MatchPlayerRecord& f = Player(4, 800, 1000, kStateOpenPlay, 64);
    BallContact();
    EXPECT_EQ(MatchState.BallVelX, 0);
    EXPECT_EQ(MatchState.BallVelZ, 9000);
    EXPECT_EQ(f.State, kStateOpenPlay);
    EXPECT_EQ(f.HasBall, 1);
}

TEST_F(ContactTest, WhoCannotTakeTheBall) {
    struct Case {
        const char* what;
        int16_t state, cooldown, noTouch, keeperHolding, inHands;
        bool takes;
    };
    // BallInHands holds the figure plus one, with 0 for nobody: 5 means figure 4, the man tested
    // here, and 6 means figure 5.
    const Case cases[] = {
        {"free", kStateOpenPlay, 0, 0, 0, 0, true},
        {"staggering", kStateStagger, 0, 0, 0, 0, false},
        {"braking", kStateBrake, 0, 0, 0, 0, false},
        {"after his own kick", kStateOpenPlay, 5, 0, 0, 0, false},
        {"just after a kick", kStateOpenPlay, 0, 10, 0, 0, false},
        {"recovering from a tackle, just after a kick", kStateTackleRecover, 0, 10, 0, 0, true},
        {"the keeper holds it", kStateOpenPlay, 0, 0, 1, 0, false},
        {"he holds it for a throw", kStateOpenPlay, 0, 0, 0, 5, true},
        {"another holds it for a throw", kStateOpenPlay, 0, 0, 0, 6, false},
        {"a header state plays it itself", kStateHeaderPass, 0, 0, 0, 0, false},
        {"a keeper's own state", kStateKeeperReady, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        MatchState.NoTouchSteps = c.noTouch;
        MatchState.KeeperHolding = c.keeperHolding;
        MatchState.BallInHands = c.inHands;
        MatchState.LastToucher = 20;
        Ball(801, 1000, 0, 0, 0, 256); // at his feet, still
        MatchPlayerRecord& f = Player(4, 800, 1000, c.state);
        f.TouchCooldown = c.cooldown;
        BallContact();
        // Player() does not reset HasBall, so a refusal that follows a case where he took the ball
        // also shows that BallContact clears the flag itself.
        EXPECT_EQ(f.HasBall == 1, c.takes) << c.what;
        EXPECT_EQ(MatchState.LastToucher == 4, c.takes) << c.what;
        if (c.cooldown > 0) {
            // The cooldown runs down by one even on a step where it keeps him from the ball.
            EXPECT_EQ(f.TouchCooldown, c.cooldown - 1) << c.what;
        }
    }
}

TEST_F(ContactTest, DuringAStoppageTheBodyStillMeetsTheBallButNothingIsRecorded) {
    MatchState.MatchPhase = 4;
    MatchState.Possession = 1;
    Ball(803, 1000, 2, -3 * kFixedOne, 0, 192);
    MatchPlayerRecord& f = Player(4, 800, 1000, kStateOpenPlay);
    BallContact();
    EXPECT_EQ(MatchState.BallVelX, 0);
    EXPECT_EQ(f.HasBall, 1);
    EXPECT_EQ(f.Stats.Touches, 0);
    EXPECT_EQ(MatchState.LastToucher, 20);
    EXPECT_EQ(MatchState.Possession, 1);
}

TEST_F(ContactTest, ATouchInTheOwnAreaIsAClearanceTowardsTheCentreOrAlongHisFacing) {
    const PitchGeometryRecord& g = PitchGeometry;
    for (int composureRoll : {0, 80}) {
        ScriptGameRandom(std::vector<int>{composureRoll});
        MatchPlayerRecord& f = Player(4, 700, 300, kStateOpenPlay, 40);
        f.Composure = 80;
        f.Speed = 120;
        // Both passes use the same figure, so without this the second would count two clearances.
        f.Stats = MatchPlayerStats{};
        Ball(703, 300, 2, -kFixedOne, 0, 192);
        BallContact();
        EXPECT_EQ(f.State, kStateShootStrong) << "the full kick of his speed";
        EXPECT_EQ(f.StateAux, 1);
        EXPECT_EQ(f.Stats.Clearances, 1);
        EXPECT_EQ(f.Stats.KeyClearances, 1);
        // SkillDraw(80, 100) is 100 - roll: below 80 it aims at the centre spot.
        const int16_t dir = composureRoll == 80 ? DirectionTo(700, 300, g.CentreX, g.HalfwayY) : int16_t{40};
        PolarToXY(dir, 1000, 256);
        EXPECT_EQ(MatchState.AimX, 700 + MatchState.VecSin) << composureRoll;
        EXPECT_EQ(MatchState.AimY, 300 - MatchState.VecCos) << composureRoll;
        // A kicking state: the ball goes 4 units ahead of him.
        PolarToXY(40, 4, 256);
        EXPECT_EQ(MatchState.BallX, 700 + MatchState.VecSin);
        EXPECT_EQ(MatchState.BallY, 300 - MatchState.VecCos);
        EXPECT_EQ(ScriptedDrawsLeft(), 0);
    }
}

TEST_F(ContactTest, TheChaserStaysWhileAReleaseHoldsItOrWhenThereIsNone) {
    // A hold of 0 runs with no chaser at all, and a hold of 5 with figure 7 protected by
    // ChaserHoldSteps. Possession changes sides in both.
    for (int16_t hold : {0, 5}) {
        MatchState.Chaser = {hold == 0 ? kNoChaser : int16_t{7}, kNoChaser};
        MatchState.ChaserHoldSteps = {hold, 0};
        Ball(801, 1000, 0, 0, 0, 256);
        Player(4, 800, 1000, kStateOpenPlay);
        Player(7, 400, 600, kStateOpenPlay);
        BallContact();
        EXPECT_EQ(MatchState.Possession, 0);
        EXPECT_EQ(MatchState.Chaser[0], hold == 0 ? kNoChaser : 7) << hold;
        EXPECT_EQ(MatchPlayer[7].State, kStateOpenPlay) << hold;
    }
    // A busy chaser keeps the role.
    MatchState.Chaser = {7, kNoChaser};
    // The hold is cleared so that his passing state alone protects figure 7.
    MatchState.ChaserHoldSteps = {0, 0};
    Player(7, 400, 600, kStatePass);
    Player(4, 800, 1000, kStateOpenPlay);
    BallContact();
    EXPECT_EQ(MatchState.Chaser[0], 7);
    EXPECT_EQ(MatchPlayer[7].State, kStatePass);
}

TEST_F(ContactTest, TheCountdownsOfTheContactStep) {
    MatchState.RecentKicker = 9;
    MatchState.RecentKickerSteps = 1;
    MatchState.NoTouchSteps = 2;
    MatchPlayer[6].WorkB = 3;
    MatchPlayer[8].WorkB = -4;
    MatchPlayer[8].TouchCooldown = -2;
    // No body is in reach, so this step does nothing but count. A counter of 1 runs out and clears
    // RecentKicker to -1, and negative counters come back to 0.
    BallContact();
    EXPECT_EQ(MatchState.RecentKicker, -1);
    EXPECT_EQ(MatchState.RecentKickerSteps, 0);
    EXPECT_EQ(MatchState.NoTouchSteps, 1);
    EXPECT_EQ(MatchPlayer[6].WorkB, 2);
    EXPECT_EQ(MatchPlayer[8].WorkB, 0);
    EXPECT_EQ(MatchPlayer[8].TouchCooldown, 0);
}

TEST_F(ContactTest, TheBallAtADribblersFeet) {
    MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    Player(4, 800, 1000, kStateBallAtFeet, 0);
    ball.X = 790;
    ball.Y = 1000;
    // X16 and Y16 hold the same place multiplied by kFixedOne, so they are set together with X and
    // Y.
    ball.X16 = 790 * kFixedOne;
    ball.Y16 = 1000 * kFixedOne;
    PlaceBallAtFeet(4);
    EXPECT_EQ(ball.X, 791) << "one unit towards the point 10 units out at Facing + 40";
    EXPECT_EQ(ball.Y, 999);
    // In this running state the ball goes straight to 4 units ahead of him, from 791 to 804,
    // instead of creeping there one unit a call.
    Player(4, 800, 1000, kStateRunAccelerate, 64);
    PlaceBallAtFeet(4);
    EXPECT_EQ(ball.X, 804);
    EXPECT_EQ(ball.Y, 1000);
}

// MakeChaser works through the states of one side: the named figure is put into open play and a
// team-mate already in it goes back to his formation spot.
TEST_F(ContactTest, MakeChaserReleasesTheOthersAndSendsAStandingFigure) {
    Player(2, 300, 300, kStateOpenPlay);
    Player(3, 300, 300, kStateRunToFormationSpot);
    Player(18, 300, 300, kStateOpenPlay);
    MatchState.Chaser = {3, kNoChaser}; // the ranking names him first
    MakeChaser(0, 3);
    EXPECT_EQ(MatchPlayer[3].State, kStateOpenPlay);
    EXPECT_EQ(MatchPlayer[2].State, kStateRunToFormationSpot);
    EXPECT_EQ(MatchPlayer[18].State, kStateOpenPlay) << "the other side is not touched";
    EXPECT_EQ(MatchState.Chaser[0], 3);
    // Outside open play a standing figure stays where it is.
    MatchState.MatchPhase = 3;
    Player(5, 300, 300, kStateStand);
    MatchState.Chaser = {5, kNoChaser};
    MakeChaser(0, 5);
    EXPECT_EQ(MatchPlayer[5].State, kStateStand);
}

} // namespace
