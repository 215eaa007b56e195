// The tackling states' fouls and cards and the ball they win, on a bare match state with scripted
// draws.
#include <gtest/gtest.h>

#include <vector>

#include "mq/sim/matchstate.h"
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

} // namespace
