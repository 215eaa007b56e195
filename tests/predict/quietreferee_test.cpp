// The quiet match's referee: duel outcomes, fouls judged, penalty limits, cards by kind, sendings-off
// with the goalkeeper replaced in goal, knocks, injuries and their cap, a carried-off holder's ball.
#include <gtest/gtest.h>

#include <vector>

#include "matchtest.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/quietreferee.h"

namespace {

// Each test starts from sides in play with the ball at x 25, y 55. Tests that run several cases
// call SetUpFacingEnds again for a fresh start, so a counter expected to be 1 in one row can be 0
// in the next.
class RefereeTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        SetUpInPlay(25, 55); // in the area away defends
    }
};

TEST_F(RefereeTest, DuelOutcomes) {
    // The result is the ball state play goes on with, the same numbers SimStep acts on: 10 is open
    // play, 6 a free kick, 8 a penalty.
    EXPECT_EQ(QuietDuelOutcome(0, 9, 4, 0), 10);
    EXPECT_EQ(QuietDuelOutcome(0, 9, 4, 1), 10);
    // Read after both calls above, so outcomes 0 and 1 together add one to each counter, not two.
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::KeptPossession), 1);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::ChallengesAvoided), 1);
    {
        const ScriptScope script({0, 0}); // the tackle hurts, and the knock counts
        EXPECT_EQ(QuietDuelOutcome(0, 9, 4, 2), 2);
    }
    EXPECT_EQ(SimPlayer(1, 4).Get(PP::TacklesWon), 1);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::TackledOff), 1);
    // The points are the tackler's aggression divided by 8 in whole numbers, so an aggression of
    // 50 would give 6.
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::InjuryPoints), SimPlayer(1, 4).Get(PP::Aggression) / 8);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::Knocks), 1);
    // A bad foul in the area is a free kick and a card, never a penalty.
    {
        // Twenty zeros are more than enough for the foul and its card. How many are used does not
        // matter here, so the draws left are not checked.
        const ScriptScope script(std::vector<int>(20, 0));
        EXPECT_EQ(QuietDuelOutcome(0, 9, 4, 4), 6);
    }
    EXPECT_EQ(SimPlayer(1, 4).Get(PP::DirtyFouls), 1);
    EXPECT_NE(SimPlayer(1, 4).Get(PP::CardState), 0);
}

TEST_F(RefereeTest, FoulsAreGivenSeenOrLetGo) {
    // zone 4 stands for the area and 0 for outside it; draws are the random numbers handed out in
    // order, and counter is the fouler's record that counted should match.
    struct Case {
        const char* what;
        int zone, kind;
        std::vector<int> draws;
        int result;
        PP::F counter;
        int counted;
    };
    // The scripts can be read in parts. In the first row 0, 0 give the penalty and 0, 7 go to the
    // booking, which shows no card for a first foul. Outside, one draw of 0 sees the foul and the
    // same 0, 7 follow. Kinds 4, 5 and 7 book without a draw, so their scripts end with the
    // referee's decision.
    const Case cases[] = {
        {"in the area, given", 4, 1, {0, 0, 0, 7}, 8, PP::UnnecessaryFouls1, 1},
        {"in the area, not given: nothing counted", 4, 1, {5}, 10, PP::UnnecessaryFouls1, 0},
        {"outside, seen at once", 0, 1, {0, 0, 7}, 6, PP::UnnecessaryFouls1, 1},
        {"outside, seen second", 0, 1, {5, 0, 0, 7}, 6, PP::UnnecessaryFouls1, 1},
        {"outside, unseen", 0, 1, {5, 5}, 10, PP::UnnecessaryFouls1, 0},
        {"kind 4 outside, a late call", 0, 4, {5, 5, 0}, 6, PP::UnnecessaryFouls2, 1},
        {"kind 5 has no late call", 0, 5, {5, 5}, 10, PP::UnnecessaryFouls2, 0},
        {"kind 7 always", 0, 7, {}, 6, PP::UnnecessaryFouls2, 1},
        {"kind 3 in the area: a free kick", 4, 3, {5}, 6, PP::DirtyFouls, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpFacingEnds();
        // With the referee's values at 4, a draw of 0 is below them and 5 or 7 is not, which is
        // what makes the scripts above predictable.
        SetReferee(4, 4, 4, 4);
        const ScriptScope script(c.draws);
        // The arguments are zone, kind, the fouling side, the fouler's slot and the victim's slot
        // on the other side: here slot 4 of side 1 on slot 9 of side 0.
        EXPECT_EQ(QuietJudgeFoul(c.zone, c.kind, 1, 4, 9), c.result);
        EXPECT_EQ(SimPlayer(1, 4).Get(c.counter), c.counted);
        // An empty script proves that the path took exactly the draws listed. A branch that
        // stopped early could otherwise return the right result by chance.
        EXPECT_EQ(ScriptedDrawsLeft(), 0);
    }
}

TEST_F(RefereeTest, AContestedFallIsAPenaltyOrADive) {
    // ProvokesFoul: the rolls beat the victim's outlook and the fouler's tackling, under his aggression.
    SimPlayer(0, 9).Set(PP::Outlook, 10);
    // The rolls of 50 in both scripts are above the outlook and tackling of 10 and below the
    // aggression of 90, so the fall is contested each time.
    SimPlayer(1, 0).Set(PP::Tackling, 10);
    SimPlayer(1, 0).Set(PP::Aggression, 90);
    SetMatchFlag(MF::PossessionSide, 0);
    {
        // The referee's clear view sees the dive: the free kick goes to the side said to foul.
        const ScriptScope script({50, 50, 0, 0, 0, 7});
        // Both scripts agree in their first three draws and part at the fourth: 0 here leads to
        // the dive being seen, 5 in the second leads to the penalty.
        EXPECT_EQ(QuietJudgeFoul(4, 2, 1, 0, 9), 6);
    }
    EXPECT_EQ(MatchFlag(MF::PossessionSide), 1);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::CardState), 1) << "the diver booked";
    // The dive handed possession to side 1, so it is given back before the same fall is judged
    // again.
    SetMatchFlag(MF::PossessionSide, 0);
    {
        const ScriptScope script({50, 50, 0, 5, 5});
        EXPECT_EQ(QuietJudgeFoul(4, 2, 1, 0, 9), 8);
    }
    // A penalty leaves the ball with the victim's side, which takes it, unlike the dive above.
    EXPECT_EQ(MatchFlag(MF::PossessionSide), 0);
    EXPECT_EQ(SimPlayer(1, 0).Get(PP::UnnecessaryFouls1), 1);
    EXPECT_EQ(SimPlayer(1, 0).Get(PP::CardState), 3) << "a goalkeeper's first foul for a penalty is a red";
}

TEST_F(RefereeTest, NoPenaltyBeyondTheMatchsLimits) {
    struct Case {
        const char* what;
        int missed0, missed1, awarded0, awarded1;
        int given;
    };
    // Each refusal rests on one limit. In the second row one penalty each would be allowed, as the
    // last row shows, but 1 + 1 missed makes two. In the third the fouled side has had just one,
    // but 1 + 2 makes three. In the fourth the sum is 2, and both went to side 0.
    const Case cases[] = {
        {"none yet", 0, 0, 0, 0, 1},
        {"two missed in the match", 1, 1, 1, 1, 0},
        {"three awarded between the sides", 0, 0, 1, 2, 0},
        {"two to the fouled side", 0, 0, 2, 0, 0},
        {"one to each", 0, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimSide(0).Set(PS::MissedPenalties, c.missed0);
        SimSide(1).Set(PS::MissedPenalties, c.missed1);
        SimSide(0).Set(PS::PenaltiesAwarded, c.awarded0);
        SimSide(1).Set(PS::PenaltiesAwarded, c.awarded1);
        // Draws of 0, 0 make the referee give a foul of kind 1, so a 0 returned here comes from
        // the limits and not from his view.
        const ScriptScope script({0, 0});
        EXPECT_EQ(QuietDecidePenalty(1, 0), c.given);
    }
    // One missed by the fouled side in the last three minutes.
    SimSide(0).Set(PS::MissedPenalties, 0);
    SimSide(1).Set(PS::MissedPenalties, 0);
    // One awarded to none is within the limits of the table, so the recent miss alone refuses the
    // next penalty.
    SimSide(0).Set(PS::PenaltiesAwarded, 1);
    SimSide(1).Set(PS::PenaltiesAwarded, 0);
    RecordMissedPenalty(0, 9, 10);
    // Minute 33 is the last one still refused and 34 the first allowed, so the two checks pin both
    // sides of the boundary.
    MatchMinute = 33;
    {
        const ScriptScope script({0, 0});
        EXPECT_EQ(QuietDecidePenalty(1, 0), 0);
    }
    MatchMinute = 34;
    {
        const ScriptScope script({0, 0});
        EXPECT_EQ(QuietDecidePenalty(1, 0), 1);
    }
    // A contested fall: the clear view is the one that sees the dive.
    {
        // Kind 8 turns the draws round: 0, 0 give a penalty for kind 1 but refuse it here, and a 5
        // that would refuse kind 1 gives it. The minute is still 34, so the earlier miss no longer
        // counts.
        const ScriptScope script({0, 0});
        EXPECT_EQ(QuietDecidePenalty(8, 0), 0);
    }
    {
        const ScriptScope script({5});
        EXPECT_EQ(QuietDecidePenalty(8, 0), 1);
    }
}

TEST_F(RefereeTest, TheCardOfEachKindOfBooking) {
    // fouls, dismissals and booked are set before the call, booked as the card state already held.
    // card is the result: 0 none, 1 yellow, 3 red.
    struct Case {
        int kind;
        std::vector<int> draws;
        int fouls, dismissals, booked;
        int card;
    };
    // Referee values 4 each: a draw below 4 passes "roll < R", 4 or more passes "roll >= R".
    const Case cases[] = {
        {1, {0, 7}, 2, 0, 0, 1},    {1, {0, 7}, 1, 0, 0, 0},    {1, {0, 7}, 2, 0, 1, 0},
        {1, {5}, 2, 0, 0, 0},       {1, {0, 0}, 2, 0, 0, 0},    {2, {0, 7, 7}, 2, 0, 0, 1},
        {2, {0, 7, 0}, 2, 0, 0, 3}, {2, {5}, 2, 0, 0, 3},       {2, {0, 7, 7}, 1, 0, 0, 3},
        {2, {0, 7, 7}, 2, 2, 0, 3}, {3, {0, 7}, 2, 0, 0, 3},    {3, {5}, 2, 0, 0, 1},
        {3, {0, 7}, 1, 0, 0, 1},    {3, {0, 7}, 2, 2, 0, 1},    {6, {0, 0}, 0, 0, 0, 1},
        {6, {0, 7, 0}, 0, 0, 0, 1}, {6, {0, 7, 7}, 0, 0, 0, 3}, {6, {5, 5}, 0, 2, 0, 1},
        {8, {0}, 0, 0, 0, 0},       {8, {7}, 0, 0, 0, 1},       {4, {}, 5, 0, 0, 0},
        {5, {}, 5, 0, 0, 0},        {7, {}, 5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Several rows share a kind, so the trace prints the inputs that tell them apart; -1
        // stands for an empty script.
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.kind << " fouls " << c.fouls << " dismissals " << c.dismissals
                     << " booked " << c.booked << " first draw " << (c.draws.empty() ? -1 : c.draws[0]));
        // A card can take the man off the pitch, so the sides are set up afresh before the next
        // row books him.
        SetUpFacingEnds();
        SetReferee(4, 4, 4, 4);
        SimPlayer(1, 4).Set(PP::UnnecessaryFouls1, c.fouls);
        SimPlayer(1, 4).Set(PP::CardState, c.booked);
        SimSide(1).Set(PS::Dismissals, c.dismissals);
        const ScriptScope script(c.draws);
        EXPECT_EQ(QuietBookPlayer(1, 4, c.kind), c.card);
        EXPECT_EQ(ScriptedDrawsLeft(), 0);
    }
}

TEST_F(RefereeTest, ASecondBookingSendsOffAndIsListedAtLeastAtMinuteOne) {
    MatchMinute = 0;
    // Two fouls are what kind 1 needs for a yellow with draws 0 and 7.
    SimPlayer(1, 4).Set(PP::UnnecessaryFouls1, 2);
    {
        const ScriptScope script({0, 7});
        EXPECT_EQ(QuietBookPlayer(1, 4, 1), 1);
    }
    EXPECT_EQ(SimPlayer(1, 4).Get(PP::Status), kOnPitch);
    {
        const ScriptScope script({5});
        // The return value is the card of this booking, 1, while the card state below holds the
        // outcome of both: a second yellow makes it 2.
        EXPECT_EQ(QuietBookPlayer(1, 4, 3), 1) << "a yellow for a bad foul";
    }
    const PredictPlayer& p = SimPlayer(1, 4);
    EXPECT_EQ(p.Get(PP::CardState), 2);
    EXPECT_EQ(p.Get(PP::Status), kSentOff);
    EXPECT_EQ(p.Get(PP::LineUpSlot), -1);
    // The player's own record keeps the true minute, 0, while the side's list below shows 1.
    EXPECT_EQ(p.Get(PP::CardMinute), 0);
    EXPECT_EQ(SimSide(1).Get(PS::OnPitch), 10);
    EXPECT_EQ(SimSide(1).Get(PS::Dismissals), 1);
    // The entry holds the slot of the man sent off first and the listed minute after it.
    EXPECT_EQ(SimSide(1).DismissalEntry(0)[0], 4);
    EXPECT_EQ(SimSide(1).DismissalEntry(0)[1], 1);
    EXPECT_EQ(MatchEventNumber, 1);
}

// The new goalkeeper fills the goalkeeper's place and entry; the man sent off keeps neither.
void ExpectInGoal(int side, int keeper, int gone) {
    // keeper is the man's slot in the records, which stays his own when he goes in goal; what
    // changes is his place, which becomes 0. The same checks therefore serve a man from the bench
    // and one already on the pitch.
    const PredictPlayer& k = SimPlayer(side, keeper);
    EXPECT_EQ(SimSide(side).Get(PS::Keeper), keeper);
    EXPECT_EQ(k.Get(PP::Status), kOnPitch);
    EXPECT_EQ(k.Get(PP::FormationSlot), 0);
    EXPECT_EQ(k.Get(PP::LineUpSlot), 0);
    EXPECT_EQ(k.Get(PP::PlayedInGoal), 1);
    EXPECT_EQ(SimPlayer(side, gone).Get(PP::LineUpSlot), -1);
}

TEST_F(RefereeTest, AGoalkeeperSentOffIsReplacedInGoal) {
    // The reserve goalkeeper (slot 11) comes on for the forward weakest before minute 15.
    MatchMinute = 10;
    // A shooting value of 5 marks slot 10 as the forward to give way.
    SimPlayer(1, 10).Set(PP::Shooting, 5);
    // The red is written straight into the record, so that QuietCheckSendingOff is tested without
    // a booking before it.
    SimPlayer(1, 0).Set(PP::CardState, 3);
    QuietCheckSendingOff(1, 0);
    ExpectInGoal(1, 11, 0);
    EXPECT_EQ(SimPlayer(1, 10).Get(PP::Status), kSubstituted);
    EXPECT_EQ(SimPlayer(1, 10).Get(PP::LineUpSlot), -1);
    // Eleven less the goalkeeper and the forward, plus the man from the bench, makes 10.
    EXPECT_EQ(SimSide(1).Get(PS::OnPitch), 10);
    EXPECT_EQ(SimSide(1).Get(PS::SubstitutionsUsed), 1);

    // With no substitution left the best goalkeeper on the pitch goes in goal.
    SetUpFacingEnds();
    SimSide(1).Set(PS::SubstitutionsUsed, 3);
    SimPlayer(1, 6).Set(PP::Keeping, 95);
    SimPlayer(1, 0).Set(PP::CardState, 3);
    QuietCheckSendingOff(1, 0);
    ExpectInGoal(1, 6, 0);
    // The new goalkeeper was already on the pitch, so one man fewer again leaves 10.
    EXPECT_EQ(SimSide(1).Get(PS::OnPitch), 10);
}

TEST_F(RefereeTest, AGoalkeeperCarriedOffWithNoSubstitutionLeftIsReplacedInGoal) {
    SimSide(1).Set(PS::SubstitutionsUsed, 3);
    SimPlayer(1, 7).Set(PP::Keeping, 95);
    SimPlayer(1, 0).Set(PP::Resilience, 1);
    {
        const ScriptScope script({1, 0}); // injury table A, the first of its lightest row: he must leave
        QuietHurtPlayer(1, 0, 3, 9);
    }
    EXPECT_EQ(SimPlayer(1, 0).Get(PP::Status), kCarriedOff);
    EXPECT_EQ(SimPlayer(1, 0).Get(PP::InjuryType), 25);
    ExpectInGoal(1, 7, 0);
    // Nobody can come on, so an injury costs the side a man just as a sending-off does.
    EXPECT_EQ(SimSide(1).Get(PS::OnPitch), 10);
}

TEST_F(RefereeTest, ACarriedOffHolderHandsTheBallToTheManInHisPlace) {
    SetMatchFlag(MF::PossessionSide, 0);
    BallHolder = 9;
    SimPlayer(0, 9).Set(PP::Resilience, 1);
    SimPlayer(0, 14).Set(PP::Shooting, 99); // the forwards' substitute of choice
    {
        const ScriptScope script({1, 0});
        QuietHurtPlayer(0, 9, 1, 4);
    }
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::Status), kCarriedOff) << "carried off, though replaced";
    EXPECT_EQ(SimPlayer(0, 14).Get(PP::Status), kOnPitch);
    // Without this handover the ball would be held by a man who is no longer on the pitch.
    EXPECT_EQ(BallHolder, 14);
    EXPECT_EQ(SimSide(0).Get(PS::OnPitch), 11);
}

TEST_F(RefereeTest, KnocksCountButNoInjuryIsGivenBeyondTheThird) {
    SimPlayer(0, 9).Set(PP::Resilience, 1);
    // Three injuries are already counted, so the hurt below adds a knock and leaves the injury
    // type at 0xFF, none.
    SetMatchInjuryCount(3);
    QuietHurtPlayer(0, 9, 1, 4);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::Knocks), 1);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::InjuryType), 0xFF);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::Status), kOnPitch);
    EXPECT_EQ(MatchInjuryCount(), 3);
    // One below the cap, the next hurt may injure again. It is his second knock and takes the
    // count from 2 to 3.
    SetMatchInjuryCount(2);
    {
        const ScriptScope script({1, 0});
        QuietHurtPlayer(0, 9, 1, 4);
    }
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::InjuryType), 15) << "the third is given: two knocks, row two";
    EXPECT_EQ(MatchInjuryCount(), 3);
    // Knocks stop at 7.
    for (int k = 0; k < 9; ++k) QuietHurtPlayer(0, 10, 7, 4);
    // Nine hurts leave 7 knocks. The injury count is back at 3, so none of the nine can injure him
    // and take him off before the limit is reached.
    EXPECT_EQ(SimPlayer(0, 10).Get(PP::Knocks), 7);
}

TEST_F(RefereeTest, AHurtManPlaysOnUnlessAnOldInjuryTakesHimOff) {
    SimPlayer(0, 9).Set(PP::Resilience, 1);
    const int stamina = SimPlayer(0, 9).Get(PP::Stamina);
    {
        const ScriptScope script({1, 0, 0}); // severity 6 (six knocks): table A, a knock he plays on with
        // Five knocks are set beforehand and the call adds the sixth, which gives the severity of
        // 6.
        SimPlayer(0, 9).Set(PP::Knocks, 5);
        QuietHurtPlayer(0, 9, 1, 4);
    }
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::InjuryType), 8);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::InjuryState), 1);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::Stamina), stamina - 8);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::Status), kOnPitch);
    // With an old injury and a substitution left he is taken off at the next foul.
    SimPlayer(0, 9).Set(PP::OldInjury, 1);
    // With the count at the cap no new injury can be given, so it is the old injury that takes him
    // off.
    SetMatchInjuryCount(3);
    QuietHurtPlayer(0, 9, 5, 4);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::InjuryState), 2);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::Status), kCarriedOff);
}

} // namespace
