// The frame loop: offside lines, counters, the drawn ball's turn, and the loop's requests.
#include <gtest/gtest.h>

#include <functional>

#include "database/handover.h"
#include "mq/sim/frameloop.h"
#include "mq/sim/movement.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/replay.h"
#include "mqtest.h"
#include "platform/memory.h"
#include "support/arena.h"

namespace {

// Runs the frame loop and its single steps on the shared match state and checks what they leave
// there. Some tests set MatchState and MatchPlayer by hand and call one step directly. The others
// go through Loop, which swaps two callbacks of the presentation table so that a test's lambda
// runs in each pass, checks state and raises requests. Loop returns when FrameLoop does, so each
// such lambda has to raise the request that ends it.
class FrameLoopTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        ReleaseArena();
        InitMemory(1024);
        ReplayAlloc();
        ResetEnterGameInfo();
        for (int k = 0; k < kPlayerFigures; ++k) MatchPlayer[static_cast<size_t>(k)].State = 92;
        MatchPlayer[kBallFigure].X = 800;
        MatchPlayer[kBallFigure].Y = 1000;
    }
    void TearDown() override {
        // The hook is static and outlives the test object, so it is dropped here; the replay is
        // freed before the arena, the reverse of the set-up.
        g_pass = nullptr;
        ReplayFree();
        ReleaseArena();
        MatchStateTest::TearDown();
    }
    // The loop with the view's frame hook: it runs after each pass's drawing (or highlights).
    static void Loop(std::function<void(int pass)> pass) {
        g_pass = std::move(pass);
        g_passes = 0;
        PresentationTable t = CountingPresentation();
        // The callbacks capture nothing and reach the lambda through static members. Both advance
        // the same g_passes before the call, so passes are numbered from 1 whichever of the two
        // screens a pass took.
        t.PaceAndShowFrame = [] {
            ++Reports.paced;
            g_pass(++g_passes);
        };
        t.ProcessHighlights = [] {
            ++Reports.highlights;
            g_pass(++g_passes);
        };
        SetPresentation(t);
        FrameLoop();
    }
    static inline std::function<void(int)> g_pass;
    static inline int g_passes = 0;
};

TEST_F(FrameLoopTest, EachSideHasItsLineRefreshedEveryOtherFrame) {
    MatchState.OpeningSide = 0;
    MatchState.MatchPhase = kPhaseOpenPlay;
    for (int k = 0; k < kPlayerFigures; ++k) {
        MatchPlayer[static_cast<size_t>(k)].X = 700;
        MatchPlayer[static_cast<size_t>(k)].Y = static_cast<int16_t>(k < 16 ? 600 : 1500);
    }
    MatchPlayer[0].Y = 130; // the goalkeeper does not count
    // With OpeningSide 0 side 0 has the small-Y goal, so its line is the smallest Y that counts:
    // 130, 250 and 280 are passed over, leaving 300.
    MatchPlayer[3].Y = 300;
    MatchPlayer[4].Y = 250;
    MatchPlayer[4].X = 1436; // waiting to come on beyond the touchline
    MatchPlayer[5].Y = 280;
    MatchPlayer[5].OffPitch = 1;
    MatchPlayer[20].Y = 1900;
    MatchState.FrameQuarter = 0;
    OffsideLinesUpdate();
    EXPECT_EQ(MatchState.OffsideLine[0], 300);
    EXPECT_EQ(MatchState.OffsideLine[1], 0) << "not this frame";
    EXPECT_EQ(MatchPlayer[3].BallDirection, DirectionTo(700, 300, 800, 1000));
    EXPECT_EQ(MatchPlayer[20].BallDirection, 0) << "the other half of the figures waits";
    MatchState.FrameQuarter = 3;
    OffsideLinesUpdate();
    EXPECT_EQ(MatchState.OffsideLine[1], 1900);
    EXPECT_EQ(MatchState.CurrentTeam, 1);
    EXPECT_EQ(MatchPlayer[34].BallDirection, DirectionTo(0, 0, 800, 1000)) << "the officials too";

    // No outfield player of a side on the pitch: its line is its own goal line, not the far end of its
    // count (which put every attacker offside).
    for (int k = 1; k < kSquadFigures; ++k) MatchPlayer[static_cast<size_t>(k)].OffPitch = 1;
    MatchState.FrameQuarter = 2;
    OffsideLinesUpdate();
    EXPECT_EQ(MatchState.OffsideLine[0], PitchGeometry.GoalLineTopY);
    // Starting one past kSquadFigures leaves the second side's goalkeeper on the pitch, as figure
    // 0 was left for the first.
    for (int k = kSquadFigures + 1; k < kPlayerFigures; ++k) MatchPlayer[static_cast<size_t>(k)].OffPitch = 1;
    MatchState.FrameQuarter = 1;
    OffsideLinesUpdate();
    EXPECT_EQ(MatchState.OffsideLine[1], PitchGeometry.GoalLineBottomY);
    // Outside open play the directions are kept up, the lines are not.
    MatchState.MatchPhase = 5;
    MatchState.OffsideLine[0] = 7;
    OffsideLinesUpdate();
    EXPECT_EQ(MatchState.OffsideLine[0], 7);
}

TEST_F(FrameLoopTest, TheCountersWrapAndTheCountdownsStopAtZero) {
    MatchState.FrameQuarter = 3;
    MatchState.KeeperTouchPause = 2;
    MatchState.ReplayHoldDelay = 1;
    MatchState.PenaltySteps = 0;
    // Countdowns step only values above zero: 2 needs both calls to reach 0, 1 needs one, and 0
    // and -4 stay.
    MatchState.ShootOutPause = -4;
    FrameCounters();
    EXPECT_EQ(MatchState.FrameQuarter, 0);
    EXPECT_EQ(MatchState.FrameParity, 1);
    FrameCounters();
    EXPECT_EQ(MatchState.FrameQuarter, 1);
    EXPECT_EQ(MatchState.FrameParity, 0);
    EXPECT_EQ(MatchState.KeeperTouchPause, 0);
    EXPECT_EQ(MatchState.ReplayHoldDelay, 0);
    EXPECT_EQ(MatchState.PenaltySteps, 0);
    EXPECT_EQ(MatchState.ShootOutPause, -4);
}

// The drawn ball turns with the ball's travel since the last step; at each match's set-up that last
// position is 0 again, so every match starts the same.
TEST_F(FrameLoopTest, TheBallTurnsWithItsTravelFromTheMatchsStart) {
    MatchState.BallX16 = 2 * kFixedOne;
    MatchState.BallY16 = -kFixedOne;
    BallRotationStep();
    // The turn is travel times a factor, added to the turn so far: two units from position 0 give
    // x1, and the next step adds just the one unit moved since.
    const float x1 = static_cast<float>(0.0f + 2 * kFixedOne * 1.530573199663274e-06);
    EXPECT_FLOAT_EQ(MatchState.BallTurnX, x1);
    EXPECT_FLOAT_EQ(Reports.spins.back(), x1);
    MatchState.BallX16 += kFixedOne;
    BallRotationStep();
    EXPECT_FLOAT_EQ(MatchState.BallTurnX, static_cast<float>(x1 + kFixedOne * 1.530573199663274e-06));
    EXPECT_LT(MatchState.BallTurnY, 0.0f);
    ResetMatchStatics();
    MatchState.BallX16 = 2 * kFixedOne;
    BallRotationStep();
    EXPECT_FLOAT_EQ(MatchState.BallTurnX, x1);

    // A runner with the ball gives the ball its course.
    EXPECT_EQ(MatchState.BallCourse, 256);
    MatchState.LastToucher = 7;
    MatchPlayer[7].HasBall = 1;
    MatchPlayer[7].State = kStateRunAccelerate;
    MatchPlayer[7].Facing = 99;
    BallRotationStep();
    EXPECT_EQ(MatchState.BallCourse, 99);
}

TEST_F(FrameLoopTest, AReplayFileEndsTheLoopOnlyThroughItsEndRequest) {
    for (int k = 0; k < 10; ++k) ReplayRecord();
    // In view mode 3 the end request alone makes FrameLoop return, with no PeriodOver. Raised in
    // pass 3, it acts in pass 4, which already goes to the highlights screen.
    ReplayViewMode = 3;
    MatchState.ReplayStartRequest = 1;
    GetEnterGameInfo()[kInfoHighlightsOnly] = 1;
    Loop([](int pass) {
        EXPECT_EQ(MatchState.ReplayShowing, pass < 4 ? 1u : 0u);
        if (pass == 3) MatchState.ReplayEndRequest = 1;
        ASSERT_LT(pass, 10);
    });
    EXPECT_EQ(Reports.paced, 3) << "a replay is drawn even in highlights-only play";
    EXPECT_EQ(Reports.highlights, 1) << "the pass that ends it shows no replay any more";
    EXPECT_EQ(Reports.replaysStarted, 1);
    EXPECT_EQ(MatchState.ReplayCommand, 4);
    EXPECT_EQ(ReplayViewMode, 0u);
    EXPECT_EQ(MatchState.StepCounter, 0) << "nothing is simulated while a replay shows";
}

TEST_F(FrameLoopTest, HighlightsOnlyPlayTakesTheHighlightsScreenWithoutAReplay) {
    ReplayRecord();
    GetEnterGameInfo()[kInfoHighlightsOnly] = 1;
    MatchState.SimulationHold = 1;
    // A request raised in the hook acts on the following pass: the start from pass 2 gives replay
    // passes 3 and 4, and the end from pass 4 puts pass 5 back on highlights.
    Loop([](int pass) {
        if (pass == 2) MatchState.ReplayStartRequest = 1;
        if (pass == 4) MatchState.ReplayEndRequest = 1;
        if (pass == 5) MatchState.PeriodOver = 1;
    });
    EXPECT_EQ(Reports.highlights, 3); // passes 1, 2 and 5
    EXPECT_EQ(Reports.paced, 2);
}

TEST_F(FrameLoopTest, AMenuWaitsForTheReplayAndAPauseMenuReplayReturnsToIt) {
    ReplayRecord();
    MatchState.SimulationHold = 1;
    ReplayViewMode = 2;
    MatchState.MenuRequest = 1;
    MatchState.ReplayStartRequest = 1;
    Loop([](int pass) {
        if (pass == 1) {
            EXPECT_EQ(Reports.menus, 1) << "served before the replay starts";
            MatchState.MenuRequest = 1;
        }
        if (pass == 2) {
            EXPECT_EQ(Reports.menus, 1) << "not while the replay shows";
            // Cleared by hand, so the request seen in pass 3 must come from the loop itself as the
            // mode 2 replay ends.
            MatchState.MenuRequest = 0;
            MatchState.ReplayEndRequest = 1;
        }
        if (pass == 3) {
            EXPECT_EQ(MatchState.MenuRequest, 1u) << "the pause menu comes back";
        }
        if (pass == 4) {
            EXPECT_EQ(MatchState.MenuRequest, 0u);
            EXPECT_EQ(Reports.menus, 2);
            MatchState.PeriodOver = 1;
        }
    });
    EXPECT_EQ(ReplayViewMode, 0u);
}

TEST_F(FrameLoopTest, EveryPassSteps) {
    MatchState.MatchPhase = kPhaseOpenPlay;
    Loop([](int pass) {
        // Pass 5 has already stepped when this is raised, so it still counts: five steps, five
        // spins.
        if (pass == 5) MatchState.PeriodOver = 1;
    });
    EXPECT_EQ(MatchState.StepCounter, 5);
    EXPECT_EQ(Reports.spins.size(), 5u);
}

} // namespace
