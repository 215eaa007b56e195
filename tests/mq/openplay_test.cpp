// Open play in a real match set up headless, the keepers held still: an unopposed side carries the
// ball to the box and shoots, and a match played from open play is the same for the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "mq/sim/matchstate.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "support/match3d.h"

namespace {

bool Shooting(int16_t state) {
    static const std::vector<int16_t> kShots = {kStateShoot,      kStateShootFirm,   kStateShootSoft,
                                                kStateShootPower, kStateShootStrong, kStateSlideShot};
    return std::find(kShots.begin(), kShots.end(), state) != kShots.end();
}

class Match3DOpenPlayTest : public Match3DTest {
protected:
    // Team A's outfield in open play with the ball at figure 6's feet in the middle; team B and the
    // keepers held still.
    static void Unopposed() {
        PlaceForOpenPlay(kStateOpenPlay);
        for (int index = 0; index < kStartingPlayers; ++index) {
            MatchPlayer[static_cast<size_t>(FigureOf(1, index))].State = 92;
            if (index > 0) MatchPlayer[static_cast<size_t>(FigureOf(1, index))].OffPitch = 1;
        }
        MatchPlayer[0].State = 92;
        PlaceFigure(6, PitchGeometry.CentreX, PitchGeometry.HalfwayY);
        MatchState.Possession = 0;
        SetBallOwner(6);
    }
};

TEST_F(Match3DOpenPlayTest, AnUnopposedSideReachesTheBoxAndShoots) {
    ASSERT_EQ(MatchState.OpeningSide, 0) << "team A attacks the large-Y goal";
    Unopposed();
    int shooter = -1;
    for (int step = 0; step < 3000 && shooter < 0 && MatchState.MatchPhase == 0; ++step) {
        StepMatch(1);
        for (int figure = 1; figure < kStartingPlayers; ++figure)
            if (Shooting(MatchPlayer[static_cast<size_t>(figure)].State)) shooter = figure;
    }
    ASSERT_GE(shooter, 0) << "phase " << MatchState.MatchPhase;
    const MatchPlayerRecord& s = MatchPlayer[static_cast<size_t>(shooter)];
    EXPECT_GT(s.Y, PitchGeometry.BoxBottomY - 10 * PitchGeometry.Yard);
}

// Both outfields in open play from the centre, the keepers held still, for n open-play steps: a
// restart (a foul, the ball out) ends a stretch and play starts again from the centre.
struct Snapshot {
    std::vector<MatchPlayerRecord> figures;
    int32_t ballX16 = 0;
    int32_t ballY16 = 0;
    int32_t ballHeight16 = 0;
    int stretches = 0;
    bool operator==(const Snapshot&) const = default;
};

Snapshot PlayFromTheCentre(int steps) {
    Snapshot s;
    for (int taken = 0; taken < steps; ++taken) {
        if (taken == 0 || MatchState.MatchPhase != 0) {
            KickOffForOpenPlay();
            ++s.stretches;
        }
        StepMatch(1);
    }
    s.figures.assign(MatchPlayer.begin(), MatchPlayer.end());
    s.ballX16 = MatchState.BallX16;
    s.ballY16 = MatchState.BallY16;
    s.ballHeight16 = MatchState.BallHeight16;
    return s;
}

TEST_F(Match3DOpenPlayTest, TheSameSeedPlaysTheSameAndAnotherDiffers) {
    const Snapshot first = PlayFromTheCentre(2000);
    Reopen({});
    const Snapshot again = PlayFromTheCentre(2000);
    EXPECT_TRUE(first == again);
    EXPECT_GE(first.stretches, 1);
    Match3DShape other;
    other.seed = 2;
    Reopen(other);
    const Snapshot different = PlayFromTheCentre(2000);
    EXPECT_FALSE(first == different);
}

// A whole match from its first centre kick, keepers and officials running and every restart taken:
// after 5,000 steps the same seed leaves every figure and the whole match state alike, another seed
// not.
TEST_F(Match3DOpenPlayTest, FiveThousandStepsFromTheCentreKickPlayAlikeForTheSameSeed) {
    const auto play = [] {
        StepMatch(5000);
        return std::make_pair(MatchPlayer, MatchState);
    };
    ASSERT_EQ(MatchState.MatchPhase, kPhasePeriodStart);
    const auto first = play();
    EXPECT_NE(first.second.ClockRunning, 0) << "the centre kick was taken";
    EXPECT_GT(first.second.MatchClock, 1000u);
    Reopen({});
    const auto again = play();
    EXPECT_TRUE(first.first == again.first);
    EXPECT_TRUE(first.second == again.second);
    Match3DShape other;
    other.seed = 2;
    Reopen(other);
    const auto different = play();
    EXPECT_FALSE(first.first == different.first);
}

} // namespace
