// The quiet match's loop and step: the clock of the halves and of extra time, golden goals, added
// minutes past 127, the tactics turned at every change of ends, what each match starts from and how
// it ends, and the step's states of play.
#include <gtest/gtest.h>

#include <vector>

#include "database/fixturetable.h"
#include "matchtest.h"
#include "menus/machine.h"
#include "platform/random.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/quietattack.h"
#include "predict/quietcontest.h"
#include "predict/quietmatch.h"
#include "predict/sides.h"
#include "predict/watchedmatch.h"
#include "support/matchchecks.h"

namespace {

// What the steps of the running match saw: the minute of every step, and each side's tactic facing
// the end it attacks (checked at every step).
struct StepLog {
    std::vector<int> minutes;
    int tacticsFacingWrongEnd = 0;
    int scoreAtExtraTimeMinute = -1; // a goal for the home side at the first step of that minute
    int scoreEveryStep = 0;          // goals for the home side at every step
};
StepLog g_log;

void LoggingStep() {
    g_log.minutes.push_back(MatchMinute);
    for (int side = 0; side < 2; ++side) {
        const int keeperY = PredictTactics[static_cast<size_t>(side)][0].Get(PT::Y);
        if (keeperY != (AttackDirection(side) > 0 ? 0 : 60)) ++g_log.tacticsFacingWrongEnd;
        if (SimPlayer(side, 5).Get(PP::HomeY) != PredictTactics[static_cast<size_t>(side)][5].Get(PT::Y))
            ++g_log.tacticsFacingWrongEnd;
    }
    const bool scoreNow = MatchFlag(MF::ExtraTimeBegun) != 0 && MatchMinute == g_log.scoreAtExtraTimeMinute &&
                          MinuteStepCount == 0;
    for (int k = 0; k < (scoreNow ? 1 : g_log.scoreEveryStep); ++k) {
        Scorer = 9;
        QuietAwardGoal(0, 1);
    }
}

class QuietLoopTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        AddClub(0);
        AddClub(1);
        FillSides();
        g_log = StepLog{};
        SeedGameRandom(5);
    }
    // How many steps were played at minutes lo .. hi.
    static int StepsWithin(int lo, int hi) {
        int n = 0;
        for (int m : g_log.minutes) n += m >= lo && m <= hi ? 1 : 0;
        return n;
    }
};

TEST_F(QuietLoopTest, TheHalvesEndAtTheirMinutesAndExtraTimeGoesBackTo90) {
    const StepScope step(LoggingStep);
    Play();
    EXPECT_EQ(MatchMinute, 91);
    ASSERT_EQ(g_log.minutes.size(), 182u) << "92 steps to minute 46, 90 to minute 91";
    EXPECT_EQ(g_log.minutes[91], 45);
    EXPECT_EQ(g_log.minutes[92], 46);
    EXPECT_EQ(g_log.tacticsFacingWrongEnd, 0);

    g_log = StepLog{};
    Play(static_cast<int16_t>(CupCode(0, 0, 2)), 1, 1);
    EXPECT_EQ(MatchMinute, 121);
    ASSERT_EQ(g_log.minutes.size(), 244u);
    EXPECT_EQ(g_log.minutes[182], 90) << "extra time starts again at minute 90";
    EXPECT_EQ(StepsWithin(90, 105) - 2, 32) << "90 .. 105 (and the two steps of normal time's minute 90)";
    EXPECT_EQ(StepsWithin(106, 120), 30);
    EXPECT_EQ(g_log.tacticsFacingWrongEnd, 0) << "both sides turn at each half of extra time too";
    EXPECT_EQ(MatchFaultText({.extraTime = true, .penalties = true}), "");
}

TEST_F(QuietLoopTest, AGoldenGoalStopsTheMatchAtOnceWithoutAShootOut) {
    const StepScope step(LoggingStep);
    g_log.scoreAtExtraTimeMinute = 100;
    Play(static_cast<int16_t>(CupCode(3, 0, 2)), 1, 1); // nation 0's cup 3: golden goals
    EXPECT_EQ(MatchMinute, 100);
    EXPECT_EQ(g_log.minutes.back(), 100);
    EXPECT_EQ(SimSide(0).Get(PS::Goals), 1);
    EXPECT_EQ(MatchOutcome, 0);
    EXPECT_EQ(SimSide(0).Get(PS::ShootOutGoals) + SimSide(1).Get(PS::ShootOutGoals), 0);
    EXPECT_EQ(MatchFaultText({.extraTime = true, .penalties = true, .goldenGoal = true}), "");
    // Elsewhere the goal in extra time does not end the match.
    g_log = StepLog{};
    g_log.scoreAtExtraTimeMinute = 100;
    Play(static_cast<int16_t>(CupCode(0, 0, 2)), 1, 1);
    EXPECT_EQ(MatchMinute, 121);
}

TEST_F(QuietLoopTest, SevenAddedMinutesInExtraTimeStillEnd) {
    const StepScope step(LoggingStep);
    SetUpFacingEnds();
    MatchMinute = 106;
    StoppageTime = 7;
    PlayQuietHalf(121);
    EXPECT_EQ(MatchMinute, 128) << "121 + 7, counted past what a signed byte holds";
    EXPECT_EQ(g_log.minutes.size(), 44u);
}

TEST_F(QuietLoopTest, ADecisiveMatchWonInNormalTimeIsDecidedByItsScore) {
    const StepScope step(LoggingStep);
    g_log.scoreEveryStep = 0;
    g_log.scoreAtExtraTimeMinute = -1;
    // One goal for the home side in the first step, then nothing.
    QuietStep = [] {
        if (MatchMinute == 0 && MinuteStepCount == 0) {
            Scorer = 9;
            QuietAwardGoal(1, 1);
        }
    };
    MatchOutcome = 0; // left from an earlier match
    Play(static_cast<int16_t>(CupCode(0, 0, 2)), 1, 1);
    EXPECT_EQ(MatchMinute, 91);
    EXPECT_EQ(MatchOutcome, 1);
    EXPECT_EQ(SimSide(1).Get(PS::ShootOutGoals) + SimSide(0).Get(PS::ShootOutGoals), 0);
}

TEST_F(QuietLoopTest, GoalsBeyondWhatTheListsHoldAreCountedAndBounded) {
    const StepScope step(LoggingStep);
    g_log.scoreEveryStep = 2;
    Play();
    EXPECT_EQ(SimSide(0).Get(PS::Goals), 255) << "the count stops at what its byte holds";
    EXPECT_EQ(LoadU16(GetMatchResultSide(0) + kMatchResultGoals), 255u);
    // Twenty goals in the report, the card list after them untouched.
    for (int g = 0; g < kMatchResultGoalEvents; ++g)
        EXPECT_NE(LoadU16(GetMatchResultSide(0) + kMatchResultGoalList + kGoalEventSize * g), 0xFFFFu) << g;
    EXPECT_EQ(GetMatchResultSide(0)[kMatchResultBookingList + 1], 0xFF);
    EXPECT_EQ(SimSide(0).GoalEntry(kGoalListEntries - 1)[1], 4) << "the 20th goal: four a minute";
}

TEST_F(QuietLoopTest, EveryMatchStartsFromNothingOfTheLastAndEndsWithTheScreensReset) {
    struct Seen {
        int restart = -1, delivery = -1, stepCount = -1, ballState = -1, lineStart = -1;
    };
    static Seen seen;
    seen = Seen{};
    const StepScope step([] {
        if (seen.restart >= 0) return;
        seen.restart = RestartType;
        seen.delivery = DeliveryKind;
        seen.stepCount = MinuteStepCount;
        seen.ballState = BallState;
        int sum = 0;
        for (const auto& side : DefenceLineStart)
            for (uint16_t s : side) sum += s;
        seen.lineStart = sum;
        // A goal now gets no assist from a restart of the match before.
        PrevHolder = static_cast<uint8_t>(PackSideSlot(0, 6));
        Scorer = 9;
        QuietAwardGoal(0, 1);
    });
    RestartType = 5;
    DeliveryKind = 1;
    MinuteStepCount = 1;
    BallState = 6;
    DefenceLineStart[1][3] = 7;
    PressedButton = 4;
    Play();
    EXPECT_EQ(seen.restart, 0);
    EXPECT_EQ(seen.delivery, 0);
    EXPECT_EQ(seen.stepCount, 0);
    EXPECT_EQ(seen.ballState, 10) << "the kick-off";
    EXPECT_EQ(seen.lineStart, 0);
    EXPECT_EQ(SimSide(0).GoalEntry(0)[3], 0xFF) << "no assist";
    EXPECT_EQ(SimPlayer(0, 6).Get(PP::Assists), 0);
    // The end of every match.
    EXPECT_EQ(PressedButton, -1);
    EXPECT_EQ(MatchFlag(MF::MinutePace), 1);
    EXPECT_EQ(MatchFlag2(MF2::LateEventHidden), 0);
    EXPECT_EQ(MatchFlag(MF::ExtraTimeBegun) + MatchFlag(MF::TieMustBeDecided), 0) << "only the kept flags";
}

// The step by its state of play, on sides set up facing their ends (home attacks row 60).
class SimStepTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        SetUpInPlay(25, 30);
        MatchMinute = 0;
        SeedGameRandom(9);
    }
};

TEST_F(SimStepTest, AFreeKickIsShotAtTheEdgeOfTheAreaCrossedOnAWingAndPlayedShortElsewhere) {
    const PredictSide& home = SimSide(0);
    // At the edge of the area: the direct free-kick taker shoots.
    BallAt(25, 45);
    BallState = 6;
    SimStep();
    EXPECT_EQ(home.Get(PS::FreeKicks), 1);
    EXPECT_EQ(MinuteStepCount, 1);
    EXPECT_EQ(RestartType, 6);
    EXPECT_EQ(home.Get(PS::Shots), 1);
    EXPECT_EQ(SimPlayer(0, home.Get(PS::DirectFreeKickTaker)).Get(PP::Touches), 2);
    // On a wing (x 5; the quiet game never puts the ball there itself): the free-kick taker crosses.
    SetMatchFlag(MF::PossessionSide, 0);
    BallAt(5, 45);
    BallState = 6;
    SimStep();
    EXPECT_EQ(RestartType, 5);
    EXPECT_EQ(SimPlayer(0, home.Get(PS::FreeKickTaker)).Get(PP::AttackingBalls), 1);
    EXPECT_EQ(BallY, 55) << "crossed from the by-line";
    // In the area and anywhere else: played short, open play goes on with the taker on the ball.
    for (const int y : {55, 25, 5}) {
        SetMatchFlag(MF::PossessionSide, 0);
        BallAt(25, y);
        BallState = 6;
        const int shots = home.Get(PS::Shots);
        SimStep();
        EXPECT_EQ(BallState, 10) << y;
        EXPECT_EQ(RestartType, 5) << y;
        EXPECT_EQ(BallHolder, home.Get(PS::FreeKickTaker)) << y;
        EXPECT_EQ(home.Get(PS::Shots), shots) << y;
    }
}

TEST_F(SimStepTest, APenaltyCountsWhenTaken) {
    BallAt(25, 55);
    BallState = 8;
    SetMatchFlag(MF::PenaltySaved, 1);
    const int keeper = SimSide(1).Get(PS::Keeper);
    SimStep();
    EXPECT_EQ(SimSide(0).Get(PS::PenaltiesAwarded), 1);
    EXPECT_EQ(SimPlayer(1, keeper).Get(PP::PenaltiesFaced), 1);
    EXPECT_EQ(SimSide(0).Get(PS::Shots), 1);
    EXPECT_EQ(MinuteStepCount, 1);
    const int scored = SimSide(0).Get(PS::Goals);
    const int missed = SimSide(0).Get(PS::MissedPenalties);
    EXPECT_EQ(scored + missed, 1) << "scored or listed as missed";
}

TEST_F(SimStepTest, ACornerALooseBallAndAnOwnGoal) {
    BallAt(35, 50);
    BallState = 5;
    SimStep();
    EXPECT_EQ(SimSide(0).Get(PS::Corners), 1);
    const PredictPlayer& taker = SimPlayer(0, SimSide(0).Get(PS::CornerTaker));
    EXPECT_EQ(taker.Get(PP::AttackingBalls), 1);
    EXPECT_EQ(taker.Get(PP::UsefulCrosses) + taker.Get(PP::PoorCrosses), 1) << "the taker crossed";
    EXPECT_EQ(MinuteStepCount, 1);

    BallState = 4;
    {
        const ScriptScope script({1});
        SimStep();
    }
    EXPECT_EQ(MatchFlag(MF::PossessionSide), 1);
    EXPECT_EQ(BallState, 10);

    // The defender of the side attacked scored it: the goal goes to the side attacking there.
    BallAt(25, 55);
    Scorer = 4;
    BallState = 15;
    const int goals = SimSide(0).Get(PS::Goals);
    SimStep();
    EXPECT_EQ(SimSide(0).Get(PS::Goals), goals + 1);
    EXPECT_EQ(SimPlayer(1, 4).Get(PP::OwnGoals), 1);
    EXPECT_EQ(SimSide(0).GoalEntry(goals)[2], 11);
}

TEST_F(SimStepTest, AContestWithNobodyInTheAttackingLineIsATurnover) {
    // The home side's midfield line (roles 2 .. 4 at the middle third it attacks) has left the pitch.
    for (int slot = 1; slot < kStarters; ++slot)
        if (InLine(0, slot, 3) != 0) TakePlayerOff(0, slot, kSentOff);
    BallAt(25, 35);
    BallState = 10;
    RestartType = 0;
    SimStep();
    EXPECT_EQ(MatchFlag(MF::PossessionSide), 1);
    EXPECT_EQ(RestartType, 11);
    EXPECT_EQ(MinuteStepCount, 9) << "the middle third ends the minute";
    EXPECT_EQ(BallY, 35) << "the ball stays";
}

TEST_F(SimStepTest, InTheAreaAStepAfterAWonBallIsContestedAndAnyOtherGoesStraightToAShot) {
    BallAt(25, 55);
    BallState = 10;
    RestartType = 7;
    SimStep();
    EXPECT_EQ(SimSide(0).Get(PS::Shots), 1) << "straight to a shot";
    EXPECT_EQ(MinuteStepCount, 0) << "a shot in open play leaves the minute running";

    SetMatchFlag(MF::PossessionSide, 0);
    BallAt(25, 55);
    BallState = 10;
    RestartType = 11;
    const int touches = SimPlayer(0, 9).Get(PP::Touches) + SimPlayer(0, 10).Get(PP::Touches);
    SimStep();
    EXPECT_GT(SimPlayer(0, 9).Get(PP::Touches) + SimPlayer(0, 10).Get(PP::Touches), touches)
        << "the forwards' line played the contest";
}

TEST(PlaceBallInPlayTable, OffThePitchComesBackFiveIn) {
    struct Case {
        int x, y, wantX, wantY;
    };
    for (const Case c : {Case{-3, 70, 5, 55}, Case{2, 58, 2, 58}, Case{50, 60, 45, 55}, Case{49, 0, 49, 0},
                         Case{0, -1, 0, 5}}) {
        PlaceBallInPlay(c.x, c.y);
        EXPECT_EQ(BallX, c.wantX) << c.x;
        EXPECT_EQ(BallY, c.wantY) << c.y;
    }
}

} // namespace
