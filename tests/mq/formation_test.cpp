// The formation shapes built from a tactic, the zones the predicted ball picks and the targets of the
// outfield figures; two standard tactics' shapes and targets against recorded tables.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "database/bitfield.h"
#include "database/tactics.h"
#include "mq/sim/formation.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/receivers.h"
#include "mqtest.h"
#include "support/fatal.h"
#include "support/match3d.h"

namespace {

// Checks the way from a side's tactic to the spots its figures run to: the tactic in WorkTactic
// becomes a set of points per zone, the predicted ball picks zones and weights, and the targets
// are blended from those. Small tactics packed from EntrySpec give results that can be worked out
// by hand, while the last test hashes what two standard tactics produce. The steps hand over
// through MatchState and MatchPlayer, so shapes must be built and zones chosen before
// FormationTargets runs. The smaller target tests write shapes and zones straight into the state,
// which keeps them independent of the earlier steps.
struct EntrySpec {
    int16_t across; // 0 the left touchline as the side attacks
    int16_t depth;  // from the own goal
    int16_t runAcross;
    int16_t runDepth;
    uint8_t feed = kTacticNoFeed;
    uint8_t shoot = 0;
};

// The record's row fields take the across values and its column fields the depths, so a mix-up
// here would turn the whole formation on its side.
void SetEntry(TacticRecord& t, int entry, const EntrySpec& e) {
    uint8_t* at = t.data() + kTacticEntrySize * static_cast<size_t>(entry);
    // The bands repeat the place in steps of three: depth 9 gives band 3, across 7 gives band 2.
    // They are stored beside the exact values, so the two must be written together to agree.
    at[kTacticColumnBand] = static_cast<uint8_t>(e.depth / 3);
    at[kTacticRowBand] = static_cast<uint8_t>(e.across / 3);
    StoreU16(at + kTacticRow, static_cast<uint16_t>(e.across));
    StoreU16(at + kTacticColumn, static_cast<uint16_t>(e.depth));
    StoreU16(at + kTacticRunRow, static_cast<uint16_t>(e.runAcross));
    StoreU16(at + kTacticRunColumn, static_cast<uint16_t>(e.runDepth));
    at[kTacticFeed] = e.feed;
    at[kTacticShootOnSight] = e.shoot;
}

// Entry 1 a central midfielder with no run; entry 2 on the left touchline at his own goal line with a
// run to depth 15; the rest spread out without runs.
TacticRecord TestTactic() {
    TacticRecord t{};
    SetEntry(t, 0, {7, 0, 7, 0});
    SetEntry(t, 1, {7, 9, 7, 9, 2, 1});
    SetEntry(t, 2, {0, 0, 0, 15});
    for (int e = 3; e < kTacticEntries; ++e) {
        // The remainder keeps across within 0 to 14: entry 3 gets 12 and entry 4 gets 1, at depths
        // 6 and 7. Passing the same pair as the run's end is what makes an entry without a run.
        const auto across = static_cast<int16_t>((e * 4) % 15);
        const auto depth = static_cast<int16_t>(3 + e);
        SetEntry(t, e, {across, depth, across, depth});
    }
    return t;
}

class FormationTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        for (int side = 0; side < 2; ++side)
            for (int slot = 0; slot < kSquadFigures; ++slot) {
                const int figure = FigureOf(side, slot);
                // Slots and figures start out matched one to one, so a test that needs a swap
                // changes both directions itself.
                MatchState.SlotFigure[static_cast<size_t>(side)][static_cast<size_t>(slot)] =
                    static_cast<int16_t>(figure);
                MatchPlayer[static_cast<size_t>(figure)].OffPitch = slot < kStartingPlayers ? 0 : 1;
                // FormationTargets gives new targets to figures in this state; one that is busy,
                // such as starting a sprint, keeps its old target.
                MatchPlayer[static_cast<size_t>(figure)].State = kStateRunToFormationSpot;
            }
    }
    // Zones 0 to 29 are the ball's row x 5 + its column; 30 is the centre kick, 31 the keeper's
    // ball, 32 and 33 the corner shapes. Adding 34 gives the zone for the side without the ball.
    // Slot 0 has no point, so slot 1 sits at index 0 and asking for slot 0 would index out of
    // range.
    static const ShapePoint& Shape(int side, int zone, int slot) {
        return MatchState
            .TeamShapes[static_cast<size_t>(side)][static_cast<size_t>(zone)][static_cast<size_t>(slot - 1)];
    }
    // BuildTeamShapes reads its tactic from WorkTactic, so the copy must come first. Only side 0
    // is built, and the tests using this helper look at side 0 alone.
    static void Build(const TacticRecord& tactic) {
        WorkTactic = tactic;
        BuildTeamShapes(0);
    }
};

TEST_F(FormationTest, TheCentreKickShapeKeepsTheSideWithoutTheBallOutOfTheCentreCircle) {
    Build(TestTactic());
    // Board (499, 875 x 0.70 = 612), scaled by 1.26; without the ball the depth stops at 570.
    EXPECT_EQ(Shape(0, 30, 1), (ShapePoint{628, 771}));
    EXPECT_EQ(Shape(0, 34 + 30, 1), (ShapePoint{628, 718}));
    // Out wide the limit does not hold: 125 x 0.98.
    EXPECT_EQ(Shape(0, 34 + 30, 2), (ShapePoint{1217, 153}));
}

// Zones 4, 0 and 2 share row 0 and differ in the ball's column. The expected values keep the two
// integer steps apart, since each one drops its fraction: 966 x 0.8 gives 772, then 772 x 126 /
// 100 gives 972.
TEST_F(FormationTest, TheAcrossValuesAreMirroredSoTheLeftOfTheAttackIsTheFarTouchline) {
    Build(TestTactic());
    // Across 0 becomes 14: board x 14 x 1000 / 15 + 33 = 966; with the ball in column 0 it comes in
    // to 966 x 0.8.
    EXPECT_EQ(Shape(0, 4, 2).x, 966 * 126 / 100);
    EXPECT_EQ(Shape(0, 0, 2).x, 772 * 126 / 100);
    EXPECT_EQ(Shape(0, 2, 1).x, 499 * 126 / 100);
}

// These shapes are the same with and without the ball, so zone 34 + n must equal zone n and the
// centre kick's depth limit plays no part.
TEST_F(FormationTest, CornerAndRestartShapesComeFromTheirTables) {
    Build(TestTactic());
    EXPECT_EQ(Shape(0, 32, 2), (ShapePoint{805 * 126 / 100, 640 * 126 / 100}));
    EXPECT_EQ(Shape(0, 33, 2), Shape(0, 32, 2));
    EXPECT_EQ(Shape(0, 34 + 32, 2), Shape(0, 32, 2));
    EXPECT_EQ(Shape(0, 31, 2), (ShapePoint{966 * 126 / 100, 287 * 126 / 100}));
    EXPECT_EQ(Shape(0, 34 + 31, 2), Shape(0, 31, 2));
}

// Zone 5 x 5 + 4 is row 5, column 4. Entry 2 starts at depth 0, board 125, and its run ends at
// depth 15, board 1375, so the y value tells at once whether the run was made.
TEST_F(FormationTest, AForwardRunIsMadeAsTheBallNearsTheOpponentsGoalInPossession) {
    Build(TestTactic());
    // Ball row 5 with the ball: the run's end (depth band 5, 1375); row 0: his own place, 125 x 0.925.
    EXPECT_EQ(Shape(0, 5 * 5 + 4, 2).y, 1375 * 126 / 100);
    EXPECT_EQ(Shape(0, 0, 2).y, 115 * 126 / 100);
    // Without the ball a forward run is not made.
    EXPECT_LT(Shape(0, 34 + 5 * 5 + 4, 2).y, 1375 * 126 / 100);
    // The along factors averaged with the band below: (1.44 + 0.96) / 2 x 875.
    EXPECT_EQ(Shape(0, 5 * 5 + 2, 1).y, 1050 * 126 / 100);
}

TEST_F(FormationTest, TheInstructionsFollowTheSlotsAndTheFeedGoesToTheManInTheFedSlot) {
    MatchTactics[0] = TestTactic();
    // Slot 2 is filled by figure 12, a substitute.
    MatchState.SlotFigure[0][2] = 12;
    MatchState.SlotFigure[0][12] = 2;
    // The 9s are leftovers that must be overwritten: a bench figure's instructions are cleared,
    // not skipped.
    MatchPlayer[2].Feed = MatchPlayer[2].ShootOnSight = 9;
    ApplyTacticInstructions(0);
    EXPECT_EQ(MatchPlayer[1].Feed, 2) << "the slot, read through the slot figures when passing";
    // The stored feed stays the slot number 2 and is turned into a figure when asked for, so a
    // later substitution in that slot is followed without applying the tactic again.
    EXPECT_EQ(FedFigure(1), 12);
    EXPECT_EQ(MatchPlayer[1].ShootOnSight, 1);
    EXPECT_EQ(MatchPlayer[12].Feed, 0) << "no feed";
    EXPECT_EQ(MatchPlayer[2].Feed, 0) << "a bench slot has no entry";
    EXPECT_EQ(MatchPlayer[2].ShootOnSight, 0);
}

TEST_F(FormationTest, ATacticNoEngineCanPlayEndsTheMatch) {
    TacticRecord bad = TestTactic();
    // Only the exact depth is spoilt; entry 3 keeps the band of its old depth 6, so the refusal
    // has to come from the exact value.
    StoreU16(bad.data() + kTacticEntrySize * 3 + kTacticColumn, 40);
    WorkTactic = bad;
    EXPECT_FATAL(BuildTeamShapes(1), "tactic of side 1: entry 3 stands off the grid");
}

struct ZoneCase {
    const char* what;
    int16_t phase;
    int16_t x2, y2;
    // The weight is the main zone's share for team A. At x 700, columns 256 wide with a centre at
    // 540 give (700 - 540) / 256 = 62 per cent; at y 1300, rows 320 deep with a centre at 1242
    // give 58 / 320 = 18 per cent.
    std::array<int16_t, 5> a; // zone, x2 zone, x weight, y2 zone, y weight
    // Team B has the same weights, but its second zones hold team A's main zone turned round. In
    // the blend, A's row 4, column 2 is B's row 1, column 2, found as column 2 of zone 46 and row
    // 1 of zone 42. Weights and zones must therefore be changed together.
    std::array<int16_t, 5> b;
};

TEST_F(FormationTest, TheZonesFollowThePredictedBallAndThePhase) {
    const ZoneCase cases[] = {
        {"on a band centre the main zone alone", 0, 540, 602, {6, 5, 100, 1, 100}, {63, 62, 100, 58, 100}},
        {"between bands a blend", 0, 700, 1300, {22, 21, 62, 17, 18}, {47, 46, 62, 42, 18}},
        {"beyond the left touchline", 0, 100, 602, {5, 5, 100, 0, 100}, {63, 63, 100, 58, 100}},
        {"beyond the right touchline", 0, 1500, 602, {9, 9, 100, 4, 100}, {59, 59, 100, 54, 100}},
        {"beyond the far goal line", 0, 540, 2100, {26, 25, 100, 26, 100}, {38, 37, 100, 38, 100}},
        {"a corner", 8, 0, 0, {32, 32, 100, 32, 100}, {36, 36, 100, 36, 100}},
        {"a centre kick", 25, 0, 0, {64, 64, 100, 64, 100}, {30, 30, 100, 30, 100}},
        {"the keeper's ball", 12, 0, 0, {65, 65, 100, 65, 100}, {31, 31, 100, 31, 100}},
    };
    for (const ZoneCase& c : cases) {
        MatchState.MatchPhase = c.phase;
        // Team A has possession in every case, yet the centre kick gives it the zone without the
        // ball, 64, as CentreKickSide names team B.
        MatchState.Possession = 0;
        MatchState.CentreKickSide = 1;
        MatchState.BallAheadX2 = c.x2;
        MatchState.BallAheadY2 = c.y2;
        ChooseShapeZones();
        for (int side = 0; side < 2; ++side) {
            const auto s = static_cast<size_t>(side);
            const std::array<int16_t, 5> got = {MatchState.ShapeZone[s], MatchState.ShapeZoneX2[s],
                                                MatchState.ShapeWeightX[s], MatchState.ShapeZoneY2[s],
                                                MatchState.ShapeWeightY[s]};
            EXPECT_EQ(got, side == 0 ? c.a : c.b) << c.what << ", side " << side;
        }
    }
}

// Zone 7 is a marker that must survive. The hold is cleared before the second call, so there the
// phase alone has to stop the choice.
TEST_F(FormationTest, TheZonesStayDuringAHoldAndADirectFreeKick) {
    MatchState.ShapeZone = {7, 7};
    MatchState.BallAheadX2 = 540;
    MatchState.FormationHoldSteps = 3;
    ChooseShapeZones();
    EXPECT_EQ(MatchState.ShapeZone[0], 7);
    MatchState.FormationHoldSteps = 0;
    MatchState.MatchPhase = 18;
    ChooseShapeZones();
    EXPECT_EQ(MatchState.ShapeZone[1], 7);
}

class FormationTargetsTest : public FormationTest {
protected:
    void SetUp() override {
        FormationTest::SetUp();
        for (int side = 0; side < 2; ++side) {
            auto& shapes = MatchState.TeamShapes[static_cast<size_t>(side)];
            // Only slot 1 gets points, so figures 1 and 17 are the ones to check. The three points
            // differ in both x and y, which shows up a blend that takes an axis from the wrong
            // zone.
            shapes[0][0] = {600, 200};
            shapes[1][0] = {400, 100};
            shapes[2][0] = {500, 900};
        }
        for (int side = 0; side < 2; ++side) {
            const auto s = static_cast<size_t>(side);
            MatchState.ShapeZone[s] = 0;
            MatchState.ShapeZoneX2[s] = 1;
            MatchState.ShapeWeightX[s] = 50;
            MatchState.ShapeZoneY2[s] = 2;
            MatchState.ShapeWeightY[s] = 25;
        }
        // A jitter other than zero forces new targets even when the zones have not changed, and
        // the run sets it back to 0.
        MatchState.ShapeJitter = {1, 1};
        // With team B in possession and everybody 1000 from the ball, the step aside near the ball
        // stays out of the other sums.
        MatchState.Possession = 1;
        for (int f = 0; f < kPlayerFigures; ++f) MatchPlayer[static_cast<size_t>(f)].BallDistance = 1000;
    }
};

TEST_F(FormationTargetsTest, TheTargetBlendsTheZonesAndIsTurnedForTheOtherSide) {
    FormationTargets();
    // u = 400 + 200 x 50 / 100, t = 900 + (200 - 900) x 25 / 100.
    EXPECT_EQ(MatchPlayer[1].FormationX, 156 + 500);
    EXPECT_EQ(MatchPlayer[1].FormationY, 122 + 725);
    EXPECT_EQ(MatchPlayer[1].PlayedOutfield, 1);
    // The other side weighs the second zones: t = 900 - 700 x 75 / 100.
    EXPECT_EQ(MatchPlayer[17].FormationX, 1436 - 500);
    EXPECT_EQ(MatchPlayer[17].FormationY, 2042 - 375);
    EXPECT_EQ(MatchState.ShapeJitter[0], 0);
    // The weights used are remembered, so the next run can tell whether anything has changed.
    EXPECT_EQ(MatchState.LastShapeWeightY[1], 25);
}

// Figure 1 is held back by his state and figure 17 by being the throw's receiver. The first run
// also uses up the jitter, which is why the second leaves figure 1 alone although he is free
// again.
TEST_F(FormationTargetsTest, BusyFiguresAndUnchangedZonesKeepTheirTargets) {
    MatchPlayer[1].State = kStateSprintStart;
    MatchPlayer[1].FormationX = 5;
    MatchState.ThrowReceiver = 17;
    MatchPlayer[17].FormationX = 6;
    FormationTargets();
    EXPECT_EQ(MatchPlayer[1].FormationX, 5);
    EXPECT_EQ(MatchPlayer[1].PlayedOutfield, 0);
    EXPECT_EQ(MatchPlayer[17].FormationX, 6);
    MatchPlayer[1].State = kStateRunToFormationSpot;
    FormationTargets();
    EXPECT_EQ(MatchPlayer[1].FormationX, 5) << "team A's zones have not changed since";
    MatchState.ShapeJitter[0] = 44;
    FormationTargets();
    EXPECT_EQ(MatchPlayer[1].FormationX, 656);
}

TEST_F(FormationTargetsTest, AThrowInDrawsTheShapeTowardItsTouchline) {
    // Main and second zone are now the same, so x is 600 whatever the weight and only the
    // throw-in's pull is measured: 420 for team A, 836 - 204 = 632 for team B.
    MatchState.ShapeZoneX2 = {0, 0};
    MatchState.MatchPhase = 6;
    MatchState.ThrowInX = 156;
    FormationTargets();
    EXPECT_EQ(MatchPlayer[1].FormationX, 156 + 420) << "u 600 x 70 / 100";
    // The other side's x 1436 - 600 = 836 moves 30% of the way to the left touchline.
    EXPECT_EQ(MatchPlayer[17].FormationX, 836 - (836 - 156) * 30 / 100);
}

// Both figures are equally near the ball, but only team B's moves, by 50; team A's keeps the plain
// blend.
TEST_F(FormationTargetsTest, TeamBMovesAsideNearTheBallWhenTeamAHasIt) {
    MatchState.Possession = 0;
    MatchPlayer[kBallFigure].X = 300;
    MatchPlayer[17].BallDistance = 100;
    MatchPlayer[1].BallDistance = 100;
    FormationTargets();
    EXPECT_EQ(MatchPlayer[17].FormationX, 1436 - 500 + 50);
    EXPECT_EQ(MatchPlayer[1].FormationX, 156 + 500);
}

// FNV-1a over 16-bit values.
uint64_t Hash(uint64_t h, int16_t v) {
    // The low byte goes in first by shifting, so the hash does not depend on the machine's byte
    // order, and the unsigned cast gives negative coordinates a fixed bit pattern. The product
    // wraps at 64 bits by design.
    for (int b = 0; b < 2; ++b) {
        h ^= static_cast<uint8_t>(static_cast<uint16_t>(v) >> (8 * b));
        h *= 1099511628211ull;
    }
    return h;
}

// FormationTest's set-up does not run here, so the test sets the figures' states and ball
// distances itself.
class FormationGoldenTest : public Match3DTest {};

TEST_F(FormationGoldenTest, TwoStandardTacticsGiveTheRecordedShapesAndTargets) {
    struct Golden {
        int16_t tactic[2]; // team A's, team B's
        uint64_t shapes;
        uint64_t targets;
    };
    // 4-4-2 and 3-5-2 of the default tactics file, each side playing one and then the other, so that
    // a side given the other's shapes or targets shows.
    const Golden golden[] = {{{0, 24}, 12190697511562990518ull, 4196202344472853529ull},
                             {{24, 0}, 11181864206872775446ull, 14464244293482881145ull}};
    for (const Golden& g : golden) {
        // One tactic builds alike for both sides.
        GetComputerTactics(MatchTactics[0], g.tactic[0]);
        // Both sides first play the same tactic, to show that building does not depend on the
        // side. Team B then gets its own and must be built again, or the hashes would cover team
        // A's shapes twice.
        MatchTactics[1] = MatchTactics[0];
        for (int16_t side = 0; side < 2; ++side) {
            WorkTactic = MatchTactics[static_cast<size_t>(side)];
            BuildTeamShapes(side);
        }
        EXPECT_EQ(MatchState.TeamShapes[0], MatchState.TeamShapes[1]);
        GetComputerTactics(MatchTactics[1], g.tactic[1]);
        WorkTactic = MatchTactics[1];
        BuildTeamShapes(1);
        EXPECT_NE(MatchState.TeamShapes[0], MatchState.TeamShapes[1]);
        // The standard FNV-1a starting value. The hash depends on order, so changing the order of
        // these loops changes the recorded numbers even if every point stays the same.
        uint64_t shapes = 14695981039346656037ull;
        for (const auto& side : MatchState.TeamShapes)
            for (const auto& zone : side)
                for (const ShapePoint& p : zone) shapes = Hash(Hash(shapes, p.x), p.y);
        uint64_t targets = 14695981039346656037ull;
        for (uint8_t opening = 0; opening < 2; ++opening)
            for (uint8_t possession = 0; possession < 2; ++possession)
                for (int16_t x = 100; x <= 1500; x += 175)
                    for (int16_t y = 100; y <= 2100; y += 250) {
                        MatchState.OpeningSide = opening;
                        MatchState.Possession = possession;
                        MatchState.MatchPhase = 0;
                        MatchState.BallAheadX2 = x;
                        MatchState.BallAheadY2 = y;
                        for (int f = 0; f < kPlayerFigures; ++f) {
                            MatchPlayer[static_cast<size_t>(f)].State = kStateRunToFormationSpot;
                            MatchPlayer[static_cast<size_t>(f)].BallDistance = 1000;
                        }
                        ChooseShapeZones();
                        // Set on each pass because FormationTargets clears it; without it,
                        // neighbouring positions with equal zones and weights could keep the
                        // previous targets.
                        MatchState.ShapeJitter = {-1, -1};
                        FormationTargets();
                        // Starts at 1 because the goalkeepers in slot 0 have no point in the
                        // shapes.
                        for (int f = 1; f < kStartingPlayers; ++f)
                            for (int side = 0; side < 2; ++side) {
                                const MatchPlayerRecord& p =
                                    MatchPlayer[static_cast<size_t>(FigureOf(side, f))];
                                targets = Hash(Hash(targets, p.FormationX), p.FormationY);
                            }
                    }
        EXPECT_EQ(shapes, g.shapes) << "tactics " << g.tactic[0] << ", " << g.tactic[1];
        EXPECT_EQ(targets, g.targets) << "tactics " << g.tactic[0] << ", " << g.tactic[1];
    }
}

} // namespace
