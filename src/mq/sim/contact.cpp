/*
 * Once a step every player is tested against the ball in figure order, and a touch may deflect,
 * cushion or stop it, then give him control and his side possession. Possession leads on to the
 * offside check and to the change of chaser. Several counters in MatchState and on each figure
 * shut contact off for some steps. PolarToXY leaves its result in VecSin and VecCos, so each
 * result must be used or copied before the next call.
 */
#include "mq/sim/contact.h"

#include <cstdlib>

#include "mq/sim/ball.h"
#include "mq/sim/clock.h"
#include "mq/sim/decisions.h"
#include "mq/sim/kicks.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/skills.h"
#include "mq/sim/tackling.h"

// Row is the ball's cell in y, column its cell in x. Entries index the two factor tables below, so
// they must stay within 0 to 7.
const std::array<std::array<uint8_t, 11>, 11> DeflectSector = {{
    {7, 7, 7, 0, 0, 0, 0, 0, 1, 1, 1},
    {7, 7, 7, 0, 0, 0, 0, 0, 1, 1, 1},
    {7, 7, 7, 0, 0, 0, 0, 0, 1, 1, 1},
    {6, 6, 6, 7, 0, 0, 0, 1, 2, 2, 2},
    {6, 6, 6, 6, 7, 0, 1, 2, 2, 2, 2},
    {6, 6, 6, 6, 6, 0, 2, 2, 2, 2, 2},
    {6, 6, 6, 6, 5, 4, 3, 2, 2, 2, 2},
    {6, 6, 6, 5, 4, 4, 4, 3, 2, 2, 2},
    {5, 5, 5, 4, 4, 4, 4, 4, 3, 3, 3},
    {5, 5, 5, 4, 4, 4, 4, 4, 3, 3, 3},
    {5, 5, 5, 4, 4, 4, 4, 4, 3, 3, 3},
}};
// Factors are in 150ths of the old velocity on the same axis: 90 keeps 60 percent, and -90 turns
// 30000 into -18000. The ball therefore always loses pace.
const std::array<int16_t, 8> DeflectFactorX = {20, 70, 90, 70, -20, -70, -90, -70};
const std::array<int16_t, 8> DeflectFactorY = {-90, -70, -20, 70, 90, 70, 20, -70};

namespace {

constexpr int16_t kReach = 9;
constexpr int16_t kAboveEverybody = 16;
constexpr int16_t kFreeStates = 17; // states up to this one are free to take the ball
constexpr int16_t kBusyStates = 15; // a chaser from this state on keeps the role

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

// LastToucher and Chaser can hold values that are no player, so they are tested with this before
// they index a record.
bool IsPlayerFigure(int32_t figure) {
    return figure >= 0 && figure < kPlayerFigures;
}

// States that play the ball themselves: the headers, the overhead kick and the first touch.
bool HandlesBallItself(int16_t state) {
    switch (state) {
        case kStateJumpHeaderForward:
        case kStatePowerHeaderShot:
        case kStateHeaderShot:
        case kStateOverheadKick:
        case kStateStandingHeader:
        case kStateHeaderAtGoal:
        case kStateHeaderPass:
        case kStateFlickOnHeader:
        case kStateFirstTouch: return true;
        default: return false;
    }
}

// Knocked over, in the air or walking away from a set piece: he cannot take the ball.
bool CannotControl(int16_t state) {
    switch (state) {
        case kStateStagger:
        case kStateOverheadKick:
        case kStateStandingHeader:
        case kStateAfterSetPiece:
        case kStateBrake: return true;
        default: return false;
    }
}

// Running, passing, crossing and shooting: the ball goes on ahead of him.
bool BallRunsAhead(int16_t state) {
    switch (state) {
        case kStateRunAccelerate:
        case kStateSprintStart:
        case kStateCrossLeft:
        case kStatePass:
        case kStateBackheelPassC:
        case kStateBurstRun:
        case kStateShoot:
        case kStateBackheelPassA:
        case kStateCrossRight:
        case kStatePassC:
        case kStateShootPower:
        case kStateShootStrong:
        case kStatePassB:
        case kStateBackheelPassB: return true;
        default: return false;
    }
}

// The cell of the ball about the player, 0 .. 10 on each axis.
int16_t Cell(int16_t ball, int16_t player) {
    // Within reach the offset runs from -9 to 9, which gives cells 0 to 9; a ball right at his
    // place falls in cell 4. Anything outside the table goes to cell 0.
    const auto c = static_cast<int16_t>((ball + kReach - player) / 2);
    return c < 0 || c > 10 ? 0 : c;
}

void Deflect(int16_t figure, int16_t cx, int16_t cy) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const auto k = static_cast<size_t>(DeflectSector[static_cast<size_t>(cy)][static_cast<size_t>(cx)]);
    m.BallVelX = DeflectFactorX[k] * m.BallVelX / 150;
    m.BallVelY = DeflectFactorY[k] * m.BallVelY / 150;
    // Stops contact for all figures, including those later in this step's loop, so the ball can
    // get clear before it is deflected again.
    m.DeflectPause = kDeflectPauseSteps;
    m.LastToucher = figure;
    m.StrikeKind = 0;
    // BallCourse is not refreshed in this function, so the fall is judged by the course on which
    // the ball hit him.
    if (m.BallSpeed >= 12 && m.BallHeight >= 12 && f.State <= kBusyStates) {
        // Written directly: hit from behind he brakes, from the front he staggers.
        f.State = FallForAngle(f.Facing, m.BallCourse) == kStateBrake ? kStateStagger : kStateBrake;
    }
}

void Cushion(int16_t figure) {
    MatchStateRecord& m = MatchState;
    const MatchPlayerRecord& f = Fig(figure);
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    m.LastToucher = figure;
    m.StrikeKind = 0;
    PolarToXY(f.Facing, 3, 256);
    // Copied out here because the second PolarToXY overwrites the vector. The target is three
    // units in front of him, with cosine subtracted since y grows the other way.
    const int32_t tx = f.X + m.VecSin;
    const int32_t ty = f.Y - m.VecCos;
    const int16_t d = DirectionTo(ball.X, ball.Y, tx, ty);
    // The ball is sent towards that point at three units a step.
    PolarToXY(d, 3 * kFixedOne, 256);
    m.BallVelX = m.VecSin;
    m.BallVelY = -m.VecCos;
}

// Possession after a control in open play; the side's chaser becomes the player unless there is none
// or a goalkeeper's release holds it.
void TakePossession(int16_t figure) {
    MatchStateRecord& m = MatchState;
    const int side = SideOf(figure);
    const auto s = static_cast<size_t>(side);
    // Set before CheckOffside, which takes the side from it. Should that call offside, the phase
    // changes and MakeChaser below no longer puts him into open play.
    m.CurrentTeam = static_cast<uint8_t>(side);
    CheckOffside(figure);
    m.Possession = static_cast<uint8_t>(side);
    m.LastTeamToucher[s] = figure;
    if (m.Chaser[s] != kNoChaser && m.ChaserHoldSteps[s] == 0) MakeChaser(static_cast<int16_t>(side), figure);
}

// A ladder of tests in which each return leaves the later effects undone. First come the pauses
// and reach, then what the body does to a moving ball, then control, and last, in open play only,
// the touch record and possession.
void ContactOf(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const PitchGeometryRecord& g = PitchGeometry;
    // Cleared before any return, so the flag never outlasts a step without control.
    f.HasBall = 0;
    // A cooldown of 3 costs three full steps: the one that brings it to 0 still returns.
    if (f.TouchCooldown > 0) {
        --f.TouchCooldown;
        return;
    }
    f.TouchCooldown = 0;
    f.WorkB = f.WorkB > 0 ? static_cast<int16_t>(f.WorkB - 1) : static_cast<int16_t>(0);
    if (m.DeflectPause > 0 || f.State >= kStateKeeperTakeBall || m.BallHeight > kAboveEverybody) return;
    if (std::abs(f.X - m.BallX) > kReach || std::abs(f.Y - m.BallY) > kReach) return;
    const int16_t cx = Cell(m.BallX, f.X);
    const int16_t cy = Cell(m.BallY, f.Y);
    if (HandlesBallItself(f.State)) return;
    // Only a ball moving over the ground that he does not already hold is affected. A ball at
    // speed 11 bounces off anybody but the intended receiver, who stops it dead. At speed 9 and
    // height 10 it is cushioned instead. After each of these branches the control tests below
    // still run.
    if (m.BallCourse != 256 && m.BallHolder != figure) {
        if (m.BallSpeed > 0 && m.BallSpeed < 12 && m.BallHeight <= 12 && f.State == kStateChestControl) {
            m.BallVelX = m.BallVelY = 0;
            // Half a height unit a step downwards in 16.16.
            m.BallVelZ = -32768; // it drops off the chest
        } else if ((m.BallSpeed > 10 || m.BallHeight > 12) && m.PassTo != figure) {
            Deflect(figure, cx, cy);
        } else if (m.BallSpeed < 10 && m.BallHeight >= 8 && m.BallHeight < kAboveEverybody) {
            Cushion(figure);
        } else {
            m.BallVelX = m.BallVelY = 0;
        }
    }
    if (m.NoTouchSteps != 0 && f.State != kStateTackleRecover) return;
    if (CannotControl(f.State)) return;
    // Both fields hold figure + 1, with 0 for nobody, so only the holder gets past.
    if (m.KeeperHolding != 0 && m.KeeperHolding != figure + 1) return;
    if (m.BallInHands != 0 && m.BallInHands != figure + 1) return;
    if (m.BallHeight <= 12) {
        // One player at a time: a lower-numbered toucher's flag is from this step, a higher one's
        // still from the step before. His own was cleared above.
        if (IsPlayerFigure(m.LastToucher) && Fig(m.LastToucher).HasBall != 0) return;
        // He traps it only if somebody else touched it last, the ball is at 8 or lower and no
        // opponent is near; otherwise he keeps his state and just has the ball.
        if (m.LastToucher != figure && f.State <= kFreeStates && m.BallHeight <= 8 &&
            NoOpponentNear(figure) != 0) {
            // A free player traps the ball.
            StopBall();
            SetPlayerState(figure, kStateBallAtFeet);
        }
        f.HasBall = 1;
    }
    if (m.MatchPhase != 0) return;
    RecordBallTouch(figure);
    // CountOwnBoxTouch stands last so that it is called only for a free player and a low ball. A
    // count of exactly 1 starts the clearance.
    if (f.State <= kFreeStates && m.BallHeight < 6 && CountOwnBoxTouch(figure) == 1) {
        // A draw below his composure aims the clearance at the centre spot; a failed one goes
        // wherever he is facing.
        const int16_t dir = SkillDraw(f.Composure, 100) < f.Composure
                                ? DirectionTo(f.X, f.Y, g.CentreX, g.HalfwayY)
                                : f.Facing;
        StartClearance(figure, dir);
    }
    // Reads the state again, as the clearance above may have changed it.
    if (BallRunsAhead(f.State) && m.KeeperHolding == 0 && m.BallInHands == 0) {
        PolarToXY(f.Facing, 4, 256);
        m.BallX = static_cast<int16_t>(f.X + m.VecSin);
        m.BallY = static_cast<int16_t>(f.Y - m.VecCos);
    }
    TakePossession(figure);
}

} // namespace

void BallContact() {
    MatchStateRecord& m = MatchState;
    // The counters drop before the loop, so a pause of 1 is over in this step, while one set
    // during the loop counts in full from the next.
    if (m.RecentKickerSteps != 0) {
        --m.RecentKickerSteps;
        if (m.RecentKickerSteps == 0) m.RecentKicker = -1;
    }
    if (m.NoTouchSteps > 0) --m.NoTouchSteps;
    if (m.DeflectPause > 0) --m.DeflectPause;
    // Of two players within reach, the lower figure is handled first.
    for (int16_t k = 0; k < kPlayerFigures; ++k) ContactOf(k);
}

void PlaceBallAtFeet(int16_t figure) {
    const MatchPlayerRecord& f = Fig(figure);
    MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    MatchStateRecord& m = MatchState;
    if (f.State == kStateBallAtFeet || f.State == kStateTurnWithBallMinus ||
        f.State == kStateTurnWithBallPlus) {
        // 40 of 256 ring units put the ball about 56 degrees to one side, ten units away.
        PolarToXY((f.Facing + 40) & 255, 10, 256);
        NudgeTowards(kBallFigure, static_cast<int16_t>(f.X + m.VecSin), static_cast<int16_t>(f.Y - m.VecCos));
        return;
    }
    PolarToXY(f.Facing, 4, 256);
    ball.X = static_cast<int16_t>(f.X + m.VecSin);
    ball.Y = static_cast<int16_t>(f.Y - m.VecCos);
    // The 16.16 place must follow the whole one, or the next move would continue from the old
    // spot.
    ball.X16 = ball.X * kFixedOne;
    ball.Y16 = ball.Y * kFixedOne;
}

// The range excludes last, and only figures in open play are sent back, so busy ones finish what
// they do.
void ReleaseOtherChasers(int16_t figure, int16_t first, int16_t last) {
    for (int16_t k = first; k < last; ++k)
        if (k != figure && Fig(k).State == kStateOpenPlay) SetPlayerState(k, kStateRunToFormationSpot);
}

void MakeChaser(int16_t side, int16_t figure) {
    MatchStateRecord& m = MatchState;
    const auto s = static_cast<size_t>(side);
    const auto first = static_cast<int16_t>(FigureOf(side, 0));
    ReleaseOtherChasers(figure, first, static_cast<int16_t>(first + kSquadFigures));
    // A busy figure is not pulled out of his state, and outside phase 0 nobody is put into open
    // play here.
    if (Fig(figure).State <= kStateRunToFormationSpot && m.MatchPhase == 0)
        SetPlayerState(figure, kStateOpenPlay);
    const int16_t old = m.Chaser[s];
    // The role passes on only from a valid old chaser below state 15. If he is busier, or there
    // was none, Chaser stays as it is, though the new figure may already have been set to open
    // play.
    if (old != figure && IsPlayerFigure(old) && Fig(old).State < kBusyStates) {
        SetPlayerState(old, kStateRunToFormationSpot);
        m.Chaser[s] = figure;
    }
}
