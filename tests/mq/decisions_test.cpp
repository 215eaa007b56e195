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
    EXPECT_EQ(FindCrossReceiver(5), kNoCross);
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
    EXPECT_EQ(FindCrossReceiver(5), kNoCross);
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

// With nobody near, the way to goal is free three times over and the choice's score is c / 2, where
// c = GoalDistance / 5 - 200 and never below 0: 60 at 1300, 0 at 900 and at 800. With Passing 70 the
// dribble-first branch dribbles while its draw and the score stay within 30, else a near team-mate
// straight ahead is given the ball.
struct OffsetCase {
    int16_t goalDistance;
    int dribbleDraw;
    bool passes;
};

TEST_F(DecisionsTest, TheOffsetOfTheGoalDistanceWeighsTheDribbleAgainstThePass) {
    const OffsetCase cases[] = {
        {1300, 0, false}, {1300, 1, true},  {900, 30, false},
        {900, 31, true},  {800, 30, false}, {800, 31, true},
    };
    for (const OffsetCase& c : cases) {
        const auto y = static_cast<int16_t>(PitchGeometry.GoalLineBottomY - c.goalDistance);
        MatchPlayerRecord& p = Passer(5, PitchGeometry.CentreX, y);
        p.HasBall = 1;
        p.State = kStateOpenPlay;
        p.Facing = 128;
        p.Speed = 50;
        p.Dribble = 50;
        p.Passing = 70;
        p.TouchCooldown = 0;
        p.Stats = {};
        MatchPlayerRecord& mate = At(7, PitchGeometry.CentreX, static_cast<int16_t>(y + 200), 200);
        mate.State = kStateOpenPlay;
        MatchState.PassReceiver = -1;
        // No dive, no shot, the dribble-first branch, its draw; then the dribble's key-run draw, or the
        // passing roll (30 below 70) and the lane's offside draw.
        Draws(c.passes ? std::vector<int>{5, 79, 0, c.dribbleDraw, 70, 99}
                       : std::vector<int>{5, 79, 0, c.dribbleDraw, 399});
        DecideOnBall(5);
        EXPECT_EQ(MatchState.GoalDistance, c.goalDistance);
        if (c.passes) {
            EXPECT_EQ(MatchState.PassReceiver, 7) << c.goalDistance << " " << c.dribbleDraw;
            EXPECT_NE(p.State, kStateSprintStart);
        } else {
            EXPECT_EQ(p.State, kStateSprintStart) << c.goalDistance << " " << c.dribbleDraw;
            EXPECT_EQ(p.Stats.ProgressiveRuns, 1);
            EXPECT_EQ(MatchState.PassReceiver, -1);
        }
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.goalDistance << " " << c.dribbleDraw;
        mate.State = 92;
        mate.BallDistance = 5000;
    }
}

// An opponent ten units straight ahead closes every direction ClearestDirection tries, and nobody is
// there to take a pass: a defender deeper than 100 yards from goal kicks long, anyone else dribbles on
// along his Facing, or stops the ball when 100 units ahead of it lies off the pitch.
struct NoWayCase {
    const char* what;
    int16_t x;
    int16_t goalDistance; // straight ahead: from the goal line, the distance itself from the middle
    int16_t facing;
    int16_t position;
    int16_t state; // after the decision
    bool pushed;   // the ball touched on along Facing
    int draws;     // made: the dive's, the shot's, then the dribble's two
};

TEST_F(DecisionsTest, WithNoWayClearTheDeepDefenderKicksLongAndTheRestDribbleOnOrStop) {
    const PitchGeometryRecord& g = PitchGeometry;
    const NoWayCase cases[] = {
        {"a defender 1700 from goal kicks long", g.CentreX, 1700, 100, 3, kStateShoot, false, 2},
        {"a defender 1600 from goal dribbles on", g.CentreX, 1600, 100, 3, kStateOpenPlay, true, 4},
        {"a midfielder 1700 from goal dribbles on", g.CentreX, 1700, 100, 6, kStateOpenPlay, true, 4},
        {"facing the touchline close to it he stops the ball", static_cast<int16_t>(g.TouchLineLeftX + 60),
         1300, 192, 6, kStateBallAtFeet, false, 2},
    };
    for (const NoWayCase& c : cases) {
        const auto y = static_cast<int16_t>(g.GoalLineBottomY - c.goalDistance);
        MatchPlayerRecord& p = Passer(5, c.x, y);
        p.HasBall = 1;
        p.State = kStateOpenPlay;
        p.Facing = c.facing;
        p.Speed = 20;
        p.Dribble = 0;
        p.Passing = 0;
        p.Position = c.position;
        p.TouchCooldown = 0;
        p.Kicked = 0;
        p.Stats = {};
        MatchState.BallVelX = MatchState.BallVelY = 0;
        MatchPlayerRecord& o = At(20, c.x, static_cast<int16_t>(y + 10), 10);
        o.BallDirection = 0; // he looks back at the ball
        o.Facing = 0;
        Draws({5, 79, 0, 0});
        DecideOnBall(5);
        EXPECT_EQ(ClearestDirection(5, 128, 260), -1) << c.what;
        EXPECT_EQ(4 - ScriptedDrawsLeft(), c.draws) << c.what;
        EXPECT_EQ(p.State, c.state) << c.what;
        if (c.x == g.CentreX) {
            EXPECT_EQ(MatchState.GoalDistance, c.goalDistance) << c.what;
        }
        EXPECT_EQ(p.Stats.Clearances, c.state == kStateShoot ? 1 : 0) << c.what;
        if (c.pushed) {
            PolarToXY(c.facing, 90, 256);
            EXPECT_EQ(MatchState.BallVelX, MatchState.VecSin * 4096) << c.what;
            EXPECT_EQ(MatchState.BallVelY, -MatchState.VecCos * 4096) << c.what;
            EXPECT_EQ(p.TouchCooldown, 16) << c.what;
        } else {
            EXPECT_EQ(MatchState.BallVelX, 0) << c.what;
            EXPECT_EQ(MatchState.BallVelY, 0) << c.what;
        }
        o.X = 1400;
        o.Y = 130;
        o.BallDistance = 5000;
    }
}

// A dribbler turned 112 or more away from the way to goal turns a single unit a step while his Agility
// roll fails, keeping the ball at his feet; when it holds he enters the about-turn. Below 112 there is no
// roll: the turn state of the angle.
struct TurnCase {
    int16_t facing;
    int agilityDraw; // -1: none made
    int16_t state;
    int16_t facingAfter;
};

TEST_F(DecisionsTest, ADribblerFacingFarAwayTurnsOneUnitAStepWhileHisAgilityRollFails) {
    const TurnCase cases[] = {
        {0, 49, kStateOpenPlay, 255},                                    // 100 - 49 = 51 > 50: the roll fails
        {16, 0, kStateOpenPlay, 17},                                     // a turn of exactly 112
        {0, 50, kStateTurnAbout, 0},                                     // 50 is not above 50
        {16, 50, kStateTurnAbout, 16}, {17, -1, kStateTurnRight135, 17}, // 111: no roll
    };
    for (const TurnCase& c : cases) {
        MatchPlayerRecord& p = Passer(5, PitchGeometry.CentreX, 1142);
        p.HasBall = 1;
        p.State = kStateOpenPlay;
        p.Facing = c.facing;
        p.Speed = 50;
        p.Dribble = 0;
        p.Passing = 0;
        p.Agility = 50;
        p.TouchCooldown = 0;
        p.Kicked = 0;
        std::vector<int> draws = {5, 79, 0, 0};
        if (c.agilityDraw >= 0) draws.push_back(c.agilityDraw);
        Draws(draws);
        DecideOnBall(5);
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.facing;
        EXPECT_EQ(p.State, c.state) << c.facing;
        EXPECT_EQ(p.Facing, c.facingAfter) << c.facing;
        if (c.state == kStateOpenPlay) {
            EXPECT_EQ(p.Kicked, 0) << "no touch: the ball kept 4 ahead of his feet";
            PolarToXY(p.Facing, 4, 256);
            EXPECT_EQ(MatchPlayer[kBallFigure].Y, p.Y - MatchState.VecCos) << c.facing;
        } else {
            EXPECT_EQ(p.DesiredFacing, 128) << c.facing;
        }
    }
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
