// The states that meet a ball in the air or take it with a controlling touch, on a bare match state:
// the jump, the reach, the ball each sends on and its records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "mq/sim/decisions.h"
#include "mq/sim/firsttouch.h"
#include "mq/sim/headers.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/skills.h"
#include "mqtest.h"
#include "platform/random.h"

namespace {

// Steps single player-state functions on a prepared match state and checks the ball velocity,
// records and next state they leave. A typical case places the figure and the ball, enters a
// state, sets the frame just short of contact, then runs one step and reads the result from the
// figure's record and MatchState. The two are coupled: the figure's place is held both in his
// record and in MatchState's Current fields, and the tests keep them equal. Directions run 256 to
// the turn, 0 towards smaller Y, 64 towards larger X and 128 towards the bottom goal. Chance is
// fixed by scripting the random draws before the step that uses them.
constexpr int16_t kFigure = 7;
constexpr int16_t kMate = 9;

// Fixture with one acting figure in midfield and the others parked out of play, so that a test has
// to bring in the team-mate or opponent it wants to matter.
class HeadersTest : public MatchStateTest {
protected:
    // Runs before each test, and again inside loops that need fresh records per case. The base
    // SetUp comes first because the values written here go on top of the state it prepares.
    void SetUp() override {
        MatchStateTest::SetUp();
        TestClipFrames = 120;
        ScriptGameRandom({});
        for (int figure = 0; figure < kPlayerFigures; ++figure) {
            MatchPlayerRecord& f = Fig(static_cast<int16_t>(figure));
            f.OffPitch = SquadIndexOf(figure) < kStartingPlayers ? 0 : 1;
            // The idle state and the large BallDistance below keep the parked figures from being
            // picked as receivers. A test that wants a receiver gives him the open-play state and
            // a small BallDistance, as done for kMate.
            f.State = 92;
            f.X = static_cast<int16_t>(figure < kSquadFigures ? 200 : 1400);
            f.Y = 130;
            f.BallDistance = 5000;
            f.Left = f.Right = 1; // two-footed: the flank of his place never halves a skill
            MatchState
                .TeamSlots[static_cast<size_t>(SideOf(figure))][static_cast<size_t>(SquadIndexOf(figure))] =
                static_cast<int16_t>(figure);
        }
        // With side 0 in these two fields the acting figure plays towards the bottom goal, which
        // the facings and goal distances in the tests count on.
        MatchState.OpeningSide = 0;
        MatchState.CurrentTeam = 0;
        MatchState.OffsideLine = {2042, 122};
        Put(kFigure, 800, 1000);
        Fig(kFigure).Heading = 60;
        Fig(kFigure).State = kStateHeaderAtGoal;
    }
    // Drops scripted draws a test left unused before the base fixture is taken down, so that they
    // cannot reach the next test.
    void TearDown() override {
        ScriptGameRandom({});
        MatchStateTest::TearDown();
    }
    static MatchPlayerRecord& Fig(int16_t figure) { return MatchPlayer[static_cast<size_t>(figure)]; }
    // Writes the whole and the fixed-point position together, since a step works on the
    // fixed-point one.
    static void Put(int16_t figure, int16_t x, int16_t y) {
        MatchPlayerRecord& f = Fig(figure);
        f.X = x;
        f.Y = y;
        f.X16 = x * kFixedOne;
        f.Y16 = y * kFixedOne;
        // The Current fields belong to the figure being stepped, here kFigure. Copying another
        // figure's place into them would make the next step run from the wrong spot.
        if (figure != kFigure) return;
        MatchState.CurrentX = x;
        MatchState.CurrentY = y;
        MatchState.CurrentX16 = f.X16;
        MatchState.CurrentY16 = f.Y16;
    }
    // The ball at (x, y) and height h, and the figure at its contact frame with his meeting point reached.
    static void BallAt(int16_t x, int16_t y, int16_t h) {
        MatchPlayer[kBallFigure].X = x;
        MatchPlayer[kBallFigure].Y = y;
        MatchState.BallHeight = h;
    }
    // Leaves the figure one step short of the given frame: for contact frame 40 he stands at 39
    // and the next step shows 40. SetPlayerState has to come first, as the fields below override
    // what entering the state sets up. The meeting point is his own place, so the step has no run
    // left to make.
    static void ReadyToMeet(int16_t state, int16_t frame) {
        MatchPlayerRecord& f = Fig(kFigure);
        SetPlayerState(kFigure, state);
        f.Frame = static_cast<int16_t>(frame - 1);
        f.StateAux = 100; // no more double speed
        f.MoveX = f.X;
        f.MoveY = f.Y;
    }
};

// Heading 60 in state 82: t = 61 and top = 3, the height by the shown frame.
TEST_F(HeadersTest, TheJumpRisesToItsTopAtTheContactFrameAndComesDownAlike) {
    // The ball lies far from the figure at (800, 1000), so no strike disturbs the jump being
    // measured.
    BallAt(200, 200, 0);
    for (const auto& [frame, height] : std::vector<std::pair<int, int>>{{16, 0},
                                                                        {17, 1},
                                                                        {32, 1},
                                                                        {33, 2},
                                                                        {49, 2},
                                                                        {50, 3},
                                                                        {65, 3},
                                                                        {66, 2},
                                                                        {82, 1},
                                                                        {98, 1},
                                                                        {99, 0}}) {
        // The state is entered anew for each frame, so the height has to follow from the frame
        // alone and not from steps taken earlier. The pairs mostly sit on both sides of a change:
        // 16 and 17, 32 and 33, 49 and 50, 65 and 66, 98 and 99.
        ReadyToMeet(kStateHeaderAtGoal, static_cast<int16_t>(frame));
        PS_HeaderAtGoal(kFigure);
        ASSERT_EQ(Fig(kFigure).ShownFrame, frame);
        EXPECT_EQ(Fig(kFigure).Height, height) << "frame " << frame;
    }
    // Heading 0 never leaves the ground; the standing header does not jump.
    for (const int16_t state : {kStateHeaderShot, kStateStandingHeader}) {
        // The two states stay down for different reasons: the header at goal because Heading 0
        // gives no jump, the standing header even with Heading 99. Forty steps from frame 20 cover
        // frames 21 to 60, past the contact frames 47 and 21.
        Fig(kFigure).Heading = state == kStateHeaderShot ? 0 : 99;
        ReadyToMeet(state, 21);
        for (int k = 0; k < 40; ++k) {
            PlayerStateTable[static_cast<size_t>(state)](kFigure);
            EXPECT_EQ(Fig(kFigure).Height, 0) << state;
        }
    }
}

// While the ball is on its way the clip runs at double speed up to the contact frame, so that it reaches
// the contact frame as the ball arrives.
TEST_F(HeadersTest, TheClipRunsAtDoubleSpeedUntilTheContactFrame) {
    BallAt(200, 200, 0);
    SetPlayerState(kFigure, kStateFlickOnHeader);
    // StateAux starts as the steps until the ball arrives and rises by one a step. While it is
    // below the contact frame the clip moves two frames a step: ten steps take StateAux from 30 to
    // 40 and the frame from 0 to 20, then twenty single steps reach frame 40, thirty steps in all.
    Fig(kFigure).StateAux = 30; // the ball arrives in 30 steps; contact frame 40
    Fig(kFigure).MoveX = 800;
    Fig(kFigure).MoveY = 1000;
    for (int k = 0; k < 10; ++k) PS_FlickOnHeader(kFigure);
    EXPECT_EQ(Fig(kFigure).Frame, 20);
    EXPECT_EQ(Fig(kFigure).StateAux, 40);
    for (int k = 0; k < 20; ++k) PS_FlickOnHeader(kFigure);
    EXPECT_EQ(Fig(kFigure).Frame, 40) << "one frame a step from there";
}

// Checks both limits on each side: distance counts up to and including its limit, height only
// below it. The last case shows a lower limit too: a ball at height 8 is missed even with no
// distance between them, while the flick-on test meets one at 10.
TEST_F(HeadersTest, TheReachGrowsWithHeading) {
    struct Case {
        uint8_t heading;
        int16_t distance, height;
        bool met;
    };
    // Heading 99: 12 away and below 20; Heading 19: 8 away and below 16.
    for (const Case& c :
         {Case{99, 12, 19, true}, Case{99, 13, 19, false}, Case{99, 12, 20, false}, Case{19, 8, 15, true},
          Case{19, 9, 15, false}, Case{19, 8, 16, false}, Case{99, 0, 8, false}}) {
        Fig(kFigure).Heading = c.heading;
        Fig(kFigure).Facing = 0;
        BallAt(static_cast<int16_t>(800 + c.distance), 1000, c.height);
        MatchState.BallVelX = 0;
        ReadyToMeet(kStateFlickOnHeader, 40);
        PS_FlickOnHeader(kFigure);
        EXPECT_EQ(Fig(kFigure).Kicked, c.met ? 1 : 0)
            << int{c.heading} << " " << c.distance << " " << c.height;
    }
}

// He faces 0, towards smaller Y, so a ball flicked on behind him gains positive Y speed. Met low
// at 10 it is sent down, met at 19 it goes slightly up. The horizontal speed is the same for both.
TEST_F(HeadersTest, AFlickOnGoesOnBehindTheHeaderUpOrDownByItsHeight) {
    struct Case {
        int16_t height;
        int32_t vz;
    };
    Fig(kFigure).Heading = 99;
    for (const Case& c : {Case{10, -0x18000}, Case{19, 0x4000}}) {
        Fig(kFigure).Facing = 0;
        BallAt(800, 1000, c.height);
        ReadyToMeet(kStateFlickOnHeader, 40);
        PS_FlickOnHeader(kFigure);
        ASSERT_EQ(Fig(kFigure).Kicked, 1);
        EXPECT_EQ(MatchState.BallVelZ, c.vz);
        EXPECT_EQ(MatchState.BallVelX, 0);
        EXPECT_EQ(MatchState.BallVelY, 0x30000) << "on past him, away from where he faces";
        EXPECT_EQ(MatchState.NoTouchSteps, 16);
        EXPECT_EQ(Fig(kFigure).TouchCooldown, 16);
        EXPECT_EQ(MatchState.RecentKicker, kFigure);
        EXPECT_EQ(MatchState.RecentKickerSteps, 300);
        EXPECT_EQ(MatchState.LastTeamToucher[0], kFigure);
        EXPECT_EQ(MatchState.LastToucher, kFigure);
        EXPECT_EQ(Reports.sounds.back(), SFX_KICK_LIGHT);
    }
}

// Within 400 of goal the header goes at the aim point hard, dropping a receiver chosen earlier; from 400
// on it goes to the receiver it finds, or at the goal more gently when there is none.
TEST_F(HeadersTest, AHeaderAtGoalNearTheGoalIsAimedAndFartherOutFindsATeamMate) {
    const PitchGeometryRecord& g = PitchGeometry;
    Fig(kFigure).Heading = 99;
    // GoalDistance 399 straight down the middle towards the bottom goal.
    Put(kFigure, g.CentreX, static_cast<int16_t>(g.GoalLineBottomY - 399));
    MatchState.AimX = static_cast<int16_t>(g.CentreX + 40);
    MatchState.AimY = g.GoalLineBottomY;
    MatchState.HeaderReceiver = kMate;
    // Facing the aim point already, he has no turn to make in the contact step, so the ball's
    // direction can be compared with his facing.
    Fig(kFigure).Facing = DirectionTo(g.CentreX, g.GoalLineBottomY - 399, MatchState.AimX, MatchState.AimY);
    BallAt(g.CentreX, static_cast<int16_t>(g.GoalLineBottomY - 399), 12);
    ReadyToMeet(kStateHeaderAtGoal, 49);
    PS_HeaderAtGoal(kFigure);
    ASSERT_EQ(Fig(kFigure).Kicked, 1);
    EXPECT_EQ(MatchState.GoalDistance, 399);
    EXPECT_EQ(MatchState.HeaderReceiver, -1);
    // PolarToXY leaves its result in VecSin and VecCos of the match state, so the expected vector
    // is worked out after the step and read straight away. The same pattern is used in the tests
    // below.
    PolarToXY(Fig(kFigure).Facing, 0x80000, 256);
    EXPECT_EQ(MatchState.BallVelX, MatchState.VecSin);
    EXPECT_EQ(MatchState.BallVelZ, HeightVzTable1[12]);

    // At 400 with nobody to head to: at the goal's middle at 0x58000.
    Put(kFigure, g.CentreX, static_cast<int16_t>(g.GoalLineBottomY - 400));
    BallAt(g.CentreX, static_cast<int16_t>(g.GoalLineBottomY - 400), 12);
    // The aim point is still 40 to the side, yet the full 0x58000 is expected along Y: from this
    // distance the header ignores the aim and goes straight down the middle.
    Fig(kFigure).Facing = 128;
    ReadyToMeet(kStateHeaderAtGoal, 49);
    PS_HeaderAtGoal(kFigure);
    ASSERT_EQ(Fig(kFigure).Kicked, 1);
    EXPECT_EQ(MatchState.HeaderReceiver, -1);
    EXPECT_EQ(MatchState.BallVelY, 0x58000);

    // At 400 with a free team-mate in range: the first step still turns goalwards, the next towards him,
    // and the header goes to him, who waits where he stands.
    Put(kFigure, 500, 1000);
    Put(kMate, 700, 1000);
    Fig(kMate).State = kStateOpenPlay;
    // Together with the open-play state this makes kMate a candidate. He stands 200 to the right,
    // direction 64 from the figure.
    Fig(kMate).BallDistance = 200;
    Fig(kFigure).Facing = 64;
    BallAt(200, 200, 0);
    SetPlayerState(kFigure, kStateHeaderAtGoal);
    Fig(kFigure).StateAux = 100;
    Fig(kFigure).MoveX = 500;
    Fig(kFigure).MoveY = 1000;
    // Taken before the step, while the figure still stands where the state will find him. It has
    // to lie beyond 70 for the check below to show a turn cut off at six units, from 64 to 70.
    const int16_t goalward = AimAtGoal(kFigure, 0, 0);
    // The turn comes before the receiver is chosen within a step. That is why the first step still
    // turns towards the goal and the second comes back to 64.
    PS_HeaderAtGoal(kFigure);
    EXPECT_EQ(MatchState.HeaderReceiver, kMate);
    EXPECT_EQ(MatchState.HeaderReceiverDir, 64);
    ASSERT_GT(goalward, 70);
    EXPECT_EQ(Fig(kFigure).Facing, 70) << "six units towards " << goalward << ", the ball being still";
    PS_HeaderAtGoal(kFigure);
    EXPECT_EQ(Fig(kFigure).Facing, 64);
    BallAt(500, 1000, 12);
    // One short of contact frame 49. StateAux of 100 keeps the clip at one frame a step, so the
    // next step shows exactly 49.
    Fig(kFigure).Frame = 48;
    PS_HeaderAtGoal(kFigure);
    ASSERT_EQ(Fig(kFigure).Kicked, 1);
    EXPECT_EQ(MatchState.BallVelX, 0x58000);
    EXPECT_EQ(Fig(kMate).State, kStateRunToReceive);
    EXPECT_EQ(Fig(kMate).MoveX, 700);
    EXPECT_EQ(MatchState.PassTargetX, 700);
    // The state's end drops the receiver.
    Fig(kFigure).Frame = static_cast<int16_t>(TestClipFrames - 1);
    PS_HeaderAtGoal(kFigure);
    EXPECT_EQ(Fig(kFigure).State, kStateStand);
    EXPECT_EQ(MatchState.HeaderReceiver, -1);
}

// The receiver is 100 away, yet the ball gets almost no horizontal speed and falls at 0x9000: it
// is dropped, not driven. The receiver's move target is his own place, so he stays put.
TEST_F(HeadersTest, AHeaderPassDropsTheBallForTheReceiverWhoWaits) {
    Fig(kFigure).Heading = 99;
    MatchState.PassTargetX = 800;
    MatchState.PassTargetY = 1100;
    MatchState.PassReceiver = kMate;
    Put(kMate, 800, 1100);
    Fig(kFigure).Facing = 128;
    BallAt(800, 1000, 12);
    ReadyToMeet(kStateHeaderPass, 41);
    PS_HeaderPass(kFigure);
    ASSERT_EQ(Fig(kFigure).Kicked, 1);
    EXPECT_LE(std::abs(MatchState.BallVelX), 0x1a0);
    EXPECT_LE(std::abs(MatchState.BallVelY), 0x1a0);
    EXPECT_EQ(MatchState.BallVelZ, -0x9000);
    EXPECT_EQ(Fig(kMate).State, kStateRunToReceive);
    EXPECT_EQ(Fig(kMate).MoveX, 800);
    EXPECT_EQ(Fig(kMate).MoveY, 1100);
    // A header pass by a Heading 100 player met at 20 takes the table's last speed.
    EXPECT_EQ(HeaderPassVz(20), HeightVzTable5[10]);
    EXPECT_EQ(HeaderPassVz(9), -0xc000);
}

// Expected speed, direction and vertical speed for five states. The overhead kick sends the ball
// against his facing, so here, with him facing the bottom goal, it flies up the pitch and still
// counts as a shot.
TEST_F(HeadersTest, EachHeaderSendsTheBallItsWayWithItsTable) {
    struct Case {
        int16_t state, contact, height;
        int32_t speed;
        bool backwards, shot;
        int32_t vz;
    };
    Fig(kFigure).Heading = 99;
    Fig(kFigure).Shooting = 50;
    const PitchGeometryRecord& g = PitchGeometry;
    for (const Case& c : {Case{kStateJumpHeaderForward, 38, 13, 0x48000, false, false, 0},
                          Case{kStatePowerHeaderShot, 54, 12, 0x80000, false, true, HeightVzTable1[12]},
                          Case{kStateHeaderShot, 47, 12, 0x48000, false, true, HeightVzTable3[12]},
                          Case{kStateOverheadKick, 54, 12, 0x70000, true, true, -0x24000},
                          Case{kStateStandingHeader, 21, 10, 0x48000, false, false, HeightVzTable0[10]}}) {
        // The fixture is rebuilt for each case because the shot count and ShotFrom are compared
        // with fresh values; a shot from the case before would otherwise still be counted. Heading
        // is set again afterwards for the same reason.
        TearDown();
        SetUp();
        Fig(kFigure).Heading = 99;
        // Facing the goal's middle and the aim, so that the turn leaves him as he is.
        Put(kFigure, g.CentreX, 1500);
        Fig(kFigure).Facing = 128;
        MatchState.AimX = g.CentreX;
        MatchState.AimY = g.GoalLineBottomY;
        // The standing header meets the ball 32 in front of him.
        BallAt(g.CentreX, static_cast<int16_t>(c.state == kStateStandingHeader ? 1532 : 1500), c.height);
        ReadyToMeet(c.state, c.contact);
        PlayerStateTable[static_cast<size_t>(c.state)](kFigure);
        ASSERT_EQ(Fig(kFigure).Kicked, 1) << c.state;
        PolarToXY(c.backwards ? 0 : 128, c.speed, 256);
        EXPECT_EQ(MatchState.BallVelX, MatchState.VecSin) << c.state;
        EXPECT_EQ(MatchState.BallVelY, -MatchState.VecCos) << c.state;
        EXPECT_EQ(MatchState.BallVelZ, c.vz) << c.state;
        EXPECT_EQ(Fig(kFigure).Stats.Shots, c.shot ? 1 : 0) << c.state;
        EXPECT_EQ(MatchState.ShotFrom, c.shot ? kFigure : -1) << c.state;
        // The heading side, 0, gets possession whether or not the header counts as a shot.
        EXPECT_EQ(MatchState.Possession, 0);
    }
    // The forward header's table at 30 and beyond, whatever height.
    EXPECT_EQ(VzForHeight(HeightVzTable4, 30), -0x10000);
    EXPECT_EQ(VzForHeight(HeightVzTable4, 45), -0x10000);
}

// The ball is within reach in both halves, so the miss comes first from the frame alone and then,
// at the right contact frame, from the keeper holding the ball.
TEST_F(HeadersTest, TheBallIsNotMetBeforeTheContactFrameNorWhileTheKeeperHoldsIt) {
    Fig(kFigure).Heading = 99;
    BallAt(800, 1000, 12);
    ReadyToMeet(kStateFlickOnHeader, 39);
    PS_FlickOnHeader(kFigure);
    EXPECT_EQ(Fig(kFigure).Kicked, 0) << "frame 39";
    MatchState.KeeperHolding = 1;
    ReadyToMeet(kStateFlickOnHeader, 40);
    PS_FlickOnHeader(kFigure);
    EXPECT_EQ(Fig(kFigure).Kicked, 0);
}

// A touch is good when the draw is below the control skill: with 80, a draw of 79 cushions the
// ball and 80 lets it spill at a higher speed. These states take the ball on their first step, so
// no contact frame is prepared.
TEST_F(HeadersTest, TheBodyControlsCushionOnAGoodDrawAndSpillOnABadOne) {
    struct Case {
        int16_t state;
        int draw;
        int32_t speed;
        bool good;
    };
    Fig(kFigure).Control = 80;
    // Confirms that the skill reaches the draw unhalved; otherwise 79 would not sit just under the
    // limit.
    ASSERT_EQ(FootFactor(kFigure, 80), 80);
    for (const Case& c :
         {Case{kStateChestControl, 79, 0x10000, true}, Case{kStateChestControl, 80, 0x30000, false},
          Case{kStateJumpControl, 79, 0x10000, true}, Case{kStateJumpControl, 80, 0x30000, false},
          Case{kStateControlA, 79, 0xe000, true}, Case{kStateControlB, 80, 0x38000, false}}) {
        // The figure is kept from case to case, so the touch counts are cleared for the
        // one-or-zero checks below.
        Fig(kFigure).Stats = MatchPlayerStats{};
        Fig(kFigure).Facing = 64;
        BallAt(804, 1000, 12);
        SetPlayerState(kFigure, c.state);
        Fig(kFigure).MoveX = 800;
        Fig(kFigure).MoveY = 1000;
        ScriptGameRandom(std::vector<int>{c.draw});
        PlayerStateTable[static_cast<size_t>(c.state)](kFigure);
        ASSERT_EQ(Fig(kFigure).Kicked, 1) << c.state;
        // The scripted draw has been used up, so it did decide the touch.
        EXPECT_EQ(ScriptedDrawsLeft(), 0);
        PolarToXY(Fig(kFigure).Facing, c.speed, 256);
        EXPECT_EQ(MatchState.BallVelX, MatchState.VecSin) << c.state << " " << c.draw;
        EXPECT_EQ(MatchState.BallVelZ, 0xa000) << "at 12 it is lifted";
        EXPECT_EQ(Fig(kFigure).Stats.GoodTouches, c.good ? 1 : 0);
        EXPECT_EQ(Fig(kFigure).Stats.BadTouches, c.good ? 0 : 1);
        EXPECT_EQ(MatchState.LastToucher, kFigure);
    }
}

// Unlike a header, a control touch takes a ball on the ground, and here from 15 away. The height
// limit is exclusive: 15 is met, 16 is not. A ball at 0 gets downward speed where the one at 12
// above was lifted.
TEST_F(HeadersTest, AControlTouchWantsTheBallBelowSixteenAndPressesALowOneDown) {
    Fig(kFigure).Control = 100;
    for (const auto& [height, met] :
         std::vector<std::pair<int16_t, bool>>{{15, true}, {16, false}, {0, true}}) {
        BallAt(815, 1000, height);
        SetPlayerState(kFigure, kStateControlA);
        Fig(kFigure).MoveX = 800;
        Fig(kFigure).MoveY = 1000;
        ScriptGameRandom(std::vector<int>{0});
        PS_ControlA(kFigure);
        EXPECT_EQ(Fig(kFigure).Kicked, met ? 1 : 0) << height;
        if (height == 0) {
            EXPECT_EQ(MatchState.BallVelZ, -0x18000);
        }
        // A missed ball may leave its draw unused, so the script is emptied between cases.
        ScriptGameRandom({});
    }
}

// A good first touch under pressure, with nobody to lay it off to, only cushions the ball.
TEST_F(HeadersTest, AFirstTouchIsCushionedWhenPressedAndPushedOnWhenFree) {
    // The limit for pressure is 300: an opponent 299 away makes him cushion the ball at 0xe000,
    // one at 300 leaves him free to push it on at 0x38000. Control 100 and a draw of 0 make the
    // touch good in both, so only the distance differs.
    for (const auto& [away, speed] :
         std::vector<std::pair<int16_t, int32_t>>{{299, 0xe000}, {300, 0x38000}}) {
        // Taking the whole other side off leaves a single opponent whose distance decides the
        // case.
        for (int index = 0; index < kSquadFigures; ++index)
            Fig(static_cast<int16_t>(FigureOf(1, index))).OffPitch = 1;
        const int16_t opponent = 20;
        Fig(opponent).OffPitch = 0;
        Put(opponent, static_cast<int16_t>(800 + away), 1000);
        Fig(opponent).BallDirection = 64; // measured along it: exactly the distance across
        Fig(kFigure).Control = 100;
        Fig(kFigure).Facing = 128;
        Fig(kFigure).BallDirection = 128;
        BallAt(800, 1004, 5);
        SetPlayerState(kFigure, kStateFirstTouch);
        // The clear way he would take, as the state will find it.
        const int16_t clear = ClearestDirection(kFigure, AimAtGoal(kFigure, 0, 0), 350);
        ScriptGameRandom(std::vector<int>{0});
        PS_FirstTouch(kFigure);
        ASSERT_EQ(Fig(kFigure).Kicked, 1);
        if (speed == 0xe000)
            PolarToXY(clear & 255, speed, 256);
        else if (clear < 0)
            PolarToXY(128, 0xb333, 256);
        else
            PolarToXY(clear, speed, 256);
        EXPECT_EQ(MatchState.BallVelX, MatchState.VecSin) << away << " clear way " << clear;
        EXPECT_EQ(MatchState.BallVelY, -MatchState.VecCos) << away;
        EXPECT_EQ(Fig(kFigure).Stats.GoodTouches, 1);
        Fig(kFigure).Stats = MatchPlayerStats{};
        ScriptGameRandom({});
    }
}

// The opponents stay parked well beyond 300, so this is an unpressed touch. The team-mate 100 away
// is preferred to a clear way, gets the ball at the same 0x38000 as a free push, and waits at his
// own place.
TEST_F(HeadersTest, AFirstTouchLaysTheBallOffToATeamMateClose) {
    Put(kMate, 900, 1000);
    Fig(kMate).State = kStateOpenPlay;
    Fig(kMate).BallDistance = 100;
    Fig(kFigure).Control = 100;
    Fig(kFigure).BallDirection = 64;
    Fig(kFigure).Facing = 64;
    BallAt(804, 1000, 5);
    SetPlayerState(kFigure, kStateFirstTouch);
    PS_FirstTouch(kFigure);
    ASSERT_EQ(Fig(kFigure).Kicked, 1);
    EXPECT_EQ(Fig(kMate).State, kStateRunToReceive);
    EXPECT_EQ(Fig(kMate).MoveX, 900);
    EXPECT_EQ(MatchState.BallVelX, 0x38000) << "pushed to him";
}

// The landing point is 400 up the pitch from him, so running to it lowers his Y. The first step
// has the ball at 20 and rising, the second at 15 and falling; only then does he leave the state,
// and the landing point is cleared to zero.
TEST_F(HeadersTest, WaitingForALandingBallHeRunsToItUntilItComesDownBelowSixteen) {
    Fig(kFigure).BallDirection = 0;
    MatchState.BallCourse = 0; // flying away from him: no aerial reaction
    MatchState.BallSpeed = 10;
    MatchState.LandingX = 800;
    MatchState.LandingY = 600;
    SetPlayerState(kFigure, kStateAwaitLanding);
    MatchState.BallHeight = 20;
    MatchState.BallVelZ = 0x1000;
    PS_AwaitLanding(kFigure);
    EXPECT_EQ(Fig(kFigure).State, kStateAwaitLanding);
    // Compared in fixed point because one step may move him by less than a whole unit.
    EXPECT_LT(MatchState.CurrentY16, 1000 * kFixedOne) << "on his way";
    MatchState.BallHeight = 15;
    MatchState.BallVelZ = -0x1000;
    PS_AwaitLanding(kFigure);
    EXPECT_EQ(Fig(kFigure).State, kStateRunToFormationSpot);
    EXPECT_EQ(MatchState.LandingX, 0);
    EXPECT_EQ(MatchState.LandingY, 0);
}

} // namespace
