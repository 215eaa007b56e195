// Crosses and clearances in the quiet match: fouls in the challenges for the ball give their restart
// to the fouled side (a dive to the other side), a foul let go leaves play going on, and where a
// clearance lands for a side attacking either way.
#include <gtest/gtest.h>

#include <vector>

#include "matchtest.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/quietcross.h"
#include "predict/quietmatch.h"

namespace {

// Home (side 0) attacks row 60 and has crossed to the by-line; away defends.
class CrossTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        SetUpInPlay(25, 55);
        BallState = 10;
        RestartType = 1;
        DeliveryKind = 0;
    }
};

TEST_F(CrossTest, ADefendersFoulOnTheTargetInTheAreaIsAPenaltyToTheAttackers) {
    SetMatchFlag(MF::PossessionSide, 1);        // as a stale flag might leave it
    const ScriptScope script({99, 0, 0, 0, 7}); // the target first, the defender's foul, given, no card
    QuietChallengeForCross(1, 4, 9, 3);
    EXPECT_EQ(BallState, 8);
    EXPECT_EQ(MatchFlag(MF::PossessionSide), 0);
    EXPECT_EQ(SimPlayer(1, 4).Get(PP::UnnecessaryFouls1), 1);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::Knocks), 1);
}

TEST_F(CrossTest, AGoalkeepersFoulJudgedADiveIsAFreeKickToHisSide) {
    // The target gets there first and goes down; the referee sees the dive.
    const ScriptScope script({99, 0, 60, 95, 0, 0, 0, 7}); // the draws beat his outlook and the tackling
    QuietKeeperComesForCross(1, 9);
    EXPECT_EQ(BallState, 6);
    EXPECT_EQ(MatchFlag(MF::PossessionSide), 1);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::CardState), 1) << "the diver booked";
    EXPECT_EQ(SimPlayer(1, 0).Get(PP::UnnecessaryFouls1), 0);
}

TEST_F(CrossTest, AFoulLetGoLeavesPlayGoingOnOrALooseBallIfTheManWasCarriedOff) {
    // No penalty is left to give: the foul is let go and the target shoots as if it had not happened.
    SimSide(0).Set(PS::PenaltiesAwarded, 2);
    SimSide(1).Set(PS::PenaltiesAwarded, 1);
    {
        const ScriptScope script({99, 0});
        QuietChallengeForCross(1, 4, 9, 3);
    }
    EXPECT_EQ(SimSide(0).Get(PS::Shots), 1);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::CrossesReceivedOpenPlay), 1);
    EXPECT_EQ(SimPlayer(1, 4).Get(PP::UnnecessaryFouls1), 0);

    SetUpFacingEnds();
    SetMatchFlag(MF::PossessionSide, 0);
    SimSide(0).Set(PS::PenaltiesAwarded, 2);
    SimSide(1).Set(PS::PenaltiesAwarded, 1);
    SimPlayer(0, 9).Set(PP::Resilience, 1);
    {
        const ScriptScope script({99, 0, 1, 0}); // and the knock carries him off
        QuietChallengeForCross(1, 4, 9, 3);
    }
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::Status), kCarriedOff);
    EXPECT_EQ(BallState, 4);
    EXPECT_EQ(SimSide(0).Get(PS::Shots), 0);
}

TEST_F(CrossTest, AFoulAtACornerIsNotFollowedByTheSameCornerAgain) {
    RestartType = 4;
    BallState = 5;
    const ScriptScope script({0, 0, 0}); // the defender first, the target's foul on him, seen
    QuietChallengeForCross(1, 4, 9, 3);
    EXPECT_EQ(BallState, 6);
    EXPECT_EQ(MatchFlag(MF::PossessionSide), 1) << "the defenders' free kick";
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::UnnecessaryFouls2), 1);
}

TEST_F(CrossTest, AClearanceLeavesItsRowAwayFromTheSidesOwnGoalEitherWayOfPlay) {
    struct Case {
        int side, ballY, mode, length, landY;
    };
    // Side 0 defends y 0 (clears from y 5), side 1 defends y 60 (clears from y 55): mirror images.
    const Case cases[] = {
        {0, 5, 1, 20, 25},  {1, 55, 1, 20, 35}, {0, 5, 2, 20, 15},  {1, 55, 2, 20, 45}, {0, 5, 2, 10, 15},
        {1, 55, 2, 10, 45}, {0, 5, 1, 29, 35},  {1, 55, 1, 29, 25}, {0, 5, 0, 20, 25},  {1, 55, 0, 20, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " mode " << c.mode << " length " << c.length);
        BallY = static_cast<int16_t>(c.ballY);
        const int keyClearances = SimPlayer(c.side, 4).Get(PP::KeyClearances);
        QuietClearanceKick(c.side, 4, c.mode, c.length);
        EXPECT_EQ(BallY, c.landY);
        EXPECT_EQ(BallX, 25);
        EXPECT_EQ(BallState, 10);
        EXPECT_EQ(RestartType, 2);
        EXPECT_EQ(SimPlayer(c.side, 4).Get(PP::KeyClearances), keyClearances + 1);
        if (c.mode == 0) {
            EXPECT_EQ(MatchFlag(MF::PossessionSide), c.side) << "found a midfielder";
        }
        BallX = 25;
    }
}

TEST_F(CrossTest, AHeadedClearanceGoesAsFarAsTheManHeadsIt) {
    DeliveryKind = 1;
    BallY = 5;
    SimPlayer(0, 4).Set(PP::Heading, 99);
    SimPlayer(0, 4).Set(PP::Power, 1);
    SimPlayer(0, 4).Set(PP::Tiredness, 0);
    const ScriptScope script({0, 0, 99, 0}); // clean and read, not calm: the long ball anybody may win
    QuietDefenderClears(0, 4);
    EXPECT_EQ(BallY, 25) << "99 / 9 + 10 = 21 from y 5: row 2";
    EXPECT_EQ(SimPlayer(0, 4).Get(PP::SafeClearances1), 1);
}

TEST_F(CrossTest, AMiskickMayBeAnOwnGoalOrALooseBall) {
    {
        const ScriptScope script({99, 99, 99, 0});
        QuietDefenderClears(1, 4);
    }
    EXPECT_EQ(BallState, 15);
    EXPECT_EQ(Scorer, 4);
    EXPECT_EQ(SimPlayer(1, 4).Get(PP::ClearanceMistakes), 1);
    {
        const ScriptScope script({99, 99, 99, 1, 1});
        QuietDefenderClears(1, 4);
    }
    EXPECT_EQ(BallState, 10);
    EXPECT_EQ(RestartType, 16);
    EXPECT_EQ(MatchFlag(MF::PossessionSide), 1);
    // Exactly one of a clean touch and a good read, without calm: put behind for a corner.
    {
        const ScriptScope script({0, 99, 99});
        QuietDefenderClears(1, 4);
    }
    EXPECT_EQ(BallState, 5);
}

TEST_F(CrossTest, ALowCrossIsNeverPunchedAndAPoorCornerGoesToTheGoalkeeper) {
    // Not held: a low ball is fumbled even when he could punch.
    {
        const ScriptScope script({0, 99, 0});
        QuietKeeperTakesCross(1, 1);
    }
    EXPECT_EQ(SimPlayer(1, 0).Get(PP::CrossesFumbled), 1);
    EXPECT_EQ(SimPlayer(1, 0).Get(PP::SafeClearances1), 0);
    DeliveryKind = 1;
    {
        const ScriptScope script({0, 99, 0, 0});
        QuietKeeperTakesCross(1, 1);
    }
    EXPECT_EQ(SimPlayer(1, 0).Get(PP::SafeClearances1), 1) << "a high one is punched";
}

TEST_F(CrossTest, ALaidOffBallIsShotAtOnce) {
    // Draw the receiver, then a draw at or above the shooting instinct lays it off.
    const int before = SimSide(0).Get(PS::Shots);
    {
        const ScriptScope script({0, 99});
        QuietFinishCross(0, 9, 2);
    }
    EXPECT_EQ(SimSide(0).Get(PS::Shots), before + 1);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::CompletedPasses), 1);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::Touches), 3) << "the cross and the lay-off";
    EXPECT_NE(BallHolder, 9);
}

} // namespace
