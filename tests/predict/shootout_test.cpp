// The penalty shoot-out (its ends, its decisive threshold, kickers reused, sides short of players) and
// the second leg of a two-legged tie.
#include <gtest/gtest.h>

#include <vector>

#include "matchtest.h"
#include "platform/random.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/scoreflash.h"
#include "predict/shootout.h"

namespace {

class ShootOutTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        FillSides();
        SetUpSides();
    }
    void TearDown() override {
        ScriptGameRandom({});
        MatchTest::TearDown();
    }
    void Script(std::vector<int> values) {
        script_ = std::move(values);
        ScriptGameRandom(script_);
    }
    void SendOff(int side, std::initializer_list<int> slots) {
        for (int slot : slots) SimPlayer(side, slot).Set(PP::Status, kSentOff);
        int onPitch = 0;
        for (int slot = 0; slot < kStarters; ++slot) onPitch += IsOnPitch(side, slot) ? 1 : 0;
        SimSide(side).Set(PS::OnPitch, onPitch);
    }
    int Goals(int side) const { return SimSide(side).Get(PS::ShootOutGoals); }

private:
    std::vector<int> script_;
};

// Early kicks score unless a draw of 2 in 5 comes up: 0 scores, 2 misses.
constexpr int kScores = 0;
constexpr int kMisses = 2;

TEST_F(ShootOutTest, TheBestShooterNotYetPicked) {
    SimPlayer(1, 0).Set(PP::Shooting, 99);
    SimPlayer(1, 9).Set(PP::Shooting, 95);
    SimPlayer(1, 10).Set(PP::Shooting, 97);
    SimPlayer(1, 10).Set(PP::InjuryState, 1);
    EXPECT_EQ(PredictPickPenaltyTaker(1, 1), 0);
    EXPECT_EQ(PredictPickPenaltyTaker(1, 0), 9);
    SimPlayer(1, 9).Set(PP::OutOfMove, 1);
    SimPlayer(1, 0).Set(PP::Status, kSentOff);
    EXPECT_NE(PredictPickPenaltyTaker(1, 1), 9);
    for (int slot = 0; slot < kSlotsPerSide; ++slot) SimPlayer(0, slot).Set(PP::Shooting, 0);
    EXPECT_EQ(PredictPickPenaltyTaker(0, 1), -1);
}

TEST_F(ShootOutTest, ALeadOfThreeAfterThreeKicksEachEndsIt) {
    // The side kicking second trails 0-3 after the first side's third kick with three kicks left: it
    // can still draw level on kicks, so it takes its third, and the miss ends it.
    Script({0, kScores, kMisses, kScores, kMisses, kScores, kMisses});
    DoPenaltyShootOut();
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    EXPECT_EQ(Goals(0), 3);
    EXPECT_EQ(Goals(1), 0);
    EXPECT_EQ(MatchOutcome, 0);
    EXPECT_EQ(MatchFlag(MF::ShootOutPlayed), 1);
    EXPECT_EQ(MatchFlag(MF::SuddenDeath), 0);
    int kicked1 = 0;
    for (int slot = 0; slot < kSlotsPerSide; ++slot)
        kicked1 += SimPlayer(1, slot).Get(PP::ShootOutState) == 2 ? 1 : 0;
    EXPECT_EQ(kicked1, 3);
    ASSERT_EQ(ScoreFlashCount, 1);
    EXPECT_EQ(Read(ScoreFlashes[0], ScoreFlashBits::Kind), 7u);
    EXPECT_EQ(Read(ScoreFlashes[0], ScoreFlashBits::ShootOutGoals), 3u);
}

TEST_F(ShootOutTest, MarksLeftByThePlayPickNobodyOut) {
    // The last steps of a watched match can leave men marked as having taken part in the move.
    SimPlayer(0, 9).Set(PP::Shooting, 99);
    SimPlayer(0, 9).Set(PP::OutOfMove, 1);
    SimPlayer(1, 10).Set(PP::Shooting, 99);
    SimPlayer(1, 10).Set(PP::OutOfMove, 1);
    Script({0, kScores, kMisses, kScores, kMisses, kScores, kMisses});
    DoPenaltyShootOut();
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::ShootOutOrder), 1);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::ShootOutState), 3);
    EXPECT_EQ(SimPlayer(1, 10).Get(PP::ShootOutOrder), 1);
    EXPECT_EQ(SimPlayer(1, 10).Get(PP::ShootOutState), 2);
}

TEST_F(ShootOutTest, TheKickOffSideOfTheShootOutKicksFirst) {
    Script({1, kMisses, kScores, kMisses, kScores, kMisses, kScores});
    DoPenaltyShootOut();
    EXPECT_EQ(MatchFlag(MF::StartingSide), 1);
    EXPECT_EQ(Goals(0), 3);
    EXPECT_EQ(Goals(1), 0);
}

// N = 2 x (fewest players on the pitch) - 3; from kick round (N + 1) / 2 - 1 on, each pair of kicks gives
// exactly one goal: the first scores on the kicker's Composure, the second only when the first missed.
TEST_F(ShootOutTest, TheDecisiveRoundComesWithTheFewestPlayers) {
    struct Case {
        int away;     // players of side 1 on the pitch
        int decisive; // the first decisive round
    };
    for (const Case c : {Case{11, 9}, Case{10, 8}, Case{7, 5}}) {
        SetUpSides();
        if (c.away == 10) SendOff(1, {10});
        if (c.away == 7) SendOff(1, {7, 8, 9, 10});
        // Every early kick scores; the decisive round's first kick scores on a draw below Composure.
        std::vector<int> draws = {0};
        for (int k = 0; k < 2 * c.decisive; ++k) draws.push_back(kScores);
        draws.push_back(10);
        Script(draws);
        DoPenaltyShootOut();
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.away;
        EXPECT_EQ(Goals(0), c.decisive + 1) << c.away;
        EXPECT_EQ(Goals(1), c.decisive) << c.away << ": the second kick of the pair misses";
        EXPECT_EQ(MatchOutcome, 0);
        EXPECT_EQ(MatchFlag(MF::SuddenDeath), c.decisive >= 5 ? 1 : 0);
        ResetShootOutState();
    }
}

TEST_F(ShootOutTest, AKickIsEarlyOrOneOfADecisivePair) {
    const int spare[] = {77};
    struct Case {
        int round, n;
        bool early;
    };
    // 11 against 11: N 19, rounds 0 to 8 early; 11 against 10: N 17, rounds 0 to 7.
    for (const Case c : {Case{8, 19, true}, Case{9, 19, false}, Case{7, 17, true}, Case{8, 17, false}}) {
        ResetShootOutState();
        Script({kMisses});
        TakePenalty(0, 9, c.round, c.n);
        EXPECT_EQ(PairOpen, !c.early) << c.round << " of " << c.n;
        EXPECT_EQ(SimPlayer(0, 9).Get(PP::ShootOutState), c.early ? 2 : 3) << "2 is below Composure";
        ScriptGameRandom(spare);
        TakePenalty(1, 9, c.round, c.n);
        EXPECT_FALSE(PairOpen);
        if (!c.early) {
            EXPECT_EQ(ScriptedDrawsLeft(), 1) << "the pair's second kick draws nothing";
            EXPECT_EQ(SimPlayer(1, 9).Get(PP::ShootOutState), 2) << "the first of the pair scored";
        }
    }
}

TEST_F(ShootOutTest, AShortSideReusesItsKickersAndFinishes) {
    // Side 1 has three players left who can shoot: they kick in turn, the best first again.
    for (int slot = 0; slot < kSlotsPerSide; ++slot) SimPlayer(1, slot).Set(PP::Shooting, 0);
    SimPlayer(1, 9).Set(PP::Shooting, 90);
    SimPlayer(1, 10).Set(PP::Shooting, 80);
    SimPlayer(1, 8).Set(PP::Shooting, 70);
    Script({0, kScores, kScores, kScores, kScores, kScores, kScores, kScores, kScores, kScores, kMisses});
    DoPenaltyShootOut();
    EXPECT_EQ(Goals(0), 5);
    EXPECT_EQ(Goals(1), 4);
    EXPECT_EQ(SimPlayer(1, 9).Get(PP::ShootOutOrder), 4) << "orders 1, 2, 3 then 4 and 5 again";
    EXPECT_EQ(SimPlayer(1, 10).Get(PP::ShootOutOrder), 5);
    EXPECT_EQ(SimPlayer(1, 8).Get(PP::ShootOutOrder), 3);
    EXPECT_EQ(SimPlayer(1, 10).Get(PP::ShootOutState), 2);

    // Three on the pitch, nobody with a shot in him: they take the kicks all the same, and it ends.
    SeedGameRandom(5);
    for (int seed = 0; seed < 20; ++seed) {
        SetUpSides();
        SendOff(1, {1, 2, 3, 4, 5, 6, 7, 8});
        for (int slot = 0; slot < kSlotsPerSide; ++slot) SimPlayer(1, slot).Set(PP::Shooting, 0);
        ResetShootOutState();
        DoPenaltyShootOut();
        EXPECT_NE(Goals(0), Goals(1));
        for (int slot = 0; slot < kSlotsPerSide; ++slot)
            if (SimPlayer(1, slot).Get(PP::ShootOutState) != 0) {
                EXPECT_TRUE(IsOnPitch(1, slot)) << slot;
            }
    }
}

// Two sides with nobody on the pitch have no kicks to take: the lot picks the winner, who is given the
// one goal that parts them.
TEST_F(ShootOutTest, SidesWithNobodyToKickArePartedByLot) {
    for (int lot : {0, 1}) {
        SetUpSides();
        SendOff(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        SendOff(1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        ResetShootOutState();
        Script({0, lot});
        DoPenaltyShootOut();
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << lot;
        EXPECT_EQ(Goals(lot), 1) << lot;
        EXPECT_EQ(Goals(1 - lot), 0) << lot;
        EXPECT_EQ(MatchOutcome, lot);
    }
}

TEST_F(ShootOutTest, InSuddenDeathBothSidesKickEveryRound) {
    // Level after five each, then one round that both score and one that only side 0 scores.
    std::vector<int> draws = {0};
    for (int k = 0; k < 10; ++k) draws.push_back(kScores);
    draws.insert(draws.end(), {kScores, kScores, kScores, kMisses});
    Script(draws);
    DoPenaltyShootOut();
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    EXPECT_EQ(Goals(0), 7);
    EXPECT_EQ(Goals(1), 6);
    EXPECT_EQ(MatchFlag(MF::SuddenDeath), 1);
    EXPECT_EQ(MatchOutcome, 0);
}

TEST_F(ShootOutTest, TheSecondLegGoesByAggregateThenAwayGoals) {
    // Side 0 won the first leg 2-1 away and loses this one 0-1: 2-2, away goals 2 against 1.
    struct Case {
        const char* name;
        int goals0, goals1, leg0, leg1;
        bool after90, extraTimeBegun;
        int outcome; // kOutcomeUndecided: the tie goes on
        bool extraTimeLeft, penaltiesLeft;
    };
    const Case cases[] = {
        {"aggregate", 3, 1, 1, 2, false, false, 0, false, false},
        {"away goals after 90 minutes", 0, 1, 2, 1, true, false, 0, false, false},
        {"no away goals after 90 minutes: extra time", 0, 1, 2, 1, false, false, kOutcomeUndecided, true,
         true},
        {"away goals after extra time", 0, 1, 2, 1, false, true, 0, true, false},
        {"away goals after extra time, the other way", 2, 3, 1, 0, false, true, 1, true, false},
        {"level in every way: penalties", 1, 1, 1, 1, true, true, kOutcomeUndecided, true, true},
    };
    for (const Case& c : cases) {
        SimSide(0).Set(PS::Goals, c.goals0);
        SimSide(1).Set(PS::Goals, c.goals1);
        SimSide(0).Set(PS::FirstLegGoals, c.leg0);
        SimSide(1).Set(PS::FirstLegGoals, c.leg1);
        SetMatchFlag(MF::AwayGoalsAfter90, c.after90);
        SetMatchFlag(MF::ExtraTimeBegun, c.extraTimeBegun);
        SetMatchFlag(MF::ExtraTimeRule, 1);
        SetMatchFlag(MF::PenaltiesRule, 1);
        MatchOutcome = kOutcomeUndecided;
        SettleTwoLeggedTie();
        EXPECT_EQ(MatchOutcome, c.outcome) << c.name;
        EXPECT_EQ(MatchFlag(MF::ExtraTimeRule) != 0, c.extraTimeLeft) << c.name;
        EXPECT_EQ(MatchFlag(MF::PenaltiesRule) != 0, c.penaltiesLeft) << c.name;
    }
}

} // namespace
