/*
 * Turns a striking figure's animation into a ball velocity: each state plays its clip step by
 * step, and once contact is possible it sets the ball's speed, lift and touch records in
 * MatchState. The five shots from the feet share ShotFromFeet and the three volleys VolleyState,
 * differing in the numbers they pass and, for the feet, in the lift ShotLift picks by state.
 * CurrentX, CurrentY and CurrentTeam must already describe the figure being handled. PolarToXY
 * hands its result back through VecSin and VecCos, so these are read straight after it. A nonzero
 * Kicked blocks a second strike.
 */
#include "mq/sim/shooting.h"

#include <algorithm>

#include "mq/sim/clock.h"
#include "mq/sim/contact.h"
#include "mq/sim/matchresult.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mq/sim/skills.h"
#include "platform/random.h"

namespace {

constexpr int16_t kGroundOnly = 1000;

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

int16_t Yards(int n) {
    return static_cast<int16_t>(n * PitchGeometry.Yard);
}

// The 0 fields serve StateAux 0, the 1 fields any other value. Contacts are compared with
// ShownFrame, and baseSpeed is added to half the figure's Power.
struct ShotClips {
    int16_t clip0;
    int16_t clip1;
    int16_t contact0;
    int16_t contact1;
    int16_t baseSpeed;
    bool ballAtFeet = true;
};

// The far shot's loft: from beyond 40 yards the ball rises higher and goes slower.
int32_t LongRangeLift(int r) {
    MatchStateRecord& m = MatchState;
    if (m.GoalDistance <= Yards(40)) return 0x24000 - 512 * r;
    // Scales the velocity already stored, so the caller must have set BallVelX and BallVelY first.
    m.BallVelX = m.BallVelX * 60 / 100;
    m.BallVelY = m.BallVelY * 60 / 100;
    return 0x24000 + 256 * r;
}

int32_t PlainShotLift(int16_t figure, int16_t variant) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const int16_t foot = FootFactor(figure, f.Intelligence);
    if (variant == 0) return 0x8000 + 256 * foot;
    AimAtGoal(figure, 1, m.CurrentTeam);
    // SkillDraw gives 100 less a draw of 0 to Shooting, so Shooting 80 passes on draws 21 to 80,
    // while 50 or less cannot pass. A pass lowers the ball further the nearer the goal is inside
    // 25 yards.
    if (SkillDraw(f.Shooting, 100) < f.Shooting)
        return 0x24000 - std::max(0, Yards(25) - m.GoalDistance) * 50 - 512 * foot;
    const int draw = GameRandom() % 100;
    return LongRangeLift(foot + draw);
}

// The lift of a shot from the feet by its state and variant.
int32_t ShotLift(int16_t figure, int16_t state, int16_t variant) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    // Each half rounds down, so 75 gives 74. Unlike FootFactor, this takes no account of the
    // weaker foot.
    const int i2 = f.Intelligence / 2 + f.Intelligence / 2;
    if (state == kStateShoot) return PlainShotLift(figure, variant);
    if (variant == 0) {
        if (state == kStateShootSoft) return 0xb000 + 256 * FootFactor(figure, f.Intelligence);
        return 0xb000 + 256 * i2;
    }
    if (state == kStateShootFirm) return 0x20000 - 1024 * i2;
    if (state == kStateShootSoft) {
        AimAtGoal(figure, 1, m.CurrentTeam);
        int32_t c = 0x1c000 - 0x500 * FootFactor(figure, f.Intelligence);
        if (SkillDraw(f.Shooting, 100) < f.Shooting) c -= std::max(0, Yards(25) - m.GoalDistance) * 50;
        return c;
    }
    const int draw = GameRandom() % 100;
    return LongRangeLift(i2 + draw);
}

// A strike from the feet: a long shot from outside the penalty area the striker's side attacks, else a
// shot.
uint8_t FootStrike() {
    const MatchStateRecord& m = MatchState;
    // The team bit is flipped because InOwnPenaltyArea expects the defending side. A striker
    // exactly on the box's line counts as outside.
    return InOwnPenaltyArea(m.CurrentX, m.CurrentY, (m.CurrentTeam & 1) ^ 1) ? kGoalShot : kGoalLongShot;
}

void ShotFromFeet(int16_t figure, const ShotClips& c) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    TurnTowards(figure, DirectionTo(m.CurrentX, m.CurrentY, m.AimX, m.AimY));
    const int16_t state = f.State;
    const int16_t variant = f.StateAux;
    PlayClipThen(figure, variant == 0 ? c.clip0 : c.clip1, 1, kStateRunToFormationSpot);
    // The clip call can move the figure on to the next state; a shot that has ended must not go on
    // to strike.
    if (f.State != state) return;
    const int16_t contact = variant == 0 ? c.contact0 : c.contact1;
    if (c.ballAtFeet && f.HasBall != 0 && f.ShownFrame < contact) {
        PlaceBallAtFeet(figure);
        MoveForward(figure, 0, 1);
    }
    // Testing for the contact frame or later, with Kicked as the guard, still gives one strike if
    // the exact frame is passed over.
    if (f.ShownFrame >= contact && (variant == 0 || variant == 1) && m.KeeperHolding == 0 && f.Kicked == 0 &&
        f.HasBall != 0) {
        const int16_t h = DirectionTo(m.CurrentX, m.CurrentY, m.AimX, m.AimY);
        // The ball leaves along the line to the aim point, even if the body is still turning.
        // Power 80 with a baseSpeed of 220 gives 40 + 220 = 260.
        PolarToXY(h, f.Power / 2 + c.baseSpeed, 256);
        m.BallVelX = m.VecSin * 4096;
        m.BallVelY = -m.VecCos * 4096;
        const bool full = state == kStateShootPower || state == kStateShootStrong;
        // Must come before ShotLift, which compares GoalDistance with 40 yards for these two
        // states.
        if (full) DistanceToGoal(figure, m.CurrentTeam);
        m.BallVelZ = ShotLift(figure, state, variant);
        f.TouchCooldown = 16;
        ++f.Kicked;
        // A kick from far out is a clearance, not a shot.
        const bool limited = full || state == kStateShoot;
        // The division drops fractions, so anything short of 36 yards still counts. Firm and soft
        // shots are counted from any distance.
        if (!limited || m.GoalDistance / PitchGeometry.Yard <= 35) RecordShot(figure);
        m.StrikeKind = FootStrike();
        Presentation().PlayMatchSound(SFX_KICK);
        m.NoTouchSteps = 16;
        MarkOffsidePlayers(figure);
    } else if (m.KeeperHolding != 0) {
        SetPlayerState(figure, kStateRunToFormationSpot);
    }
}

// strike is already in ball velocity units, where ShotFromFeet multiplies by 4096: 0x90000 matches
// a speed of 144 there.
struct Volley {
    int16_t clip;
    int16_t fast; // the steps the clip runs at double speed
    int16_t runSpeed;
    int32_t strike;
    int32_t lift;
};

void VolleyState(int16_t figure, const Volley& v) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    TurnTowards(figure, AimAtGoal(figure, 1, m.CurrentTeam));
    const int16_t state = f.State;
    PlayClipThen(figure, v.clip, 1, kStateStand);
    if (f.State != state) return;
    // A second clip call in the same step doubles the pace, with StateAux counting the steps so
    // treated.
    if (f.Kicked == 0 && f.StateAux < v.fast) {
        PlayClipThen(figure, v.clip, 1, kStateStand);
        if (f.State != state) return;
        ++f.StateAux;
    }
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    const int32_t r = NotWithin(m.CurrentX, m.CurrentY, ball.X, ball.Y, 8, 16);
    if (f.Kicked == 0 && NotArrived(m.CurrentX, m.CurrentY, f.MoveX, f.MoveY, kGroundOnly) != 0) {
        const int16_t dir = DirectionTo(m.CurrentX, m.CurrentY, f.MoveX, f.MoveY);
        if (FigureInTheWay(figure) == 0) MoveAtHeading(figure, v.runSpeed, dir, 8);
    }
    // fast serves here as a frame number too: with 17, the ball can be struck from frame 18 on, if
    // it is low and close enough.
    if (f.Kicked != 0 || m.BallHeight >= 12 || r != 0 || f.ShownFrame <= v.fast || m.KeeperHolding != 0)
        return;
    ++f.Kicked;
    CheckOffside(figure);
    // Unlike a shot from the feet, a volley follows Facing, so an unfinished turn sends it off the
    // aim.
    PolarToXY(f.Facing, v.strike, 256);
    m.BallVelX = m.VecSin;
    m.BallVelY = -m.VecCos;
    // The difference of two equal draws scatters the lift evenly about v.lift. Agility 80 draws 0
    // to 20 each, at most 20480 either way; 100 gives no scatter, and 101 would divide by zero.
    const int up = GameRandom() % (101 - f.Agility);
    const int down = GameRandom() % (101 - f.Agility);
    m.BallVelZ = v.lift + up * 1024 - down * 1024;
    m.NoTouchSteps = 16;
    f.TouchCooldown = 16;
    Presentation().PlayMatchSound(SFX_KICK);
    MarkOffsidePlayers(figure);
    RecordBallTouch(figure);
    const auto team = static_cast<size_t>(m.CurrentTeam & 1);
    m.Possession = m.CurrentTeam;
    m.RecentKicker = figure;
    m.LastTeamToucher[team] = figure;
    RecordShot(figure);
    // Set after RecordBallTouch, which resets StrikeKind to 0.
    m.StrikeKind = kGoalVolley;
    m.RecentKickerSteps = 300;
}

} // namespace

// ShotFrom stays pending until RecordBallTouch sees another figure who is not a goalkeeper; a
// keeper's touch leaves it standing.
void RecordShot(int16_t figure) {
    CountUp(Fig(figure).Stats.Shots);
    MatchState.ShotFrom = figure;
}

void PS_Shoot(int16_t figure) {
    ShotFromFeet(figure, {41, 42, 51, 52, 170, false});
}

void PS_ShootFirm(int16_t figure) {
    ShotFromFeet(figure, {28, 29, 18, 41, 140});
}

void PS_ShootSoft(int16_t figure) {
    ShotFromFeet(figure, {26, 27, 19, 55, 120});
}

void PS_ShootPower(int16_t figure) {
    ShotFromFeet(figure, {45, 46, 27, 34, 220});
}

void PS_ShootStrong(int16_t figure) {
    ShotFromFeet(figure, {43, 44, 31, 38, 200});
}

void PS_SlideShot(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    if (f.ShownFrame < 50) {
        MoveForward(figure, 160, 8);
        ClampToPitch();
    }
    const int16_t state = f.State;
    PlayClipThen(figure, 89, 2, kStateOpenPlay);
    if (f.State != state) return;
    if (m.KeeperHolding != 0 || f.BallDistance >= 16 || f.Kicked != 0 || m.BallHeight >= 8) return;
    PolarToXY(AimAtGoal(figure, 1, m.CurrentTeam), f.Power * 3072, 256);
    m.BallVelZ = 0x10000;
    // The strike is added to the ball's existing motion, while the lift replaces the old one.
    // Power 80 adds 245760 along the aim.
    m.BallVelX += m.VecSin;
    m.BallVelY -= m.VecCos;
    m.NoTouchSteps = 16;
    f.Kicked = 1;
    f.TouchCooldown = 16;
    // The previous holder must lose the ball before RecordBallTouch overwrites LastToucher. The
    // range test skips values that are no player, such as -1.
    if (m.LastToucher >= 0 && m.LastToucher < kPlayerFigures) Fig(m.LastToucher).HasBall = 0;
    RecordBallTouch(figure);
    m.StrikeKind = FootStrike();
    m.LastToucher = figure;
    m.Possession = m.CurrentTeam;
    m.LastTeamToucher[static_cast<size_t>(m.CurrentTeam & 1)] = figure;
}

// The earliest contact has the fastest run, the hardest strike and the highest base lift of the
// three volleys.
void PS_VolleyEarly(int16_t figure) {
    VolleyState(figure, {49, 17, 190, 0x90000, 0x18000});
}

void PS_VolleyMid(int16_t figure) {
    VolleyState(figure, {48, 34, 140, 0x80000, 0x14000});
}

void PS_VolleyLate(int16_t figure) {
    VolleyState(figure, {47, 71, 140, 0x70000, 0x10000});
}
