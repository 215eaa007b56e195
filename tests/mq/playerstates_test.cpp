// The player-state and phase tables: empty handlers, shared slots, a state or phase out of range, and
// who is dispatched at all.
#include <gtest/gtest.h>

#include <string>

#include "mq/sim/frameloop.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/shootout.h"
#include "mq/sim/tackles.h"
#include "mqtest.h"
#include "support/fatal.h"

namespace {

using StateTableTest = MatchStateTest;

// Handlers that only hold or do nothing share one rule: the record comes out equal to the copy
// taken before the call, so even an advance of Frame by one would fail.
TEST_F(StateTableTest, TheEmptyAndHoldingSlotsLeaveTheFigureAsItWas) {
    for (int16_t state : {92, 96, 97, 98, 102, 103, 117, 118, 119, 121, 144, 164, 38, 39, 40, 62, 74}) {
        MatchPlayerRecord& f = MatchPlayer[9];
        f.State = state;
        f.Frame = 5;
        f.ShownFrame = 5;
        f.Clip = 33;
        f.X16 = 300 * kFixedOne;
        const MatchPlayerRecord before = f;
        RunPlayerState(9);
        EXPECT_EQ(f, before) << state;
    }
    EXPECT_STREQ(PlayerStateName(92), "PS_None");
    EXPECT_STREQ(PlayerStateName(40), "PS_Frozen");
    EXPECT_STREQ(PlayerStateName(122), "PS_KeeperReady");
    // The name lookup answers a state outside the table with "?", while RunPlayerState ends the
    // program on the same 174.
    EXPECT_STREQ(PlayerStateName(174), "?");
}

TEST_F(StateTableTest, SlotTwentyEightIsTheSlideTackleOfEightyNine) {
    EXPECT_EQ(PlayerStateTable[28], PlayerStateTable[89]);
    EXPECT_EQ(PlayerStateTable[28], &PS_SlideTackleWin);
}

TEST_F(StateTableTest, AStateOutOfRangeEndsTheMatch) {
    MatchPlayer[1].State = 174;
    EXPECT_FATAL(RunPlayerState(1), "state 174 out of range");
    // State is signed, so a negative value needs its own check before it can index the table.
    MatchPlayer[1].State = -1;
    EXPECT_FATAL(RunPlayerState(1), "state -1 out of range");
}

TEST_F(StateTableTest, PhasesZeroFifteenSixteenTwentyOneAndTwentySixDoNothing) {
    for (int16_t phase : {0, 15, 16, 21, 26}) {
        MatchState.MatchPhase = phase;
        const MatchStateRecord before = MatchState;
        PhaseUpdate();
        EXPECT_EQ(MatchState, before) << phase;
    }
    EXPECT_EQ(PhaseTable[20], &ShootOutPhase);
    MatchState.MatchPhase = 30;
    EXPECT_FATAL(PhaseUpdate(), "phase 30 out of range");
}

// A figure off the pitch or sent off is never dispatched, whatever its state: it is parked.
TEST_F(StateTableTest, OnlyPlayersOnThePitchAreDispatched) {
    // 92 is the empty handler, which lets the loop pass over the other figures without side
    // effects.
    for (auto& f : MatchPlayer) f.State = 92;
    MatchPlayerRecord& off = MatchPlayer[12];
    off.OffPitch = 1;
    off.State = 4; // would abort if it ran
    off.X = off.Y = 500;
    off.X16 = off.Y16 = 500 * kFixedOne;
    off.Clip = 20;
    MatchPlayerRecord& sentOff = MatchPlayer[19];
    sentOff.SentOff = 1;
    sentOff.State = 50;
    sentOff.X = 900;
    sentOff.X16 = 900 * kFixedOne;
    // The fraction of 40000 is dropped on both axes: rounding down instead of toward zero would
    // turn Y into -3.
    MatchPlayerRecord& on = MatchPlayer[3];
    on.X16 = 400 * kFixedOne + 40000;
    on.Y16 = -(2 * kFixedOne + 40000); // truncated toward zero
    PlayersUpdate();
    for (const MatchPlayerRecord* f : {&off, &sentOff}) {
        EXPECT_EQ(f->X, 0);
        EXPECT_EQ(f->Y, 0);
        EXPECT_EQ(f->X16, 0);
        EXPECT_EQ(f->State, 0);
        // sentOff had only SentOff set, so parking also marks a sent-off figure as off the pitch.
        EXPECT_EQ(f->OffPitch, 1);
        EXPECT_EQ(f->Clip, -1);
    }
    EXPECT_EQ(on.X, 400);
    EXPECT_EQ(on.Y, -2);
    // The loop leaves CurrentTeam at 1, the side whose figures stand later in the table.
    EXPECT_EQ(MatchState.CurrentTeam, 1);
}

} // namespace
