// The man a cross finds: a lay-off to a team-mate near goal or a shot, volley or header, and what it
// counts.
#include "predict/crossfinish.h"

#include <gtest/gtest.h>

#include <vector>

#include "crosstest.h"
#include "matchtest.h"
#include "predict/crosses.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/watchedstep.h"

namespace {

// Both men play for side 0. The mate is sent away with the others and comes near only where a case
// gives him a place.
constexpr int kFinisher = 9;
constexpr int kMate = 10;

// FinishCross is called directly here, without the cross before it, so Scene sets by hand what a
// delivery would leave behind: the holder, the wing, the kind of delivery and the restart.
class CrossFinishTest : public CrossTest {
protected:
    // Side 0 attacks row 60; its slot 9 has the cross at (x, y) with every other man of both sides far
    // away (side 1's back at row 58, so he is not beyond it), the cross from the wing of +1.
    void Scene(int x, int y, bool air) {
        Fresh();
        SendAway(0);
        SendAway(1);
        Place(0, kFinisher, x, y);
        SetMatchFlag(MF::PossessionSide, 0);
        BallHolder = kFinisher;
        BallAt(x, y);
        CrossWing = 1;
        DeliveryKind = air ? 1 : 0;
        // 14 is neither the corner's 4 nor the free kick's 5, so the cross counts as received in
        // open play unless a test changes it.
        RestartType = 14;
        // Shooting 60 against heading 40 sets the border between volley and header that the strike
        // cases probe: a draw of 59 gives the volley, 60 the header. The greed of 50 lets a 0
        // strike first time and a 99 go on to that choice.
        Skill(0, kFinisher, PP::Shooting, 60);
        Skill(0, kFinisher, PP::Heading, 40);
        Skill(0, kFinisher, PP::Agility, 50);
        Skill(0, kFinisher, PP::Greed, 50);
    }
    // The argument is the code of the square: the cases use 2 for the far post, 3 for the near
    // post and 4 for elsewhere.
    static void Run(int a, const std::vector<int>& draws) {
        Scripted([&] { FinishCross(a); }, draws);
    }
};

TEST_F(CrossFinishTest, AtTheFarPostOnlyTheRollLaysItOffAndOnlyToAManInTheSquaresNearGoal) {
    struct Case {
        const char* what;
        bool offside, rebound, air;
        int finisherX, finisherY; // the finisher's place
        int mateX, mateY;         // the team-mate's, -1 none
        std::vector<int> draws;
        bool laysOff;
    };
    // An empty draw list means the lay-off roll is not even made: beyond the last defender or at a
    // rebound he shoots at once. Otherwise 0 chooses the shot and 99 makes him look for a man, and
    // he still shoots when he finds none. In the shared-square case (31, 41) and (38, 48) both
    // fall in column 3, row 4.
    const Case cases[] = {
        {"beyond the last defender: he shoots", true, false, false, 35, 55, 25, 45, {}, false},
        {"at a rebound from a save: he shoots", false, true, false, 35, 55, 25, 45, {}, false},
        {"the roll chooses the shot", false, false, false, 35, 55, 25, 45, {0}, false},
        {"the roll chooses the lay-off, along the ground", false, false, false, 35, 55, 25, 45, {99}, true},
        {"the roll chooses the lay-off, in the air", false, false, true, 35, 55, 25, 45, {99}, true},
        {"a man on the goal row", false, false, false, 35, 45, 25, 55, {99}, true},
        {"nobody but the finisher in the squares: he shoots",
         false,
         false,
         false,
         35,
         45,
         -1,
         -1,
         {99},
         false},
        {"a team-mate behind him in the square he leads is not seen",
         false,
         false,
         false,
         31,
         41,
         38,
         48,
         {99},
         false},
        {"a team-mate outside the squares is not seen", false, false, false, 35, 55, 15, 45, {99}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene(c.finisherX, c.finisherY, c.air);
        if (c.mateX >= 0) Place(0, kMate, c.mateX, c.mateY);
        // Moving side 1's men from slot 1 up back to row 40 leaves the finisher on row 55 beyond
        // them; slot 0 stays where Scene sent him.
        if (c.offside)
            for (int slot = 1; slot < kStarters; ++slot) Place(1, slot, 45, 40);
        SetMatchFlag(MF::ReboundChance, c.rebound ? 1 : 0);
        // Read after Scene and before the run, so the checks below measure what this one finish
        // adds.
        const int touches = Of(0, kFinisher, PP::Touches);
        Run(2, c.draws);
        if (c.laysOff) {
            // A lay-off is completed inside FinishCross and calls none of the stood-in handlers,
            // so an empty list proves that no shot was taken as well.
            EXPECT_TRUE(handOffs.empty());
            EXPECT_EQ(BallHolder, kMate);
            EXPECT_EQ(MatchFlag(MF::PossessionSide), 0);
            EXPECT_EQ(BallState, kMayBeChallenged);
            EXPECT_EQ(RestartType, 15);
            EXPECT_EQ(Of(0, kFinisher, PP::Touches), touches + 2) << "one as he takes it, one as he lays it";
            EXPECT_EQ(Of(0, kFinisher, PP::CompletedPasses), 1);
            // Possession counts twice: once as the finisher takes the cross and once more with the
            // lay-off.
            EXPECT_EQ(SimSide(0).Get(PS::Possession), 2);
            ASSERT_EQ(Codes(), std::vector<std::string>{c.air ? "0014" : "0015"});
            EXPECT_TRUE(Names(shown[0], {NameOf(0, kFinisher), NameOf(0, kMate)})) << shown[0].text;
        } else {
            ASSERT_EQ(handOffs.size(), 1u);
            EXPECT_EQ(handOffs[0].what, "TakeShot");
            EXPECT_EQ(BallHolder, kFinisher);
            EXPECT_EQ(Of(0, kFinisher, PP::Touches), touches + 1);
            EXPECT_EQ(Of(0, kFinisher, PP::CompletedPasses), 0);
            EXPECT_TRUE(shown.empty());
        }
    }
}

TEST_F(CrossFinishTest, TheDeliveryAndTheSquareChooseTheStrike) {
    struct Case {
        const char* what;
        int a;
        bool air;
        std::vector<int> draws;
        int mode, kind;
        int lowest, highest; // the variant's range
    };
    // At the far post the first draw is the lay-off roll, kept at 0 so that he strikes. In the air
    // a greed roll follows, then the choice of volley or header. The near post needs no draws, and
    // elsewhere just that last choice in the air. Mode 1 goes with the headers.
    const Case cases[] = {
        {"far post, along the ground", 2, false, {0}, 0, 1, 0, 2},
        {"near post, along the ground", 3, false, {}, 0, 1, 0, 2},
        {"elsewhere, along the ground", 4, false, {}, 0, 1, 0, 2},
        {"far post in the air, a selfish strike first time", 2, true, {0, 0}, 0, 0, 1, 2},
        {"far post in the air, a volley", 2, true, {0, 99, 59}, 0, 5, 1, 2},
        {"far post in the air, a header", 2, true, {0, 99, 60}, 1, 10, 1, 2},
        {"near post in the air: a header from the edge", 3, true, {}, 1, 9, 1, 2},
        {"elsewhere in the air, a volley", 4, true, {59}, 0, 5, 1, 2},
        {"elsewhere in the air, a header", 4, true, {60}, 1, 10, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Variants over several draws of the view's generator.
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            // A new scene for each seed empties the recorded hand-offs, without which the check
            // for exactly one would fail from the second seed on. Seeding follows it, so nothing
            // the set-up draws can shift the variant.
            Scene(35, 55, c.air);
            SeedViewRandom(seed);
            Run(c.a, c.draws);
            ASSERT_EQ(handOffs.size(), 1u);
            EXPECT_EQ(handOffs[0].what, "TakeShot");
            EXPECT_EQ(handOffs[0].args[0], c.mode);
            EXPECT_EQ(handOffs[0].args[1], c.kind);
            EXPECT_GE(handOffs[0].args[2], c.lowest);
            EXPECT_LE(handOffs[0].args[2], c.highest);
        }
    }
}

TEST_F(CrossFinishTest, TheTouchTheCrossReceivedAndThePossessionCount) {
    struct Case {
        const char* what;
        int restart;
        int ballY;
        bool shown;
        int setPieces, openPlay, possession;
    };
    // Side 0 attacks row 60, so row 25 is in its own half. There, or when the match is not shown,
    // the received cross is still counted but possession is not.
    const Case cases[] = {
        {"from a corner", 4, 55, true, 1, 0, 1},
        {"from a free kick", 5, 55, true, 1, 0, 1},
        {"in open play", 14, 55, true, 0, 1, 1},
        {"in the half his side defends: no possession", 14, 25, true, 0, 1, 0},
        {"not shown: no possession", 14, 55, false, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene(35, c.ballY, false);
        RestartType = uint8_t(c.restart);
        SetMatchFlag(MF::Shown, c.shown ? 1 : 0);
        // A square code of none of the three: nothing after the counts.
        Run(5, {});
        EXPECT_TRUE(handOffs.empty());
        // The set-up leaves a man with one touch, so 2 means that taking the cross added one.
        EXPECT_EQ(Of(0, kFinisher, PP::Touches), 2);
        EXPECT_EQ(Of(0, kFinisher, PP::CrossesReceivedSetPieces), c.setPieces);
        EXPECT_EQ(Of(0, kFinisher, PP::CrossesReceivedOpenPlay), c.openPlay);
        EXPECT_EQ(SimSide(0).Get(PS::Possession), c.possession);
    }
}

} // namespace
