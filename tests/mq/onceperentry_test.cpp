// The states that touch the ball (or win a free kick) once per entry, timed by the clips the game loads:
// many of those clips are two frames long, so the step in which the clip ends is the step after the
// contact, and there the cleared Kicked must not let the state act again.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "formats/gamesets.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mq/view/mocap.h"
#include "mqtest.h"
#include "platform/random.h"

namespace {

constexpr int16_t kCarrier = 20; // team B, the carrier being challenged
constexpr int16_t kPlayer = 3;   // team A
constexpr int16_t kKeeper = 0;
constexpr int kStepLimit = 1000;

std::array<int32_t, kMocapClips> GameClipFrames{};

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

class OncePerEntryTest : public MatchStateTest {
protected:
    static void SetUpTestSuite() {
        OpenGamePakSets(TB_GAME_DIR);
        LoadMocapClips();
        for (int16_t clip = 0; clip < kMocapClips; ++clip)
            GameClipFrames[static_cast<size_t>(clip)] = GetMocapFrameCount(clip);
        FreeMocapClips();
        CloseGamePakSets();
    }
    void SetUp() override {
        MatchStateTest::SetUp();
        PresentationTable t = CountingPresentation();
        t.GetMocapFrameCount = [](int16_t clip) { return GameClipFrames[static_cast<size_t>(clip)]; };
        SetPresentation(t);
        for (int figure = 0; figure < kPlayerFigures; ++figure) {
            MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
            f.OffPitch = SquadIndexOf(figure) < kStartingPlayers ? 0 : 1;
            f.State = kStateStand;
            f.X = 800;
            f.Y = static_cast<int16_t>(figure < kSquadFigures ? 200 : 1900);
            f.X16 = f.X * kFixedOne;
            f.Y16 = f.Y * kFixedOne;
            f.BallDistance = 5000;
        }
        MatchState.OpeningSide = 0;
        MatchState.FoulThreshold = 0; // no pushing foul: the charge itself is counted
        MatchState.TeamSlots[1][0] = 16;
        MatchPlayerRecord& c = Fig(kCarrier);
        c.X = 800;
        c.Y = 1005;
        c.X16 = c.X * kFixedOne;
        c.Y16 = c.Y * kFixedOne;
        c.Dribble = 1; // loses every charge
        c.Power = 0;
        for (int16_t figure : {kPlayer, kKeeper}) {
            MatchPlayerRecord& f = Fig(figure);
            f.X = 800;
            f.Y = 1000;
            f.X16 = f.X * kFixedOne;
            f.Y16 = f.Y * kFixedOne;
            f.Dribble = 100;
            f.Control = 100;
            f.Power = 50;
            f.Intelligence = 0; // never breaks a charge off
            f.Heading = 0;
            f.Keeping = 100;
        }
    }
    // Every step the ball waits at the figure, in reach of its contact, and the last contact's marks are
    // cleared, so that a second contact in one entry shows.
    static void Prepare(int16_t figure, int16_t ballHeight) {
        MatchStateRecord& m = MatchState;
        MatchPlayerRecord& f = Fig(figure);
        m.MatchPhase = 0;
        m.KeeperHolding = 0;
        m.KeeperTouchPause = 0;
        m.LastToucher = kCarrier;
        m.Possession = 1;
        m.BallHeight = ballHeight;
        m.BallVelX = 0;
        m.BallVelY = 0;
        m.BallVelZ = 0;
        MatchPlayer[kBallFigure].X = f.X;
        MatchPlayer[kBallFigure].Y = f.Y;
        f.BallDistance = 0;
        f.TouchCooldown = 0;
        f.HasBall = 0;
        f.Stats = {};
        Fig(kCarrier).State = kStateOpenPlay;
        Fig(kCarrier).HasBall = 1;
    }
    static void Run(int16_t figure) { RunFigureStep(figure); }
    // One entry to the state, played to its clip's end: the steps in which it acted, or -1 when it never
    // left the state.
    static int Entry(int16_t figure, int16_t state, int16_t ballHeight, bool (*acted)(int16_t)) {
        SetPlayerState(figure, state);
        int times = 0;
        for (int step = 0; step < kStepLimit; ++step) {
            Prepare(figure, ballHeight);
            Run(figure);
            if (acted(figure)) ++times;
            if (Fig(figure).State != state) return times;
        }
        return -1;
    }
};

TEST_F(OncePerEntryTest, TheGameLoadsTwoFrameClipsForTheDiveAndTheStandingTackle) {
    // The premise of the tests below: the contact's step and the clip's end are one step apart, or one.
    EXPECT_EQ(GameClipFrames[84], 2);
    EXPECT_EQ(GameClipFrames[76], 2);
}

TEST_F(OncePerEntryTest, EveryStateActsOnceWhateverItsClipsLength) {
    struct Case {
        const char* name;
        int16_t figure;
        int16_t state;
        int16_t ballHeight;
        bool (*acted)(int16_t);
    };
    const auto touches = [](int16_t f) { return Fig(f).Stats.GoodTouches + Fig(f).Stats.BadTouches != 0; };
    const Case cases[] = {
        {"dive", kPlayer, kStateDive, 0, [](int16_t) { return MatchState.MatchPhase == 1; }},
        {"shoulder charge", kPlayer, kStateShoulderCharge, 0,
         [](int16_t) { return Fig(kCarrier).State == kStateStumble; }},
        {"handball", kPlayer, kStateHandball, 0, [](int16_t f) { return Fig(f).Stats.Handballs != 0; }},
        {"standing tackle", kPlayer, kStateStandingTackle, 0,
         [](int16_t f) { return Fig(f).Stats.Tackles != 0; }},
        {"first touch", kPlayer, kStateFirstTouch, 0, touches},
        {"chest control", kPlayer, kStateChestControl, 12, touches},
        {"jump control", kPlayer, kStateJumpControl, 12, touches},
        {"control", kPlayer, kStateControlA, 0, touches},
        {"overhead kick", kPlayer, kStateOverheadKick, 12, [](int16_t f) { return Fig(f).Stats.Shots != 0; }},
        {"keeper tip over", kKeeper, kStateKeeperTipOver, 12,
         [](int16_t f) { return Fig(f).Stats.Tips != 0; }},
        {"keeper punch", kKeeper, kStateKeeperPunch, 12, [](int16_t f) { return Fig(f).Stats.Punches != 0; }},
        {"keeper block", kKeeper, kStateKeeperBlockSideA, 0,
         [](int16_t f) { return MatchState.LastToucher == f; }},
        {"keeper clear", kKeeper, kStateKeeperClearFeet, 0,
         [](int16_t) { return MatchState.BallVelZ == 147456; }},
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(Entry(c.figure, c.state, c.ballHeight, c.acted), 1) << c.name;
        EXPECT_EQ(Fig(c.figure).Kicked, 0) << c.name << ": the next state starts untouched";
        TearDown();
    }
}

// A dive wins the free kick on its one draw below Dribble, never twice.
TEST_F(OncePerEntryTest, ADiveAtDribble30WinsAFreeKickThreeTimesInTen) {
    Fig(kPlayer).Dribble = 30;
    SeedGameRandom(72);
    constexpr int kDives = 4000;
    int won = 0;
    int twice = 0;
    for (int dive = 0; dive < kDives; ++dive) {
        const int times = Entry(kPlayer, kStateDive, 0, [](int16_t) { return MatchState.MatchPhase == 1; });
        ASSERT_GE(times, 0);
        if (times > 0) ++won;
        if (times > 1) ++twice;
    }
    EXPECT_EQ(twice, 0);
    EXPECT_NEAR(won, kDives * 30 / 100, kDives * 3 / 100);
}

} // namespace
