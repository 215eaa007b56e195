// The set-piece states one step at a time, with scripted draws where the draws decide: the penalty's
// walk-up, clearing of the area, wait and kick; the direct free kick's crowding, wall and strike; the
// indirect free kick's choice, aiming and pass; the throw-in's choice and throws; the corner's choice and
// kick; and a kick with nobody free near its target.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/setpieces.h"
#include "mqtest.h"
#include "platform/random.h"

namespace {

// Each test builds a frozen match, puts one figure into a set-piece state, steps that figure alone
// and reads the result from the shared MatchState and MatchPlayer records. Random draws come from
// a script in the order the code asks for them, so tests fix both the values and the number used.
// SetPieceStateTest prepares the pitch, and the fixtures derived from it place the ball, the taker
// and the phase. Tests with several cases call the set-up again per case, because records keep
// what the case before wrote. Kicks are checked in a single step by moving the clip to its
// striking frame first. Figures not under test stay in this held state.
constexpr int16_t kHeld = 92; // PS_None

// Common ground for the set-piece fixtures. Only the figure handed to Run is stepped, so another
// figure keeps the position, distance and state the test gave him unless the stepped figure's code
// changes them.
class SetPieceStateTest : public MatchStateTest {
protected:
    // Builds a pitch on which nobody qualifies for anything by accident: a test then makes just
    // the figures it needs near, free or walking. Derived fixtures call this first and overwrite
    // parts of it, so the order of the calls matters.
    void SetUp() override {
        MatchStateTest::SetUp();
        // A fixed clip length makes step counts predictable: the raised-arm test counts 2 x (60 -
        // 1) = 118 steps from it.
        TestClipFrames = 60;
        // The starters held still in the middle of the pitch, far from every ball; the substitutes off.
        for (int16_t k = 0; k < kPlayerFigures; ++k) {
            MatchPlayerRecord& f = Fig(k);
            const int index = SquadIndexOf(k);
            f.State = kHeld;
            f.OffPitch = index >= kStartingPlayers ? 1 : 0;
            Put(k, static_cast<int16_t>(300 + 60 * index), static_cast<int16_t>(SideOf(k) == 0 ? 900 : 1200));
            // Everyone's formation place is where he stands, so a changed FormationX or FormationY
            // in a test was written by the code being stepped.
            f.FormationX = f.X;
            f.FormationY = f.Y;
            // Distances are set by hand and not worked out from the positions. 2000 lies beyond
            // the ranges tested here, such as 160 units for crowding and 960 for a receiver.
            f.BallDistance = 2000;
        }
        const PitchGeometryRecord& g = PitchGeometry;
        // The keepers go back to their goals, ten units inside the line, after the loop has put
        // them in the rows with everybody else.
        Put(0, g.CentreX, static_cast<int16_t>(g.GoalLineTopY + 10));
        Put(kSquadFigures, g.CentreX, static_cast<int16_t>(g.GoalLineBottomY - 10));
        for (int side = 0; side < 2; ++side)
            for (int index = 0; index < kSquadFigures; ++index) {
                // Slots start in squad order, slot n holding squad index n, which lets the tests
                // name the figures a slot search will meet. For side 1, slot 10 is figure 26.
                const auto figure = static_cast<int16_t>(FigureOf(side, index));
                MatchState.TeamSlots[static_cast<size_t>(side)][static_cast<size_t>(index)] = figure;
                MatchState.SlotFigure[static_cast<size_t>(side)][static_cast<size_t>(index)] = figure;
            }
        // At 100 the sides' set-piece values leave the kicks at the full figures the tests expect,
        // such as 170 x 6144 for a penalty. The corner test lowers one of them to 70 to see the
        // loss.
        MatchState.SetPieces1 = MatchState.SetPieces2 = MatchState.SetPieces3 = {100, 100};
        MatchState.Chaser = {kNoChaser, kNoChaser};
    }
    // The script is emptied before the base fixture goes, so draws left by a failed test do not
    // reach the next one.
    void TearDown() override {
        ScriptGameRandom({});
        MatchStateTest::TearDown();
    }
    static MatchPlayerRecord& Fig(int figure) { return MatchPlayer[static_cast<size_t>(figure)]; }
    // Writes the whole-unit and the 16.16 position together. If only one were set, code reading
    // the other would still find the figure at his old place.
    static void Put(int figure, int16_t x, int16_t y) {
        MatchPlayerRecord& f = Fig(figure);
        f.X = x;
        f.Y = y;
        f.X16 = x * kFixedOne;
        f.Y16 = y * kFixedOne;
    }
    // The values are raw draws which the tested code reduces to its own range: a draw of 171 taken
    // of 171 becomes 0. ScriptedDrawsLeft afterwards shows whether exactly the expected number was
    // used.
    static void Script(std::vector<int> draws) { ScriptGameRandom(draws); }
    static void Run(int16_t figure) { RunFigureStep(figure); }
    // Steps the figure until it leaves the state (at most n); the steps taken.
    static int RunWhile(int16_t figure, int16_t state, int n) {
        int k = 0;
        for (; k < n && Fig(figure).State == state; ++k) Run(figure);
        return k;
    }
    // Goes through the game's own state change instead of writing State. Tests that need a certain
    // Frame or ResumeState set it after this call, so that entering the state cannot overwrite it.
    static void Enter(int16_t figure, int16_t state) { SetPlayerState(figure, state); }
};

// --- The penalty ---

class PenaltyTest : public SetPieceStateTest {
protected:
    // Figure 5 of team A takes a penalty at the goal it attacks (team A opens: the far one).
    static void SetUpPenalty(bool farGoal) {
        const PitchGeometryRecord& g = PitchGeometry;
        MatchStateRecord& m = MatchState;
        m.OpeningSide = farGoal ? 0 : 1;
        m.MatchPhase = kPhasePenaltyKick;
        m.SetPieceWaitSteps = 0;
        m.PenaltyStage = 0;
        m.SetPieceX = g.CentreX;
        m.SetPieceY = farGoal ? g.SpotBottomY : g.SpotTopY;
        Put(kBallFigure, m.SetPieceX, m.SetPieceY);
        // The opposing keeper on his line.
        Put(kSquadFigures, g.CentreX,
            static_cast<int16_t>(farGoal ? g.GoalLineBottomY - 10 : g.GoalLineTopY + 10));
        // Together these give the k of 170 from which the kick test's curl, lift and speed are
        // worked out.
        Fig(5).Deadball = 90;
        Fig(5).Composure = 80;
        Enter(5, kStatePenaltyTaker);
    }
};

TEST_F(PenaltyTest, TheRunUpPointLiesTwentyUnitsBehindTheSpotAwayFromTheGoal) {
    const PitchGeometryRecord& g = PitchGeometry;
    struct Case {
        bool farGoal;
        int16_t takerY;
        bool there;
    };
    // For each goal one taker stands 20 units on the pitch side of the spot and one 20 units on
    // the goal side. Both are equally far from the spot, so the pairs show that the side counts
    // and not just the distance.
    for (const Case& c : {Case{true, static_cast<int16_t>(g.SpotBottomY - 20), true},
                          Case{true, static_cast<int16_t>(g.SpotBottomY + 20), false},
                          Case{false, static_cast<int16_t>(g.SpotTopY + 20), true},
                          Case{false, static_cast<int16_t>(g.SpotTopY - 20), false}}) {
        SetUpPenalty(c.farGoal);
        Put(5, g.CentreX, c.takerY);
        Run(5);
        if (c.there) {
            EXPECT_EQ(Fig(5).State, kStatePenaltyRunUp) << c.takerY;
            EXPECT_EQ(Fig(kMarkerFigure).Y, c.farGoal ? g.GoalLineBottomY : g.GoalLineTopY);
            EXPECT_EQ(Fig(kMarkerFigure).Frame, 12);
            EXPECT_EQ(MatchState.PowerCount, 8);
            // Directions run 0 to 255 round the circle, 0 towards the top goal and 128 towards the
            // bottom one. From behind the spot the ball lies the same way as the goal.
            EXPECT_EQ(Fig(5).Facing, c.farGoal ? 128 : 0) << "he faces the ball";
        } else {
            EXPECT_EQ(Fig(5).State, kStatePenaltyTaker) << c.takerY;
            EXPECT_EQ(Fig(5).Clip, 10) << "he walks up";
        }
    }
}

TEST_F(PenaltyTest, PlayersInTheWayAreSentOutOfTheAreaAndTheTakerWaits) {
    const PitchGeometryRecord& g = PitchGeometry;
    // The four cases separate the two grounds for sending a man out, being near the ball and
    // having a formation target in the area, from the exemption of a man off the pitch. A yard is
    // 16 units, so 150 is within ten yards and 400 is not.
    struct Case {
        const char* what;
        int16_t x, y, formationY, ballDistance;
        bool sent;
    };
    const Case cases[] = {
        {"outside the area but within 10 yards", 800, 1700, 1700, 150, true},
        {"his formation target in the area", 800, 1500, 1800, 400, true},
        {"clear of the area and the ball", 800, 1500, 1500, 400, false},
        {"beyond the touchline", 100, 1800, 1800, 100, false},
    };
    for (const Case& c : cases) {
        SetUpPenalty(true);
        // Well short of the run-up point at the spot's Y less 20, so a taker who is not held up
        // must walk this step.
        Put(5, g.CentreX, 1600);
        Put(20, c.x, c.y);
        Fig(20).FormationY = c.formationY;
        Fig(20).BallDistance = c.ballDistance;
        Run(5);
        // The man is not moved at once; his formation target is, and he would walk there in his
        // own steps. As figure 20 is not stepped here, only the target can show the order.
        EXPECT_EQ(Fig(20).FormationY, c.sent ? 1670 : c.formationY) << c.what;
        if (c.sent) {
            EXPECT_EQ(Fig(5).Y16, 1600 * kFixedOne) << c.what << ": the taker waits a step";
        } else {
            // Compared in 16.16 because one walking step can be less than a whole unit, which Y
            // might not show.
            EXPECT_GT(Fig(5).Y16, 1600 * kFixedOne) << c.what << ": the taker walks up";
        }
    }
    // At the top goal his target goes out of that area, to its far edge.
    const int16_t mirror = static_cast<int16_t>(g.GoalLineTopY + g.GoalLineBottomY);
    SetUpPenalty(false);
    Put(5, g.CentreX, static_cast<int16_t>(mirror - 1600));
    Put(20, 800, static_cast<int16_t>(mirror - 1500));
    Fig(20).FormationY = static_cast<int16_t>(mirror - 1800);
    Fig(20).BallDistance = 400;
    Run(5);
    EXPECT_EQ(Fig(20).FormationY, 494);
    EXPECT_EQ(Fig(5).Y16, (mirror - 1600) * kFixedOne) << "the taker waits a step";
    // Nobody is sent out while the keeper is not yet on his line; the taker waits for him.
    SetUpPenalty(true);
    Put(5, g.CentreX, 1600);
    // 1990 is short of the ten units from the line at which SetUpPenalty puts the keeper. Figure
    // 20's target of 1800 would otherwise have been moved, as the second case shows.
    Put(kSquadFigures, g.CentreX, 1990);
    Put(20, 800, 1500);
    Fig(20).FormationY = 1800;
    Run(5);
    EXPECT_EQ(Fig(20).FormationY, 1800);
    EXPECT_EQ(Fig(5).Y16, 1600 * kFixedOne);
}

// Three stretches are timed apart: backing off from the ball, standing for the fixed time, and
// waiting on for players who still walk. PlayersMoving decides whether the last stretch happens at
// all.
TEST_F(PenaltyTest, TheTakerStandsThirtyStepsAndKicksOnceNobodyWalksOrAfterAThousand) {
    const PitchGeometryRecord& g = PitchGeometry;
    for (bool walking : {false, true}) {
        SetUpPenalty(true);
        Put(5, g.CentreX, static_cast<int16_t>(g.SpotBottomY - 20));
        // Written directly, as the taker already stands on his run-up point and the walk up to it
        // is not under test.
        Fig(5).State = kStatePenaltyRunUp;
        Run(5);
        int backing = 1;
        // The stage changes on the step that ends the backing off. The limit of 200 keeps a taker
        // who never gets there from hanging the test.
        while (MatchState.PenaltyStage == 0 && backing < 200) {
            Run(5);
            ++backing;
        }
        EXPECT_GT(std::abs(Fig(5).Y - g.SpotBottomY), 52) << "backed off beyond 52 units";
        int waited = 0;
        while (Fig(5).State == kStatePenaltyRunUp && waited < 2000) {
            // Set again before every step so that the flag holds whatever the step before did to
            // it.
            MatchState.PlayersMoving = walking ? 1 : 0;
            Run(5);
            ++waited;
        }
        // The loop above has already used the step in which the stage changed, so 29 remain of the
        // thirty. With players still walking 999 more pass, 29 + 999 = 1028, and then he kicks all
        // the same.
        EXPECT_EQ(waited, walking ? 29 + 999 : 29) << walking;
        EXPECT_EQ(Fig(5).State, kStatePenaltyKick);
        EXPECT_EQ(MatchState.PenaltySteps, 50);
        EXPECT_EQ(MatchState.AimY, g.GoalLineBottomY + 5) << "aimed at the goal";
    }
}

// The expected curl steps are 10 plus an eighth of the reduced curl draw: 170 gives 10 + 21 = 31,
// while 171 taken of 171 is 0 and gives 10. The sideways curl is 60 x k = 10200, positive for an
// aim left of the middle and negative for one right of it.
TEST_F(PenaltyTest, TheKickCurlsAndLiftsByTheTakersDeadballAndComposure) {
    const PitchGeometryRecord& g = PitchGeometry;
    struct Case {
        int16_t aimX;
        int curlDraw, lowDraw, liftDraw;
        int16_t curlSteps;
        int32_t curlX;
        int r;
    };
    // k = 90 + 80 = 170: the curl draw is taken of 171, the low range below 170 of 200.
    const Case cases[] = {
        {760, 0, 169, 57, 10, 10200, 57},
        {840, 170, 170, 399, 31, -10200, 199},
        {840, 171, 0, 150, 10, -10200, 50},
    };
    for (const Case& c : cases) {
        SetUpPenalty(true);
        Put(5, g.CentreX, 1830);
        Enter(5, kStatePenaltyKick);
        // The frame at which the ball is struck, so that the one step below makes the whole kick.
        // It is set after entering the state.
        Fig(5).Frame = 37;
        MatchState.AimX = c.aimX;
        MatchState.AimY = static_cast<int16_t>(g.GoalLineBottomY + 5);
        Script({c.curlDraw, c.lowDraw, c.liftDraw});
        Run(5);
        // Exactly three draws belong to a kick. One more or one fewer would shift every later
        // value in a scripted sequence.
        EXPECT_EQ(ScriptedDrawsLeft(), 0);
        EXPECT_EQ(MatchState.BallCurlSteps, c.curlSteps) << c.curlDraw;
        EXPECT_EQ(MatchState.BallCurlX, c.curlX) << c.aimX;
        EXPECT_EQ(MatchState.AimX, c.aimX) << "no aim correction below k 200";
        // For r = 57 this is 57 x 384 + 32768 = 54656 in 16.16, about 0.83 units a step upwards.
        EXPECT_EQ(MatchState.BallVelZ, c.r * 384 + 0x8000) << c.lowDraw;
        EXPECT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
        EXPECT_EQ(MatchState.LastToucher, 5);
        EXPECT_EQ(MatchState.ShotFrom, 5);
        EXPECT_EQ(MatchState.PenaltySteps, 50);
        EXPECT_EQ(Fig(5).Kicked, 1);
    }
    // One shot for each case: the set-up between the cases does not clear the statistics.
    EXPECT_EQ(Fig(5).Stats.Shots, 3);
    // Straight at the goal with SetPieces1 100 the ball leaves at 170 x 6144 / 65536, 15.9 units a step.
    SetUpPenalty(true);
    Put(5, g.CentreX, 1830);
    Enter(5, kStatePenaltyKick);
    Fig(5).Frame = 37;
    // The aim has the taker's own X, so the whole speed must go into Y. No draws are scripted
    // here, and only the two velocities that do not depend on them are checked.
    MatchState.AimX = g.CentreX;
    MatchState.AimY = static_cast<int16_t>(g.GoalLineBottomY + 5);
    Run(5);
    EXPECT_EQ(MatchState.BallVelX, 0);
    EXPECT_EQ(MatchState.BallVelY, 170 * 6144);
}

// --- The direct free kick ---

class FreeKickTest : public SetPieceStateTest {
protected:
    // Figure 5 of team A (attacking the far goal) at a free kick 800, 1650.
    static void SetUpFreeKick(int16_t phase) {
        MatchStateRecord& m = MatchState;
        m.OpeningSide = 0;
        m.MatchPhase = phase;
        m.SetPieceX = 800;
        m.SetPieceY = 1650;
        Put(kBallFigure, 800, 1650);
        Put(5, 800, 1650);
    }
};

// Follows one kick from the crowding through the wait for the wall to the time limit, then repeats
// it with the wall standing. Figures 20, 21 and 22 are opponents of the taker.
TEST_F(FreeKickTest, PlayersWithinTenYardsArePushedBackAndTheTakerWaitsForThemAndTheWall) {
    SetUpFreeKick(kPhaseDirectFreeKick);
    Enter(5, kStateFreeKickWaitForWall);
    // Straight ahead of the ball, 10 yards from it; and one as near but within 10 units of the touchline.
    Put(20, 800, 1810);
    Fig(20).FormationY = 1810;
    Fig(20).BallDistance = 160;
    Fig(20).BallDirection = 0;
    Put(21, static_cast<int16_t>(PitchGeometry.TouchLineLeftX + 5), 1650);
    Fig(21).FormationX = Fig(21).X;
    Fig(21).BallDistance = 100;
    // Direction 64 is towards larger X: from the left touchline the ball lies to his right on the
    // pitch. Without a matching direction his push away from it would go the wrong way.
    Fig(21).BallDirection = 64;
    Run(5);
    EXPECT_EQ(Fig(20).FormationY, 1814) << "4 units further from the ball";
    EXPECT_EQ(Fig(21).FormationX, PitchGeometry.TouchLineLeftX + 5 + 100)
        << "outside the margins only the crowding step towards the middle moves him";
    EXPECT_EQ(Fig(5).State, kStateFreeKickWaitForWall);
    // Beyond 10 yards nobody is pushed; a wall player not on his place still holds the kick up.
    Fig(20).BallDistance = 161;
    Enter(22, kStateWall);
    // Eight yards is not what counts here: 1838 - 1650 is 188 units, the distance to which the
    // marker walks in the wall tests. Figure 22 still stands in his row in midfield and is not
    // stepped, so he cannot arrive.
    Fig(22).FormationX = 800;
    Fig(22).FormationY = 1838;
    Run(5);
    EXPECT_EQ(Fig(5).State, kStateFreeKickWaitForWall);
    const int steps = RunWhile(5, kStateFreeKickWaitForWall, 2000);
    EXPECT_EQ(MatchState.SetPieceWaitSteps, 1000) << "up to 1000 steps";
    // Two steps were taken by hand before the loop, and 2 + 998 makes the 1000 of the limit.
    EXPECT_EQ(steps, 998);
    EXPECT_EQ(Fig(5).State, kStateShotBackOff);
    EXPECT_EQ(MatchState.CameraFigure, kBallFigure);
    // With the wall in place and nobody near, the taker goes on at once.
    SetUpFreeKick(kPhaseDirectFreeKick);
    Enter(5, kStateFreeKickWaitForWall);
    // The count still stands at 1000 from the first half. Left so, the time limit alone would let
    // the taker go and the test would prove nothing about the wall.
    MatchState.SetPieceWaitSteps = 0;
    // Exactly the formation place given to him above, so the wall is complete without a step of
    // his.
    Put(22, 800, 1838);
    Run(5);
    EXPECT_EQ(Fig(5).State, kStateShotBackOff);
    EXPECT_EQ(MatchState.SetPieceWaitSteps, 1);
}

// The retreat that nothing enters: within ten yards of the ball along his facing a man runs back to the
// goal line his side defends; once clear of it, or off the pitch's length, he stands.
TEST_F(FreeKickTest, AManRetreatingTenYardsRunsToHisGoalLineUntilHeIsClear) {
    const PitchGeometryRecord& g = PitchGeometry;
    struct Case {
        const char* what;
        int16_t figure, y;
        uint8_t facing;
        int direction; // +1 towards the bottom goal line, -1 the top, 0 he stands
    };
    // Facing 0 looks towards smaller Y, and the ball is at 1650, so it lies ahead in all four
    // cases. The second stands 192 units off, beyond the 160 of ten yards, and the third is near
    // enough to no purpose, being past the goal line already.
    const Case cases[] = {
        {"team B facing the ball 100 units off", 20, 1750, 0, +1},
        {"team B 12 yards off", 20, 1650 + 192, 0, 0},
        {"team B behind his goal line", 20, static_cast<int16_t>(g.GoalLineBottomY + 5), 0, 0},
        {"team A with the ball 50 units ahead", 6, 1700, 0, -1},
    };
    for (const Case& c : cases) {
        SetUpFreeKick(kPhaseDirectFreeKick);
        Put(c.figure, 800, c.y);
        Fig(c.figure).Facing = c.facing;
        Enter(c.figure, kStateRetreatTenYards);
        Run(c.figure);
        if (c.direction == 0) {
            EXPECT_EQ(Fig(c.figure).State, kStateStand) << c.what;
            continue;
        }
        // He turns round to his goal line as he runs, and keeps on while the ball lies behind him.
        for (int k = 0; k < 80; ++k) Run(c.figure);
        EXPECT_EQ(Fig(c.figure).State, kStateRetreatTenYards) << c.what;
        // The two comparisons are made for each case with a margin of one yard, so a man running
        // the wrong way fails both.
        EXPECT_EQ(Fig(c.figure).Y > c.y + 16, c.direction > 0) << c.what << ": " << Fig(c.figure).Y;
        EXPECT_EQ(Fig(c.figure).Y < c.y - 16, c.direction < 0) << c.what << ": " << Fig(c.figure).Y;
    }
}

// The lift draw is taken of the 300 units between taker and aim: 299 stays, 300 becomes 0 and 599
// becomes 299. The curl follows the penalty's pattern, with k = 150 giving 10 + 150 / 8 = 28 steps
// and 60 x 150 = 9000 sideways.
TEST_F(FreeKickTest, TheStrikeCurlsByDeadballAndPassingAndDipsWhenItsLiftDrawIsHigh) {
    struct Case {
        const char* what;
        int16_t aimX;
        int rDraw, curlDraw, dipDraw;
        int16_t curlSteps;
        int32_t curlX, curlZ;
        int r;
        int16_t deadball = 80, passing = 70;
    };
    // k = 80 + 70 = 150 unless a row says otherwise; the taker 300 units short of the aim's line: r is
    // drawn from 0 .. 299.
    const Case cases[] = {
        {"a dipping strike lifted beyond 100", 760, 299, 0, 99, 10, 9000, -2000, 100},
        {"no dip at 50 or less", 840, 50, 150, 0, 28, -9000, 0, 50},
        {"a dip keeps an r up to 100", 840, 90, 151, 10, 10, -9000, -2000, 90},
        {"a draw of 300 is r 0", 840, 300, 0, 0, 10, -9000, 0, 0},
        // k = 40: a dip draw of 40 fails, so nothing lowers r.
        {"a draw of 599 is r 299", 840, 599, 0, 40, 10, -2400, 0, 299, 20, 20},
    };
    for (const Case& c : cases) {
        SetUpFreeKick(kPhaseDirectFreeKick);
        Put(5, 800, 1700);
        Enter(5, kStateFreeKickShot);
        Fig(5).Frame = 37;
        Fig(5).Deadball = c.deadball;
        Fig(5).Passing = c.passing;
        // Cleared for each row, or the -2000 of a dipping strike could remain and be read as the
        // result of a row without a dip.
        MatchState.BallCurlZ = 0;
        MatchState.AimX = c.aimX;
        MatchState.AimY = 2000;
        Script({c.rDraw, c.curlDraw, c.dipDraw});
        Run(5);
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.what;
        EXPECT_EQ(MatchState.BallCurlSteps, c.curlSteps) << c.what;
        EXPECT_EQ(MatchState.BallCurlX, c.curlX) << c.what;
        EXPECT_EQ(MatchState.BallCurlZ, c.curlZ) << c.what;
        // The cut of r from 299 to 100 lowers the upward speed from 299 x 384 + 65536 = 180352 to
        // 103936, from about 2.75 to 1.59 units a step.
        EXPECT_EQ(MatchState.BallVelZ, c.r * 384 + 0x10000) << c.what;
        EXPECT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
        EXPECT_EQ(MatchState.ShotFrom, 5);
    }
}

// With the aim at the taker's own Y the range of the lift draw would be 0, and a remainder by zero
// is undefined. The draw has to be left out, which the script shows by keeping one of its three
// values.
TEST_F(FreeKickTest, AStrikeLevelWithItsAimHasNoLiftToDraw) {
    SetUpFreeKick(kPhaseDirectFreeKick);
    Put(5, 800, 1700);
    Enter(5, kStateFreeKickShot);
    Fig(5).Frame = 37;
    MatchState.AimX = 760;
    MatchState.AimY = 1700;
    Script({0, 0, 0});
    Run(5);
    EXPECT_EQ(ScriptedDrawsLeft(), 1) << "only the curl and the dip are drawn";
    EXPECT_EQ(MatchState.BallVelZ, 0x10000);
    EXPECT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
}

// Covers the end of the strike as well: the kick itself, the rest of its clip, and the stand
// afterwards that stops the taker from playing his own kick a second time.
TEST_F(FreeKickTest, TheStrikeLeavesAt220UnitsAndTheTakerStandsUntilAnotherTouchesTheBall) {
    SetUpFreeKick(kPhaseDirectFreeKick);
    Put(5, 800, 1600);
    Enter(5, kStateFreeKickShot);
    Fig(5).Frame = 37;
    MatchState.AimX = 800;
    MatchState.AimY = 2047;
    Run(5);
    // SetPieces2 100: 220 x 6144 / 65536, 20.6 units a step.
    EXPECT_EQ(MatchState.BallVelY, 220 * 6144);
    EXPECT_EQ(MatchState.BallVelX, 0);
    RunWhile(5, kStateFreeKickShot, 100);
    ASSERT_EQ(Fig(5).State, kStateAfterSetPiece) << "the clip ends";
    for (int k = 0; k < 5; ++k) Run(5);
    EXPECT_EQ(Fig(5).State, kStateAfterSetPiece) << "he is the last toucher";
    // Any figure but the taker will do. One step after the change he is released.
    MatchState.LastToucher = 22;
    Run(5);
    EXPECT_EQ(Fig(5).State, kStateStand);
}

// --- The wall ---

class WallTest : public FreeKickTest {
protected:
    // Team A's figure 5 at a free kick 796, 700 towards the near goal (team B opens); team B's
    // outfield starters free.
    static void SetUpWall(int16_t phase) {
        SetUpFreeKick(phase);
        MatchStateRecord& m = MatchState;
        m.OpeningSide = 1;
        m.SetPieceX = PitchGeometry.CentreX;
        m.SetPieceY = 700;
        Put(5, m.SetPieceX, m.SetPieceY);
        Put(kBallFigure, m.SetPieceX, m.SetPieceY);
        // Only free figures can be taken into the wall. The taker's team-mates stay held, and the
        // keeper gets a state of his own.
        for (int index = 1; index < kStartingPlayers; ++index) Fig(FigureOf(1, index)).State = kStateStand;
        Fig(kSquadFigures).State = kStateKeeperReady;
        // Entered last, with the taker already on the ball, so that his first step ends the walk.
        Enter(5, kStateWalkToFreeKickSpot);
    }
};

TEST_F(WallTest, AKickStraightUpThePitchHasItsWallAcrossThePitchAtTheMarker) {
    SetUpWall(kPhaseDirectFreeKick);
    Run(5);
    EXPECT_EQ(Fig(5).State, kStateFreeKickWaitForWall);
    EXPECT_EQ(MatchState.RefereeSignal, 24);
    const MatchPlayerRecord& marker = Fig(kMarkerFigure);
    // 123 steps of 100000 in 16.16 towards the goal: about 188 units.
    EXPECT_EQ(marker.X, PitchGeometry.CentreX);
    // 700 x 65536 - 123 x 100000 is 33575200, and divided by 65536 that gives 512.
    EXPECT_EQ(marker.Y, (700 * kFixedOne - 123 * 100000) / kFixedOne);
    EXPECT_EQ(marker.Frame, 12);
    // The lowest-ranked first: slots 10, 9 and 8 form the wall, slot 7 chases.
    const int16_t wall[] = {26, 25, 24};
    // The first man stands on the marker, the next a yard to its left and the third a yard to its
    // right, so a wall with fewer men still covers the line to the goal.
    const int16_t dx[] = {0, -16, 16};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Fig(wall[k]).State, kStateWall) << wall[k];
        EXPECT_EQ(Fig(wall[k]).FormationX, marker.X + dx[k]) << wall[k];
        EXPECT_EQ(Fig(wall[k]).FormationY, marker.Y) << wall[k];
    }
    EXPECT_EQ(Fig(23).State, kStateOpenPlay);
    EXPECT_EQ(MatchState.Chaser[1], 23);
    // Slot 6 is free too, but three for the wall and one to chase are all that a direct kick
    // takes.
    EXPECT_EQ(Fig(22).State, kStateStand);
    EXPECT_EQ(MatchState.AimY, PitchGeometry.GoalLineTopY - 5);
}

// Only squad indexes 1 and 2, figures 17 and 18, remain free. Both go into the wall, and the
// search has nobody left when it comes to the chaser.
TEST_F(WallTest, FewerThanFourFreeOpponentsMakeASmallerWallAndNoChaser) {
    SetUpWall(kPhaseDirectFreeKick);
    for (int index = 3; index < kStartingPlayers; ++index) Fig(FigureOf(1, index)).State = kHeld;
    Run(5);
    EXPECT_EQ(Fig(17).State, kStateWall);
    EXPECT_EQ(Fig(18).State, kStateWall);
    EXPECT_EQ(Fig(18).FormationX, Fig(kMarkerFigure).X) << "the first taken stands on the marker";
    EXPECT_EQ(MatchState.Chaser[1], kNoChaser);
}

TEST_F(WallTest, ALineOfTenLooksAtSlotsFourteenDownAndNeverTakesTheKeeper) {
    SetUpWall(kPhaseBackPassTaken);
    // The substitutes on too: fourteen free outfield players and the keeper ready.
    for (int index = kStartingPlayers; index < kSquadFigures; ++index) {
        Fig(FigureOf(1, index)).OffPitch = 0;
        Fig(FigureOf(1, index)).State = kStateStand;
    }
    Run(5);
    int members = 0;
    for (int index = 0; index < kSquadFigures; ++index)
        members += Fig(FigureOf(1, index)).State == kStateWall;
    EXPECT_EQ(members, 10);
    EXPECT_NE(Fig(31).State, kStateWall) << "slot 15 is not looked at";
    EXPECT_EQ(Fig(30).State, kStateWall);
    EXPECT_EQ(Fig(kSquadFigures).State, kStateKeeperReady);
    EXPECT_EQ(Fig(30).FormationY, (700 * kFixedOne - 123 * 100000) / kFixedOne) << "the first on the marker";
    // The marker walks 30 more steps towards the goal once the line stands.
    EXPECT_EQ(Fig(kMarkerFigure).Y, (700 * kFixedOne - 153 * 100000) / kFixedOne);
}

// The state alone does not protect the keeper here, since kStateOpenPlay is an outfield state. He
// has to be recognised as the keeper, and the search must go on past him so that the wall still
// gets its three.
TEST_F(WallTest, AKeeperPlayingOnInAnOutfieldStateIsNotTakenIntoTheWall) {
    SetUpWall(kPhaseDirectFreeKick);
    // The keeper has come out and plays on, lowest-ranked of all.
    Fig(kSquadFigures).State = kStateOpenPlay;
    // He changes slots with figure 26, which puts him in slot 10, the one a direct kick's wall
    // looks at first.
    MatchState.TeamSlots[1][0] = 26;
    MatchState.TeamSlots[1][10] = kSquadFigures;
    Run(5);
    EXPECT_EQ(Fig(kSquadFigures).State, kStateOpenPlay);
    EXPECT_NE(MatchState.Chaser[1], kSquadFigures);
    int members = 0;
    for (int index = 1; index < kStartingPlayers; ++index)
        members += Fig(FigureOf(1, index)).State == kStateWall;
    EXPECT_EQ(members, 3);
}

// The ball starts exactly on the line. The one-unit shift is along X only, and happens in the
// first step of the backing off.
TEST_F(WallTest, ABackOffFromTheTouchlineBringsTheBallOneUnitIn) {
    SetUpFreeKick(kPhaseDirectFreeKick);
    const int16_t x = PitchGeometry.TouchLineLeftX;
    Put(kBallFigure, x, 1000);
    Put(5, x, 1000);
    Enter(5, kStateShotBackOff);
    MatchState.AimX = 800;
    MatchState.AimY = 2047;
    Run(5);
    EXPECT_EQ(Fig(kBallFigure).X, x + 1);
    EXPECT_EQ(Fig(kBallFigure).Y, 1000);
    EXPECT_EQ(MatchState.CameraFigure, kBallFigure);
}

// No other figure is stepped, so the whole sequence depends on the taker alone. The limit of 500
// is far above what he needs and only ends a run that gets stuck.
TEST_F(WallTest, TheTakerBacksOffAndStandsBeforeTheStrike) {
    SetUpFreeKick(kPhaseDirectFreeKick);
    Enter(5, kStateShotBackOff);
    MatchState.AimX = 800;
    MatchState.AimY = 2047;
    const int backing = RunWhile(5, kStateShotBackOff, 500);
    EXPECT_GT(1650 - Fig(5).Y, 52) << "he walked backwards from the ball";
    EXPECT_EQ(Fig(5).State, kStateFreeKickShot);
    EXPECT_GT(backing, 19) << "and stood 19 steps";
}

// --- The indirect free kick ---

class IndirectTest : public FreeKickTest {
protected:
    // Also called from inside the tests, once per case, to put everybody back in the held rows.
    // The receiver is set to -1 so that a choice left by the case before is not taken for a new
    // one.
    void SetUp() override {
        FreeKickTest::SetUp();
        SetUpFreeKick(kPhaseIndirectFreeKick);
        MatchState.SetPieceY = 600;
        Put(kBallFigure, 800, 600);
        Put(5, 800, 600);
        Enter(5, kStateFreeKickChooseTarget);
        MatchState.ThrowReceiver = -1;
    }
    // A team-mate at (x, y), his distance to the ball and his formation place.
    static void Mate(int figure, int16_t x, int16_t y, int16_t ballDistance) {
        Put(figure, x, y);
        Fig(figure).BallDistance = ballDistance;
        Fig(figure).FormationX = x;
        Fig(figure).FormationY = y;
    }
};

// What counts is the last man examined, not whether anyone on the way qualified. In the second
// case figure 8 is 400 units off and suitable, but figure 7 after him is at 2000, so the long ball
// is dropped and the choice falls to figure 3.
TEST_F(IndirectTest, ALongBallStandsOnlyWhenItsSearchEndsOnATeamMateFarAhead) {
    struct Case {
        const char* what;
        bool lastQualifies;
        int16_t receiver;
    };
    for (const Case& c : {Case{"the last examined qualifies", true, 7},
                          Case{"one in the middle qualifies, the last not", false, 3}}) {
        SetUp();
        // Going back from the start: slots 9, 8, 7. Figure 8 is 300 ahead, 7 too when asked; figure 3
        // stands near the line of the ball.
        Mate(8, 900, 900, 400);
        Mate(7, 700, 900, c.lastQualifies ? 400 : 2000);
        Mate(3, 850, 700, 330);
        // The 0 asks for the long ball, where the other tests begin with a 1. The middle draw is
        // needed for the long ball only, and the last one sets the countdown, 0 giving 30.
        Script({0, 1, 0});
        Run(5);
        EXPECT_EQ(MatchState.ThrowReceiver, c.receiver) << c.what;
        EXPECT_EQ(Fig(c.receiver).State, kStateCallForBall) << c.what;
        // The receiver's former state is remembered while he calls for the ball, so that he can
        // return to it.
        EXPECT_EQ(Fig(c.receiver).ResumeState, kHeld);
        EXPECT_EQ(Fig(kMarkerFigure).X, Fig(c.receiver).FormationX);
        EXPECT_EQ(Fig(kMarkerFigure).Frame, 13);
        EXPECT_EQ(MatchState.AimCountdown, 30);
        EXPECT_EQ(ScriptedDrawsLeft(), 0);
    }
}

TEST_F(IndirectTest, AReceiverIsTwentyToSixtyYardsFromTheBall) {
    struct Case {
        int16_t ballDistance;
        bool qualifies;
    };
    // At 16 units to the yard these are 15, 20, 60 and 61 yards, so both limits belong to the
    // range.
    for (const Case& c : {Case{240, false}, Case{320, true}, Case{960, true}, Case{976, false}}) {
        SetUp();
        Mate(3, 850, 700, c.ballDistance);
        Script({1, 0});
        Run(5);
        EXPECT_EQ(MatchState.ThrowReceiver, c.qualifies ? 3 : -1) << c.ballDistance;
    }
}

// The countdown is 30 plus the draw taken of 50: 11 gives 41, 49 gives 79, and 50 starts again at
// 30.
TEST_F(IndirectTest, TheAimingStepsRunTheCountUpToItsLimit) {
    struct Case {
        int draw;
        int n;
        int16_t power;
    };
    // A countdown drawn as N (30 .. 79) gives N - 1 aiming steps, the count stopping at 40.
    for (const Case& c : {Case{0, 30, 29}, Case{11, 41, 40}, Case{49, 79, 40}, Case{50, 30, 29}}) {
        SetUp();
        Mate(3, 850, 700, 330);
        Script({1, c.draw});
        Run(5);
        const int aiming = RunWhile(5, kStateFreeKickChooseTarget, 200);
        EXPECT_EQ(aiming, c.n - 1) << c.draw;
        EXPECT_EQ(Fig(5).State, kStateFreeKickBackOff);
        EXPECT_EQ(MatchState.ThrowPower, c.power) << c.draw;
        EXPECT_EQ(MatchState.ThrowLoft, c.power);
        // The target is the receiver's place as it is when the aiming ends. The marker is then
        // parked, its work done.
        EXPECT_EQ(MatchState.PassTargetX, 850);
        EXPECT_EQ(MatchState.PassTargetY, 700);
        EXPECT_EQ(Fig(kMarkerFigure).Y, PitchGeometry.MarkerParkY);
        EXPECT_EQ(Fig(kMarkerFigure).Frame, 12);
    }
}

// Follows the kick through all its states to show that an aim at goal becomes an ordinary pass
// target, and that the man nearest to it is found only at the moment of the pass.
TEST_F(IndirectTest, WithNoTeamMateToChooseTheBallGoesOnGoalToTheNearestFormationPlace) {
    // Figure 9's formation place lies nearest the goal; he is free.
    Mate(9, 1000, 1900, 2000);
    Fig(9).State = kStateStand;
    ScriptGameRandom(std::vector<int>{1});
    Run(5);
    EXPECT_EQ(MatchState.ThrowReceiver, -1);
    EXPECT_EQ(Fig(5).State, kStateFreeKickChooseTarget);
    EXPECT_EQ(MatchState.AimY, PitchGeometry.GoalLineBottomY + 5);
    EXPECT_EQ(Fig(kMarkerFigure).X, MatchState.AimX);
    EXPECT_EQ(Fig(kMarkerFigure).Y, MatchState.AimY);
    // Kept from the moment of the choice, as the aim's X is not scripted. The later checks compare
    // with it to see that it reaches both the pass and the runner.
    const int16_t aimX = MatchState.AimX;
    RunWhile(5, kStateFreeKickChooseTarget, 200);
    ASSERT_EQ(Fig(5).State, kStateFreeKickBackOff);
    RunWhile(5, kStateFreeKickBackOff, 500);
    ASSERT_EQ(Fig(5).State, kStateFreeKickPass);
    RunWhile(5, kStateFreeKickPass, 100);
    EXPECT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
    EXPECT_EQ(MatchState.PassTargetX, aimX);
    EXPECT_EQ(MatchState.PassReceiver, 9);
    EXPECT_EQ(MatchState.LongPassTo, 9);
    EXPECT_EQ(Fig(9).State, kStateRunToReceive);
    EXPECT_EQ(Fig(9).MoveX, aimX);
}

TEST_F(IndirectTest, APassWithNobodyFreeNearItsTargetHasNoReceiver) {
    // Every team-mate busy: nobody is given the ball, figure 0 least of all.
    Enter(5, kStateFreeKickPass);
    Fig(5).Frame = 37;
    MatchState.PassTargetX = 800;
    MatchState.PassTargetY = 1400;
    // An old receiver is left in place on purpose: the pass must replace him with -1 and not keep
    // him when its search finds nobody.
    MatchState.PassReceiver = 3;
    // The keeper is made free, so a search that began with figure 0 as its answer, instead of with
    // nobody, would show up here.
    Fig(0).State = kStateStand;
    Run(5);
    EXPECT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
    EXPECT_EQ(MatchState.PassReceiver, -1);
    EXPECT_EQ(MatchState.LongPassTo, -1);
    EXPECT_EQ(MatchState.LongPassFrom, 5);
    EXPECT_EQ(Fig(0).State, kStateStand);
    EXPECT_NE(MatchState.BallVelY, 0) << "the ball goes to the target all the same";
}

// A single unit more changes the clip, the speed and the lift. At 480 the ball goes at 480 x 1440
// = 691200, about 10.5 units a step, rising at 1.1; at 481 it goes at 538239, about 8.2, rising at
// 3.
TEST_F(IndirectTest, APassOf480GoesLowAndOneFurtherIsLofted) {
    struct Case {
        int16_t targetY;
        int32_t factor, vz;
    };
    for (const Case& c : {Case{1480, 1440, 480 * 120 + 0x4000}, Case{1481, 1119, 481 * 100 + 0x24000}}) {
        SetUp();
        Put(5, 796, 1000);
        Put(kBallFigure, 796, 1000);
        Enter(5, kStateFreeKickPass);
        // The two clips strike the ball at different frames, 30 for the low pass and 37 for the
        // lofted one, so each case starts on its own.
        Fig(5).Frame = c.targetY == 1480 ? 30 : 37;
        MatchState.PassTargetX = 796;
        MatchState.PassTargetY = c.targetY;
        Run(5);
        EXPECT_EQ(MatchState.PointDistance, c.targetY - 1000);
        EXPECT_EQ(Fig(5).Clip, c.targetY == 1480 ? 43 : 44);
        EXPECT_EQ(MatchState.BallVelY, (c.targetY - 1000) * c.factor) << c.targetY;
        EXPECT_EQ(MatchState.BallVelZ, c.vz) << c.targetY;
    }
}

// The turning row leaves out the speed check by starting at 0, because there the wanted speed is
// not the present one. In the others the start already equals the wanted speed, so an unchanged
// value proves which one was wanted.
TEST_F(IndirectTest, APlayerWalkingToHisPlaceBackPedalsWhenNearAndFacingAway) {
    struct Case {
        const char* what;
        int16_t distance, facing;
        int16_t clip;
        uint16_t speed; // where he starts, and the speed he keeps when it is the one he wants
    };
    // His place lies straight ahead along direction 128. A figure who wants another speed than he has
    // changes it by 1 this step.
    const Case cases[] = {
        {"100 away, facing away: back-pedals", 100, 0, 14, 100},
        {"130 away, facing away: turns", 130, 0, 10, 0},
        {"130 away, facing it: runs", 130, 128, 13, 190},
    };
    for (const Case& c : cases) {
        MatchState.MatchPhase = kPhaseThrowInTaken;
        Put(7, 800, 1000);
        Enter(7, kStateMoveToSetPieceSpot);
        Fig(7).MoveX = 800;
        Fig(7).MoveY = static_cast<int16_t>(1000 + c.distance);
        Fig(7).Facing = c.facing;
        Fig(7).Speed = c.speed;
        Run(7);
        EXPECT_EQ(Fig(7).Clip, c.clip) << c.what;
        if (c.speed != 0) {
            EXPECT_EQ(Fig(7).Speed, c.speed) << c.what;
        }
        EXPECT_EQ(Fig(7).State, kStateMoveToSetPieceSpot) << c.what;
        // Back-pedalling means moving towards larger Y while still facing 0, the opposite way.
        // Both have to be checked, as either alone would fit another gait.
        if (c.clip == 14) {
            EXPECT_EQ(Fig(7).Facing, 0) << c.what;
            EXPECT_GT(Fig(7).Y16, 1000 * kFixedOne) << "towards his place";
        }
        if (c.clip == 10) {
            EXPECT_NE(Fig(7).Facing, 0) << c.what;
        }
    }
}

// --- The throw-in ---

class ThrowInTest : public SetPieceStateTest {
protected:
    void SetUp() override {
        SetPieceStateTest::SetUp();
        MatchStateRecord& m = MatchState;
        m.MatchPhase = kPhaseThrowInTaken;
        m.ThrowInX = PitchGeometry.TouchLineLeftX;
        m.ThrowInY = 700;
        m.ThrowReceiver = -1;
        Put(9, m.ThrowInX, m.ThrowInY);
        Put(kBallFigure, m.ThrowInX, m.ThrowInY);
        Put(kMarkerFigure, static_cast<int16_t>(m.ThrowInX + 160), m.ThrowInY);
        Enter(9, kStateThrowInTaker);
    }
};

// The power is a tenth of the distance to the marker, and from 50 on the thrower takes a run. 490
// gives 49 and is thrown standing.
TEST_F(ThrowInTest, FiveHundredUnitsMakeALongThrowAndFourNinetyAStandingOne) {
    for (int16_t distance : {500, 490}) {
        SetUp();
        // Frame 13 on the marker means that the choice has been made, so the step goes on with the
        // countdown instead of choosing.
        Fig(kMarkerFigure).Frame = 13;
        Put(kMarkerFigure, PitchGeometry.TouchLineLeftX, static_cast<int16_t>(700 + distance));
        // A delay of N runs out after N - 1 steps, so 2 lets the very next step make the throw
        // ready.
        MatchState.ThrowDelay = 2;
        Run(9);
        EXPECT_EQ(MatchState.ThrowPower, distance / 10);
        EXPECT_EQ(MatchState.ThrowLoft, distance / 10);
        EXPECT_EQ(Fig(9).State, distance == 500 ? kStateThrowInBackOff : kStateThrowIn);
        EXPECT_EQ(MatchState.PassTargetY, 700 + distance);
        EXPECT_EQ(Fig(kMarkerFigure).Y, PitchGeometry.MarkerParkY);
        EXPECT_EQ(Fig(kMarkerFigure).Frame, 12);
    }
}

// Both draws are used although nobody can receive. The marker then stays where it was, and 160
// units give a power of 16, well below the 50 of a long throw.
TEST_F(ThrowInTest, WithNobodyWithinFortyFiveYardsTheThrowGoesToTheMarker) {
    Script({0, 0});
    Run(9);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    EXPECT_EQ(MatchState.ThrowReceiver, -1);
    EXPECT_EQ(MatchState.ThrowSlot, -1);
    EXPECT_EQ(MatchState.ThrowDelay, 10);
    EXPECT_EQ(Fig(kMarkerFigure).X, PitchGeometry.TouchLineLeftX + 160) << "where the phase put it";
    const int waited = RunWhile(9, kStateThrowInTaker, 100);
    EXPECT_EQ(waited, 9);
    EXPECT_EQ(Fig(9).State, kStateThrowIn) << "160 units: a standing throw";
    EXPECT_EQ(MatchState.PassTargetX, PitchGeometry.TouchLineLeftX + 160);
    EXPECT_EQ(MatchState.PassTargetY, 700);
}

TEST_F(ThrowInTest, TheThrowerWaitsForTeamMatesWalkingToTheirPlaces) {
    // He is not stepped in this test and so cannot arrive, which leaves the limit of 600 steps as
    // the only thing that can end the wait.
    Enter(3, kStateMoveToSetPieceSpot);
    Enter(20, kStateMoveToSetPieceSpot); // an opponent is not waited for
    for (int k = 0; k < 600; ++k) Run(9);
    EXPECT_EQ(MatchState.ThrowWaitSteps, 600);
    EXPECT_EQ(Fig(kMarkerFigure).Frame, 0) << "no choice yet";
    Script({0, 0});
    Run(9);
    EXPECT_EQ(Fig(kMarkerFigure).Frame, 13) << "600 steps at most";
}

// Power and loft are multiplied for the upward speed: 30 x 1536 + 32768 = 78848 for the standing
// throw and 80 x 1024 + 32768 = 114688 for the long one.
struct ThrowCase {
    const char* what;
    int16_t state;
    int16_t frame;
    int16_t power;
    int32_t strength;
    int32_t loft;
};

TEST_F(ThrowInTest, TheThrowsLeaveFromOneUnitInsideTheTouchline) {
    const ThrowCase cases[] = {
        {"a standing throw", kStateThrowIn, 71, 30, 378463, 1536},
        {"a long throw of power 80", kStateLongThrowIn, 115, 80, 550483, 1024},
    };
    for (const ThrowCase& c : cases) {
        SetUp();
        Enter(9, c.state);
        Fig(9).ShownFrame = c.frame;
        // Both frame fields are set to the moment of release, so a single step lets the ball go.
        Fig(9).Frame = c.frame;
        MatchState.ThrowPower = MatchState.ThrowLoft = c.power;
        // Straight down the touchline: the ball at his feet stands on the line.
        MatchState.PassTargetX = PitchGeometry.TouchLineLeftX;
        MatchState.PassTargetY = 1300;
        MatchState.BallInHands = 10;
        Run(9);
        EXPECT_EQ(Fig(kBallFigure).X, PitchGeometry.TouchLineLeftX + 1) << c.what;
        EXPECT_EQ(MatchState.BallVelX, 0) << c.what;
        EXPECT_EQ(MatchState.BallVelY, c.strength) << c.what;
        EXPECT_EQ(MatchState.BallVelZ, c.power * c.loft + 0x8000) << c.what;
        EXPECT_EQ(MatchState.BallHeight, 16);
        EXPECT_EQ(MatchState.BallInHands, 0);
        EXPECT_EQ(MatchState.MatchPhase, kPhaseOpenPlay);
        EXPECT_EQ(MatchState.LastToucher, 9);
        EXPECT_EQ(MatchState.LastTeamToucher[0], 9);
    }
}

// The receiver is taken out of his held state and made his team's chaser while the thrower still
// backs off, so he can be on his way before the ball is thrown.
TEST_F(ThrowInTest, TheLongThrowsBackOffHandsTheReceiverTheChase) {
    Enter(9, kStateThrowInBackOff);
    MatchState.ThrowReceiver = 4;
    MatchState.ThrowPower = 60;
    MatchState.PassTargetX = PitchGeometry.TouchLineLeftX;
    MatchState.PassTargetY = 1300;
    const int steps = RunWhile(9, kStateThrowInBackOff, 500);
    EXPECT_EQ(Fig(9).State, kStateLongThrowIn);
    // The target lies at larger Y, so backing off along the touchline takes the thrower to smaller
    // Y.
    EXPECT_GT(700 - Fig(9).Y, 85) << "85 units back from the spot";
    EXPECT_GT(steps, 1);
    EXPECT_EQ(Fig(4).State, kStateOpenPlay);
    EXPECT_EQ(MatchState.Chaser[0], 4);
    EXPECT_EQ(MatchState.ChaserHoldSteps[0], 60);
    EXPECT_EQ(MatchState.BallInHands, 10);
}

// A pair's place: 12 + rand() % 12 yards infield, drawn first, then rand() % 24 yards back along the
// line from 12 yards towards the nearer goal line (no further than that line).
TEST_F(ThrowInTest, APairsPlaceDrawsItsWayInBeforeItsWayAlong) {
    const PitchGeometryRecord& g = PitchGeometry;
    const int yard = g.Yard;
    struct Case {
        const char* what;
        int16_t throwInX, throwInY;
        int across, along; // the draws, in the order made
        int x, y;
    };
    // With a yard of 16 the first row gives 12 + 3 = 15 yards infield and 700 - 192 + 272 = 780
    // along the line. In the second, 13 taken of 12 is 1 and 30 taken of 24 is 6: 13 yards in, and
    // 1500 + 192 - 96 = 1596. In the last two the 12 yards would pass the goal line, so the count
    // starts from the line itself.
    const Case cases[] = {
        {"the left touchline in the small-Y half", g.TouchLineLeftX, 700, 3, 17, g.TouchLineLeftX + 15 * yard,
         700 - 12 * yard + 17 * yard},
        {"the right touchline in the large-Y half", g.TouchLineRightX, 1500, 13, 30,
         g.TouchLineRightX - 13 * yard, 1500 + 12 * yard - 6 * yard},
        {"near the small-Y goal line", g.TouchLineLeftX, static_cast<int16_t>(g.GoalLineTopY + 50), 0, 23,
         g.TouchLineLeftX + 12 * yard, g.GoalLineTopY + 23 * yard},
        {"near the large-Y goal line", g.TouchLineRightX, static_cast<int16_t>(g.GoalLineBottomY - 50), 11, 0,
         g.TouchLineRightX - 23 * yard, g.GoalLineBottomY},
    };
    for (const Case& c : cases) {
        SetUp();
        MatchState.ThrowInX = c.throwInX;
        MatchState.ThrowInY = c.throwInY;
        // The draws differ enough to show their order. Exchanged, the first row would be 12 + 17 %
        // 12 = 17 yards infield and not 15.
        Script({c.across, c.along});
        PlaceThrowInPair(20, 4);
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.what;
        EXPECT_EQ(Fig(4).MoveX, c.x) << c.what;
        EXPECT_EQ(Fig(4).MoveY, c.y) << c.what;
        // The second man of the pair stands two yards further from the touchline at the same Y,
        // and infield changes its sign with the touchline.
        const int infield = c.throwInX < g.CentreX ? 2 * yard : -2 * yard;
        EXPECT_EQ(Fig(20).MoveX, c.x + infield) << c.what;
        EXPECT_EQ(Fig(20).MoveY, c.y) << c.what;
        EXPECT_EQ(Fig(4).State, kStateMoveToSetPieceSpot) << c.what;
        EXPECT_EQ(Fig(20).State, kStateMoveToSetPieceSpot) << c.what;
    }
}

// --- The corner ---

class CornerTest : public SetPieceStateTest {
protected:
    void SetUp() override {
        SetPieceStateTest::SetUp();
        MatchStateRecord& m = MatchState;
        m.MatchPhase = kPhaseCornerTaken;
        m.OpeningSide = 0;
        m.CornerSpotX = static_cast<int16_t>(PitchGeometry.TouchLineRightX - 4);
        m.CornerSpotY = static_cast<int16_t>(PitchGeometry.GoalLineBottomY - 4);
        m.ThrowReceiver = -1;
        Put(5, m.CornerSpotX, m.CornerSpotY);
        Put(kBallFigure, m.CornerSpotX, m.CornerSpotY);
        Put(kMarkerFigure, PitchGeometry.CentreX, PitchGeometry.GoalAreaBottomY);
        Enter(5, kStateCornerTaker);
    }
    // A team-mate in the depth of the area, near enough to the ball.
    static void InTheArea(int figure, int16_t x) {
        Put(figure, x, 1800);
        Fig(figure).BallDistance = 700;
    }
};

// The delay starts at 80 for a second draw of 0 and, like the throw-in's, is over after one step
// fewer. The parked marker's place must be copied to the pass target before it is moved away.
TEST_F(CornerTest, WithNobodyInTheAreaTheKickGoesToTheMarker) {
    Script({0, 0});
    Run(5);
    EXPECT_EQ(MatchState.ThrowReceiver, -1);
    EXPECT_EQ(MatchState.CornerSlot, -1);
    EXPECT_EQ(MatchState.CornerDelay, 80);
    EXPECT_EQ(Fig(kMarkerFigure).X, PitchGeometry.CentreX);
    const int waited = RunWhile(5, kStateCornerTaker, 200);
    EXPECT_EQ(waited, 79);
    EXPECT_EQ(Fig(5).State, kStateCornerBackOff);
    EXPECT_EQ(MatchState.PassTargetX, PitchGeometry.CentreX);
    EXPECT_EQ(MatchState.PassTargetY, PitchGeometry.GoalAreaBottomY);
    EXPECT_EQ(MatchState.PassReceiver, -1);
    EXPECT_EQ(Fig(kMarkerFigure).Y, PitchGeometry.MarkerParkY);
}

// Figure 1 qualifies in both cases and is passed over in both, since the first slots are decided
// by the last of them. When that one fails, the search goes on to figure 4 and stops at him.
TEST_F(CornerTest, TheFirstSlotsEndingOnATeamMateChooseHim) {
    struct Case {
        const char* what;
        bool secondQualifies;
        int16_t target;
    };
    for (const Case& c : {Case{"the last of the first three qualifies", true, 2},
                          Case{"the last does not: the next one on qualifies", false, 4}}) {
        SetUp();
        InTheArea(1, 900);
        if (c.secondQualifies) InTheArea(2, 950);
        InTheArea(4, 1000);
        Script({1, 10});
        Run(5);
        EXPECT_EQ(MatchState.ThrowReceiver, c.target) << c.what;
        EXPECT_EQ(Fig(c.target).State, kStateCallForBall) << c.what;
        EXPECT_EQ(Fig(kMarkerFigure).X, Fig(c.target).X) << c.what;
        EXPECT_EQ(MatchState.CornerDelay, 90);
    }
}

// One row of the kick's five draws, listed in the order in which they are made, and the curl,
// shifted target and lift that come out.
struct CornerKickCase {
    const char* what;
    int16_t setPieces3;
    int wayDraw, curlDraw, skillDraw, liftDraw, lowDraw;
    int16_t curlSteps;
    int16_t targetY;
    int32_t vz;
};

// The target moves three units for each curl step, against the curl: 45 steps shift it by 135,
// from 1200 to 1065. With SetPieces3 at 70 the steps are 45 x 70 / 100 = 31, and 93 units give
// 1107.
TEST_F(CornerTest, TheKickCurlsByTheTakersSkillAndTheSidesSetPieces) {
    // Deadball + Passing = 120; the kick from 796, 1000 to 796, 1200: PointDistance 200.
    const CornerKickCase cases[] = {
        {"passing the skill draw: no curl", 70, 0, 119, 40, 0, 0, 0, 1200, 128 * 200 + 65536},
        {"failing it: 45 steps, 135 units against the curl", 70, 0, 120, 40, 15, 0, 45, 1065,
         113 * 200 + 65536},
        {"curled the other way", 70, 1, 120, 40, 0, 0, 45, 1335, 128 * 200 + 65536},
        {"and failing SetPieces3: its percent of the steps", 70, 0, 120, 0, 0, 71, 31, 1107,
         128 * 200 + 65536 - 53248},
        {"SetPieces3 100 keeps the 45 and the lift", 100, 0, 120, 0, 0, 99, 45, 1065, 128 * 200 + 65536},
    };
    for (const CornerKickCase& c : cases) {
        SetUp();
        Put(5, 796, 1000);
        Put(kBallFigure, 796, 1000);
        Enter(5, kStateCornerKick);
        Fig(5).Frame = 37;
        // The ball must be at the taker's feet for the kick to happen at the striking frame; the
        // test after this one shows what he does without it.
        Fig(5).HasBall = 1;
        Fig(5).Deadball = 60;
        Fig(5).Passing = 60;
        MatchState.SetPieces3[0] = c.setPieces3;
        MatchState.BallCurlSteps = 0;
        MatchState.PassTargetX = 796;
        MatchState.PassTargetY = 1200;
        Script({c.wayDraw, c.curlDraw, c.skillDraw, c.liftDraw, c.lowDraw});
        Run(5);
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.what;
        // Still the distance to the original target. The lift is worked out from this 200, not
        // from the target after its shift.
        EXPECT_EQ(MatchState.PointDistance, 200) << c.what;
        EXPECT_EQ(MatchState.BallCurlY, c.wayDraw == 0 ? 6000 : -6000) << c.what;
        EXPECT_EQ(MatchState.BallCurlSteps, c.curlSteps) << c.what;
        EXPECT_EQ(MatchState.PassTargetY, c.targetY) << c.what;
        EXPECT_EQ(MatchState.BallVelZ, c.vz) << c.what;
        EXPECT_EQ(MatchState.MatchPhase, kPhaseOpenPlay) << c.what;
        EXPECT_EQ(MatchState.FormationHoldSteps, 50);
        EXPECT_EQ(MatchState.LongPassFrom, 5);
        // Every team-mate is held busy: the corner has no receiver, never figure 0.
        EXPECT_EQ(MatchState.PassReceiver, -1) << c.what;
        EXPECT_EQ(MatchState.LongPassTo, -1);
    }
}

TEST_F(CornerTest, TheKickWaitsForTheBallAtTheTakersFeet) {
    Put(5, 796, 1000);
    Put(kBallFigure, 796, 1100);
    Enter(5, kStateCornerKick);
    // Past the striking frame of 37 used above, so it is the ball being 100 units away that holds
    // the kick back and not the clip.
    Fig(5).Frame = 40;
    Fig(5).HasBall = 0;
    Fig(5).BallDirection = 128;
    Run(5);
    EXPECT_EQ(Fig(5).Kicked, 0);
    EXPECT_EQ(MatchState.MatchPhase, kPhaseCornerTaken);
    EXPECT_GT(Fig(5).Y16, 1000 * kFixedOne) << "he runs on at the ball";
}

TEST_F(CornerTest, TheRaisedArmLeavesTheTakerWhereHeStood) {
    Enter(5, kStateGesture);
    // Set after entering the gesture, as it names the state to go to when the arm is down again.
    Fig(5).ResumeState = kStateStartCornerKick;
    const int32_t x16 = Fig(5).X16, y16 = Fig(5).Y16;
    const int steps = RunWhile(5, kStateGesture, 500);
    EXPECT_EQ(Fig(5).State, kStateStartCornerKick);
    EXPECT_EQ(steps, 2 * (TestClipFrames - 1)) << "up to the last frame and back";
    EXPECT_EQ(Fig(5).X16, x16);
    EXPECT_EQ(Fig(5).Y16, y16);
    // The starting state lasts a single step and leads on to the kick.
    Run(5);
    EXPECT_EQ(Fig(5).State, kStateCornerKick);
}

// A draw of 0 raises the arm and a draw of 1 goes straight to the kick. Both ways end in
// kStateStartCornerKick, the first by way of ResumeState.
TEST_F(CornerTest, TheBackOffEndsSixtyUnitsFromTheSpotWithTheArmRaisedOneTimeInThree) {
    for (int draw : {0, 1}) {
        SetUp();
        Enter(5, kStateCornerBackOff);
        Fig(kMarkerFigure).Frame = 12;
        int steps = 0;
        while (Fig(5).State == kStateCornerBackOff && steps < 500) {
            // Scripted anew before each step, so the wanted value is ready whichever step makes
            // the draw.
            Script({draw});
            Run(5);
            ++steps;
        }
        EXPECT_EQ(Fig(kMarkerFigure).Frame, 13);
        EXPECT_GT(Fig(5).X - MatchState.CornerSpotX, 60) << "towards the touchline, off the pitch";
        EXPECT_NEAR(Fig(5).Y, MatchState.CornerSpotY, 2) << "square to the pitch";
        EXPECT_EQ(Fig(5).State, draw == 0 ? kStateGesture : kStateStartCornerKick);
        if (draw == 0) {
            EXPECT_EQ(Fig(5).ResumeState, kStateStartCornerKick);
        }
    }
}

} // namespace
