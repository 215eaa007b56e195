/*
 * Decides how a defender presses, when he goes into a tackle and what the tackle does to the
 * carrier. ChaseOrMark picks a point to run to and then hands over to ConsiderTackle, which may
 * change the defender's state. The tackling states later call ResolveTackle, which ends in Escape
 * or Fell. Both of these set the carrier's Kicked, and ResolveTackle reads that flag first, so one
 * contact is not settled twice while it stands. Angles run 0 to 255 for a full circle.
 */
#include "mq/sim/tackling.h"

#include <algorithm>

#include "mq/sim/kicks.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mq/sim/skills.h"
#include "platform/random.h"

namespace {

// From this distance to the ball a chaser without it counts as chasing a loose ball.
constexpr int kLooseBall = 32;
constexpr int kCloseIn = 50;
constexpr int kNearFeet = 32;
constexpr int kLongSlide = 70;
constexpr int kMiddleShift = 64;
constexpr int16_t kEscapeCooldown = 32;
constexpr int16_t kFelledCooldown = 16;

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

// Also false for a number outside the figures, so a true answer makes the number fit to index
// MatchPlayer.
bool IsOpponentOf(int16_t figure, int16_t other) {
    return other >= 0 && other < kPlayerFigures && SideOf(other) != SideOf(figure);
}

// True within 31 of heading 0 or 128, the two directions along Y; a run across the pitch at 64 is
// not.
bool FacesAlongPitch(int facing) {
    return (facing >= 97 && facing <= 159) || facing >= 225 || facing <= 31;
}

bool SlidingTackle(int16_t state) {
    return state == kStateSlideTackleLong || state == kStateFirstTouch || state == kStateSlideTackle;
}

// The carrier gets away with the ball knocked on along his facing.
void Escape(int16_t carrier, int16_t tackler, bool sliding) {
    MatchPlayerRecord& c = Fig(carrier);
    CountUp(c.Stats.TacklesAvoided);
    SetPlayerState(carrier, kStateBurstRun);
    c.Kicked = 1;
    // With the ball more than 5 away he only bursts clear, since there is nothing at his feet to
    // push.
    if (c.HasBall == 0 && c.BallDistance > 5) return;
    // The better dribbler pushes less: 70 with Dribble 80, 90 with Dribble 40.
    PushBallAt(c.Facing, 110 - c.Dribble / 2, carrier);
    c.TouchCooldown = kEscapeCooldown;
    if (!sliding) return;
    // Dribble 80 leaves the tackler unable to challenge for a while in 80 of 200 draws.
    const int draw = GameRandom() % 200;
    if (draw < c.Dribble) Fig(tackler).TouchCooldown = kFelledCooldown;
}

void Fell(int16_t carrier, int16_t tackler) {
    MatchPlayerRecord& c = Fig(carrier);
    SetPlayerState(carrier, FallForAngle(c.Facing, Fig(tackler).Facing));
    c.HasBall = 0;
    c.TouchCooldown = kFelledCooldown;
    c.Kicked = 1;
}

// Scales a skill down by f in hundredths with a floor of 10: at f 120, 80 becomes 66 and 11
// becomes 10.
uint8_t Weakened(int value, int f) {
    return static_cast<uint8_t>(std::max(value * 100 / f, 10));
}

// With s at 1 the slide is the harder one. Resilience 60 then spares him on draws 0 to 35, against
// 0 to 60 with s at 0. Injury rises in 10 of 20 further draws instead of 10 of 50, but Pace and
// Stamina drop whether it rises or not.
void InjureFromSlide(int16_t carrier, int s) {
    MatchPlayerRecord& c = Fig(carrier);
    const int r = GameRandom() % 100;
    if (r <= c.Resilience - 25 * s) return;
    const int hurt = GameRandom() % (s == 1 ? 20 : 50);
    if (hurt < 10) c.Injury = static_cast<int8_t>(c.Injury + 1);
    // Gives 100 to 119, or 110 to 129 for the harder slide. The part above 100 is added to
    // InjuryTime, which stops at 60.
    const int f = GameRandom() % 20 + 100 + 10 * s;
    c.Pace = Weakened(c.Pace, f);
    c.Stamina = Weakened(c.Stamina, f);
    c.Stats.InjuryTime = static_cast<int16_t>(std::min(c.Stats.InjuryTime + f - 100, 60));
    SetFatigue(c, f * c.Fatigue / 100);
}

} // namespace

void ChaseOrMark(int16_t figure) {
    const MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    MatchPlayerRecord& f = Fig(figure);
    const int16_t c = m.Chaser[static_cast<size_t>(m.Possession & 1)];
    if (!IsOpponentOf(figure, c)) {
        RunTo(figure, m.BallAheadX1, m.BallAheadY1);
        return;
    }
    const MatchPlayerRecord& carrier = Fig(c);
    int px = 0;
    int py = 0;
    bool adjust = true;
    if (carrier.HasBall == 0 && carrier.TouchCooldown == 0 && carrier.BallDistance >= kLooseBall) {
        // A loose ball: ahead of it along its course.
        const int l = m.GoalDistance / 30 + 16 + f.BallDistance / 4;
        PolarToXY(m.BallCourse, l, 256);
        px = MatchPlayer[kBallFigure].X + m.VecSin;
        py = MatchPlayer[kBallFigure].Y - m.VecCos;
        adjust = carrier.BallDistance < f.BallDistance;
    } else {
        // Between the carrier and the goal he attacks, further off for a poorer tackler.
        const int16_t a = AimAtGoal(c, 1, static_cast<int16_t>(SideOf(c)));
        // The same 56 becomes 112 for Tackling 50. The lower bound of 1 prevents a division by
        // zero.
        const int l = (m.GoalDistance / 30 + 16 + f.BallDistance / 4) * 100 / std::max<int>(f.Tackling, 1);
        PolarToXY(a, l, 256);
        px = carrier.X + m.VecSin;
        py = carrier.Y - m.VecCos;
    }
    // When the carrier runs along the pitch and the defender's way to the point is much the same,
    // the point moves towards the centre line, so that he closes in from the inside.
    if (adjust && FacesAlongPitch(carrier.Facing) &&
        RingDistance(carrier.Facing, DirectionTo(m.CurrentX, m.CurrentY, px, py)) < 48) {
        if (m.CurrentX < g.CentreX)
            px += kMiddleShift;
        else if (m.CurrentX > g.CentreX)
            px -= kMiddleShift;
    }
    RunTo(figure, static_cast<int16_t>(px), static_cast<int16_t>(py));
    // Comes after RunTo, so the state and facing of a tackle are the last word of this step.
    ConsiderTackle(figure, c);
}

void ConsiderTackle(int16_t defender, int16_t carrier) {
    const MatchStateRecord& m = MatchState;
    if (m.BallHeight > 6) return;
    MatchPlayerRecord& d = Fig(defender);
    const MatchPlayerRecord& c = Fig(carrier);
    // Called for the GoalDistance it leaves behind, which k needs; the angle it returns is not
    // used.
    AimAtGoal(carrier, 1, static_cast<int16_t>(SideOf(carrier)));
    // A small aC means both see the ball in the same direction, so the defender comes from behind;
    // above 96 they meet nearly head on. aF tells how squarely he faces the ball.
    const int aC = RingDistance(c.BallDirection, d.BallDirection);
    const int aF = RingDistance(d.Facing, d.BallDirection);
    // A close tackle is considered each k-th step, more often near goal: GoalDistance 600 with
    // Tackling and Intelligence summing to 100 gives 4, GoalDistance 84 gives 1. A booked defender
    // waits three times as long.
    int k = ((m.GoalDistance + 16) / std::max(d.Tackling + d.Intelligence, 1)) / 2 + 1;
    if (d.Cautions != 0) k *= 3;
    // Tackling 60 gives 10, so he acts on one period clock step, or one draw, in ten; from 93
    // upwards it is 1.
    const int q = std::max((100 - d.Tackling) / 4, 1);
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    const bool behind = d.BallDistance > c.BallDistance;
    if (behind && aC < 48 && aF < 48 && d.BallDistance < kCloseIn && m.StepCounter % k == 0) {
        const int r = GameRandom() % 100;
        const bool onTime = m.PeriodClock % static_cast<uint32_t>(q) == 0;
        // With Tackling 60, draws 61 to 99 make it a charge, but only within 32 of the ball.
        // Otherwise he slides.
        if (r > d.Tackling && d.BallDistance < kNearFeet && onTime) {
            SetPlayerState(defender, kStateShoulderCharge);
        } else if (onTime) {
            CountUp(d.Stats.TackleAttempts);
            SetPlayerState(defender, kStateSlideTackleWin);
        }
        // Even when the clock does not allow a tackle yet, he turns to the ball and skips the
        // choices below.
        d.Facing = DirectionTo(m.CurrentX, m.CurrentY, ball.X, ball.Y);
        return;
    }
    const int chance = GameRandom() % q;
    if (chance != 0) return;
    const int q2 = std::max(100 - d.Aggression, 1);
    if (behind && aC >= 48 && aC <= 96 && aF < 96 && d.BallDistance < kLongSlide) {
        CountUp(d.Stats.TackleAttempts);
        // Aggression 80 makes one side-on slide in 20 the harder kStateSlideTackle, the one that
        // is always carded when it fouls.
        const int slide = GameRandom() % q2;
        SetPlayerState(defender, slide == 0 ? kStateSlideTackle : kStateSlideTackleLong);
        d.Facing = DirectionTo(m.CurrentX, m.CurrentY, m.BallAheadX1, m.BallAheadY1);
    } else if (behind && aC > 96 && aF < 32 && d.BallDistance < kNearFeet) {
        CountUp(d.Stats.TackleAttempts);
        SetPlayerState(defender, kStateStandingTackle);
        d.Facing = DirectionTo(m.CurrentX, m.CurrentY, ball.X, ball.Y);
    }
}

int16_t ResolveTackle(int16_t carrier, int16_t tackler) {
    MatchPlayerRecord& c = Fig(carrier);
    MatchPlayerRecord& t = Fig(tackler);
    if (c.Kicked != 0) return 1;
    const int dribble = c.Dribble;
    const int tackling = t.Tackling;
    // Relies on the turning states being numbered without a gap from TurnRight45 to TurnLeft135.
    const bool turning = c.State >= kStateTurnRight45 && c.State <= kStateTurnLeft135;
    bool escaped = false;
    if (dribble >= tackling) {
        // Dribble 80 against Tackling 60 draws from 81, so Agility 50 escapes in 50 cases. The 101
        // keeps the divisor at 1 or more for a lead of up to 100.
        const int draw = GameRandom() % (101 - (dribble - tackling));
        escaped = draw < c.Agility;
        if (turning && escaped) t.TouchCooldown = kFelledCooldown;
    } else {
        const int draw = GameRandom() % (tackling - dribble + 80);
        escaped = draw < c.Agility;
        if (turning) t.TouchCooldown = kFelledCooldown;
    }
    if (SlidingTackle(t.State)) {
        // kStateSlideTackle brings the carrier down even when the draw let him escape.
        if (escaped && t.State != kStateSlideTackle) {
            Escape(carrier, tackler, true);
            return 1;
        }
        Fell(carrier, tackler);
        InjureFromSlide(carrier, t.State == kStateSlideTackle ? 1 : 0);
        Presentation().PlayMatchSound(SFX_EVENT11);
        return 0;
    }
    if (escaped) {
        Escape(carrier, tackler, false);
        return 1;
    }
    Fell(carrier, tackler);
    return 0;
}

int16_t FallForAngle(int16_t dirA, int16_t dirB) {
    // The mask handles the wrap: 250 and 10 give 16, a hit from behind.
    const int turn = (dirB - dirA) & 255;
    return turn < 64 || turn > 192 ? kStateStagger : kStateBrake;
}
