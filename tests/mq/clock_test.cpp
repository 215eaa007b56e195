// The match clock, the end of a period and offside.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "database/bitfield.h"
#include "database/tactics.h"
#include "mq/sim/clock.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/skills.h"
#include "mqtest.h"
#include "platform/random.h"

namespace {

// Drives the match clock step by step and calls the end-of-period and offside routines directly,
// then reads the results from the global MatchState and MatchPlayer. SetUp leaves open play
// running with a ten-step period and the ball at Y 1500, and a case changes only what it needs.
// Those globals outlive a test, so TearDown clears the scripted random draws and the tactics.
// Draws come from a script set beforehand, which lets a case check both the outcome and how many
// draws were used. The offside cases build on the same set-up.
class ClockTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        MatchState.ClockRunning = 1;
        MatchState.MatchPhase = kPhaseOpenPlay;
        // Short enough for a few updates to reach time up: the tenth step sets it.
        MatchState.PeriodLength = 10;
        BallAt(900, 1500);
    }
    void TearDown() override {
        ScriptGameRandom({});
        MatchTactics = {};
        MatchStateTest::TearDown();
    }
    static void BallAt(int16_t x, int16_t y) {
        MatchPlayer[kBallFigure].X = x;
        MatchPlayer[kBallFigure].Y = y;
    }
    static void Steps(int n) {
        for (int k = 0; k < n; ++k) ClockUpdate();
    }
};

// Time up while the side in possession attacks: the period's clock runs on, the match's stops, and the
// whistle waits for the ball to come back into that side's half.
TEST_F(ClockTest, TheWhistleWaitsWhileTheSideInPossessionAttacks) {
    MatchState.Possession = 0; // the opening side, which attacks higher Y
    Steps(9);
    EXPECT_EQ(MatchState.TimeUp, 0);
    EXPECT_EQ(MatchState.MatchClock, 9u);
    // The first of these five is the period's tenth step and sets TimeUp. The match clock
    // therefore stays at 9, while the period clock and side 0's possession ticks go on to 9 + 5 =
    // 14.
    Steps(5);
    EXPECT_EQ(MatchState.TimeUp, 1);
    EXPECT_EQ(MatchState.PeriodClock, 14u);
    EXPECT_EQ(MatchState.MatchClock, 9u);
    EXPECT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
    EXPECT_EQ(MatchState.PossessionTicks[0], 14u);
    BallAt(900, 1000);
    ClockUpdate();
    EXPECT_EQ(MatchState.MatchPhase, kPhaseEndOfPeriod);
    EXPECT_EQ(MatchState.PeriodClock, 14u) << "the ending step counts nothing";
    EXPECT_EQ(Reports.sounds, (std::vector<int16_t>{SFX_WHISTLE_END}));
    // 9 + 5 + 1 updates: the step counter includes the ending step that the period clock leaves
    // out.
    EXPECT_EQ(MatchState.StepCounter, 15);
}

TEST_F(ClockTest, TheOtherSideAttacksLowerY) {
    MatchState.Possession = 1;
    // Set by hand, so the first update already has to decide whether to wait. The halfway line
    // lies between the two Y values used here: 1000 still counts as side 1 attacking, 1100 does
    // not.
    MatchState.TimeUp = 1;
    BallAt(900, 1000); // in side 0's half: side 1 attacks
    ClockUpdate();
    EXPECT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
    BallAt(900, 1100);
    ClockUpdate();
    EXPECT_EQ(MatchState.MatchPhase, kPhaseEndOfPeriod);
}

// Against a side with nobody on the pitch but its keeper the attack can last for ever (nobody comes to
// win the ball back): time up ends the period wherever the ball is; one outfield player is enough to
// wait for.
TEST_F(ClockTest, TheWhistleDoesNotWaitOnASideWithNobodyButItsKeeper) {
    MatchState.Possession = 0;
    MatchState.TimeUp = 1;
    BallAt(900, 1500); // team A attacks
    // Starts at 1 to leave the keeper on the pitch, and spares index 9 as the single outfield
    // player.
    for (int index = 1; index < kSquadFigures; ++index)
        MatchPlayer[static_cast<size_t>(FigureOf(1, index))].OffPitch = index == 9 ? 0 : 1;
    ClockUpdate();
    EXPECT_EQ(MatchState.MatchPhase, kPhaseOpenPlay) << "one of team B is left";
    MatchPlayer[static_cast<size_t>(FigureOf(1, 9))].OffPitch = 1;
    ClockUpdate();
    EXPECT_EQ(MatchState.MatchPhase, kPhaseEndOfPeriod);
}

// Outside open play the clock counts only while ClockGrace lasts, and the grace drops by one per
// counted step. In phase 3 a grace of 2 gives 2 counted steps out of 4. With a grace of 5 all 4
// count and 1 is left, in phase 0 too. The step counter advances in every case, whatever the clock
// does.
TEST_F(ClockTest, TheClockStandsWithoutTheCentreKickInTheShootOutAndAtStoppages) {
    struct Case {
        uint8_t running, period;
        int16_t phase, grace;
        uint32_t counted;
        int16_t graceAfter;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0}, {1, 4, 0, 0, 0, 0}, {1, 0, 3, 0, 0, 0}, {1, 0, 3, 2, 2, 0}, {1, 1, 0, 5, 4, 1},
    };
    for (const Case& c : cases) {
        // Starts each row from fresh state; otherwise the step counter would carry over and not
        // read 4.
        SetUp();
        MatchState.ClockRunning = c.running;
        MatchState.Period = c.period;
        MatchState.MatchPhase = c.phase;
        MatchState.ClockGrace = c.grace;
        Steps(4);
        EXPECT_EQ(MatchState.PeriodClock, c.counted) << int(c.running) << int(c.period) << c.phase << c.grace;
        EXPECT_EQ(MatchState.ClockGrace, c.graceAfter);
        EXPECT_EQ(MatchState.StepCounter, 4);
    }
}

// With golden goals, extra time ends when the aggregate stops being level, not the score of the day.
TEST_F(ClockTest, AGoldenGoalEndsExtraTimeOnTheAggregate) {
    MatchState.GoldenGoals = 1;
    MatchState.Period = 2;
    // Side 0 leads 1-0 on the day, but adding the old goals 0-1 makes it 1-1, so play goes on.
    MatchState.Goals = {1, 0};
    MatchState.OldGoals = {0, 1};
    Steps(3);
    EXPECT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
    // Now the day's score is level and the aggregate is 1-2, which ends the period even in the
    // goal phase.
    MatchState.Goals = {1, 1};
    MatchState.MatchPhase = kPhaseGoal;
    MatchState.ClockGrace = 100;
    ClockUpdate();
    EXPECT_EQ(MatchState.MatchPhase, kPhaseEndOfPeriod);
    EXPECT_EQ(MatchState.RefereeSignal, 16);
    MatchState.Period = 1; // not in normal time
    MatchState.MatchPhase = kPhaseOpenPlay;
    // Ending the period stopped the clock. It has to run again here, or the unchanged phase would
    // say nothing about normal time.
    MatchState.ClockRunning = 1;
    ClockUpdate();
    EXPECT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
}

TEST_F(ClockTest, AtTheEndEveryoneLeavesAndTheLeadersMayClap) {
    // A state that neither leaving nor clapping uses, so a figure that was passed over would show
    // up.
    for (auto& f : MatchPlayer) f.State = 92;
    MatchState.Period = 1;
    MatchState.Goals = {2, 1};
    MatchPlayer[1].OffPitch = 1; // claps from the bench
    // Per player of side 0 from 1 on: claps?, then his variant when he does.
    const std::vector<int> draws = {1, 1, 0, 3, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Figure 1 takes 1 and 1, figure 2 takes 0, figure 3 takes 3 and 5, and figures 4 to 15 take
    // one 0 each: 17 draws, all used. A figure that does not clap draws no variant, so an extra or
    // missing draw would shift everyone after him.
    ScriptGameRandom(draws);
    EndOfPeriod();
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    EXPECT_EQ(MatchPlayer[1].State, kStateCelebrate);
    EXPECT_EQ(MatchPlayer[1].StateAux, 1);
    EXPECT_EQ(MatchPlayer[2].State, kStateWalkToTunnel);
    EXPECT_EQ(MatchPlayer[3].State, kStateCelebrate);
    EXPECT_EQ(MatchPlayer[3].StateAux, 1) << "5 % 2";
    EXPECT_EQ(MatchState.CelebrationFigure, 3) << "the one on the pitch";
    for (int k = 4; k < kPlayerFigures; ++k)
        EXPECT_EQ(MatchPlayer[static_cast<size_t>(k)].State, kStateWalkToTunnel);
    EXPECT_EQ(Reports.sounds, (std::vector<int16_t>{SFX_WHISTLE_END, SFX_POLITE_CLAP, SFX_POLITE_CLAP}));
    EXPECT_EQ(MatchPlayer[kReferee].State, 6);
    EXPECT_EQ(MatchPlayer[kReferee].ResumeState, 4);
    EXPECT_EQ(MatchPlayer[kLinesmanA].State, 5);
    EXPECT_EQ(MatchState.RefereeSignal, 17);
    EXPECT_EQ(MatchState.RefereeSignalSteps, 180);
    EXPECT_EQ(MatchState.Chaser, (PerSide<int16_t>{kNoChaser, kNoChaser}));
    EXPECT_EQ(MatchState.ClockRunning, 0);

    // After the first half nobody claps and nothing is drawn.
    SetUp();
    // One side leads here as well, so it is the period and not the score that keeps the draws
    // untouched.
    MatchState.Goals = {0, 3};
    ScriptGameRandom(draws);
    EndOfPeriod();
    EXPECT_EQ(ScriptedDrawsLeft(), static_cast<int>(draws.size()));
    EXPECT_EQ(MatchState.RefereeSignal, 16);
}

class OffsideTest : public ClockTest {
protected:
    // The base set-up must come first, since it resets the state written here. It also puts the
    // ball in side 0's attacking half, without which no call is given.
    void SetUp() override {
        ClockTest::SetUp();
        MatchState.OffsideActive = 1;
        MatchState.OpeningSide = 0;
        MatchState.CurrentTeam = 0;
        MatchState.OffsideLine = {200, 1500};
        MatchState.LinesmanAccuracy = 20;
        Attacker().Y = 1500 + 32; // two yards beyond the line
        Attacker().OffsideMark = 1;
    }
    static MatchPlayerRecord& Attacker() { return MatchPlayer[9]; }
    // Whether the call is given with the linesman's draw.
    static bool Called(int draw) {
        MatchState.MatchPhase = kPhaseOpenPlay;
        const int script[] = {draw};
        ScriptGameRandom(script);
        CheckOffside(9);
        return MatchState.MatchPhase == kPhaseOffside;
    }
};

TEST_F(OffsideTest, TwoYardsOffsideAndAccuracyTwentyIsCalledTwentyOneTimesInAHundred) {
    int called = 0;
    // At this distance a draw up to the accuracy is a call: 0 to 20 out of 0 to 99, hence 21.
    for (int draw = 0; draw < 100; ++draw) called += Called(draw) ? 1 : 0;
    EXPECT_EQ(called, 21);
    EXPECT_TRUE(Called(20));
    EXPECT_FALSE(Called(21));
    // These values were left by the call for draw 20; the refused call for 21 does not clear them.
    EXPECT_EQ(MatchState.OffsideSpotX, 900);
    EXPECT_EQ(MatchState.OffsideSpotY, 1500);
    EXPECT_EQ(MatchState.OffsideSide, 0);
    EXPECT_EQ(MatchState.ClockGrace, 100);
    EXPECT_EQ(MatchPlayer[kLinesmanA].State, 10) << "the linesman of the half the attacker stands in";
}

TEST_F(OffsideTest, FromThreeYardsItIsAlwaysCalledAndNothingIsDrawn) {
    // A yard is 16 units, so 48 is three yards. The scripted 99 would refuse a call at two yards,
    // and it must still be unread afterwards.
    Attacker().Y = 1500 + 48;
    const int script[] = {99};
    ScriptGameRandom(script);
    CheckOffside(9);
    EXPECT_EQ(MatchState.MatchPhase, kPhaseOffside);
    EXPECT_EQ(ScriptedDrawsLeft(), 1);
}

TEST_F(OffsideTest, NoCallBackBehindTheLineOrOutsideTheAttackingHalfOrOpenPlay) {
    Attacker().Y = 1490; // came back before he played it
    EXPECT_FALSE(Called(0));
    EXPECT_EQ(Attacker().OffsideMark, 1) << "the mark stays";
    Attacker().Y = 1532;
    BallAt(900, 1000);
    EXPECT_FALSE(Called(0));
    BallAt(900, 1500);
    Attacker().OffsideMark = 0;
    EXPECT_FALSE(Called(0));
    Attacker().OffsideMark = 1;
    MatchState.OffsideActive = 0;
    EXPECT_FALSE(Called(0));
    MatchState.OffsideActive = 1;
    // With every condition restored the call comes back, so each refusal above was due to the one
    // thing changed.
    EXPECT_TRUE(Called(0));
    // The side attacking lower Y is flagged by the other linesman.
    MatchState.CurrentTeam = 1;
    // Side 1 is measured against the first line, side 0 against the second. Figure 20 at 500 is
    // 100 units beyond 600, more than three yards, so no draw needs to be scripted.
    MatchState.OffsideLine = {600, 1500};
    MatchPlayer[20].Y = 500;
    MatchPlayer[20].OffsideMark = 1;
    BallAt(900, 700);
    MatchState.MatchPhase = kPhaseOpenPlay;
    CheckOffside(20);
    EXPECT_EQ(MatchState.MatchPhase, kPhaseOffside);
    EXPECT_EQ(MatchPlayer[kLinesmanB].State, 11);
}

TEST_F(OffsideTest, AForwardBallMarksTheTeamMatesBeyondBothLines) {
    for (int k = 1; k < kSquadFigures; ++k) {
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(k)];
        f.Y = 1000;
        // Everyone starts marked, so a mark that is cleared can be told from one that was never
        // set.
        f.OffsideMark = 1;
        f.Intelligence = 60;
        f.Left = 0;
        f.Right = 1;
    }
    MatchPlayer[4].Y = 1520;
    MatchPlayer[5].Y = 1520;
    MatchPlayer[5].OffPitch = 1;
    MatchPlayer[6].Y = 1520;
    MatchPlayer[6].OffsideTimer = 12;
    MatchPlayer[9].Y = 1520; // the kicker keeps his mark
    MatchPlayer[20].Y = 700; // the other side is not touched
    MatchPlayer[20].OffsideMark = 1;
    // Slot 4 plays on the left flank, where figure 4 is not at home.
    StoreU16(MatchTactics[0].data() + kTacticEntrySize * 4 + kTacticRow, 2);
    // Slot and figure numbers are made equal, so the tactic entry written for slot 4 applies to
    // figure 4.
    for (int k = 0; k < kSquadFigures; ++k)
        MatchState.SlotFigure[0][static_cast<size_t>(k)] = static_cast<int16_t>(k);
    // Checked on its own because the timer below is built from it: 100 - 31 = 69 steps for a
    // figure with intelligence 60 out of position.
    EXPECT_EQ(FootFactor(4, 60), 31);
    MatchState.BallVelY = 3 * kFixedOne;
    MarkOffsidePlayers(9);
    EXPECT_EQ(MatchPlayer[4].OffsideMark, 1);
    EXPECT_EQ(MatchPlayer[4].OffsideTimer, 100 - 31);
    EXPECT_EQ(MatchPlayer[5].OffsideMark, 0) << "off the pitch";
    EXPECT_EQ(MatchPlayer[6].OffsideTimer, 12) << "a running timer is kept";
    EXPECT_EQ(MatchPlayer[6].OffsideMark, 1);
    EXPECT_EQ(MatchPlayer[2].OffsideMark, 0) << "onside";
    EXPECT_EQ(MatchPlayer[9].OffsideMark, 1);
    EXPECT_EQ(MatchPlayer[20].OffsideMark, 1);
    MatchState.BallVelY = -kFixedOne;
    MarkOffsidePlayers(9);
    EXPECT_EQ(MatchPlayer[4].OffsideMark, 0) << "a ball played back marks nobody";
    // Unlike marking, this covers both sides and the kicker, and clears the timers too, including
    // the 12 that marking had kept.
    ClearOffsideMarks();
    for (int k = 0; k < kPlayerFigures; ++k) {
        EXPECT_EQ(MatchPlayer[static_cast<size_t>(k)].OffsideMark, 0);
        EXPECT_EQ(MatchPlayer[static_cast<size_t>(k)].OffsideTimer, 0);
    }
}

TEST_F(ClockTest, TheMinuteIsTheClocksFromOneCappedAtThePeriodsLast) {
    struct Case {
        uint8_t period;
        uint32_t clock, length;
        uint8_t minute;
    };
    // 15000 steps make 45 minutes, about 333.3 a minute: 332 is still minute 1 and 334 is minute
    // 2. Extra time keeps the same rate, 5000 steps for 15 minutes. Past the end the cap holds:
    // 17000 steps of period 1 would give 97 but read 90.
    const Case cases[] = {
        {0, 0, 15000, 1},      {0, 332, 15000, 1},    {0, 334, 15000, 2}, {0, 14999, 15000, 45},
        {0, 15000, 15000, 45}, {0, 19000, 15000, 45}, {1, 0, 15000, 46},  {1, 17000, 15000, 90},
        {2, 0, 5000, 91},      {2, 4999, 5000, 105},  {3, 0, 5000, 106},  {3, 6000, 5000, 120},
    };
    for (const Case& c : cases) {
        MatchState.Period = c.period;
        MatchState.PeriodClock = c.clock;
        MatchState.PeriodLength = c.length;
        EXPECT_EQ(MatchClockMinute(), c.minute) << int(c.period) << " " << c.clock;
    }
    // The clock left over from the last row is ignored in this period; the minute depends only on
    // whether extra time was played.
    MatchState.Period = 4;
    EXPECT_EQ(MatchClockMinute(), 90);
    MatchState.ExtraTimePlayed = 1;
    EXPECT_EQ(MatchClockMinute(), 120);
}

} // namespace
