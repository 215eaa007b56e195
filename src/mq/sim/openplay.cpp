#include "mq/sim/openplay.h"

#include <cstdlib>

#include "mq/sim/contact.h"
#include "mq/sim/decisions.h"
#include "mq/sim/kicks.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/receivers.h"
#include "mq/sim/skills.h"

namespace {

constexpr int16_t kHoldFrame = 50;
constexpr int16_t kRunOnFrame = 31;

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

int Difference(int a, int b) {
    return std::abs(a - b);
}

bool TryPass(int16_t figure, int16_t q, void (*start)(int16_t, int16_t)) {
    if (q <= 0) return false;
    start(figure, q);
    return true;
}

void PassToHim(int16_t figure, int16_t q) {
    PassToPoint(figure, q, Fig(q).X, Fig(q).Y);
}

// Keeping the ball: a long run ends in a clearance; facing the clear way he dribbles on, else he turns.
void KeepBall(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    if (m.DribbleRun > 10) {
        StartClearance(figure, f.DesiredFacing);
        return;
    }
    const int16_t r = ClearestDirection(figure, f.DesiredFacing, 260);
    const int off = Difference(f.Facing, r);
    if (off > 240 || off < 16) {
        if (Difference(f.DesiredFacing, r) < 128) {
            SetPlayerState(figure, kStateDribbleTurn);
            f.Frame = kHoldFrame;
        }
        return;
    }
    TurnTowards(figure, f.DesiredFacing);
}

struct Run {
    int16_t clip;
    int16_t next;
    int16_t speed;
    int increments;
    int bonus;
};

void AccelerationRun(int16_t figure, const Run& r) {
    MatchPlayerRecord& f = Fig(figure);
    PlayClipThen(figure, r.clip, 1, r.next);
    if (f.State == r.next) {
        if (r.next == kStateOpenPlay) f.Frame = kRunOnFrame;
        return;
    }
    MoveForward(figure, r.speed, 4);
    const int top = f.Pace / 4 + r.speed;
    for (int k = 0; k < r.increments; ++k)
        if (top > f.Speed) ++f.Speed;
    if (SkillDraw(f.Agility, 100) < f.Agility) {
        f.Speed = static_cast<uint16_t>(f.Speed + r.bonus);
        if (f.Speed > top) f.Speed = static_cast<uint16_t>(top);
    }
}

void TurnWithBall(int16_t figure, int step) {
    MatchPlayerRecord& f = Fig(figure);
    PlaceBallAtFeet(figure);
    PlayClipThen(figure, 25, 1, kStateBallAtFeet);
    if (f.State == kStateBallAtFeet) f.Frame = kHoldFrame;
    if (f.Facing != f.DesiredFacing) f.Facing = static_cast<int16_t>((f.Facing + step) & 255);
}

} // namespace

void PS_TrapBall(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    f.DesiredFacing = AimAtGoal(figure, 0, m.CurrentTeam);
    if (f.HasBall == 0) {
        SetPlayerState(figure, kStateRunToFormationSpot);
        return;
    }
    PlayClipThen(figure, 23, 5, kStateBallAtFeet);
    if (f.ShownFrame > 25) PlaceBallAtFeet(figure);
    if (f.State == kStateBallAtFeet) f.Frame = kHoldFrame;
}

void PS_BallAtFeet(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    if (f.Kicked == 0) m.DribbleRun = 0;
    f.DesiredFacing = AimAtGoal(figure, 0, m.CurrentTeam);
    ++f.StateAux;
    if (f.HasBall == 0) {
        SetPlayerState(figure, kStateRunToFormationSpot);
        return;
    }
    PlayClipThen(figure, 24, 5, kStateOpenPlay);
    if (f.State != kStateBallAtFeet) return;
    if (f.ShownFrame > 30) PlaceBallAtFeet(figure);
    if (f.ShownFrame <= 50) return;
    // The clip holds its frame while he decides.
    f.Frame = static_cast<int16_t>(f.Frame - 5);
    if (NoOpponentNear(figure) != 0) {
        KeepBall(figure);
        return;
    }
    if (TryPass(figure, FindReceiverSupport(figure, 1), PassToHim) ||
        TryPass(figure, FindReceiverShort(figure), PassIntoPathShort) ||
        TryPass(figure, FindReceiverMedium(figure), PassToFeet) ||
        TryPass(figure, FindReceiverLong(figure), PassIntoPath))
        return;
    const int16_t r = ClearestDirection(figure, f.DesiredFacing, 260);
    if (r >= 0 && f.StateAux <= 50) {
        KeepBall(figure);
        return;
    }
    if (m.GoalDistance > 1600 && f.Position < 5) {
        StartClearance(figure, f.Facing);
        return;
    }
    if (!(SkillDraw(f.Intelligence, 100) >= FootFactor(figure, f.Intelligence) && m.DribbleRun == 0)) {
        if (SkillDraw(f.Intelligence, 100) < FootFactor(figure, f.Intelligence))
            PlayCross(figure, -1, 0, 0);
        else
            StartClearance(figure, f.DesiredFacing);
        return;
    }
    if (f.Kicked == 0) {
        f.Kicked = 1;
        ++m.DribbleRun;
        CountUp(f.Stats.Dribbles);
    }
    KeepBall(figure);
}

void PS_DribbleTurn(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    if (f.StateAux == 0) {
        m.DribbleTurnSteps = 0;
        f.StateAux = 1;
    }
    ++m.DribbleTurnSteps;
    const int16_t h = AimAtGoal(figure, 0, m.CurrentTeam);
    if (f.ShownFrame < 50) f.ShownFrame = 50;
    if (f.StateCount == 0) {
        f.DesiredFacing = ClearestDirection(figure, h, 260);
    } else if (++f.StateCount > 30) {
        f.StateCount = 0;
    }
    const int off = Difference(f.Facing, f.DesiredFacing);
    if (off > 240 || off < 16 || f.TouchCooldown != 0) {
        if (f.HasBall != 0 || f.TouchCooldown != 0) {
            PlayClipThen(figure, 24, 5, kStateOpenPlay);
            if (f.ShownFrame >= 92 && f.Kicked == 0) {
                PokeBall(f.Facing, figure);
                f.TouchCooldown = 2;
            }
        } else {
            SetPlayerState(figure, kStateRunToFormationSpot);
        }
    } else {
        TurnTowards(figure, f.DesiredFacing);
        if (m.Possession != m.CurrentTeam || f.HasBall == 0) SetPlayerState(figure, kStateRunToFormationSpot);
    }
    if (m.DribbleTurnSteps > 50) SetPlayerState(figure, kStateRunToFormationSpot);
}

void PS_TurnWithBallMinus(int16_t figure) {
    TurnWithBall(figure, -1);
}

void PS_TurnWithBallPlus(int16_t figure) {
    TurnWithBall(figure, 1);
}

void PS_SprintStart(int16_t figure) {
    AccelerationRun(figure, {13, kStateRunAccelerate, 190, 4, 5});
}

void PS_RunAccelerate(int16_t figure) {
    AccelerationRun(figure, {12, kStateOpenPlay, 140, 3, 2});
}

void PS_Stagger(int16_t figure) {
    PlayClipThen(figure, 85, 1, kStateOpenPlay);
}

void PS_BurstRun(int16_t figure) {
    MatchPlayerRecord& f = Fig(figure);
    PlayClipThen(figure, 75, 1, kStateOpenPlay);
    if (f.State == kStateOpenPlay) {
        f.Frame = kRunOnFrame;
        return;
    }
    MoveForward(figure, 180, 1);
}

void PS_Brake(int16_t figure) {
    const int16_t state = Fig(figure).State;
    PlayClipThen(figure, 86, 1, kStateOpenPlay);
    if (Fig(figure).State == state) MoveForward(figure, 0, 2);
}

void PS_StandingTackle(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    if (f.ShownFrame < 24 && FigureInTheWay(figure) == 0) MoveForward(figure, 96, 2);
    PlayClipThen(figure, 76, 2, kStateOpenPlay);
    if (m.KeeperHolding != 0 || f.BallDistance >= 16 || f.Kicked != 0 || m.BallHeight >= 8) return;
    // The ball is knocked on along his facing.
    PolarToXY(f.Facing, f.Power * 2048, 256);
    m.BallVelX += m.VecSin;
    m.BallVelY -= m.VecCos;
    m.BallVelZ = kFixedOne;
    f.Kicked = 1;
    const int16_t owner = m.LastToucher;
    const bool other = owner >= 0 && owner < kPlayerFigures && owner != figure;
    if (m.MatchPhase == 0 && other) {
        CountUp(f.Stats.Tackles);
        CountUp(Fig(owner).Stats.TimesTackled);
        CountOwnBoxTackle(figure);
        SetPlayerState(owner, kStateStumble);
    }
    if (owner >= 0 && owner < kPlayerFigures) Fig(owner).HasBall = 0;
    f.TouchCooldown = 16;
    m.NoTouchSteps = 16;
    RecordBallTouch(figure);
    const auto team = static_cast<size_t>(m.CurrentTeam & 1);
    m.Possession = m.CurrentTeam;
    m.LastTeamToucher[team] = figure;
}
