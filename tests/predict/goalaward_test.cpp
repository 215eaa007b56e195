// The goal award of the watched match: the goal listed and credited, its minute, own goals and
// hat-tricks, the move and the assist that made it, the golden goal, and the kick-off that follows.
#include "predict/goalaward.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handlertest.h"
#include "matchtest.h"
#include "platform/random.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/quietmatch.h"
#include "predict/watchedstep.h"

namespace {

constexpr int kScorer = 9;
constexpr int kPasser = 8;
constexpr int kRunner = 7;
constexpr int kOwnGoal = 11;

// The fixture stops at the moment the ball is in the net and the award is still to be made. Each
// test then changes one condition, such as the clock, the restart or the recorded move, and calls
// AwardGoal or a whole step.
class GoalAwardTest : public HandlerTest {
protected:
    // Home's slot 9 has just put the ball in the net after a move of the restart.
    void ShotGoesIn(int restart = 4, int shooter = kScorer) {
        SetUpHandlers(25, 58);
        SetMatchFlag(MF::PossessionSide, 0);
        BallHolder = static_cast<int8_t>(shooter);
        // Side and slot are packed into one value, so a man of the other side with the same slot
        // number can be told apart. By default the last man on the ball is home's slot 8, a
        // possible assist.
        PrevHolder = static_cast<uint8_t>(PackSideSlot(0, kPasser));
        // Slot -1 stands for no recorded move, so no run or pass is credited unless a test notes
        // one afterwards.
        KeyMove = PackSideSlot(0, -1);
        RestartType = static_cast<uint8_t>(restart);
        Scorer = static_cast<int8_t>(shooter);
        BallState = kBallInNet;
        // These flags decide whether a goal ends the match. They are cleared so that an ordinary
        // goal leads to a kick-off unless a test sets them.
        for (const int bit : {MF::ExtraTimeBegun, MF::GoldenGoalRule, MF::MatchOver, MF::PenaltiesRule})
            SetMatchFlag(bit, 0);
    }
};

TEST_F(GoalAwardTest, AGoalIsListedCreditedAndTheOtherSideKicksOff) {
    ShotGoesIn();
    // The value is above 0xFF on purpose: the goal entry has one byte for it and must keep the low
    // part, 0x05, while the full number moves on to 0x106.
    MatchEventNumber = 0x105;
    const uint32_t draws = GameRandomState();
    AwardGoal(0, 1);
    EXPECT_EQ(GameRandomState(), draws);
    EXPECT_EQ(SimSide(0).Get(PS::Goals), 1);
    // The entry is five bytes: the scorer's slot, the minute, the kind of goal, the assisting slot
    // or 0xFF for none, and the low byte of the event number.
    const uint8_t* entry = SimSide(0).GoalEntry(0);
    EXPECT_EQ(entry[0], kScorer);
    EXPECT_EQ(entry[1], 30);
    EXPECT_EQ(entry[2], 1);
    EXPECT_EQ(entry[3], 0xFF) << "no assist after restart 4";
    EXPECT_EQ(entry[4], 0x05);
    EXPECT_EQ(MatchEventNumber, 0x106);
    EXPECT_EQ(Of(0, kScorer, PP::Goals), 1);
    EXPECT_EQ(Of(1, SimSide(1).Get(PS::Keeper), PP::GoalsConceded), 1);
    EXPECT_EQ(MatchFlag(MF::ScoringSide), 0);
    // The scorer is reset once the goal is credited, so the next award cannot pick up the old one.
    EXPECT_EQ(Scorer, -1);
    EXPECT_EQ(MatchFlag2(MF2::PlayStopped), 1);
    EXPECT_EQ(MatchFlag2(MF2::LiveCommentary), 1);
    EXPECT_EQ(BallState, kGoalStands);
    // The step after: the side that conceded kicks off from the centre.
    WatchedStep();
    EXPECT_EQ(MatchFlag(MF::PossessionSide), 1);
    EXPECT_EQ(BallX, 25);
    EXPECT_EQ(BallY, 30);
}

// Here the award is reached through the step, which is given no side and has to take it from
// possession. One step ends at kGoalStands; the kick-off needs another.
TEST_F(GoalAwardTest, TheStepAwardsTheBallInTheNetToTheAttackingSide) {
    ShotGoesIn();
    GoalKind = 1;
    WatchedStep();
    EXPECT_EQ(SimSide(0).Get(PS::Goals), 1);
    EXPECT_EQ(SimSide(1).Get(PS::Goals), 0);
    EXPECT_EQ(BallState, kGoalStands);
}

TEST_F(GoalAwardTest, AGoalInAddedTimeIsDatedTheMinuteBefore) {
    struct Case {
        int minute, periodEnd, stored;
    };
    // A minute at or past the end of the period is stored as one less: 46 with the end at 46
    // becomes 45, and 47 becomes 46. Minute 120 with the end at 121 is still inside and stays.
    // Minute 0 is stored as 1.
    const Case cases[] = {{46, 46, 45}, {44, 46, 44}, {0, 46, 1},      {47, 46, 46},
                          {91, 91, 90}, {60, 91, 60}, {106, 106, 105}, {120, 121, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minute);
        ShotGoesIn();
        MatchMinute = static_cast<uint8_t>(c.minute);
        PeriodEndMinute = static_cast<uint8_t>(c.periodEnd);
        AwardGoal(0, 1);
        EXPECT_EQ(SimSide(0).GoalEntry(0)[1], c.stored);
    }
}

TEST_F(GoalAwardTest, OnlyAThirdGoalIsAHatTrickAndAnOwnGoalNever) {
    struct Case {
        const char* what;
        int kind, earlier;
        bool hatTrick;
    };
    const Case cases[] = {
        {"a second goal", 1, 1, false},           {"a third goal", 1, 2, true},
        {"a third, a penalty", 3, 2, true},       {"a fourth goal", 1, 3, false},
        {"a third own goal", kOwnGoal, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShotGoesIn();
        const bool own = c.kind == kOwnGoal;
        // An own goal: the scorer is a defender of the side that concedes.
        const int scorerSide = own ? 1 : 0;
        SimPlayer(scorerSide, kScorer).Set(own ? PP::OwnGoals : PP::Goals, c.earlier);
        AwardGoal(0, c.kind);
        EXPECT_EQ(SimSide(0).Get(PS::Goals), 1) << "the goal counts for the side credited";
        EXPECT_EQ(SimSide(0).GoalEntry(0)[2], c.kind);
        EXPECT_EQ(Of(scorerSide, kScorer, own ? PP::OwnGoals : PP::Goals), c.earlier + 1);
        // Both sides have a slot 9, so these two checks catch a goal booked to the right slot on
        // the wrong side.
        EXPECT_EQ(Of(1 - scorerSide, kScorer, PP::Goals), 0);
        EXPECT_EQ(Of(1 - scorerSide, kScorer, PP::OwnGoals), 0);
        EXPECT_EQ(SaidCode("0172"), c.hatTrick);
        if (c.hatTrick) {
            EXPECT_EQ(Said().back(), Line("0172", Name(0, kScorer)));
        }
    }
}

TEST_F(GoalAwardTest, AGoldenGoalEndsTheMatchWithoutAKickOff) {
    struct Case {
        const char* what;
        bool extraTime, goldenGoal;
        bool over;
    };
    const Case cases[] = {
        {"in extra time under the golden-goal rule", true, true, true},
        {"in extra time without it", true, false, false},
        {"in normal time under the rule", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShotGoesIn();
        SetMatchFlag(MF::ExtraTimeBegun, c.extraTime);
        SetMatchFlag(MF::GoldenGoalRule, c.goldenGoal);
        // The rule is switched on so that its clearing can be seen: a golden goal leaves no
        // shoot-out to play, while a goal that does not end the match must leave the rule alone.
        SetMatchFlag(MF::PenaltiesRule, 1);
        AwardGoal(0, 1);
        EXPECT_EQ(MatchFlag(MF::MatchOver), c.over);
        EXPECT_EQ(MatchFlag(MF::PenaltiesRule), !c.over);
        // When the match is over the state stays at kBallInNet, since kGoalStands is what leads to
        // the kick-off. The goal itself is counted and the scorer reset either way.
        EXPECT_EQ(BallState, c.over ? kBallInNet : kGoalStands);
        EXPECT_EQ(SimSide(0).Get(PS::Goals), 1);
        EXPECT_EQ(Scorer, -1);
    }
}

// An assist needs three things: a restart of 5, 8, 12, 14 or 15, a last holder from the scorer's
// side, and a last holder other than the scorer. Each failing row breaks just one of them.
TEST_F(GoalAwardTest, TheAssistGoesToTheLastMateOnTheBallAfterTheRightRestarts) {
    struct Case {
        const char* what;
        int restart;
        int prevSide, prevSlot;
        bool assist;
    };
    const Case cases[] = {
        {"after restart 5", 5, 0, kPasser, true},
        {"after restart 8", 8, 0, kPasser, true},
        {"after restart 12", 12, 0, kPasser, true},
        {"after restart 14", 14, 0, kPasser, true},
        {"after restart 15", 15, 0, kPasser, true},
        {"after restart 4", 4, 0, kPasser, false},
        {"after restart 10", 10, 0, kPasser, false},
        {"the scorer had it before", 5, 0, kScorer, false},
        {"a man of the other side had it before", 5, 1, kPasser, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShotGoesIn(c.restart);
        PrevHolder = static_cast<uint8_t>(PackSideSlot(c.prevSide, c.prevSlot));
        AwardGoal(0, 1);
        EXPECT_EQ(SimSide(0).GoalEntry(0)[3], c.assist ? kPasser : 0xFF);
        EXPECT_EQ(Of(0, kPasser, PP::Assists), c.assist ? 1 : 0);
        EXPECT_EQ(Of(1, kPasser, PP::Assists), 0);
        EXPECT_EQ(Of(0, kScorer, PP::Assists), 0);
    }
}

// Kind 1 is a run and kind 0 a pass. A run by the scorer also counts as a goal from a run, except
// for an own goal. If the passer made the run himself, he gets the run but no key pass on top.
TEST_F(GoalAwardTest, TheMoveThatMadeTheGoalIsCredited) {
    struct Case {
        const char* what;
        int keySide, keySlot, keyKind;
        int restart;
        int kind;
        int runs, fromRuns, passes;
    };
    const Case cases[] = {
        {"the scorer's own run", 0, kScorer, 1, 4, 1, 1, 1, 0},
        {"the scorer's own run, an own goal", 1, kScorer, 1, 4, kOwnGoal, 1, 0, 0},
        // Another man's run; the assist's pass then becomes the move and is credited too.
        {"another man's run, then the pass", 0, kRunner, 1, 5, 1, 1, 0, 1},
        {"the passer's own run", 0, kPasser, 1, 5, 1, 1, 0, 0},
        {"a pass by the other side", 1, kRunner, 0, 5, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShotGoesIn(c.restart);
        if (c.kind == kOwnGoal) Scorer = kScorer; // a defender of side 1
        // The move must be noted after ShotGoesIn, which clears it.
        NoteKeyMove(c.keySide, c.keySlot, c.keyKind, 0);
        AwardGoal(0, c.kind);
        // The credit goes to the man who made the recorded move, on his own side, even when that
        // side conceded. A recorded pass is expected to count once, whichever side played it.
        EXPECT_EQ(Of(c.keySide, c.keySlot, c.keyKind == 1 ? PP::KeyRuns : PP::KeyPasses),
                  c.keyKind == 1 ? c.runs : 1)
            << "the recorded move credited";
        EXPECT_EQ(Of(c.kind == kOwnGoal ? 1 : 0, kScorer, PP::GoalsFromRuns), c.fromRuns);
        EXPECT_EQ(Of(0, kPasser, PP::KeyPasses), c.passes);
    }
}

} // namespace
