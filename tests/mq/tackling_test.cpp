// Pressing, the tackle a defender chooses and the tackle's outcome, on a bare match state with
// scripted draws.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mq/sim/tackling.h"
#include "mqtest.h"
#include "platform/random.h"

namespace {

constexpr int16_t kCarrier = 20; // team B
constexpr int16_t kDefender = 3; // team A

class TacklingTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        ScriptGameRandom({});
        for (int figure = 0; figure < kPlayerFigures; ++figure) {
            MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
            f.OffPitch = SquadIndexOf(figure) < kStartingPlayers ? 0 : 1;
            f.State = kStateOpenPlay;
            f.BallDistance = 5000;
        }
        MatchState.OpeningSide = 0;
        MatchState.OffsideLine = {2042, 122};
        MatchState.Possession = 1;
        MatchState.Chaser = {kNoChaser, kCarrier};
    }
    void TearDown() override {
        ScriptGameRandom({});
        MatchStateTest::TearDown();
    }
    static MatchPlayerRecord& Fig(int16_t figure) { return MatchPlayer[static_cast<size_t>(figure)]; }
    static void Draws(std::vector<int> values) { ScriptGameRandom(values); }
    // Team B's carrier with the ball at (x, y) running towards team A's goal (smaller Y).
    static MatchPlayerRecord& Carrier(int16_t x, int16_t y) {
        MatchPlayerRecord& c = Fig(kCarrier);
        c.X = x;
        c.Y = y;
        c.HasBall = 1;
        c.BallDistance = 4;
        c.Facing = 0;
        c.BallDirection = 0;
        MatchPlayer[kBallFigure].X = x;
        MatchPlayer[kBallFigure].Y = static_cast<int16_t>(y - 4);
        return c;
    }
    // The carrier a slide from behind meets: no escape from it, and a resilience of 50.
    static MatchPlayerRecord& SlidCarrier() {
        MatchPlayerRecord& c = Carrier(800, 1000);
        c.Dribble = 40;
        c.Agility = 10;
        c.Resilience = 50;
        c.Pace = 90;
        c.Stamina = 80;
        c.Fatigue = 40;
        return c;
    }
    static MatchPlayerRecord& Defender(int16_t x, int16_t y, int16_t ballDistance) {
        MatchPlayerRecord& d = Fig(kDefender);
        d.X = x;
        d.Y = y;
        d.X16 = x << 16;
        d.Y16 = y << 16;
        d.BallDistance = ballDistance;
        MatchState.CurrentX = x;
        MatchState.CurrentY = y;
        MatchState.CurrentX16 = d.X16;
        MatchState.CurrentY16 = d.Y16;
        MatchState.CurrentTeam = 0;
        return d;
    }
};

TEST_F(TacklingTest, TheFallFollowsTheAngleBetweenTheTwo) {
    struct Case {
        int16_t a, b, state;
    };
    for (const Case& c : {Case{0, 0, kStateStagger}, Case{0, 63, kStateStagger}, Case{0, 64, kStateBrake},
                          Case{0, 128, kStateBrake}, Case{0, 192, kStateBrake}, Case{0, 193, kStateStagger},
                          Case{250, 10, kStateStagger}, Case{10, 200, kStateBrake}})
        EXPECT_EQ(FallForAngle(c.a, c.b), c.state) << c.a << " " << c.b;
}

TEST_F(TacklingTest, ACarrierWhoHasStruckTheBallCannotBeTackled) {
    Carrier(800, 1000).Kicked = 1;
    Fig(kDefender).State = kStateSlideTackle;
    Draws({0});
    EXPECT_EQ(ResolveTackle(kCarrier, kDefender), 1);
    EXPECT_EQ(ScriptedDrawsLeft(), 1);
    EXPECT_EQ(Fig(kCarrier).State, kStateOpenPlay);
}

TEST_F(TacklingTest, TheEscapeDrawDependsOnDribbleAgainstTackling) {
    struct Case {
        uint8_t dribble, tackling, agility;
        int draw;
        int16_t kept;
    };
    // Dribble 70 against 50 draws % 81, 50 against 70 % 100: the raw draws from 81 up tell the two
    // apart (85 % 81 = 4 but 85 % 100 = 85; 104 % 100 = 4 but 104 % 81 = 23).
    for (const Case& c : {Case{70, 50, 40, 39, 1}, Case{70, 50, 40, 40, 0}, Case{50, 70, 40, 39, 1},
                          Case{50, 70, 40, 41, 0}, Case{70, 50, 10, 85, 1}, Case{70, 50, 10, 90, 1},
                          Case{70, 50, 10, 91, 0}, Case{50, 70, 10, 104, 1}, Case{50, 70, 10, 85, 0},
                          Case{50, 70, 10, 110, 0}, Case{60, 60, 10, 103, 1}, Case{60, 60, 10, 100, 0}}) {
        MatchPlayerRecord& k = Carrier(800, 1000);
        k.State = kStateOpenPlay;
        k.Kicked = 0;
        k.Dribble = c.dribble;
        k.Agility = c.agility;
        MatchPlayerRecord& t = Fig(kDefender);
        t.Tackling = c.tackling;
        t.State = kStateStandingTackle;
        Draws({c.draw});
        EXPECT_EQ(ResolveTackle(kCarrier, kDefender), c.kept) << int(c.dribble) << " " << c.draw;
        EXPECT_EQ(ScriptedDrawsLeft(), 0);
    }
}

TEST_F(TacklingTest, AnEscapedCarrierBurstsAwayWithTheBallPushedOn) {
    MatchPlayerRecord& c = Carrier(800, 1000);
    c.Dribble = 60;
    c.Agility = 90;
    MatchPlayerRecord& t = Fig(kDefender);
    t.Tackling = 60;
    t.State = kStateSlideTackleLong;
    // Escape 0 < 90; the tackler's touch draw 10 < 60 holds him off the ball.
    Draws({0, 10});
    EXPECT_EQ(ResolveTackle(kCarrier, kDefender), 1);
    EXPECT_EQ(c.State, kStateBurstRun);
    EXPECT_EQ(c.Kicked, 1);
    EXPECT_EQ(c.TouchCooldown, 32);
    EXPECT_EQ(c.Stats.TacklesAvoided, 1);
    EXPECT_EQ(t.TouchCooldown, 16);
    // Pushed along his facing (towards smaller Y) with strength 110 - 30.
    EXPECT_EQ(MatchState.BallVelX, 0);
    EXPECT_EQ(MatchState.BallVelY, -80 * 4096);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
}

TEST_F(TacklingTest, ASlideFromBehindBringsTheCarrierDownAndMayInjureHim) {
    MatchPlayerRecord& c = SlidCarrier();
    MatchPlayerRecord& t = Fig(kDefender);
    t.Tackling = 60;
    t.State = kStateSlideTackle;
    t.Facing = 0;
    // No escape (50 >= 10); hurt: 30 > 50 - 25; 5 < 10 an injury; f = 7 + 110.
    Draws({50, 30, 5, 7});
    EXPECT_EQ(ResolveTackle(kCarrier, kDefender), 0);
    EXPECT_EQ(c.State, kStateStagger);
    EXPECT_EQ(c.HasBall, 0);
    EXPECT_EQ(c.TouchCooldown, 16);
    EXPECT_EQ(c.Kicked, 1);
    EXPECT_EQ(c.Injury, 1);
    EXPECT_EQ(c.Pace, 90 * 100 / 117);
    EXPECT_EQ(c.Stamina, 80 * 100 / 117);
    EXPECT_EQ(c.Stats.InjuryTime, 17);
    EXPECT_EQ(c.Fatigue, 117 * 40 / 100);
    ASSERT_EQ(Reports.sounds.size(), 1u);
    EXPECT_EQ(Reports.sounds[0], SFX_EVENT11);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
}

// The slide's injury: Resilience against a draw % 100 (less 25 for the short slide), then % 20 (short)
// or % 50 (long) below 10 an injury, and % 20 for how much he is weakened.
TEST_F(TacklingTest, TheSlideInjuryDrawsTakeTheirOwnModuli) {
    struct Case {
        int16_t state;
        std::vector<int> draws; // escape (none), resilience, hurt, weakening
        int8_t injury;
        int f; // 0: not hurt
    };
    const Case cases[] = {
        {kStateSlideTackle, {50, 120}, 0, 0},               // 20 <= 50 - 25
        {kStateSlideTackle, {50, 126, 45, 27}, 1, 117},     // 45 % 20 = 5; 7 + 110
        {kStateSlideTackle, {50, 26, 30, 40}, 0, 110},      // 30 % 20 = 10
        {kStateSlideTackleLong, {50, 150}, 0, 0},           // 50 <= 50
        {kStateSlideTackleLong, {50, 151, 55, 27}, 1, 107}, // 55 % 50 = 5
        {kStateSlideTackleLong, {50, 51, 60, 19}, 0, 119},  // 60 % 50 = 10
    };
    for (const Case& c : cases) {
        SetUp();
        MatchPlayerRecord& k = SlidCarrier();
        MatchPlayerRecord& t = Fig(kDefender);
        t.Tackling = 60;
        t.State = c.state;
        Draws(c.draws);
        EXPECT_EQ(ResolveTackle(kCarrier, kDefender), 0);
        const std::string what = std::to_string(c.state) + " resilience draw " + std::to_string(c.draws[1]);
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << what;
        EXPECT_EQ(k.Injury, c.injury) << what;
        const int f = c.f == 0 ? 100 : c.f;
        EXPECT_EQ(k.Pace, 90 * 100 / f) << what;
        EXPECT_EQ(k.Stamina, 80 * 100 / f) << what;
        EXPECT_EQ(k.Stats.InjuryTime, f - 100) << what;
        EXPECT_EQ(k.Fatigue, c.f == 0 ? 40 : f * 40 / 100) << what;
        TearDown();
    }
}

// After escaping a slide the carrier holds the tackler off the ball when a draw % 200 is below his
// Dribble (60).
TEST_F(TacklingTest, TheEscapesHoldOffDrawIsOfTwoHundred) {
    for (const auto& [draw, cooldown] :
         std::vector<std::pair<int, int16_t>>{{59, 16}, {60, 0}, {210, 16}, {260, 0}}) {
        SetUp();
        MatchPlayerRecord& c = Carrier(800, 1000);
        c.Dribble = 60;
        c.Agility = 90;
        MatchPlayerRecord& t = Fig(kDefender);
        t.Tackling = 60;
        t.State = kStateSlideTackleLong;
        Draws({0, draw});
        EXPECT_EQ(ResolveTackle(kCarrier, kDefender), 1);
        EXPECT_EQ(t.TouchCooldown, cooldown) << draw;
        EXPECT_EQ(ScriptedDrawsLeft(), 0);
        TearDown();
    }
}

// The tackle decision's draws: % 100 against Tackling (60) close in, % q = (100 - Tackling) / 4 = 10
// whether to go in at all, % q2 = 100 - Aggression = 50 for the short slide.
TEST_F(TacklingTest, TheTackleDecisionsDrawsTakeTheirOwnModuli) {
    struct Case {
        bool closeIn;
        std::vector<int> draws;
        int16_t state;
    };
    const Case cases[] = {
        {true, {61}, kStateShoulderCharge},    {true, {161}, kStateShoulderCharge},
        {true, {150}, kStateSlideTackleWin},   {true, {60}, kStateSlideTackleWin},
        {false, {20, 100}, kStateSlideTackle}, {false, {20, 101}, kStateSlideTackleLong},
        {false, {21}, kStateOpenPlay},         {false, {30, 50}, kStateSlideTackle},
    };
    for (const Case& c : cases) {
        SetUp();
        Carrier(800, 1000);
        MatchPlayerRecord& d = c.closeIn ? Defender(800, 1020, 20) : Defender(860, 1000, 60);
        d.Tackling = 60;
        d.Intelligence = 40;
        d.Aggression = 50;
        d.BallDirection = c.closeIn ? 0 : 200;
        d.Facing = d.BallDirection;
        MatchState.StepCounter = c.closeIn ? 0 : 1;
        MatchState.PeriodClock = 0;
        Draws(c.draws);
        ConsiderTackle(kDefender, kCarrier);
        EXPECT_EQ(d.State, c.state) << c.draws[0];
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.draws[0];
        TearDown();
    }
}

TEST_F(TacklingTest, AFrontalStandingTackleThatWinsStopsTheCarrierWithoutInjury) {
    MatchPlayerRecord& c = Carrier(800, 1000);
    c.Dribble = 40;
    c.Agility = 10;
    MatchPlayerRecord& t = Fig(kDefender);
    t.Tackling = 60;
    t.State = kStateStandingTackle;
    t.Facing = 128;
    Draws({50});
    EXPECT_EQ(ResolveTackle(kCarrier, kDefender), 0);
    EXPECT_EQ(c.State, kStateBrake);
    EXPECT_EQ(c.Injury, 0);
    EXPECT_TRUE(Reports.sounds.empty());
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
}

TEST_F(TacklingTest, AHighBallNeverTriggersATackle) {
    Carrier(800, 1000);
    Defender(800, 1030, 30).Tackling = 100;
    MatchState.BallHeight = 7;
    Draws({0, 0, 0});
    ConsiderTackle(kDefender, kCarrier);
    EXPECT_EQ(Fig(kDefender).State, kStateOpenPlay);
    EXPECT_EQ(ScriptedDrawsLeft(), 3);
}

TEST_F(TacklingTest, ABookedDefenderTacklesCloseInOnlyOnEveryThirdPeriod) {
    // Both behind the ball, facing it: the close-in tackle when the step counter is a multiple of k.
    Carrier(800, 1000);
    MatchPlayerRecord& d = Defender(800, 1030, 30);
    d.Tackling = 100;
    d.Intelligence = 100;
    d.BallDirection = 0;
    d.Facing = 0;
    AimAtGoal(kCarrier, 1, 1);
    const int k = ((MatchState.GoalDistance + 16) / 200) / 2 + 1;
    ASSERT_GT(k, 1);
    MatchState.PeriodClock = 0;
    for (uint16_t cautions : {uint16_t{0}, uint16_t{1}}) {
        d.Cautions = cautions;
        d.State = kStateOpenPlay;
        MatchState.StepCounter = static_cast<uint16_t>(k);
        Draws({99, 0});
        ConsiderTackle(kDefender, kCarrier);
        // Unbooked, step k is a tackle step: the draw 99 is not above Tackling 100, so a winning slide.
        // Booked, the step is not a multiple of 3k: the other branch's draw 0 and no tackle fits.
        if (cautions == 0) {
            EXPECT_EQ(d.State, kStateSlideTackleWin);
            EXPECT_EQ(d.Stats.TackleAttempts, 1);
        } else {
            EXPECT_EQ(d.State, kStateOpenPlay);
        }
        ScriptGameRandom({});
    }
    MatchState.StepCounter = static_cast<uint16_t>(3 * k);
    d.State = kStateOpenPlay;
    Draws({99});
    ConsiderTackle(kDefender, kCarrier);
    EXPECT_EQ(d.State, kStateSlideTackleWin);
}

TEST_F(TacklingTest, AClumsyDefenderCloseToTheBallShouldersInstead) {
    Carrier(800, 1000);
    MatchPlayerRecord& d = Defender(800, 1020, 20);
    d.Tackling = 60;
    d.Intelligence = 40;
    d.BallDirection = 0;
    d.Facing = 0;
    MatchState.StepCounter = 0;
    MatchState.PeriodClock = 0;
    Draws({61});
    ConsiderTackle(kDefender, kCarrier);
    EXPECT_EQ(d.State, kStateShoulderCharge);
    EXPECT_EQ(d.Stats.TackleAttempts, 0);
    EXPECT_EQ(d.Facing, 0);
}

TEST_F(TacklingTest, FromTheSideALongSlideAndFromTheFrontAStandingTackle) {
    Carrier(800, 1000);
    MatchPlayerRecord& d = Defender(860, 1000, 60);
    d.Tackling = 60;
    d.Intelligence = 40;
    d.Aggression = 50;
    d.BallDirection = 200; // 56 from the carrier's, around the ball
    d.Facing = 200;
    MatchState.StepCounter = 1;
    MatchState.BallAheadX1 = 800;
    MatchState.BallAheadY1 = 990;
    // q = 10: the draw 0 lets him go; the slide draw 1 of q2 = 50 makes it the long one.
    Draws({0, 1});
    ConsiderTackle(kDefender, kCarrier);
    EXPECT_EQ(d.State, kStateSlideTackleLong);
    EXPECT_EQ(d.Stats.TackleAttempts, 1);
    EXPECT_EQ(d.Facing, DirectionTo(860, 1000, 800, 990));

    // In front of the carrier, facing him and the ball: the standing tackle.
    MatchPlayerRecord& f = Defender(800, 970, 26);
    f.State = kStateOpenPlay;
    f.BallDirection = 128;
    f.Facing = 128;
    f.Stats.TackleAttempts = 0;
    Draws({0});
    ConsiderTackle(kDefender, kCarrier);
    EXPECT_EQ(f.State, kStateStandingTackle);
    EXPECT_EQ(f.Stats.TackleAttempts, 1);
    EXPECT_EQ(f.Facing, DirectionTo(800, 970, 800, 996));
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
}

TEST_F(TacklingTest, APressingDefenderRunsBetweenTheCarrierAndHisGoal) {
    MatchPlayerRecord& c = Carrier(800, 1000);
    c.Facing = 64; // across the pitch: no shift to the middle
    MatchPlayerRecord& d = Defender(900, 700, 200);
    d.Tackling = 50;
    d.Facing = 0;
    const int16_t a = AimAtGoal(kCarrier, 1, 1);
    const int l = (MatchState.GoalDistance / 30 + 16 + 200 / 4) * 100 / 50;
    PolarToXY(a, l, 256);
    const int px = 800 + MatchState.VecSin;
    const int py = 1000 - MatchState.VecCos;
    Draws({1}); // the tackle's chance draw of q = 12: no tackle
    ChaseOrMark(kDefender);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    // He turns and starts towards the point.
    const int16_t want = DirectionTo(900, 700, px, py);
    EXPECT_LE(RingDistance(d.Facing, want), RingDistance(0, want));
    EXPECT_EQ(d.State, kStateOpenPlay);
}

TEST_F(TacklingTest, WithNoOpposingChaserHeRunsToTheBallsPath) {
    MatchState.Chaser = {kNoChaser, kNoChaser};
    MatchPlayerRecord& d = Defender(900, 700, 200);
    MatchState.BallAheadX1 = 900;
    MatchState.BallAheadY1 = 900;
    d.Facing = 128;
    Draws({0});
    ChaseOrMark(kDefender);
    EXPECT_EQ(ScriptedDrawsLeft(), 1) << "no tackle considered";
    EXPECT_EQ(d.Facing, 128);
}

} // namespace
