// The live-match calls over both engines: the shoot-out takers, the figures, the set-piece takers, the
// substitutions and the places of the team sheet.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "database/tactics.h"
#include "menus/livematch.h"
#include "mq/sim/matchstate.h"
#include "predict/predict.h"
#include "support/fatal.h"
#include "support/match3d.h"

namespace {

// Runs the Football_ calls twice over, once on the simulator's player records and once on the 3D
// match's figures, with TextMatchLive as the switch between them. The simulator fixture rebuilds
// both sides in global state before each test. The tests then change takers, places or status
// through one group of calls and read the result back through the getters or straight from the
// records. Error cases expect the program to end with a given message. The names sit at file scope
// so that the pointers taken from them with c_str() outlive SetUp.
std::array<std::array<std::string, kSlotsPerSide>, 2> g_names;

// The simulator's two sides of 16: slots 0 .. 10 on the pitch in their own places, the rest on the
// bench.
class LiveMatchSimTest : public ::testing::Test {
protected:
    // The records are filled before CopyPlayerLanes runs, so that call works on finished sides.
    // Everything touched here is global, which is why each record is reset first instead of being
    // trusted to be empty.
    void SetUp() override {
        TextMatchLive = 1;
        PlayersPerSide = kSlotsPerSide;
        MatchFlags = 0;
        // The substitution test expects this minute back as the time on and the time off.
        MatchMinute = 60;
        for (int side = 0; side < 2; ++side) {
            SimSide(side) = PredictSide{};
            for (int slot = 0; slot < kSlotsPerSide; ++slot) {
                PredictPlayer& p = SimPlayer(side, slot);
                // Clears the penalty order and shoot-out state that an earlier test may have left
                // in the same slot.
                p = PredictPlayer{};
                g_names[static_cast<size_t>(side)][static_cast<size_t>(slot)] =
                    "P" + std::to_string(side) + "-" + std::to_string(slot);
                p.Name = g_names[static_cast<size_t>(side)][static_cast<size_t>(slot)].c_str();
                p.Set(PP::Filled, 1);
                p.Set(PP::FormationSlot, slot);
                // Slot 4 gets line-up slot 4, while slot 12 is on the bench and gets -1, the mark
                // of a player outside the line-up.
                p.Set(PP::LineUpSlot, slot < kStarters ? slot : -1);
                p.Set(PP::Status, slot < kStarters ? kOnPitch : kOnBench);
                p.Set(PP::Shirt, slot + 1);
            }
        }
        CopyPlayerLanes();
    }
    void TearDown() override {
        TextMatchLive = 0;
        MatchFlags = 0;
    }
    // Numbers the takers in list order, starting again at 1 on each call: {3, 5, 7} gives slot 3
    // order 1, slot 5 order 2 and slot 7 order 3. Takers chosen by an earlier call keep their
    // numbers, so two can share one.
    static void Choose(int side, std::initializer_list<int> slots) {
        int16_t order = 1;
        for (int slot : slots) Football_SelectPenaltyTaker(int16_t(side), int16_t(slot), order++);
    }
    static int Order(int side, int slot) { return Football_GetPenaltyOrder(int16_t(side), int16_t(slot)); }
};

// Slot 5 holds order 2 of five. Taking it out moves slots 7, 9 and 10 from 3, 4 and 5 down to 2, 3
// and 4, while slot 3, ahead of the gap, keeps order 1.
TEST_F(LiveMatchSimTest, UnchoosingATakerClosesUpTheLaterOnes) {
    Choose(0, {3, 5, 7, 9, 10});
    Football_UnselectPenaltyTaker(0, 5);
    EXPECT_EQ(Order(0, 3), 1);
    EXPECT_EQ(Order(0, 5), 0);
    EXPECT_EQ(Football_IsPenaltyTakerSelected(0, 5), 0);
    EXPECT_EQ(Order(0, 7), 2);
    EXPECT_EQ(Order(0, 9), 3);
    EXPECT_EQ(Order(0, 10), 4);

    // The only chosen taker goes alone.
    Choose(1, {4});
    Football_UnselectPenaltyTaker(1, 4);
    EXPECT_EQ(Order(1, 4), 0);
    // No starter may end up with a number, which also catches a closing-up step that takes
    // unchosen players from 0 to -1.
    for (int slot = 0; slot < kStarters; ++slot) EXPECT_EQ(Order(1, slot), 0);
}

// The flag is set only after choosing. Removing order 1 then leaves a gap, and slots 2 and 3 keep
// orders 2 and 3.
TEST_F(LiveMatchSimTest, InSuddenDeathNobodyIsRenumbered) {
    Choose(0, {1, 2, 3});
    SetMatchFlag(MF::SuddenDeath, 1);
    EXPECT_EQ(Football_IsSuddenDeath(), 1);
    Football_UnselectPenaltyTaker(0, 1);
    EXPECT_EQ(Order(0, 2), 2);
    EXPECT_EQ(Order(0, 3), 3);
}

TEST_F(LiveMatchSimTest, AKickerStaysAsHeKickedAndOrderZeroUnchooses) {
    Choose(0, {6});
    // State 3 reads back as taken and scored. Once it is set, the request for order 4 below is
    // ignored and order 1 stands.
    SimPlayer(0, 6).Set(PP::ShootOutState, 3);
    Football_SelectPenaltyTaker(0, 6, 4);
    EXPECT_EQ(Order(0, 6), 1);
    EXPECT_EQ(Football_ScoredPenalty(0, 6), 1);
    EXPECT_EQ(Football_HasTakenPenalty(0, 6), 1);
    EXPECT_EQ(Football_MissedPenalty(0, 6), 0);

    Choose(0, {2, 4});
    // Order 0 removes the taker as Football_UnselectPenaltyTaker does, but leaves the later
    // numbers alone.
    Football_SelectPenaltyTaker(0, 2, 0);
    EXPECT_EQ(Football_IsPenaltyTakerSelected(0, 2), 0);
    EXPECT_EQ(Order(0, 4), 2) << "no closing up";

    LiveLineUp list{};
    EXPECT_EQ(Football_GetLineUp(0, list), kStarters);
    // The search goes through the line-up just fetched. Slot 4 holds order 2 and also stands in
    // place 4. Nobody holds order 5, and that gives -1.
    EXPECT_EQ(Football_FindPenaltyTakerByOrder(0, list, 2), 4);
    EXPECT_EQ(Football_FindPenaltyTakerByOrder(0, list, 5), -1);
}

// The values all differ, so a getter that reads a neighbouring figure fails. Experience is the one
// that is scaled, from 45 to 75; the others come back as stored.
TEST_F(LiveMatchSimTest, TheFiguresComeFromThePlayersRecord) {
    PredictPlayer& p = SimPlayer(1, 8);
    p.Set(PP::Experience, 45);
    p.Set(PP::Shooting, 71);
    p.Set(PP::Composure, 62);
    p.Set(PP::Power, 53);
    p.Set(PP::Deadball, 44);
    p.Set(PP::Spirit, 35);
    p.Set(PP::Tiredness, 26);
    p.Set(PP::MatchRating, 77);
    EXPECT_EQ(Football_GetPlayerExperiencePercent(1, 8), 75);
    EXPECT_EQ(Football_GetPlayerShooting(1, 8), 71);
    EXPECT_EQ(Football_GetPlayerComposure(1, 8), 62);
    EXPECT_EQ(Football_GetPlayerPower(1, 8), 53);
    EXPECT_EQ(Football_GetPlayerDeadball(1, 8), 44);
    EXPECT_EQ(Football_GetPlayerSpirit(1, 8), 35);
    EXPECT_EQ(Football_GetPlayerTiredness(1, 8), 26);
    EXPECT_EQ(Football_GetPlayerMatchRating(1, 8), 77);
    EXPECT_EQ(Football_GetPlayerShirt(1, 8), 9);
    EXPECT_STREQ(Football_GetPlayerName(1, 8), "P1-8");
    // The 3D match reads the same records.
    TextMatchLive = 0;
    EXPECT_EQ(Football_GetPlayerExperiencePercent(1, 8), 75);
    EXPECT_EQ(Football_GetPlayerMatchRating(1, 8), 77);
}

// Scored and missed both answer 1 for a player who has not kicked, so outside the simulator
// neither says anything about a result.
TEST_F(LiveMatchSimTest, OutsideTheSimulatorTheShootOutAnswersAsKicked) {
    TextMatchLive = 0;
    EXPECT_EQ(Football_HasTakenPenalty(0, 3), 0);
    EXPECT_EQ(Football_MissedPenalty(0, 3), 1);
    EXPECT_EQ(Football_ScoredPenalty(0, 3), 1);
    EXPECT_EQ(Football_IsPenaltyTakerSelected(0, 3), 1);
}

TEST_F(LiveMatchSimTest, ASubstituteTakesThePlaceAndTheMinute) {
    MatchState.ChangeRequest[1] = 1;
    // Starting from 3, one more substitution makes 4, which wraps to 0.
    SimSide(1).Set(PS::SubstitutionsUsed, 3);
    Football_SubstitutePlayer(1, 12, 4);
    EXPECT_EQ(MatchState.ChangeRequest[1], 0);
    // The two players exchange places: 12 takes position 4 and the man going off gets 12's old
    // place on the bench.
    EXPECT_EQ(Football_GetPlayersPosition(1, 12), 4);
    EXPECT_EQ(Football_GetPlayersPosition(1, 4), 12);
    EXPECT_EQ(Football_GetPlayerInPosition(1, 4), 12);
    EXPECT_EQ(SimPlayer(1, 12).Get(PP::LineUpSlot), 4);
    EXPECT_EQ(SimPlayer(1, 4).Get(PP::LineUpSlot), -1);
    EXPECT_EQ(Football_IsPlayerOnPitch(1, 12), 1);
    EXPECT_EQ(SimPlayer(1, 12).Get(PP::TimeOn), 60);
    EXPECT_EQ(SimPlayer(1, 4).Get(PP::TimeOff), 60);
    EXPECT_EQ(SimPlayer(1, 4).Get(PP::Status), kSubstituted);
    EXPECT_EQ(Football_GetSubstitutionsUsed(1), 0) << "the count runs modulo 4";

    // Player 12 now stands in 4 and player 7 in 7. The swap exchanges both the positions and the
    // line-up slots, so 7 ends in line-up slot 4.
    Football_SwapPlayers(1, 12, 7);
    EXPECT_EQ(Football_GetPlayersPosition(1, 12), 7);
    EXPECT_EQ(Football_GetPlayerInPosition(1, 4), 7);
    EXPECT_EQ(SimPlayer(1, 7).Get(PP::LineUpSlot), 4);
}

TEST_F(LiveMatchSimTest, StatusAndTakersOfTheSimulator) {
    SimPlayer(0, 2).Set(PP::Status, kCarriedOff);
    EXPECT_EQ(Football_IsPlayerStretcheredOff(0, 2), 1);
    EXPECT_EQ(Football_IsPlayerOnBench(0, 13), 1);
    EXPECT_EQ(Football_IsPlayerOnPitch(0, 13), 0);
    EXPECT_EQ(Football_HasPlayed(0, 13), 0);
    // HasPlayed follows this flag and not the status: player 13 is still on the bench when the
    // answer turns to 1.
    SimPlayer(0, 13).Set(PP::PlayedOutfield, 1);
    EXPECT_EQ(Football_HasPlayed(0, 13), 1);
    Football_SetDirectFreeKickTaker(0, 6);
    EXPECT_EQ(Football_IsDirectFreeKickTaker(0, 6), 1);
    EXPECT_EQ(Football_IsFreeKickTaker(0, 6), 0) << "the simulator keeps two free-kick takers";
    Football_SetCaptain(0, 9);
    EXPECT_EQ(Football_IsCaptain(0, 9), 1);
    // The pick goes by leadership and takes no account of player 9, who was made captain just
    // above.
    SimPlayer(0, 5).Set(PP::Leadership, 90);
    EXPECT_EQ(Football_PickCaptain(0), 5);
}

using LiveMatchDeathTest = LiveMatchSimTest;

// Position 20 is past the 16 places of a side, so no player holds it. The call ends the program
// instead of returning a value for nobody.
TEST_F(LiveMatchDeathTest, NobodyInThePositionIsFatalInTheSimulator) {
    EXPECT_FATAL(Football_GetPlayerInPosition(0, 20),
                 "Football_GetPlayerInPosition: No player in position 20");
}

// ---- The 3D match ----

class LiveMatch3DTest : public Match3DTest {
protected:
    // The switch is cleared after the base set-up, so this value is the one in force when the test
    // body runs.
    void SetUp() override {
        Match3DTest::SetUp();
        TextMatchLive = 0;
    }
};

TEST_F(LiveMatch3DTest, OneFreeKickTakerServesBothKinds) {
    Football_SetDirectFreeKickTaker(1, 7);
    // Figures are numbered through both sides, 16 to a side, so player 7 of side 1 is figure 16 +
    // 7 = 23. For side 0 the figure and the slot are the same number.
    EXPECT_EQ(MatchState.FreeKickTakerFig[1], 23);
    EXPECT_EQ(Football_IsFreeKickTaker(1, 7), 1);
    EXPECT_EQ(Football_IsDirectFreeKickTaker(1, 7), 1);
    Football_SetFreeKickTaker(1, 3);
    EXPECT_EQ(Football_IsDirectFreeKickTaker(1, 7), 0);
    EXPECT_EQ(Football_IsDirectFreeKickTaker(1, 3), Football_IsFreeKickTaker(1, 3));
    Football_SetCornerTaker(0, 4);
    Football_SetPenaltyTaker(0, 5);
    Football_SetCaptain(0, 6);
    EXPECT_EQ(MatchState.CornerTakerFig[0], 4);
    EXPECT_EQ(MatchState.PenaltyTakerFig[0], 5);
    EXPECT_EQ(MatchState.CaptainFig[0], 6);
    EXPECT_EQ(Football_IsCaptain(0, 6), 1);
    EXPECT_EQ(Football_IsCornerTaker(0, 5), 0);
}

TEST_F(LiveMatch3DTest, PicksWalkTheFirstTenPositions) {
    // Levels every figure of the side first, so that only the values raised below can decide a
    // pick.
    for (int k = 0; k < kSquadFigures; ++k) {
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(FigureOf(1, k))];
        f.Passing = 10;
        f.Composure = 10;
        f.Leadership = 10;
    }
    MatchPlayer[static_cast<size_t>(FigureOf(1, 10))].Passing = 99; // position 10 is not walked
    MatchPlayer[static_cast<size_t>(FigureOf(1, 4))].Passing = 60;
    MatchPlayer[static_cast<size_t>(FigureOf(1, 6))].Passing = 60; // not strictly higher
    MatchPlayer[static_cast<size_t>(FigureOf(1, 2))].Composure = 70;
    MatchPlayer[static_cast<size_t>(FigureOf(1, 8))].Leadership = 80;
    // Positions 4 and 6 tie on 60 and the earlier one wins, because a later figure must be
    // strictly higher to replace it.
    EXPECT_EQ(Football_PickFreeKickTaker(1), 4);
    EXPECT_EQ(Football_PickDirectFreeKickTaker(1), 4);
    EXPECT_EQ(Football_PickPenaltyTaker(1), 2);
    EXPECT_EQ(Football_PickCaptain(1), 8);
    // Exchanged places move the walk.
    Football_SwapPlayers(1, 10, 3);
    EXPECT_EQ(Football_GetPlayersPosition(1, 10), 3);
    EXPECT_EQ(Football_GetPlayerInPosition(1, 10), 3);
    // Figure 10 now stands in position 3, inside the walk, so its 99 beats the 60. The pick
    // answers with the player, 10, and not with his position.
    EXPECT_EQ(Football_PickFreeKickTaker(1), 10);
}

TEST_F(LiveMatch3DTest, ASubstituteComesOnInThePlaceOfTheManGoingOff) {
    MatchState.ChangeRequest[0] = 1;
    MatchPlayerRecord& off = MatchPlayer[7];
    MatchPlayerRecord& on = MatchPlayer[13];
    off.X = 300;
    off.Y = 400;
    // The place is kept twice, plain and shifted up by 16 bits. One of each kind is checked on the
    // substitute below.
    off.X16 = 300 << 16;
    off.Y16 = 400 << 16;
    EXPECT_EQ(Football_IsPlayerOnBench(0, 13), 1);
    // Read beforehand so that the test does not depend on the count the fixture starts with.
    const int16_t before = Football_GetSubstitutionsUsed(0);
    Football_SubstitutePlayer(0, 13, 7);
    EXPECT_EQ(MatchState.ChangeRequest[0], 0);
    EXPECT_EQ(Football_GetPlayerInPosition(0, 7), 13);
    EXPECT_EQ(Football_GetPlayersPosition(0, 7), 13);
    EXPECT_EQ(off.OffPitch, 1);
    EXPECT_EQ(off.TakenOff, 1);
    EXPECT_EQ(Football_IsPlayerOnPitch(0, 7), 0);
    EXPECT_EQ(Football_IsPlayerOnPitch(0, 13), 1);
    EXPECT_EQ(Football_IsPlayerOnBench(0, 13), 0);
    EXPECT_EQ(on.Played, 50);
    EXPECT_EQ(Football_HasPlayed(0, 13), 1);
    EXPECT_EQ(on.X, 300);
    EXPECT_EQ(on.Y16, 400 << 16);
    EXPECT_EQ(Football_GetSubstitutionsUsed(0), before + 1);
    EXPECT_EQ(Football_IsPlayerStretcheredOff(0, 7), 0);
    // Being off the pitch is not enough to count as stretchered off; the answer changes only once
    // the injury is set.
    off.Injury = 3;
    EXPECT_EQ(Football_IsPlayerStretcheredOff(0, 7), 1);
    EXPECT_STREQ(Football_GetPlayerName(0, 13), on.Name);
    LiveLineUp list{};
    EXPECT_EQ(Football_GetLineUp(0, list), kStartingPlayers);
    // The line-up lists players by position, so place 7 now names player 13.
    EXPECT_EQ(list[7], 13);
}

using LiveMatch3DDeathTest = LiveMatch3DTest;

TEST_F(LiveMatch3DDeathTest, AFigureInNoPositionIsFatal) {
    // With this entry cleared, no position of side 1 holds player 5, and the search for him ends
    // the program.
    MatchState.SlotFigure[1][5] = 0;
    EXPECT_FATAL(Football_GetPlayersPosition(1, 5), "Football_GetPlayersPosition: invalid watch game no 5");
}

} // namespace
