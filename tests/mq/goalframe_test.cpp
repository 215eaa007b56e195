// The ball's boundary check: the goal and where it is given, posts and crossbar with their rebounds and
// the pause after them, the nets from inside and from outside, the ball out of play (throw-in, goal
// kick, corner, the near miss), the end of a shoot-out kick, and the boards and the stand.
#include <gtest/gtest.h>

#include <vector>

#include "mq/sim/goalframe.h"
#include "mq/sim/phases.h"
#include "mqtest.h"

namespace {

// Puts the ball on one cell with a given height and velocity, runs a single CheckBallBounds and
// compares what that wrote: phase, out state, velocity, swept position, and the sounds and
// highlights logged in Reports. Most tests walk a table of cases. MatchState and Reports live on
// between cases, so the loops first put back fields that an earlier case changed and the next one
// depends on. The top goal lies at small Y, so a negative Y velocity goes into it and a positive
// one into the bottom goal.
class GoalFrameTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        MatchState.MatchPhase = kPhaseOpenPlay;
        // Figure 20 belongs to side 1, which attacks the top goal when OpeningSide is 0, so a ball
        // wide over that line gives a goal kick unless a test names another toucher.
        MatchState.LastToucher = 20;
    }
    // The cell (x, y) at height h checked with the ball's velocity.
    static void Check(int x, int y, int16_t h, int32_t vx = 0, int32_t vy = 0, int32_t vz = 0) {
        MatchStateRecord& m = MatchState;
        m.SweepX = static_cast<int16_t>(x);
        m.SweepY = static_cast<int16_t>(y);
        m.BallHeight = h;
        m.BallVelX = vx;
        m.BallVelY = vy;
        m.BallVelZ = vz;
        // Cleared so that a test reads just the rebounds of its own check. Phase, out state and
        // pauses are not set here and carry over from one Check to the next.
        m.SweepHits = 0;
        CheckBallBounds();
    }
};

const PitchGeometryRecord& G() {
    return PitchGeometry;
}

TEST_F(GoalFrameTest, TheGoalIsGivenThreeUnitsBehindTheLineUnderTheBar) {
    const int T = G().GoalLineTopY;
    const int B = G().GoalLineBottomY;
    struct Case {
        const char* what;
        int x, y;
        int16_t h, phase;
        int16_t keeperHolding;
        bool goal;
    };
    // No velocity is passed, so cell, height and state alone decide. The limits come in pairs: T -
    // 2 is no goal and T - 3 is one, height 13 is none and 12 is one. The post's column counts ten
    // units behind the line, but PostLeftX - 4, one unit beyond the post's outermost, does not.
    const Case cases[] = {
        {"on the line", G().CentreX, T, 5, 0, 0, false},
        {"one behind", G().CentreX, T - 1, 5, 0, 0, false},
        {"two behind", G().CentreX, T - 2, 5, 0, 0, false},
        {"three behind", G().CentreX, T - 3, 5, 0, 0, true},
        {"three behind, at the bar's height", G().CentreX, T - 3, 13, 0, 0, false},
        {"three behind, just under the bar", G().CentreX, T - 3, 12, 0, 0, true},
        {"the other goal", G().CentreX, B + 3, 0, 0, 0, true},
        {"during a stoppage", G().CentreX, T - 3, 5, 3, 0, false},
        {"the keeper holds it", G().CentreX, T - 3, 5, 0, 1, false},
        {"behind the line in the left post's column", G().PostLeftX, T - 10, 5, 0, 0, true},
        {"wide of the goal box", G().PostLeftX - 4, T - 10, 5, 0, 0, false},
    };
    for (const Case& c : cases) {
        MatchState.MatchPhase = c.phase;
        MatchState.BallOutState = kBallInPlay;
        MatchState.KeeperHolding = c.keeperHolding;
        Reports.highlightTypes.clear();
        Check(c.x, c.y, c.h);
        EXPECT_EQ(MatchState.BallOutState == kBallInNet, c.goal) << c.what;
        if (c.goal) {
            EXPECT_EQ(MatchState.MatchPhase, kPhaseGoal) << c.what;
            EXPECT_EQ(MatchState.ClockGrace, 100);
            EXPECT_EQ(Reports.highlightTypes, (std::vector<int16_t>{HL_GOAL})) << c.what;
        }
    }
}

// Entries 1 .. 6 by the post's region, 7 .. 13 by the bar's height; ball (vx, vy, vz) = (1000, -8000, 500)
// going into the top goal, (1000, 8000, 500) into the bottom one.
TEST_F(GoalFrameTest, PostsAndBarReboundByTheirTable) {
    const int L = G().PostLeftX;
    const int R = G().PostRightX;
    const int T = G().GoalLineTopY;
    const int B = G().GoalLineBottomY;
    struct Case {
        const char* what;
        int x, y;
        int16_t h;
        // For the bar, vy is cut to a quarter at heights 13, 14, 18 and 19, to a third at 15 and
        // 17 (8000 / 3 is 2666 in whole numbers) and to a half at 16. Its sign follows the side of
        // the line, not the travel: -8000 becomes 2000 in front of the top line and -2000 behind
        // it. vz turns at 13 to 15 and is halved at 15 and 17.
        int32_t vy, vxAfter, vyAfter, vzAfter;
    };
    // For the posts, the innermost and second outermost units turn and halve vx (1000 to -500) and
    // leave vy; the three between turn and halve vy (-8000 to 4000). The outermost swaps the two:
    // at the top goal vx takes vy and vy takes -vx, giving (-8000, -1000); at the bottom vx takes
    // -vy and vy takes vx, giving (-8000, 1000).
    const Case cases[] = {
        {"left post, innermost unit", L + 2, T, 5, -8000, -500, -8000, 500},
        {"left post, second unit", L + 1, T, 5, -8000, 1000, 4000, 500},
        {"left post, middle", L, T + 1, 5, -8000, 1000, 4000, 500},
        {"left post, fourth unit", L - 1, T - 2, 5, -8000, 1000, 4000, 500},
        {"left post, second outermost", L - 2, T, 5, -8000, -500, -8000, 500},
        {"left post, outermost: a quarter turn", L - 3, T, 5, -8000, -8000, -1000, 500},
        {"right post, innermost", R - 2, T, 5, -8000, -500, -8000, 500},
        {"right post, outermost", R + 3, T, 5, -8000, -8000, -1000, 500},
        {"bottom goal, outermost: the other quarter turn", L - 3, B, 5, 8000, -8000, 1000, 500},
        {"bar 13, in front", G().CentreX, T + 1, 13, -8000, 1000, 2000, -500},
        {"bar 14, in front", G().CentreX, T + 1, 14, -8000, 1000, 2000, -500},
        {"bar 15", G().CentreX, T + 1, 15, -8000, 1000, 2666, -250},
        {"bar 16, the middle", G().CentreX, T + 1, 16, -8000, 1000, 4000, 500},
        {"bar 17", G().CentreX, T + 1, 17, -8000, 1000, 2666, 250},
        {"bar 18", G().CentreX, T + 1, 18, -8000, 1000, 2000, 500},
        {"bar 19, the top", G().CentreX, T + 1, 19, -8000, 1000, 2000, 500},
        {"bar 13, behind the line: into the goal", G().CentreX, T - 5, 13, -8000, 1000, -2000, -500},
        {"bar 13, bottom goal in front", G().CentreX, B - 1, 13, 8000, 1000, -2000, -500},
    };
    for (const Case& c : cases) {
        Reports = ReportLog{};
        // Each case starts this pause with its rebound, and a running pause lets the ball through
        // the frame, so without the reset the second row would see no rebound.
        MatchState.WoodworkPause = 0;
        MatchState.BallOutState = kBallInPlay;
        // A stoppage: the frame plays its part, and nothing goes out or in.
        MatchState.MatchPhase = kPhaseCorner;
        Check(c.x, c.y, c.h, 1000, c.vy, 500);
        EXPECT_EQ(MatchState.BallVelX, c.vxAfter) << c.what;
        EXPECT_EQ(MatchState.BallVelY, c.vyAfter) << c.what;
        EXPECT_EQ(MatchState.BallVelZ, c.vzAfter) << c.what;
        EXPECT_GE(MatchState.SweepHits, 1) << c.what;
        EXPECT_EQ(MatchState.WoodworkPause, kWoodworkPauseSteps) << c.what;
        EXPECT_EQ(Reports.sounds, (std::vector<int16_t>{SFX_GOALFRAME})) << c.what;
        EXPECT_EQ(Reports.highlightTypes, (std::vector<int16_t>{HL_CHANCE})) << c.what;
        EXPECT_EQ(MatchState.BallOutState, kBallInPlay) << c.what;
    }
}

// Behind the line the bar band is the goal's roof: a ball dropping on it from outside is a chance, a
// ball already in the net that rises to it rebounds as from the bar but is none (it would cancel the
// goal's replay).
TEST_F(GoalFrameTest, OnlyABallNotYetInTheNetIsAChanceAtTheBar) {
    const int T = G().GoalLineTopY;
    struct Case {
        const char* what;
        int16_t outState;
        int16_t phase;
        bool chance;
    };
    const Case cases[] = {
        {"in play, onto the roof", kBallInPlay, kPhaseCorner, true},
        {"in the net after the goal", kBallInNet, kPhaseGoal, false},
    };
    for (const Case& c : cases) {
        Reports = ReportLog{};
        MatchState.WoodworkPause = 0;
        MatchState.BallOutState = c.outState;
        MatchState.MatchPhase = c.phase;
        // Both rows meet the same roof with the same velocity: behind the line vy keeps its
        // direction and drops to a quarter, -800 to -200. Just the highlight differs.
        Check(G().CentreX, T - 10, 14, 0, -800, 0);
        EXPECT_EQ(MatchState.BallVelY, -200) << c.what << ": the bar's underside";
        EXPECT_EQ(MatchState.WoodworkPause, kWoodworkPauseSteps) << c.what;
        EXPECT_EQ(Reports.sounds, (std::vector<int16_t>{SFX_GOALFRAME})) << c.what;
        EXPECT_EQ(Reports.highlightTypes == std::vector<int16_t>{HL_CHANCE}, c.chance) << c.what;
        EXPECT_EQ(Reports.highlightTypes.empty(), !c.chance) << c.what;
    }
}

TEST_F(GoalFrameTest, WithinThePauseTheWoodworkLetsTheBallThrough) {
    const int L = G().PostLeftX;
    const int T = G().GoalLineTopY;
    MatchState.WoodworkPause = 150;
    Check(L, T, 5, 1000, -8000, 0);
    EXPECT_EQ(MatchState.SweepHits, 0);
    EXPECT_EQ(MatchState.BallVelY, -8000);
    EXPECT_TRUE(Reports.sounds.empty());
    Check(G().CentreX, T + 1, 15, 1000, -8000, 0);
    EXPECT_EQ(MatchState.SweepHits, 0) << "the bar too";
    // The pause switches off the rebound, not the goal check: three units behind the line and
    // below the bar is still a goal cell.
    Check(L, T - 3, 5, 1000, -8000, 0);
    EXPECT_EQ(MatchState.MatchPhase, kPhaseGoal) << "through the post and in";
}

TEST_F(GoalFrameTest, TheNetsHoldABallInTheGoalAndTheBackNearlyStopsIt) {
    const int L = G().PostLeftX;
    const int R = G().PostRightX;
    const int T = G().GoalLineTopY;
    struct Case {
        const char* what;
        int16_t outState;
        int x, y;
        int16_t h;
        int32_t vx, vy, vz;
        // Rows in play keep the ball's position and change its velocity alone. In the net or out
        // of play the ball is also set onto the net: X to L + 3 or R - 3 from inside and L - 3
        // from outside, Y to T - 35, height to 19.
        int xAfter, yAfter;
        int16_t hAfter;
        int32_t vxAfter, vyAfter, vzAfter;
    };
    // A side net returns a quarter of vx with its sign turned, even for a ball already leaving
    // that side (4000 to -1000). The deep net cuts to a thirty-second as well: vy -800 goes to
    // -200 and then to -(200 / 32), which is -6 in whole numbers. In play, the back turns -6400
    // into 200 and the roof returns half, -3000 to 1500.
    const Case cases[] = {
        {"in the net, through the left side", kBallInNet, L + 1, T - 10, 5, -4000, -800, 0, L + 3, T - 10, 5,
         1000, -800, 0},
        {"in the net, deep at the right side", kBallInNet, R, T - 25, 5, 4000, -800, 0, R - 3, T - 25, 5,
         -1000, -(200 / 32), 0},
        {"in the net, moving away from the side: turned back too", kBallInNet, L + 1, T - 10, 5, 4000, 0, 0,
         L + 3, T - 10, 5, -1000, 0, 0},
        {"in the net, through the back, then the deep net", kBallInNet, G().CentreX, T - 40, 5, 800, -4000, 0,
         G().CentreX, T - 35, 5, -200, -(1000 / 32), 0},
        {"in the net, over the roof", kBallInNet, G().CentreX, T - 10, 25, 0, -800, 3000, G().CentreX, T - 10,
         19, 0, -800, 0},
        {"in play, the back of the net", kBallInPlay, G().CentreX, T - 21, 5, 0, -6400, 0, G().CentreX,
         T - 21, 5, 0, 200, 0},
        {"in play, dropping on the roof", kBallInPlay, G().CentreX, T - 10, 19, 0, 0, -3000, G().CentreX,
         T - 10, 19, 0, 0, 1500},
        {"in play, the outside of the side net", kBallInPlay, L - 2, T - 10, 5, 4000, 0, 0, L - 2, T - 10, 5,
         -1000, 0, 0},
        {"out of play, into the side net from outside", kBallOutOfPlay, L - 1, T - 10, 5, 4000, 0, 0, L - 3,
         T - 10, 5, -1000, 0, 0},
        {"out of play, into the goal from behind", kBallOutOfPlay, G().CentreX, T - 30, 5, 0, 4000, 0,
         G().CentreX, T - 35, 5, 0, -(4000 / 32), 0},
        {"out of play, onto the roof", kBallOutOfPlay, G().CentreX, T - 30, 15, 0, 4000, 0, G().CentreX,
         T - 30, 19, 0, 4000, 0},
    };
    for (const Case& c : cases) {
        MatchState.BallOutState = c.outState;
        MatchState.MatchPhase = c.outState == kBallInPlay ? kPhaseGoal : kPhaseCorner; // no new goal
        // A running pause keeps posts and bar out of the results, since roof cells at heights 15
        // and 19 lie in the bar's band of 13 to 19. The nets act all the same.
        MatchState.WoodworkPause = 200;
        Check(c.x, c.y, c.h, c.vx, c.vy, c.vz);
        EXPECT_EQ(MatchState.SweepX, c.xAfter) << c.what;
        EXPECT_EQ(MatchState.SweepY, c.yAfter) << c.what;
        EXPECT_EQ(MatchState.BallHeight, c.hAfter) << c.what;
        EXPECT_EQ(MatchState.BallVelX, c.vxAfter) << c.what;
        EXPECT_EQ(MatchState.BallVelY, c.vyAfter) << c.what;
        EXPECT_EQ(MatchState.BallVelZ, c.vzAfter) << c.what;
    }
}

TEST_F(GoalFrameTest, OverTheLinesByTheLastToucher) {
    const int T = G().GoalLineTopY;
    const int B = G().GoalLineBottomY;
    struct Case {
        const char* what;
        uint8_t openingSide;
        int x, y;
        int16_t lastToucher;
        int16_t phase;
        uint8_t possession;
    };
    // OpeningSide says who defends a line, and that decides between goal kick and corner: figure
    // 20 over the top line gives a goal kick with 0 and a corner with 1, when its own side defends
    // there. Possession does not depend on it: in each row it goes to the side that did not touch
    // the ball last.
    const Case cases[] = {
        {"over the top line, attacker last", 0, 400, T - 3, 20, kPhaseGoalKick, 0},
        {"over the top line, defender last", 0, 400, T - 3, 5, kPhaseCorner, 1},
        {"over the bottom line, attacker last", 0, 1200, B + 3, 5, kPhaseGoalKick, 1},
        {"over the bottom line, defender last", 0, 1200, B + 3, 20, kPhaseCorner, 0},
        {"second half, over the top line, side 1 defending", 1, 400, T - 3, 20, kPhaseCorner, 0},
        {"across the corner: the goal line, not the touchline", 0, G().TouchLineLeftX - 5, T - 3, 5,
         kPhaseCorner, 1},
    };
    for (const Case& c : cases) {
        MatchState.MatchPhase = kPhaseOpenPlay;
        MatchState.BallOutState = kBallInPlay;
        MatchState.OpeningSide = c.openingSide;
        MatchState.LastToucher = c.lastToucher;
        // A marker: a goal kick wipes it to -1, a corner leaves the 7.
        MatchState.ShotFrom = 7;
        MatchState.KeeperHolding = 0;
        Check(c.x, c.y, 2);
        EXPECT_EQ(MatchState.MatchPhase, c.phase) << c.what;
        EXPECT_EQ(MatchState.Possession, c.possession) << c.what;
        EXPECT_EQ(MatchState.BallOutState, kBallOutOfPlay) << c.what;
        EXPECT_EQ(MatchState.ClockGrace, 100) << c.what;
        if (c.phase == kPhaseGoalKick) {
            EXPECT_EQ(MatchState.GoalKickSpotX, c.x) << c.what;
            EXPECT_EQ(MatchState.GoalKickSpotY, c.y) << c.what;
            EXPECT_EQ(MatchState.ShotFrom, -1) << c.what;
        } else {
            EXPECT_EQ(MatchState.CornerSpotX, c.x) << c.what;
            EXPECT_EQ(MatchState.CornerSpotY, c.y) << c.what;
            EXPECT_EQ(MatchState.ShotFrom, 7) << c.what;
        }
    }
}

TEST_F(GoalFrameTest, AThrowInIsTakenOnTheLineWithinThePitchsLength) {
    const int T = G().GoalLineTopY;
    const int B = G().GoalLineBottomY;
    struct Case {
        int x, y, ballX;
        int16_t throwX, throwY;
        int linesman;
        int16_t flag;
    };
    // The throw is put on the touchline itself with its Y inside the pitch: T - 1 becomes T + 1
    // and B + 1 becomes B - 1. One unit behind the goal line is thus still a throw-in, while three
    // units, checked after the loop, is a goal kick.
    const Case cases[] = {
        {G().TouchLineLeftX - 1, 500, 157, G().TouchLineLeftX, 500, kLinesmanA, 12},
        {G().TouchLineRightX + 1, 1700, 1435, G().TouchLineRightX, 1700, kLinesmanB, 13},
        {G().TouchLineLeftX - 1, T - 1, 157, G().TouchLineLeftX, static_cast<int16_t>(T + 1), kLinesmanA, 12},
        {G().TouchLineRightX + 1, B + 1, 1435, G().TouchLineRightX, static_cast<int16_t>(B - 1), kLinesmanB,
         13},
    };
    for (const Case& c : cases) {
        MatchState.MatchPhase = kPhaseOpenPlay;
        // Both linesmen start from another state, so a 12 or 13 found afterwards was set by this
        // check: A for the left touchline, B for the right.
        MatchPlayer[kLinesmanA].State = MatchPlayer[kLinesmanB].State = 2;
        MatchPlayer[kBallFigure].X = static_cast<int16_t>(c.ballX);
        MatchState.LastToucher = 20;
        Check(c.x, c.y, 2);
        EXPECT_EQ(MatchState.MatchPhase, kPhaseThrowIn);
        EXPECT_EQ(MatchState.ThrowInX, c.throwX);
        EXPECT_EQ(MatchState.ThrowInY, c.throwY);
        EXPECT_EQ(MatchPlayer[static_cast<size_t>(c.linesman)].State, c.flag);
        EXPECT_EQ(MatchState.Possession, 0) << "the side that did not touch it last";
        EXPECT_EQ(MatchState.OutToucher, 20);
        EXPECT_EQ(MatchState.BallOutState, kBallOutOfPlay);
    }
    // At Y 119 the ball is over the goal line, not the touchline.
    MatchState.MatchPhase = kPhaseOpenPlay;
    MatchState.BallOutState = kBallInPlay;
    Check(G().TouchLineLeftX - 1, T - 3, 2);
    EXPECT_EQ(MatchState.MatchPhase, kPhaseGoalKick);
    // In a stoppage nothing goes out.
    MatchState.MatchPhase = kPhaseCorner;
    MatchState.ThrowInY = 0;
    Check(G().TouchLineLeftX - 1, 700, 2);
    EXPECT_EQ(MatchState.MatchPhase, kPhaseCorner);
    EXPECT_EQ(MatchState.ThrowInY, 0);
}

TEST_F(GoalFrameTest, ANearMissIsHeardBeforeTheGoalKick) {
    const int T = G().GoalLineTopY;
    struct Case {
        int x;
        int16_t h;
        bool nearMiss;
    };
    // The cases bracket the limits: 59 units wide of the post is near and 60 is not, height 35 is
    // near and 36 is not. All four are goal kicks, so sound and highlight alone tell them apart.
    for (const Case& c : {Case{G().PostLeftX - 30, 20, true}, Case{G().PostRightX + 59, 35, true},
                          Case{G().PostLeftX - 60, 5, false}, Case{G().PostRightX + 30, 36, false}}) {
        Reports = ReportLog{};
        MatchState.MatchPhase = kPhaseOpenPlay;
        MatchState.BallOutState = kBallInPlay;
        Check(c.x, T - 3, c.h);
        EXPECT_EQ(MatchState.MatchPhase, kPhaseGoalKick) << c.x;
        EXPECT_EQ(Reports.sounds == std::vector<int16_t>{SFX_NEAR_MISS}, c.nearMiss) << c.x;
        EXPECT_EQ(Reports.highlightTypes == std::vector<int16_t>{HL_CHANCE}, c.nearMiss) << c.x;
    }
}

TEST_F(GoalFrameTest, AShootOutKickEndsWhenItComesBackStopsOrGoesWide) {
    const int T = G().GoalLineTopY;
    struct Case {
        const char* what;
        int16_t phaseBefore;
        int x, y;
        int32_t vy;
        uint8_t speed;
        int16_t keeperTouch, ballY, phase;
    };
    // Every kick goes towards the small-Y goal; in flight the phase is open play.
    const Case cases[] = {
        {"still going in", kPhaseOpenPlay, G().CentreX, 400, -9000, 3, 0, 400, kPhaseOpenPlay},
        {"saved and coming back", kPhaseOpenPlay, G().CentreX, 300, 9000, 3, 0, 300, kPhaseShootOut},
        {"tipped and still", kPhaseOpenPlay, G().CentreX, 300, 0, 1, 25, 300, kPhaseShootOut},
        {"at rest in the field", kPhaseOpenPlay, G().CentreX, 300, 0, 0, 0, 300, kPhaseShootOut},
        {"wide", kPhaseOpenPlay, 400, T - 3, -9000, 3, 0, static_cast<int16_t>(T - 2), kPhaseShootOut},
        {"not struck yet", kPhasePenaltyKick, G().CentreX, 300, 9000, 3, 0, 300, kPhasePenaltyKick},
    };
    for (const Case& c : cases) {
        MatchState.Period = kShootOutPeriod;
        MatchState.MatchPhase = c.phaseBefore;
        MatchState.BallOutState = kBallInPlay;
        // In these rows a kick ends by a vy that points back to the field, by speed 0, by a still
        // ball after the keeper's touch, or by passing the line. The last row has the returning vy
        // too, but its phase is still the penalty kick, so it goes on.
        MatchState.BallSpeed = c.speed;
        MatchState.KeeperTouchPause = c.keeperTouch;
        MatchPlayer[kBallFigure].Y = c.ballY;
        Check(c.x, c.y, 2, 0, c.vy);
        EXPECT_EQ(MatchState.MatchPhase, c.phase) << c.what;
        // Even the wide kick stays in play: the same cell in open play of a normal period gives a
        // goal kick or corner, which a shoot-out does not.
        EXPECT_EQ(MatchState.BallOutState, kBallInPlay) << c.what;
    }
    // Scored: the kicking side's count, the crowd and the pause.
    Reports = ReportLog{};
    // Period is still kShootOutPeriod from the loop. With OpeningSide 0 the top goal is side 0's,
    // so the goal counts for side 1.
    MatchState.MatchPhase = kPhaseOpenPlay;
    MatchState.OpeningSide = 0;
    MatchState.BallSpeed = 3;
    Check(G().CentreX, T - 3, 2, 0, -9000);
    EXPECT_EQ(MatchState.ShootOutGoals[1], 1);
    EXPECT_EQ(MatchState.ShootOutPause, 100);
    EXPECT_EQ(Reports.sounds, (std::vector<int16_t>{SFX_GOAL_LEVEL}));
}

TEST_F(GoalFrameTest, TheBoardsStopALowBallAndTheStandAnyBall) {
    struct Case {
        const char* what;
        int x, y;
        int16_t h;
        int32_t vx, vy, vz;
        int32_t vxAfter, vyAfter, vzAfter;
    };
    // The velocity into the wall comes back as a sixth, turned, and that new value is added to vz:
    // 60000 gives -10000, and a vz of 500 becomes -9500. At small X or Y the added value is
    // positive, so the ball gains height. The boards stop a ball at height 7 and let one at 8
    // pass, while the stand still stops it at 30 and 40.
    const Case cases[] = {
        {"the stand at large Y", 800, 2490, 30, 0, 60000, 0, 0, -10000, -10000},
        {"the boards at large Y, low", 800, 2298, 7, 0, 60000, 500, 0, -10000, -9500},
        {"over the boards at large Y", 800, 2298, 8, 0, 60000, 500, 0, 60000, 500},
        {"the boards at small Y: it gains height", 800, -134, 2, 0, -60000, 0, 0, 10000, 10000},
        {"the stand at small Y", 800, -326, 40, 0, -60000, 0, 0, 10000, 10000},
        {"the boards at small X", -100, 800, 2, -6000, 0, 0, 1000, 0, 1000},
        {"the stand at large X", 1884, 800, 40, 6000, 0, 0, -1000, 0, -1000},
        {"a ball moving away from the small-Y boards", 800, -134, 2, 0, 60000, 0, 0, 60000, 0},
    };
    for (const Case& c : cases) {
        Reports = ReportLog{};
        // These cells lie beyond the pitch's lines; in a stoppage phase none of them starts a
        // throw-in, corner or goal kick, which leaves the walls to be tested alone.
        MatchState.MatchPhase = kPhaseGoalKick;
        Check(c.x, c.y, c.h, c.vx, c.vy, c.vz);
        EXPECT_EQ(MatchState.BallVelX, c.vxAfter) << c.what;
        EXPECT_EQ(MatchState.BallVelY, c.vyAfter) << c.what;
        EXPECT_EQ(MatchState.BallVelZ, c.vzAfter) << c.what;
        const bool hit = c.vxAfter != c.vx || c.vyAfter != c.vy;
        EXPECT_EQ(MatchState.SweepHits, hit ? 1 : 0) << c.what;
        EXPECT_EQ(Reports.sounds == std::vector<int16_t>{SFX_BALL_STAND}, hit) << c.what;
    }
}

TEST_F(GoalFrameTest, AKeeperTakingTheBallStartsHisPhaseWhereItIs) {
    MatchState.BallX = 780;
    MatchState.BallY = 200;
    // A leftover count, to show that the new phase starts again from 0. The spot is taken from
    // BallX and BallY, not from a swept cell.
    MatchState.PhaseSteps = 9;
    StartKeeperPossession();
    EXPECT_EQ(MatchState.MatchPhase, kPhaseKeeperHolds);
    EXPECT_EQ(MatchState.GoalKickSpotX, 780);
    EXPECT_EQ(MatchState.GoalKickSpotY, 200);
    EXPECT_EQ(MatchState.ClockGrace, 100);
    EXPECT_EQ(MatchState.PhaseSteps, 0);
}

} // namespace
