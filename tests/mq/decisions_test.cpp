// The receiver searches and their lane tests, and the on-ball decisions' questions: whether to shoot,
// where, which way is clear, and the long ball; on a bare match state with scripted draws.
#include <gtest/gtest.h>

#include <vector>

#include "mq/sim/decisions.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/receivers.h"
#include "mqtest.h"
#include "platform/random.h"

namespace {

class DecisionsTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        ScriptGameRandom({});
        for (int side = 0; side < 2; ++side)
            for (int index = 0; index < kSquadFigures; ++index) {
                const int figure = FigureOf(side, index);
                MatchState.TeamSlots[static_cast<size_t>(side)][static_cast<size_t>(index)] =
                    static_cast<int16_t>(figure);
                MatchState.SlotFigure[static_cast<size_t>(side)][static_cast<size_t>(index)] =
                    static_cast<int16_t>(figure);
                MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
                f.OffPitch = index < kStartingPlayers ? 0 : 1;
                f.State = kStateOpenPlay;
                // Far away from everything unless a test places him.
                f.X = static_cast<int16_t>(side == 0 ? 200 : 1400);
                f.Y = 130;
                f.BallDistance = 5000;
            }
        MatchState.OpeningSide = 0;
        MatchState.CurrentTeam = 0;
        MatchState.OffsideLine = {2042, 2042};
    }
    void TearDown() override {
        ScriptGameRandom({});
        MatchStateTest::TearDown();
    }
    static MatchPlayerRecord& At(int figure, int16_t x, int16_t y, int16_t ballDistance) {
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
        f.X = x;
        f.Y = y;
        f.BallDistance = ballDistance;
        return f;
    }
    // The passer with the ball at his feet, team A attacking the far goal.
    static MatchPlayerRecord& Passer(int figure, int16_t x, int16_t y) {
        MatchPlayerRecord& f = At(figure, x, y, 0);
        MatchState.CurrentX = x;
        MatchState.CurrentY = y;
        MatchPlayer[kBallFigure].X = x;
        MatchPlayer[kBallFigure].Y = y;
        f.Vision = 100;
        return f;
    }
    static void Draws(std::vector<int> values) { ScriptGameRandom(values); }
};

TEST_F(DecisionsTest, AFedTeamMateWhoQualifiesIsChosenOverOneStraightAtGoal) {
    MatchPlayerRecord& p = Passer(5, 800, 1000);
    p.Feed = 7;
    At(6, 800, 1300, 300); // straight at goal
    At(7, 1100, 1100, 320);
    Draws({99, 99});
    EXPECT_EQ(FindReceiverShort(5), 7);
    EXPECT_EQ(ScriptedDrawsLeft(), 0) << "one offside draw a lane test";
    p.Feed = 0;
    Draws({99, 99});
    EXPECT_EQ(FindReceiverShort(5), 6);
}

TEST_F(DecisionsTest, AnOffsideReceiverIsRefusedOnlyWhenThePassersComposureDrawSucceeds) {
    MatchPlayerRecord& p = Passer(5, 800, 1000);
    p.Composure = 60;
    MatchPlayerRecord& r = At(6, 800, 1300, 300);
    r.OffsideMark = 1;
    Draws({10});
    EXPECT_EQ(LaneOpenShort(5, 6), -1);
    Draws({70});
    EXPECT_NE(LaneOpenShort(5, 6), -1) << "a poor draw: he may still pick him";
}

TEST_F(DecisionsTest, AnOpponentInTheLaneRefusesThePass) {
    Passer(5, 800, 1000);
    At(6, 800, 1300, 300);
    MatchPlayerRecord& o = At(20, 800, 1150, 150);
    o.BallDirection = 0; // he looks up the pitch at the ball: the ball sees him along 128
    Draws({99});
    EXPECT_EQ(LaneOpenNear(5, 6), -1);
    o.BallDirection = 64;
    Draws({99});
    EXPECT_EQ(LaneOpenNear(5, 6), DirectionTo(800, 1000, 800, 1300));
}

TEST_F(DecisionsTest, ACrossFromTheMiddleIsNoCrossAndCountsNothing) {
    MatchPlayerRecord& p = Passer(5, 800, 1900);
    p.Facing = 128;
    EXPECT_EQ(FindCrossReceiver(5), 0);
    EXPECT_EQ(p.Stats.CrossesTried, 0);
}

TEST_F(DecisionsTest, ACrossWithNobodyInRangeIsCountedAndGoesBlindNearTheLine) {
    MatchPlayerRecord& p = Passer(5, 1300, 1960);
    p.Facing = 192;
    p.Passing = 80;
    p.Intelligence = 50;
    Draws({});
    // Within 100 of the goal line: blind however good the roll.
    EXPECT_EQ(FindCrossReceiver(5), -1);
    EXPECT_EQ(p.Stats.CrossesTried, 1);
    EXPECT_EQ(p.Stats.CrossesBlind, 1);
    // Further out a good roll finds nobody, usefully.
    Passer(5, 1300, 1850);
    Draws({79});
    EXPECT_EQ(FindCrossReceiver(5), 0);
    EXPECT_EQ(p.Stats.UsefulCrosses, 1);
}

TEST_F(DecisionsTest, TheKeeperWithinTwentyYardsMeansAShotWithoutADraw) {
    Passer(5, 800, 1800);
    MatchPlayer[kSquadFigures].X = 800;
    MatchPlayer[kSquadFigures].Y = 2000;
    Draws({});
    EXPECT_EQ(ShotOnChance(5), 1);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
}

TEST_F(DecisionsTest, WithoutTheInstructionAShotNeedsItsDrawBelowTheChance) {
    MatchPlayerRecord& p = Passer(5, 800, 1500);
    p.Shooting = 90;
    MatchPlayer[kSquadFigures].X = 800;
    MatchPlayer[kSquadFigures].Y = 2040;
    // Straight at goal 542 out: t = 90 - 0 - 542 / 7 = 13.
    Draws({13});
    EXPECT_EQ(ShotOnChance(5), 1);
    Draws({14});
    EXPECT_EQ(ShotOnChance(5), 0);
}

TEST_F(DecisionsTest, APenaltyGoesToTheBiggerGapOrTheMiddle) {
    const PitchGeometryRecord& g = PitchGeometry;
    MatchPlayerRecord& p = Passer(5, g.CentreX, g.SpotBottomY);
    p.Composure = 80;
    MatchState.SetPieces1 = {70, 70};
    MatchPlayer[kSquadFigures].X = 760; // the keeper leaves more room at the right post
    MatchPlayer[kSquadFigures].Y = g.GoalLineBottomY;
    Draws({10, 0});
    ChooseShot(5, 2);
    EXPECT_EQ(MatchState.AimX, g.PostRightX - 10 - 30);
    EXPECT_EQ(MatchState.AimY, g.GoalLineBottomY + 5);
    EXPECT_EQ(ScriptedDrawsLeft(), 0) << "the unused draw is made";
    Draws({90, 30, 20});
    ChooseShot(5, 2);
    EXPECT_EQ(MatchState.AimX, g.CentreX - 30 + 20);
}

TEST_F(DecisionsTest, WithNobodyNearTheWayAheadIsClear) {
    MatchPlayerRecord& p = Passer(5, 800, 1000);
    p.Facing = 128;
    p.Dribble = 80;
    EXPECT_EQ(ClearestDirection(5, 128, 260), 128);
    // An opponent straight ahead: the first clear candidate to one side.
    MatchPlayerRecord& o = At(20, 800, 1100, 100);
    o.BallDirection = 0;
    o.Facing = 0;
    EXPECT_EQ(ClearestDirection(5, 128, 260), 48) << "128, 112, 144, ... 192 blocked, then 48";
    // Facing the touchline from on it: the way off the pitch is never clear.
    Passer(5, PitchGeometry.TouchLineLeftX, 1000);
    const int16_t c = ClearestDirection(5, 192, 260);
    EXPECT_NE(c, 192);
    EXPECT_NE(c, -1);
}

TEST_F(DecisionsTest, ALongBallWithNoFeedIsKickedLongAtTheGoalsMiddle) {
    MatchPlayerRecord& p = Passer(2, 800, 300);
    p.HasBall = 1;
    p.LongBall = 1;
    p.Speed = 120;
    p.Outlook = 0;
    Draws({5}); // no dive
    DecideOnBall(2);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    EXPECT_EQ(p.State, kStateShootStrong);
    EXPECT_EQ(p.Stats.Clearances, 1);
    EXPECT_EQ(p.StateAux, 1);
    // 1000 along the direction to the goal's middle (796, 2042), 129.
    EXPECT_EQ(AimAtGoal(2, 1, 0), 129);
    EXPECT_EQ(MatchState.AimX, 800 - 24);
    EXPECT_EQ(MatchState.AimY, 300 + 999);
}

TEST_F(DecisionsTest, WithoutTheBallHeRunsOn) {
    MatchPlayerRecord& p = Passer(2, 800, 300);
    p.HasBall = 0;
    p.TouchCooldown = 1;
    Draws({});
    DecideOnBall(2);
    EXPECT_EQ(p.Clip, 15);
    EXPECT_EQ(p.Frame, 31) << "a touch cooldown of 1 ends on frame 31";
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
}

} // namespace
