/*
 * Plays the clips for passes, backheels and crosses and strikes the ball once, when the shown
 * frame reaches the clip's contact frame. PassTargetX, PassTargetY and PassReceiver in MatchState
 * must be set before a state begins, and the kicker's StateAux carries the kind of pass or the
 * cross variant. At contact the distance is measured, the ball is kicked, the receiver is sent to
 * the target and the kick is recorded. Raising Kicked blocks a second strike while the clip plays
 * out, and a keeper holding the ball sends the kicker back to formation.
 */
#include "mq/sim/passing.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "mq/sim/ball.h"
#include "mq/sim/clock.h"
#include "mq/sim/contact.h"
#include "mq/sim/kicks.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mq/sim/skills.h"
#include "platform/random.h"

namespace {

constexpr int16_t kLoftedKind = 2;

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

int16_t DirectionToTarget() {
    const MatchStateRecord& m = MatchState;
    return DirectionTo(m.CurrentX, m.CurrentY, m.PassTargetX, m.PassTargetY);
}

// A clip and the frame from which the ball may be struck, for the ordinary and the lofted kick.
// PS_Pass, for example, strikes from frame 19 of clip 26, or from frame 55 of clip 27 when lofted.
struct PassClips {
    int16_t clip;
    int16_t contact;
    int16_t loftedClip;
    int16_t loftedContact;
    bool ballAtFeet;
};

void PassState(int16_t figure, const PassClips& c) {
    const MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    TurnTowards(figure, DirectionToTarget());
    // Kind and state are taken before the clip call, which can move him to another state.
    const int16_t kind = f.StateAux;
    const bool lofted = kind == kLoftedKind;
    const int16_t state = f.State;
    PlayClipThen(figure, lofted ? c.loftedClip : c.clip, 1, kStateRunToFormationSpot);
    // The clip ran out, so he has already left the pass and must not kick from his new state.
    if (f.State != state) return;
    const int16_t contact = lofted ? c.loftedContact : c.contact;
    // Before contact the ball is held at his feet while he slows down, so it is still there when
    // the foot comes through.
    if (c.ballAtFeet && f.HasBall != 0 && f.ShownFrame < contact) {
        PlaceBallAtFeet(figure);
        MoveForward(figure, 0, 1);
    }
    if (f.ShownFrame >= contact && m.KeeperHolding == 0 && f.Kicked == 0 && f.HasBall != 0) {
        // PassDistance stores the KickDistance that KickPassOfKind reads, so it must come first.
        // Measuring at contact allows for how far he has moved since the pass began.
        PassDistance();
        KickPassOfKind(kind);
        CompletePass(figure);
    } else if (m.KeeperHolding != 0) {
        SetPlayerState(figure, kStateRunToFormationSpot);
    }
}

void BackheelState(int16_t figure, int16_t clip, int16_t contact, int32_t kBase, bool ballAtFeet) {
    const MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    // His back must point at the target: for a target at 200 he turns to 328 & 255 = 72.
    TurnTowards(figure, static_cast<int16_t>((DirectionToTarget() + 128) & 255));
    const int16_t state = f.State;
    PlayClipThen(figure, clip, 1, kStateRunToFormationSpot);
    if (f.State != state) return;
    if (ballAtFeet && f.HasBall != 0 && f.ShownFrame < contact) PlaceBallAtFeet(figure);
    if (f.ShownFrame >= contact && m.KeeperHolding == 0 && f.Kicked == 0 && f.HasBall != 0) {
        // The cap keeps the last kick argument positive: with a base of 2400 it falls to 400 at
        // 1000. At 300 with a base of 2600 it is 2000.
        const int d = std::min<int>(PassDistance(), 1000);
        KickBallTo(m.PassTargetX, m.PassTargetY, d * 200 + 0x4000, static_cast<int16_t>(kBase - 2 * d));
        CompletePass(figure);
    } else if (m.KeeperHolding != 0) {
        SetPlayerState(figure, kStateRunToFormationSpot);
    }
}

struct CrossClip {
    int16_t clip;
    int16_t contact;
};

// The curl sideways by the way the crosser faces, over 10, 20 or 30 steps, fewer near the goal line.
void CurlCross(const MatchPlayerRecord& f, int16_t variant) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    m.BallCurlX = 0;
    m.BallCurlZ = 0;
    // Facings from 64 to 192 curl one way and the rest the other; CrossState later offsets its aim
    // by this same sign.
    m.BallCurlY = f.Facing >= 64 && f.Facing <= 192 ? -6000 : 6000;
    m.BallCurlSteps = static_cast<int16_t>(variant == 0 ? 10 : variant == 1 ? 20 : 30);
    // Distance to the goal line of the half he is in. With variant 2 and 40 left, 40 is under 60,
    // so the curl is cut from 30 steps to 20.
    const int e = m.CurrentY > g.HalfwayY ? g.GoalLineBottomY - m.CurrentY : m.CurrentY - g.GoalLineTopY;
    if (e < 2 * m.BallCurlSteps) m.BallCurlSteps = static_cast<int16_t>(e / 2);
}

void CrossState(int16_t figure, const std::array<CrossClip, 3>& clips) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const int16_t variant = f.StateAux;
    // The clamp guards the array index alone. A variant outside 0 to 2 still plays a clip, but the
    // contact test below keeps it from kicking.
    const CrossClip& c = clips[static_cast<size_t>(std::clamp<int>(variant, 0, 2))];
    const int16_t state = f.State;
    PlayClipThen(figure, c.clip, 1, kStateRunToFormationSpot);
    if (f.State != state) return;
    if ((variant == 1 || variant == 2) && f.HasBall != 0 && f.ShownFrame < c.contact) {
        PlaceBallAtFeet(figure);
        MoveForward(figure, 0, 1);
    }
    if (f.ShownFrame < c.contact || variant < 0 || variant > 2 || m.KeeperHolding != 0 || f.Kicked != 0 ||
        f.HasBall == 0) {
        if (m.KeeperHolding != 0) SetPlayerState(figure, kStateRunToFormationSpot);
        return;
    }
    int d = PassDistance();
    // Capped at 1050, which leaves the last kick argument at no less than 2500 - 2100 = 400.
    if (2 * d > 2100) d = 1050;
    m.KickDistance = static_cast<int16_t>(d);
    CurlCross(f, variant);
    const int16_t receiver = m.PassReceiver;
    // The receiver gets the true target, so this has to come before the aim is shifted for the
    // curl. With a curl of 6000 over 20 steps the aim moves by 3 * 20 = 60 while he still runs to
    // the original point.
    if (receiver >= 0 && receiver < kPlayerFigures) {
        Fig(receiver).MoveX = m.PassTargetX;
        Fig(receiver).MoveY = m.PassTargetY;
        SetPlayerState(receiver, kStateRunToReceive);
    }
    // The curl brings the ball back onto the receiver's point.
    m.PassTargetY = static_cast<int16_t>(m.PassTargetY - (m.BallCurlY / 2000) * m.BallCurlSteps);
    const auto k = static_cast<int16_t>(2500 - 2 * d);
    // A good draw gives a fixed lift for the distance, 126920 at 500. A failed one varies from
    // 116496 to 150996 at the same distance, so the cross may come in too flat or too high.
    if (SkillDraw(f.Passing, 100) < f.Passing) {
        KickBallTo(m.PassTargetX, m.PassTargetY, d * 90 + 0x14000, k);
    } else {
        const int lift = GameRandom() % 70;
        KickBallTo(m.PassTargetX, m.PassTargetY, (lift + 20) * d + 0x1a000, k);
    }
    // One cross in five loses up to 49 * 512 of its upward speed. This follows the kick, which it
    // adjusts, and precedes UpdateBallCourse, so that the course is worked out from the final
    // velocity.
    const int low = GameRandom() % 5;
    if (low == 0) {
        const int drop = GameRandom() % 50;
        m.BallVelZ -= drop * 512;
    }
    UpdateBallCourse();
    m.RecentKickerSteps = 300;
    m.CrossTo = static_cast<int8_t>(receiver);
    f.TouchCooldown = 16;
    m.CrossFrom = static_cast<int8_t>(figure);
    m.RecentKicker = figure;
    ++f.Kicked;
    Presentation().PlayMatchSound(SFX_KICK);
    m.NoTouchSteps = 16;
    MarkOffsidePlayers(figure);
}

} // namespace

int16_t PassDistance() {
    MatchStateRecord& m = MatchState;
    const int16_t h = DirectionToTarget();
    // Both offsets are made positive because the heading already tells which way the target lies.
    m.KickDistance = static_cast<int16_t>(
        DistanceAlong(h, std::abs(m.CurrentX - m.PassTargetX), std::abs(m.CurrentY - m.PassTargetY)));
    return m.KickDistance;
}

void KickPassOfKind(int16_t kind) {
    const MatchStateRecord& m = MatchState;
    const int d = m.KickDistance;
    // The capped distance feeds both the lift and the last argument. For kind 0 a distance of 500
    // gives 76384 and 1400; anything past 1000 is kicked as 1000, giving 136384 and 400.
    const auto kick = [](int cap, int d0, int32_t vzPer, int32_t vzBase, auto factor) {
        const int dd = std::min(d0, cap);
        KickBallTo(MatchState.PassTargetX, MatchState.PassTargetY, dd * vzPer + vzBase,
                   static_cast<int16_t>(factor(dd)));
    };
    switch (kind) {
        case 0: kick(1000, d, 120, 0x4000, [](int x) { return 2400 - 2 * x; }); break;
        case 1: kick(950, d, 200, 0x4000, [](int x) { return 2300 - 2 * x; }); break;
        case 3: kick(950, d, 140, 0x4000, [](int x) { return 2400 - 2 * x; }); break;
        case kLoftedKind: {
            // Two lofted passes in three start with the smaller lift and a last argument that
            // grows with distance, 1160 at 1200; the third starts higher and has it shrink to 400.
            const int draw = GameRandom() % 3;
            if (draw != 0)
                kick(1200, d, 100, 0xe000, [](int x) { return x / 2 + 560; });
            else
                kick(1200, d, 100, 0x24000, [](int x) { return 1600 - x; });
            break;
        }
        default: break;
    }
}

// Call it after the ball has been kicked, since UpdateBallCourse needs the new velocity.
void CompletePass(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const int16_t receiver = m.PassReceiver;
    // A pass into space may have no receiver. Then nobody is sent running, but the kick is still
    // recorded.
    if (receiver >= 0 && receiver < kPlayerFigures) {
        Fig(receiver).MoveX = m.PassTargetX;
        Fig(receiver).MoveY = m.PassTargetY;
        SetPlayerState(receiver, kStateRunToReceive);
    }
    UpdateBallCourse();
    m.RecentKickerSteps = 300;
    // The kicker's own cooldown and the general NoTouchSteps below both run for 16, giving the
    // ball time to get away from his feet.
    f.TouchCooldown = 16;
    m.PassTo = static_cast<int8_t>(receiver);
    ++f.Kicked;
    m.PassFrom = static_cast<int8_t>(figure);
    m.RecentKicker = figure;
    CountUp(f.Stats.PassesMade);
    Presentation().PlayMatchSound(SFX_PASS);
    m.NoTouchSteps = 16;
    MarkOffsidePlayers(figure);
}

void PS_Pass(int16_t figure) {
    PassState(figure, {26, 19, 27, 55, false});
}

void PS_PassB(int16_t figure) {
    PassState(figure, {28, 18, 29, 41, true});
}

void PS_PassC(int16_t figure) {
    PassState(figure, {30, 14, 31, 30, true});
}

// The three backheels differ in clip, contact frame and base, the base falling from 2600 to 2400;
// the last leaves the ball where it is before contact.
void PS_BackheelPassA(int16_t figure) {
    BackheelState(figure, 34, 36, 2600, true);
}

void PS_BackheelPassB(int16_t figure) {
    BackheelState(figure, 33, 24, 2500, true);
}

void PS_BackheelPassC(int16_t figure) {
    BackheelState(figure, 32, 26, 2400, false);
}

// Left and right share their contact frames and differ in clips; StateAux picks the entry, and the
// later entries strike sooner.
void PS_CrossLeft(int16_t figure) {
    CrossState(figure, {{{35, 54}, {37, 49}, {39, 36}}});
}

void PS_CrossRight(int16_t figure) {
    CrossState(figure, {{{36, 54}, {38, 49}, {40, 36}}});
}
