// The computer manager's choice of substitutions, the marking of attackers and the offside return, on
// a bare match state.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "mq/sim/marking.h"
#include "mq/sim/matchresult.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mqtest.h"
#include "platform/random.h"

namespace {

// Puts a full squad of each side into the shared match state, so a test need only change the few
// fields its rule turns on. The arrays are global, so a test calls the code directly and then
// reads back MatchState and MatchPlayer. Side 0 has figures 0 to 15 and side 1 has 16 to 31, which
// is why the tests can write Fig(20) for team B's index 4.
class MarkingTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        // Drops every scripted draw, so that a test starts with none and ScriptedDrawsLeft counts
        // only those it adds itself.
        ScriptGameRandom({});
        for (int side = 0; side < 2; ++side)
            for (int index = 0; index < kSquadFigures; ++index) {
                // Slot and figure start out equal on both sides. A test that swaps entries can
                // therefore name figures and slots by the same small numbers.
                const auto figure = static_cast<int16_t>(FigureOf(side, index));
                MatchState.TeamSlots[static_cast<size_t>(side)][static_cast<size_t>(index)] = figure;
                MatchState.SlotFigure[static_cast<size_t>(side)][static_cast<size_t>(index)] = figure;
                MatchPlayerRecord& f = Fig(figure);
                const bool starter = index < kStartingPlayers;
                // The three fields have to agree. A starter is on the pitch, off the bench and has
                // played; a reserve is the reverse. Played 0 together with OnBench 1 is what keeps
                // a man on offer to PickSubstitute.
                f.OffPitch = starter ? 0 : 1;
                f.OnBench = starter ? 0 : 1;
                f.Played = starter ? 50 : 0;
                f.State = kStateStand;
                // Position 0 is kept for the keeper and the others run through 1 to 12: index 5
                // gets 6, index 11 gets 12, and index 12 wraps round to 1. Tests that depend on a
                // position set it themselves.
                f.Position = static_cast<uint8_t>(index == 0 ? 0 : index % 12 + 1);
            }
        // The opening side attacks the goal at larger Y, so with 0 here team A plays towards
        // GoalLineBottomY and team B towards GoalLineTopY. Every "behind the ball" sum below
        // depends on this.
        MatchState.OpeningSide = 0;
    }
    void TearDown() override {
        ScriptGameRandom({});
        MatchStateTest::TearDown();
    }
    static MatchPlayerRecord& Fig(int figure) { return MatchPlayer[static_cast<size_t>(figure)]; }
    // With all four skills equal their sum is 4 x all, so the score of a substitute is easy to
    // work out by hand: 50 gives 200, times the affinity of the two positions.
    static void Skills(int figure, uint8_t all, uint8_t position) {
        MatchPlayerRecord& f = Fig(figure);
        f.Shooting = f.Pace = f.Passing = f.Tackling = all;
        f.Position = position;
    }
    // The formation spot is set along with the position because the marking measures from a mix of
    // both, three parts position to one part formation spot. With the two equal the mix is the
    // place itself: (3 x 735 + 735) / 4 = 735. It also gives a known target to compare with
    // afterwards.
    static void Place(int figure, int16_t x, int16_t y) {
        MatchPlayerRecord& f = Fig(figure);
        f.X = f.FormationX = x;
        f.Y = f.FormationY = y;
    }
    // The point goal-side of the attacker on his line to the middle of the goal he attacks.
    static std::pair<int, int> MarkPoint(int attacker) {
        // Depends on the attacker's present X and Y and on AttackingSide and OpeningSide, so these
        // must be set before the call. It also overwrites VecSin and VecCos in the match state.
        const PitchGeometryRecord& g = PitchGeometry;
        const MatchPlayerRecord& a = Fig(attacker);
        const int16_t goal =
            MatchState.AttackingSide == MatchState.OpeningSide ? g.GoalLineBottomY : g.GoalLineTopY;
        // The distance from the attacker is 48 plus one for each 32 units to the goal line: 800
        // away gives 25 + 48 = 73. A marker thus stands closer to his man the nearer the man is to
        // goal. The division drops the remainder, so the sum must be kept in this form for the
        // points to match exactly.
        PolarToXY(DirectionTo(a.X, a.Y, g.CentreX, goal), std::abs(goal - a.Y) / 32 + 48, 256);
        // VecCos counts towards smaller Y, hence the minus sign.
        return {a.X + MatchState.VecSin, a.Y - MatchState.VecCos};
    }
    // Marking moves a defender's formation spot, not the man himself, so this is where its result
    // shows. The comparison is exact, with no tolerance for rounding.
    static bool OnPoint(int defender, std::pair<int, int> point) {
        return Fig(defender).FormationX == point.first && Fig(defender).FormationY == point.second;
    }
    // Team A attacks the goal at larger Y with the ball at Y 1500; of its outfield players only 5 and 6
    // are on the pitch, 5 at (700, 1600), 6 at (760, 1600). Team B's players stand at (0, 0), out of
    // anybody's reach.
    static void TwoAttackers() {
        MatchState.MatchPhase = 0;
        MatchState.Possession = 0;
        MatchState.AttackingSide = 0;
        // Without a chaser the set-piece rule that leaves the chaser unmarked cannot touch figures
        // 5 and 6 unless a test names one of them.
        MatchState.Chaser = {kNoChaser, kNoChaser};
        MatchPlayer[kBallFigure].Y = 1500;
        // Starts at 1, so the keeper stays on the pitch; the marking passes over slot 0 in any
        // case. The reserves are off the pitch already from SetUp.
        for (int index = 1; index < kStartingPlayers; ++index) Fig(index).OffPitch = 1;
        Fig(5).OffPitch = 0;
        Fig(6).OffPitch = 0;
        Place(5, 700, 1600);
        Place(6, 760, 1600);
    }
};

// The score is the sum of the four skills times the affinity between the two positions. Here that
// is 2600 for 11 and 13, 2400 for 14, 396 for 15 and 320 for 12, so a fitting position outweighs
// much higher skills. With 13 gone, 11 still beats 14.
TEST_F(MarkingTest, TheSubstituteIsTheBestFitOnTheBenchAndTheLastOfEquals) {
    Fig(5).Position = 1; // a defender comes off
    Skills(11, 50, 1);   // 200 x 13
    Skills(12, 80, 12);  // 320 x 1
    Skills(13, 50, 1);   // 200 x 13, later: wins the tie
    Skills(14, 60, 3);   // 240 x 10
    Skills(15, 99, 0);   // 396 x 1
    EXPECT_EQ(mq::PickSubstitute(0, 5), 13);
    Fig(13).Played = 50; // has played: no longer on offer
    EXPECT_EQ(mq::PickSubstitute(0, 5), 11);
    for (int figure = 11; figure < 16; ++figure) Fig(figure).OnBench = 0;
    EXPECT_EQ(mq::PickSubstitute(0, 5), -1);
}

// If another position scored as high as the man's own, a like-for-like reserve could lose to a
// stranger of equal skill. The two single entries pin values away from the diagonal, which the
// loop does not fix.
TEST_F(MarkingTest, TheAffinityTableFavoursTheSamePosition) {
    for (size_t p = 0; p < PositionAffinity.size(); ++p)
        for (size_t c = 0; c < PositionAffinity.size(); ++c)
            if (c != p) {
                EXPECT_LT(PositionAffinity[p][c], PositionAffinity[p][p]) << p << " " << c;
            }
    EXPECT_EQ(PositionAffinity[8][12], 4);
    EXPECT_EQ(PositionAffinity[4][7], 9);
}

// In either half, and with a weak player whose draw would take him off: the injured player, and no draw.
TEST_F(MarkingTest, AnInjuredPlayerIsAlwaysTheRequestButAFullSideIsNeverChanged) {
    Fig(20).Injury = 3;
    Fig(23).Stats.PassesMade = 10; // the weakest of team B
    for (uint8_t period : {uint8_t{0}, uint8_t{1}}) {
        MatchState.Period = period;
        // The draw is one that would pick figure 23 if it were read. Finding it still in the
        // script shows that the injury settles the matter before chance is asked.
        ScriptGameRandom(std::vector<int>{230}); // 10 x 23: the weak player's draw, never made
        ChooseSubstitution(1);
        EXPECT_EQ(MatchState.SubRequest[1], 20) << "period " << int{period};
        EXPECT_EQ(MatchState.ChangeRequest[1], 1);
        EXPECT_EQ(ScriptedDrawsLeft(), 1) << "period " << int{period};
    }
    // Figure 20 is still injured here and the period is still 1, so only the three changes made,
    // or the open window, can hold the request back. SubRequest holds 20 from the loop above, so
    // the -1 also shows that each call clears the old choice.
    for (auto [made, window] : {std::pair{3, 0}, std::pair{0, 1}}) {
        MatchState.ChangeRequest = {0, 0};
        MatchState.SubstitutionsMade[1] = static_cast<int16_t>(made);
        MatchState.ChangesWindow[1] = static_cast<uint8_t>(window);
        ScriptGameRandom(std::vector<int>{230});
        ChooseSubstitution(1);
        EXPECT_EQ(MatchState.SubRequest[1], -1);
        EXPECT_EQ(MatchState.ChangeRequest[1], 0);
        EXPECT_EQ(ScriptedDrawsLeft(), 1);
    }
}

TEST_F(MarkingTest, ATiredPlayerGoesOffOnlyFromTheSecondHalf) {
    Fig(4).Fatigue = 30;
    Fig(6).Fatigue = 30;
    Fig(7).Fatigue = 25;
    MatchState.Period = 0;
    // A draw is put in the script only to see whether it is taken. It must still be there after
    // the call, since the first half ends the choice before the weak player's draw.
    ScriptGameRandom(std::vector<int>{0});
    ChooseSubstitution(0);
    EXPECT_EQ(MatchState.SubRequest[0], -1);
    EXPECT_EQ(ScriptedDrawsLeft(), 1) << "no weak player's draw in the first half";
    MatchState.Period = 1;
    // 1 is not ten times any figure number, so this draw cannot send a weak player off and the
    // choice of figure 4 must come from his fatigue.
    ScriptGameRandom(std::vector<int>{1});
    ChooseSubstitution(0);
    EXPECT_EQ(MatchState.SubRequest[0], 4) << "the first of equals";
    // Choosing a man also writes his match rating into Played, which SetUp had left at 50.
    EXPECT_EQ(Fig(4).Played, Football_GetMatchRating(0, 4));
}

// Only from the second half on, only while fewer than two changes are made, and only when the draw
// % 10000 is ten times his figure number.
TEST_F(MarkingTest, AWeakPlayerGoesOffOnOneDrawInTenThousand) {
    Fig(7).Stats.PassesMade = 10; // ten passes astray: the lowest rating
    struct Case {
        uint8_t period;
        int16_t made;
        int draw;
        // How many scripted draws remain: 1 means the draw was never asked for, 0 that it was used
        // up, whatever came of it.
        int drawsLeft;
        int8_t request;
    };
    // Figure 7 needs a remainder of exactly 70, so 10070 and 20070 take him off while 69 and 71 do
    // not. The case with two changes made still uses up its draw but yields no request, unlike the
    // first-half case, where the draw is left alone. Keeping that difference matters, because a
    // draw more or less shifts all later ones.
    for (const Case& c :
         {Case{0, 0, 70, 1, -1}, Case{1, 0, 70, 0, 7}, Case{1, 0, 10070, 0, 7}, Case{1, 0, 71, 0, -1},
          Case{1, 0, 69, 0, -1}, Case{1, 2, 70, 0, -1}, Case{1, 1, 20070, 0, 7}}) {
        MatchState.Period = c.period;
        MatchState.SubstitutionsMade[0] = c.made;
        ScriptGameRandom(std::vector<int>{c.draw});
        ChooseSubstitution(0);
        EXPECT_EQ(MatchState.SubRequest[0], c.request)
            << "period " << int{c.period} << " made " << c.made << " draw " << c.draw;
        EXPECT_EQ(ScriptedDrawsLeft(), c.drawsLeft) << "period " << int{c.period} << " draw " << c.draw;
        ScriptGameRandom({});
    }
}

TEST_F(MarkingTest, TheComputersChangeBringsTheSubstituteOnInThePlaceOfTheManGoingOff) {
    Fig(5).Position = 1;
    Skills(13, 50, 1);
    MatchPlayerRecord& out = Fig(5);
    out.State = kStateRunToFormationSpot;
    out.X = 300;
    out.Y = 400;
    // X16 and Y16 hold the same place as X and Y, multiplied by kFixedOne. Both forms are set to
    // agree, and both are checked on the man coming on, since he must take over the fine position
    // as well as the whole one.
    out.X16 = 300 * kFixedOne;
    out.Y16 = 400 * kFixedOne;
    out.FormationX = 320;
    out.FormationY = 450;
    MatchState.SubRequest[0] = 5;
    MatchState.ChangeRequest[0] = 1;
    MakeAISubstitution(0);
    const MatchPlayerRecord& in = Fig(13);
    EXPECT_EQ(Reports.infoBars, std::vector<int16_t>{INFOBAR_SUBSTITUTION});
    EXPECT_EQ(MatchState.SubstitutionsMade[0], 1);
    EXPECT_EQ(MatchState.ChangeRequest[0], 0);
    EXPECT_EQ(MatchState.ChangesWindow[0], 0);
    // The two men trade entries, so the slot in the team now leads to 13 and the bench slot to 5.
    // No figure is lost or listed twice.
    EXPECT_EQ(MatchState.SlotFigure[0][5], 13);
    EXPECT_EQ(MatchState.SlotFigure[0][13], 5);
    EXPECT_EQ(out.OffPitch, 1);
    EXPECT_EQ(out.TakenOff, 1);
    EXPECT_EQ(in.OffPitch, 0);
    EXPECT_EQ(in.OnBench, 0);
    // He had 0 on the bench. Once this is no longer 0 PickSubstitute passes over him, as it does
    // anyone who has played.
    EXPECT_EQ(in.Played, 50);
    EXPECT_EQ(in.State, kStateRunToFormationSpot) << "he takes over the state of the man going off";
    EXPECT_EQ(in.X, 300);
    EXPECT_EQ(in.Y16, 400 * kFixedOne);
    EXPECT_EQ(in.FormationX, 320);
    EXPECT_EQ(in.FormationY, 450);
}

// Three substitutions made or a changes menu opened at a stoppage: no change; an empty bench: no change,
// but the window is left at 0.
TEST_F(MarkingTest, TheComputerChangesNothingWhenItMayNotOrHasNobody) {
    struct Case {
        int16_t made;
        uint8_t window;
        bool bench;
        uint8_t windowAfter;
    };
    for (const Case& c : {Case{3, 0, true, 0}, Case{0, 1, true, 1}, Case{0, 0, false, 0}}) {
        // Each case sets up and tears down for itself so that nothing carries over from the one
        // before. GoogleTest also calls both around the whole test, so the pair has to stand being
        // run repeatedly.
        SetUp();
        if (!c.bench)
            for (int figure = 11; figure < kSquadFigures; ++figure) Fig(figure).OnBench = 0;
        MatchState.SubRequest[0] = 5;
        MatchState.SubstitutionsMade[0] = c.made;
        MatchState.ChangesWindow[0] = c.window;
        // A copy of both sides' slots, taken before the call, so that one comparison shows no man
        // was moved anywhere.
        const auto slots = MatchState.SlotFigure;
        MakeAISubstitution(0);
        EXPECT_TRUE(Reports.infoBars.empty());
        EXPECT_EQ(MatchState.SubstitutionsMade[0], c.made);
        EXPECT_EQ(MatchState.ChangesWindow[0], c.windowAfter);
        EXPECT_EQ(MatchState.SlotFigure, slots);
        EXPECT_EQ(Fig(5).OffPitch, 0);
        TearDown();
    }
}

TEST_F(MarkingTest, TheMarkingSideFollowsPossessionAfterADelayAndStartsEachMatchAgain) {
    MatchState.MatchPhase = 2; // no marking scan, only the side
    MatchState.Possession = 1;
    MatchPlayer[kBallFigure].Y = 1500; // team B in its own half
    // The side in possession is still in its own half, so the change waits: 49 updates leave team
    // A attacking and the 50th turns it over. Stopping one short tests the exact length of the
    // delay.
    for (int step = 0; step < 49; ++step) MarkingUpdate();
    EXPECT_EQ(MatchState.AttackingSide, 0);
    MarkingUpdate();
    EXPECT_EQ(MatchState.AttackingSide, 1);
    MatchState.Possession = 0;
    MatchPlayer[kBallFigure].Y = 1500; // team A in the opponents' half: at once
    MarkingUpdate();
    EXPECT_EQ(MatchState.AttackingSide, 0);
    MatchState.AttackingSide = 1;
    // A count left part way would make the first turnover of the next match come early, so the
    // reset has to clear it together with the side.
    MatchState.AttackingSideCount = 7;
    ResetMatchStatics();
    EXPECT_EQ(MatchState.AttackingSide, 0);
    EXPECT_EQ(MatchState.AttackingSideCount, 0);
}

// Checks rules that must hold for whatever positions come up, without predicting who marks whom:
// the keeper stays put, an unmarked defender's target is untouched, and a moved target lies
// exactly on some attacker's point.
TEST_F(MarkingTest, OverRandomPositionsEachMarkerHasOneAttackerAndNoKeeperMarks) {
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        // A fixed seed makes each run the same, so a round number in a failure can be reproduced.
        // The result comes from the upper 16 bits, since the low bits of such a generator repeat
        // quickly; n must therefore be from 1 to 65536. The arithmetic is unsigned, where wrapping
        // is well defined.
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
    };
    const PitchGeometryRecord& g = PitchGeometry;
    for (int round = 0; round < 200; ++round) {
        MatchState.Possession = static_cast<uint8_t>(round & 1);
        // With the attacking side already equal to possession no turnover is pending, so the
        // update does not change sides in the middle of a round.
        MatchState.AttackingSide = MatchState.Possession;
        MatchState.MatchPhase = 0;
        MatchPlayer[kBallFigure].Y = static_cast<int16_t>(g.GoalLineTopY + next(g.PitchLength));
        std::array<int16_t, kPlayerFigures> beforeX{};
        std::array<int16_t, kPlayerFigures> beforeY{};
        for (int figure = 0; figure < kPlayerFigures; ++figure) {
            MatchPlayerRecord& f = Fig(figure);
            f.X = static_cast<int16_t>(g.TouchLineLeftX + next(g.PitchWidth));
            f.Y = static_cast<int16_t>(g.GoalLineTopY + next(g.PitchLength));
            f.FormationX = static_cast<int16_t>(g.TouchLineLeftX + next(g.PitchWidth));
            f.FormationY = static_cast<int16_t>(g.GoalLineTopY + next(g.PitchLength));
            f.Tackling = static_cast<uint8_t>(next(100));
            f.State = next(8) == 0 ? kStateOpenPlay : kStateStand;
            // The targets are saved because the update overwrites them, and a defender without a
            // man must keep his.
            beforeX[static_cast<size_t>(figure)] = f.FormationX;
            beforeY[static_cast<size_t>(figure)] = f.FormationY;
        }
        MarkingUpdate();
        const int attacking = MatchState.AttackingSide;
        const int16_t goal = attacking == MatchState.OpeningSide ? g.GoalLineBottomY : g.GoalLineTopY;
        // Every marking point of the attackers, as the marking computes it.
        std::vector<std::pair<int, int>> points;
        // Reserves are included, which only makes the list longer than needed. The test asks
        // whether a target is on some attacker's point, so duplicates or extra points do no harm.
        for (int index = 1; index < kSquadFigures; ++index) {
            const MatchPlayerRecord& a = Fig(FigureOf(attacking, index));
            PolarToXY(DirectionTo(a.X, a.Y, g.CentreX, goal), std::abs(goal - a.Y) / 32 + 48, 256);
            points.emplace_back(a.X + MatchState.VecSin, a.Y - MatchState.VecCos);
        }
        for (int index = 0; index < kSquadFigures; ++index) {
            const int d = FigureOf(attacking ^ 1, index);
            const MatchPlayerRecord& f = Fig(d);
            const bool moved = MatchState.MarkerTaken[static_cast<size_t>(d)] != 0;
            if (index == 0) {
                EXPECT_FALSE(moved) << "round " << round;
            }
            if (!moved) {
                EXPECT_EQ(f.FormationX, beforeX[static_cast<size_t>(d)]);
                EXPECT_EQ(f.FormationY, beforeY[static_cast<size_t>(d)]);
                continue;
            }
            EXPECT_NE(f.State, kStateOpenPlay);
            int matches = 0;
            for (const auto& [x, y] : points)
                if (x == f.FormationX && y == f.FormationY) ++matches;
            EXPECT_GE(matches, 1) << "round " << round << " defender " << d;
        }
        int markers = 0;
        for (uint8_t taken : MatchState.MarkerTaken) markers += taken;
        int marked = 0;
        for (int index = 1; index < kSquadFigures; ++index) {
            const MatchPlayerRecord& a = Fig(FigureOf(attacking, index));
            // How far the attacker is on the wrong side of the ball, seen in his direction of
            // play; it is negative when he is ahead of it. For the side attacking larger Y, with
            // the ball at 1500, a man at 1299 is 201 behind and does not count.
            const int behind = attacking == MatchState.OpeningSide ? MatchPlayer[kBallFigure].Y - a.Y
                                                                   : a.Y - MatchPlayer[kBallFigure].Y;
            if (OnPitch(FigureOf(attacking, index)) && a.State != kStateOpenPlay && behind <= 200) ++marked;
        }
        // An upper bound and not an equality, since an attacker with no free defender in range
        // stays without a marker.
        EXPECT_LE(markers, marked) << "no defender takes two attackers";
    }
}

// Over random positions, phases, states and chasers the markers are those of a greedy scan restated
// here: attackers in slot order, each the nearest defender still free. So no defender is given two
// attackers (a defender taken again would leave the point of his first attacker without a marker).
TEST_F(MarkingTest, OverRandomSetPiecesTooEachDefenderMarksOneAttackerTheGreedyScansChoice) {
    uint32_t seed = 2024;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
    };
    const PitchGeometryRecord& g = PitchGeometry;
    // Open play is listed twice, so about a third of the rounds test the range limit, which
    // applies only there. The other phases take defenders at any distance.
    constexpr std::array<int16_t, 6> kPhases = {0, 0, 6, 8, 17, 18};
    constexpr std::array<int16_t, 6> kStates = {kStateStand, kStateStand,         kStateOpenPlay,
                                                kStateWall,  kStateRunAccelerate, kStateSprintStart};
    int twice = 0; // rounds in which some defender was the nearest free one to two attackers
    for (int round = 0; round < 300; ++round) {
        MatchState.Possession = static_cast<uint8_t>(next(2));
        MatchState.AttackingSide = MatchState.Possession;
        MatchState.OpeningSide = static_cast<uint8_t>(next(2));
        MatchState.MatchPhase = kPhases[static_cast<size_t>(next(6))];
        const int attacking = MatchState.AttackingSide;
        const int defending = attacking ^ 1;
        MatchState.Chaser[static_cast<size_t>(attacking)] =
            static_cast<int16_t>(FigureOf(attacking, next(16)));
        MatchPlayer[kBallFigure].Y = static_cast<int16_t>(g.GoalLineTopY + next(g.PitchLength));
        // Bunched in a third of the pitch, so that defenders are often nearest to more than one point.
        const int top = g.GoalLineTopY + next(2 * g.PitchLength / 3);
        for (int figure = 0; figure < kPlayerFigures; ++figure) {
            MatchPlayerRecord& f = Fig(figure);
            f.X = static_cast<int16_t>(g.TouchLineLeftX + next(g.PitchWidth));
            f.Y = static_cast<int16_t>(top + next(g.PitchLength / 3));
            f.FormationX = static_cast<int16_t>(g.TouchLineLeftX + next(g.PitchWidth));
            f.FormationY = static_cast<int16_t>(top + next(g.PitchLength / 3));
            f.Tackling = static_cast<uint8_t>(next(100));
            f.State = kStates[static_cast<size_t>(next(6))];
            f.BallDistance = static_cast<int16_t>(next(500));
        }
        // A full copy, because MarkingUpdate moves the formation spots that the distances are
        // measured from. The expected choice has to be worked out from the state before the call.
        const auto before = MatchPlayer;

        // The greedy scan.
        const int16_t phase = MatchState.MatchPhase;
        // Indexed by defender, giving the attacker he marks or -1 while he is free. One entry per
        // defender is what rules out his having two men.
        std::array<int, kPlayerFigures> marks{};
        marks.fill(-1);
        std::array<std::pair<int, int>, kPlayerFigures> points{};
        for (int slot = 0; slot < kSquadFigures; ++slot) {
            const int a = MatchState.TeamSlots[static_cast<size_t>(attacking)][static_cast<size_t>(slot)];
            const MatchPlayerRecord& af = before[static_cast<size_t>(a)];
            if (slot == 0 || af.OffPitch != 0 || af.State == kStateOpenPlay) continue;
            // These rules hold only at set pieces. In open play the chaser and men in states above
            // 15 are marked like the rest.
            if (phase != 0 && (a == MatchState.Chaser[static_cast<size_t>(attacking)] || af.State > 15))
                continue;
            if (phase == 8 && af.BallDistance < 320) continue;
            if ((phase == 17 || phase == 18) && af.BallDistance < 160) continue;
            const auto point = MarkPoint(a);
            points[static_cast<size_t>(a)] = point;
            const int ballY = MatchPlayer[kBallFigure].Y;
            if ((attacking == MatchState.OpeningSide ? ballY - af.Y : af.Y - ballY) > 200) continue;
            // Acts as the limit too: a defender 10000 or more away is never chosen, even at a set
            // piece. The comparisons are strict, so of equally near defenders the one with the
            // lowest index is kept.
            int best = 10000;
            int chosen = -1;
            int nearestAny = -1;
            int nearestAnyDist = 10000;
            for (int index = 1; index < kSquadFigures; ++index) {
                const int d = FigureOf(defending, index);
                const MatchPlayerRecord& df = before[static_cast<size_t>(d)];
                if (df.OffPitch != 0 || df.State == kStateOpenPlay || df.State == kStateWall) continue;
                // The defender is measured from a point a quarter of the way from where he is to
                // his formation spot. At X 400 with the spot at 800 that is (1200 + 800) / 4 =
                // 500.
                const int dist = DirectedDistance(point.first, point.second, (3 * df.X + df.FormationX) / 4,
                                                  (3 * df.Y + df.FormationY) / 4);
                // Better tacklers reach further: Tackling 50 gives 270, so a point at 269 is in
                // range and one at 270 is not.
                const bool inRange = dist < 3 * df.Tackling + 120 || phase != 0;
                // Noted before the check for taken defenders, so it finds the nearest man whether
                // or not he is free. It only feeds the count of contested rounds and has no part
                // in the choice.
                if (inRange && dist < nearestAnyDist) {
                    nearestAnyDist = dist;
                    nearestAny = d;
                }
                if (marks[static_cast<size_t>(d)] >= 0) continue;
                if (dist < best && inRange) {
                    best = dist;
                    chosen = d;
                }
            }
            if (nearestAny >= 0 && marks[static_cast<size_t>(nearestAny)] >= 0) ++twice;
            if (chosen >= 0) marks[static_cast<size_t>(chosen)] = a;
        }

        MarkingUpdate();
        std::array<int, kPlayerFigures> markers{}; // of each attacker
        // Starts at index 0 on purpose: the keeper has no entry in the scan, so he is checked as a
        // man whose target must not move.
        for (int index = 0; index < kSquadFigures; ++index) {
            const int d = FigureOf(defending, index);
            const MatchPlayerRecord& f = Fig(d);
            const int a = marks[static_cast<size_t>(d)];
            EXPECT_EQ(MatchState.MarkerTaken[static_cast<size_t>(d)], a >= 0 ? 1 : 0)
                << "round " << round << " defender " << d;
            if (a < 0) {
                EXPECT_EQ(f.FormationX, before[static_cast<size_t>(d)].FormationX) << "round " << round;
                EXPECT_EQ(f.FormationY, before[static_cast<size_t>(d)].FormationY) << "round " << round;
                continue;
            }
            EXPECT_TRUE(OnPoint(d, points[static_cast<size_t>(a)]))
                << "round " << round << " defender " << d << " attacker " << a;
            ++markers[static_cast<size_t>(a)];
        }
        for (int count : markers) EXPECT_LE(count, 1) << "round " << round;
    }
    // Guards the test itself. If the positions seldom made two attackers want the same defender,
    // the rule about taken men would pass without being tried.
    EXPECT_GT(twice, 30) << "the rounds try the taken defender often";
}

// Defender 20 is the nearest to both attackers' points: the first attacker in slot order takes him, the
// second the next-nearest defender.
TEST_F(MarkingTest, ADefenderNearestTwoAttackersMarksOnlyTheFirstInSlotOrder) {
    for (bool sixFirst : {false, true}) {
        SetUp();
        TwoAttackers();
        // Only the scan order changes; both men keep their places and so their points. If 20 now
        // goes to attacker 6, the order decided it and not the distance.
        if (sixFirst) std::swap(MatchState.TeamSlots[0][5], MatchState.TeamSlots[0][6]);
        const auto m5 = MarkPoint(5);
        const auto m6 = MarkPoint(6);
        Place(20, 735, 1662);
        Place(21, 790, 1690);
        Fig(20).Tackling = Fig(21).Tackling = 50;
        const int first = sixFirst ? 6 : 5;
        const int second = sixFirst ? 5 : 6;
        const auto firstPoint = sixFirst ? m6 : m5;
        const auto secondPoint = sixFirst ? m5 : m6;
        // Checks the layout before the result. If the pitch geometry changed and 20 were no longer
        // nearer to both points, the test would stop here instead of failing for a misleading
        // reason.
        for (const auto& [x, y] : {m5, m6})
            ASSERT_LT(DirectedDistance(x, y, 735, 1662), DirectedDistance(x, y, 790, 1690))
                << "20 is the nearer to both";
        MarkingUpdate();
        EXPECT_TRUE(OnPoint(20, firstPoint)) << "attacker " << first;
        EXPECT_TRUE(OnPoint(21, secondPoint)) << "attacker " << second;
        EXPECT_EQ(MatchState.MarkerTaken[20], 1);
        EXPECT_EQ(MatchState.MarkerTaken[21], 1);
        TearDown();
    }
}

// In open play the next-nearest defender takes the second attacker only when his point is nearer than
// 3 x Tackling + 120; at a set piece at any distance.
TEST_F(MarkingTest, TheSecondAttackerIsLeftUnmarkedWhenTheNextDefenderIsOutOfRange) {
    struct Case {
        int16_t phase;
        int tackling; // over the most that leaves the range no greater than the distance (-1: none)
        bool marked;
    };
    for (const Case& c : {Case{0, 0, false}, Case{0, 1, true}, Case{6, -1, true}}) {
        SetUp();
        TwoAttackers();
        MatchState.MatchPhase = c.phase;
        const auto m6 = MarkPoint(6);
        Place(20, 735, 1662);
        Place(21, 960, 1800);
        Fig(20).Tackling = 50;
        const int dist = DirectedDistance(m6.first, m6.second, 960, 1800);
        ASSERT_GT(dist, 150);
        // The largest Tackling that still falls short. For a distance of 250 it is 130 / 3 = 43,
        // whose range of 249 is too small, while 44 gives 252 and reaches. The check above keeps
        // this at 10 or more, so it cannot turn negative.
        const int most = (dist - 120) / 3; // 3 x most + 120 <= dist
        // For the set piece Tackling is 0, a range of 120 against a distance over 150, so he can
        // be given the attacker only because the limit does not apply.
        Fig(21).Tackling = static_cast<uint8_t>(c.tackling < 0 ? 0 : most + c.tackling);
        MarkingUpdate();
        EXPECT_TRUE(OnPoint(20, MarkPoint(5)));
        EXPECT_EQ(OnPoint(21, m6), c.marked) << "phase " << c.phase << " Tackling " << int{Fig(21).Tackling};
        EXPECT_EQ(MatchState.MarkerTaken[21], c.marked ? 1 : 0);
        if (!c.marked) {
            EXPECT_EQ(Fig(21).FormationX, 960);
            EXPECT_EQ(Fig(21).FormationY, 1800);
        }
        TearDown();
    }
}

// A defender running in open play or standing in a wall is passed over for the next one.
TEST_F(MarkingTest, ADefenderInOpenPlayOrInTheWallIsPassedOver) {
    for (int16_t busy : {kStateOpenPlay, kStateWall}) {
        SetUp();
        TwoAttackers();
        MatchState.MatchPhase = 17;
        Fig(6).OffPitch = 1;
        // Well beyond the 160 within which phase 17 leaves an attacker unmarked, so the defender's
        // state alone decides the outcome.
        Fig(5).BallDistance = 500;
        Place(20, 710, 1660);
        Place(21, 790, 1690);
        Fig(20).State = busy;
        MarkingUpdate();
        EXPECT_FALSE(OnPoint(20, MarkPoint(5))) << busy;
        EXPECT_TRUE(OnPoint(21, MarkPoint(5))) << busy;
        TearDown();
    }
}

// A man off the pitch (on the bench, substituted or sent off) is passed over however near his place
// lies: he never runs to a marking target, so his attacker would go unmarked.
TEST_F(MarkingTest, ADefenderOffThePitchIsPassedOver) {
    for (int16_t phase : {int16_t{0}, int16_t{6}}) {
        SetUp();
        TwoAttackers();
        MatchState.MatchPhase = phase;
        Fig(6).OffPitch = 1;
        const auto m5 = MarkPoint(5);
        Place(20, 710, 1660);
        // Placed on the point itself, at distance 0, so he would win over 20 in either phase if
        // being off the pitch did not rule him out.
        Place(28, m5.first, m5.second); // a substitute of team B, still on the bench
        Fig(20).Tackling = Fig(28).Tackling = 50;
        ASSERT_NE(Fig(28).OffPitch, 0);
        MarkingUpdate();
        EXPECT_TRUE(OnPoint(20, m5)) << "phase " << phase;
        EXPECT_EQ(MatchState.MarkerTaken[28], 0) << "phase " << phase;
        TearDown();
    }
}

// Who is marked at the set pieces: not the chaser, nobody in a state above 15, nobody within 20 yards of
// the ball at a corner or 10 at a free kick; in open play all of these are; and in the other phases
// nobody is marked at all.
TEST_F(MarkingTest, TheSetPiecesLeaveTheChaserThoseBusyAndThoseNearTheBallUnmarked) {
    struct Case {
        int16_t phase;
        int16_t state;
        bool chaser;
        int16_t ballDistance;
        bool marked;
    };
    // The distances come in pairs on either side of each limit: 319 and 320 for phase 8, 159 and
    // 160 for phases 17 and 18. Phase 6 has no such limit, so a man at distance 0 is marked. The
    // last five phases mark nobody, though the attacker is free and far from the ball.
    const Case cases[] = {
        {0, kStateStand, false, 0, true},           {0, kStateRunToReceive, true, 0, true},
        {0, kStateOpenPlay, false, 500, false},     {6, kStateRunAccelerate, false, 0, true},
        {6, kStateSprintStart, false, 500, false},  {6, kStateStand, true, 500, false},
        {6, kStateOpenPlay, false, 500, false},     {8, kStateStand, false, 319, false},
        {8, kStateStand, false, 320, true},         {8, kStateRunToReceive, false, 500, false},
        {8, kStateStand, true, 500, false},         {17, kStateStand, false, 159, false},
        {17, kStateStand, false, 160, true},        {17, kStateStand, true, 500, false},
        {18, kStateStand, false, 159, false},       {18, kStateStand, false, 160, true},
        {18, kStateSprintStart, false, 500, false}, {1, kStateStand, false, 500, false},
        {5, kStateStand, false, 500, false},        {7, kStateStand, false, 500, false},
        {16, kStateStand, false, 500, false},       {19, kStateStand, false, 500, false},
    };
    for (const Case& c : cases) {
        SetUp();
        TwoAttackers();
        Fig(6).OffPitch = 1;
        MatchState.MatchPhase = c.phase;
        MatchPlayerRecord& a = Fig(5);
        a.State = c.state;
        a.BallDistance = c.ballDistance;
        // Set after TwoAttackers, which clears the chasers of both sides.
        if (c.chaser) MatchState.Chaser[0] = 5;
        Place(20, 710, 1660);
        Fig(20).Tackling = 50;
        MarkingUpdate();
        EXPECT_EQ(OnPoint(20, MarkPoint(5)), c.marked)
            << "phase " << c.phase << " state " << c.state << " chaser " << c.chaser << " ball "
            << c.ballDistance;
        if (!c.marked) {
            // Left where Place put him: being passed over must not disturb a defender's own
            // formation target.
            EXPECT_EQ(Fig(20).FormationX, 710);
            EXPECT_EQ(Fig(20).FormationY, 1660);
        }
        TearDown();
    }
}

TEST_F(MarkingTest, AnAttackerFarBehindTheBallIsLeftUnmarked) {
    MatchState.Possession = 0;
    MatchState.AttackingSide = 0;
    MatchPlayer[kBallFigure].Y = 1500;
    for (int index = 1; index < kStartingPlayers; ++index) Fig(index).OffPitch = 1;
    Fig(5).OffPitch = 0;
    Fig(5).X = 800;
    Fig(5).Y = 1299; // 201 behind the ball
    // All ten outfield defenders share one spot, so their distances are equal and the tie goes to
    // the first index, figure 17. That is the one expected to be taken in the second half of the
    // test.
    for (int index = 1; index < kStartingPlayers; ++index) {
        Fig(16 + index).X = 800;
        Fig(16 + index).Y = 1350;
        Fig(16 + index).FormationX = 800;
        Fig(16 + index).FormationY = 1350;
    }
    MarkingUpdate();
    for (uint8_t taken : MatchState.MarkerTaken) EXPECT_EQ(taken, 0);
    // Now exactly 200 behind the ball, the last distance at which an attacker is still marked. The
    // update can simply be run again because the first one moved nobody.
    Fig(5).Y = 1300;
    MarkingUpdate();
    EXPECT_EQ(MatchState.MarkerTaken[17], 1);
}

TEST_F(MarkingTest, AnOffsideAttackerIsSentBackOnsideAfterHisDelay) {
    MatchState.OffsideActive = 1;
    MatchState.Possession = 0;
    // Team A is held to the second entry: the target below ends 16 short of 1500, on the onside
    // side, and has nothing to do with 2042.
    MatchState.OffsideLine = {2042, 1500};
    MatchPlayerRecord& f = Fig(9);
    f.Y = 1600;
    f.FormationY = 1700;
    f.Intelligence = 97;
    f.Left = f.Right = 1; // at home on either flank
    OffsideReturn();
    // The first call only starts the delay, 3 steps here, so a higher Intelligence means a quicker
    // reaction. The target is looked at after two more calls, when it has moved from 1700 to 1484.
    EXPECT_EQ(f.OffsideTimer, 100 - 97);
    OffsideReturn();
    OffsideReturn();
    EXPECT_EQ(f.OffsideTimer, 2);
    EXPECT_EQ(f.FormationY, 1500 - 16);
    // With FootFactor 100 his timer stays 0 and he is never sent back.
    MatchPlayerRecord& g = Fig(8);
    g.Y = 1600;
    g.FormationY = 1700;
    g.Intelligence = 100;
    g.Left = g.Right = 1;
    // Five calls are more than the three that sent figure 9 back, so an unchanged target here is
    // not merely a delay still running.
    for (int step = 0; step < 5; ++step) OffsideReturn();
    EXPECT_EQ(g.OffsideTimer, 0);
    EXPECT_EQ(g.FormationY, 1700);
}

} // namespace
