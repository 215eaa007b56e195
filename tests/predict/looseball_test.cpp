// The race for a loose ball: the quicker of the two nearest outfield men gets it, an equal race is a
// challenge that the loser may turn into a foul, and a side with nobody to send leaves it to the other.
#include "predict/looseball.h"

#include <gtest/gtest.h>

#include <vector>

#include "matchtest.h"
#include "predict/duels.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/watchedstep.h"
#include "watchedtest.h"

namespace {

constexpr int kRacer0 = 6; // side 0's man sent after the ball
constexpr int kRacer1 = 7; // side 1's
constexpr int kBallX = 25, kBallY = 30;

class LooseBallTest : public WatchedTest {
protected:
    // Everybody far from the ball at (25, 30) but one man of each side, at the distance along the
    // pitch and of the pace given; every skill 50, nobody tired.
    void Race(int distance0, int pace0, int distance1, int pace1) {
        SetUpWatched();
        MoveBall(kBallX, kBallY, 1);
        SetMatchFlag(MF::PossessionSide, 0);
        BallHolder = 9;
        Challenger = -1;
        SendAway(0);
        SendAway(1);
        Place(0, kRacer0, kBallX, kBallY - distance0);
        Place(1, kRacer1, kBallX, kBallY + distance1);
        SimPlayer(0, kRacer0).Set(PP::Pace, pace0);
        SimPlayer(1, kRacer1).Set(PP::Pace, pace1);
        for (int side = 0; side < 2; ++side)
            for (int slot = 0; slot < PlayersPerSide; ++slot) {
                PredictPlayer& p = SimPlayer(side, slot);
                p.Set(PP::Tiredness, 0);
                p.Set(PP::Urgency, 50);
                p.Set(PP::Tackling, 50);
                p.Set(PP::Aggression, 50);
            }
    }
    static void MarkAll(int side) {
        for (int slot = 0; slot < PlayersPerSide; ++slot) SimPlayer(side, slot).Set(PP::OutOfMove, 1);
    }
    static int Holder() { return MatchFlag(MF::PossessionSide) * 100 + BallHolder; }
};

TEST_F(LooseBallTest, TheQuickerManGetsTheBallAndEqualRacesAreChallenges) {
    struct Case {
        const char* what;
        int distance0, pace0, distance1, pace1;
        int aggression1; // side 1's racer's
        std::vector<int> draws;
        int outcome;
        int holder;     // side x 100 + slot
        int challenger; // of the other side
        bool challenge; // both went in for it
    };
    // Skills of 50: each challenge value is 50 + 50, so a draw of 201 below 100 gives the ball to side
    // 0; the loser fouls when his draw of 151 is below 50, badly when his draw of 101 is below 50.
    // clang-format off
    const Case cases[] = {
        // 55000 / 580 = 94 against 54000 / 500 = 108.
        {"a faster man one unit farther wins outright",
         5, 80, 4, 0, 50, {}, kNoContest, kRacer0, kRacer1, false},
        {"the same the other way round", 4, 0, 5, 80, 50, {}, kNoContest, 100 + kRacer1, kRacer0, false},
        {"equal: side 0 wins it cleanly", 3, 50, 3, 50, 50, {99, 50}, kNoContest, kRacer0, kRacer1, true},
        {"equal: side 1 wins it cleanly",
         3, 50, 3, 50, 50, {100, 50}, kNoContest, 100 + kRacer1, kRacer0, true},
        {"equal: the loser fouls", 3, 50, 3, 50, 50, {0, 49, 50}, kFoul, kRacer0, kRacer1, true},
        {"equal: the loser fouls badly", 3, 50, 3, 50, 50, {0, 49, 49}, kBadFoul, kRacer0, kRacer1, true},
        {"a loser without aggression never fouls",
         3, 50, 3, 50, 0, {0, 0}, kNoContest, kRacer0, kRacer1, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        Race(c.distance0, c.pace0, c.distance1, c.pace1);
        SimPlayer(1, kRacer1).Set(PP::Aggression, c.aggression1);
        int outcome = -1;
        {
            const ScriptScope script(c.draws);
            outcome = RaceForLooseBall();
            EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.what;
        }
        EXPECT_EQ(outcome, c.outcome) << c.what;
        EXPECT_EQ(Holder(), c.holder) << c.what;
        EXPECT_EQ(Challenger, c.challenger) << c.what;
        const int tries = c.challenge ? 1 : 0;
        EXPECT_EQ(SimSkill(0, kRacer0, PP::TackleAttempts), tries) << c.what;
        EXPECT_EQ(SimSkill(1, kRacer1, PP::TackleAttempts), tries) << c.what;
    }
}

TEST_F(LooseBallTest, GoalkeepersNeverRace) {
    Race(4, 50, 6, 50);
    // Both keepers on the ball itself.
    Place(0, SimSide(0).Get(PS::Keeper), kBallX, kBallY);
    Place(1, SimSide(1).Get(PS::Keeper), kBallX, kBallY);
    const ScriptScope script({});
    EXPECT_EQ(RaceForLooseBall(), kNoContest);
    EXPECT_EQ(Holder(), kRacer0);
    EXPECT_EQ(Challenger, kRacer1);
}

TEST_F(LooseBallTest, ASideWithNobodyToSendLeavesTheBallToTheOther) {
    struct Case {
        const char* what;
        bool mark0, mark1; // every man of the side out of the move
        bool off;          // and every outfield man of both sides off the pitch as well
        int holder, challenger;
    };
    // clang-format off
    const Case cases[] = {
        {"side 1 has nobody: side 0's man", false, true, false, kRacer0, -1},
        {"side 0 has nobody: side 1's man", true, false, false, 100 + kRacer1, -1},
        {"nobody at all: the marks cleared and the race run again", true, true, false, kRacer0, kRacer1},
        {"nobody even then: the ball stays as it was", true, true, true, 9, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        Race(5, 80, 4, 0);
        if (c.mark0) MarkAll(0);
        if (c.mark1) MarkAll(1);
        if (c.off)
            for (int side = 0; side < 2; ++side)
                for (int slot = 0; slot < PlayersPerSide; ++slot)
                    if (slot != SimSide(side).Get(PS::Keeper))
                        SimPlayer(side, slot).Set(PP::Status, kSentOff);
        KeepMarksCount = 2;
        const ScriptScope script({});
        EXPECT_EQ(RaceForLooseBall(), kNoContest) << c.what;
        EXPECT_EQ(Holder(), c.holder) << c.what;
        EXPECT_EQ(Challenger, c.challenger) << c.what;
        if (c.mark0 && c.mark1) {
            EXPECT_EQ(SimSkill(0, kRacer0, PP::OutOfMove), 0) << c.what;
            EXPECT_EQ(SimSkill(1, kRacer1, PP::OutOfMove), 0) << c.what;
            EXPECT_EQ(KeepMarksCount, 0) << c.what;
        } else {
            EXPECT_EQ(KeepMarksCount, 2) << c.what << ": the marks are kept";
        }
    }
}

} // namespace
