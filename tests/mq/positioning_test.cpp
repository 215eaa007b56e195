// The positioning states, the centre kick's states, the celebrations and the set pieces' small
// operations, on a bare match state with clips of fixed length.
#include <gtest/gtest.h>

#include <vector>

#include "mq/sim/celebrations.h"
#include "mq/sim/movement.h"
#include "mq/sim/passing.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/positioning.h"
#include "mq/sim/setpieces.h"
#include "mqtest.h"
#include "platform/random.h"

namespace {

// Gives each test a quiet pitch: the starting players are on it in the empty state 92, the rest of
// each squad is off it, and the ball lies on the centre spot. A test then wakes only the figures
// it is about, usually by setting a State and calling the handler directly.
class PositioningTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        // An empty script drops draws left by an earlier test, so a count of remaining draws
        // starts from nothing.
        ScriptGameRandom({});
        for (int k = 0; k < kPlayerFigures; ++k) {
            MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(k)];
            // The squad index restarts for each side, so with eleven starters figures 0 to 10 and
            // 16 to 26 are on the pitch, and figure 11, for example, is on the bench.
            f.OffPitch = SquadIndexOf(k) < kStartingPlayers ? 0 : 1;
            f.State = 92;
        }
        MatchPlayer[kBallFigure].X = PitchGeometry.CentreX;
        MatchPlayer[kBallFigure].Y = PitchGeometry.HalfwayY;
    }
    void TearDown() override {
        // A test may end with draws unused on purpose, so the script is emptied again here.
        ScriptGameRandom({});
        MatchStateTest::TearDown();
    }
    // The figure at (x, y) as the per-player loop hands it to its state.
    static MatchPlayerRecord& Current(int figure, int16_t x, int16_t y) {
        // The position goes into the record and into MatchState's Current fields, because the
        // handlers work on the latter: movement shows in CurrentX16 and CurrentY16. There is only
        // one current figure, so when a test places several, the one whose handler runs next must
        // be placed last.
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
        f.X = x;
        f.Y = y;
        f.X16 = x * kFixedOne;
        f.Y16 = y * kFixedOne;
        MatchState.CurrentX = x;
        MatchState.CurrentY = y;
        MatchState.CurrentX16 = f.X16;
        MatchState.CurrentY16 = f.Y16;
        MatchState.CurrentTeam = static_cast<uint8_t>(SideOf(figure));
        return f;
    }
};

TEST_F(PositioningTest, AKeeperNeverStandsInStateZero) {
    // kSquadFigures is the first figure of the second side, which is its keeper.
    MatchPlayerRecord& keeper = Current(kSquadFigures, 800, 2000);
    keeper.State = kStateStand;
    // A frame other than 0 makes a reset visible, should the change of state ever go through one.
    keeper.Frame = 3;
    PS_Stand(kSquadFigures);
    EXPECT_EQ(keeper.State, kStateKeeperReady);
    EXPECT_EQ(keeper.Frame, 3) << "set directly, without the resets";
}

TEST_F(PositioningTest, StandingAtTheSpotHeTurnsToTheBallOnlyBeyondTheBounds) {
    MatchPlayerRecord& f = Current(3, 500, 500);
    f.FormationX = 500;
    f.FormationY = 500;
    f.State = kStateStand;
    f.Facing = 10;
    // Directions run round a circle of 256, so 250 and 10 are only 16 apart the short way, across
    // the wrap.
    f.BallDirection = 250; // a difference of 240: no turn
    PS_Stand(3);
    EXPECT_EQ(f.Facing, 10);
    EXPECT_EQ(f.State, kStateStand);
    // Now the ball is 50 units of direction away, enough to make him turn.
    f.BallDirection = 60;
    PS_Stand(3);
    EXPECT_NE(f.Facing, 10);
    // Moving the spot 20 units away, rather than the player, is enough to send him running.
    f.FormationX = 520;
    PS_Stand(3);
    EXPECT_EQ(f.State, kStateRunToFormationSpot);
}

TEST_F(PositioningTest, RunningBackAFigureFourUnitsAwayArrivesWithoutMoving) {
    MatchPlayerRecord& f = Current(3, 500, 500);
    f.State = kStateRunToFormationSpot;
    // Distances here add the two axes: 2 in X and 2 in Y make 4, which already counts as arrived.
    f.FormationX = 502;
    f.FormationY = 498;
    PS_RunToFormationSpot(3);
    EXPECT_EQ(f.State, kStateStand);
    // Arrival does not snap him onto the spot: he stays at 500, and he is not counted among the
    // moving players either.
    EXPECT_EQ(MatchState.CurrentX16, 500 * kFixedOne);
    EXPECT_EQ(MatchState.PlayersMoving, 0);
}

TEST_F(PositioningTest, FacingAwayFromANearSpotHeBackPedals) {
    MatchPlayerRecord& f = Current(3, 500, 500);
    f.State = kStateRunToFormationSpot;
    f.FormationX = 500;
    f.FormationY = 600; // 100 behind him, towards larger Y
    // Direction 0 points towards smaller Y and 128 towards larger Y, so the spot lies exactly
    // behind him.
    f.Facing = 0;
    PS_RunToFormationSpot(3);
    EXPECT_EQ(f.Facing, 0) << "he faces away and keeps facing so";
    EXPECT_EQ(f.Clip, 14);
    EXPECT_EQ(MatchState.PlayersMoving, 1);
    // He moves towards larger Y while his facing stays 0, which is what makes this a back-pedal
    // and not a turn.
    EXPECT_GT(MatchState.CurrentY16, 500 * kFixedOne);
    // 130 away he turns and runs instead.
    Current(3, 500, 470);
    // The first run may have changed his facing, so it is set again; only the distance to the spot
    // differs from the case above.
    f.Facing = 0;
    PS_RunToFormationSpot(3);
    EXPECT_EQ(f.Clip, 12);
    EXPECT_NE(f.Facing, 0);
}

// The speed a figure running back to his spot settles at, held at one distance from it: back-pedalling
// to a near spot behind him, jogging within 100, slowing within 30 (d x 100 / 30 x 64 / 100), running
// beyond. d is NotArrived's measure, the distance and one.
struct RunBackCase {
    const char* what;
    int16_t d;
    // Chooses the facing held during the run: 0 looks away from the spot, 128 straight at it.
    bool facingAway;
    int16_t clip;
    uint16_t speed;
};

TEST_F(PositioningTest, RunningBackSettlesAtTheTargetSpeedOfItsDistance) {
    // The rows sit on both sides of the limits at 100 and 30. Each division drops its remainder:
    // at 7, 700 / 30 gives 23 and 23 x 64 / 100 gives 14. At 30 the formula gives 64 again, so the
    // slowing starts from the jogging speed without a jump.
    const RunBackCase cases[] = {
        {"behind him at 100: back-pedals", 100, true, 14, 100},
        {"behind him at 124: still back-pedals", 124, true, 14, 100},
        {"ahead at 150: runs", 150, false, 12, 140},
        {"ahead at 101: runs", 101, false, 12, 140},
        {"ahead at 100: jogs", 100, false, 10, 64},
        {"ahead at 31: jogs", 31, false, 10, 64},
        {"ahead at 30: 30 x 100 / 30 x 64 / 100", 30, false, 10, 64},
        {"ahead at 15: 50 x 64 / 100", 15, false, 10, 32},
        {"ahead at 7: 23 x 64 / 100", 7, false, 10, 14},
    };
    MatchState.MatchPhase = 0;
    for (const RunBackCase& c : cases) {
        MatchPlayerRecord& f = Current(3, 500, 500);
        f.State = kStateRunToFormationSpot;
        f.Pace = 0; // no open-play bonus on the target
        f.Speed = 0;
        f.FormationX = 500;
        // One is taken off because the measure adds one: for d = 15 the spot is at Y 514, 14 away.
        f.FormationY = static_cast<int16_t>(500 + c.d - 1); // towards larger Y, direction 128
        // Speed starts at 0 and changes gradually, so many steps are run until it has settled.
        for (int step = 0; step < 200; ++step) {
            // Putting him back before each step undoes his movement; otherwise he would come
            // nearer and the target speed would change under the test.
            Current(3, 500, 500);
            // The handler may turn him, so the facing is renewed as well, or a back-pedalling case
            // could become a running one.
            f.Facing = c.facingAway ? 0 : 128;
            PS_RunToFormationSpot(3);
        }
        EXPECT_EQ(f.Clip, c.clip) << c.what;
        EXPECT_EQ(f.Speed, c.speed) << c.what;
        EXPECT_EQ(f.State, kStateRunToFormationSpot) << c.what;
    }
}

TEST_F(PositioningTest, FarFromASpotBehindHimHeTurnsThreeUnitsAStepSixWithTheBallStill) {
    // The two ball speeds lie on both sides of the limit: above 2 the ball counts as moving, and 2
    // still counts as still.
    for (const uint8_t ballSpeed : {uint8_t{3}, uint8_t{2}}) {
        MatchPlayerRecord& f = Current(3, 500, 500);
        f.State = kStateRunToFormationSpot;
        f.FormationX = 500;
        // 130 is beyond back-pedalling range, so he has to turn and run.
        f.FormationY = 630; // 130 behind him
        f.Facing = 0;
        MatchState.BallSpeed = ballSpeed;
        PS_RunToFormationSpot(3);
        // The spot is exactly opposite, so the turn may go either way round; 253 and 3 both count
        // as a turn of 3.
        const int turned = f.Facing > 128 ? 256 - f.Facing : f.Facing;
        EXPECT_EQ(turned, ballSpeed > 2 ? 3 : 6) << int{ballSpeed};
        EXPECT_EQ(f.Clip, 12);
    }
}

TEST_F(PositioningTest, TheWalkToTheTunnelAndOffThePitch) {
    const PitchGeometryRecord& g = PitchGeometry;
    // He starts on the tunnel spot itself, so the first step already takes the arrival branch.
    MatchPlayerRecord& f = Current(5, g.TunnelX, g.TunnelY);
    f.State = kStateWalkToTunnel;
    PS_WalkToTunnel(5);
    EXPECT_EQ(f.State, kStateLeavePitch);
    f.SentOff = 1;
    // For the second leg he is placed at the bench, level with the tunnel, where PS_LeavePitch
    // finishes: it marks him off the pitch and sets his frame to -1.
    Current(5, g.BenchX, g.TunnelY);
    PS_LeavePitch(5);
    EXPECT_EQ(f.OffPitch, 1);
    EXPECT_EQ(f.Frame, -1);
}

TEST_F(PositioningTest, TheTakersHalfCheckRedrawsTheShapesOncePerStep) {
    const PitchGeometryRecord& g = PitchGeometry;
    // The partner is placed first and the taker second, so that the taker is the current figure
    // when his handler runs.
    MatchState.CentrePartner = 20;
    Current(20, static_cast<int16_t>(g.CentreX - 80), g.HalfwayY);
    MatchPlayerRecord& taker = Current(19, static_cast<int16_t>(g.CentreX + 80), g.HalfwayY);
    taker.State = kStateCentreKickTaker;
    // A team-A player 30 units inside the other half (team A defends the small-Y goal).
    MatchPlayer[4].Y = static_cast<int16_t>(g.HalfwayY + 30);
    // One draw for each side's ShapeJitter. Drawing the shapes again in the same step would need
    // more than these two values and would overwrite 11 and 22.
    ScriptGameRandom(std::vector<int>{11, 22});
    PS_CentreKickTaker(19);
    EXPECT_EQ(MatchState.ShapeJitter[0], 11);
    EXPECT_EQ(MatchState.ShapeJitter[1], 22);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    // The partner stands 80 to one side of the centre, so the taker's spot is 80 to the other
    // side.
    EXPECT_EQ(taker.FormationX, g.CentreX + 80) << "across the ball from the partner";
}

TEST_F(PositioningTest, TheTakerWaitsForAKeeperNotYetBack) {
    const PitchGeometryRecord& g = PitchGeometry;
    MatchState.CentrePartner = 20;
    MatchPlayerRecord& partner = Current(20, static_cast<int16_t>(g.CentreX - 80), g.HalfwayY);
    // The partner is already on his formation spot, so he is not the one holding up the kick.
    partner.FormationX = partner.X;
    partner.FormationY = partner.Y;
    MatchPlayerRecord& taker = Current(19, static_cast<int16_t>(g.CentreX + 80), g.HalfwayY);
    taker.State = kStateCentreKickTaker;
    // At 20 steps the taker still waits; the kick tests below set 600, and there the kick goes
    // although nobody else has been put in his place.
    MatchState.CentreTakerSteps = 20;
    // This keeper's X is away from his own place, which is what the taker waits for.
    MatchPlayer[kSquadFigures].X = 870;
    PS_CentreKickTaker(19);
    // While waiting he is turned towards the partner, ready for the pass.
    EXPECT_EQ(taker.Facing, DirectionTo(taker.X, taker.Y, partner.X, partner.Y));
    EXPECT_EQ(MatchState.MatchPhase, 0) << "the kick waits";
    // A kick that is taken sets the clock running, as the tests below check.
    EXPECT_EQ(MatchState.ClockRunning, 0);
}

// The pass goes 4 units in front of the partner towards the goal his side attacks: the large-Y goal
// for the OpeningSide, the small-Y one for the other.
TEST_F(PositioningTest, TheCentreKickPassGoesFourUnitsInFrontOfThePartner) {
    const PitchGeometryRecord& g = PitchGeometry;
    struct Case {
        const char* what;
        uint8_t opening;
        int16_t taker, partner, opponent;
        // Signed offset in Y from the partner to the pass target: +4 when the taker's side is the
        // OpeningSide, -4 when it is not.
        int ahead;
    };
    // The first two rows differ only in the opening side, which alone flips the direction. The
    // third shows that the rule follows the side and not the team: team B as the opening side also
    // passes towards larger Y.
    const Case cases[] = {
        {"team A, not the opening side", 1, 2, 3, 21, -4},
        {"team A, the opening side", 0, 2, 3, 21, 4},
        {"team B, the opening side", 1, 18, 19, 5, 4},
    };
    for (const Case& c : cases) {
        const int side = SideOf(c.taker);
        // Each kick changes the phase, the clock, the chasers and the taker, so they are all set
        // again before the next case.
        MatchState.MatchPhase = 11;
        MatchState.ClockRunning = 0;
        MatchState.OpeningSide = c.opening;
        MatchState.CentrePartner = c.partner;
        MatchState.CentreTaker = c.taker;
        MatchState.Chaser = {kNoChaser, kNoChaser};
        // The first slot of the other side names the opponent who becomes that side's chaser when
        // play starts; side ^ 1 swaps 0 and 1.
        MatchState.TeamSlots[static_cast<size_t>(side ^ 1)][0] = c.opponent;
        MatchPlayerRecord& partner = Current(c.partner, static_cast<int16_t>(g.CentreX - 80), g.HalfwayY);
        // The second case uses the same partner, whom the first left running to receive.
        partner.State = 92;
        MatchPlayerRecord& taker = Current(c.taker, g.CentreX, g.HalfwayY);
        taker.State = kStateCentreKickTaker;
        // A count this high lets the kick go in a single call, without the other players being
        // lined up.
        MatchState.CentreTakerSteps = 600;
        PS_CentreKickTaker(c.taker);
        EXPECT_EQ(MatchState.MatchPhase, 0) << c.what;
        EXPECT_EQ(MatchState.ClockRunning, 1) << c.what;
        EXPECT_EQ(MatchState.PassTargetX, partner.X) << c.what;
        EXPECT_EQ(MatchState.PassTargetY, partner.Y + c.ahead) << c.what;
        EXPECT_EQ(partner.State, kStateRunToReceive) << c.what;
        EXPECT_EQ(MatchState.Chaser[static_cast<size_t>(side)], c.partner) << c.what;
        EXPECT_EQ(MatchState.Chaser[static_cast<size_t>(side ^ 1)], c.opponent) << c.what;
        // The kick gives up the taker's role by writing 0, so 0 means no taker here, although it
        // is also a figure's number.
        EXPECT_EQ(MatchState.CentreTaker, 0) << c.what;
        EXPECT_EQ(MatchState.LastToucher, c.taker) << c.what;
    }
}

TEST_F(PositioningTest, WithNoPartnerTheTakerStartsPlayWithTheBallAtHisFeet) {
    const PitchGeometryRecord& g = PitchGeometry;
    MatchState.MatchPhase = 11;
    // -1 means that there is no partner, so there is nobody to pass to.
    MatchState.CentrePartner = -1;
    MatchState.CentreTaker = 2;
    MatchState.TeamSlots[1][0] = 21;
    MatchPlayerRecord& taker = Current(2, g.CentreX, g.HalfwayY);
    taker.State = kStateCentreKickTaker;
    MatchState.CentreTakerSteps = 600;
    PS_CentreKickTaker(2);
    EXPECT_EQ(MatchState.MatchPhase, 0);
    EXPECT_EQ(MatchState.ClockRunning, 1);
    // Instead of a pass, the taker keeps the ball and becomes his own side's chaser; the opponent
    // from the first slot still chases for the other side.
    EXPECT_EQ(taker.State, kStateBallAtFeet);
    EXPECT_EQ(taker.HasBall, 1);
    EXPECT_EQ(MatchState.Chaser[0], 2);
    EXPECT_EQ(MatchState.Chaser[1], 21);
}

TEST_F(PositioningTest, ACelebrationRunsBehindTheNearerGoalLineThenPlaysItsClip) {
    const PitchGeometryRecord& g = PitchGeometry;
    // Y 300 is nearer the small-Y goal, so he runs to a point 20 behind that line.
    MatchPlayerRecord& f = Current(9, 600, 300);
    f.State = kStateCelebrate;
    // StateAux selects the celebration; variant 2 runs to a point 160 left of the goal's middle.
    f.StateAux = 2;
    MatchState.CelebrationFigure = 9;
    MatchState.MatchPhase = 28;
    PS_Celebrate(9);
    EXPECT_EQ(f.Facing, DirectionTo(600, 300, g.CentreX - 160, g.GoalLineTopY - 20));
    EXPECT_EQ(f.Clip, 13);
    EXPECT_EQ(MatchState.CameraFigure, 9);
    // Placed on his target, he needs two more steps: the first only records the arrival in Kicked,
    // the second starts the celebration's own clip.
    Current(9, static_cast<int16_t>(g.CentreX - 160), static_cast<int16_t>(g.GoalLineTopY - 20));
    PS_Celebrate(9);
    EXPECT_EQ(f.Kicked, 1);
    PS_Celebrate(9);
    EXPECT_EQ(f.Clip, 106);
}

TEST_F(PositioningTest, TheCircleOfVariantFiveTurnsThreeUnitsAStep) {
    MatchPlayerRecord& f = Current(9, 600, 300);
    f.State = kStateCelebrate;
    f.StateAux = 5;
    // In this state Kicked means that he has reached his place, so the circle begins at once.
    f.Kicked = 1;
    // Three less than 1 is -2, which wraps to 254 on the circle of 256.
    f.DesiredFacing = 1;
    // A very long clip keeps its end from stopping the celebration during the test.
    TestClipFrames = 1000;
    PS_Celebrate(9);
    EXPECT_EQ(f.DesiredFacing, 254);
}

TEST_F(PositioningTest, TheCircleOfVariantFiveIsWholeInEightySixSteps) {
    MatchPlayerRecord& f = Current(9, 600, 300);
    f.State = kStateCelebrate;
    f.StateAux = 5;
    f.Kicked = 1;
    f.DesiredFacing = 40;
    TestClipFrames = 1000;
    int turned = 0;
    int16_t last = f.DesiredFacing;
    int steps = 0;
    // The limit of 200 ends the loop even if the facing stops changing.
    while (turned < 256 && steps < 200) {
        PS_Celebrate(9);
        ++steps;
        // The facing counts downwards, and the mask removes the wrap: from 1 to 254, (1 - 254 +
        // 256) & 255 is 3.
        const int by = (last - f.DesiredFacing + 256) & 255;
        EXPECT_EQ(by, 3) << "step " << steps;
        turned += by;
        last = f.DesiredFacing;
        EXPECT_EQ(f.State, kStateCelebrate);
    }
    EXPECT_EQ(steps, 86) << "the next whole number above 256 / 3";
    // 86 steps of 3 make 258, a full turn and 2 more, so he ends 2 below where he began.
    EXPECT_EQ(f.DesiredFacing, 40 - 2);
}

// The scorer's clip ending within 5 of the centre spot clears the replay hold; anywhere else he jogs
// on towards the spot and the hold stays for the restart's own limit; a team-mate's clip clears nothing.
TEST_F(PositioningTest, TheScorersClipEndingAtTheCentreSpotClearsTheReplayHold) {
    const PitchGeometryRecord& g = PitchGeometry;
    struct Case {
        const char* what;
        int figure;
        int16_t x, y;
        // The value of ReplayHold expected afterwards: 0 only for the scorer close enough to the
        // spot.
        int16_t hold;
        int16_t clip;
    };
    // Distance adds the axes again: 2 and 2 make 4, inside the limit of 5, while 6 is outside it.
    // The team-mate stands exactly on the spot, so only his not being the scorer keeps the hold.
    const Case cases[] = {
        {"the scorer 4 from the spot", 9, static_cast<int16_t>(g.CentreX + 2),
         static_cast<int16_t>(g.HalfwayY - 2), 0, 103},
        {"the scorer 6 from the spot", 9, static_cast<int16_t>(g.CentreX + 6), g.HalfwayY, 1, 12},
        {"a team-mate on the spot", 7, g.CentreX, g.HalfwayY, 1, 103},
    };
    // With ten frames in the clip, a figure at frame 9 finishes it on the very next step.
    TestClipFrames = 10;
    for (const Case& c : cases) {
        MatchPlayerRecord& f = Current(c.figure, c.x, c.y);
        f.State = kStateCelebrate;
        f.StateAux = 0;
        f.Frame = 9; // the clip's last step
        MatchState.CelebrationFigure = 9;
        // The first case clears the hold, so it is set again for each one.
        MatchState.ReplayHold = 1;
        PS_Celebrate(static_cast<int16_t>(c.figure));
        EXPECT_EQ(f.State, kStateStand) << c.what;
        EXPECT_EQ(MatchState.ReplayHold, c.hold) << c.what;
        EXPECT_EQ(f.Clip, c.clip) << c.what;
    }
    // Before the clip's end the hold stays, on the spot too.
    MatchPlayerRecord& f = Current(9, g.CentreX, g.HalfwayY);
    f.State = kStateCelebrate;
    f.StateAux = 1;
    // At frame 3 of ten the clip still has frames to play, so standing on the spot is not enough
    // by itself.
    f.Frame = 3;
    MatchState.ReplayHold = 1;
    PS_Celebrate(9);
    EXPECT_EQ(f.State, kStateCelebrate);
    EXPECT_EQ(MatchState.ReplayHold, 1);
}

TEST_F(PositioningTest, ATeamMateNearTheScorerJogsInThenJoins) {
    MatchState.CelebrationFigure = 9;
    Current(9, 600, 300);
    // From 150 away he jogs in and counts as moving; the second call below finds him 40 away, near
    // enough to join.
    MatchPlayerRecord& mate = Current(7, 600, 450); // 150 away
    mate.State = kStateJoinCelebration;
    PS_JoinCelebration(7);
    EXPECT_EQ(mate.Clip, 105);
    EXPECT_EQ(MatchState.PlayersMoving, 1);
    Current(7, 600, 340);
    // The draw picks which celebration he joins with, and it lands in StateAux.
    ScriptGameRandom(std::vector<int>{1});
    PS_JoinCelebration(7);
    EXPECT_EQ(mate.State, kStateCelebrate);
    EXPECT_EQ(mate.StateAux, 1);
}

// Three up after the goal: the scorer celebrates, and each of his 15 team-mates in figure order has a
// draw rand() % 3, made whether or not he can join; a 0 sends him to the celebration when he is on the
// pitch in a state below 15.
TEST_F(PositioningTest, LeadingByMoreThanOneEachTeamMateJoinsTheScorerOnADrawOfHisOwn) {
    const PitchGeometryRecord& g = PitchGeometry;
    MatchState.OpeningSide = 0;
    // Team A has two already, so the goal handled below makes it 3-0.
    MatchState.Goals = {2, 0};
    MatchState.MatchPhase = kPhaseGoal;
    MatchState.PhaseSteps = 0;
    MatchState.LastToucher = 9;
    MatchState.LastTeamToucher = {9, 20};
    MatchPlayer[kBallFigure].X = g.CentreX;
    // The ball is 20 behind the large-Y goal line, the goal that team A attacks as the opening
    // side.
    MatchPlayer[kBallFigure].Y = static_cast<int16_t>(g.GoalLineBottomY + 20);
    // The fixture's 92 is not below 15 and would keep everybody out, so the outfield starters are
    // set to standing first.
    for (int k = 1; k < kStartingPlayers; ++k) MatchPlayer[static_cast<size_t>(k)].State = kStateStand;
    // 14 and 15 sit on both sides of the limit: figures 3 and 6 both draw 0, but only figure 3 may
    // join.
    MatchPlayer[3].State = 14;
    MatchPlayer[6].State = 15;
    struct Mate {
        int figure;
        int draw;
        bool joins;
    };
    // Only the remainder by 3 counts, so draws of 3 and 6 let figures 1 and 8 join just as 0 does.
    // Figures 0, 6, 11 and 14 draw 0 and still stay out, and their draws are used up all the same,
    // which keeps the later figures matched to their own values.
    const Mate mates[] = {
        {0, 0, false}, // the keeper, held
        {1, 3, true},   {2, 1, false},  {3, 0, true},   {4, 2, false},  {5, 0, true}, {6, 0, false}, // busy
        {7, 4, false},  {8, 6, true},   {10, 0, true},  {11, 0, false}, // on the bench
        {12, 1, false}, {13, 2, false}, {14, 0, false}, {15, 5, false},
    };
    std::vector<int> draws;
    for (const Mate& mate : mates) draws.push_back(mate.draw);
    // One spare value at the end: if the scorer drew too, it would be gone and the count below
    // would be 0.
    draws.push_back(7);
    ScriptGameRandom(draws);
    RunMatchPhase();
    // The rest makes sense only if the goal was counted, so a failure here stops the test.
    ASSERT_EQ(MatchState.Goals[0], 3);
    EXPECT_EQ(ScriptedDrawsLeft(), 1) << "one draw for each team-mate, none for the scorer";
    EXPECT_EQ(MatchPlayer[9].State, kStateCelebrate);
    for (const Mate& mate : mates) {
        const MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(mate.figure)];
        EXPECT_EQ(f.State == kStateJoinCelebration, mate.joins) << "figure " << mate.figure;
    }
    EXPECT_EQ(MatchPlayer[20].State, 92) << "the other side does not celebrate";
}

TEST_F(PositioningTest, AShootOutPlayerBetweenTheMarginsStandsAsideOrReturns) {
    MatchPlayerRecord& f = Current(5, 600, 600);
    f.State = kStateShootOutReturn;
    // Position and state are the same in both halves of the test; the period alone decides whether
    // he stands aside or goes back to ordinary play.
    MatchState.Period = kShootOutPeriod;
    PS_ShootOutReturn(5);
    EXPECT_EQ(f.State, kStateStandAside);
    MatchState.Period = 1;
    f.State = kStateShootOutReturn;
    PS_ShootOutReturn(5);
    EXPECT_EQ(f.State, kStateStand);
}

TEST_F(PositioningTest, NearestByFormationTakesTheLaterOnATieAndNobodyIsMinusOne) {
    MatchState.CurrentTeam = 1;
    // The outfield players of team B are moved far from the point asked about, so that only the
    // two set up below can be near it.
    for (int k = 17; k < kPlayerFigures; ++k) {
        MatchPlayer[static_cast<size_t>(k)].FormationX = 100;
        MatchPlayer[static_cast<size_t>(k)].FormationY = 100;
    }
    MatchPlayer[18].State = kStateStand;
    MatchPlayer[18].FormationX = 800;
    MatchPlayer[18].FormationY = 1000;
    // A player in kStateResumeState can be chosen as well as a standing one.
    MatchPlayer[22].State = kStateResumeState;
    MatchPlayer[22].FormationX = 790;
    MatchPlayer[22].FormationY = 990;
    // Both are 5 + 5 = 10 from (795, 995), and an equal distance replaces the earlier find.
    EXPECT_EQ(NearestByFormation(795, 995), 22) << "the later of two at 10";
    MatchPlayer[22].State = kStateShoot;
    EXPECT_EQ(NearestByFormation(795, 995), 18);
    // The other figures are in state 92, which does not qualify either, so nobody is left. The
    // answer must then be -1, since 0 would name a real figure.
    MatchPlayer[18].State = kStateShoot;
    EXPECT_EQ(NearestByFormation(795, 995), -1) << "not team A's keeper";
}

TEST_F(PositioningTest, CrowdingLeavesAPlayerInsideTheAreasSideLines) {
    const PitchGeometryRecord& g = PitchGeometry;
    // Both players start 200 short of the set piece in Y; figure 3 ends at 1400, halfway to it.
    MatchState.SetPieceY = 1500;
    MatchPlayer[3].FormationX = static_cast<int16_t>(g.BoxLeftX + 150);
    MatchPlayer[3].FormationY = 1300;
    // Only 50 inside the right line, figure 4 is brought in to 150; figure 3 is already 150 inside
    // the left line and keeps his X.
    MatchPlayer[4].FormationX = static_cast<int16_t>(g.BoxRightX - 50);
    MatchPlayer[4].FormationY = 1300;
    CrowdTargets(2);
    EXPECT_EQ(MatchPlayer[3].FormationX, g.BoxLeftX + 150);
    EXPECT_EQ(MatchPlayer[3].FormationY, 1400);
    EXPECT_EQ(MatchPlayer[4].FormationX, g.BoxRightX - 150);
}

TEST_F(PositioningTest, AWallLeavingMoreRoomAtTheLeftPostSendsTheKickThere) {
    const PitchGeometryRecord& g = PitchGeometry;
    // A wall is made up of the players in kStateWall, here two of team B whose formation spots
    // mark its ends.
    for (int k : {20, 21}) MatchPlayer[static_cast<size_t>(k)].State = kStateWall;
    struct Case {
        const char* what;
        uint8_t team;
        // leftEnd and rightEnd are the X of the wall's two ends; aimX is where the kick should go.
        int16_t y, wallY, leftEnd, rightEnd, aimX;
    };
    // The room at a post is the gap between it and the nearer end of the wall. The larger gap
    // wins, equal gaps go to the right post, and a wall reaching past both posts leaves the
    // middle. The wall stands 160 from the kicker in each row, towards the goal he attacks.
    const Case cases[] = {
        {"towards the far goal, the wall at the right post", 0, 1700, 1860, 850, 860, g.PostLeftX},
        {"towards the far goal, the wall at the left post", 0, 1700, 1860, 700, 740, g.PostRightX},
        {"towards the near goal, the wall at the right post", 1, 464, 304, 850, 860, g.PostLeftX},
        {"towards the near goal, the wall at the left post", 1, 464, 304, 700, 740, g.PostRightX},
        {"equal room", 0, 1700, 1860, 776, 816, g.PostRightX},
        {"the wall covers both posts", 0, 1700, 1860, 600, 1000, g.CentreX},
    };
    // With side 0 as the opening side, team 0 kicks towards the large-Y goal and team 1 towards
    // the small-Y one.
    MatchState.OpeningSide = 0;
    for (const Case& c : cases) {
        MatchState.CurrentTeam = c.team;
        MatchState.CurrentX = g.CentreX;
        MatchState.CurrentY = c.y;
        MatchPlayer[20].FormationX = c.leftEnd;
        MatchPlayer[21].FormationX = c.rightEnd;
        MatchPlayer[20].FormationY = MatchPlayer[21].FormationY = c.wallY;
        AimPastWall();
        EXPECT_EQ(MatchState.AimX, c.aimX) << c.what;
        // The aim lies 5 beyond the goal line, so its sign changes with the goal attacked.
        EXPECT_EQ(MatchState.AimY, c.team == 0 ? g.GoalLineBottomY + 5 : g.GoalLineTopY - 5) << c.what;
    }
    // No wall: the middle of the goal, on the line the kicker's side attacks.
    for (int k : {20, 21}) MatchPlayer[static_cast<size_t>(k)].State = 92;
    for (uint8_t team : {0, 1}) {
        MatchState.CurrentTeam = team;
        // Writing -1 first keeps an aim left by an earlier case from passing the check.
        MatchState.AimX = MatchState.AimY = -1;
        AimPastWall();
        EXPECT_EQ(MatchState.AimX, g.CentreX) << int{team};
        EXPECT_EQ(MatchState.AimY, team == 0 ? g.GoalLineBottomY + 5 : g.GoalLineTopY - 5) << int{team};
    }
}

struct PassKindCase {
    int16_t kind;
    int16_t distance;
    int draw; // of the lofted kind
    // The expected upward speed: the distance, capped by kind, times the kind's factor, plus a
    // fixed part.
    int32_t vz;
    // The expected pace: ball speed for each unit between the ball and its target.
    int32_t k;
};

TEST_F(PositioningTest, EachPassKindHasItsCapRiseAndPace) {
    // Distances beyond a kind's cap count as the cap: 1500 becomes 1000 for kind 0, 960 becomes
    // 950 for kind 1 and 1300 becomes 1200 for kind 2. Kind 3 at 950 gives 950 x 140 + 16384 =
    // 149384. For kind 2 the draw chooses between two flights, a lower, faster one on 1 and a
    // higher, slower one on 0. Kind 0 also shows that the pace can depend on the distance.
    const PassKindCase cases[] = {
        {0, 600, 0, 600 * 120 + 0x4000, 1200},   {0, 1500, 0, 1000 * 120 + 0x4000, 400},
        {1, 960, 0, 950 * 200 + 0x4000, 400},    {3, 950, 0, 950 * 140 + 0x4000, 500},
        {2, 1300, 1, 1200 * 100 + 0xe000, 1160}, {2, 1300, 0, 1200 * 100 + 0x24000, 400},
    };
    MatchPlayer[kBallFigure].X = 800;
    // The ball is 10 short of the target in Y, so BallVelY is 10 times the pace, whatever
    // KickDistance says.
    MatchPlayer[kBallFigure].Y = 100;
    for (const PassKindCase& c : cases) {
        MatchState.KickDistance = c.distance;
        MatchState.PassTargetX = 800;
        MatchState.PassTargetY = 110;
        ScriptGameRandom(std::vector<int>{c.draw});
        KickPassOfKind(c.kind);
        EXPECT_EQ(MatchState.BallVelZ, c.vz) << c.kind << " over " << c.distance;
        EXPECT_EQ(MatchState.BallVelY, 10 * c.k) << c.kind << " over " << c.distance;
        // Only the lofted kind 2 uses the draw; the others must leave it in the script.
        EXPECT_EQ(ScriptedDrawsLeft(), c.kind == 2 ? 0 : 1);
    }
}

TEST_F(PositioningTest, APassStrikesTheBallAtItsContactFrameAndSendsTheReceiver) {
    MatchPlayerRecord& f = Current(5, 800, 1000);
    f.State = kStatePass;
    f.HasBall = 1;
    f.StateAux = 2;
    // The clip is longer than the contact frame at 55, so the kick comes well before its end.
    TestClipFrames = 100;
    MatchPlayer[kBallFigure].X = 800;
    MatchPlayer[kBallFigure].Y = 1004;
    MatchState.PassReceiver = 7;
    MatchState.PassTargetX = 800;
    MatchState.PassTargetY = 1400;
    ScriptGameRandom(std::vector<int>{1});
    // Each call shows one more frame, so 54 calls stop just short of the contact.
    for (int k = 0; k < 54; ++k) PS_Pass(5);
    EXPECT_EQ(f.Clip, 27) << "the lofted pass has its own clip";
    EXPECT_EQ(f.Kicked, 0) << "the lofted pass is struck at frame 55";
    PS_Pass(5);
    EXPECT_EQ(f.ShownFrame, 55);
    EXPECT_EQ(f.Kicked, 1);
    // 400 is the way from the passer at Y 1000 to the target at Y 1400.
    EXPECT_EQ(MatchState.KickDistance, 400);
    EXPECT_EQ(MatchPlayer[7].State, kStateRunToReceive);
    EXPECT_EQ(MatchPlayer[7].MoveY, 1400);
    EXPECT_EQ(MatchState.PassFrom, 5);
    EXPECT_EQ(MatchState.RecentKicker, 5);
    EXPECT_EQ(f.Stats.PassesMade, 1);
    EXPECT_EQ(f.TouchCooldown, 16);
    EXPECT_EQ(Reports.sounds.back(), SFX_PASS);
    // Kicked is now 1 and blocks a second strike, though the clip is still running.
    PS_Pass(5);
    EXPECT_EQ(f.Stats.PassesMade, 1) << "once";
}

// A lofted pass whose passer is tackled before the contact frame (41 of clip 29): the clip plays to its
// end, the ball is neither pulled back to his feet nor struck, and nobody is sent to receive it.
TEST_F(PositioningTest, ALoftedPassThatLosesTheBallBeforeItsContactFrameOnlyFinishesTheClip) {
    MatchPlayerRecord& f = Current(5, 800, 1000);
    f.State = kStatePassB;
    f.HasBall = 1;
    f.StateAux = 2;
    TestClipFrames = 60;
    MatchPlayer[kBallFigure].X = 800;
    MatchPlayer[kBallFigure].Y = 1004;
    MatchState.PassReceiver = 7;
    MatchState.PassTargetX = 800;
    MatchState.PassTargetY = 1400;
    MatchPlayer[7].State = kStateOpenPlay;
    for (int k = 0; k < 30; ++k) {
        // Placing him again before each step keeps him on the same spot throughout the clip.
        Current(5, 800, 1000);
        PS_PassB(5);
    }
    EXPECT_EQ(f.Clip, 29);
    EXPECT_EQ(f.ShownFrame, 30);
    // The tackle: the ball goes to an opponent and away from the passer's feet.
    f.HasBall = 0;
    MatchPlayer[20].HasBall = 1;
    MatchPlayer[kBallFigure].X = 900;
    MatchPlayer[kBallFigure].Y = 1100;
    // Odd velocities that no kick here would produce, so any write to them shows.
    MatchState.BallVelX = 1234;
    MatchState.BallVelY = -567;
    // A lofted strike draws for its flight, so two values still unused at the end show that none
    // took place.
    ScriptGameRandom(std::vector<int>{0, 0});
    int steps = 0;
    while (f.State == kStatePassB && steps < 100) {
        Current(5, 800, 1000);
        PS_PassB(5);
        ++steps;
    }
    // From shown frame 30, 29 calls reach frame 59 and one more ends the 60-frame clip.
    EXPECT_EQ(steps, 30) << "frames 31 .. 59, then the end of the clip";
    EXPECT_EQ(f.State, kStateRunToFormationSpot);
    EXPECT_EQ(f.Kicked, 0);
    EXPECT_EQ(f.Stats.PassesMade, 0);
    EXPECT_EQ(ScriptedDrawsLeft(), 2) << "no flight drawn";
    EXPECT_EQ(MatchState.BallVelX, 1234);
    EXPECT_EQ(MatchState.BallVelY, -567);
    // The ball stays at (900, 1100), not at the passer's feet, although his pass state went on for
    // 30 more steps.
    EXPECT_EQ(MatchPlayer[kBallFigure].X, 900);
    EXPECT_EQ(MatchPlayer[kBallFigure].Y, 1100);
    EXPECT_EQ(MatchPlayer[7].State, kStateOpenPlay);
}

TEST_F(PositioningTest, ThePlainPassStrikesAtFrameNineteenOfItsClipForEveryKindButTheLofted) {
    for (const int16_t kind : {int16_t{0}, int16_t{1}, int16_t{3}}) {
        MatchPlayerRecord& f = Current(5, 800, 1000);
        // The cleared record drops Kicked and the frame count from the previous kind; it also
        // wipes the position, so the figure has to be placed again before the pass.
        f = MatchPlayerRecord{};
        Current(5, 800, 1000);
        f.State = kStatePass;
        f.HasBall = 1;
        f.StateAux = kind;
        TestClipFrames = 100;
        MatchState.PassReceiver = 7;
        MatchState.PassTargetX = 800;
        MatchState.PassTargetY = 1400;
        // After 18 calls nothing is struck, and the next one is the contact.
        for (int k = 0; k < 18; ++k) PS_Pass(5);
        EXPECT_EQ(f.Clip, 26) << kind;
        EXPECT_EQ(f.Kicked, 0) << kind;
        PS_Pass(5);
        EXPECT_EQ(f.ShownFrame, 19) << kind;
        EXPECT_EQ(f.Kicked, 1) << kind;
    }
}

// Each back-heel over D = 400: the same rise, 400 x 200 + 0x4000, and its own pace, struck at its frame.
struct BackHeelCase {
    int16_t state;
    // The state's handler, called directly and not through the state table.
    void (*handler)(int16_t);
    int16_t clip;
    // The frame at which the ball is struck, equal to the number of calls needed from a fresh
    // record.
    int16_t contact;
    int32_t k;
};

TEST_F(PositioningTest, EachBackHeelOverFourHundredRisesAlikeAtItsOwnPace) {
    // At a distance of 400 the paces come to 1600, 1800 and 1700, while clip and contact frame
    // belong to each back-heel alone.
    const BackHeelCase cases[] = {
        {kStateBackheelPassC, PS_BackheelPassC, 32, 26, 2400 - 800},
        {kStateBackheelPassA, PS_BackheelPassA, 34, 36, 2600 - 800},
        {kStateBackheelPassB, PS_BackheelPassB, 33, 24, 2500 - 800},
    };
    for (const BackHeelCase& c : cases) {
        MatchPlayerRecord& f = Current(5, 800, 1000);
        f = MatchPlayerRecord{};
        Current(5, 800, 1000);
        f.State = c.state;
        f.HasBall = 1;
        TestClipFrames = 100;
        MatchPlayer[kBallFigure].X = 800;
        // The ball lies 4 behind him, on the side away from the target.
        MatchPlayer[kBallFigure].Y = 996;
        MatchState.PassReceiver = 7;
        MatchState.PassTargetX = 800;
        MatchState.PassTargetY = 1400;
        // The rise is the same for all three, so it is cleared to keep the previous case's value
        // from passing the check.
        MatchState.BallVelZ = 0;
        int steps = 0;
        // Counting calls until Kicked is set gives the contact frame; the limit of 100 ends the
        // loop if no strike comes.
        while (f.Kicked == 0 && steps < 100) {
            c.handler(5);
            ++steps;
        }
        EXPECT_EQ(steps, c.contact) << c.state;
        EXPECT_EQ(f.Clip, c.clip) << c.state;
        EXPECT_EQ(MatchState.KickDistance, 400) << c.state;
        EXPECT_EQ(MatchState.BallVelZ, 400 * 200 + 0x4000) << c.state;
        const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
        // The handler may have moved the ball, so the expected speed is worked out from where it
        // lies after the strike and not from the 996 set above.
        EXPECT_EQ(MatchState.BallVelY, (1400 - ball.Y) * c.k) << c.state;
        EXPECT_EQ(MatchState.BallVelX, (800 - ball.X) * c.k) << c.state;
        EXPECT_EQ(MatchPlayer[7].State, kStateRunToReceive) << c.state;
        // The receiver is put back to idle, so the next case has to send him off itself.
        MatchPlayer[7].State = 92;
    }
}

TEST_F(PositioningTest, ABackHeelWhileAKeeperHoldsTheBallIsNotPlayed) {
    MatchPlayerRecord& f = Current(5, 800, 1000);
    f.State = kStateBackheelPassA;
    f.HasBall = 1;
    // With the ball in a keeper's hands the pass is dropped on the first step, and he goes back to
    // his formation spot without a strike.
    MatchState.KeeperHolding = 1;
    PS_BackheelPassA(5);
    EXPECT_EQ(f.State, kStateRunToFormationSpot);
    EXPECT_EQ(f.Kicked, 0);
}

} // namespace
