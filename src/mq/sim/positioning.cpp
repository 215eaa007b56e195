/*
 * Moves figures to and from their places: standing and turning, running to the formation spot,
 * walking out and off, and the centre kick. Each handler does one step for one figure and takes
 * the position from CurrentX and CurrentY, which must hold that figure's place before the call.
 * The centre kick is shared work: the partner goes to his place and makes the phase ready, while
 * the taker counts his steps, waits for the keepers, runs to the ball and starts open play. The
 * two work together through MatchState and the taker's formation spot.
 */
#include "mq/sim/positioning.h"

#include <cstdlib>

#include "mq/sim/ball.h"
#include "mq/sim/kicks.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "platform/random.h"

namespace {

constexpr int16_t kGroundOnly = 1000;
// These three numbers repeat those in phases.h and have to change with them, or the centre kick
// would set a phase with another handler.
constexpr int16_t kPhaseCentreKickAfterGoal = 27;
constexpr int16_t kPhaseCentreKickReady = 11;
constexpr int16_t kPhaseCentreKickWalk = 29;
constexpr int16_t kStandClip = 0;
constexpr int16_t kTurnMinusClip = 3;
constexpr int16_t kTurnPlusClip = 2;
constexpr int16_t kBackPedalClip = 14;
constexpr int16_t kRunClip = 12;
constexpr int16_t kJogClip = 10;
constexpr int16_t kJogRestart = 31;
constexpr int16_t kBeyondHalfway = 20;
constexpr int16_t kCentreKickSettleSteps = 10;
constexpr int16_t kCentreKickWaitSteps = 500;

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

// Not measured round the 256-step circle: headings 250 and 5 give 245 although they are 11 apart.
// Callers therefore treat very large results like small ones.
int Difference(int a, int b) {
    return std::abs(a - b);
}

// The side's keeper stands beyond the right post: the centre kick waits for him to come back.
bool KeeperWideOfGoal(int side) {
    // A side without its keeper on the pitch gives false, so it does not hold up the kick.
    return GoalkeeperOnPitch(side) && Fig(GoalkeeperOf(side)).X >= PitchGeometry.PostRightX;
}

// The side's centre-kick place beside the ball, on the other side of it from x.
int16_t CentreKickPlace(bool leftOfCentre) {
    const PitchGeometryRecord& g = PitchGeometry;
    return static_cast<int16_t>(leftOfCentre ? g.CentreX + g.FiveYards : g.CentreX - g.FiveYards);
}

// Some outfield player stands more than 20 units inside the other half.
bool AnyoneInTheOtherHalf() {
    const int16_t halfway = PitchGeometry.HalfwayY;
    // The side in OpeningSide has the half with the smaller Y. With OpeningSide 1, aLow is false,
    // and a second-squad figure gets false == false, so low is true for him.
    const bool aLow = MatchState.OpeningSide == 0;
    for (int16_t k = 0; k < kPlayerFigures; ++k) {
        if (IsGoalkeeper(k) || !OnPitch(k)) continue;
        const bool low = (k < kSquadFigures) == aLow;
        const int16_t y = Fig(k).Y;
        if (low ? y > halfway + kBeyondHalfway : y < halfway - kBeyondHalfway) return true;
    }
    return false;
}

} // namespace

void PS_Stand(int16_t figure) {
    MatchPlayerRecord& f = Fig(figure);
    f.Speed = 0;
    // Comes before the formation test, so a goalkeeper is not sent running from here.
    if (IsGoalkeeper(figure)) {
        f.State = kStateKeeperReady;
        return;
    }
    const MatchStateRecord& m = MatchState;
    if (NotArrived(m.CurrentX, m.CurrentY, f.FormationX, f.FormationY, kGroundOnly) != 0) {
        SetPlayerState(figure, kStateRunToFormationSpot);
        return;
    }
    // A difference of 240 is near enough the other way round: he does not turn.
    const int d = Difference(f.Facing, f.BallDirection);
    if (d >= 16 && d < 240) TurnTowards(figure, static_cast<int16_t>(f.BallDirection));
    LoopClip(figure, kStandClip, 1, 0);
}

// Turns by one 256th of a circle a call until he faces the ball; the mask takes 0 - 1 to 255. If
// the clip ends first, PS_Stand decides whether more turning is needed.
void PS_TurnStepMinus(int16_t figure) {
    MatchPlayerRecord& f = Fig(figure);
    f.Speed = 0;
    PlayClipThen(figure, kTurnMinusClip, 2, kStateStand);
    if (f.Facing != f.BallDirection) f.Facing = static_cast<int16_t>((f.Facing - 1) & 255);
}

void PS_TurnStepPlus(int16_t figure) {
    MatchPlayerRecord& f = Fig(figure);
    f.Speed = 0;
    PlayClipThen(figure, kTurnPlusClip, 2, kStateStand);
    if (f.Facing != f.BallDirection) f.Facing = static_cast<int16_t>((f.Facing + 1) & 255);
}

// The distance picks the gait: up to 5 he has arrived, up to 30 he slows down, up to 100 he jogs
// at 64, and beyond that he runs at 140. The back-pedal is tested before these gaits, so under 125
// it replaces them when the spot lies behind him.
void PS_RunToFormationSpot(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const int32_t d = NotArrived(m.CurrentX, m.CurrentY, f.FormationX, f.FormationY, kGroundOnly);
    if (d <= 5) {
        SetPlayerState(figure, kStateStand);
        return;
    }
    ++m.PlayersMoving;
    const int16_t h = DirectionTo(m.CurrentX, m.CurrentY, f.FormationX, f.FormationY);
    // The heading opposite to h: 200 gives 328 & 255 = 72. Facing within 8 of it counts as facing
    // away, and the test above 248 covers the wrap, as with 254 against 3.
    const auto b = static_cast<int16_t>((h + 128) & 255);
    const int away = Difference(f.Facing, b);
    if ((away > 248 || away < 8) && d < 125) {
        // Facing away from a near spot: back-pedal to it.
        f.Facing = b;
        LoopClip(figure, kBackPedalClip, 1, 0);
        MoveAtHeading(figure, 100, h, 1);
        return;
    }
    TurnTowards(figure, h);
    if (d > 100) {
        if (f.Speed >= 64 && f.Frame < 0) f.Frame = 0;
        LoopClip(figure, kRunClip, 1, 0);
        MoveForward(figure, 140, 1);
        return;
    }
    // Already moving at jog speed, he joins the clip at its loop point and skips the frames before
    // it.
    if (f.Speed >= 64 && f.Frame < kJogRestart) f.Frame = kJogRestart;
    LoopClip(figure, kJogClip, 1, kJogRestart);
    if (d > 30) {
        MoveForward(figure, 64, 1);
        return;
    }
    // Speed falls with the distance: 15 units give 50 percent and so 32, 6 units give 20 percent
    // and so 12. At 30 it is the full 64, which meets the jog without a jump.
    const auto slow = static_cast<int16_t>(d * 100 / 30);
    MoveForward(figure, static_cast<int16_t>(slow * 64 / 100), 1);
}

void PS_WalkOut(int16_t figure) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    MatchPlayerRecord& f = Fig(figure);
    MatchPlayer[kBallFigure].X = g.CentreX;
    MatchPlayer[kBallFigure].Y = g.HalfwayY;
    if (NotArrived(m.CurrentX, m.CurrentY, f.FormationX, f.FormationY, kGroundOnly) == 0) {
        SetPlayerState(figure, kStateStand);
        TurnStep(figure, f.Facing);
        m.RefereeSignal = 1;
        m.RefereeSignalSteps = 180;
        return;
    }
    if (m.CurrentX > g.TunnelX) {
        RunTo(figure, f.FormationX, f.FormationY);
    } else {
        // Until he is past the tunnel's X his target keeps his own Y, so he comes straight out
        // before heading for his place.
        RunTo(figure, f.FormationX, m.CurrentY);
        f.Frame = -1;
    }
}

void PS_WalkToTunnel(int16_t figure) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    if (NotArrived(m.CurrentX, m.CurrentY, g.TunnelX, g.TunnelY, kGroundOnly) != 0) {
        ++m.PlayersMoving;
        RunTo(figure, g.TunnelX, g.TunnelY);
        return;
    }
    SetPlayerState(figure, kStateLeavePitch);
}

// Goes on from the tunnel along the same Y to the bench and stays in this state. Once there he no
// longer adds to PlayersMoving. OffPitch goes up on each step a sent-off man spends there, so it
// is a count, not a 0 or 1 flag.
void PS_LeavePitch(int16_t figure) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    MatchPlayerRecord& f = Fig(figure);
    if (NotArrived(m.CurrentX, m.CurrentY, g.BenchX, g.TunnelY, kGroundOnly) != 0) {
        ++m.PlayersMoving;
        RunTo(figure, g.BenchX, g.TunnelY);
        return;
    }
    if (f.SentOff != 0) ++f.OffPitch;
    f.Frame = -1;
}

void PS_StartCentreKickPhase(int16_t figure) {
    SetPlayerState(figure, kStateKeeperReady);
    MatchState.MatchPhase = kPhaseCentreKickAfterGoal;
    MatchState.PhaseSteps = 100;
}

// Renews the taker's spot on each step, even in the ready phase: a partner left of centre puts the
// taker five yards to the right. The partner keeps to the side he is on; exactly at the centre he
// goes right and the taker left.
void PS_CentreKickPartner(int16_t figure) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    MatchPlayerRecord& f = Fig(figure);
    if (m.CentreTaker >= 0) {
        MatchPlayerRecord& taker = Fig(m.CentreTaker);
        taker.FormationY = g.HalfwayY;
        taker.FormationX = CentreKickPlace(f.X < g.CentreX);
    }
    if (m.MatchPhase == kPhaseCentreKickReady) return;
    f.FormationY = g.HalfwayY;
    f.FormationX = CentreKickPlace(m.CurrentX >= g.CentreX);
    if (NotArrived(m.CurrentX, m.CurrentY, f.FormationX, f.FormationY, kGroundOnly) != 0) {
        RunTo(figure, f.FormationX, f.FormationY);
        return;
    }
    // Only the walk phase asks for settling: ten calls, counts 0 to 9, turn him to the ball before
    // the next makes the phase ready.
    if (m.MatchPhase == kPhaseCentreKickWalk && m.CentrePartnerSteps < kCentreKickSettleSteps) {
        TurnStep(figure, static_cast<int16_t>(f.BallDirection));
        ++m.CentrePartnerSteps;
        return;
    }
    m.PhaseSteps = 0;
    m.CentrePartnerSteps = 0;
    m.MatchPhase = kPhaseCentreKickReady;
    if (figure == m.CentrePartner)
        TurnStep(figure, static_cast<int16_t>(f.BallDirection));
    else
        SetPlayerState(figure, kStateStand);
}

void PS_CentreKickTaker(int16_t figure) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    MatchPlayerRecord& f = Fig(figure);
    m.CameraFigure = kBallFigure;
    ++m.CentreTakerSteps;
    const int16_t partnerFigure = m.CentrePartner;
    // Without a partner his own record stands in, so the reads below do not use a negative index.
    const MatchPlayerRecord& partner = Fig(partnerFigure < 0 ? figure : partnerFigure);
    // The count is raised before this test, so the opening lasts nine calls, 1 to 9. Separate
    // statements for the two draws keep their order fixed.
    if (m.CentreTakerSteps < kCentreKickSettleSteps) {
        f.FormationY = g.HalfwayY;
        f.FormationX = CentreKickPlace(partner.X <= g.CentreX);
        if (NotArrived(m.CurrentX, m.CurrentY, f.FormationX, f.FormationY, kGroundOnly) != 0)
            RunTo(figure, f.FormationX, f.FormationY);
        if (AnyoneInTheOtherHalf()) {
            const int a = GameRandom() % 60;
            m.ShapeJitter[0] = static_cast<int16_t>(a);
            const int b = GameRandom() % 60;
            m.ShapeJitter[1] = static_cast<int16_t>(b);
        }
        return;
    }
    if (KeeperWideOfGoal(0) || KeeperWideOfGoal(1)) {
        f.Facing = DirectionTo(m.CurrentX, m.CurrentY, partner.FormationX, partner.FormationY);
        return;
    }
    if (m.CentreTakerSteps < kCentreKickWaitSteps) TurnStep(figure, static_cast<int16_t>(f.BallDirection));
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    if (NotArrived(m.CurrentX, m.CurrentY, ball.X, ball.Y, kGroundOnly) != 0) {
        RunTo(figure, ball.X, ball.Y);
        // Holds the count where the turn towards the ball above no longer runs, so it does not
        // work against his run.
        m.CentreTakerSteps = kCentreKickWaitSteps;
        return;
    }
    const int side = SideOf(figure);
    if (partnerFigure < 0) {
        // Nobody free to take the pass: he starts play with the ball at his own feet.
        m.CentreTakerSteps = 0;
        m.MatchPhase = 0;
        m.PhaseSteps = 0;
        m.Chaser[static_cast<size_t>(side ^ 1)] = m.TeamSlots[static_cast<size_t>(side ^ 1)][0];
        m.LastToucher = figure;
        SetBallOwner(figure);
        SetPlayerState(figure, kStateBallAtFeet);
        m.CentreTaker = 0;
        ++m.ClockRunning;
        m.Chaser[static_cast<size_t>(side)] = figure;
        return;
    }
    // Four units into the other half: the side in OpeningSide has the smaller Y, so its pass goes
    // up and the other side's down.
    m.PassTargetY = static_cast<int16_t>(partner.Y + (m.CurrentTeam == m.OpeningSide ? 4 : -4));
    m.PassTargetX = partner.X;
    m.PassReceiver = partnerFigure;
    m.PassTo = static_cast<int8_t>(partnerFigure);
    m.CentreTakerSteps = 0;
    m.MatchPhase = 0;
    m.PhaseSteps = 0;
    m.Chaser[static_cast<size_t>(side ^ 1)] = m.TeamSlots[static_cast<size_t>(side ^ 1)][0];
    m.LastToucher = figure;
    f.Facing = DirectionTo(m.CurrentX, m.CurrentY, partner.X, partner.Y);
    PassToPoint(figure, partnerFigure, m.PassTargetX, m.PassTargetY);
    SetPlayerState(partnerFigure, kStateRunToReceive);
    m.CentreTaker = 0;
    ++m.ClockRunning;
    m.Chaser[static_cast<size_t>(side)] = partnerFigure;
}

// Pins the figure 8 units from the centre, away from the partner, or on the left without one.
// CurrentX16 is the fixed-point form of CurrentX and has to be set with it, or the two would
// disagree.
void PS_CentreKickStand(int16_t figure) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    MatchPlayerRecord& f = Fig(figure);
    f.Facing = static_cast<int16_t>(f.BallDirection);
    const bool partnerLeft = m.CentrePartner >= 0 && Fig(m.CentrePartner).X < g.CentreX;
    m.CurrentX = static_cast<int16_t>(partnerLeft ? g.CentreX + 8 : g.CentreX - 8);
    m.CurrentX16 = m.CurrentX * kFixedOne;
    TurnStep(figure, f.Facing);
    StopBall();
    MatchPlayer[kBallFigure].X = g.CentreX;
    MatchPlayer[kBallFigure].Y = g.HalfwayY;
}
