/*
 * Runs the keeper's saves on his feet, in the air and at an attacker's feet, one frame at a time.
 * A save state turns or moves him, advances its clip and then tests the ball against a reach drawn
 * from his skills. A miss leaves the clip to run out into the ready state, a parry, tip or punch
 * changes the ball's velocity, and a catch switches to a holding state that pins the ball until
 * KeeperTakeBall takes over. Kicked and KeeperTouchPause keep one touch from being followed by
 * another. CurrentX, CurrentY and CurrentTeam must describe the keeper being stepped.
 */
#include "mq/sim/keepersaves.h"

#include <algorithm>
#include <array>

#include "mq/sim/ball.h"
#include "mq/sim/clock.h"
#include "mq/sim/contact.h"
#include "mq/sim/keeper.h"
#include "mq/sim/keeperdives.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mq/sim/skills.h"
#include "platform/random.h"

namespace {

constexpr int16_t kGatherLowClip = 113;
constexpr int16_t kBlockClip = 114;
constexpr int16_t kJumpCatchClip = 133;
constexpr int16_t kTipOverClip = 132;
constexpr int16_t kPunchClip = 134;
constexpr int16_t kSmotherClip = 131;
constexpr int16_t kSmotherClipMirrored = 151;
constexpr int16_t kSmotherHoldClip = 130;
constexpr int16_t kSmotherHoldClipMirrored = 150;
constexpr int16_t kClearClip = 44;
// Indexed by how high the ball was when he went for it: low, middle, high.
constexpr std::array<int16_t, 3> kBlockSideAClips = {115, 116, 117};
constexpr std::array<int16_t, 3> kBlockSideBClips = {135, 136, 137};
constexpr int16_t kJumpCatchLastFrame = 92;
// Before this frame of the clearing clip he carries the ball; from it on he may kick it.
constexpr int16_t kClearFrame = 38;
constexpr int16_t kSmotherSlideFrames = 30;
constexpr int16_t kSmotherHoldFrom = 30;
constexpr int16_t kTipPause = 25;
constexpr int16_t kSlowBall = 7;
constexpr int16_t kFoulGrace = 100;

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

// Guards the index into MatchPlayer, as a side's Chaser need not be a player.
bool IsPlayerFigure(int32_t figure) {
    return figure >= 0 && figure < kPlayerFigures;
}

// The point lies within r of him and the ball is lower than h.
bool InReach(int32_t x, int32_t y, int32_t r, int32_t h) {
    const MatchStateRecord& m = MatchState;
    return NotWithin(m.CurrentX, m.CurrentY, x, y, r, h) == 0;
}

bool BallInReach(int32_t r, int32_t h) {
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    return InReach(ball.X, ball.Y, r, h);
}

// How far and how high he reaches in the air.
int32_t AerialReach(const MatchPlayerRecord& f) {
    // With Heading 80 he reaches 80 / 20 + 8 = 12 units around him and, by the next function, up
    // to height 80 / 10 + 16 = 24.
    return f.Heading / 20 + 8;
}
int32_t AerialHeight(const MatchPlayerRecord& f) {
    return f.Heading / 10 + 16;
}

bool BallInAerialReach(const MatchPlayerRecord& f) {
    return BallInReach(AerialReach(f), AerialHeight(f));
}

// Caught: the clap, and a shot he stopped counts as on target and as a catch.
void Gathered(int16_t figure, int16_t gatherState) {
    MatchPlayerRecord& f = Fig(figure);
    // State is written directly, so the clip's frame carries on into the gathering state, which
    // plays the same clip.
    f.State = gatherState;
    Presentation().PlayMatchSound(SFX_CLAPS);
    // Picking up a ball that was no shot is not counted as a catch.
    if (CountShotOnTarget()) CountUp(f.Stats.Catches);
}

// Facing the ball; while neither the ball nor the point he expects to meet it at is within his
// reach, he moves towards that point.
void JumpMovement(int16_t figure) {
    const MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    TurnTowards(figure, static_cast<int16_t>(f.BallDirection));
    // After a tip he stays where he is until the pause has run out.
    if (BallInAerialReach(f) || m.KeeperTouchPause != 0) return;
    if (InReach(m.KeeperReachX, m.KeeperReachY, AerialReach(f), AerialHeight(f))) return;
    MoveAtHeading(figure, 120, DirectionTo(m.CurrentX, m.CurrentY, m.KeeperReachX, m.KeeperReachY), 8);
}

// The ball within his aerial reach (or just tipped) at a height his hands get to.
bool CanTouchHigh(const MatchPlayerRecord& f) {
    // With Heading 80 the ball must be above 8 and no higher than 24. During the pause the
    // distance no longer matters, but Kicked still rules out a second touch.
    const MatchStateRecord& m = MatchState;
    return (BallInAerialReach(f) || m.KeeperTouchPause != 0) && f.Kicked == 0 && m.BallHeight > 8 &&
           m.BallHeight <= AerialHeight(f);
}

void HoldAfterCatch(int16_t figure, int16_t clip, int16_t step) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    // PlayClipThen turns State to ready once the clip is over, and the test below uses that to see
    // that the catch is finished.
    PlayClipThen(figure, clip, step, kStateKeeperReady);
    m.KeeperHolding = static_cast<int16_t>(figure + 1);
    SetBallOwner(figure);
    BallToKeeper(figure);
    StopBall();
    m.LastToucher = figure;
    // Until then each step only keeps the ball pinned to him.
    if (f.State != kStateKeeperReady) return;
    // KeeperTakeBall expects the height to be set already. It then replaces the ready state with
    // the holding one if play allows his possession.
    m.BallHeight = 8;
    KeeperTakeBall(figure);
}

void BlockSide(int16_t figure, const std::array<int16_t, 3>& clips) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    // StateAux holds the ball's height when he went for it.
    const int16_t clip = clips[f.StateAux < 4 ? 0 : f.StateAux < 8 ? 1 : 2];
    // State and Kicked are read before PlayClipThen, which may change the state at the clip's end;
    // MarkContact needs the state the block was made in.
    const int16_t state = f.State;
    const bool touched = f.Kicked != 0;
    PlayClipThen(figure, clip, 1, kStateKeeperReady);
    f.BallDistance =
        static_cast<int16_t>(DistanceAlong(f.BallDirection, ball.X - m.CurrentX, ball.Y - m.CurrentY));
    // With Keeping 80 he blocks a ball up to 17 units off along its direction, and no higher than
    // 12.
    if (f.BallDistance > f.Keeping / 10 + 9 || touched || m.BallHeight > 12) return;
    MarkContact(figure, state);
    ParryBall(figure);
    // This replaces the vertical speed ParryBall has just scaled: 32768 to 159744, or half a unit
    // to about 2.4 units a step upwards.
    const int r = GameRandom() % 32;
    m.LastReboundDraw = static_cast<int16_t>(r);
    m.BallVelZ = r * 4096 + 32768;
    m.LastToucher = figure;
}

// The skill is divided by k percent and rounded down: 80 with k 110 becomes 72. As k is at least
// 100 here, the result cannot exceed the old skill and fits the byte.
uint8_t Weakened(uint8_t skill, int k) {
    return static_cast<uint8_t>(skill * 100 / k);
}

// The attacker the keeper went down on is hurt: his skills drop by k percent and he tires.
void HurtAttacker(MatchPlayerRecord& c, int k) {
    for (uint8_t* skill : {&c.Pace, &c.Passing, &c.Shooting, &c.Tackling, &c.Heading, &c.Dribble, &c.Power,
                           &c.Agility, &c.Stamina})
        *skill = Weakened(*skill, k);
    // Fatigue moves the other way: 50 with k 110 becomes 55.
    SetFatigue(c, c.Fatigue * k / 100);
    // Adds 0 to 19 for the k values drawn here, with the total held to 60.
    c.Stats.InjuryTime = static_cast<int16_t>(std::min(c.Stats.InjuryTime + k - 100, 60));
}

// The keeper has the ball at the feet of the opposing chaser: a tackle, or a foul that may hurt him.
void SmotherChallenge(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const int side = SideOf(figure);
    const int16_t c = m.Chaser[static_cast<size_t>(side ^ 1)];
    // The range test must come first, since Fig indexes the array with c. An opponent with neither
    // the ball nor a recent touch cannot be fouled, so the keeper simply wins a tackle.
    if (!IsPlayerFigure(c) || (Fig(c).HasBall == 0 && Fig(c).TouchCooldown == 0)) {
        CountUp(f.Stats.Tackles);
        return;
    }
    MatchPlayerRecord& attacker = Fig(c);
    SetPlayerState(c, kStateBrake);
    const int foul = GameRandom() % 100;
    // With Agility 70, draws of 71 to 99 are fouls. The set piece is then placed where the keeper
    // is, and his side is the offender.
    if (foul > f.Agility) {
        CountUp(f.Stats.FoulsD);
        m.FouledFig = static_cast<int8_t>(c);
        m.SetPieceX = m.CurrentX;
        m.SetPieceY = m.CurrentY;
        m.MatchPhase = kPhaseFoul;
        m.ClockGrace = kFoulGrace;
        m.OffendingTeam = static_cast<uint8_t>(side);
        m.PhaseSteps = 0;
        m.OffenderFig = static_cast<int8_t>(figure);
    } else {
        CountUp(f.Stats.Tackles);
    }
    // Drawn apart from the foul, so a fair tackle can hurt the attacker as well.
    const int hurt = GameRandom() % 100;
    if (hurt > attacker.Resilience) {
        // At 100 nothing changes; at 119 each skill falls to about 84 %.
        const int k = GameRandom() % 20 + 100;
        HurtAttacker(attacker, k);
    }
    Presentation().PlayMatchSound(SFX_EVENT11);
}

} // namespace

void PS_KeeperGatherLow(int16_t figure) {
    MatchPlayerRecord& f = Fig(figure);
    TurnTowards(figure, static_cast<int16_t>(f.BallDirection));
    PlayClipThen(figure, kGatherLowClip, 2, kStateKeeperReady);
    // The clip is advanced first, so the gathering state set here is not overwritten by the ready
    // state.
    if (BallInReach(f.Heading / 20 + 8, 12) && MatchState.KeeperTouchPause == 0)
        Gathered(figure, kStateKeeperGatherA);
}

void PS_KeeperBlock(int16_t figure) {
    MatchPlayerRecord& f = Fig(figure);
    TurnTowards(figure, static_cast<int16_t>(f.BallDirection));
    PlayClipThen(figure, kBlockClip, 2, kStateKeeperReady);
    if (!BallInAerialReach(f) || MatchState.KeeperTouchPause != 0) return;
    const int hold = GameRandom() % 100;
    // Only a ball faster than 7 can be parried here; a slower one in reach is gathered whatever
    // the draw.
    if (hold > f.Keeping && MatchState.BallSpeed > kSlowBall) {
        ParryBall(figure);
        Presentation().ActivateHighLight(HL_CHANCE, 200);
        return;
    }
    Gathered(figure, kStateKeeperGatherB);
}

void PS_KeeperJumpCatch(int16_t figure) {
    const MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    TurnTowards(figure, static_cast<int16_t>(f.BallDirection));
    PlayClipThen(figure, kJumpCatchClip, 1, kStateKeeperReady);
    // Three cases: out of reach he runs to the meeting point, in reach he tries the catch, and
    // during the touch pause he does neither.
    if (!BallInAerialReach(f) && m.KeeperTouchPause == 0) {
        if (!InReach(m.KeeperReachX, m.KeeperReachY, AerialReach(f), AerialHeight(f)))
            MoveAtHeading(figure, 120, DirectionTo(m.CurrentX, m.CurrentY, m.KeeperReachX, m.KeeperReachY),
                          8);
    } else if (m.KeeperTouchPause == 0 && m.BallHeight > 8 && m.BallHeight <= f.Heading / 20 + 16) {
        CountUp(f.Stats.Catches);
        const int hold = GameRandom() % 100;
        // Unlike the standing block, ball speed gives no relief: any draw above Keeping is a
        // parry.
        if (hold > f.Keeping) {
            ParryBall(figure);
            Presentation().ActivateHighLight(HL_CHANCE, 200);
        } else {
            // The holding state plays the same clip at the same step, so the jump goes on
            // unbroken.
            f.State = kStateKeeperJumpCatchHold;
            Presentation().PlayMatchSound(SFX_CLAPS);
            CountShotOnTarget();
        }
    }
    if (f.ShownFrame > kJumpCatchLastFrame) SetPlayerState(figure, kStateKeeperReady);
}

void PS_KeeperTipOver(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    JumpMovement(figure);
    // Read before the clip is advanced, so that whatever PlayClipThen does to Kicked at its end
    // cannot open the way to a second touch.
    const bool touched = f.Kicked != 0;
    PlayClipThen(figure, kTipOverClip, 1, kStateKeeperReady);
    if (touched || !CanTouchHigh(f)) return;
    // The ball keeps a third of its speed across and along the pitch and gains two height units a
    // step, which carries it upwards.
    m.BallVelX /= 3;
    m.BallVelY /= 3;
    m.BallVelZ += 2 * kFixedOne;
    // While this is set, the gathering, blocking and jumping states leave the ball alone.
    m.KeeperTouchPause = kTipPause;
    m.LastToucher = figure;
    MarkContact(figure, kStateKeeperTipOver);
    m.Possession = m.CurrentTeam;
    CountUp(f.Stats.Tips);
    if (CountShotOnTarget()) Presentation().ActivateHighLight(HL_CHANCE, 200);
}

void PS_KeeperPunch(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    // Up to Heading / 20 and down again over his clip.
    const int32_t peak = f.Heading * 50 / 1000;
    int32_t height = (f.Heading * 50 / 46) * f.ShownFrame / 1000;
    if (height > peak) height = 2 * peak - height;
    f.Height = static_cast<int16_t>(std::max(height, 0));
    JumpMovement(figure);
    const bool touched = f.Kicked != 0;
    PlayClipThen(figure, kPunchClip, 1, kStateKeeperReady);
    if (touched || !CanTouchHigh(f)) return;
    // The punch goes the way he faces. Power 80 gives 90, and times 2048 in 16-bit fixed point
    // that is about 2.8 units a step. Y falls as the cosine grows, as heading 0 points to smaller
    // Y.
    PolarToXY(f.Facing, f.Power / 2 + 50, 256);
    m.BallVelX = m.VecSin * 2048;
    m.BallVelY = -m.VecCos * 2048;
    // Takes the low four bits of the last rebound draw instead of drawing anew: 1.5 to about 2.9
    // height units a step.
    m.BallVelZ = (m.LastReboundDraw & 15) * 6144 + 98304;
    MarkContact(figure, kStateKeeperPunch);
    Presentation().PlayMatchSound(SFX_KICK_LIGHT);
    // A punch plays the ball on, so offside is marked afresh, whereas a parry clears the marks.
    MarkOffsidePlayers(figure);
    m.LastToucher = figure;
    CountUp(f.Stats.Punches);
    m.Possession = m.CurrentTeam;
}

void PS_KeeperBlockSideA(int16_t figure) {
    BlockSide(figure, kBlockSideAClips);
}

void PS_KeeperBlockSideB(int16_t figure) {
    BlockSide(figure, kBlockSideBClips);
}

void PS_KeeperSmother(int16_t figure) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    MatchPlayerRecord& f = Fig(figure);
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    // With the ball exactly on him there is no direction to take, so he keeps his facing.
    if (ball.X != m.CurrentX || ball.Y != m.CurrentY)
        f.Facing = DirectionTo(m.CurrentX, m.CurrentY, ball.X, ball.Y);
    f.BallDistance = static_cast<int16_t>(DistanceAlong(f.Facing, ball.X - m.CurrentX, ball.Y - m.CurrentY));
    // He slides on, slowing down, while the ball is in his area.
    if (KeeperViewY(figure, ball.Y) < g.BoxTopY && f.Frame < kSmotherSlideFrames) MoveForward(figure, 0, 1);
    PlayClipThen(figure, f.StateAux == 0 ? kSmotherClip : kSmotherClipMirrored, 2, kStateKeeperReady);
    // He gets it only on or near the ground and within 9 units along his facing; otherwise the
    // slide goes on.
    if (m.BallHeight > 4 || f.BallDistance > 9) return;
    PlaceBallAtFeet(figure);
    StopBall();
    // Saved because SetPlayerState starts the new state afresh, which would lose the side he lies
    // on and the frame.
    const int16_t mirror = f.StateAux;
    const int16_t frame = f.ShownFrame;
    SetPlayerState(figure, kStateKeeperSmotherHold);
    // The animation carries on.
    f.StateAux = mirror;
    f.Frame = frame;
    // Called last, when the ball is already stopped at his feet and he is in the holding state.
    SmotherChallenge(figure);
}

void PS_KeeperClearFeet(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    TurnTowards(figure, DirectionTo(m.CurrentX, m.CurrentY, ball.X, ball.Y));
    const bool near = InReach(ball.X, ball.Y, 12, 8);
    MoveForward(figure, 64, 1);
    const bool touched = f.Kicked != 0;
    PlayClipThen(figure, kClearClip, 1, kStateKeeperReady);
    if (near && f.ShownFrame < kClearFrame) {
        // He runs onto the ball and carries it.
        PlaceBallAtFeet(figure);
        StopBall();
    }
    // One kick only, and only if the ball was in reach when the step began.
    if (f.ShownFrame < kClearFrame || touched || !near) return;
    MarkContact(figure, kStateKeeperClearFeet);
    // Power 80 gives 200, and times 4096 in fixed point that is 12.5 units a step.
    PolarToXY(f.Facing, f.Power + 120, 256);
    m.BallVelX = m.VecSin * 4096;
    m.BallVelY = -m.VecCos * 4096;
    // 2.25 height units a step, less 1/128 for each point of Intelligence.
    m.BallVelZ = 147456 - f.Intelligence * 512;
}

// Each of these holding states repeats the clip and step of the save that leads to it, so the
// animation does not jump.
void PS_KeeperJumpCatchHold(int16_t figure) {
    HoldAfterCatch(figure, kJumpCatchClip, 1);
}

void PS_KeeperGatherA(int16_t figure) {
    HoldAfterCatch(figure, kGatherLowClip, 2);
}

void PS_KeeperGatherB(int16_t figure) {
    HoldAfterCatch(figure, kBlockClip, 2);
}

void PS_KeeperSmotherHold(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    PlayClipThen(figure, f.StateAux == 0 ? kSmotherHoldClip : kSmotherHoldClipMirrored, 2, kStateKeeperReady);
    PlaceBallAtFeet(figure);
    StopBall();
    m.LastToucher = figure;
    // He counts as holding the ball only after frame 30, although it is already pinned to him from
    // the first step.
    if (f.Frame > kSmotherHoldFrom) m.KeeperHolding = static_cast<int16_t>(figure + 1);
    m.BallHeight = 8;
    // If the challenge was a foul and play is still stopped for it, KeeperTakeBall lets the ball
    // go instead of starting his possession.
    if (f.State == kStateKeeperReady) KeeperTakeBall(figure);
}
