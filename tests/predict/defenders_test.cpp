// Defenders at a cross: the race with the target and the fouls either way, the clearance's three rolls,
// where a clearance goes, and the long kick upfield.
#include "predict/defenders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crosstest.h"
#include "matchtest.h"
#include "predict/commentary.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/quietmatch.h"
#include "predict/watchedstep.h"

namespace {

// The target plays for side 0, the defender and his mate for side 1, so a clearance that finds the
// mate changes the side in possession.
constexpr int kTarget = 9;
constexpr int kDefender = 4;
constexpr int kMate = 7;

// The tests enter the defence at different depths: DefenderChallengesCross with the race and the
// foul, ClearCross with the three rolls, ClearBall with the choice of square. A draw list
// therefore starts at the step the test calls, and the list for a race carries the clearance's
// rolls after its own.
class DefendersTest : public CrossTest {
protected:
    // Side 0 attacks row 60; its slot 9 has the cross at (25, 55) with side 1's slot 4 beside him and
    // every other man of both sides far away. Along the ground the defender's pace 60 races the
    // target's 40 (in the air their heading): a race draw of 59 goes to the defender, 60 to the
    // target. His power 50 clears 20 rows, his heading 60 16: either way to row 3, so the squares
    // ahead are columns 1 .. 3 of rows 3 and 4.
    void Scene(bool air = false, int ballX = 25) {
        Fresh();
        SendAway(0);
        SendAway(1);
        Place(0, kTarget, ballX, 55);
        Place(1, kDefender, ballX + 1, 56);
        SetMatchFlag(MF::PossessionSide, 0);
        BallHolder = kTarget;
        BallAt(ballX, 55);
        DeliveryKind = air ? 1 : 0;
        RestartType = 14;
        Skill(1, kDefender, PP::Pace, 60);
        Skill(1, kDefender, PP::Heading, 60);
        // From the ball's row 55, 20 rows reach row 35 and 16 reach row 39, which is why both
        // kinds of clearance look at the same squares.
        Skill(1, kDefender, PP::Power, 50);
        // A foul needs a draw below the aggression of the man who lost the race: 29 against the
        // defender's 30 is a foul and 30 is not, and likewise 79 and 80 against the target's 80.
        Skill(1, kDefender, PP::Aggression, 30);
        Skill(0, kTarget, PP::Pace, 40);
        Skill(0, kTarget, PP::Heading, 40);
        Skill(0, kTarget, PP::Aggression, 80);
        // Another man is captain, so a miscue by the defender does not touch his side's spirit
        // unless a test gives him the armband.
        SimSide(1).Set(PS::Captain, 0);
    }
};

TEST_F(DefendersTest, TheDefenderRacesTheTargetWithFoulsEitherWay) {
    struct Case {
        const char* what;
        bool air;
        std::vector<int> draws;
        int fouler;        // 1 the target, 2 the defender, 0 none
        int kind;          // of the foul
        const char* after; // without a foul: the corner's line or the shot
    };
    // The first draw is the race and the second the loser's foul. The foul's kind depends on who
    // commits it and on the delivery: the target's is 4 along the ground and 5 in the air, the
    // defender's 1 and 4.
    const Case cases[] = {
        {"first along the ground, the target fouls him", false, {59, 79}, 1, 4, ""},
        {"first in the air, the target fouls him", true, {59, 79}, 1, 5, ""},
        {"first, no foul: he clears, behind for a corner", false, {59, 80, 0, 99, 99}, 0, 0, "0240"},
        {"beaten along the ground, he fouls the target", false, {60, 29}, 2, 1, ""},
        {"beaten in the air, he fouls the target", true, {60, 29}, 2, 4, ""},
        {"beaten, no foul: the target finishes", false, {60, 30}, 0, 0, "TakeShot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene(c.air);
        // Cleared so that the checks can tell a fouler written by this challenge from a value left
        // by the case before; without a foul it has to stay -1.
        Challenger = -1;
        // The 3 is the near post's square code. A target who wins the race there without being
        // fouled shoots with no further draw, which is why that case lists two.
        Scripted([] { DefenderChallengesCross(kDefender, 3, 1); }, c.draws);
        EXPECT_EQ(Of(1, kDefender, PP::TackleAttempts), 1);
        EXPECT_EQ(Of(0, kTarget, PP::TackleAttempts), 1);
        // Both men are charged with an attempt whoever wins, but the touch and the possession go
        // to the defender only when he is first to the ball.
        const bool first = c.draws[0] == 59;
        EXPECT_EQ(Of(1, kDefender, PP::Touches), first ? 2 : 1);
        EXPECT_EQ(SimSide(1).Get(PS::Possession), first ? 1 : 0);
        if (c.fouler == 1) {
            EXPECT_EQ(Challenger, kTarget);
            // The order of the three steps is part of the check, and their arguments are ordered
            // differently: the first two name the fouling side, the last the victim's side, so
            // here it begins with 1 and not 0.
            EXPECT_EQ(handOffs,
                      (std::vector<HandOff>{{"FoulCommentary", {0, kTarget, kDefender, 4, c.kind}},
                                            {"PunishFoul", {4, c.kind, 0, kTarget, kDefender}},
                                            {"HurtPlayerInPlay", {1, kDefender, c.kind, kTarget}}}));
        } else if (c.fouler == 2) {
            EXPECT_EQ(Challenger, kDefender);
            EXPECT_EQ(handOffs,
                      (std::vector<HandOff>{{"FoulCommentary", {1, kDefender, kTarget, 4, c.kind}},
                                            {"PunishFoul", {4, c.kind, 1, kDefender, kTarget}},
                                            {"HurtPlayerInPlay", {0, kTarget, c.kind, kDefender}}}));
        } else if (std::string(c.after) == "TakeShot") {
            EXPECT_EQ(Challenger, -1);
            ASSERT_EQ(handOffs.size(), 1u);
            EXPECT_EQ(handOffs[0].what, "TakeShot");
            EXPECT_EQ(handOffs[0].args[1], 1) << "a near-post ball along the ground";
        } else {
            EXPECT_EQ(Challenger, -1);
            EXPECT_EQ(Codes(), std::vector<std::string>{c.after});
            EXPECT_EQ(BallState, kCornerKick);
        }
    }
}

// The target fouls the defender who beat him to a ball along the ground and the referee waves play on:
// the target keeps the ball, and the next step does not hand it to the defending side's man of the
// target's slot (here not on the pitch at all).
TEST_F(DefendersTest, WhenTheTargetsFoulGoesUnpunishedHePlaysOnWithTheBall) {
    Scene();
    CrossCalls = RealCrossCalls();
    SetReferee(0, 0, 0, 0);
    // Sending off side 1's man of the target's slot makes a wrong change of side visible: slot 9
    // would then name a man who is not on the pitch.
    SimPlayer(1, kTarget).Set(PP::Status, kSentOff);
    ASSERT_FALSE(IsOnPitch(1, kTarget));
    {
        // ScriptScope is used directly because the real handlers may draw past the two scripted
        // rolls, which Scripted would report as a failure. The scope closes before WatchedStep, so
        // that step draws from the ordinary generator.
        const ScriptScope script({59, 79});
        DefenderChallengesCross(kDefender, 3, 1);
    }
    EXPECT_EQ(Codes().back(), "0158") << "play on";
    EXPECT_EQ(BallState, kHolderActs);
    WatchedStep();
    EXPECT_EQ(MatchFlag(MF::PossessionSide), 0);
    EXPECT_TRUE(IsOnPitch(MatchFlag(MF::PossessionSide), BallHolder));
}

TEST_F(DefendersTest, TheThreeRollsDecideWhereTheClearanceGoes) {
    enum Result { kToMate, kIntoSpace, kUpfield, kCorner, kMiscue, kOwnGoal };
    struct Case {
        const char* what;
        bool air;
        std::vector<int> draws; // the rolls, then the clearance's own
        Result result;
        const char* line;
    };
    // The rolls come in the order control, reading, composure, and 0 succeeds where 99 fails.
    // After three failures one more draw decides: 0 and 50 both give an own goal and 1 a miscue,
    // so it is the remainder by 50 that counts. Upfield starts with a coin, where 1 means the
    // wing's edge, and then places the ball.
    const Case cases[] = {
        {"all three: to a team-mate", false, {0, 0, 0}, kToMate, "0064"},
        {"all three in the air: headed to a team-mate", true, {0, 0, 0}, kToMate, "0067"},
        {"control and reading, no composure: into space", false, {0, 0, 99, 5, 5}, kIntoSpace, "0065"},
        {"in the air, into space", true, {0, 0, 99, 5, 5}, kIntoSpace, "0068"},
        {"composure and control: upfield", false, {0, 99, 0, 1, 5, 5}, kUpfield, "0066"},
        {"composure and reading: upfield", false, {99, 0, 0, 1, 5, 5}, kUpfield, "0066"},
        {"in the air, upfield", true, {99, 0, 0, 1, 5, 5}, kUpfield, "0069"},
        {"control alone: a corner", false, {0, 99, 99}, kCorner, "0240"},
        {"reading alone: a corner", false, {99, 0, 99}, kCorner, "0240"},
        {"composure alone: a corner", true, {99, 99, 0}, kCorner, "0240"},
        {"none: a miscue", false, {99, 99, 99, 1}, kMiscue, "0063"},
        {"none in the air: a miscued header", true, {99, 99, 99, 1}, kMiscue, "0070"},
        {"none, one in fifty: an own goal", false, {99, 99, 99, 0}, kOwnGoal, "0174"},
        {"none in the air, one in fifty: an own goal header", true, {99, 99, 99, 50}, kOwnGoal, "0173"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene(c.air);
        // The mate stands in column 2, row 4, one of the squares ahead. He gets the ball when all
        // three rolls succeed; the clearance into space passes him by for a free square although
        // he is within reach.
        Place(1, kMate, 25, 45);
        Scorer = -1;
        Scripted([] { ClearCross(kDefender, 1); }, c.draws);
        ASSERT_EQ(Codes(), std::vector<std::string>{c.line});
        const bool mistake = c.result == kMiscue || c.result == kOwnGoal;
        EXPECT_EQ(Of(1, kDefender, PP::SafeClearances1), mistake ? 0 : 1);
        EXPECT_EQ(Of(1, kDefender, PP::ClearanceMistakes), mistake ? 1 : 0);
        // Putting the ball behind for a corner counts as a safe clearance but not as a key one, so
        // these two counters must not be merged.
        const bool cleared = c.result == kToMate || c.result == kIntoSpace || c.result == kUpfield;
        EXPECT_EQ(Of(1, kDefender, PP::KeyClearances), cleared ? 1 : 0);
        if (cleared) {
            EXPECT_EQ(RestartType, 2);
            EXPECT_EQ(PassLength, c.air ? 100 : 150);
        }
        switch (c.result) {
            case kToMate:
                EXPECT_TRUE(Names(shown[0], {NameOf(1, kDefender), NameOf(1, kMate)})) << shown[0].text;
                EXPECT_EQ(Receiver, kMate);
                // Finding the mate moves both the side and the holder; they have to change
                // together, since a slot means nothing without its side.
                EXPECT_EQ(MatchFlag(MF::PossessionSide), 1);
                EXPECT_EQ(BallHolder, kMate);
                EXPECT_EQ(BallX, 25);
                EXPECT_EQ(BallY, 45);
                EXPECT_EQ(BallState, kMayBeChallenged);
                break;
            case kIntoSpace: // the first free square: column 1, row 3
                EXPECT_EQ(BallX, 15);
                EXPECT_EQ(BallY, 35);
                EXPECT_EQ(BallState, kLooseBallContest);
                break;
            // The kick lands loose, so the attackers' side stays in the flag until somebody wins
            // the ball.
            case kUpfield: // the wing's edge, on the ball's row
                EXPECT_EQ(BallX, 45);
                EXPECT_EQ(BallY, 55);
                EXPECT_EQ(BallState, kLooseBallContest);
                EXPECT_EQ(MatchFlag(MF::PossessionSide), 0);
                break;
            case kCorner:
                // The second name in this sentence is not a player but the side that gets the
                // corner.
                EXPECT_TRUE(Names(shown[0], {NameOf(1, kDefender), SideNameText(0)})) << shown[0].text;
                EXPECT_EQ(BallState, kCornerKick);
                EXPECT_EQ(MatchFlag2(MF2::LiveCommentary), 1);
                EXPECT_EQ(MatchFlag2(MF2::RecordCommentary), 0);
                break;
            case kMiscue:
                EXPECT_EQ(BallState, kLooseBallContest);
                EXPECT_EQ(RestartType, 16);
                break;
            // Scorer holds the defender's own slot, although the goal counts against his side.
            case kOwnGoal:
                EXPECT_TRUE(Names(shown[0], {NameOf(1, kDefender)})) << shown[0].text;
                EXPECT_EQ(BallState, kBallInNet);
                EXPECT_EQ(Scorer, kDefender);
                EXPECT_EQ(GoalKind, 11);
                break;
        }
    }
}

TEST_F(DefendersTest, AMiscueByTheCaptainCostsHisSideSpirit) {
    for (const bool captain : {false, true}) {
        SCOPED_TRACE(captain ? "the captain" : "not the captain");
        Scene();
        if (captain) SimSide(1).Set(PS::Captain, kDefender);
        Scripted([] { ClearCross(kDefender, 1); }, {99, 99, 99, 1});
        // Slot 6 takes no part in the clearance, so his drop from 50 to 45 shows that the
        // captain's miscue reaches his team-mates and not just himself.
        EXPECT_EQ(Of(1, 6, PP::Spirit), captain ? 45 : 50);
    }
}

TEST_F(DefendersTest, AClearanceLooksAtTheColumnsBesideTheBallFromTheWingAndTheFarRowFirst) {
    struct Case {
        const char* what;
        int ballX, w;
        std::vector<std::pair<int, int>> mates; // places of side 1's slots 5, 6, ...
        int receiver;                           // -1: into space
    };
    // With the ball at 25 the columns are 1 to 3, taken upwards for wing +1 and downwards for -1,
    // so the mates at 15 and 35 swap places as first choice. With the ball at 5 just columns 0 and
    // 1 are looked at and at 45 just 3 and 4, so a man at 25 is missed from either edge.
    const Case cases[] = {
        {"from wing +1 the lowest column first", 25, 1, {{15, 45}, {35, 45}}, 5},
        {"from wing -1 the highest column first", 25, -1, {{15, 45}, {35, 45}}, 6},
        {"within a column the far row first", 25, 1, {{25, 45}, {25, 35}}, 6},
        {"the ball's own row is left out", 25, 1, {{25, 53}}, -1},
        {"at the edge only two columns", 5, 1, {{25, 45}}, -1},
        {"at the other edge only two columns", 45, 1, {{25, 45}}, -1},
        {"at the edge the column beside it", 5, 1, {{15, 45}}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene(false, c.ballX);
        int slot = 5;
        for (const auto& [x, y] : c.mates) Place(1, slot++, x, y);
        // A clearance to a team-mate needs no draws because the ball goes to where he stands; one
        // into space takes two for its place in the square. The 20 is the distance in rows, and
        // the 0 before it means along the ground.
        Scripted([&] { ClearBall(kDefender, 0, 20, c.w); },
                 c.receiver >= 0 ? std::vector<int>{} : std::vector<int>{5, 5});
        if (c.receiver >= 0) {
            EXPECT_EQ(BallHolder, c.receiver);
            EXPECT_EQ(MatchFlag(MF::PossessionSide), 1);
            EXPECT_EQ(Codes(), std::vector<std::string>{"0064"});
        } else {
            EXPECT_EQ(Receiver, -1);
            EXPECT_EQ(BallHolder, kTarget);
            EXPECT_EQ(Codes(), std::vector<std::string>{"0065"});
        }
    }
}

TEST_F(DefendersTest, WithEverySquareAheadTakenAClearanceGoesUpfield) {
    struct Case {
        int ballX, w;
        std::vector<int> draws; // the coin, then the column and the row where drawn, then the place
        int x, y;
    };
    // After a coin of 0 the column draw is taken modulo the number of columns: with the ball at 5
    // there are two, so 4 gives column 0 and 5 gives column 1. A place draw of 0 in column 0 comes
    // out as 1 and not 0, so the ball stays off the edge.
    const Case cases[] = {
        {25, 1, {1, 5, 5}, 45, 55},       // to the wing's edge on the ball's row
        {25, -1, {1, 5, 5}, 5, 55},       //
        {25, 1, {0, 1, 2, 5, 5}, 25, 55}, // column 1 + 1, row 3 + 2
        {25, 1, {0, 2, 0, 0, 0}, 30, 30}, // column 1 + 2, row 3
        {5, 1, {0, 4, 0, 0, 0}, 1, 30},   // at the edge: columns 0 and 1 only
        {5, 1, {0, 5, 0, 0, 0}, 10, 30},  {45, 1, {0, 4, 0, 0, 0}, 30, 30}, // columns 3 and 4 only
        {45, 1, {0, 5, 0, 0, 0}, 40, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ball at " + std::to_string(c.ballX) + ", wing " + std::to_string(c.w) + ", coin " +
                     std::to_string(c.draws[0]));
        Scene(false, c.ballX);
        // An attacker in every square ahead, none of the defender's team-mates.
        const int c0 = std::max(c.ballX / 10 - 1, 0);
        const int c1 = std::min(c.ballX / 10 + 1, 4);
        // Three columns by two rows need slots 1 to 6 at most, so the target in slot 9 keeps his
        // place and the ball.
        int slot = 1;
        for (int column = c0; column <= c1; ++column)
            for (int row = 3; row <= 4; ++row) Place(0, slot++, column * 10 + 5, row * 10 + 5);
        Scripted([&] { ClearBall(kDefender, 0, 20, c.w); }, c.draws);
        EXPECT_EQ(Receiver, -1);
        EXPECT_EQ(BallHolder, kTarget);
        EXPECT_EQ(MatchFlag(MF::PossessionSide), 0);
        EXPECT_EQ(BallX, c.x);
        EXPECT_EQ(BallY, c.y);
        EXPECT_EQ(BallState, kLooseBallContest);
        EXPECT_EQ(RestartType, 2);
        EXPECT_EQ(Codes(), std::vector<std::string>{"0066"});
    }
}

TEST_F(DefendersTest, HoofingUpfieldLandsInTheMiddleThirdWhicheverSideKicks) {
    struct Case {
        int side;
        std::vector<int> draws; // column, row, then the place in the square
        int x, y;
    };
    // A row draw of 0 gives square row 2 and 1 gives row 3, so the ball lands on rows 20 to 39.
    // With 4, 0, 0, 9 the square is column 4, row 2, and the place draws, row first, make it (49,
    // 20).
    const Case cases[] = {
        {0, {4, 0, 0, 9}, 49, 20},
        {0, {0, 1, 9, 0}, 1, 39},
        {1, {2, 0, 0, 0}, 20, 20},
        {1, {3, 1, 9, 9}, 39, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("side " + std::to_string(c.side));
        Scene();
        // HoofUpfield takes no arguments and finds the kicker through the side in possession and
        // BallHolder, so both are set for each case.
        SetMatchFlag(MF::PossessionSide, c.side);
        BallHolder = 2;
        BallAt(25, c.side == 0 ? 5 : 55);
        Scripted([] { HoofUpfield(); }, c.draws);
        EXPECT_EQ(BallX, c.x);
        EXPECT_EQ(BallY, c.y);
        EXPECT_EQ(Of(c.side, 2, PP::SafeClearances2), 1);
        EXPECT_EQ(BallState, kLooseBallContest);
        EXPECT_EQ(RestartType, 1);
        ASSERT_EQ(Codes(), std::vector<std::string>{"0066"});
        EXPECT_TRUE(Names(shown[0], {NameOf(c.side, 2)})) << shown[0].text;
        // The long kick ends the live passage: its own line is still shown, and afterwards
        // commentary is recorded, with the start of a new move marked.
        EXPECT_EQ(MatchFlag2(MF2::LiveCommentary), 0);
        EXPECT_EQ(MatchFlag2(MF2::RecordCommentary), 1);
        EXPECT_EQ(MatchFlag2(MF2::MoveStartMark), 1);
    }
}

TEST_F(DefendersTest, AClearanceLineEndsTheRecordedMoveUnlessTheCommentaryIsLive) {
    for (const bool live : {true, false}) {
        SCOPED_TRACE(live ? "live" : "recorded");
        Scene();
        CommentaryRing = {};
        CommentaryRingIndex = 0;
        // Scene switches the live commentary on and recording off, so both flags have to be set
        // after it. They are kept opposite to each other.
        SetMatchFlag2(MF2::LiveCommentary, live ? 1 : 0);
        SetMatchFlag2(MF2::RecordCommentary, live ? 0 : 1);
        Scripted([] { HoofUpfield(); }, {0, 0, 0, 0});
        if (live) {
            EXPECT_EQ(CommentaryRingIndex, 0) << "nothing recorded";
        } else {
            // The ring was emptied above, so an index of 1 means exactly one line was recorded and
            // that it sits in entry 0; its text still begins with the code's tag.
            ASSERT_EQ(CommentaryRingIndex, 1);
            EXPECT_EQ(std::string(CommentaryRing[0].text).substr(0, 6), "[0066]");
            EXPECT_NE(CommentaryRing[0].word & kRingMoveEnd, 0u) << "the move is replayed";
        }
    }
}

} // namespace
