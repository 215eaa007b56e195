// Figure 0 playing outfield: the goalkeeper is the figure in the keeper's place, so a swap in the
// team-changes menu can put team A's figure 0 in another place. He is then a team-mate like any other,
// found by every receiver search (which answer -1 for nobody), headed to, thrown to and sent after the
// keeper's ball. On a bare match state with team A's figure 3 in goal and figure 0 in his place.
#include <gtest/gtest.h>

#include <vector>

#include "mq/sim/formation.h"
#include "mq/sim/headers.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/receivers.h"
#include "mqtest.h"
#include "platform/random.h"

namespace {

constexpr int16_t kHeld = 92; // PS_None
constexpr int16_t kPasser = 5;
constexpr int16_t kKeeper = 3;

MatchPlayerRecord& Fig(int figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

class FigureZeroTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        TestClipFrames = 120;
        ScriptGameRandom({});
        for (int side = 0; side < 2; ++side)
            for (int index = 0; index < kSquadFigures; ++index) {
                const auto figure = static_cast<int16_t>(FigureOf(side, index));
                MatchState.TeamSlots[static_cast<size_t>(side)][static_cast<size_t>(index)] = figure;
                MatchState.SlotFigure[static_cast<size_t>(side)][static_cast<size_t>(index)] = figure;
                MatchPlayerRecord& f = Fig(figure);
                f.OffPitch = index < kStartingPlayers ? 0 : 1;
                f.State = kHeld;
                f.Left = f.Right = 1;
                // Far away from everything, looking across the pitch.
                Put(figure, static_cast<int16_t>(side == 0 ? 200 : 1400), 130);
                f.BallDistance = 5000;
                f.BallDirection = 64;
            }
        // The swap: figure 3 keeps goal, figure 0 plays in his place.
        MatchState.SlotFigure[0][0] = kKeeper;
        MatchState.SlotFigure[0][kKeeper] = 0;
        // The passer nearest the ball, ranked first.
        MatchState.TeamSlots[0][0] = kPasser;
        MatchState.TeamSlots[0][kPasser] = 0;
        MatchState.OpeningSide = 0;
        MatchState.CurrentTeam = 0;
        MatchState.OffsideLine = {2042, 2042};
        MatchState.Chaser = {kNoChaser, kNoChaser};
        Fig(0).State = kStateOpenPlay;
    }
    void TearDown() override {
        ScriptGameRandom({});
        MatchStateTest::TearDown();
    }
    static void Put(int figure, int16_t x, int16_t y) {
        MatchPlayerRecord& f = Fig(figure);
        f.X = x;
        f.Y = y;
        f.X16 = x * kFixedOne;
        f.Y16 = y * kFixedOne;
    }
    // The passer on the ball at (x, y), team A attacking the far goal; the figure runs its states there.
    static MatchPlayerRecord& Passer(int16_t x, int16_t y) {
        MatchPlayerRecord& f = Fig(kPasser);
        Put(kPasser, x, y);
        f.BallDistance = 0;
        f.Vision = 100;
        f.Heading = 50;
        MatchState.CurrentX = x;
        MatchState.CurrentY = y;
        MatchState.CurrentX16 = f.X16;
        MatchState.CurrentY16 = f.Y16;
        Put(kBallFigure, x, y);
        return f;
    }
};

// Straight ahead of the passer towards the goal at each search's distance: found; gone off: nobody.
TEST_F(FigureZeroTest, EverySearchFindsHimAndNobodyIsMinusOne) {
    struct Case {
        const char* what;
        int16_t (*search)(int16_t);
        int16_t distance;
    };
    const Case cases[] = {
        {"short", FindReceiverShort, 300},
        {"medium", FindReceiverMedium, 700},
        {"long", FindReceiverLong, 1100},
        {"near", FindReceiverNear, 200},
        {"support", +[](int16_t passer) { return FindReceiverSupport(passer, 0); }, 200},
        {"far", FindReceiverFar, 1000},
        {"header", FindHeaderReceiver, 100},
        {"close", FindReceiverClose, 100},
    };
    ASSERT_EQ(GoalkeeperOf(0), kKeeper);
    ASSERT_FALSE(IsGoalkeeper(0));
    for (const Case& c : cases) {
        Passer(800, 300);
        MatchPlayerRecord& r = Fig(0);
        Put(0, 800, static_cast<int16_t>(300 + c.distance));
        r.BallDistance = c.distance;
        r.OffPitch = 0;
        MatchState.OffsideLine[1] = r.Y; // the far pass's man is level with the line
        ScriptGameRandom(std::vector<int>{99});
        EXPECT_EQ(c.search(kPasser), 0) << c.what;
        r.OffPitch = 1;
        ScriptGameRandom(std::vector<int>{99});
        EXPECT_EQ(c.search(kPasser), -1) << c.what;
    }
}

TEST_F(FigureZeroTest, ACrossFindsHimAndOneToNobodyIsNoCross) {
    MatchPlayerRecord& p = Passer(1300, 1850);
    p.Facing = 192;
    p.Passing = 80;
    p.Intelligence = 50;
    Put(0, 1000, 1900);
    Fig(0).BallDistance = 400;
    Fig(0).BallDirection = DirectionTo(1000, 1900, 1300, 1850); // he looks at the ball
    ScriptGameRandom(std::vector<int>{79});
    EXPECT_EQ(FindCrossReceiver(kPasser), 0);
    Fig(0).OffPitch = 1;
    ScriptGameRandom(std::vector<int>{79});
    EXPECT_EQ(FindCrossReceiver(kPasser), kNoCross) << "a good roll short of the line finds nobody";
}

TEST_F(FigureZeroTest, AHeaderAtGoalFarOutGoesToHim) {
    MatchPlayerRecord& h = Passer(500, 1000);
    h.Heading = 99;
    h.Facing = 64;
    SetPlayerState(kPasser, kStateHeaderAtGoal);
    h.StateAux = 100;
    h.MoveX = 500;
    h.MoveY = 1000;
    h.Frame = 48;
    MatchState.BallHeight = 12;
    Put(0, 700, 1000);
    Fig(0).BallDistance = 200;
    PS_HeaderAtGoal(kPasser);
    EXPECT_EQ(MatchState.HeaderReceiver, 0);
    ASSERT_EQ(h.Kicked, 1);
    EXPECT_EQ(Fig(0).State, kStateRunToReceive);
    EXPECT_EQ(MatchState.PassTargetX, 700);
}

// The throw-in's and the keeper's chosen receiver runs after the ball as the side's chaser.
TEST_F(FigureZeroTest, TheThrowInsAndTheKeepersReceiverChasesTheBall) {
    Passer(PitchGeometry.TouchLineLeftX, 900);
    MatchState.ThrowReceiver = 0;
    MatchState.ThrowPower = 40;
    MatchState.ThrowInX = PitchGeometry.TouchLineLeftX;
    MatchState.ThrowInY = 900;
    SetPlayerState(kPasser, kStateThrowInBackOff);
    RunPlayerState(kPasser);
    EXPECT_EQ(Fig(0).State, kStateOpenPlay);
    EXPECT_EQ(MatchState.Chaser[0], 0);
    EXPECT_EQ(MatchState.ChaserHoldSteps[0], 40);

    Fig(0).State = kHeld;
    MatchState.Chaser = {kNoChaser, kNoChaser};
    MatchState.ThrowReceiver = 0;
    Put(kKeeper, PitchGeometry.CentreX, 150);
    MatchState.CurrentX = Fig(kKeeper).X;
    MatchState.CurrentY = Fig(kKeeper).Y;
    SetPlayerState(kKeeper, kStateKeeperReleaseHigh);
    RunPlayerState(kKeeper);
    EXPECT_EQ(Fig(0).State, kStateOpenPlay);
    EXPECT_EQ(MatchState.Chaser[0], 0);
    EXPECT_EQ(MatchState.ThrowReceiver, -1);
}

// The centre kick's set-up names nobody as the throw's receiver: figure 0, named, kept his old target
// while the shapes moved on.
TEST_F(FigureZeroTest, AfterTheCentreKicksSetUpHeStillGetsHisShapesTarget) {
    MatchState.MatchPhase = kPhasePeriodStart;
    MatchState.PhaseSteps = 5;
    MatchState.ThrowReceiver = 7;
    RunMatchPhase();
    EXPECT_EQ(MatchState.ThrowReceiver, -1);
    Fig(0).FormationX = -999;
    FormationTargets();
    EXPECT_NE(Fig(0).FormationX, -999);
}

} // namespace
