#include "mq/sim/setpieces.h"

#include <cstdlib>

#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"

namespace {

constexpr int16_t kLastFreeState = 16;
constexpr int16_t kCrowdStep = 100;

// From b to a the shorter way, -128 .. 127.
int SignedTurn(int a, int b) {
    return ((a - b + 128) & 255) - 128;
}

} // namespace

int16_t NearestByFormation(int16_t x, int16_t y) {
    const int side = MatchState.CurrentTeam & 1;
    int16_t nearest = -1;
    int best = 0;
    for (int index = 1; index < kSquadFigures; ++index) {
        const auto figure = static_cast<int16_t>(FigureOf(side, index));
        const MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
        if (!OnPitch(figure)) continue;
        if (f.State > kLastFreeState && f.State != kStateResumeState) continue;
        const int d = std::abs(f.FormationX - x) + std::abs(f.FormationY - y);
        if (nearest < 0 || d <= best) {
            nearest = figure;
            best = d;
        }
    }
    return nearest;
}

void CrowdTargets(int16_t figure) {
    const PitchGeometryRecord& g = PitchGeometry;
    const MatchStateRecord& m = MatchState;
    for (int16_t k = 1; k < kPlayerFigures; ++k) {
        if (k == kSquadFigures || k == figure || !OnPitch(k)) continue;
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(k)];
        if (f.State == kStateWall) continue;
        if (f.FormationX > g.BoxRightX - kCrowdStep)
            f.FormationX = static_cast<int16_t>(f.FormationX - kCrowdStep);
        if (f.FormationX < g.BoxLeftX + kCrowdStep)
            f.FormationX = static_cast<int16_t>(f.FormationX + kCrowdStep);
        if (m.SetPieceY > g.HalfwayY) {
            if (f.FormationY >= g.HalfwayY + kCrowdStep && f.FormationY < m.SetPieceY)
                f.FormationY = static_cast<int16_t>(f.FormationY + kCrowdStep);
        } else if (f.FormationY <= g.HalfwayY - kCrowdStep && f.FormationY > m.SetPieceY) {
            f.FormationY = static_cast<int16_t>(f.FormationY - kCrowdStep);
        }
    }
}

void AimPastWall() {
    const PitchGeometryRecord& g = PitchGeometry;
    MatchStateRecord& m = MatchState;
    int16_t left = -1;
    int16_t right = -1;
    for (int16_t k = 0; k < kPlayerFigures; ++k) {
        const MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(k)];
        if (f.State != kStateWall) continue;
        if (left < 0 || f.FormationX < MatchPlayer[static_cast<size_t>(left)].FormationX) left = k;
        if (right < 0 || f.FormationX > MatchPlayer[static_cast<size_t>(right)].FormationX) right = k;
    }
    const auto goalY =
        static_cast<int16_t>(m.CurrentTeam == m.OpeningSide ? g.GoalLineBottomY + 5 : g.GoalLineTopY - 5);
    m.AimY = goalY;
    if (left < 0) {
        m.AimX = g.CentreX;
        return;
    }
    const MatchPlayerRecord& l = MatchPlayer[static_cast<size_t>(left)];
    const MatchPlayerRecord& r = MatchPlayer[static_cast<size_t>(right)];
    const int a1 = DirectionTo(m.CurrentX, m.CurrentY, g.PostLeftX + 5, goalY);
    const int a2 = DirectionTo(m.CurrentX, m.CurrentY, g.PostRightX - 5, goalY);
    const int a3 = DirectionTo(m.CurrentX, m.CurrentY, l.FormationX, l.FormationY);
    const int a4 = DirectionTo(m.CurrentX, m.CurrentY, r.FormationX, r.FormationY);
    // How far inside each post the wall's ends stand, seen by the kicker: the shorter way round, and
    // turned for a kick towards the far goal, so that both ends measure the room alike.
    const bool towardsTop = goalY < g.HalfwayY;
    const int gapLeft = towardsTop ? SignedTurn(a3, a1) : SignedTurn(a1, a3);
    const int gapRight = towardsTop ? SignedTurn(a2, a4) : SignedTurn(a4, a2);
    if (gapLeft < 0 && gapRight < 0)
        m.AimX = g.CentreX;
    else
        m.AimX = gapLeft > gapRight ? g.PostLeftX : g.PostRightX;
}
