#include "mq/sim/shootout.h"

#include "mq/sim/ball.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "platform/random.h"

const std::array<LineUpOffset, 32> ShootOutLineUp = {{
    {-200, 550}, {-240, 560}, {-170, 545}, {-210, 535}, {-150, 595}, {-190, 570}, {-230, 575}, {-220, 540},
    {-190, 545}, {-180, 525}, {-160, 540}, {-235, 570}, {-225, 545}, {-195, 540}, {-185, 520}, {-165, 545},
    {200, 550},  {240, 560},  {170, 545},  {210, 535},  {150, 595},  {190, 570},  {230, 575},  {220, 540},
    {190, 545},  {180, 525},  {160, 540},  {225, 570},  {215, 545},  {195, 540},  {185, 520},  {165, 545},
}};

namespace {

constexpr int16_t kPairKicks = 10; // five each, then sudden death by pairs

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

void PutOn(int16_t figure, int32_t x, int32_t y) {
    MatchPlayerRecord& f = Fig(figure);
    f.X = static_cast<int16_t>(x);
    f.Y = static_cast<int16_t>(y);
    f.X16 = f.X * kFixedOne;
    f.Y16 = f.Y * kFixedOne;
}

// Whether n kicks with a goals for team A and b for team B decide it: after the ten, a pair that ends
// unequal; before, a lead the other side's remaining kicks cannot make up.
bool Decided(int n, int a, int b) {
    if (n == kPairKicks) return a != b;
    if (n > kPairKicks) return n % 2 == 0 && a != b;
    return a - b > 5 - n / 2 || b - a > 5 - (n + 1) / 2;
}

void EndShootOut(int winner) {
    MatchStateRecord& m = MatchState;
    m.MatchPhase = kPhaseEndOfPeriod;
    m.PhaseSteps = 0;
    m.BallOutState = 0;
    AllToState(kStateWalkToTunnel);
    m.ReplayHold = 0;
    for (int index = 0; index < kSquadFigures; ++index) {
        const auto figure = static_cast<int16_t>(FigureOf(winner, index));
        if (IsGoalkeeper(figure)) continue;
        Fig(figure).State = kStateCelebrate;
        Presentation().PlayMatchSound(SFX_POLITE_CLAP);
    }
    m.Chaser = {kNoChaser, kNoChaser};
    m.ClockRunning = 0;
}

bool AnyoneOnPitch(int side) {
    for (int index = 0; index < kSquadFigures; ++index)
        if (OnPitch(FigureOf(side, index))) return true;
    return false;
}

} // namespace

void ShootOutPhase() {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    if (m.BallSpeed != 0 || m.ShootOutPause != 0) return;
    const int n = m.ShootOutKicks;
    const int a = m.ShootOutGoals[0];
    const int b = m.ShootOutGoals[1];
    if (Decided(n, a, b)) {
        EndShootOut(a > b ? 0 : 1);
        return;
    }
    m.CurrentTeam = static_cast<uint8_t>(n & 1);
    m.OpeningSide = static_cast<uint8_t>((n & 1) ^ 1);
    const int16_t taker = PickShootOutTaker();
    if (taker < 0) {
        // Two sides with nobody left on the pitch cannot part: the lot decides, and the goals say so,
        // as everything that reads the result goes by them.
        if (a == b && !AnyoneOnPitch((n & 1) ^ 1)) {
            const int lot = GameRandom() % 2;
            ++m.ShootOutGoals[static_cast<size_t>(lot)];
            EndShootOut(lot);
            return;
        }
        // Nobody of the side is left on the pitch: the kick counts as missed.
        ++m.ShootOutKicks;
        return;
    }
    m.KeeperHolding = 0;
    m.BallInHands = 0;
    StopBall();
    m.BallHeight = 0;
    m.MatchPhase = kPhasePenaltyKick;
    m.SetPieceX = g.CentreX;
    m.SetPieceY = g.SpotTopY;
    m.PhaseSteps = 0;
    for (int16_t k = 0; k < kPlayerFigures; ++k) {
        SetPlayerState(k, kStateShootOutReturn);
        const LineUpOffset o = ShootOutLineUp[static_cast<size_t>(k)];
        PutOn(k, g.CentreX + o.dx, g.GoalLineTopY + o.dy);
    }
    for (int side = 0; side < 2; ++side)
        if (GoalkeeperOnPitch(side)) SetPlayerState(GoalkeeperOf(side), kStateKeeperReady);
    // After the keepers: a side with nobody else sends its keeper to the spot.
    SetPlayerState(taker, kStateWalkToFreeKickSpot);
    // A side with nobody in goal faces the kick with its goal empty.
    if (GoalkeeperOnPitch(m.OpeningSide)) PutOn(GoalkeeperOf(m.OpeningSide), g.CentreX, g.GoalLineTopY + 10);
    ++m.ShootOutKicks;
    MatchPlayerRecord& marker = Fig(kMarkerFigure);
    marker.X = g.CentreX;
    marker.X16 = marker.X * kFixedOne;
}

int16_t PickShootOutTaker() {
    const MatchStateRecord& m = MatchState;
    const int side = m.CurrentTeam & 1;
    int16_t eligible[kSquadFigures] = {};
    int count = 0;
    const int16_t keeper = GoalkeeperOf(side);
    for (int index = kSquadFigures - 1; index >= 0; --index) {
        const auto figure = static_cast<int16_t>(FigureOf(side, index));
        if (figure != keeper && OnPitch(figure) && Fig(figure).Position != 0) eligible[count++] = figure;
    }
    if (count > 0) return eligible[(m.ShootOutKicks / 2) % count];
    if (OnPitch(keeper)) return keeper;
    for (int index = kSquadFigures - 1; index >= 0; --index) {
        const auto figure = static_cast<int16_t>(FigureOf(side, index));
        if (figure != keeper && OnPitch(figure)) return figure;
    }
    return -1;
}
