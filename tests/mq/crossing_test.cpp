// The cross's receiver search at its edges: from the middle it neither draws nor counts; near a
// touchline with nobody in range it counts the cross and its passing roll alone decides, away from the
// goal line, between a useful cross to nobody and a blind one.
#include <gtest/gtest.h>

#include <vector>

#include "mq/sim/matchstate.h"
#include "mq/sim/receivers.h"
#include "mqtest.h"
#include "platform/random.h"

namespace {

class CrossingTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        ScriptGameRandom({});
        for (int side = 0; side < 2; ++side)
            for (int index = 0; index < kSquadFigures; ++index) {
                const auto figure = static_cast<int16_t>(FigureOf(side, index));
                MatchState.TeamSlots[static_cast<size_t>(side)][static_cast<size_t>(index)] = figure;
                MatchState.SlotFigure[static_cast<size_t>(side)][static_cast<size_t>(index)] = figure;
                MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
                f.OffPitch = index < kStartingPlayers ? 0 : 1;
                f.State = 4;
                // Far from every cross below.
                f.X = static_cast<int16_t>(side == 0 ? 200 : 1400);
                f.Y = 130;
                f.BallDistance = 5000;
            }
        MatchState.OpeningSide = 0; // team A attacks the large-Y goal
        MatchState.CurrentTeam = 0;
        MatchState.OffsideLine = {2042, 2042};
    }
    void TearDown() override {
        ScriptGameRandom({});
        MatchStateTest::TearDown();
    }
    static MatchPlayerRecord& Crosser(int16_t x, int16_t y, int16_t facing) {
        MatchPlayerRecord& f = MatchPlayer[5];
        f.X = x;
        f.Y = y;
        f.BallDistance = 0;
        f.Facing = facing;
        f.Vision = 100;
        f.Passing = 80;
        f.Intelligence = 50; // within 330 of the goal line
        f.Stats = {};
        MatchState.CurrentX = x;
        MatchState.CurrentY = y;
        MatchPlayer[kBallFigure].X = x;
        MatchPlayer[kBallFigure].Y = y;
        return f;
    }
};

TEST_F(CrossingTest, FromTheMiddleThereIsNoCrossAndNothingIsDrawn) {
    const MatchPlayerRecord& p = Crosser(800, 1900, 128);
    ScriptGameRandom(std::vector<int>{0});
    EXPECT_EQ(FindCrossReceiver(5), kNoCross);
    EXPECT_EQ(ScriptedDrawsLeft(), 1);
    EXPECT_EQ(p.Stats.CrossesTried, 0);
    EXPECT_EQ(p.Stats.UsefulCrosses, 0);
    EXPECT_EQ(p.Stats.CrossesBlind, 0);
}

// The roll is SkillDraw(Passing 80, 100) = 100 - rand() % 81, good up to 80.
TEST_F(CrossingTest, WithNobodyInRangeTheRollDecidesAwayFromTheLineAndNearItTheCrossIsBlind) {
    struct Case {
        const char* what;
        int16_t y;
        int draw;
        int16_t result;
        int useful, blind;
    };
    const Case cases[] = {
        {"192 from the line, a roll of 80", 1850, 20, kNoCross, 1, 0},
        {"192 from the line, a roll of 81", 1850, 19, -1, 0, 1},
        {"82 from the line, a roll of 21", 1960, 79, -1, 0, 1},
    };
    for (const Case& c : cases) {
        const MatchPlayerRecord& p = Crosser(1300, c.y, 192);
        ScriptGameRandom(std::vector<int>{c.draw, 0});
        EXPECT_EQ(FindCrossReceiver(5), c.result) << c.what;
        EXPECT_EQ(ScriptedDrawsLeft(), 1) << c.what << ": the roll alone";
        EXPECT_EQ(p.Stats.CrossesTried, 1) << c.what;
        EXPECT_EQ(p.Stats.UsefulCrosses, c.useful) << c.what;
        EXPECT_EQ(p.Stats.CrossesBlind, c.blind) << c.what;
    }
}

} // namespace
