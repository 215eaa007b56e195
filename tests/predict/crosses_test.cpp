// Crosses: the wing and the target's square, a good cross to the target and who goes for it, a poor
// one into the square aimed at, the restart kinds and the lines.
#include "predict/crosses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crosstest.h"
#include "matchtest.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/watchedstep.h"

namespace {

// Slots within a side. The crosser and the target belong to side 0, the defender to side 1; Scene
// sends the defender away with his side, so he matters only where a test places him afterwards.
constexpr int kCrosser = 7;
constexpr int kTarget = 9;
constexpr int kDefender = 4;

// Scene builds the match, Run delivers the cross on scripted draws, and the tests read the
// counters, the ball and the recorded hand-offs. Scripted fails on a draw too many or too few, so
// the draw lists also fix how many rolls a cross makes and in which order.
class CrossesTest : public CrossTest {
protected:
    // Side 0 attacks row 60 (its goal row is 5); its slot 7 crosses from (ballX, 50), every other man of
    // both sides far away, the target (when given) at (targetX, 55) and the opponents' keeper's
    // handling 50.
    void Scene(int ballX, int targetX, bool air = false) {
        // Fresh has to come first: it empties the captured lines and hand-offs and puts
        // crossTarget back to -1 and crossDelivery to 0, so anything set before it would be lost.
        Fresh();
        SendAway(0);
        SendAway(1);
        Place(0, kCrosser, ballX, 50);
        SetMatchFlag(MF::PossessionSide, 0);
        BallHolder = kCrosser;
        BallAt(ballX, 50);
        RestartType = 1;
        Skill(0, kCrosser, PP::Passing, 60);
        if (targetX >= 0) {
            Place(0, kTarget, targetX, 55);
            crossTarget = kTarget;
        }
        crossDelivery = air ? 1 : 0;
        const int keeper = SimSide(1).Get(PS::Keeper);
        for (PP::F f : {PP::Agility, PP::Heading, PP::Control}) Skill(1, keeper, f, 50);
    }
    // setPiece is passed apart from RestartType, which Scene sets to 1; a test of a restart has to
    // set both so that they agree.
    static void Run(int setPiece, const std::vector<int>& draws) {
        Scripted([&] { DeliverCross(setPiece); }, draws);
    }
};

TEST_F(CrossesTest, ACrossWithNoTargetFailsIntoAColumnDrawnFromOneToThree) {
    // The far post has a sentence of its own, 0023 along the ground and 0024 in the air, while
    // columns 1 and 2 share 0027 or 0028. The middle column takes one more draw, and the 99 given
    // there leaves the ball loose.
    struct Case {
        int columnDraw;
        bool air;
        std::vector<int> more; // after the column, the cross and the ball's place
        int column;
        const char* line;
    };
    // From the wing of +1: column 3 is the far post, 1 the near post.
    const Case cases[] = {
        {0, false, {}, 1, "0027"}, {1, false, {99}, 2, "0027"}, {2, false, {}, 3, "0023"},
        {0, true, {}, 1, "0028"},  {1, true, {99}, 2, "0028"},  {2, true, {}, 3, "0024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columnDraw) + (c.air ? " in the air" : " along the ground"));
        Scene(1, -1, c.air);
        // After the column and the cross come the two draws of the place, row first: a column draw
        // of 1 gives column 2, and 7 and 4 then put the ball on row 57 at 2 * 10 + 4 = 24.
        std::vector<int> draws = {c.columnDraw, 0, 7, 4};
        draws.insert(draws.end(), c.more.begin(), c.more.end());
        Run(0, draws);
        EXPECT_EQ(Receiver, -1);
        EXPECT_EQ(BallX, c.column * 10 + 4);
        EXPECT_EQ(BallY, 57);
        EXPECT_EQ(BallState, kLooseBallContest);
        EXPECT_EQ(Of(0, kCrosser, PP::PoorCrosses), 1);
        EXPECT_EQ(Of(0, kCrosser, PP::UsefulCrosses), 0);
        // A loose ball does not clear the holder: the crosser's slot stays in BallHolder, so the
        // state and not the holder tells that the ball is free.
        EXPECT_EQ(BallHolder, kCrosser);
        ASSERT_EQ(Codes(), std::vector<std::string>{c.line});
        EXPECT_TRUE(Names(shown[0], {NameOf(0, kCrosser)})) << shown[0].text;
    }
}

TEST_F(CrossesTest, ACornerKeepsItsRestartAndAFailedOneIntoAnEmptySquareGoesToTheKeeper) {
    struct Case {
        const char* what;
        int restart, setPiece;
        std::vector<int> draws;
        int restartAfter;
        bool keeperHolds, line;
    };
    // The same cross goes to column 3 each time with nobody there. The corner takes two more draws
    // and ends with the keeper, still as restart 4; the other two leave a loose ball and turn the
    // restart into 14.
    const Case cases[] = {
        {"a corner", 4, 1, {2, 0, 5, 5, 0, 0}, 4, true, false},
        {"a free kick into the box", 5, 1, {2, 0, 5, 5}, 14, false, false},
        {"open play", 1, 0, {2, 0, 5, 5}, 14, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene(1, -1);
        RestartType = uint8_t(c.restart);
        Run(c.setPiece, c.draws);
        EXPECT_EQ(RestartType, c.restartAfter);
        const int keeper = SimSide(1).Get(PS::Keeper);
        if (c.keeperHolds) {
            // The last hand-off is the one compared, since the choice of the target is recorded in
            // the same list before it.
            EXPECT_EQ(handOffs.back(), (HandOff{"KeeperDistributes", {1}}));
            EXPECT_EQ(Of(1, keeper, PP::CrossesHeld), 1);
        } else {
            EXPECT_EQ(BallState, kLooseBallContest);
            EXPECT_EQ(Of(1, keeper, PP::CrossesHeld), 0);
        }
        EXPECT_EQ(Codes(), c.line ? std::vector<std::string>{"0023"} : std::vector<std::string>{});
    }
}

TEST_F(CrossesTest, TheWingIsPlusOneOnlyFromTheFirstTwoColumnsOfTheGrid) {
    struct Case {
        int ballX, targetX;
        std::vector<int> draws;
        int wing;
        const char* line;
    };
    // Columns 1 and 3 change roles with the wing: a target at 35 is at the far post from ball
    // column 2 (0020) and at the near post from 3 (0021). The far-post cases take a second draw,
    // the finisher's roll between shot and lay-off, where 0 is the shot.
    const Case cases[] = {
        {2, 35, {0, 0}, 1, "0020"},  {3, 35, {0}, -1, "0021"},    {2, 15, {0}, 1, "0021"},
        {3, 15, {0, 0}, -1, "0020"}, {2, 25, {0, 99}, 1, "0022"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ball at " + std::to_string(c.ballX) + ", target at " + std::to_string(c.targetX));
        Scene(c.ballX, c.targetX);
        Run(0, c.draws);
        EXPECT_EQ(CrossWing, c.wing);
        ASSERT_EQ(Codes(), std::vector<std::string>{c.line});
        EXPECT_TRUE(Names(shown[0], {NameOf(0, kCrosser), NameOf(0, kTarget)})) << shown[0].text;
        EXPECT_EQ(handOffs.back().what, "TakeShot");
    }
}

TEST_F(CrossesTest, AGoodCrossReachesTheTargetWhoMeetsTheKeeperADefenderOrNobody) {
    struct Case {
        const char* what;
        int targetX;
        bool defenderThere, onlyKeeperThere;
        std::vector<int> draws;
        std::vector<std::string> lines;
        HandOff last;
    };
    // The defender's seven draws are the cross (0), the race he wins (0), no foul by the target
    // (99), three failed clearance rolls (99 each) and a last 1, which makes it a miscue and not
    // an own goal.
    const Case cases[] = {
        {"the keeper comes and holds it",
         25,
         false,
         false,
         {0, 0, 0, 99, 0, 0},
         {"0022"},
         {"KeeperDistributes", {1}}},
        {"the keeper stays on his line: the target shoots",
         25,
         false,
         false,
         {0, 99},
         {"0022"},
         {"TakeShot", {}}},
        {"a defender in the square wins it and miscues",
         35,
         true,
         false,
         {0, 0, 99, 99, 99, 99, 1},
         {"0020", "0063"},
         {"ChooseCrossTarget", {}}},
        {"nobody in the square: the target shoots", 35, false, false, {0, 0}, {"0020"}, {"TakeShot", {}}},
        {"only the keeper in the square and every other man out of the move: the target shoots",
         35,
         false,
         true,
         {0, 0},
         {"0020"},
         {"TakeShot", {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene(1, c.targetX);
        const int keeper = SimSide(1).Get(PS::Keeper);
        // One step from the target on both axes is still the same square: (35, 55) and (36, 56)
        // both lie in column 3, row 5.
        if (c.defenderThere) Place(1, kDefender, c.targetX + 1, 56);
        if (c.onlyKeeperThere) {
            Place(1, keeper, c.targetX + 1, 56);
            // The loop marks the keeper's slot too, so a man stands in the square and yet nobody
            // challenges the target.
            for (int slot = 0; slot < PlayersPerSide; ++slot) SimPlayer(1, slot).Set(PP::OutOfMove, 1);
        }
        Run(0, c.draws);
        EXPECT_EQ(Receiver, kTarget);
        EXPECT_EQ(Of(0, kCrosser, PP::UsefulCrosses), 1);
        EXPECT_EQ(Of(0, kCrosser, PP::PoorCrosses), 0);
        EXPECT_EQ(Of(0, kCrosser, PP::OutOfMove), 1);
        EXPECT_EQ(Of(0, kCrosser, PP::KeyCrosses), 0) << "the cross is noted, not credited";
        EXPECT_EQ(KeyMove, PackSideSlot(0, kCrosser) | (2u << 8));
        EXPECT_EQ(PassLength, 125);
        EXPECT_EQ(Codes(), c.lines);
        EXPECT_EQ(handOffs.back().what, c.last.what);
        // Arguments are compared where the case lists them. The shot's are left open here because
        // its variant comes from the view's generator, which the script does not control.
        if (!c.last.args.empty()) {
            EXPECT_EQ(handOffs.back().args, c.last.args);
        }
        if (c.last.what == "TakeShot") {
            EXPECT_EQ(BallHolder, kTarget);
            EXPECT_EQ(BallX, c.targetX);
            EXPECT_EQ(BallY, 55);
            EXPECT_EQ(PrevBallX, 1) << "the ball came from the crosser";
        }
        if (c.defenderThere) {
            EXPECT_EQ(Of(1, kDefender, PP::TackleAttempts), 1);
            EXPECT_EQ(Of(1, kDefender, PP::ClearanceMistakes), 1);
            EXPECT_EQ(BallState, kLooseBallContest);
        }
    }
}

TEST_F(CrossesTest, ASetPieceCrossLeavesNoPreviousPlaceOfTheBall) {
    Scene(1, 35);
    RestartType = 4;
    // With setPiece 1 the previous place becomes the landing place, (35, 55); in open play it
    // would keep the crosser's column 1.
    Run(1, {0, 0});
    EXPECT_EQ(BallX, 35);
    EXPECT_EQ(PrevBallX, 35);
    EXPECT_EQ(PrevBallY, 55);
    EXPECT_TRUE(shown.empty());
}

TEST_F(CrossesTest, APoorCrossFallsToTheKeeperADefenderOrNobodyShownOrNot) {
    struct Case {
        const char* what;
        int targetX;
        bool defenderThere, shown;
        std::vector<int> draws;
        int state;
        std::vector<std::string> lines;
    };
    // A first draw of 99 spoils the cross and 5, 5 place the ball. The defender's 0, 99, 99 are
    // his clearance rolls, where a single success gives a corner; no race or foul is drawn before
    // them. The case that is not shown uses the same draws, so the outcome must not depend on the
    // display.
    const Case cases[] = {
        {"the keeper takes it", 25, false, true, {99, 5, 5, 0, 0, 0}, kMayBeChallenged, {"0027"}},
        {"a defender puts it behind", 35, true, true, {99, 5, 5, 0, 99, 99}, kCornerKick, {"0023", "0240"}},
        {"nobody: a loose ball", 35, false, true, {99, 5, 5}, kLooseBallContest, {"0023"}},
        {"not shown: the same without a line", 35, true, false, {99, 5, 5, 0, 99, 99}, kCornerKick, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene(1, c.targetX);
        SetMatchFlag(MF::Shown, c.shown ? 1 : 0);
        if (c.defenderThere) Place(1, kDefender, c.targetX + 1, 56);
        // Fixing the state beforehand makes the corner and the loose ball visible as changes; the
        // keeper's case has to end in this same state.
        BallState = kMayBeChallenged;
        Run(0, c.draws);
        EXPECT_EQ(BallState, c.state);
        EXPECT_EQ(Of(0, kCrosser, PP::PoorCrosses), 1);
        // The division drops the target's place within his square, and the 5 is the last place
        // draw: the ball lands in the square aimed at, not at the man.
        EXPECT_EQ(BallX, c.targetX / 10 * 10 + 5);
        EXPECT_EQ(BallY, 55);
        EXPECT_EQ(PrevBallX, 1);
        EXPECT_EQ(Codes(), c.lines);
        if (c.defenderThere) {
            EXPECT_EQ(Of(1, kDefender, PP::SafeClearances1), 1);
        }
    }
}

} // namespace
