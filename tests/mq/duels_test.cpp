// Duels, cards, headers, substitutions and the linesmen's signals in a real match set up headless; the
// goalkeepers are held still and a scenario stops where the restart's taker is set up (the set pieces
// have their own scenarios).
#include <gtest/gtest.h>

#include <vector>

#include "mq/sim/clock.h"
#include "mq/sim/marking.h"
#include "mq/sim/matchresult.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/officials.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mq/view/matchview.h"
#include "platform/random.h"
#include "support/match3d.h"

namespace {

constexpr int16_t kHeld = 92; // PS_None

struct Reports3D {
    std::vector<int16_t> sounds;
    std::vector<int16_t> infoBars;
    std::vector<int16_t> infoBarFigures;
    std::vector<int16_t> highlights;
};
Reports3D g_reported;

MatchPlayerRecord& Fig(int figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

class DuelsTest : public Match3DTest {
protected:
    void SetUp() override {
        Match3DTest::SetUp();
        g_reported = Reports3D{};
        PresentationTable t = HeadlessPresentation();
        t.PlayMatchSound = [](int16_t e) { g_reported.sounds.push_back(e); };
        t.InfoBar = [](int16_t kind, int16_t a, int16_t) {
            g_reported.infoBars.push_back(kind);
            g_reported.infoBarFigures.push_back(a);
        };
        t.ActivateHighLight = [](int16_t type, int32_t) { g_reported.highlights.push_back(type); };
        SetPresentation(t);
        PlaceForOpenPlay(kHeld);
        PlaceFigure(kReferee, 900, 700);
    }
    void TearDown() override {
        ScriptGameRandom({});
        Match3DTest::TearDown();
    }
    static bool Shown(int16_t kind) {
        for (int16_t k : g_reported.infoBars)
            if (k == kind) return true;
        return false;
    }
    // Steps until the condition holds (at most n); whether it did.
    template <typename Until> static bool StepUntil(int n, Until until) {
        for (int k = 0; k < n; ++k) {
            if (until()) return true;
            StepMatch(1);
        }
        return until();
    }
};

// A team-B forward in team A's area with the ball run a little ahead of him, and team A's figure 3
// sliding in from behind him; the draws of the tackle's step are scripted: no escape, no injury, the
// foul, and the card draw.
void SlideFromBehindInTheArea(int cardDraw) {
    MatchStateRecord& m = MatchState;
    constexpr int16_t kForward = 20;
    constexpr int16_t kTackler = 3;
    PlaceFigure(kForward, 800, 360);
    MatchPlayerRecord& c = Fig(kForward);
    c.Facing = 0;
    c.Agility = 0;
    c.Resilience = 100;
    PlaceBall(800, 330);
    PlaceFigure(kTackler, 800, 372);
    Fig(kTackler).Facing = 0;
    Fig(kTackler).Tackling = 60;
    SetPlayerState(kTackler, kStateSlideTackle);
    m.Possession = 1;
    m.LastToucher = kForward;
    StepBall(2); // both sides' distances to the ball
    m.FoulThreshold = 60;
    m.CardThreshold = 60;
    ScriptGameRandom(std::vector<int>{0, 0, 0, cardDraw});
}

TEST_F(DuelsTest, ASlideFromBehindInTheAreaIsAPenaltyAndTheRefereeBooksTheTackler) {
    SlideFromBehindInTheArea(99);
    StepMatch(1);
    const MatchStateRecord& m = MatchState;
    ASSERT_EQ(ScriptedDrawsLeft(), 0);
    EXPECT_EQ(m.MatchPhase, kPhaseFoul);
    EXPECT_EQ(m.RandomDraw, 99);
    EXPECT_EQ(m.RefereeAction, 8) << "a yellow card to give";
    EXPECT_EQ(m.OffenderFig, 3);
    EXPECT_EQ(m.FouledFig, 20);
    EXPECT_EQ(g_reported.infoBars, std::vector<int16_t>{INFOBAR_FOUL});
    EXPECT_EQ(Fig(3).Stats.FoulsA, 1);
    // The foul's award is a penalty for team B at the spot of team A's goal.
    const FreeKickAward award = ChooseFreeKick(1);
    EXPECT_EQ(award.phase, kPhasePenaltyKick);
    EXPECT_EQ(award.spotY, PitchGeometry.SpotTopY);

    // The whistle, then the sprint to the offender.
    StepMatch(1);
    const MatchPlayerRecord& r = Fig(kReferee);
    EXPECT_EQ(r.State, kRefereeWhistling);
    EXPECT_EQ(r.ResumeState, kRefereeCautioning);
    ASSERT_TRUE(StepUntil(100, [&] { return r.State == kRefereeCautioning; }));
    EXPECT_EQ(g_reported.sounds.back(), SFX_WHISTLE_SHORT);
    StepMatch(1);
    EXPECT_EQ(r.Clip, 12) << "sprinting";
    EXPECT_EQ(m.CameraFigure, kReferee);
    ASSERT_TRUE(StepUntil(1000, [] { return Shown(INFOBAR_YELLOW); }));
    EXPECT_EQ(g_reported.infoBarFigures.back(), 3);
    EXPECT_LE(DirectedDistance(r.X, r.Y, Fig(3).X, Fig(3).Y), 32);
    EXPECT_EQ(m.MatchPhase, kPhaseWaitReferee) << "play waits for the referee";
    EXPECT_EQ(m.RefereeSignal, 10);
    ASSERT_TRUE(StepUntil(200, [&] { return m.RefereeAction == 0; }));
    EXPECT_EQ(Fig(3).Cautions, 1);
    EXPECT_EQ(Fig(3).SentOff, 0);
    EXPECT_EQ(g_reported.highlights.back(), HL_CARD);
    EXPECT_EQ(m.Bookings[0], 1);
    // Back to the foul, whose award the match itself now takes: the penalty at team A's goal.
    EXPECT_EQ(m.MatchPhase, kPhaseFoul);
    EXPECT_EQ(m.PhaseSteps, 1);
    // The men the scene held still are let go, so that they settle at their places as in a match.
    for (int f = 0; f < kPlayerFigures; ++f)
        if (Fig(f).State == kHeld) SetPlayerState(int16_t(f), kStateStand);
    ASSERT_TRUE(StepUntil(2000, [&] { return m.MatchPhase == kPhasePenaltyKick; }));
    EXPECT_EQ(m.SetPieceX, PitchGeometry.CentreX);
    EXPECT_EQ(m.SetPieceY, PitchGeometry.SpotTopY);
}

TEST_F(DuelsTest, ASecondYellowSendsThePlayerOffInTheSameStoppageAndHeLeavesThePitch) {
    Fig(3).Cautions = 1;
    SlideFromBehindInTheArea(99);
    StepMatch(1);
    const MatchStateRecord& m = MatchState;
    ASSERT_EQ(m.RefereeAction, 8);
    ASSERT_TRUE(StepUntil(2000, [] { return Shown(INFOBAR_RED); }));
    EXPECT_FALSE(Shown(INFOBAR_YELLOW)) << "the second yellow is not shown as one";
    EXPECT_EQ(Fig(3).Cautions, 2);
    ASSERT_TRUE(StepUntil(200, [&] { return m.RefereeAction == 0; }));
    EXPECT_EQ(Fig(3).SentOff, 1);
    EXPECT_EQ(Fig(3).OffPitch, 1);
    EXPECT_EQ(m.DismissalCount[0], 1);
    EXPECT_EQ(ResultDiscipline(3), 2);
    EXPECT_EQ(m.MatchPhase, kPhaseFoul) << "in the same stoppage";
    StepMatch(1);
    EXPECT_EQ(Fig(3).X, 0);
    EXPECT_EQ(Fig(3).Y, 0);
    EXPECT_EQ(Fig(3).Clip, -1);
}

TEST_F(DuelsTest, ACarrierEscapesALongSlideAndRunsOn) {
    MatchStateRecord& m = MatchState;
    constexpr int16_t kCarrier = 20;
    constexpr int16_t kTackler = 3;
    PlaceFigure(kCarrier, 800, 1000);
    MatchPlayerRecord& c = Fig(kCarrier);
    c.Facing = 0;
    c.Dribble = 99;
    c.Agility = 99;
    c.State = kStateOpenPlay;
    // The ball at his feet, out of the reach of the slide from behind.
    PlaceBall(800, 996);
    SetBallOwner(kCarrier);
    PlaceFigure(kTackler, 800, 1013);
    Fig(kTackler).Facing = 0;
    Fig(kTackler).Tackling = 50;
    m.Possession = 1;
    m.LastToucher = kCarrier;
    StepBall(2);
    SetPlayerState(kTackler, kStateSlideTackleLong);
    StepMatch(1);
    EXPECT_EQ(c.Stats.TacklesAvoided, 1);
    EXPECT_EQ(c.State, kStateBurstRun);
    EXPECT_EQ(m.MatchPhase, kPhaseOpenPlay) << "no foul";
    EXPECT_EQ(Fig(kTackler).Stats.Tackles, 0);
    EXPECT_LT(m.BallVelY, 0) << "the ball pushed on ahead of him";
    StepMatch(40);
    EXPECT_EQ(m.MatchPhase, kPhaseOpenPlay);
    EXPECT_LT(c.Y, 960) << "he ran on up the pitch";
    EXPECT_EQ(m.Possession, 1);
}

TEST_F(DuelsTest, ACrossIsHeadedAtGoal) {
    MatchStateRecord& m = MatchState;
    constexpr int16_t kForward = 9;
    PlaceFigure(kForward, 796, 1850);
    MatchPlayerRecord& f = Fig(kForward);
    f.State = kStateOpenPlay;
    f.Facing = 64; // towards the crosser, sideways to the goal
    f.Heading = 99;
    m.Possession = 0;
    m.LastToucher = 8;
    KickBall(1300, 1850, 2, -10 * kFixedOne, 0, 130000);
    ASSERT_TRUE(StepUntil(60, [&] { return f.State == kStateHeaderAtGoal; }));
    ASSERT_TRUE(StepUntil(60, [&] { return f.Kicked != 0; }));
    EXPECT_GT(m.BallVelY, 0) << "towards the goal";
    EXPECT_EQ(m.LastToucher, kForward);
    EXPECT_EQ(m.RecentKicker, kForward);
    EXPECT_EQ(g_reported.sounds.back(), SFX_KICK_LIGHT);
    ASSERT_TRUE(StepUntil(100, [&] { return m.MatchPhase != kPhaseOpenPlay; }));
    EXPECT_EQ(m.MatchPhase, kPhaseGoal);
    StepMatch(1);
    EXPECT_EQ(m.Goals[0], 1);
    EXPECT_EQ(f.Stats.Goals, 1);
}

TEST_F(DuelsTest, AHighBallIsFlickedOnToATeamMate) {
    MatchStateRecord& m = MatchState;
    constexpr int16_t kTarget = 9;
    constexpr int16_t kMate = 10;
    PlaceFigure(kTarget, 796, 1400);
    MatchPlayerRecord& f = Fig(kTarget);
    f.State = kStateOpenPlay;
    f.Facing = 0; // his back to the goal he attacks
    f.Heading = 99;
    PlaceFigure(19, 820, 1440); // marked from behind
    PlaceFigure(kMate, 796, 1650);
    Fig(kMate).State = kStateOpenPlay;
    m.Possession = 0;
    m.LastToucher = 6;
    KickBall(796, 900, 2, 0, 10 * kFixedOne, 150000);
    ASSERT_TRUE(StepUntil(60, [&] { return f.State == kStateFlickOnHeader; }));
    ASSERT_TRUE(StepUntil(60, [&] { return f.Kicked != 0; }));
    EXPECT_EQ(m.BallVelX, 0);
    EXPECT_EQ(m.BallVelY, 0x30000) << "on behind him";
    ASSERT_TRUE(StepUntil(100, [&] { return m.LastToucher == kMate; }));
    EXPECT_EQ(m.MatchPhase, kPhaseOpenPlay);
    EXPECT_EQ(m.Possession, 0);
}

TEST_F(DuelsTest, AnAttackerOffsideIsFlaggedByTheLinesmanOnHisHalf) {
    MatchStateRecord& m = MatchState;
    constexpr int16_t kPasser = 6;
    constexpr int16_t kRunner = 9;
    SetPlayerState(kLinesmanA, kLinesmanPatrolLeft);
    PlaceFigure(kLinesmanA, 124, 1700);
    // Between team B's defenders, standing beyond the last of them at 1842.
    PlaceFigure(kPasser, 680, 1750);
    PlaceFigure(kRunner, 680, 1950);
    StepBall(2); // the offside lines
    ASSERT_EQ(m.OffsideLine[1], PitchGeometry.GoalLineBottomY - 200);
    m.Possession = 0;
    m.LastToucher = kPasser;
    m.CurrentTeam = 0;
    KickBall(680, 1760, 0, 0, 16 * kFixedOne, 0);
    MarkOffsidePlayers(kPasser);
    ASSERT_EQ(Fig(kRunner).OffsideMark, 1);
    ASSERT_TRUE(StepUntil(150, [&] { return m.MatchPhase != kPhaseOpenPlay; }));
    EXPECT_EQ(m.MatchPhase, kPhaseOffside);
    EXPECT_EQ(m.OffsideSide, 0);
    EXPECT_EQ(Fig(kLinesmanA).State, kLinesmanFlagLeft);
    StepMatch(1);
    EXPECT_EQ(Fig(kLinesmanA).Facing, 64) << "flagging towards the pitch";
    ASSERT_TRUE(StepUntil(100, [] { return Fig(kLinesmanA).State == kLinesmanPatrolLeft; }));
    EXPECT_EQ(m.MatchPhase, kPhaseOffside) << "the free kick is still to be set up";
}

// A ball over the touchline: the linesman signals the throw-in, and at the restart's set-up the
// computer side's injured player is replaced.
TEST_F(DuelsTest, AtAThrowInTheLinesmanSignalsAndTheInjuredPlayerIsReplaced) {
    MatchStateRecord& m = MatchState;
    ASSERT_FALSE(SideIsHuman(0));
    Fig(5).Injury = 1;
    Fig(5).State = kStateOpenPlay;
    const int16_t x = Fig(5).X;
    SetPlayerState(kLinesmanA, kLinesmanPatrolLeft);
    PlaceFigure(kLinesmanA, 124, 1000);
    m.LastToucher = 20;
    m.Possession = 1;
    KickBall(180, 1000, 0, -6 * kFixedOne, 0, 0);
    ASSERT_TRUE(StepUntil(50, [&] { return m.MatchPhase != kPhaseOpenPlay; }));
    EXPECT_EQ(m.MatchPhase, kPhaseThrowIn);
    EXPECT_EQ(Fig(kLinesmanA).State, kLinesmanThrowInLeft);
    StepMatch(1);
    EXPECT_EQ(Fig(kLinesmanA).State, kLinesmanPatrolLeft) << "the signal played once";
    ASSERT_TRUE(StepUntil(150, [&] { return m.MatchPhase != kPhaseThrowIn; }));
    // The set-up is done; the thrower's walk to the spot comes later.
    EXPECT_EQ(m.MatchPhase, kPhaseThrowInTaken);
    EXPECT_TRUE(Shown(INFOBAR_SUBSTITUTION));
    EXPECT_EQ(m.SubstitutionsMade[0], 1);
    EXPECT_EQ(Fig(5).OffPitch, 1);
    const int16_t sub = m.SlotFigure[0][5];
    EXPECT_GE(sub, 11);
    EXPECT_LE(sub, 15);
    EXPECT_EQ(Fig(sub).OffPitch, 0);
    EXPECT_EQ(Fig(sub).Played, 50);
    EXPECT_EQ(m.ChangeRequest[0], 0);
    EXPECT_NE(x, 0);
}

// Three substitutions made: a fourth injured player stays on and nothing is asked for.
TEST_F(DuelsTest, AFourthRequestChangesNothing) {
    MatchStateRecord& m = MatchState;
    for (int16_t injured : {5, 6, 7}) {
        Fig(injured).Injury = 1;
        StoppageChanges();
        EXPECT_EQ(Fig(injured).OffPitch, 1) << injured;
    }
    ASSERT_EQ(m.SubstitutionsMade[0], 3);
    const auto slots = m.SlotFigure;
    g_reported = Reports3D{};
    Fig(8).Injury = 1;
    StoppageChanges();
    EXPECT_EQ(Fig(8).OffPitch, 0);
    EXPECT_EQ(m.SlotFigure, slots);
    EXPECT_EQ(m.SubstitutionsMade[0], 3);
    EXPECT_TRUE(g_reported.infoBars.empty());
    EXPECT_EQ(m.ChangeRequest[0], 0);
    EXPECT_EQ(m.SubRequest[0], -1);
}

// An injured player of a computer side with nobody left on the bench: the request the choice leaves is
// dropped at the stoppage, and he plays on.
TEST_F(DuelsTest, WithAnEmptyBenchTheComputersRequestIsDropped) {
    MatchStateRecord& m = MatchState;
    for (int index = kStartingPlayers; index < kSquadFigures; ++index) Fig(index).OnBench = 0;
    Fig(5).Injury = 1;
    StoppageChanges();
    EXPECT_EQ(m.SubRequest[0], 5);
    EXPECT_EQ(m.ChangeRequest[0], 0);
    EXPECT_EQ(m.ChangesWindow[0], 0);
    EXPECT_EQ(m.SubstitutionsMade[0], 0);
    EXPECT_EQ(Fig(5).OffPitch, 0);
}

// A computer side's player injured by the foul is substituted when the foul is dealt with: his injury
// is settled as he goes off; the man who comes on starts fit.
TEST_F(DuelsTest, AComputerSidesPlayerInjuredByAFoulIsReplacedThere) {
    MatchStateRecord& m = MatchState;
    m.OffendingTeam = 1;
    m.FouledFig = 6;
    Fig(6).Injury = 1;
    m.MatchPhase = kPhaseFoul;
    m.PhaseSteps = 1;
    RunMatchPhase();
    EXPECT_EQ(g_reported.infoBars, std::vector<int16_t>{INFOBAR_SUBSTITUTION});
    EXPECT_EQ(Fig(6).OffPitch, 1);
    bool kindOfItsRow = false;
    for (int draw = 0; draw < 5; ++draw)
        kindOfItsRow = kindOfItsRow || Fig(6).Injury == InjuryKinds(Fig(6).Stats.InjuryTime, draw);
    EXPECT_TRUE(kindOfItsRow) << "settled as a kind: " << int{Fig(6).Injury};
    EXPECT_EQ(m.SubstitutionsMade[0], 1);
    const int16_t sub = m.SlotFigure[0][6];
    EXPECT_EQ(Fig(sub).Injury, 0);
    EXPECT_EQ(m.PhaseSteps, 1) << "the award follows";
}

} // namespace
