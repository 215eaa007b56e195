// The goalkeeper is the figure in his side's keeper's place, in a real match set up headless: the reserve
// keeper who comes on for an injured keeper keeps goal, and is the keeper wherever play looks for one;
// anyone else left ready in goal goes back to his place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "database/bitfield.h"
#include "database/handover.h"
#include "mq/sim/chasers.h"
#include "mq/sim/driver.h"
#include "mq/sim/entergame.h"
#include "mq/sim/frameloop.h"
#include "mq/sim/marking.h"
#include "mq/sim/matchresult.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/officials.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mq/sim/setpieces.h"
#include "mq/view/matchview.h"
#include "support/match3d.h"

namespace {

constexpr int16_t kHeld = 92; // PS_None
constexpr int16_t kReserveIndex = 11;

enum class Gone { Stays, CarriedOff, SentOff, Replaced };

MatchPlayerRecord& Fig(int figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

// Nobody on the pitch but the figures in the keepers' places is ready in goal; the first who is, or -1.
int16_t ReadyOutOfPlace() {
    for (int16_t k = 0; k < kPlayerFigures; ++k)
        if (OnPitch(k) && Fig(k).State == kStateKeeperReady && !IsGoalkeeper(k)) return k;
    return -1;
}

class KeeperlessTest : public Match3DTest {
protected:
    void TearDown() override {
        SetPresentation(HeadlessPresentation());
        Match3DTest::TearDown();
    }
    // The starters in their halves, free to move, both keepers ready in goal.
    static void PlaceTheScene() {
        PlaceForOpenPlay(kStateRunToFormationSpot);
        for (int side = 0; side < 2; ++side) SetPlayerState(GoalkeeperOf(side), kStateKeeperReady);
    }
    // A foul by the other side on the figure, placed at (x, y), the referee with nothing to say.
    static void FoulOn(int16_t fouled, int16_t x, int16_t y, int16_t phaseSteps) {
        MatchStateRecord& m = MatchState;
        PlaceFigure(fouled, x, y);
        m.OffendingTeam = static_cast<uint8_t>(SideOf(fouled) ^ 1);
        m.FouledFig = static_cast<int8_t>(fouled);
        m.SetPieceX = x;
        m.SetPieceY = y;
        m.RefereeAction = 0;
        m.MatchPhase = kPhaseFoul;
        m.PhaseSteps = phaseSteps;
    }
    // A human side's keeper hurt at a foul is carried off: his manager's menu opens at the stoppage,
    // and until he makes a change the side has nobody in goal.
    static void CarryOffKeeper(int side) {
        PresentationTable human = HeadlessPresentation();
        human.humanSidesPlay = true;
        SetPresentation(human);
        uint8_t* team = GetTeamInfo(GetEnterGameInfo(), side);
        team[kTeamHumanManaged] = 1;
        MatchStateRecord& m = MatchState;
        const int16_t keeper = GoalkeeperOf(side);
        FoulOn(keeper, Fig(keeper).X, Fig(keeper).Y, 1);
        Fig(keeper).Injury = 1;
        RunMatchPhase();
        team[kTeamHumanManaged] = 0;
        SetPresentation(HeadlessPresentation());
        m.ChangesWindow = {0, 0};
        ASSERT_EQ(Fig(keeper).OffPitch, 1);
        ASSERT_EQ(Fig(keeper).X, 0) << "carried off";
    }
    // The referee shows the keeper the red card where he stands.
    static void SendOffKeeper(int side) {
        MatchStateRecord& m = MatchState;
        const int16_t keeper = GoalkeeperOf(side);
        PlaceFigure(kReferee, Fig(keeper).X, static_cast<int16_t>(Fig(keeper).Y + 30));
        SetPlayerState(kReferee, kRefereeSendingOff);
        m.RefereeAction = 9;
        m.OffenderFig = static_cast<int8_t>(keeper);
        m.MatchPhase = kPhaseWaitReferee;
        for (int k = 0; k < 1000 && Fig(keeper).SentOff == 0; ++k) OfficialsUpdate();
        ASSERT_EQ(Fig(keeper).SentOff, 1);
        ASSERT_EQ(Fig(keeper).OffPitch, 1);
        m.MatchPhase = kPhaseOpenPlay;
    }
    // The reserve keeper (the first substitute, a goalkeeper by position) comes on for the keeper.
    static int16_t ReplaceKeeper(int side) {
        const auto reserve = static_cast<int16_t>(FigureOf(side, kReserveIndex));
        Fig(reserve).Position = 0;
        const int16_t keeper = GoalkeeperOf(side);
        SubstituteFigure(static_cast<int16_t>(side), kReserveIndex,
                         static_cast<int16_t>(SquadIndexOf(keeper)));
        return reserve;
    }
    static void KeeperGoes(int side, Gone how) {
        switch (how) {
            case Gone::Stays: break;
            case Gone::CarriedOff: CarryOffKeeper(side); break;
            case Gone::SentOff: SendOffKeeper(side); break;
            case Gone::Replaced: ReplaceKeeper(side); break;
        }
    }
    // A fresh match whose keepers go as the case says.
    void Afresh(Gone home, Gone away) {
        Reopen({});
        KeeperGoes(0, home);
        KeeperGoes(1, away);
    }
    // Whole steps until done() holds, at most n; the steps taken. No step may leave anybody but a
    // keeper ready in goal.
    template <typename Done> static int StepUntil(Done done, int n) {
        int steps = 0;
        for (; steps < n && !done(); ++steps) {
            StepMatch(1);
            EXPECT_EQ(ReadyOutOfPlace(), -1) << "after step " << steps;
        }
        return steps;
    }
};

// --- The keeper's place taken by another ---

// A computer side's keeper hurt at a foul is replaced by its reserve keeper, who keeps goal: the foul's
// free kick does not wait for him as a busy outfield player, he is ready in goal, he catches a shot and
// his ball is his to throw.
TEST_F(KeeperlessTest, AComputersInjuredKeeperReplacedByTheReserveKeeperLeavesHimInGoal) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    PlaceTheScene();
    const auto reserve = static_cast<int16_t>(FigureOf(0, kReserveIndex));
    Fig(reserve).Position = 0;
    for (int index = kReserveIndex + 1; index < kSquadFigures; ++index)
        if (Fig(index).Position == 0) Fig(index).Position = 1;
    ASSERT_EQ(mq::PickSubstitute(0, 0), reserve) << "the bench's keeper is the one for a keeper";
    // Team B fouls team A's keeper far out of his area.
    FoulOn(0, 800, 700, 1);
    Fig(0).Injury = 1;
    RunMatchPhase();
    ASSERT_EQ(Fig(0).OffPitch, 1);
    ASSERT_TRUE(OnPitch(reserve));
    EXPECT_EQ(GoalkeeperOf(0), reserve);
    EXPECT_TRUE(IsGoalkeeper(reserve));
    EXPECT_FALSE(IsGoalkeeper(0));
    // The free kick's award.
    StepUntil([&] { return m.MatchPhase != kPhaseFoul; }, 200);
    EXPECT_EQ(m.MatchPhase, kPhaseIndirectFreeKick);
    EXPECT_EQ(Fig(reserve).State, kStateKeeperReady);
    // In goal, a shot straight at him; the outfield players stand still.
    PlaceForOpenPlay(kHeld);
    PlaceFigure(reserve, g.CentreX, static_cast<int16_t>(g.GoalLineTopY + 40));
    SetPlayerState(reserve, kStateKeeperReady);
    Fig(reserve).Keeping = Fig(reserve).Vision = Fig(reserve).Agility = Fig(reserve).Intelligence = 99;
    Fig(reserve).Facing = 128;
    PlaceFigure(3, 600, 322);
    PlaceFigure(7, 1000, 382);
    m.Possession = 1;
    KickBall(800, 372, 2, 0, -6 * kFixedOne, 72000);
    m.LastToucher = m.ShotFrom = m.RecentKicker = 20;
    StepUntil([&] { return m.MatchPhase == kPhaseKeeperHolds; }, 200);
    ASSERT_EQ(m.MatchPhase, kPhaseKeeperHolds) << "caught";
    EXPECT_EQ(m.KeeperHolding, reserve + 1);
    EXPECT_EQ(Fig(reserve).Stats.Catches, 1);
    StepUntil([&] { return m.MatchPhase != kPhaseKeeperHolds; }, 200);
    EXPECT_EQ(Fig(reserve).State, kStateKeeperDistribute);
    const int steps = StepUntil([&] { return m.MatchPhase == kPhaseOpenPlay; }, 1000);
    EXPECT_LT(steps, 1000) << "thrown";
    EXPECT_EQ(m.LastToucher, reserve);
    EXPECT_EQ(FigurePlayedInGoal(0, kReserveIndex), 1);
}

// The reserve keeper who came on for team B's keeper is its keeper wherever the play looks for one: the
// ranking never sends him chasing, a set piece's outfield taker is never he, the offside line is the
// deepest outfield player's, and a ball he played into his own goal is no own goal of his.
TEST_F(KeeperlessTest, AKeeperWhoCameOnIsTheKeeperWhereverPlayLooksForOne) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    PlaceTheScene();
    const int16_t reserve = ReplaceKeeper(1);
    ASSERT_EQ(GoalkeeperOf(1), reserve);
    // He has come out for a loose ball in his area, nearest it by far, fifth in the ranking.
    PlaceFigure(reserve, g.CentreX, static_cast<int16_t>(g.GoalLineBottomY - 100));
    PlaceBall(g.CentreX, static_cast<int16_t>(g.GoalLineBottomY - 150));
    m.Possession = 1;
    StepBall(4); // every figure's way to the ball, and the ball's look ahead
    SetPlayerState(reserve, kStateOpenPlay);
    std::swap(
        m.TeamSlots[1][5],
        m.TeamSlots[1][static_cast<size_t>(std::find(m.TeamSlots[1].begin(), m.TeamSlots[1].end(), reserve) -
                                           m.TeamSlots[1].begin())]);
    ASSERT_EQ(m.TeamSlots[1][5], reserve);
    m.FrameParity = 1;
    m.ChaserHoldSteps = {0, 0};
    RankByBallDistance();
    EXPECT_NE(m.Chaser[1], reserve);
    EXPECT_EQ(m.TeamSlots[1][5], reserve) << "nearest the ball, but never ranked up";
    // His own place, the ball's spot: the taker is somebody else.
    Fig(reserve).FormationX = 700;
    Fig(reserve).FormationY = 2000;
    const int16_t taker = NearestPlaceOf(1, 700, 2000);
    EXPECT_GE(taker, 0);
    EXPECT_NE(taker, reserve);
    // Team B's offside line, with him deepest of all.
    m.MatchPhase = kPhaseOpenPlay;
    m.FrameQuarter = 0; // the next quarter counts team B's line
    int16_t deepest = 0;
    for (int index = 1; index < kStartingPlayers; ++index)
        deepest = std::max(deepest, Fig(FigureOf(1, index)).Y);
    FrameCounters();
    OffsideLinesUpdate();
    EXPECT_EQ(m.OffsideLine[1], deepest);
    // In off him: a goal of team A's last scorer.
    PlaceBall(g.CentreX, static_cast<int16_t>(g.GoalLineBottomY + 20));
    m.LastToucher = reserve;
    m.LastTeamToucher = {9, reserve};
    m.MatchPhase = kPhaseGoal;
    m.PhaseSteps = 0;
    RunMatchPhase();
    EXPECT_EQ(m.Goals[0], 1);
    EXPECT_EQ(Fig(9).Stats.Goals, 1);
    EXPECT_EQ(Fig(reserve).Stats.OwnGoals, 0);
}

// Only the figure in the keeper's place keeps goal: anyone else left ready in goal goes back to his
// place at his next step, and has not played in goal.
TEST_F(KeeperlessTest, AnOutfieldPlayerReadyInGoalGoesBackToHisPlace) {
    PlaceTheScene();
    SetPlayerState(5, kStateKeeperReady);
    StepMatch(1);
    EXPECT_EQ(Fig(5).State, kStateRunToFormationSpot);
    EXPECT_EQ(Fig(5).Stats.PlayedInGoal, 0);
    EXPECT_EQ(Fig(0).State, kStateKeeperReady) << "the keeper stays";
    EXPECT_EQ(Fig(0).Stats.PlayedInGoal, 1);
}

} // namespace
