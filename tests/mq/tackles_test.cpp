// The tackling states' fouls and cards and the ball they win, on a bare match state with scripted
// draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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
    static void Put(int16_t figure, int16_t x, int16_t y) {
        MatchPlayerRecord& f = Fig(figure);
        f.X = x;
        f.Y = y;
        f.X16 = x * kFixedOne;
        f.Y16 = y * kFixedOne;
    }
    static void Run(int16_t figure) { RunFigureStep(figure); }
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

// Each tackle that sends the ball on lifts it half a unit a step: the slides that reach it and a
// stronger charger's ball running on ahead of the stumbling carrier.
TEST_F(TacklesTest, TheBallATackleSendsOnIsLiftedHalfAUnitAStep) {
    struct Case {
        int16_t state;
        int32_t push; // along his facing (towards smaller Y)
        std::vector<int> draws;
    };
    const Case cases[] = {
        {kStateSlideTackle, 50 * 3072, {}},
        {kStateSlideTackleLong, 50 * 3072, {}},
        {kStateSlideTackleWin, 50 * 2560, {}},
        // The foul draw (none), the Dribble draw that fails, the carrier's new speed, the break-off.
        {kStateShoulderCharge, 90 * 2048, {999, 39, 30, 99}},
    };
    for (const Case& c : cases) {
        SetUp();
        MatchPlayerRecord& t = Fig(kTackler);
        SetPlayerState(kTackler, c.state);
        t.Facing = 0;
        t.BallDistance = 10;
        MatchPlayerRecord& carrier = Fig(kCarrier);
        carrier.Facing = 0;
        carrier.Dribble = 60;
        carrier.Speed = 100;
        carrier.Power = 50;
        if (c.state == kStateShoulderCharge) {
            t.Power = 90;
        } else {
            t.Power = 50;
            Put(kCarrier, 800, 1040); // beyond the foul test's reach
        }
        ScriptGameRandom(c.draws);
        Run(kTackler);
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.state;
        EXPECT_EQ(MatchState.BallVelZ, 0x8000) << c.state;
        EXPECT_EQ(MatchState.BallVelX, 0) << c.state;
        EXPECT_EQ(MatchState.BallVelY, -c.push) << c.state;
        TearDown();
    }
}

// The pushing foul: the draw % 1000 below the foul threshold (60). The card draw % 100 is always made
// for an outfield offender; only a player warned more than ten times then gets a yellow on a draw % 200
// below the card threshold (70), else a word, and one warning more. The keeper gets no card.
TEST_F(TacklesTest, AShoulderChargeThatPushesIsAFreeKickAndOnlyAnOftenWarnedPlayerIsCarded) {
    struct Case {
        int16_t tackler;
        uint8_t warnings;
        std::vector<int> draws; // foul, card, second card draw, break-off
        bool foul;
        int16_t action;
        uint8_t warningsAfter;
    };
    const Case cases[] = {
        {kTackler, 0, {59, 142, 99}, true, 0, 0},
        {kTackler, 0, {1010, 42, 99}, true, 0, 0},      // 1010 % 1000 = 10
        {kTackler, 0, {60, 99}, false, 0, 0},           // at the threshold
        {kTackler, 0, {150, 99}, false, 0, 0},          // % 100 would be 50, a foul
        {kTackler, 10, {59, 42, 99}, true, 0, 10},      // ten warnings are not more than ten
        {kTackler, 11, {59, 42, 269, 99}, true, 8, 12}, // 269 % 200 = 69 < 70
        {kTackler, 11, {59, 42, 70, 99}, true, 7, 12},
        {kTackler, 11, {59, 42, 150, 99}, true, 7, 12}, // % 100 would be 50, a yellow
        {0, 11, {59, 99}, true, 0, 11},                 // the keeper: no card draw
    };
    for (const Case& c : cases) {
        SetUp();
        MatchPlayerRecord& t = Fig(c.tackler);
        t.X = 800;
        t.Y = 1010;
        t.Tackling = 60;
        t.BallDistance = 40; // the ball beyond his reach: no charge
        t.State = kStateShoulderCharge;
        t.Warnings = c.warnings;
        ScriptGameRandom(c.draws);
        PS_ShoulderCharge(c.tackler);
        const std::string what = "tackler " + std::to_string(c.tackler) + " warned " +
                                 std::to_string(c.warnings) + " foul draw " + std::to_string(c.draws[0]);
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << what;
        EXPECT_EQ(t.Stats.FoulsB, c.foul ? 1 : 0) << what;
        EXPECT_EQ(MatchState.MatchPhase, c.foul ? 1 : 0) << what;
        EXPECT_EQ(MatchState.RefereeAction, c.action) << what;
        EXPECT_EQ(t.Warnings, c.warningsAfter) << what;
        if (!c.foul) {
            EXPECT_TRUE(Reports.infoBars.empty()) << what;
            TearDown();
            continue;
        }
        EXPECT_EQ(Reports.infoBars, std::vector<int16_t>{INFOBAR_PUSHING}) << what;
        EXPECT_EQ(MatchState.FouledFig, kCarrier);
        EXPECT_EQ(MatchState.OffenderFig, c.tackler);
        EXPECT_EQ(MatchState.OffendingTeam, 0);
        EXPECT_EQ(MatchState.SetPieceX, 800);
        EXPECT_EQ(MatchState.SetPieceY, 1000);
        EXPECT_EQ(MatchState.ClockGrace, 100);
        EXPECT_EQ(MatchState.PhaseSteps, 0);
        EXPECT_EQ(MatchState.RefereeSignal, 20);
        EXPECT_EQ(MatchState.RefereeSignalSteps, 180);
        EXPECT_EQ(MatchState.RandomDraw, c.tackler == 0 ? 0 : 42) << what;
        EXPECT_TRUE(Reports.sounds.empty()) << "no last-man rule: " << what;
        TearDown();
    }
}

// The pushing foul needs a carrier in a state up to 17 of the other side and a charge that has not
// struck the ball; its draw is made only when the carrier may be fouled.
TEST_F(TacklesTest, AShoulderChargeIsNoPushWhenTheCarrierOrTheChargeRulesItOut) {
    struct Case {
        const char* what;
        int16_t carrierState;
        uint8_t kicked;
        int16_t carrier;
        std::vector<int> draws; // the foul draw when it is made, the card draw of a foul, the break-off
        bool foul;
    };
    const Case cases[] = {
        {"carrier in state 17", kStateRunToReceive, 0, kCarrier, {0, 0, 99}, true},
        {"carrier in state 18", kStateCrossLeft, 0, kCarrier, {99}, false},
        {"the charge has struck the ball", kStateOpenPlay, 1, kCarrier, {0, 99}, false},
        {"a team-mate", kStateOpenPlay, 0, 7, {99}, false},
    };
    for (const Case& c : cases) {
        SetUp();
        MatchPlayerRecord& t = Fig(kTackler);
        t.Tackling = 60;
        t.State = kStateShoulderCharge;
        t.Kicked = c.kicked;
        MatchPlayerRecord& carrier = Fig(c.carrier);
        carrier.X = 800;
        carrier.Y = 1000;
        carrier.BallDistance = 20;
        carrier.State = c.carrierState;
        MatchState.LastToucher = c.carrier;
        ScriptGameRandom(c.draws);
        PS_ShoulderCharge(kTackler);
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.what;
        EXPECT_EQ(MatchState.MatchPhase, c.foul ? 1 : 0) << c.what;
        EXPECT_EQ(t.Stats.FoulsB, c.foul ? 1 : 0) << c.what;
        TearDown();
    }
}

// The foul draw is % 50 in the short slide, so always below a threshold of at least 50; % 100 in the
// others, a foul below the threshold (60) and none at it.
TEST_F(TacklesTest, TheSlidesFoulDrawsTakeTheirOwnModuli) {
    struct Case {
        int16_t state;
        int foulDraw;
        bool foul;
    };
    for (const Case& c : {Case{kStateSlideTackle, 99, true}, Case{kStateSlideTackle, 50, true},
                          Case{kStateSlideTackleWin, 60, false}, Case{kStateSlideTackleWin, 159, true},
                          Case{kStateSlideTackleWin, 75, false}, Case{kStateSlideTackleLong, 160, false},
                          Case{kStateSlideTackleLong, 59, true}}) {
        SetUp();
        Fig(kTackler).State = c.state;
        Fig(kCarrier).Resilience = 100;
        // The escape draw, the injury draw of the sliding ones, the foul draw, the card draw (yellow).
        std::vector<int> draws = {99};
        if (c.state != kStateSlideTackleWin) draws.push_back(0);
        draws.push_back(c.foulDraw);
        if (c.foul) draws.push_back(c.state == kStateSlideTackle ? 99 : 0);
        ScriptGameRandom(draws);
        PlayerStateTable[static_cast<size_t>(c.state)](kTackler);
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.state << " " << c.foulDraw;
        EXPECT_EQ(MatchState.MatchPhase, c.foul ? 1 : 0) << c.state << " " << c.foulDraw;
        EXPECT_EQ(MatchState.RefereeAction, c.foul ? 8 : 0) << c.state << " " << c.foulDraw;
        const MatchPlayerRecord& t = Fig(kTackler);
        EXPECT_EQ(t.Stats.FoulsA + t.Stats.FoulsD, c.foul ? 1 : 0) << c.state << " " << c.foulDraw;
        EXPECT_EQ(Reports.infoBars.size(), c.foul ? 1u : 0u);
        TearDown();
    }
}

// The card draws: % 100 in the short slide (a red up to the threshold 70), % 300 in the others (a
// yellow below 70).
TEST_F(TacklesTest, TheSlidesCardDrawsTakeTheirOwnModuli) {
    struct Case {
        int16_t state;
        int cardDraw;
        int16_t randomDraw;
        int16_t action;
    };
    for (const Case& c : {Case{kStateSlideTackle, 170, 70, 9}, Case{kStateSlideTackle, 171, 71, 8},
                          Case{kStateSlideTackleWin, 369, 69, 8}, Case{kStateSlideTackleLong, 672, 72, 7}}) {
        SetUp();
        Fig(kTackler).State = c.state;
        Fig(kCarrier).Resilience = 100;
        std::vector<int> draws = {99};
        if (c.state != kStateSlideTackleWin) draws.push_back(0);
        draws.push_back(10);
        draws.push_back(c.cardDraw);
        ScriptGameRandom(draws);
        PlayerStateTable[static_cast<size_t>(c.state)](kTackler);
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.state;
        EXPECT_EQ(MatchState.RandomDraw, c.randomDraw) << c.state << " " << c.cardDraw;
        EXPECT_EQ(MatchState.RefereeAction, c.action) << c.state << " " << c.cardDraw;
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

namespace {

// The defender standing off the carrier: he holds on the carrier's line to the goal he attacks while
// the carrier is nearer the ball than three quarters of his own distance; otherwise he goes back to
// open play, or to his place once the carrier is gone, his side has the ball or a set piece is on.
TEST_F(TacklesTest, AJockeyingDefenderHoldsOnTheCarriersLineToGoalOrLeavesIt) {
    struct Case {
        const char* what;
        int16_t x, y; // the defender; the carrier is at (796, 1000) and attacks the goal at smaller Y
        int16_t carrierBall;
        int16_t phase;
        int16_t chaser;
        uint8_t possession;
        int16_t state;
    };
    const Case cases[] = {
        {"on his line", 796, 950, 20, 0, kCarrier, 1, kStateJockey},
        {"a little to his right", 804, 950, 20, 0, kCarrier, 1, kStateJockey},
        {"a little to his left: round the turn", 788, 950, 20, 0, kCarrier, 1, kStateJockey},
        {"the carrier at three quarters", 796, 950, 75, 0, kCarrier, 1, kStateJockey},
        {"the carrier farther from the ball", 796, 950, 76, 0, kCarrier, 1, kStateOpenPlay},
        {"beside him", 850, 1000, 20, 0, kCarrier, 1, kStateOpenPlay},
        {"behind him", 796, 1050, 20, 0, kCarrier, 1, kStateOpenPlay},
        {"phase 5", 796, 950, 20, 5, kCarrier, 1, kStateJockey},
        {"a set piece", 796, 950, 20, 6, kCarrier, 1, kStateRunToFormationSpot},
        {"no carrier", 796, 950, 20, 0, kNoChaser, 1, kStateRunToFormationSpot},
        {"his side has the ball", 796, 950, 20, 0, kCarrier, 0, kStateRunToFormationSpot},
    };
    for (const Case& c : cases) {
        SetUp();
        MatchStateRecord& m = MatchState;
        m.MatchPhase = c.phase;
        m.Possession = c.possession;
        m.Chaser = {kNoChaser, c.chaser};
        m.BallSpeed = 10;
        MatchPlayerRecord& carrier = Fig(kCarrier);
        Put(kCarrier, 796, 1000);
        carrier.BallDistance = c.carrierBall;
        MatchPlayerRecord& d = Fig(kTackler);
        SetPlayerState(kTackler, kStateJockey);
        Put(kTackler, c.x, c.y);
        d.BallDistance = 100;
        d.Speed = 40;
        d.Frame = 30;
        d.Facing = 100;
        m.BallAheadX2 = 796;
        m.BallAheadY2 = 2000; // straight towards larger Y of him
        const int16_t toBall = DirectionTo(c.x, c.y, 796, 2000);
        Run(kTackler);
        EXPECT_EQ(d.State, c.state) << c.what;
        EXPECT_EQ(d.Clip, 1) << c.what;
        EXPECT_EQ(d.Facing, toBall > 100 ? 103 : 97) << c.what;
        if (c.state == kStateJockey) {
            EXPECT_EQ(d.Frame, 30) << "the clip holds: " << c.what;
            EXPECT_EQ(d.Speed, 40) << c.what;
        } else {
            EXPECT_EQ(d.Frame, 0) << c.what;
            EXPECT_EQ(d.Speed, c.state == kStateOpenPlay ? 100 : 40) << c.what;
        }
        EXPECT_EQ(d.X, c.x) << "he stands: " << c.what;
        EXPECT_EQ(d.Y, c.y) << c.what;
        TearDown();
    }
}

// The winning slide that reaches the ball at the feet of a carrier standing on it takes it: the tackler
// has the ball at his feet and runs on through the clip as the recovery, which ends facing back; at a
// carrier on the move the slide knocks the ball on instead.
TEST_F(TacklesTest, AWinningSlideTakesTheBallFromACarrierOnItAndRecoversWithIt) {
    for (int16_t carrierState : {kStateBallAtFeet, kStateOpenPlay}) {
        SetUp();
        const bool atFeet = carrierState == kStateBallAtFeet;
        MatchPlayerRecord& carrier = Fig(kCarrier);
        carrier.State = carrierState;
        carrier.HasBall = 1;
        Put(kCarrier, 800, 1040); // behind the tackler, beyond the foul test's reach
        MatchPlayerRecord& t = Fig(kTackler);
        SetPlayerState(kTackler, kStateSlideTackleWin);
        t.Facing = 0;
        t.BallDistance = 10;
        t.Power = 50;
        ScriptGameRandom(std::vector<int>{0}); // no draw is made
        Run(kTackler);
        EXPECT_EQ(ScriptedDrawsLeft(), 1);
        EXPECT_EQ(t.StateAux, 1);
        EXPECT_EQ(t.Clip, 88);
        EXPECT_EQ(t.Frame, 1) << "the clip runs on";
        EXPECT_EQ(t.Stats.Tackles, 1);
        EXPECT_EQ(carrier.Stats.TimesTackled, 1);
        EXPECT_EQ(carrier.HasBall, 0);
        EXPECT_EQ(MatchState.Possession, 0);
        EXPECT_EQ(MatchState.LastTeamToucher[0], kTackler);
        EXPECT_EQ(MatchState.NoTouchSteps, 16);
        if (!atFeet) {
            EXPECT_EQ(t.State, kStateSlideTackleWin);
            EXPECT_EQ(t.HasBall, 0);
            EXPECT_EQ(t.TouchCooldown, 16);
            EXPECT_EQ(MatchState.BallVelY, -50 * 2560);
            EXPECT_EQ(MatchState.BallVelZ, 0x8000);
            TearDown();
            continue;
        }
        EXPECT_EQ(t.State, kStateTackleRecover);
        EXPECT_EQ(t.HasBall, 1);
        EXPECT_EQ(t.TouchCooldown, 0);
        EXPECT_EQ(MatchState.BallVelY, 0) << "not knocked on";
        EXPECT_EQ(MatchPlayer[kBallFigure].X, 800);
        EXPECT_EQ(MatchPlayer[kBallFigure].Y, 1010 - 4) << "at his feet, where he stood";

        // The recovery: clip 88 three frames a step, a run at 128 until frame 40, the ball kept at
        // his feet.
        int steps = 1;
        while (t.State == kStateTackleRecover && steps < 100) {
            const int16_t x = t.X;
            const int16_t y = t.Y;
            const int32_t y16 = t.Y16;
            const int16_t shown = t.ShownFrame;
            Run(kTackler);
            ++steps;
            EXPECT_EQ(MatchPlayer[kBallFigure].X, x) << "step " << steps;
            EXPECT_EQ(MatchPlayer[kBallFigure].Y, y - 4) << "step " << steps;
            EXPECT_EQ(t.X16, 800 * kFixedOne) << "step " << steps;
            if (shown < 40) {
                EXPECT_LT(t.Y16, y16) << "he runs on, step " << steps;
            } else {
                EXPECT_EQ(t.Y16, y16) << "step " << steps;
            }
            if (t.State == kStateTackleRecover) {
                EXPECT_EQ(t.Clip, 88);
                EXPECT_EQ(t.Frame, 1 + 3 * (steps - 1));
                EXPECT_EQ(t.Facing, 0);
            }
        }
        EXPECT_EQ(t.Speed, 128);
        EXPECT_EQ(t.State, kStateOpenPlay);
        EXPECT_EQ(steps, 1 + 33) << "frames 4 .. 97, then the end";
        EXPECT_EQ(t.Facing, 128) << "he gets up facing back";
        EXPECT_EQ(t.HasBall, 1);
        EXPECT_EQ(ScriptedDrawsLeft(), 1);
        TearDown();
    }
}

// Of the slides only the winning one gets up facing back at its clip's end.
TEST_F(TacklesTest, OnlyTheWinningSlideEndsFacingBack) {
    for (int16_t state : {kStateSlideTackleWin, kStateSlideTackle, kStateSlideTackleLong}) {
        SetUp();
        MatchPlayerRecord& t = Fig(kTackler);
        SetPlayerState(kTackler, state);
        t.Facing = 10;
        t.Frame = 99;
        Put(kCarrier, 800, 1040); // beyond the foul test's reach
        Run(kTackler);
        EXPECT_EQ(t.State, kStateOpenPlay) << state;
        EXPECT_EQ(t.Facing, state == kStateSlideTackleWin ? 138 : 10) << state;
        TearDown();
    }
}

// The charged carrier stumbles on through clip 81, slowing by one a step towards 64, and then plays on.
TEST_F(TacklesTest, AStumblingCarrierSlowsThroughHisClipAndPlaysOn) {
    MatchPlayerRecord& c = Fig(kCarrier);
    SetPlayerState(kCarrier, kStateStumble);
    Put(kCarrier, 800, 1000);
    c.Facing = 64; // towards larger X
    c.Speed = 100;
    ScriptGameRandom(std::vector<int>{0});
    for (int step = 1; step < 100; ++step) {
        const int32_t x16 = c.X16;
        Run(kCarrier);
        ASSERT_EQ(c.State, kStateStumble) << step;
        EXPECT_EQ(c.Clip, 81);
        EXPECT_EQ(c.Frame, step);
        EXPECT_EQ(c.Speed, std::max(100 - step, 64)) << step;
        EXPECT_GT(c.X16, x16) << step;
        EXPECT_EQ(c.Y16, 1000 * kFixedOne) << step;
    }
    EXPECT_GT(c.X, 800 + 50);
    Run(kCarrier);
    EXPECT_EQ(c.State, kStateOpenPlay);
    EXPECT_EQ(ScriptedDrawsLeft(), 1) << "no draw";
}

} // namespace
