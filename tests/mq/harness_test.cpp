// The headless match harness: two real sides set up, placed and stepped; the same seed gives the same
// match, another seed another.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "database/handover.h"
#include "mq/sim/matchresult.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/view/mocap.h"
#include "platform/debug.h"
#include "platform/random.h"
#include "support/host.h"
#include "support/match3d.h"

namespace {

struct Snapshot {
    std::array<MatchPlayerRecord, kFigures> figures;
    MatchStateRecord state;
    std::array<uint8_t, kMatchResultSize> result;
    uint32_t view;
};

Snapshot Take() {
    WriteMatchResult();
    // The view generator's next value stands for where it is.
    const int view = ViewRandom();
    Snapshot s{MatchPlayer, MatchState, {}, static_cast<uint32_t>(view)};
    std::memcpy(s.result.data(), GetMatchResult(), kMatchResultSize);
    return s;
}

using HarnessTest = Match3DTest;

TEST_F(HarnessTest, TheMatchIsSetUpForItsFirstPeriod) {
    EXPECT_TRUE(MocapClipsLoaded());
    EXPECT_EQ(GetMocapFrameCount(110), 372);
    EXPECT_EQ(MatchState.Period, 0);
    EXPECT_EQ(MatchState.MatchPhase, kPhasePeriodStart);
    EXPECT_GE(MatchState.LinesmanAccuracy, 20);
    EXPECT_STRNE(MatchPlayer[3].Name, "");
    EXPECT_EQ(MatchPlayer[12].OffPitch, 1);
    EXPECT_FALSE(SideIsHuman(0));
}

TEST_F(HarnessTest, TheSameSeedPlaysTheSameAndAnotherSeedDiffers) {
    const auto play = [this](uint32_t seed) {
        Reopen({.seed = seed});
        PlaceForOpenPlay();
        MatchPlayer[9].Stats.ShotsOnTarget = 1; // something for the write-back to carry
        MatchState.Possession = 1;
        StepMatch(1000);
        return Take();
    };
    const Snapshot a = play(5);
    const Snapshot b = play(5);
    EXPECT_EQ(a.figures, b.figures);
    EXPECT_EQ(a.state, b.state);
    EXPECT_EQ(a.result, b.result);
    EXPECT_EQ(a.view, b.view);
    EXPECT_EQ(a.state.PeriodClock, 1000u);
    EXPECT_EQ(a.state.PossessionTicks[1], 1000u);
    const Snapshot c = play(6);
    EXPECT_NE(a.state, c.state);
    EXPECT_NE(a.view, c.view);
    EXPECT_EQ(a.figures[20].X, c.figures[20].X) << "the placement is the test's, not the seed's";
}

// The end of the period reported through the headless view's log.
TEST_F(HarnessTest, TheWhistleIsLoggedHeadless) {
    PlaceForOpenPlay();
    MatchState.PeriodLength = 5;
    MatchState.Possession = 0;
    PlaceBall(PitchGeometry.CentreX, 900);
    DebugLevel = 30;
    const std::string out = CaptureOutput([] { StepMatch(6); });
    DebugLevel = 0;
    EXPECT_EQ(out, "Match sound 8\n");
    EXPECT_EQ(MatchState.MatchPhase, kPhaseEndOfPeriod);
    EXPECT_EQ(MatchPlayer[7].State, kStateWalkToTunnel);
}

} // namespace
