/*
 * Sets up a 3D match without a display and puts figures and ball where a test wants them.
 * OpenMatch3D prepares the world, the record and the generators, then runs the engine's set-up to
 * the first period; after that the Place functions write positions and the Step functions advance
 * the match. The match lives in global state, so one is open at a time and needs closing before
 * the next.
 */
#include "support/match3d.h"

#include <cstdio>

#include "database/texts.h"
#include "formats/gamesets.h"
#include "mq/sim/ball.h"
#include "mq/sim/chasers.h"
#include "mq/sim/driver.h"
#include "mq/sim/frameloop.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/playerstates.h"
#include "mq/view/matchview.h"
#include "mq/view/mocap.h"
#include "platform/random.h"
#include "support/world.h"

namespace {

// Lets CloseMatch3D be called twice, or with no match open, without a second tear-down.
bool g_open = false;

} // namespace

void PrepareMatch3D(const Match3DShape& shape) {
    ResetDatabaseState();
    for (int k = 0; k < kSurnameCount; ++k)
        std::snprintf(SurnameTable.data() + static_cast<size_t>(k) * kSurnameSize, kSurnameSize, "Sur%04d",
                      k);
    const World world = BuildWorld({.nation = 0, .divisions = 1, .seed = 7});
    // The match's tactics are read from the game folder's sets.
    OpenGamePakSets(TB_GAME_DIR);
    BuildMatch(world.divisions[0][0], world.divisions[0][1], shape.match);
    SeedGameRandom(shape.seed);
    // One draw from the game's generator seeds the view's, so a single shape.seed repeats both.
    const int viewSeed = GameRandom();
    SeedViewRandom(static_cast<uint32_t>(viewSeed));
    UseHeadlessPresentation();
}

void ClosePreparedMatch3D() {
    CloseGamePakSets();
}

void OpenMatch3D(const Match3DShape& shape) {
    PrepareMatch3D(shape);
    MatchSetUp();
    TakeMatchRules();
    MatchState.Period = 0;
    MatchState.OpeningSide = 0;
    PeriodSetUp();
    g_open = true;
}

void CloseMatch3D() {
    if (!g_open) return;
    MatchTearDown();
    CloseGamePakSets();
    g_open = false;
}

// The whole and the 16.16 position have to agree: x 3 gives X 3 and X16 196608.
void PlaceFigure(int figure, int16_t x, int16_t y) {
    MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
    f.X = x;
    f.Y = y;
    f.X16 = x * kFixedOne;
    f.Y16 = y * kFixedOne;
}

void PlaceBall(int16_t x, int16_t y) {
    PlaceFigure(kBallFigure, x, y);
    MatchState.BallX16 = x * kFixedOne;
    MatchState.BallY16 = y * kFixedOne;
}

void PlaceForOpenPlay(int16_t state) {
    const PitchGeometryRecord& g = PitchGeometry;
    for (int side = 0; side < 2; ++side) {
        const bool low = side == MatchState.OpeningSide;
        for (int index = 0; index < kStartingPlayers; ++index) {
            const int figure = FigureOf(side, index);
            // The keeper stands 40 from his goal line; the outfield fills rows of four at 200, 260
            // and 320. Across, places in a row are 240 apart: index 6 is second in the second row,
            // at depth 260 and 400 from the left touchline.
            const int depth = index == 0 ? 40 : 200 + 60 * ((index - 1) / 4);
            const auto x = static_cast<int16_t>(
                index == 0 ? g.CentreX : g.TouchLineLeftX + 160 + 120 * ((index - 1) % 4) * 2);
            const auto y = static_cast<int16_t>(low ? g.GoalLineTopY + depth : g.GoalLineBottomY - depth);
            PlaceFigure(figure, x, y);
            MatchPlayer[static_cast<size_t>(figure)].State = state;
        }
    }
    PlaceBall(g.CentreX, g.HalfwayY);
    MatchState.MatchPhase = 0;
    MatchState.ClockRunning = 1;
}

void KickOffForOpenPlay() {
    PlaceForOpenPlay(kStateOpenPlay);
    MatchPlayer[0].State = 92;
    MatchPlayer[kSquadFigures].State = 92;
    MatchState.Possession = 0;
    // Four units off the ball, which PlaceForOpenPlay left on the centre spot.
    PlaceFigure(6, PitchGeometry.CentreX, static_cast<int16_t>(PitchGeometry.HalfwayY - 4));
    SetBallOwner(6);
}

void StepMatch(int steps) {
    for (int k = 0; k < steps; ++k) SimulationStep();
}

void StepBall(int steps) {
    for (int k = 0; k < steps; ++k) {
        RankByBallDistance();
        BallUpdate();
        FrameCounters();
        OffsideLinesUpdate();
    }
}

void KickBall(int16_t x, int16_t y, int16_t h, int32_t vx, int32_t vy, int32_t vz) {
    PlaceBall(x, y);
    MatchStateRecord& m = MatchState;
    m.BallHeight = h;
    m.BallHeight16 = h * kFixedOne;
    m.BallVelX = vx;
    m.BallVelY = vy;
    m.BallVelZ = vz;
    m.NoTouchSteps = 16;
    // Last, so that the course is worked out from the new place, height and velocity.
    UpdateBallCourse();
}

void Match3DTest::SetUp() {
    SeasonTest::SetUp();
    OpenMatch3D();
}

void Match3DTest::TearDown() {
    CloseMatch3D();
    SeasonTest::TearDown();
}

void Match3DTest::Reopen(const Match3DShape& shape) {
    CloseMatch3D();
    OpenMatch3D(shape);
}
