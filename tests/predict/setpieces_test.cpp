// The set pieces: who takes each, where both sides stand (the penalty's and the cross's layouts, the
// direct free kick's wall), what is counted and told, and the shot or cross each ends in.
#include "predict/setpieces.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "matchtest.h"
#include "platform/random.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/watchedstep.h"
#include "recordedlines.h"
#include "watchedtest.h"

namespace {

// Puts a side on the ball at a chosen spot, calls one of the set-piece functions and checks where
// the men and the ball end up, what is counted, which commentary lines come out and which shot or
// cross follows. Where a kick ends in a shot or cross, SetPieceShot and SetPieceCross are replaced
// by recorders that keep their arguments in g_shot and g_cross. Expected places are given as
// distances from the goal line under attack, and Point() turns them into pitch coordinates for
// either direction. Fresh() rebuilds the match and clears the recorders between cases, and Ball()
// must come after it, since it moves all the men.
struct Spot {
    int x, y;
    bool operator==(const Spot&) const = default;
};
// Lets a failed comparison print the coordinates instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Spot& s) {
    return out << "(" << s.x << ", " << s.y << ")";
}

// A value of -1 means that no shot was recorded, which the test with nobody on the pitch relies
// on.
struct Shot {
    int mode = -1, kind = -1, variant = -1;
};
// Globals, because the recorders are plain functions with no access to the fixture. Fresh() resets
// both.
Shot g_shot;
int g_cross = -1;
void RecordShot(int mode, int kind, int variant) {
    g_shot = {mode, kind, variant};
    // What the shot leaves is overwritten where the set piece says so.
    RestartType = 7;
}
void RecordCross(int setPiece) {
    g_cross = setPiece;
}

// The layouts' points (x, distance from the goal line under attack) by LineUpSlot.
using Layout = std::array<std::array<int, 2>, 11>;
// Entry 0 is the keeper on the goal line. The rest stand at least 11 from it: {13, 11} is (13, 49)
// when the attack goes up to y 60 and (13, 11) when it goes down to y 0.
constexpr Layout kPenaltyDefending = {{{25, 0},
                                       {13, 11},
                                       {15, 11},
                                       {18, 11},
                                       {24, 12},
                                       {23, 15},
                                       {27, 15},
                                       {26, 12},
                                       {32, 11},
                                       {35, 11},
                                       {37, 11}}};
// Entry 0 is the attackers' own keeper, 60 away on his own line. From entry 1 on, each man stands
// one unit beside the defender of the same entry, so the two layouts share no point.
constexpr Layout kPenaltyAttacking = {{{25, 60},
                                       {12, 11},
                                       {14, 11},
                                       {17, 11},
                                       {23, 12},
                                       {22, 15},
                                       {28, 15},
                                       {27, 12},
                                       {33, 11},
                                       {36, 11},
                                       {38, 11}}};
// Entries 0 to 7 stand within 6 of the goal line, 8 and 9 wait at distance 10, and 10 stays one
// short of the halfway line.
constexpr Layout kCrossDefending = {
    {{25, 1}, {10, 2}, {20, 1}, {25, 3}, {30, 1}, {20, 3}, {30, 3}, {25, 6}, {20, 10}, {30, 10}, {25, 29}}};
// Entries 1 and 2 stay back near the halfway line. The last entry is a marker for no point, not a
// place: that man is left where he stands.
constexpr Layout kCrossAttacking = {{{25, 60},
                                     {23, 29},
                                     {27, 29},
                                     {10, 2},
                                     {25, 4},
                                     {30, 2},
                                     {20, 4},
                                     {30, 4},
                                     {20, 12},
                                     {30, 12},
                                     {-1, -1}}};

constexpr int kTaker = 9;
constexpr Spot kStays = {7, 7}; // where a man stands who must not be moved

class SetPieceTest : public WatchedTest {
protected:
    void SetUp() override {
        WatchedTest::SetUp();
        Fresh();
    }
    // Separate from SetUp so that a loop can give each case the same untouched start.
    void Fresh() {
        SetUpWatched();
        NameEveryPlayer();
        g_shot = {};
        g_cross = -1;
    }
    // The side on the ball at (x, y), every man of both sides at (40, 30).
    static void Ball(int side, int x, int y) {
        // None of the layouts has a point at distance 30, so a man who should have been moved and
        // was not cannot pass by chance.
        for (int s = 0; s < 2; ++s)
            for (int slot = 0; slot < PlayersPerSide; ++slot) Place(s, slot, 40, 30);
        SetMatchFlag(MF::PossessionSide, side);
        // The ball starts with slot 3, who is not a taker in these tests, so the handover to the
        // taker is visible.
        BallHolder = 3;
        MoveBall(x, y, 1);
    }
    static Spot At(int side, int slot) {
        return {SimSkill(side, slot, PP::PosX), SimSkill(side, slot, PP::PosY)};
    }
    // A layout point of the attacking side's end.
    static Spot Point(int attack, int x, int d) {
        const int dir = AttackDirection(attack);
        // With dir 1 a distance of 11 gives 60 - 11 = 49; with dir -1 it gives 0 + 11 = 11. A
        // distance of 60 is the attackers' own goal line.
        return {x, (dir > 0 ? 60 : 0) - d * dir};
    }
    // Can be negative for a man without a place in the line-up, so the loops test it before using
    // it as an index into a layout.
    static int Entry(int side, int slot) { return SimSkill(side, slot, PP::LineUpSlot); }
    // Builds the text that the templates of these tests produce: the code, the first name and,
    // after a bar, the second. A null second is for a template that has <1> alone.
    static std::string Line(const std::string& code, int side, int slot, const char* second) {
        return code + " " + kTestNames[side][slot] + (second != nullptr ? std::string("|") + second : "");
    }
};

TEST_F(SetPieceTest, APenaltyIsTakenFromThePlaceOfTheFoulWithBothSidesLinedUp) {
    const RecordedLines file({{"0143", "<1>|<2>"}});
    const ReplaceScope shot(SetPieceShot, &RecordShot);
    for (int attack = 0; attack < 2; ++attack) {
        Fresh();
        const int defend = 1 - attack;
        // Either way the foul is 8 from the goal line under attack.
        const int foulY = AttackDirection(attack) > 0 ? 52 : 8;
        Ball(attack, 31, foulY);
        SimSide(attack).Set(PS::PenaltyTaker, kTaker);
        // A defender sent off stays out of it.
        SimPlayer(defend, 4).Set(PP::Status, kSentOff);
        Place(defend, 4, kStays.x, kStays.y);
        // Set beforehand so that the check at the end shows the kick clearing it.
        SetMatchFlag(MF::PenaltySaved, 1);
        const int keeper = SimSide(defend).Get(PS::Keeper);
        RecordedLines::Restart();
        // The generator's state is compared across the call, so a single extra draw from it would
        // fail here and would shift the results of everything drawn later in a match.
        const uint32_t before = GameRandomState();
        TakePenaltyKick(attack);
        EXPECT_EQ(GameRandomState(), before) << "the variant only chooses what is shown";
        // The taker and the ball stay at the place of the foul, so he is left out of the layout
        // check below.
        EXPECT_EQ(At(attack, kTaker), (Spot{31, foulY})) << attack;
        EXPECT_EQ(BallX, 31);
        EXPECT_EQ(BallY, foulY);
        EXPECT_EQ(MatchFlag(MF::PossessionSide), attack);
        EXPECT_EQ(BallHolder, kTaker);
        EXPECT_EQ(At(defend, 4), kStays) << attack;
        EXPECT_EQ(At(defend, keeper), Point(attack, 25, 0)) << attack << ": the keeper on his line";
        for (int slot = 0; slot < PlayersPerSide; ++slot) {
            const int e = Entry(defend, slot);
            // Substitutes and the man sent off are skipped: the layout holds only for men on the
            // pitch with a place in the line-up.
            if (IsOnPitch(defend, slot) && e >= 0) {
                EXPECT_EQ(At(defend, slot), Point(attack, kPenaltyDefending[e][0], kPenaltyDefending[e][1]))
                    << attack << " defender " << slot;
            }
            const int a = Entry(attack, slot);
            if (IsOnPitch(attack, slot) && a >= 0 && slot != kTaker) {
                EXPECT_EQ(At(attack, slot), Point(attack, kPenaltyAttacking[a][0], kPenaltyAttacking[a][1]))
                    << attack << " attacker " << slot;
            }
        }
        EXPECT_EQ(SimSkill(attack, kTaker, PP::Touches), 2) << attack;
        EXPECT_EQ(SimSide(attack).Get(PS::Possession), 1) << attack;
        EXPECT_EQ(SimSkill(defend, keeper, PP::PenaltiesFaced), 1) << attack;
        EXPECT_EQ(SimSide(attack).Get(PS::PenaltiesAwarded), 1) << attack;
        EXPECT_EQ(RecordedLines::Lines(),
                  (std::vector{Line("0143", attack, kTaker, kTestNames[defend][keeper])}));
        EXPECT_NE(CommentaryRing[0].word & kRingMoveEnd, 0u) << "the move is replayed";
        EXPECT_EQ(MatchFlag(MF::PenaltySaved), 0);
        EXPECT_EQ(g_shot.mode, 0);
        EXPECT_EQ(g_shot.kind, 3);
        // Only the range is checked, since the variant does not come from the game's generator and
        // cannot be scripted through it.
        EXPECT_TRUE(g_shot.variant >= 0 && g_shot.variant < 3) << g_shot.variant;
    }
}

TEST_F(SetPieceTest, ACornerIsTakenFromTheFlagAcrossThePitch) {
    struct Case {
        int attack;
        int ballX;
        int flagX;
        bool mirrored; // the points count from x 49
    };
    // The corner goes to the flag on the other side from the ball: from x 30 to x 1, from x 10 or
    // 24 to x 49. Both sides are tried, as they attack in opposite directions.
    const Case cases[] = {{0, 30, 1, false}, {0, 10, 49, true}, {1, 30, 1, false}, {1, 24, 49, true}};
    const RecordedLines file({{"0242", "<1>|<2>"}, {"0243", "<1>|<2>"}});
    const ReplaceScope cross(SetPieceCross, &RecordCross);
    for (const Case& c : cases) {
        Fresh();
        const int defend = 1 - c.attack;
        Ball(c.attack, c.ballX, AttackDirection(c.attack) > 0 ? 45 : 15);
        SimSide(c.attack).Set(PS::CornerTaker, kTaker);
        const int eleventh = PredictGetFormationSlot(c.attack, 10);
        // Confirms that this man really holds the place without a point before he is expected to
        // stay put.
        ASSERT_EQ(Entry(c.attack, eleventh), 10);
        Place(c.attack, eleventh, kStays.x, kStays.y);
        RecordedLines::Restart();
        TakeCornerKick(c.attack);
        // The ball lies one unit inside the goal line.
        const int goalY = AttackDirection(c.attack) > 0 ? 59 : 1;
        EXPECT_EQ(BallX, c.flagX) << c.ballX;
        EXPECT_EQ(BallY, goalY) << c.ballX;
        EXPECT_EQ(At(c.attack, kTaker), (Spot{c.flagX, goalY})) << c.ballX;
        // With the flag at x 49 the layout is turned over: a point at x 10 moves to 39, and the
        // middle one at 25 moves to 24.
        const auto x = [&](int px) { return c.mirrored ? 49 - px : px; };
        for (int slot = 0; slot < PlayersPerSide; ++slot) {
            const int e = Entry(defend, slot);
            if (IsOnPitch(defend, slot) && e >= 0) {
                EXPECT_EQ(At(defend, slot), Point(c.attack, x(kCrossDefending[e][0]), kCrossDefending[e][1]))
                    << c.ballX << " defender " << slot;
            }
            const int a = Entry(c.attack, slot);
            // Entry 10 is left out because its {-1, -1} must not be turned into a position.
            if (IsOnPitch(c.attack, slot) && a >= 0 && a < 10 && slot != kTaker) {
                EXPECT_EQ(At(c.attack, slot),
                          Point(c.attack, x(kCrossAttacking[a][0]), kCrossAttacking[a][1]))
                    << c.ballX << " attacker " << slot;
            }
        }
        const int keeper = SimSide(c.attack).Get(PS::Keeper);
        // Only y is compared, as x depends on the mirroring.
        EXPECT_EQ(At(c.attack, keeper).y, AttackDirection(c.attack) > 0 ? 0 : 60) << "his own goal line";
        EXPECT_EQ(At(c.attack, eleventh), kStays) << "the eleventh place has no point";
        EXPECT_EQ(SimSide(c.attack).Get(PS::Corners), 1);
        EXPECT_EQ(SimSkill(c.attack, kTaker, PP::Touches), 2);
        EXPECT_EQ(SimSide(c.attack).Get(PS::Possession), 1);
        const char* team = SideNameText(c.attack);
        // Two lines are expected for a corner, in this order, both with the taker and the team.
        EXPECT_EQ(RecordedLines::Lines(),
                  (std::vector{Line("0242", c.attack, kTaker, team), Line("0243", c.attack, kTaker, team)}));
        EXPECT_EQ(RestartType, 4);
        EXPECT_EQ(g_cross, 1);
    }
}

TEST_F(SetPieceTest, AFreeKickIntoTheBoxIsTheFreeKickTakersAndLeavesTheCornerTaker) {
    // Two different men, so that the test shows which nomination the kick goes by.
    constexpr int kFreeKickTaker = 7, kCornerTaker = 8;
    const RecordedLines file({{"0156", "<1>"}});
    const ReplaceScope cross(SetPieceCross, &RecordCross);
    // From x 5 the kick goes to the flag at x 49, so the mirrored layout applies.
    Ball(0, 5, 45);
    SimSide(0).Set(PS::FreeKickTaker, kFreeKickTaker);
    SimSide(0).Set(PS::CornerTaker, kCornerTaker);
    RecordedLines::Restart();
    TakeFreeKickIntoBox(0);
    EXPECT_EQ(BallHolder, kFreeKickTaker);
    EXPECT_EQ(At(0, kFreeKickTaker), (Spot{49, 59}));
    EXPECT_EQ(SimSide(0).Get(PS::CornerTaker), kCornerTaker);
    // The kick shares the cross and its layout with the corner but must not count as one.
    EXPECT_EQ(SimSide(0).Get(PS::Corners), 0);
    // Mirrored by 49 - x: the keeper's 25 becomes 24, and the men at 23 and 27 go to 26 and 22.
    // Their distance of 29 gives y 60 - 29 = 31.
    EXPECT_EQ(At(0, SimSide(0).Get(PS::Keeper)), (Spot{24, 0})) << "the keeper on his own goal line";
    EXPECT_EQ(At(0, PredictGetFormationSlot(0, 1)), (Spot{26, 31})) << "two men on the halfway line";
    EXPECT_EQ(At(0, PredictGetFormationSlot(0, 2)), (Spot{22, 31}));
    EXPECT_EQ(RecordedLines::Lines(), (std::vector{Line("0156", 0, kFreeKickTaker, nullptr)}));
    EXPECT_EQ(g_cross, 1);
}

TEST_F(SetPieceTest, ADirectFreeKickFacesAWallAcrossTheLineToTheGoal) {
    struct Case {
        int attack;
        int x, y;
    };
    // Balls left of, right of and level with the middle of the goal, 11 to 14 from the goal line,
    // for both directions of attack.
    const Case cases[] = {{0, 25, 47}, {0, 14, 46}, {0, 38, 48}, {0, 10, 49}, {1, 25, 13}, {1, 33, 11}};
    const RecordedLines file({{"0153", "<1>|<2>"}});
    const ReplaceScope shot(SetPieceShot, &RecordShot);
    for (const Case& c : cases) {
        Fresh();
        const int defend = 1 - c.attack;
        const int dir = AttackDirection(c.attack);
        const int goalY = dir > 0 ? 60 : 0;
        Ball(c.attack, c.x, c.y);
        SimSide(c.attack).Set(PS::DirectFreeKickTaker, kTaker);
        const int eleventh = PredictGetFormationSlot(c.attack, 10);
        Place(c.attack, eleventh, kStays.x, kStays.y);
        RecordedLines::Restart();
        TakeDirectFreeKick(c.attack);
        EXPECT_EQ(At(c.attack, kTaker), (Spot{c.x, c.y}));
        // The wall: places 1-5 in a row, a unit apart, its middle man 5 from the ball on the line to
        // the middle of the goal, the row across that line.
        std::array<Spot, 5> wall{};
        for (int e = 1; e <= 5; ++e) wall[size_t(e - 1)] = At(defend, PredictGetFormationSlot(defend, e));
        for (int k = 1; k < 5; ++k) {
            const Spot a = wall[size_t(k - 1)], b = wall[size_t(k)];
            // The larger of the x and y steps must be exactly 1: a diagonal neighbour is allowed,
            // but a gap or two men on one spot is not.
            EXPECT_EQ(std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)), 1)
                << c.x << " " << c.y << " man " << k;
        }
        const Spot middle = wall[2];
        EXPECT_EQ(GridDistance(middle.x, middle.y, c.x, c.y), 5) << c.x << " " << c.y;
        const double lx = 25 - c.x, ly = goalY - c.y, l = std::hypot(lx, ly);
        // The cross product divided by the length is the middle man's distance from the line
        // between ball and goal. For a ball at (25, 47) it comes down to how far his x is from 25.
        // Up to 1 is allowed because positions are whole numbers.
        EXPECT_LE(std::abs((middle.x - c.x) * ly - (middle.y - c.y) * lx) / l, 1.0) << "on the line";
        const double wx = wall[4].x - wall[0].x, wy = wall[4].y - wall[0].y;
        // This is the cosine of the angle between the row and the line to the goal. At most 0.5
        // means at least 60 degrees, since whole-number places cannot always give a right angle.
        EXPECT_LE(std::abs(wx * lx + wy * ly) / (std::hypot(wx, wy) * l), 0.5) << "across it";
        // Half the middle man's distance from the goal line, rounded down: at y 52 with the goal
        // line at 60 it is 8 / 2 = 4.
        const int cover = std::abs(goalY - middle.y) / 2;
        // Three men at x 20, 25 and 30 cover the space between the wall and the goal.
        for (int e = 6; e <= 8; ++e) {
            EXPECT_EQ(At(defend, PredictGetFormationSlot(defend, e)),
                      Point(c.attack, 20 + 5 * (e - 6), cover))
                << c.x << " " << c.y << " defender " << e;
        }
        // The tenth man guards the side away from the ball: a ball at x 14 puts him at 35, one at
        // 25 or more puts him at 15.
        EXPECT_EQ(At(defend, PredictGetFormationSlot(defend, 9)), Point(c.attack, c.x < 25 ? 35 : 15, 10));
        EXPECT_EQ(At(defend, PredictGetFormationSlot(defend, 10)), Point(c.attack, 25, 29));
        EXPECT_EQ(At(defend, SimSide(defend).Get(PS::Keeper)), Point(c.attack, 25, 1));
        // The mirroring here is 50 - x and starts at x 25, unlike the corner's 49 - x: with the
        // ball at x 25 the man at 23 goes to 27.
        const auto x = [&](int px) { return c.x >= 25 ? 50 - px : px; };
        EXPECT_EQ(At(c.attack, SimSide(c.attack).Get(PS::Keeper)), Point(c.attack, 25, 60));
        EXPECT_EQ(At(c.attack, PredictGetFormationSlot(c.attack, 1)), Point(c.attack, x(23), 29));
        EXPECT_EQ(At(c.attack, PredictGetFormationSlot(c.attack, 3)), Point(c.attack, x(30), 10));
        // One unit further from the goal than the three covering defenders.
        EXPECT_EQ(At(c.attack, PredictGetFormationSlot(c.attack, 5)), Point(c.attack, x(11), cover + 1));
        EXPECT_EQ(At(c.attack, PredictGetFormationSlot(c.attack, 6)), Point(c.attack, x(40), cover + 1));
        EXPECT_EQ(At(c.attack, PredictGetFormationSlot(c.attack, 8)), (Spot{50 - c.x, c.y}))
            << "level with the ball across the pitch";
        EXPECT_EQ(At(c.attack, eleventh), kStays);
        EXPECT_EQ(RecordedLines::Lines(),
                  (std::vector{Line("0153", c.attack, kTaker, SideNameText(c.attack))}));
        EXPECT_EQ(g_shot.kind, 8);
        // The recorder leaves 7 behind, so a 6 here proves that RestartType is written after the
        // shot.
        EXPECT_EQ(RestartType, 6) << "whatever the shot left";
    }
}

// This kick ends in neither a shot nor a cross, so no recorder is needed; the holder is left to
// act next.
TEST_F(SetPieceTest, AShortFreeKickGoesOnInOpenPlay) {
    const RecordedLines file({{"0154", "<1>|<2>"}});
    // Side 0 attacks towards y 60, so y 20 is in its own half, where the possession count must
    // stay at 0.
    Ball(0, 30, 20);
    SimSide(0).Set(PS::FreeKickTaker, kTaker);
    RecordedLines::Restart();
    TakeShortFreeKick(0);
    EXPECT_EQ(BallHolder, kTaker);
    EXPECT_EQ(At(0, kTaker), (Spot{30, 20}));
    EXPECT_EQ(BallX, 30);
    EXPECT_EQ(SimSide(0).Get(PS::Possession), 0) << "in its own half";
    EXPECT_EQ(RestartType, 5);
    EXPECT_EQ(BallState, kHolderActs);
    EXPECT_EQ(MatchFlag2(MF2::MoveStartMark), 1);
    EXPECT_EQ(RecordedLines::Lines(), (std::vector{Line("0154", 0, kTaker, SideNameText(0))}));
}

TEST_F(SetPieceTest, ATakerOffThePitchLeavesItToTheBestLeft) {
    struct Case {
        const char* what;
        // All five kicks take just the side, so one loop can run them through a function pointer.
        void (*take)(int side);
        PS::F taker;
        PP::F skill; // what the best left is picked by
    };
    const Case cases[] = {
        {"penalty", TakePenaltyKick, PS::PenaltyTaker, PP::Shooting},
        {"direct free kick", TakeDirectFreeKick, PS::DirectFreeKickTaker, PP::Deadball},
        {"corner", TakeCornerKick, PS::CornerTaker, PP::Passing},
        {"free kick into the box", TakeFreeKickIntoBox, PS::FreeKickTaker, PP::Passing},
        {"short free kick", TakeShortFreeKick, PS::FreeKickTaker, PP::Passing},
    };
    const RecordedLines file({});
    const ReplaceScope shot(SetPieceShot, &RecordShot);
    const ReplaceScope cross(SetPieceCross, &RecordCross);
    for (const Case& c : cases) {
        Fresh();
        // The short kick is taken in the side's own half, the others 12 from the goal line under
        // attack.
        Ball(0, 20, c.take == TakeShortFreeKick ? 20 : 48);
        SimSide(0).Set(c.taker, kTaker);
        SimPlayer(0, kTaker).Set(PP::Status, kSentOff);
        // Slot 10 is raised to 99 in the skill that decides this kick, so the choice does not rest
        // on the other men's skills.
        SimPlayer(0, 10).Set(c.skill, 99);
        c.take(0);
        EXPECT_EQ(BallHolder, 10) << c.what;
        EXPECT_EQ(SimSide(0).Get(c.taker), kTaker) << c.what << ": the nomination is left as it was";
        // With nobody on the pitch nothing is taken.
        Fresh();
        Ball(0, 20, 48);
        for (int slot = 0; slot < PlayersPerSide; ++slot) SimPlayer(0, slot).Set(PP::Status, kSentOff);
        // Starts from a different state, so that the check below shows the function itself handing
        // the ball back to open play.
        BallState = kFreeKickState;
        c.take(0);
        EXPECT_EQ(BallState, kHolderActs) << c.what;
        // Fresh() left -1 in both recorders, so any shot or cross would show.
        EXPECT_EQ(g_shot.kind, -1) << c.what;
        EXPECT_EQ(g_cross, -1) << c.what;
    }
}

} // namespace
