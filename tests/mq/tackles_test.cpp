// The tackling states' fouls and cards and the ball they win, on a bare match state with scripted
// draws.
#include <gtest/gtest.h>

#include <vector>

#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mq/sim/tackles.h"
#include "mqtest.h"
#include "platform/random.h"

namespace {

constexpr int16_t kCarrier = 20; // team B, with the ball
constexpr int16_t kTackler = 3;  // team A

class TacklesTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        TestClipFrames = 100;
        ScriptGameRandom({});
        for (int figure = 0; figure < kPlayerFigures; ++figure) {
            MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
            f.OffPitch = SquadIndexOf(figure) < kStartingPlayers ? 0 : 1;
            f.State = kStateStand;
            f.X = 800;
            f.Y = static_cast<int16_t>(figure < kSquadFigures ? 200 : 1900);
            f.BallDistance = 5000;
        }
        MatchState.OpeningSide = 0;
        MatchState.Possession = 1;
        MatchState.LastToucher = kCarrier;
        MatchState.FoulThreshold = 60;
        MatchState.CardThreshold = 70;
        MatchState.CurrentTeam = 0;
        MatchPlayerRecord& c = Fig(kCarrier);
        c.X = 800;
        c.Y = 1000;
        c.State = kStateOpenPlay;
        c.BallDistance = 20; // the ball has run on from him
        c.Dribble = 50;
        c.Agility = 0; // never escapes
        MatchPlayerRecord& t = Fig(kTackler);
        t.X = 800;
        t.Y = 1010;
        t.X16 = 800 << 16;
        t.Y16 = 1010 << 16;
        t.BallDistance = 40;
        t.Tackling = 60;
        MatchState.CurrentX = 800;
        MatchState.CurrentY = 1010;
        MatchState.CurrentX16 = t.X16;
        MatchState.CurrentY16 = t.Y16;
        MatchPlayer[kBallFigure].X = 300; // out on the wing: no last-man red
    }
    void TearDown() override {
        ScriptGameRandom({});
        MatchStateTest::TearDown();
    }
    static MatchPlayerRecord& Fig(int16_t figure) { return MatchPlayer[static_cast<size_t>(figure)]; }
};

TEST_F(TacklesTest, ASlideFromBehindThatMissesTheBallIsAFoulWithACard) {
    struct Case {
        int cardDraw;
        int16_t action;
    };
    for (const Case& c : {Case{70, 9}, Case{71, 8}}) {
        SetUp();
        Fig(kTackler).State = kStateSlideTackle;
        // The escape draw (no escape), the injury draw (none: 99 <= Resilience 100 - 25), the foul draw
        // 49 < 60, the card draw.
        Fig(kCarrier).Resilience = 100;
        ScriptGameRandom(std::vector<int>{99, 0, 49, c.cardDraw});
        PS_SlideTackle(kTackler);
        EXPECT_EQ(MatchState.MatchPhase, 1);
        EXPECT_EQ(MatchState.FouledFig, kCarrier);
        EXPECT_EQ(MatchState.OffenderFig, kTackler);
        EXPECT_EQ(MatchState.OffendingTeam, 0);
        EXPECT_EQ(MatchState.SetPieceY, 1000);
        EXPECT_EQ(MatchState.RefereeAction, c.action);
        EXPECT_EQ(Fig(kTackler).Stats.FoulsA, 1);
        EXPECT_EQ(Fig(kTackler).Stats.FoulsC, 1);
        ASSERT_FALSE(Reports.infoBars.empty());
        EXPECT_EQ(Reports.infoBars.back(), INFOBAR_FOUL);
        EXPECT_EQ(ScriptedDrawsLeft(), 0);
        TearDown();
    }
}

TEST_F(TacklesTest, TheKeeperGetsNoCardAndTheLastManInTheMiddleARed) {
    // The keeper's foul: no card draw.
    MatchPlayerRecord& k = Fig(0);
    k.X = 800;
    k.Y = 1010;
    k.X16 = 800 << 16;
    k.Y16 = 1010 << 16;
    k.BallDistance = 40;
    k.Tackling = 60;
    k.State = kStateSlideTackleLong;
    Fig(kCarrier).Resilience = 100;
    ScriptGameRandom(std::vector<int>{99, 0, 10});
    PS_SlideTackleLong(0);
    EXPECT_EQ(MatchState.MatchPhase, 1);
    EXPECT_EQ(MatchState.RefereeAction, 0);
    EXPECT_EQ(k.Stats.FoulsD, 1);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);

    // The deepest outfield player of team A with the ball in the middle: a yellow becomes a red.
    TearDown();
    SetUp();
    for (int index = 1; index < kStartingPlayers; ++index) Fig(static_cast<int16_t>(index)).Y = 1500;
    Fig(kTackler).Y = 1010;
    Fig(kTackler).State = kStateSlideTackleWin;
    MatchPlayer[kBallFigure].X = 500;
    Fig(kCarrier).Resilience = 100;
    ScriptGameRandom(std::vector<int>{99, 0, 10, 5});
    PS_SlideTackleWin(kTackler);
    EXPECT_EQ(MatchState.RefereeAction, 9);
    ASSERT_FALSE(Reports.sounds.empty());
    EXPECT_EQ(Reports.sounds.back(), SFX_EVENT12);
}

TEST_F(TacklesTest, ATackleThatReachesTheBallWinsItAndIsNoFoul) {
    MatchPlayerRecord& t = Fig(kTackler);
    t.State = kStateSlideTackleWin;
    t.BallDistance = 10;
    t.Power = 50;
    MatchState.BallHeight = 0;
    MatchPlayerRecord& c = Fig(kCarrier);
    c.Agility = 100;
    c.Dribble = 60;
    c.HasBall = 1;
    c.X = 800;
    c.Y = 1040; // beyond his reach: no foul test
    PS_SlideTackleWin(kTackler);
    EXPECT_EQ(MatchState.MatchPhase, 0);
    EXPECT_EQ(t.StateAux, 1);
    EXPECT_EQ(t.Stats.Tackles, 1);
    EXPECT_EQ(c.Stats.TimesTackled, 1);
    EXPECT_EQ(c.HasBall, 0);
    EXPECT_EQ(MatchState.Possession, 0);
    EXPECT_EQ(MatchState.LastTeamToucher[0], kTackler);
    EXPECT_EQ(MatchState.NoTouchSteps, 16);
}

TEST_F(TacklesTest, ADiveWinsAFreeKickOnlyOnItsDraw) {
    MatchPlayerRecord& f = Fig(kTackler);
    f.State = kStateDive;
    f.Dribble = 30;
    ScriptGameRandom(std::vector<int>{30});
    PS_Dive(kTackler);
    EXPECT_EQ(MatchState.MatchPhase, 0);
    EXPECT_EQ(f.Kicked, 1);
    PS_Dive(kTackler);
    EXPECT_EQ(MatchState.MatchPhase, 0) << "once only";
    f.Kicked = 0;
    MatchState.TeamSlots[1][0] = 16;
    ScriptGameRandom(std::vector<int>{29});
    PS_Dive(kTackler);
    EXPECT_EQ(MatchState.MatchPhase, 1);
    EXPECT_EQ(MatchState.FouledFig, kTackler);
    EXPECT_EQ(MatchState.OffendingTeam, 1);
    EXPECT_EQ(MatchState.OffenderFig, 16);
}

// In the slide that wins the ball and the long slide a player warned twice is always booked; with fewer
// warnings a draw below the threshold books him, and of the other draws one in four is a word.
TEST_F(TacklesTest, TheCardOfTheOtherSlidesFollowsTheDrawAndTheWarnings) {
    struct Case {
        int16_t state;
        uint8_t warnings;
        int cardDraw;
        int16_t action;
        uint8_t warningsAfter;
    };
    for (const Case& c :
         {Case{kStateSlideTackleWin, 2, 299, 8, 2}, Case{kStateSlideTackleWin, 0, 69, 8, 0},
          Case{kStateSlideTackleWin, 0, 72, 7, 1}, Case{kStateSlideTackleWin, 0, 73, 0, 0},
          Case{kStateSlideTackleLong, 2, 71, 8, 2}, Case{kStateSlideTackleLong, 1, 76, 7, 2}}) {
        SetUp();
        Fig(kTackler).State = c.state;
        Fig(kTackler).Warnings = c.warnings;
        Fig(kCarrier).Resilience = 100;
        // The escape draw, for the long slide the injury draw, the foul draw, the card draw.
        std::vector<int> draws = {99};
        if (c.state == kStateSlideTackleLong) draws.push_back(0);
        draws.push_back(10);
        draws.push_back(c.cardDraw);
        ScriptGameRandom(draws);
        PlayerStateTable[static_cast<size_t>(c.state)](kTackler);
        EXPECT_EQ(MatchState.MatchPhase, 1) << c.state;
        EXPECT_EQ(MatchState.RandomDraw, c.cardDraw);
        EXPECT_EQ(MatchState.RefereeAction, c.action) << c.state << " warned " << int{c.warnings};
        EXPECT_EQ(Fig(kTackler).Warnings, c.warningsAfter);
        EXPECT_EQ(ScriptedDrawsLeft(), 0);
        TearDown();
    }
}

// The last-man red needs the ball strictly inside the middle 412 .. 1180.
TEST_F(TacklesTest, TheLastManRedNeedsTheBallBetweenTheMiddleBands) {
    for (const auto& [ballX, action] :
         std::vector<std::pair<int16_t, int16_t>>{{412, 8}, {413, 9}, {1180, 8}}) {
        SetUp();
        for (int index = 1; index < kStartingPlayers; ++index) Fig(static_cast<int16_t>(index)).Y = 1500;
        Fig(kTackler).Y = 1010;
        Fig(kTackler).State = kStateSlideTackle;
        Fig(kCarrier).Resilience = 100;
        MatchPlayer[kBallFigure].X = ballX;
        ScriptGameRandom(std::vector<int>{99, 0, 10, 99});
        PS_SlideTackle(kTackler);
        EXPECT_EQ(MatchState.RefereeAction, action) << ballX;
        TearDown();
    }
}

TEST_F(TacklesTest, ATackleThatHasTouchedTheBallIsNoFoul) {
    MatchPlayerRecord& t = Fig(kTackler);
    t.State = kStateSlideTackleLong;
    t.StateAux = 1;
    Fig(kCarrier).Resilience = 100;
    // The escape, injury and foul draws are made; no card draw follows.
    ScriptGameRandom(std::vector<int>{99, 0, 10, 5});
    PS_SlideTackleLong(kTackler);
    EXPECT_EQ(MatchState.MatchPhase, 0);
    EXPECT_EQ(t.Stats.FoulsD, 0);
    EXPECT_EQ(ScriptedDrawsLeft(), 1);
}

// A shoulder charge knocks the carrier down only when his Dribble draw fails.
TEST_F(TacklesTest, AShoulderChargeOnACarrierWhoseDribbleHoldsDoesNothingToHim) {
    struct Case {
        int skillDraw; // SkillDraw = 100 - it
        bool down;
    };
    for (const Case& c : {Case{40, false}, Case{39, true}}) {
        SetUp();
        MatchPlayerRecord& t = Fig(kTackler);
        t.State = kStateShoulderCharge;
        t.BallDistance = 10;
        t.Power = 90;
        MatchPlayerRecord& carrier = Fig(kCarrier);
        carrier.Dribble = 60;
        carrier.Speed = 100;
        carrier.Power = 50;
        // The foul draw (none), the Dribble draw, the carrier's new speed when he goes down, the break-off.
        std::vector<int> draws = {999, c.skillDraw};
        if (c.down) draws.push_back(30);
        draws.push_back(99);
        ScriptGameRandom(draws);
        PS_ShoulderCharge(kTackler);
        EXPECT_EQ(ScriptedDrawsLeft(), 0);
        EXPECT_EQ(MatchState.MatchPhase, 0);
        EXPECT_EQ(carrier.State, c.down ? kStateStumble : kStateOpenPlay);
        EXPECT_EQ(carrier.Speed, c.down ? 30 : 100);
        EXPECT_EQ(t.Kicked, c.down ? 1 : 0);
        TearDown();
    }
}

TEST_F(TacklesTest, AHandballInOpenPlayGivesTheOtherSideAFreeKick) {
    MatchPlayerRecord& f = Fig(kTackler);
    SetPlayerState(kTackler, kStateHandball);
    f.Facing = 64;
    f.BallDirection = 64;
    MatchPlayer[kBallFigure].X = 810;
    MatchPlayer[kBallFigure].Y = 1010;
    MatchState.BallHeight = 12;
    PS_Handball(kTackler);
    EXPECT_EQ(f.Kicked, 1);
    EXPECT_EQ(MatchState.BallVelX, kFixedOne);
    EXPECT_EQ(MatchState.BallVelZ, 0xa000);
    EXPECT_EQ(f.Stats.Handballs, 1);
    EXPECT_EQ(f.Stats.FoulsB, 1);
    EXPECT_EQ(Reports.infoBars, std::vector<int16_t>{INFOBAR_HANDBALL});
    EXPECT_EQ(MatchState.MatchPhase, 1);
    EXPECT_EQ(MatchState.FouledFig, kCarrier) << "the last to touch it";
    EXPECT_EQ(MatchState.OffendingTeam, 0);
    EXPECT_EQ(MatchState.OffenderFig, kTackler);
    EXPECT_EQ(MatchState.SetPieceX, 800);
    EXPECT_EQ(MatchState.SetPieceY, 1010);
    EXPECT_EQ(MatchState.ClockGrace, 100);
    PS_Handball(kTackler);
    EXPECT_EQ(f.Stats.Handballs, 1) << "once";
}

// While a foul is being dealt with a handball deflects the ball but keeps that foul's award and card.
TEST_F(TacklesTest, AHandballOutsideOpenPlayGivesNothing) {
    MatchPlayerRecord& f = Fig(kTackler);
    SetPlayerState(kTackler, kStateHandball);
    MatchPlayer[kBallFigure].X = 800;
    MatchPlayer[kBallFigure].Y = 1010;
    MatchState.MatchPhase = 1;
    MatchState.OffenderFig = 25;
    MatchState.OffendingTeam = 1;
    MatchState.RefereeAction = 8;
    MatchState.PhaseSteps = 12;
    PS_Handball(kTackler);
    EXPECT_EQ(f.Kicked, 1);
    EXPECT_NE(MatchState.BallVelY, 0);
    EXPECT_EQ(f.Stats.Handballs, 0);
    EXPECT_TRUE(Reports.infoBars.empty());
    EXPECT_EQ(MatchState.OffenderFig, 25);
    EXPECT_EQ(MatchState.OffendingTeam, 1);
    EXPECT_EQ(MatchState.PhaseSteps, 12);
}

} // namespace
