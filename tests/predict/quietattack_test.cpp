// The final third of the quiet match: the holder's action, through balls, the weighted draws and their
// fallbacks, the outcome of a shot, the goal and the goalkeeper's distribution.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "matchtest.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/quietattack.h"
#include "predict/quietmatch.h"
#include "predict/scoreflash.h"
#include "predict/sides.h"

namespace {

class AttackTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        SetUpInPlay(25, 45);
        SeedGameRandom(11);
    }
    // The first slot of the side whose entry's second place is in an outer or an inner fifth.
    static int FirstSlot(int side, bool wide) {
        for (int slot = 1; slot < kStarters; ++slot) {
            const int band = ColumnBand(
                PredictTactics[static_cast<size_t>(side)][static_cast<size_t>(slot)].Get(PT::RunX));
            if ((band == 0 || band == 4) == wide) return slot;
        }
        return -1;
    }
};

TEST_F(AttackTest, AWidePlayerRunsOrCrossesAndACentralOneShootsOrPlaysItThrough) {
    const int wide = FirstSlot(0, true);
    const int central = FirstSlot(0, false);
    ASSERT_GE(wide, 0);
    ASSERT_GE(central, 0);
    for (const auto& [slot, low, high] : {std::array<int, 3>{wide, kActionRun, kActionCross},
                                          std::array<int, 3>{central, kActionShot, kActionThroughBall}}) {
        {
            const ScriptScope script({0});
            EXPECT_EQ(ChooseFinalThirdAction(0, slot), low) << slot;
        }
        const ScriptScope script({99});
        EXPECT_EQ(ChooseFinalThirdAction(0, slot), high) << slot;
    }
}

TEST_F(AttackTest, AThroughBallArrivesAtFiveFifteenFortyFiveOrFiftyFiveAndOnlyTheEdgeShoots) {
    // Where the receiver is put (the only man of his side set at x 25).
    std::map<int, int> places;
    for (int seed = 1; seed <= 60; ++seed) {
        for (int side = 0; side < 2; ++side) {
            SetUpFacingEnds();
            SeedGameRandom(static_cast<uint32_t>(seed));
            for (int slot = 0; slot < kSlotsPerSide; ++slot) SimPlayer(side, slot).Set(PP::PosX, -7);
            SetMatchFlag(MF::PossessionSide, side);
            BallY = static_cast<int16_t>(side == 0 ? 45 : 15);
            QuietAttackingAction(side, 5, kActionThroughBall);
            for (int slot = 0; slot < kSlotsPerSide; ++slot)
                if (SimPlayer(side, slot).Get(PP::PosX) == 25)
                    ++places[side * 100 + SimPlayer(side, slot).Get(PP::PosY)];
        }
    }
    const std::map<int, int>::size_type expected = 4;
    EXPECT_EQ(places.size(), expected) << "two places towards each goal";
    for (const auto& [key, count] : places) {
        const int side = key / 100, y = key % 100;
        EXPECT_TRUE(side == 0 ? (y == 45 || y == 55) : (y == 5 || y == 15)) << side << " " << y;
    }
    // At 55 (in the area) the next step goes on from there; at 45 he shoots or takes on the goalkeeper.
    SetUpFacingEnds();
    QuietThroughBallFinish(0, 9, 55);
    EXPECT_EQ(SimSide(0).Get(PS::Shots), 0);
    EXPECT_EQ(SimPlayer(1, 0).Get(PP::TackleAttempts), 0);
    for (int k = 0; k < 10; ++k) QuietThroughBallFinish(0, 9, 45);
    EXPECT_GT(SimSide(0).Get(PS::Shots) + SimPlayer(1, 0).Get(PP::TackleAttempts), 0);
}

TEST_F(AttackTest, TheDrawsOfShootersAndReceivers) {
    // PickShooter draws from places 1 .. 8 only.
    std::map<int, int> shooters;
    for (int k = 0; k < 3000; ++k) ++shooters[PickShooter(0)];
    for (const auto& [slot, count] : shooters) {
        EXPECT_GE(slot, 1) << "never the goalkeeper";
        EXPECT_LE(slot, 8) << "never places 9 and 10";
    }
    // A man weighs 2 to the power of his role; in mode 8 a central man three times that, a wide man once.
    const int wide = FirstSlot(0, true);
    const int central = FirstSlot(0, false);
    ASSERT_GE(wide, 0);
    ASSERT_GE(central, 0);
    const double roles =
        static_cast<double>(1 << PredictTactics[0][static_cast<size_t>(central)].Get(PT::Role)) /
        (1 << PredictTactics[0][static_cast<size_t>(wide)].Get(PT::Role));
    for (const int mode : {8, 15}) {
        std::map<int, int> picks;
        for (int k = 0; k < 60000; ++k) ++picks[PickReceiver(0, 0, mode)];
        const double want = (mode == 8 ? 3.0 : 1.0) * roles;
        EXPECT_NEAR(static_cast<double>(picks[central]) / picks[wide], want, want * 0.12) << mode;
        EXPECT_EQ(picks.count(0), 0u) << "the excluded man";
    }
}

TEST_F(AttackTest, DrawsThatKeepFailingEndOnAnyOutfieldManOnThePitch) {
    // Every man but the goalkeeper and slot 9 has left the pitch.
    for (int slot = 1; slot < kStarters; ++slot)
        if (slot != 9) TakePlayerOff(1, slot, kSentOff);
    // Draws that keep landing on an empty place give up and take slot 9.
    {
        const ScriptScope script(std::vector<int>(400, 3));
        EXPECT_EQ(PickDefender(1), 9);
        EXPECT_EQ(PickMidfielder(1), 9);
        EXPECT_EQ(PickOutfieldTeamMate(1, -1), 9);
    }
    EXPECT_EQ(PickReceiver(1, 9, 8), 9) << "nobody else: the excluded man himself";
    EXPECT_EQ(PickOutfieldTeamMate(1, 9), 9);
    EXPECT_EQ(PickShooter(1), 9) << "nobody in places 1 .. 8";
    TakePlayerOff(1, 9, kSentOff);
    EXPECT_EQ(PickDefender(1), SimSide(1).Get(PS::Keeper)) << "only the goalkeeper is left";
    EXPECT_EQ(PickReceiver(1, -1, 8), SimSide(1).Get(PS::Keeper));
    // A side whose midfield has all been sent off still finds a man on the pitch, at random.
    SetUpFacingEnds();
    for (int slot = 1; slot < kStarters; ++slot) {
        const int role = PredictTactics[1][static_cast<size_t>(slot)].Get(PT::Role);
        if (role == 2 || role == 3) TakePlayerOff(1, slot, kSentOff);
    }
    for (int k = 0; k < 50; ++k) EXPECT_TRUE(IsOnPitch(1, PickMidfielder(1)));
}

// A team-mate drawn by place passes over the excluded man, the goalkeeper, an empty place, a man on the
// bench and one sent off, a draw each; a hundred misses end on AnyOutfieldOnPitch.
TEST_F(AttackTest, ATeamMateIsTheFirstDrawnOutfieldManOnThePitch) {
    std::array<uint8_t, kStarters> lineUp{};
    FillLineUp(1, lineUp);
    const int exclude = lineUp[2];
    lineUp[3] = 0xFF;
    lineUp[4] = 13;
    ASSERT_EQ(SimPlayer(1, 13).Get(PP::Status), kOnBench);
    TakePlayerOff(1, lineUp[6], kSentOff);
    {
        const ScriptScope script({2, 0, 3, 4, 6, 7, 9});
        EXPECT_EQ(PickOutfieldTeamMateIn(lineUp, 1, exclude), lineUp[7]);
        EXPECT_EQ(ScriptedDrawsLeft(), 1) << "one draw a place looked at";
    }
    {
        std::vector<int> misses(kMaxTeamMateDraws + 1, 2);
        const ScriptScope script(misses);
        EXPECT_EQ(PickOutfieldTeamMateIn(lineUp, 1, exclude), AnyOutfieldOnPitch(1, exclude));
        EXPECT_EQ(ScriptedDrawsLeft(), 1);
    }
    const ScriptScope script({2});
    EXPECT_EQ(PickOutfieldTeamMateIn(lineUp, 1, -1), exclude) << "nobody excluded";
}

TEST_F(AttackTest, EachOutcomeOfAShotToItsCountersAndTheNextState) {
    struct Case {
        int kind, outcome;
        PP::F keeperCounter; // on the home goalkeeper's record, the defending side's
        int ballState, restart;
        bool missedPenalty, penaltySaved;
    };
    const Case cases[] = {
        {1, 0, PP::ShotsHeld, 10, 0, false, false},      {1, 1, PP::ShotsParried, 10, 7, false, false},
        {1, 2, PP::ShotsTipped, 5, 0, false, false},     {1, 3, PP::ShotsFumbled, 10, 7, false, false},
        {3, 4, PP::ShotsParried, 10, 7, true, true},     {3, 5, PP::ShotsHeld, 10, 0, true, true},
        {3, 6, PP::ShotsTipped, 5, 0, true, true},       {3, 7, PP::ShotsFumbled, 10, 7, true, false},
        {3, 9, PP::GoalsConceded, 10, 7, true, false},   {3, 10, PP::GoalsConceded, 10, 0, true, false},
        {1, 9, PP::GoalsConceded, 10, 7, false, false},  {1, 11, PP::GoalsConceded, 10, 1, false, false},
        {4, 15, PP::GoalsConceded, 10, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " outcome " << c.outcome);
        SetUpFacingEnds();
        RestartType = 0;
        BallState = 10;
        SetMatchFlag(MF::PenaltySaved, 0);
        const int before = SimPlayer(0, 0).Get(c.keeperCounter);
        QuietShotOutcome(1, 9, c.kind, c.outcome);
        const bool counted = c.keeperCounter.bits.byte != PP::GoalsConceded.bits.byte;
        EXPECT_EQ(SimPlayer(0, 0).Get(c.keeperCounter) - before, counted ? 1 : 0);
        EXPECT_EQ(BallState, c.ballState);
        EXPECT_EQ(RestartType, c.restart);
        EXPECT_EQ(SimSide(1).Get(PS::MissedPenalties), c.missedPenalty ? 1 : 0);
        EXPECT_EQ(SimPlayer(0, 0).Get(PP::PenaltiesSaved), c.outcome >= 4 && c.outcome <= 7 ? 1 : 0);
        if (c.missedPenalty) {
            EXPECT_EQ(SimSide(1).MissedPenaltyEntry(0)[2], c.penaltySaved ? 0 : 0xFF)
                << "the saving goalkeeper";
        }
        EXPECT_EQ(SimSide(1).Get(PS::WoodworkHits), c.outcome == 9 ? 1 : 0);
        EXPECT_EQ(SimSide(1).Get(PS::Goals), 0);
    }
    // The goal.
    SetUpFacingEnds();
    QuietShotOutcome(1, 9, 1, 8);
    EXPECT_EQ(SimSide(1).Get(PS::Goals), 1);
    EXPECT_EQ(SimPlayer(1, 9).Get(PP::Goals), 1);
    EXPECT_EQ(SimPlayer(0, 0).Get(PP::GoalsConceded), 1);
    EXPECT_EQ(Scorer, -1);
}

TEST_F(AttackTest, AGoalIsListedAndPlayRestartsWithTheOtherSide) {
    MatchMinute = 0;
    MatchFlags |= 1u << MF::TickerMatch;
    Scorer = 4;
    QuietAwardGoal(0, 11); // an own goal by away's slot 4
    const uint8_t* entry = SimSide(0).GoalEntry(0);
    EXPECT_EQ(entry[0], 4);
    EXPECT_EQ(entry[1], 1) << "minute 0 is listed as minute 1";
    EXPECT_EQ(entry[2], 11);
    EXPECT_EQ(SimPlayer(1, 4).Get(PP::OwnGoals), 1);
    EXPECT_EQ(SimPlayer(0, 4).Get(PP::Goals), 0);
    EXPECT_EQ(ReadBits(ScoreFlashes[0].data(), ScoreFlashBits::Kind), 3u);
    EXPECT_EQ(MatchFlag(MF::PossessionSide), 1);
    EXPECT_EQ(BallY, 30 + 5 * AttackDirection(1)) << "the side conceding restarts";
    EXPECT_EQ(BallState, 10);
    EXPECT_EQ(MatchEventNumber, 1);

    // A free kick's taker who passed it on gets the assist.
    RestartType = 5;
    PrevHolder = static_cast<uint8_t>(PackSideSlot(0, 6));
    Scorer = 9;
    QuietAwardGoal(0, 1);
    EXPECT_EQ(SimSide(0).GoalEntry(1)[3], 6);
    EXPECT_EQ(SimPlayer(0, 6).Get(PP::Assists), 1);
    RestartType = 11;
    Scorer = 9;
    QuietAwardGoal(0, 1);
    EXPECT_EQ(SimSide(0).GoalEntry(2)[3], 0xFF) << "after a won ball, no assist";

    // In extra time under the golden-goal rule the goal ends the match and the shoot-out's rule.
    MatchFlags |= (1u << MF::ExtraTimeBegun) | (1u << MF::GoldenGoalRule) | (1u << MF::PenaltiesRule);
    Scorer = 9;
    QuietAwardGoal(1, 1);
    EXPECT_EQ(MatchFlag(MF::MatchOver), 1);
    EXPECT_EQ(MatchFlag(MF::PenaltiesRule), 0);
}

TEST_F(AttackTest, TheGoalkeepersDistributionGoesToHisSideOrAwayFromIt) {
    // Good: home's goalkeeper (attacking row 60, standing at 0) finds his own side.
    {
        const ScriptScope script({0});
        QuietKeeperDistributes(0);
    }
    EXPECT_EQ(MatchFlag(MF::PossessionSide), 0);
    EXPECT_EQ(SimPlayer(0, 0).Get(PP::CompletedPasses), 1);
    EXPECT_EQ(BallX, 25);
    EXPECT_EQ(BallState, 10);
    // Strong and wayward: to the other side.
    {
        const ScriptScope script({99, 99, 0});
        QuietKeeperDistributes(0);
    }
    EXPECT_EQ(MatchFlag(MF::PossessionSide), 1);
    EXPECT_EQ(SimPlayer(0, 0).Get(PP::PoorPasses), 1);
    // A landing row off the pitch puts the ball 5 in.
    SimPlayer(1, 0).Set(PP::PosY, 5);
    {
        const ScriptScope script({0});
        QuietKeeperDistributes(1); // attacks row 0: 5 - length is off the pitch
    }
    EXPECT_EQ(BallY, 5);
}

TEST_F(AttackTest, AOneOnOneOnTargetMayBeClearedByADefenderWhoGetsBack) {
    for (int slot = 1; slot < kStarters; ++slot) SimPlayer(1, slot).Set(PP::Pace, 99);
    SimPlayer(0, 9).Set(PP::Pace, 10);
    const ScriptScope script(std::vector<int>(60, 0)); // on target, and every defender drawn is quicker
    EXPECT_EQ(QuietShotAtGoal(0, 9, 4), 11);
    EXPECT_EQ(MatchFlag(MF::PossessionSide), 1);
    EXPECT_EQ(SimSide(0).Get(PS::ShotsOnTarget), 1);
}

} // namespace
