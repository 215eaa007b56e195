// The ranking of a side by distance to the ball: the distances and the weighted key, the two bubble
// passes in which a goalkeeper never rises, the repair of a bad slot, and the chaser it makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "mq/sim/chasers.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mqtest.h"

namespace {

class ChasersTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        MatchState.Chaser = {kNoChaser, kNoChaser};
        MatchState.MatchPhase = 3; // nobody is sent chasing by the ranking's choice
        Ball(800, 1000);
        for (int side = 0; side < 2; ++side)
            for (int index = 0; index < kSquadFigures; ++index) {
                const int figure = FigureOf(side, index);
                MatchState.TeamSlots[static_cast<size_t>(side)][static_cast<size_t>(index)] =
                    static_cast<int16_t>(figure);
                Place(figure, static_cast<int16_t>(300 + 20 * index), 400, kStateOpenPlay);
                MatchPlayer[static_cast<size_t>(figure)].OffPitch = index >= kStartingPlayers ? 1 : 0;
            }
    }
    static void Ball(int16_t x, int16_t y) {
        MatchPlayer[kBallFigure].X = x;
        MatchPlayer[kBallFigure].Y = y;
        MatchState.BallAheadX1 = x;
        MatchState.BallAheadY1 = y;
    }
    // A figure at (x, y) facing the ball as the offside-line step left it.
    static void Place(int figure, int16_t x, int16_t y, int16_t state) {
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
        f.X = x;
        f.Y = y;
        f.State = state;
        f.BallDirection =
            static_cast<uint16_t>(DirectionTo(x, y, MatchPlayer[kBallFigure].X, MatchPlayer[kBallFigure].Y));
    }
    static std::array<int16_t, kSquadFigures>& Slots(int side) {
        return MatchState.TeamSlots[static_cast<size_t>(side)];
    }
};

TEST_F(ChasersTest, TheWeightedDistanceMultipliesFirst) {
    EXPECT_EQ(WeightedDistance(75, 1), 76) << "75 x 152 / 150, not 75 x (152 / 150)";
    EXPECT_EQ(WeightedDistance(100, 128), 270);
    EXPECT_EQ(WeightedDistance(100, 0), 100);
}

// Side 0 defends the small-Y goal; the other side has the ball and attacks it.
TEST_F(ChasersTest, WithoutTheBallAFigureGoalSideOfItCountsItsPlainDistance) {
    MatchState.Possession = 1;
    Place(3, 800, 900, kStateOpenPlay);  // between the ball and his goal
    Place(4, 800, 1100, kStateOpenPlay); // level, on the far side
    Place(5, 900, 1000, kStateOpenPlay); // beside it: a quarter turn off
    RankByBallDistance();
    EXPECT_EQ(MatchPlayer[3].BallDistance, 100);
    EXPECT_EQ(MatchPlayer[3].EffectiveDistance, 100);
    EXPECT_EQ(MatchPlayer[4].BallDistance, 100);
    EXPECT_EQ(MatchPlayer[4].EffectiveDistance, 100 * (2 * 128 + 150) / 150);
    // Due towards smaller X the direction comes out as 193, so from the ball he lies at 65.
    EXPECT_EQ(MatchPlayer[5].EffectiveDistance, WeightedDistance(MatchPlayer[5].BallDistance, 65));
    // With the ball, no weighting.
    MatchState.Possession = 0;
    RankByBallDistance();
    EXPECT_EQ(MatchPlayer[4].EffectiveDistance, 100);
}

TEST_F(ChasersTest, BusyAndOffThePitchFiguresRankLast) {
    MatchState.Possession = 0;
    Place(3, 800, 1100, kStateRunAccelerate + 1); // 16: still free
    Place(4, 800, 1100, kStateRunAccelerate + 2); // 17: busy
    MatchState.BallAheadY1 = 1050;                // the key is measured to the point ahead
    RankByBallDistance();
    EXPECT_EQ(MatchPlayer[3].BallDistance, 100);
    EXPECT_EQ(MatchPlayer[3].EffectiveDistance, 50);
    EXPECT_EQ(MatchPlayer[4].EffectiveDistance, 1050);
    EXPECT_EQ(MatchPlayer[12].EffectiveDistance, 30000);
    // The stored direction is used as it stands: one step old at most.
    MatchPlayer[3].BallDirection = 64;
    RankByBallDistance();
    EXPECT_EQ(MatchPlayer[3].BallDistance, 0);
}

TEST_F(ChasersTest, TwoPassesAStepAndTheGoalkeeperNeverRises) {
    MatchState.Possession = 0;
    const auto at = [](int16_t figure) {
        const auto& s = Slots(0);
        return std::find(s.begin(), s.end(), figure) - s.begin();
    };
    // The goalkeeper nearest and first: he stays first and is the chaser.
    Place(0, 800, 1005, kStateOpenPlay);
    RankByBallDistance();
    EXPECT_EQ(Slots(0)[0], 0);
    EXPECT_EQ(MatchState.Chaser[0], 0);
    EXPECT_EQ(MatchPlayer[0].Stats.ChaserPicks, 1);
    // The goalkeeper far off, figure 10 nearest from the last starter's slot: two places a step, past
    // the goalkeeper, who sinks.
    Place(0, 800, 1500, kStateOpenPlay);
    Place(10, 800, 1010, kStateOpenPlay);
    for (int index = 0; index < kSquadFigures; ++index)
        Slots(0)[static_cast<size_t>(index)] = static_cast<int16_t>(index);
    RankByBallDistance();
    EXPECT_EQ(at(10), 8);
    for (int k = 0; k < 10; ++k) RankByBallDistance();
    EXPECT_EQ(Slots(0)[0], 10);
    EXPECT_EQ(MatchState.Chaser[0], 10);
    const auto sunk = at(0);
    EXPECT_GT(sunk, 0);
    // Now nearest, the goalkeeper never comes back up.
    Place(0, 800, 1001, kStateOpenPlay);
    for (int k = 0; k < 10; ++k) RankByBallDistance();
    EXPECT_EQ(at(0), sunk);
    EXPECT_EQ(MatchState.Chaser[0], 10);
}

TEST_F(ChasersTest, OneSideATurnByTheFrameParity) {
    MatchState.FrameParity = 1;
    for (int figure = kSquadFigures; figure < kPlayerFigures; ++figure)
        MatchPlayer[static_cast<size_t>(figure)].State = kStateRunToFormationSpot;
    Place(20, 800, 1010, kStateRunToFormationSpot);
    MatchState.MatchPhase = 0;
    const auto before = Slots(0);
    RankByBallDistance();
    EXPECT_EQ(Slots(0), before);
    EXPECT_EQ(MatchState.Chaser[0], kNoChaser);
    EXPECT_EQ(MatchState.Chaser[1], Slots(1)[0]);
    EXPECT_EQ(MatchPlayer[static_cast<size_t>(Slots(1)[0])].State, kStateOpenPlay)
        << "made to chase in open play";
    EXPECT_EQ(MatchPlayer[static_cast<size_t>(Slots(1)[1])].State, kStateRunToFormationSpot);
}

TEST_F(ChasersTest, WhileAReleaseHoldsItTheChaserStays) {
    MatchState.Possession = 0;
    MatchState.Chaser = {7, kNoChaser};
    MatchState.ChaserHoldSteps = {3, 0};
    Place(4, 800, 1001, kStateOpenPlay);
    Place(5, 800, 1002, kStateOpenPlay);
    for (int k = 0; k < 3; ++k) {
        RankByBallDistance();
        EXPECT_EQ(MatchState.Chaser[0], 7);
    }
    EXPECT_EQ(MatchState.ChaserHoldSteps[0], 0);
    EXPECT_EQ(MatchPlayer[7].Stats.ChaserPicks, 0);
    RankByBallDistance();
    const int16_t chaser = MatchState.Chaser[0];
    EXPECT_EQ(chaser, Slots(0)[0]);
    EXPECT_NE(chaser, 7);
    EXPECT_EQ(MatchPlayer[static_cast<size_t>(chaser)].Stats.ChaserPicks, 1);
    RankByBallDistance();
    if (MatchState.Chaser[0] == chaser) {
        EXPECT_EQ(MatchPlayer[static_cast<size_t>(chaser)].Stats.ChaserPicks, 2) << "again, counted again";
    }
}

TEST_F(ChasersTest, ABadSlotTakesTheMissingFigure) {
    // All at one place, so that the sort leaves the order alone.
    for (int index = 0; index < kSquadFigures; ++index) Place(index, 500, 500, kStateOpenPlay);
    Slots(0)[5] = 40;
    Slots(0)[7] = -1;
    RankByBallDistance();
    EXPECT_EQ(Slots(0)[5], 7) << "the last figure missing";
    EXPECT_EQ(Slots(0)[7], 5);
    auto sorted = Slots(0);
    std::sort(sorted.begin(), sorted.end());
    for (int index = 0; index < kSquadFigures; ++index) EXPECT_EQ(sorted[static_cast<size_t>(index)], index);
}

} // namespace
