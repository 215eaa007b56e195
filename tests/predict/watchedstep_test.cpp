// The watched match's step: who challenges the holder and what the challenge costs him, the changes of
// hands, the loose ball, the set pieces' restarts, the marks of a move, the states that do nothing; the
// kick-off's side, taker and partner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matchtest.h"
#include "predict/matchops.h"
#include "predict/placing.h"
#include "predict/predict.h"
#include "predict/setpieces.h"
#include "predict/sides.h"
#include "predict/watchedstep.h"
#include "recordedlines.h"
#include "watchedtest.h"

namespace {

// Each test builds a watched match by hand, puts side 0's slot 9 on the ball in a chosen ball
// state, runs WatchedStep or StartPeriod, and reads back the globals and the men's counters. The
// step is a state machine: the ball state it finds decides what it does, and the state it leaves
// is what the next step starts from. Where chance decides, the random draws are scripted. The
// scripts, the holder's skills and the places of side 1's men together force a single path, so a
// change in the number or order of draws shows up here as a failure.
constexpr int kHolder = 9;
constexpr int kOpponent = 5;

class WatchedStepTest : public WatchedTest {
protected:
    // The base fixture comes first because SetUpWatched fills in a match on top of it. Tests that
    // loop over cases call SetUpWatched again for each one, so that counters, flags and places
    // left by one case can't decide the next.
    void SetUp() override {
        WatchedTest::SetUp();
        SetUpWatched();
    }
    // Side 0's slot 9 on the ball at (x, y), in the state.
    static void HolderAt(int x, int y, int state) {
        // Possession goes back to side 0 on each call, so a helper that runs several steps in a
        // row always starts from the same holder, whatever the step before did.
        SetMatchFlag(MF::PossessionSide, 0);
        BallHolder = kHolder;
        MoveBall(x, y, 1);
        Place(0, kHolder, x, y);
        BallState = static_cast<uint8_t>(state);
    }
    static int Of(int side, int slot, PP::F f) { return SimSkill(side, slot, f); }
};

// One step from kMayBeChallenged, with a single opponent placed near the ball. At 3 columns he
// challenges, at 6 he is too far off and play stays open. The step only chooses the next state and
// credits the counters; the ball doesn't change hands yet.
TEST_F(WatchedStepTest, TheNearestOpponentWithinFiveChallengesTheHolder) {
    struct Case {
        const char* what;
        int dx;      // the opponent's distance across from the ball
        int restart; // RestartType
        bool nobody; // every man of side 1 out of the move
        bool clumsy; // the holder's Control and Composure 0
        // Random results in the order the step asks for them. An empty list says that the path
        // must draw nothing.
        std::vector<int> draws;
        int state, kept, interceptions, challenged, caught, lost, controlKept;
        bool duel;
    };
    // The two rows that end in a duel show how the draws are shared out. After an interception
    // (restart 9) the control test is skipped, Challenged stays 0 and the duel uses 0, 99, 99. In
    // the last row the same three numbers end the script, and the three zeros before them are
    // spent on keeping control and not hesitating.
    const Case cases[] = {
        {"nobody within 5: open play", 6, 0, false, false, {}, 1, 1, 0, 0, 0, 0, 0, false},
        {"nobody left to challenge: open play", 3, 0, true, false, {}, 1, 1, 0, 0, 0, 0, 0, false},
        // A duel the challenger wins cleanly: no foul, no knock.
        {"after an interception: the duel", 3, 9, false, true, {0, 99, 99}, 2, 0, 1, 0, 0, 0, 0, true},
        {"after an interception, nobody within 5: nothing credited",
         6,
         9,
         false,
         false,
         {},
         1,
         1,
         0,
         0,
         0,
         0,
         0,
         false},
        {"control fails: caught in possession",
         3,
         0,
         false,
         true,
         {149, 149, 149},
         3,
         0,
         0,
         1,
         1,
         0,
         0,
         false},
        {"control holds, he hesitates: control lost",
         3,
         0,
         false,
         true,
         {0, 99, 59, 99},
         3,
         0,
         0,
         1,
         0,
         1,
         1,
         false},
        {"no hesitation: the duel", 3, 0, false, true, {0, 0, 0, 0, 99, 99}, 2, 0, 0, 1, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        SetUpWatched();
        HolderAt(25, 40, kMayBeChallenged);
        RestartType = static_cast<uint8_t>(c.restart);
        // Side 1 attacks row 0, so its men go to column 45, row 58, far from the ball at 25, 40.
        // The opponent has to be placed after this call, or he would be sent away with the rest
        // and nobody would be near.
        SendAway(1);
        Place(1, kOpponent, 25 + c.dx, 40);
        // With the whole side marked out of the move, even the man 3 columns away may not be
        // picked, and the step has to report -1.
        if (c.nobody)
            for (int slot = 0; slot < PlayersPerSide; ++slot) SimPlayer(1, slot).Set(PP::OutOfMove, 1);
        // Both skills at 0 let a high draw such as 149 make control fail. The draws alone then
        // choose between the clumsy rows, whatever skills the fixture gave the holder.
        if (c.clumsy) {
            SimPlayer(0, kHolder).Set(PP::Control, 0);
            SimPlayer(0, kHolder).Set(PP::Composure, 0);
        }
        // These three are compared as differences because they needn't start at 0; the counters
        // below are checked as absolute values, so they rely on the fresh match of each case.
        const int touches = Of(0, kHolder, PP::Touches);
        const int possession = SimSide(0).Get(PS::Possession);
        const int tackles = Of(1, kOpponent, PP::TackleAttempts);
        {
            const ScriptScope script(c.draws);
            WatchedStep();
            // Draws left over would mean that the step took a shorter path than the row describes,
            // even if the counters happened to agree.
            EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.what;
        }
        EXPECT_EQ(BallState, c.state) << c.what;
        // The nearest man is recorded as challenger even at distance 6, where he doesn't
        // challenge. Challenger being set is therefore no sign that a challenge took place.
        EXPECT_EQ(Challenger, c.nobody ? -1 : kOpponent) << c.what;
        EXPECT_EQ(Of(0, kHolder, PP::Touches), touches + 1) << c.what;
        // The ball is on row 40, in the half side 0 attacks, so the touch also counts for the
        // side's possession.
        EXPECT_EQ(SimSide(0).Get(PS::Possession), possession + 1) << c.what;
        EXPECT_EQ(Of(0, kHolder, PP::KeptPossession), c.kept) << c.what;
        EXPECT_EQ(Of(0, kHolder, PP::Interceptions), c.interceptions) << c.what;
        EXPECT_EQ(Of(0, kHolder, PP::Challenged), c.challenged) << c.what;
        EXPECT_EQ(Of(0, kHolder, PP::CaughtInPossession), c.caught) << c.what;
        EXPECT_EQ(Of(0, kHolder, PP::LostControl), c.lost) << c.what;
        EXPECT_EQ(Of(0, kHolder, PP::ControlKept), c.controlKept) << c.what;
        EXPECT_EQ(Of(1, kOpponent, PP::TackleAttempts), tackles + (c.duel ? 1 : 0)) << c.what;
        if (c.duel) {
            EXPECT_EQ(Of(1, kOpponent, PP::PosX), 25) << c.what << ": he goes in on the holder";
        }
        // Even a duel won by the opponent leaves side 0 in possession here. The change of hands
        // belongs to the step that finds the resulting state.
        EXPECT_EQ(MatchFlag(MF::PossessionSide), 0) << c.what;
    }
}

// The step after a challenge: it hands the ball to the recorded challenger and lets the new holder
// act. A won tackle credits both men and leaves the restart at 4, while a lost ball credits
// neither and sets restart 11, which marks it as an interception of another kind than the tackle.
// With challenger -1, holder and restart stay as they were.
TEST_F(WatchedStepTest, TheChallengerTakesTheBallWonOrLost) {
    struct Case {
        int state, challenger;
        int side, holder, restart, tackledOff, tacklesWon;
    };
    const Case cases[] = {
        {kBallWonInTackle, kOpponent, 1, kOpponent, 4, 1, 1},
        {kControlLost, kOpponent, 1, kOpponent, 11, 0, 0},
        {kBallWonInTackle, -1, 0, kHolder, 4, 0, 0}, // nobody to take it: the holder keeps it
        {kControlLost, -1, 0, kHolder, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SetUpWatched();
        HolderAt(25, 20, c.state);
        RestartType = 4;
        Challenger = static_cast<int8_t>(c.challenger);
        const int touches = Of(1, kOpponent, PP::Touches);
        WatchedStep();
        const std::string what =
            "state " + std::to_string(c.state) + ", challenger " + std::to_string(c.challenger);
        EXPECT_EQ(BallState, kHolderActs) << what;
        EXPECT_EQ(MatchFlag(MF::PossessionSide), c.side) << what;
        EXPECT_EQ(BallHolder, c.holder) << what;
        EXPECT_EQ(RestartType, c.restart) << what;
        EXPECT_EQ(Of(0, kHolder, PP::TackledOff), c.tackledOff) << what;
        EXPECT_EQ(Of(1, kOpponent, PP::TacklesWon), c.tacklesWon) << what;
        // Side 1 attacks the half the ball is in: a tackle counts for its possession.
        EXPECT_EQ(Of(1, kOpponent, PP::Touches), touches + c.tacklesWon) << what;
        EXPECT_EQ(SimSide(1).Get(PS::Possession), c.tacklesWon) << what;
    }
}

// The other opponents are left at their kick-off places, yet the keeper must be the one chosen.
// Draws of 0 keep control and the holder acts next; draws of 149 against zero skills lose it,
// which counts as being caught in possession.
TEST_F(WatchedStepTest, ThroughOnGoalOnlyTheKeeperChallenges) {
    for (const bool controls : {true, false}) {
        SetUpWatched();
        HolderAt(25, 50, kThroughOnGoal);
        if (!controls) {
            SimPlayer(0, kHolder).Set(PP::Control, 0);
            SimPlayer(0, kHolder).Set(PP::Composure, 0);
        }
        const ScriptScope script(std::vector<int>(3, controls ? 0 : 149));
        WatchedStep();
        EXPECT_EQ(Challenger, SimSide(1).Get(PS::Keeper));
        EXPECT_EQ(BallState, controls ? kHolderActs : kControlLost);
        EXPECT_EQ(Of(0, kHolder, PP::Challenged), 1);
        EXPECT_EQ(Of(0, kHolder, PP::ControlKept), controls ? 1 : 0);
        EXPECT_EQ(Of(0, kHolder, PP::KeptPossession), controls ? 1 : 0);
        EXPECT_EQ(Of(0, kHolder, PP::CaughtInPossession), controls ? 0 : 1);
    }
}

// The pitch is split at row 30: on row 45 side 0 is attacking and gets the chance, on row 15 it
// isn't. A stoppage takes precedence over the ball's place, so row 45 with play stopped gives no
// chance.
TEST_F(WatchedStepTest, ALooseBallAfterAReboundGivesTheAttackersTheFollowUp) {
    struct Case {
        const char* what;
        int ballY;
        bool stopped;
        bool rebound;
    };
    const Case cases[] = {
        {"in the half side 0 attacks", 45, false, true},
        {"in side 0's own half", 15, false, false},
        {"play stopped: only the stop is cleared", 45, true, false},
    };
    for (const Case& c : cases) {
        SetUpWatched();
        HolderAt(25, c.ballY, kLooseBallContest);
        RestartType = 7;
        SetMatchFlag(MF::ReboundChance, 0);
        SetMatchFlag2(MF2::PlayStopped, c.stopped);
        WatchedStep();
        EXPECT_EQ(MatchFlag2(MF2::PlayStopped), 0) << c.what;
        EXPECT_EQ(MatchFlag(MF::ReboundChance), c.rebound ? 1 : 0) << c.what;
    }
}

TEST_F(WatchedStepTest, SetPiecesStartFromAStoppageAndAFreeKickIsCounted) {
    // The kick itself goes nowhere, so nothing it leads to stops play again.
    const ReplaceScope<void (*)(int, int, int)> shot(SetPieceShot, [](int, int, int) {});
    const ReplaceScope<void (*)(int)> cross(SetPieceCross, [](int) {});
    for (const int state : {kCornerKick, kFreeKickState, kPenaltyKickState, kGoalKickState}) {
        SetUpWatched();
        HolderAt(25, 45, state);
        SetMatchFlag2(MF2::PlayStopped, 1);
        WatchedStep();
        EXPECT_EQ(MatchFlag2(MF2::PlayStopped), 0) << "state " << state;
        EXPECT_EQ(SimSide(0).Get(PS::FreeKicks), state == kFreeKickState ? 1 : 0) << "state " << state;
    }
}

TEST_F(WatchedStepTest, AMoveKeepsItsMarksForThreeStepsOfTheRightRestarts) {
    // The holder's action each step: a run on his own, with nobody of the other side moving near him,
    // so that the move's restart stays as set.
    SendAway(1);
    // A line-up slot of -1 keeps side 1's men out of the positioning, so none of them moves up to
    // the runner.
    for (int slot = 0; slot < PlayersPerSide; ++slot) SimPlayer(1, slot).Set(PP::LineUpSlot, -1);
    const auto runOn = [] {
        HolderAt(25, 40, kHolderActs);
        const ScriptScope script({0, 0}); // he runs, and looks where to
        WatchedStep();
        EXPECT_EQ(ScriptedDrawsLeft(), 0);
    };
    RestartType = 9;
    // Restart 9 keeps the marks through steps 1, 2 and 3, with the count at the same number. Step
    // 4 clears the marks and puts the count back to 0.
    for (int step = 1; step <= 4; ++step) {
        // The mark is set anew before each step, so every check shows what that one step did with
        // it.
        SimPlayer(1, kOpponent).Set(PP::OutOfMove, 1);
        runOn();
        const bool kept = step <= 3;
        EXPECT_EQ(Of(1, kOpponent, PP::OutOfMove), kept ? 1 : 0) << "step " << step;
        EXPECT_EQ(KeepMarksCount, kept ? step : 0) << "step " << step;
    }
    // These restarts don't keep marks at all: the first step already clears them.
    for (const int restart : {0, 12}) {
        RestartType = static_cast<uint8_t>(restart);
        SimPlayer(1, kOpponent).Set(PP::OutOfMove, 1);
        runOn();
        EXPECT_EQ(Of(1, kOpponent, PP::OutOfMove), 0) << "restart " << restart;
        EXPECT_EQ(BallState, kHolderActs) << "the holder runs on with the ball";
        EXPECT_EQ(BallHolder, kHolder);
    }
    // The match isn't rebuilt between steps, so touches add up: 1 at the start, 4 from the first
    // loop and 2 from the second make 7.
    EXPECT_EQ(Of(0, kHolder, PP::Touches), 1 + 6);
}

// An unhandled state must leave ball, holder, flags and even the random generator untouched, since
// an extra draw would shift every later result. Tiring doesn't depend on the state, so a man with
// 2000 work done still grows tired.
TEST_F(WatchedStepTest, StatesWithNothingToDoOnlyTireTheMen) {
    for (const int state : {10, 11, 15, 200}) {
        SetUpWatched();
        HolderAt(25, 40, state);
        SimPlayer(0, 3).Set(PP::WorkDone, 2000);
        const uint32_t flags = MatchFlags, flags2 = MatchFlags2;
        const uint32_t draws = GameRandomState();
        WatchedStep();
        EXPECT_EQ(BallState, state);
        EXPECT_EQ(BallHolder, kHolder);
        EXPECT_EQ(MatchFlags, flags);
        EXPECT_EQ(MatchFlags2, flags2);
        EXPECT_EQ(GameRandomState(), draws);
        EXPECT_GT(Of(0, 3, PP::Tiredness), 0) << "state " << state;
    }
}

// The kicker is the highest slot on the pitch and the partner the next one below, with empty slots
// passed over. With 9 and 8 sent off, slot 10 kicks to slot 7; with 13 on for 10, he kicks to 9.
TEST_F(WatchedStepTest, TheKickOffGoesFromTheHighestManOnThePitchToTheNextBelow) {
    struct Case {
        const char* what;
        std::vector<int> sentOff;
        int subOn; // comes on for slot 10, -1 none
        int kicker, partner;
    };
    const Case cases[] = {
        {"all eleven on", {}, -1, 10, 9},
        {"the kicker's slot empty", {10}, -1, 9, 8},
        {"the partner's slot empty", {9}, -1, 10, 8},
        {"two gone below the kicker", {9, 8}, -1, 10, 7},
        {"a substitute on in slot 13", {}, 13, 13, 9},
    };
    for (const Case& c : cases) {
        SetUpWatched();
        for (int slot : c.sentOff) TakePlayerOff(0, slot, kSentOff);
        if (c.subOn >= 0) MakeSubstitution(0, c.subOn, 10);
        // The ball's place, the stoppage and the restart are deliberately left over from earlier
        // play, so the checks below prove that StartPeriod resets them.
        MoveBall(40, 50, 1);
        SetMatchFlag2(MF2::PlayStopped, 1);
        RestartType = 9;
        StartPeriod(kFirstHalf);
        EXPECT_EQ(MatchFlag(MF::PossessionSide), 0) << c.what;
        EXPECT_EQ(MatchFlag(MF::AttackingSide), 0) << c.what;
        EXPECT_EQ(MatchFlag(MF::DefendingSide), 1) << c.what;
        // The kick has already been played when StartPeriod returns: the partner holds the ball
        // and the kicker is the previous holder.
        EXPECT_EQ(BallHolder, c.partner) << c.what;
        EXPECT_EQ(PrevHolder, PackSideSlot(0, c.kicker)) << c.what;
        EXPECT_EQ(Of(0, c.kicker, PP::PosX), 25) << c.what;
        EXPECT_EQ(Of(0, c.kicker, PP::PosY), 30) << c.what;
        EXPECT_EQ(Of(0, c.partner, PP::PosX), 26) << c.what;
        EXPECT_EQ(Of(0, c.partner, PP::PosY), 30) << c.what;
        EXPECT_EQ(BallX, 25) << c.what;
        EXPECT_EQ(BallY, 30) << c.what;
        EXPECT_EQ(BallState, kHolderActs) << c.what;
        EXPECT_EQ(RestartType, 0) << c.what;
        EXPECT_EQ(PassLength, 20) << c.what;
        EXPECT_EQ(MatchFlag2(MF2::PlayStopped), 0) << c.what;
        EXPECT_EQ(MatchFlag2(MF2::LiveCommentary), 0) << c.what;
        EXPECT_EQ(MatchFlag2(MF2::RecordCommentary), 1) << c.what;
        EXPECT_EQ(MatchFlag2(MF2::MoveStartMark), 1) << c.what;
        EXPECT_EQ(Of(0, 3, PP::PosX), Of(0, 3, PP::HomeX)) << c.what << ": the others at their places";
    }
}

// The starting side kicks off the first half and the other side the second. After a goal the side
// that didn't score kicks off, so a scoring side of 0 gives 1. Only extra time's first half draws,
// and a draw of 1 changes the stored starting side too.
TEST_F(WatchedStepTest, EachPeriodKicksOffFromItsSide) {
    struct Case {
        const char* what;
        int period, scoringSide;
        std::vector<int> draws;
        int kicks, startingSide;
    };
    const Case cases[] = {
        {"first half: the starting side", kFirstHalf, 0, {}, 0, 0},
        {"second half: the other side", kSecondHalf, 0, {}, 1, 0},
        {"extra time's second half: the other side", kExtraTimeSecondHalf, 0, {}, 1, 0},
        {"after a goal: the side that conceded", kAfterGoal, 0, {}, 1, 0},
        {"after the other side's goal", kAfterGoal, 1, {}, 0, 0},
        {"extra time: the ends drawn again, the same", kExtraTimeFirstHalf, 0, {0}, 0, 0},
        {"extra time: the ends drawn again, changed", kExtraTimeFirstHalf, 0, {1}, 1, 1},
    };
    for (const Case& c : cases) {
        SetUpWatched();
        SetMatchFlag(MF::ScoringSide, c.scoringSide);
        {
            const ScriptScope script(c.draws);
            StartPeriod(c.period);
            EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.what;
        }
        EXPECT_EQ(MatchFlag(MF::PossessionSide), c.kicks) << c.what;
        EXPECT_EQ(MatchFlag(MF::StartingSide), c.startingSide) << c.what;
        EXPECT_EQ(BallHolder, 9) << c.what;
        for (int side = 0; side < 2; ++side) {
            // A side attacking upwards defends row 0 and its keeper stands on row 1; the other
            // side has rows 60 and 59. The direction is read after StartPeriod, so the expected
            // rows follow the ends when they change.
            const int goalY = AttackDirection(side) > 0 ? 0 : 60;
            EXPECT_EQ(PredictTactics[static_cast<size_t>(side)][0].Get(PT::Y), goalY)
                << c.what << ": side " << side << "'s tactic faces its end";
            EXPECT_EQ(Of(side, 0, PP::PosY), goalY == 0 ? 1 : 59)
                << c.what << ": side " << side << "'s keeper";
        }
    }
}

// Period 5 has no kick-off: flags and restart are cleared and the men go home, but the ball and
// its holder stay where they were.
TEST_F(WatchedStepTest, APeriodAbove4OnlyResets) {
    HolderAt(40, 50, kHolderActs);
    Place(0, 3, 1, 1);
    SetMatchFlag2(MF2::PlayStopped, 1);
    RestartType = 9;
    StartPeriod(5);
    EXPECT_EQ(BallHolder, kHolder);
    EXPECT_EQ(BallX, 40);
    EXPECT_EQ(RestartType, 0);
    EXPECT_EQ(MatchFlag2(MF2::PlayStopped), 0);
    EXPECT_EQ(Of(0, 3, PP::PosX), Of(0, 3, PP::HomeX));
    EXPECT_EQ(MatchFlag2(MF2::RecordCommentary), 1);
}

} // namespace
