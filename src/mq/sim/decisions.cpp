#include "mq/sim/decisions.h"

#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/skills.h"

namespace {

constexpr int16_t kNearBall = 300;

} // namespace

int16_t NoOpponentNear(int16_t figure) {
    const int other = SideOf(figure) ^ 1;
    for (int index = 0; index < kSquadFigures; ++index) {
        const auto opponent = static_cast<int16_t>(FigureOf(other, index));
        if (!OnPitch(opponent)) continue;
        const MatchPlayerRecord& o = MatchPlayer[static_cast<size_t>(opponent)];
        if (o.BallDistance < kNearBall - FootFactor(opponent, o.Composure)) return 0;
    }
    return 1;
}

void ChooseShot(int16_t, int16_t) {
    MatchState.AimX = PitchGeometry.CentreX;
    MatchState.AimY = AttackedGoalLine(MatchState.CurrentTeam);
}
