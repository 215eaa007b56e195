// The watched match's places: the sides laid out for a kick-off, a man's move toward a point, the area
// a tactic entry covers, the searches of the handlers and the men off the ball.
#include <gtest/gtest.h>

#include <vector>

#include "predict/goalkicks.h"
#include "predict/matchops.h"
#include "predict/placing.h"
#include "predict/predict.h"
#include "predict/sides.h"
#include "watchedtest.h"

namespace {

// The tests share one pattern: set tactic entries, ball and men in the global match state, call
// one placing function, then compare the resulting coordinates. SetUp lays out a complete watched
// match first, so a test changes just the values it is about. Columns run from 0 to 50 and rows
// from 0 to 60; side 0 attacks row 60 and side 1 attacks row 0.
class PlacingTest : public WatchedTest {
protected:
    void SetUp() override {
        WatchedTest::SetUp();
        SetUpWatched();
    }
    // Side 0's entries 1 .. 10 get the roles; the line counts follow them.
    static void SetRoles(const std::vector<int>& roles) {
        // The counts are kept in step with the roles because the spacing depends on the number of
        // men in a line. Halving the role gives the line: 0 and 1 defence, 2 and 3 midfield, 4 and
        // 5 attack. Roles {0, 0, 0, 1, 7, ...} give counts 4, 0, 0; role 7 is skipped, since 7 / 2
        // = 3 would index past the array.
        int counts[3] = {};
        for (size_t k = 0; k < roles.size(); ++k) {
            // Entry 0 belongs to the keeper and keeps its role, hence k + 1.
            PredictTactics[0][k + 1].Set(PT::Role, roles[k]);
            if (roles[k] <= 5) ++counts[roles[k] / 2];
        }
        SimSide(0).Set(PS::DefenceCount, counts[0]);
        SimSide(0).Set(PS::MidfieldCount, counts[1]);
        SimSide(0).Set(PS::AttackCount, counts[2]);
    }
    static void SetEntry(int side, int entry, int x, int y, int runX, int runY) {
        PredictTactic& e = PredictTactics[static_cast<size_t>(side)][static_cast<size_t>(entry)];
        e.Set(PT::X, x);
        e.Set(PT::Y, y);
        e.Set(PT::RunX, runX);
        e.Set(PT::RunY, runY);
    }
    // Home is the place the formation gives a man, Pos is where he stands now; a move changes the
    // second and leaves the first to return to.
    static std::pair<int, int> HomeOf(int side, int slot) {
        return {SimSkill(side, slot, PP::HomeX), SimSkill(side, slot, PP::HomeY)};
    }
    static std::pair<int, int> PosOf(int side, int slot) {
        return {SimSkill(side, slot, PP::PosX), SimSkill(side, slot, PP::PosY)};
    }
};

TEST_F(PlacingTest, LinesSpreadByTheirCountFromTheTouchlines) {
    struct Case {
        const char* what;
        std::vector<int> roles; // entries 1 .. 10; 7 in no line
        std::vector<std::pair<int, std::pair<int, int>>> homes;
    };
    // Each row lists all ten roles, so no role is carried over from the row before. In the line of
    // four the odd entries 1 and 3 stand at 5 and 5 + 12 = 17, the even entries 2 and 4 at 45 and
    // 45 - 12 = 33. Two men stand at 16 and 50 - 16 = 34.
    const Case cases[] = {
        {"a line of four: step 12, even entries from the right, odd from the left",
         {0, 0, 0, 1, 7, 7, 7, 7, 7, 7},
         {{1, {5, 10}}, {2, {45, 10}}, {3, {17, 10}}, {4, {33, 10}}}},
        {"a line of two on an odd and an even entry: step 16",
         {7, 7, 7, 7, 2, 3, 7, 7, 7, 7},
         {{5, {16, 20}}, {6, {34, 20}}}},
        {"a lone forward in the centre square is pulled back to row 20",
         {7, 7, 7, 7, 7, 7, 5, 7, 7, 7},
         {{7, {25, 20}}}},
        {"a line of three: step 12 from 12 in, its middle man pulled back",
         {7, 7, 7, 7, 7, 7, 4, 4, 4, 7},
         {{7, {12, 29}}, {8, {38, 29}}, {9, {24, 20}}}},
    };
    for (const Case& c : cases) {
        SetRoles(c.roles);
        SetStartingPlaces();
        // The keeper's place does not depend on the lines, so it is the same for every row.
        EXPECT_EQ(HomeOf(0, 0), std::make_pair(25, 1)) << c.what;
        for (const auto& [slot, home] : c.homes) {
            EXPECT_EQ(HomeOf(0, slot), home) << c.what << ", slot " << slot;
            EXPECT_EQ(PosOf(0, slot), home) << c.what << ", slot " << slot;
        }
    }
}

// Turning maps (x, y) to (50 - x, 60 - y): the keeper's (25, 1) becomes (25, 59) and a defender's
// row 10 becomes row 50. The comparison between the sides holds because both play the same tactic.
TEST_F(PlacingTest, TheSideAttackingRowZeroIsTurnedRoundAndTheBenchHasNoPlace) {
    // Standard tactic 0, four at the back: side 1 attacks row 0.
    ASSERT_LT(AttackDirection(1), 0);
    const int work = SimSkill(1, 1, PP::WorkDone);
    SetStartingPlaces();
    EXPECT_EQ(HomeOf(1, 0), std::make_pair(25, 59));
    for (int slot = 1; slot < kStarters; ++slot) {
        const int entry = SimSkill(1, slot, PP::LineUpSlot);
        // Roles 0 and 1 are the defence, whose row is known from the tactic; for the other men
        // only the mirrored column is checked.
        if (PredictTactics[1][static_cast<size_t>(entry)].Get(PT::Role) <= 1) {
            EXPECT_EQ(SimSkill(1, slot, PP::HomeY), 50) << slot;
        }
        EXPECT_EQ(HomeOf(1, slot).first, 50 - HomeOf(0, slot).first) << "the same tactic turned, " << slot;
    }
    // A place of (-1, -1) marks a man who is not on the pitch.
    for (int slot = kStarters; slot < kSlotsPerSide; ++slot) {
        EXPECT_EQ(HomeOf(1, slot), std::make_pair(-1, -1));
        EXPECT_EQ(PosOf(1, slot), std::make_pair(-1, -1));
    }
    EXPECT_EQ(SimSkill(1, 1, PP::WorkDone), work) << "placing costs no effort";
}

// Tactic 0 has its defence on entries 1, 2, 4 and 5. With slot 2 gone the three left still use the
// places of a line of four, 5, 17 and 45, and the place at 33 stays empty. A line spaced for three
// would start at 12 instead of 5.
TEST_F(PlacingTest, AManSentOffLeavesHisLineSpacedAsBefore) {
    TakePlayerOff(0, 2, kSentOff);
    SetStartingPlaces();
    EXPECT_EQ(HomeOf(0, 2), std::make_pair(-1, -1));
    EXPECT_EQ(HomeOf(0, 1), std::make_pair(5, 10));
    EXPECT_EQ(HomeOf(0, 4), std::make_pair(45, 10)) << "the next man of the line takes the free place";
    EXPECT_EQ(HomeOf(0, 5), std::make_pair(17, 10));
}

TEST_F(PlacingTest, AMoveGoesAsFarAsTheManReachesAndStaysOnTheGrid) {
    struct Case {
        const char* what;
        int fromX, fromY, toX, toY, time;
        int wantX, wantY;
    };
    // Pace 50, fresh, urgency 50, pass length 20: the reach is time x 50 / 20.
    const Case cases[] = {
        {"within reach: onto the target", 10, 10, 16, 18, 4, 16, 18},
        {"along the pitch", 10, 10, 10, 40, 4, 10, 20},
        {"diagonally: k across, k x ratio / 100 along", 10, 10, 40, 50, 4, 17, 19},
        {"no reach: one step across", 10, 10, 20, 30, 0, 11, 10},
        {"no reach, level across: no step", 10, 10, 10, 30, 0, 10, 10},
        {"over the touchline: back to 1", 2, 30, -20, 30, 2, 1, 30},
        {"over the goal line: back to 59", 30, 58, 30, 80, 2, 30, 59},
    };
    for (const Case& c : cases) {
        // The ball lies at row 10 and nobody starts nearer his own goal line than that, so the
        // slower speed for chasing back does not enter these cases.
        BallAt(25, 10);
        // The pass length divides the reach: time 4 gives 4 x 50 / 20 = 10. On the diagonal from
        // (10, 10) to (40, 50) the ratio is 40 x 100 / 30 = 133, so 7 across goes with 7 x 133 /
        // 100 = 9 along, ending at (17, 19).
        PassLength = 20;
        Place(0, 5, c.fromX, c.fromY);
        MoveTowards(0, 5, c.toX, c.toY, c.time);
        EXPECT_EQ(PosOf(0, 5), std::make_pair(c.wantX, c.wantY)) << c.what;
    }
}

// In time 10 with pass length 20 the reach is half the speed, rounded down: 50 gives 25, 36 gives
// 18, and half of pace 50, which is 25, gives 12.
TEST_F(PlacingTest, TirednessLowUrgencyAndChasingBackSlowAMan) {
    struct Case {
        const char* what;
        int tiredness, urgency, ballY, startY;
        int reach; // the farthest he covers in time 10
    };
    // Side 0 defends while the ball is in its half; behind the ball is short of its row by more than 5.
    const Case cases[] = {
        {"fresh: speed 50", 0, 50, 25, 30, 25},
        {"tired 30: 40", 30, 50, 25, 30, 20},
        {"tired 30, urgency 30: 36", 30, 30, 25, 30, 18},
        {"behind the ball, 9 rows off it: as fast", 30, 30, 30, 21, 18},
        {"behind the ball, 11 rows off it: half his pace, tiredness aside", 30, 30, 30, 19, 12},
    };
    for (const Case& c : cases) {
        BallAt(25, c.ballY);
        // The slower speed for chasing back concerns the defending side, so the ball's row has to
        // make side 0 that side before the numbers mean anything.
        ASSERT_EQ(MatchFlag(MF::DefendingSide), 0);
        PassLength = 20;
        PredictPlayer& p = SimPlayer(0, 5);
        p.Set(PP::Tiredness, c.tiredness);
        p.Set(PP::Urgency, c.urgency);
        // Two distances pin the reach exactly: he must land on a target at the reach and fall
        // short of one a step farther. The farthest target is row 30 + 26 = 56, so the limit at
        // row 59 never cuts a move short.
        for (int d : {c.reach, c.reach + 1}) {
            // He is put back before each distance, as the first move has already shifted him.
            Place(0, 5, 25, c.startY);
            MoveTowards(0, 5, 25, c.startY + d, 10);
            EXPECT_EQ(SimSkill(0, 5, PP::PosY) == c.startY + d, d == c.reach) << c.what << ", distance " << d;
        }
    }
}

// The shape of the area follows from the ten-unit squares of place and run. In the same square it
// is a distance of 5 round the place: (19, 18) is 4 and 3 away from (15, 15), so exactly 5 and
// inside. In one column or row it is that strip over the length of the run; otherwise it lies
// round the midpoint, here (20, 20).
TEST_F(PlacingTest, TheAreaOfAnEntryRunsFromItsPlaceToItsRun) {
    struct Case {
        const char* what;
        int x, y, runX, runY, ballX, ballY;
        int want;
    };
    const Case cases[] = {
        {"run within the square: within 5 of the place", 15, 15, 17, 18, 19, 18, 1},
        {"run within the square: 6 away", 15, 15, 17, 18, 21, 15, 0},
        {"run along: ball in the column within the run's length", 15, 15, 15, 35, 18, 28, 1},
        {"run along: ball in the next column", 15, 15, 15, 35, 21, 20, 0},
        {"run along: ball beyond the run's length", 15, 15, 15, 35, 15, 40, 0},
        {"run across: ball in the row within the run's length", 15, 15, 35, 15, 30, 18, 1},
        {"run across: ball in the next row", 15, 15, 35, 15, 25, 21, 0},
        {"diagonal run: ball near the midpoint", 10, 10, 30, 30, 22, 18, 1},
        {"diagonal run: ball past the run", 10, 10, 30, 30, 40, 40, 0},
    };
    for (const Case& c : cases) {
        SetEntry(0, 5, c.x, c.y, c.runX, c.runY);
        BallAt(c.ballX, c.ballY);
        EXPECT_EQ(BallInPlayerArea(0, 5), c.want) << c.what;
    }
    EXPECT_EQ(BallInPlayerArea(0, 12), 0) << "a man on the bench covers nothing";
}

// Beyond means nearer the goal line the side attacks, so the comparison reverses for side 1: at
// row 20 he is past a run to 25 and a ball at 30, but not past a run to 15.
TEST_F(PlacingTest, BeyondBallAndRunNeedsBothBehindHim) {
    struct Case {
        int side, posY, runY, ballY, want;
    };
    const Case cases[] = {
        {0, 40, 35, 30, 1}, {0, 40, 45, 30, 0}, {0, 40, 35, 42, 0}, {0, 30, 35, 40, 0}, // behind the ball
        {1, 20, 25, 30, 1}, {1, 20, 15, 30, 0},
    };
    for (const Case& c : cases) {
        // Place and run get the same point, which leaves the run's row as the one tactic value in
        // play.
        SetEntry(c.side, 5, 25, c.runY, 25, c.runY);
        BallAt(25, c.ballY);
        Place(c.side, 5, 25, c.posY);
        EXPECT_EQ(IsBeyondBallAndRun(c.side, 5), c.want)
            << "side " << c.side << " at " << c.posY << ", run " << c.runY << ", ball " << c.ballY;
    }
}

TEST_F(PlacingTest, NextPlayerOfLineWalksTheEntriesOfTheLine) {
    // Tactic 0: defence on entries 1, 2, 4, 5; attack on 8, 9.
    struct Case {
        int line, from;
        int entry, slot;
    };
    const Case cases[] = {
        {0, 0, 1, 1},    {0, 3, 4, 4},    {0, 5, 5, 5},    {2, 0, 8, 8},
        {2, 10, 11, -1}, {0, 11, 11, -1}, {0, -1, -1, -1},
    };
    for (const Case& c : cases) {
        // The entry is both input and output. The search includes the entry it starts from, so a
        // caller walking a line must add one before the next call. Past the last man it stops at
        // 11 with slot -1; a start of -1 is returned unchanged.
        int entry = c.from;
        EXPECT_EQ(NextPlayerOfLine(0, c.line, &entry), c.slot) << "line " << c.line << " from " << c.from;
        EXPECT_EQ(entry, c.entry) << "line " << c.line << " from " << c.from;
    }
    TakePlayerOff(0, 4, kSentOff);
    // Slot -1 alone does not end the walk: here the entry stops at 4, a place in the line with
    // nobody in it, and not at 11.
    int entry = 3;
    EXPECT_EQ(NextPlayerOfLine(0, 0, &entry), -1) << "nobody fills the entry of a man sent off";
    EXPECT_EQ(entry, 4);
}

// Square (1, 1) holds columns and rows 11 to 19. Slot 3 is inside but sent off, slot 5 is on
// column 20 and slot 6 on row 10, which leaves slots 4 and 7.
TEST_F(PlacingTest, SquaresLeaveOutTheirLinesAndTheMenOffThePitch) {
    SendAway(0);
    Place(0, 3, 11, 11);
    Place(0, 4, 19, 19);
    Place(0, 5, 20, 15); // on a line: in no square
    Place(0, 6, 15, 10);
    Place(0, 7, 12, 12);
    TakePlayerOff(0, 3, kSentOff);
    EXPECT_EQ(FirstPlayerInSquare(0, 1, 1), 4);
    EXPECT_EQ(CountPlayersInSquare(0, 1, 1), 2);
    EXPECT_EQ(FirstPlayerInSquare(0, 2, 2), -1);
    EXPECT_EQ(CountPlayersInSquare(0, 2, 2), 0);
}

// The men passed over are all nearer than the answer: the keeper at distance 0, slots 3 and 6 at
// distance 2. Slots 8 and 9 tie at 3, and the lower slot wins.
TEST_F(PlacingTest, NearestToBallLeavesOutKeeperMarkedAndAbsentMen) {
    BallAt(25, 30);
    SendAway(1);
    Place(1, 0, 25, 30); // the keeper
    Place(1, 3, 27, 31); // distance 2, sent off
    Place(1, 6, 24, 32); // distance 2, marked
    Place(1, 8, 28, 30); // distance 3
    Place(1, 9, 25, 33); // distance 3
    TakePlayerOff(1, 3, kSentOff);
    SimPlayer(1, 6).Set(PP::OutOfMove, 1);
    EXPECT_EQ(NearestToBall(1), 8) << "the first of equals";
    // Three across and one along is the root of 10, about 3.16, rounded down to 3.
    EXPECT_EQ(DistanceToBall(28, 31), 3);
    for (int slot = 1; slot < PlayersPerSide; ++slot) SimPlayer(1, slot).Set(PP::OutOfMove, 1);
    EXPECT_EQ(NearestToBall(1), -1) << "with nobody left but the keeper";
}

TEST_F(PlacingTest, ResetToFormationPutsEveryManAtHisPlace) {
    Place(0, 5, 3, 3);
    // A bench man given a place on the pitch must lose it again.
    Place(1, 12, 7, 7);
    const int work = SimSkill(0, 5, PP::WorkDone);
    ResetToFormation();
    EXPECT_EQ(PosOf(0, 5), HomeOf(0, 5));
    EXPECT_EQ(PosOf(1, 12), std::make_pair(-1, -1));
    EXPECT_EQ(SimSkill(0, 5, PP::WorkDone), work);
}

// The keeper counts as an opponent like the others. At home he is the last man, so the line is the
// last defender's row 50; when he is up at row 40 the two deepest are at 50 and 45, and the line
// moves to 45. Level with the line is onside.
TEST_F(PlacingTest, OffsideIsBeyondTheSecondLastOpponent) {
    struct Case {
        const char* what;
        int keeperY, lastY, secondY, attackerY, want;
    };
    // Side 0 attacks row 60; side 1's slot 1 is its last defender, slot 2 the next.
    const Case cases[] = {
        {"keeper at home: beyond the last defender", 59, 50, 45, 51, 1},
        {"keeper at home: level with the last defender", 59, 50, 45, 50, 0},
        {"keeper up: beyond the second defender", 40, 50, 45, 46, 1},
        {"keeper up: short of the second defender", 40, 50, 45, 45, 0},
    };
    for (const Case& c : cases) {
        SendAway(1);
        Place(1, 0, 25, c.keeperY);
        Place(1, 1, 20, c.lastY);
        // The others stand a row farther upfield each, so slot 2 stays the second defender.
        for (int slot = 2; slot < kStarters; ++slot) Place(1, slot, 20, c.secondY - (slot - 2));
        Place(0, 9, 25, c.attackerY);
        EXPECT_EQ(IsOffside(0, 9), c.want) << c.what;
    }
    // The last case left the attacker at row 45 and the keeper at 40, so he is beyond the only
    // opponent left and still not offside.
    for (int slot = 1; slot < kStarters; ++slot) TakePlayerOff(1, slot, kSentOff);
    EXPECT_EQ(IsOffside(0, 9), 0) << "nobody to be offside against";
}

TEST_F(PlacingTest, OffTheBallTheHolderStaysKeepersGoHomeAndDefendersCloseOnTheBall) {
    SetMatchFlag(MF::PossessionSide, 0);
    BallHolder = 9;
    // Two moves are needed because the distance between them is the ball's travel, which sets how
    // far the men may go.
    MoveBall(20, 40, 1);
    MoveBall(20, 42, 0); // travel 2
    Place(0, 9, 20, 42);
    Place(0, 0, 20, 5);
    Place(1, 0, 30, 50);
    // Side 1's slot 5, a defender placed at (20, 42) with no run: the ball is within 5 of his place.
    Place(1, 5, 26, 48);
    MoveOffTheBall();
    EXPECT_EQ(PosOf(0, 9), std::make_pair(20, 42));
    EXPECT_EQ(PosOf(0, 0), HomeOf(0, 0));
    EXPECT_EQ(PosOf(1, 0), HomeOf(1, 0));
    // He starts 6 columns and 6 rows from the ball, so he moves equally both ways: 4 across and 4
    // along, from (26, 48) to (22, 44).
    EXPECT_EQ(PosOf(1, 5), std::make_pair(22, 44)) << "pace 50, travel 2: reach 5 toward the ball";
}

} // namespace
