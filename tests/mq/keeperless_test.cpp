// A side with nobody in goal, in a real match set up headless: its keeper carried off or sent off and
// not replaced, or its keeper's place left empty by a side short of players. Each route that waited for
// the missing keeper ends within its bound of steps: the centre kick after a goal, the goal kick and the
// keeper's ball (an outfield player takes them and runs back to his place), a penalty and a shoot-out
// kick. A keeper's place taken by a substitute makes him the keeper. And whole cup matches in which
// keepers go missing end, with nobody but the figure in a side's keeper's place ever keeper-ready.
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

// --- After a goal ---

struct AfterGoalCase {
    const char* what;
    Gone home, away;
    bool inHomeGoal; // team A's goal at the small-Y end: team A kicks off
};

// The centre kick waited for both keepers to stand ready: one who is not there never does.
TEST_F(KeeperlessTest, AfterAGoalTheCentreKickIsTakenWithoutTheMissingKeepers) {
    constexpr int kBound = 2500;
    const AfterGoalCase cases[] = {
        {"home keeper carried off, home kicks off", Gone::CarriedOff, Gone::Stays, true},
        {"home keeper sent off, away kicks off", Gone::SentOff, Gone::Stays, false},
        {"away keeper carried off, home kicks off", Gone::Stays, Gone::CarriedOff, true},
        {"away keeper sent off, away kicks off", Gone::Stays, Gone::SentOff, false},
        {"both keepers off, home kicks off", Gone::SentOff, Gone::CarriedOff, true},
        {"both keepers off, away kicks off", Gone::CarriedOff, Gone::SentOff, false},
    };
    for (const AfterGoalCase& c : cases) {
        Afresh(c.home, c.away);
        MatchStateRecord& m = MatchState;
        PlaceTheScene();
        const PitchGeometryRecord& g = PitchGeometry;
        PlaceBall(g.CentreX,
                  static_cast<int16_t>(c.inHomeGoal ? g.GoalLineTopY - 20 : g.GoalLineBottomY + 20));
        const int16_t scorer = c.inHomeGoal ? 25 : 9;
        m.LastToucher = scorer;
        m.LastTeamToucher = {c.inHomeGoal ? int16_t{9} : scorer, c.inHomeGoal ? scorer : int16_t{25}};
        m.MatchPhase = kPhaseGoal;
        m.PhaseSteps = 0;
        const uint8_t kicks = m.ClockRunning;
        const int steps =
            StepUntil([&] { return m.ClockRunning != kicks && m.MatchPhase == kPhaseOpenPlay; }, kBound);
        EXPECT_LT(steps, kBound) << c.what << ": phase " << m.MatchPhase;
        EXPECT_EQ(m.CentreKickSide, c.inHomeGoal ? 0 : 1) << c.what;
        EXPECT_EQ(m.Goals[c.inHomeGoal ? 1 : 0], 1) << c.what;
    }
}

// --- The goal kick and the keeper's ball ---

// The outfield figures of the side on the pitch whose formation place lies no farther from (x, y)
// than the figure's.
bool NearestPlace(int16_t figure, int16_t x, int16_t y) {
    const auto d = [x, y](int16_t k) {
        return std::abs(Fig(k).FormationX - x) + std::abs(Fig(k).FormationY - y);
    };
    for (int index = 0; index < kSquadFigures; ++index) {
        const auto k = static_cast<int16_t>(FigureOf(SideOf(figure), index));
        if (k != figure && OnPitch(k) && !IsGoalkeeper(k) && d(k) < d(figure)) return false;
    }
    return true;
}

// The first figure of the side seen in a state of the keeper's goal kick.
int16_t GoalKickTaker(int side) {
    for (int index = 0; index < kSquadFigures; ++index) {
        const auto k = static_cast<int16_t>(FigureOf(side, index));
        const int16_t s = Fig(k).State;
        if (OnPitch(k) && (s == kStateKeeperGoalKickPlace || s == kStateKeeperGoalKickAim ||
                           s == kStateKeeperGoalKickRunUp || s == kStateKeeperKick))
            return k;
    }
    return -1;
}

struct RestartCase {
    const char* what;
    Gone how;
    int16_t phase; // the goal kick or the keeper's ball
};

// Team B's keeper's restart: taken by the keeper who came on for him, and with nobody in goal by the
// outfield player whose place is nearest the ball, who runs back to his place after his kick.
TEST_F(KeeperlessTest, AGoalKickOrTheKeepersBallGoesToTheOutfieldPlayerWhosePlaceIsNearest) {
    constexpr int kBound = 1500;
    const RestartCase cases[] = {
        {"goal kick, keeper carried off", Gone::CarriedOff, kPhaseGoalKick},
        {"goal kick, keeper sent off", Gone::SentOff, kPhaseGoalKick},
        {"goal kick, keeper replaced", Gone::Replaced, kPhaseGoalKick},
        {"keeper's ball, keeper carried off", Gone::CarriedOff, kPhaseKeeperHolds},
        {"keeper's ball, keeper sent off", Gone::SentOff, kPhaseKeeperHolds},
        {"keeper's ball, keeper replaced", Gone::Replaced, kPhaseKeeperHolds},
    };
    for (const RestartCase& c : cases) {
        Afresh(Gone::Stays, c.how);
        MatchStateRecord& m = MatchState;
        const PitchGeometryRecord& g = PitchGeometry;
        PlaceTheScene();
        if (c.phase == kPhaseGoalKick) {
            m.GoalKickSpotX = 700;
            m.GoalKickSpotY = 2000;
        } else {
            // Where the keeper caught it in his area.
            PlaceBall(900, static_cast<int16_t>(g.GoalLineBottomY - 150));
            m.GoalKickSpotX = 900;
            m.GoalKickSpotY = static_cast<int16_t>(g.GoalLineBottomY - 150);
        }
        m.Possession = 1;
        m.MatchPhase = c.phase;
        m.PhaseSteps = 0;
        // The set-up: the taker chosen from the restart's places.
        const int16_t setUpPhase = c.phase == kPhaseGoalKick ? kPhaseGoalKickTaken : kPhaseKeeperRelease;
        StepUntil([&] { return m.MatchPhase != c.phase; }, 200);
        ASSERT_EQ(m.MatchPhase, setUpPhase) << c.what;
        const int16_t taker = c.phase == kPhaseGoalKick ? GoalKickTaker(1)
                              : GoalkeeperOnPitch(1)    ? GoalkeeperOf(1)
                                                        : GoalKickTaker(1);
        ASSERT_GE(taker, 0) << c.what << ": nobody takes it";
        EXPECT_EQ(SideOf(taker), 1) << c.what;
        if (c.how == Gone::Replaced) {
            EXPECT_EQ(taker, FigureOf(1, kReserveIndex)) << c.what << ": the keeper who came on";
        } else {
            EXPECT_FALSE(IsGoalkeeper(taker)) << c.what;
            EXPECT_TRUE(NearestPlace(taker, m.GoalKickSpotX, m.GoalKickSpotY))
                << c.what << ": figure " << taker;
        }
        const int steps = StepUntil([&] { return m.MatchPhase == kPhaseOpenPlay; }, kBound);
        ASSERT_LT(steps, kBound) << c.what << ": phase " << m.MatchPhase;
        EXPECT_EQ(m.LastToucher, taker) << c.what;
        StepUntil([&] { return Fig(taker).Kicked == 0; }, 100);
        if (c.how == Gone::Replaced) {
            EXPECT_EQ(Fig(taker).State, kStateKeeperReady) << c.what << ": back in goal";
        } else {
            EXPECT_NE(Fig(taker).State, kStateKeeperKick) << c.what;
            EXPECT_LT(Fig(taker).State, kStateKeeperTakeBall) << c.what << ": back to his place";
        }
    }
}

// A goal kick of a side with nobody on the pitch at all: play goes on from the ball on its spot.
TEST_F(KeeperlessTest, AGoalKickOfASideWithNobodyOnThePitchPlaysOnFromItsSpot) {
    MatchStateRecord& m = MatchState;
    for (int index = 1; index < kSquadFigures; ++index) Fig(FigureOf(1, index)).OffPitch = 1;
    SendOffKeeper(1);
    PlaceTheScene();
    m.GoalKickSpotX = 700;
    m.GoalKickSpotY = 2000;
    m.MatchPhase = kPhaseGoalKick;
    m.PhaseSteps = 0;
    const int steps = StepUntil([&] { return m.MatchPhase == kPhaseOpenPlay; }, 200);
    ASSERT_LT(steps, 200) << "phase " << m.MatchPhase;
    EXPECT_EQ(MatchPlayer[kBallFigure].X, PitchGeometry.GoalAreaLeftX);
    EXPECT_EQ(MatchPlayer[kBallFigure].Y, PitchGeometry.GoalAreaBottomY);
    EXPECT_EQ(SideOf(m.Chaser[0]), 0) << "team A goes for it";
}

// --- The penalty and the shoot-out ---

const char* NameOf(Gone how) {
    switch (how) {
        case Gone::Stays: return "stays";
        case Gone::CarriedOff: return "carried off";
        case Gone::SentOff: return "sent off";
        case Gone::Replaced: return "replaced";
    }
    return "?";
}

// The penalty's taker waited for the keeper to come to his line, up to the set pieces' limit of 1,000
// steps: with nobody in goal he waits only for the area to clear.
TEST_F(KeeperlessTest, APenaltyAgainstASideWithNobodyInGoalDoesNotWaitForAKeeper) {
    constexpr int kBound = 600;
    for (Gone how : {Gone::CarriedOff, Gone::SentOff}) {
        Afresh(how, Gone::Stays);
        MatchStateRecord& m = MatchState;
        PlaceTheScene();
        // Team A fouls team B's figure 25 in its own area.
        FoulOn(25, 800, 330, 0);
        StepUntil([&] { return m.MatchPhase == kPhasePenaltyKick; }, 300);
        ASSERT_EQ(m.MatchPhase, kPhasePenaltyKick) << NameOf(how);
        const int steps = StepUntil([&] { return m.MatchPhase != kPhasePenaltyKick; }, kBound);
        EXPECT_LT(steps, kBound) << NameOf(how);
        EXPECT_EQ(m.MatchPhase, kPhaseOpenPlay) << NameOf(how) << ": the kick taken";
        EXPECT_EQ(SideOf(m.LastToucher), 1) << NameOf(how);
    }
}

// A shoot-out kick waited with no limit for the keeper to come to his line: with nobody in goal it is
// taken, and the shoot-out goes on to its next kick.
TEST_F(KeeperlessTest, AShootOutKickAtAnEmptyGoalIsTakenAndTheNextFollows) {
    constexpr int kBound = 1500;
    for (Gone how : {Gone::CarriedOff, Gone::SentOff}) {
        Afresh(Gone::Stays, how); // team B defends the first kick
        MatchStateRecord& m = MatchState;
        m.Period = kShootOutPeriod;
        m.OpeningSide = 0;
        PeriodSetUp();
        ASSERT_EQ(m.MatchPhase, kPhaseShootOut);
        int steps = StepUntil([&] { return m.ShootOutKicks == 1 && m.MatchPhase == kPhaseOpenPlay; }, kBound);
        EXPECT_LT(steps, kBound) << NameOf(how) << ": the first kick, phase " << m.MatchPhase;
        steps = StepUntil([&] { return m.ShootOutKicks == 2; }, kBound);
        EXPECT_LT(steps, kBound) << NameOf(how) << ": the second kick";
        EXPECT_EQ(m.ShootOutGoals[0], 1) << NameOf(how) << ": into the empty goal";
    }
}

// --- Whole matches ---

// What each whole match does to its keepers: the keepers' places the record leaves empty, and a keeper
// who goes at the first stoppage after a frame (carried off, sent off, or replaced by the reserve keeper).
struct KeeperEvent {
    int side = -1;
    Gone how = Gone::Stays;
    int frame = 0;
};
struct WholeMatchCase {
    const char* what;
    bool homeEmpty = false, awayEmpty = false;
    KeeperEvent first, second;
};

struct Watch {
    int frames = 0;
    int budget = 0;
    bool hung = false;
    std::string faults;
    KeeperEvent events[2];
    int happened = 0;
};
Watch g_watch;

bool AtAStoppage() {
    const int16_t p = MatchState.MatchPhase;
    return p == kPhaseFoul || p == kPhaseThrowIn || p == kPhaseGoalKick || p == kPhaseCorner;
}

void Happen(const KeeperEvent& e) {
    const int16_t keeper = GoalkeeperOf(e.side);
    if (!OnPitch(keeper)) return;
    MatchPlayerRecord& f = Fig(keeper);
    switch (e.how) {
        case Gone::Stays: break;
        case Gone::CarriedOff:
            // As the stoppage carries him off.
            f.OffPitch = 1;
            f.Injury = 20;
            break;
        case Gone::SentOff:
            // As the referee's card leaves him.
            f.OffPitch = 1;
            f.SentOff = 1;
            RecordMatchBooking(keeper, 3);
            break;
        case Gone::Replaced: {
            const auto reserve = static_cast<int16_t>(FigureOf(e.side, kReserveIndex));
            if (OnPitch(reserve) || Fig(reserve).Played != 0) return;
            Fig(reserve).Position = 0;
            SubstituteFigure(static_cast<int16_t>(e.side), kReserveIndex,
                             static_cast<int16_t>(SquadIndexOf(keeper)));
            break;
        }
    }
}

void Frame() {
    ++g_watch.frames;
    for (KeeperEvent& e : g_watch.events)
        if (e.side >= 0 && g_watch.frames >= e.frame && AtAStoppage()) {
            Happen(e);
            e.side = -1;
            ++g_watch.happened;
        }
    const int16_t wrong = ReadyOutOfPlace();
    if (wrong >= 0 && g_watch.faults.size() < 400)
        g_watch.faults += "figure " + std::to_string(wrong) + " ready in goal at frame " +
                          std::to_string(g_watch.frames) + " phase " + std::to_string(MatchState.MatchPhase) +
                          "; ";
    if (g_watch.frames <= g_watch.budget) return;
    g_watch.hung = true;
    MatchState.PeriodOver = 1;
}

// Every goal, caution and dismissal of the match is a real player's.
std::string MadeUpPlayers() {
    const MatchStateRecord& m = MatchState;
    std::string faults;
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < m.GoalEventCount[static_cast<size_t>(side)]; ++k) {
            const int16_t f = m.GoalEvents[static_cast<size_t>(side)][static_cast<size_t>(k)].figure;
            if (f < 0 || Fig(f).PlayerId < 0) faults += "a goal of figure " + std::to_string(f) + "; ";
        }
        for (int k = 0; k < m.DismissalCount[static_cast<size_t>(side)]; ++k) {
            const int16_t f = m.Dismissals[static_cast<size_t>(side)][static_cast<size_t>(k)].figure;
            if (f < 0 || Fig(f).PlayerId < 0) faults += "a dismissal of figure " + std::to_string(f) + "; ";
        }
    }
    for (int f = 0; f < kPlayerFigures; ++f)
        if (m.CautionMinute[static_cast<size_t>(f)] != kNoMinute && Fig(f).PlayerId < 0)
            faults += "a caution of figure " + std::to_string(f) + "; ";
    return faults;
}

class KeeperlessMatchTest : public SeasonTest {
protected:
    void TearDown() override {
        SetPresentation(HeadlessPresentation());
        SeasonTest::TearDown();
    }
};

TEST_F(KeeperlessMatchTest, WholeCupMatchesWithKeepersMissingEndWithNobodyElseInGoal) {
    constexpr int16_t kMinutes = 1;
    constexpr int kCupCode = 16;
    constexpr KeeperEvent kNone{};
    const WholeMatchCase cases[] = {
        {"both keepers play", false, false, kNone, kNone},
        {"home keeper's place empty", true, false, kNone, kNone},
        {"away keeper's place empty", false, true, kNone, kNone},
        {"both keepers' places empty", true, true, kNone, kNone},
        {"home keeper sent off", false, false, {0, Gone::SentOff, 300}, kNone},
        {"away keeper carried off", false, false, {1, Gone::CarriedOff, 300}, kNone},
        {"both keepers leave", false, false, {0, Gone::SentOff, 300}, {1, Gone::CarriedOff, 1500}},
        {"home keeper replaced", false, false, {0, Gone::Replaced, 300}, kNone},
        {"away keeper replaced, the reserve sent off",
         false,
         false,
         {1, Gone::Replaced, 300},
         {1, Gone::SentOff, 2000}},
        {"home place empty, away keeper sent off", true, false, {1, Gone::SentOff, 600}, kNone},
    };
    int shootOuts = 0;
    for (const WholeMatchCase& c : cases)
        for (uint32_t seed : {11u, 12u, 13u}) {
            const std::string what = std::string(c.what) + ", seed " + std::to_string(seed);
            PrepareMatch3D({.seed = seed, .match = {.code = kCupCode, .extraTime = 1, .penalties = 1}});
            uint8_t* info = GetEnterGameInfo();
            StoreU16(info + kInfoDurationMinutes, kMinutes);
            if (c.homeEmpty) std::memset(GetPlayerInfo(info, 0, 0), 0xFF, kPlayerInfoSize);
            if (c.awayEmpty) std::memset(GetPlayerInfo(info, 1, 0), 0xFF, kPlayerInfoSize);
            g_watch = Watch{};
            g_watch.events[0] = c.first;
            g_watch.events[1] = c.second;
            // Two halves, extra time and a shoot-out, four times over.
            g_watch.budget = 4 * 50 * kMinutes * (60 + 60 + 20 + 20 + 20);
            PresentationTable watcher = HeadlessPresentation();
            watcher.PaceAndShowFrame = Frame;
            SetPresentation(watcher);
            SetLaunchRules(kCupCode, false);
            RunEnterGame();
            SetPresentation(HeadlessPresentation());
            ClosePreparedMatch3D();
            EXPECT_FALSE(g_watch.hung)
                << what << ": period " << int{MatchState.Period} << " phase " << MatchState.MatchPhase;
            EXPECT_EQ(g_watch.faults, "") << what;
            EXPECT_EQ(MadeUpPlayers(), "") << what;
            if (c.homeEmpty) {
                EXPECT_EQ(Fig(0).Stats.PlayedInGoal, 0) << what << ": nobody kept goal in his place";
            }
            EXPECT_EQ(g_watch.happened, (c.first.side >= 0 ? 1 : 0) + (c.second.side >= 0 ? 1 : 0)) << what;
            shootOuts += MatchState.Period == kShootOutPeriod ? 1 : 0;
        }
    std::printf("shoot-outs: %d of %zu matches\n", shootOuts, 3 * std::size(cases));
    EXPECT_GT(shootOuts, 5) << "level cup ties go to penalties";
}

// Keepers dive in open play, not only in the shoot-out: over three whole league matches the keepers
// start dives (catching or parrying) in the halves, and each runs on for more than a step.
int g_openPlayDives = 0;
int g_diveSteps = 0;
int16_t g_lastState[2] = {0, 0};

bool Diving(int16_t state) {
    switch (state) {
        case kStateKeeperDiveHighFar:
        case kStateKeeperDiveHighNear:
        case kStateKeeperDiveMidFar:
        case kStateKeeperDiveMidNear:
        case kStateKeeperDiveLowFar:
        case kStateKeeperDiveLowNear:
        case kStateKeeperParryHighFar:
        case kStateKeeperParryHighNear:
        case kStateKeeperParryMidFar:
        case kStateKeeperParryMidNear:
        case kStateKeeperParryLowFar:
        case kStateKeeperParryLowNear: return true;
        default: return false;
    }
}

void WatchTheKeepers() {
    if (MatchState.Period >= kShootOutPeriod) return;
    for (int side = 0; side < 2; ++side) {
        const int16_t state = Fig(int16_t(16 * side)).State;
        if (Diving(state)) {
            ++g_diveSteps;
            if (state != g_lastState[side]) ++g_openPlayDives;
        }
        g_lastState[side] = state;
    }
}

TEST_F(KeeperlessMatchTest, KeepersDiveInOpenPlay) {
    g_openPlayDives = g_diveSteps = 0;
    for (uint32_t seed : {21u, 22u, 23u}) {
        PrepareMatch3D({.seed = seed});
        g_lastState[0] = g_lastState[1] = 0;
        PresentationTable watcher = HeadlessPresentation();
        watcher.PaceAndShowFrame = WatchTheKeepers;
        SetPresentation(watcher);
        SetLaunchRules(0, false);
        RunEnterGame();
        SetPresentation(HeadlessPresentation());
        ClosePreparedMatch3D();
    }
    EXPECT_GE(g_openPlayDives, 3) << "dives in three matches";
    EXPECT_GT(g_diveSteps, 10 * g_openPlayDives) << "a dive plays its clip";
}

} // namespace
