#include "mqdata/clipmotion.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "mq/view/mocap.h"
#include "mqdata/figuremodels.h"
#include "mqdata/figurerig.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kL = 0, kR = 1;

double Clamp01(double t) {
    return std::clamp(t, 0.0, 1.0);
}
double Smooth(double t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}
// 0 at a, 1 at b.
double Span(double f, double a, double b) {
    return b > a ? Clamp01((f - a) / (b - a)) : (f >= b ? 1.0 : 0.0);
}
double EaseIn(double t) {
    t = Clamp01(t);
    return t * t;
}
double EaseOut(double t) {
    t = Clamp01(t);
    return 1 - (1 - t) * (1 - t);
}

struct Key {
    double frame;
    Pose pose;
};
// The pose between keys, eased in and out of each.
Pose Keys(double f, std::initializer_list<Key> keys) {
    const Key* prev = keys.begin();
    if (f <= prev->frame) return prev->pose;
    for (const Key* k = keys.begin() + 1; k != keys.end(); ++k) {
        if (f <= k->frame) return Blend(prev->pose, k->pose, Smooth(Span(f, prev->frame, k->frame)));
        prev = k;
    }
    return prev->pose;
}

// ---- Poses ----

// The feet flat on the ground, whatever the legs' angles.
void FlatFeet(Pose& p) {
    for (Limb& l : p.leg) l.end = l.swing - l.bend - p.lean;
}

Pose Stand() {
    Pose p;
    for (int s = 0; s < 2; ++s) {
        p.arm[size_t(s)] = {0, 0.06, 0.12, 0, 0.28, 0.05, 0};
        p.leg[size_t(s)] = {0, 0.03, 0.05, 0.12, 0.08, 0, 0};
    }
    FlatFeet(p);
    return p;
}

// Knees bent and leaning in, hands ready: a keeper's or a player's waiting stance.
Pose Crouch(double depth) {
    Pose p = Stand();
    for (int s = 0; s < 2; ++s) {
        p.leg[size_t(s)].swing = 0.45 * depth;
        p.leg[size_t(s)].bend = 0.8 * depth;
        p.leg[size_t(s)].out = 0.12;
        p.arm[size_t(s)] = {0, 0.5 * depth, 0.3, 0, 0.7 * depth + 0.2, 0, 0};
    }
    p.spineBend = 0.25 * depth;
    p.chestBend = 0.1 * depth;
    p.neckNod = -0.25 * depth;
    FlatFeet(p);
    return p;
}

// A running gait at phase 0 .. 1: k 0.5 a walk, 1 a run, 1.3 a sprint; backwards with k < 0.
Pose Gait(double phase, double k) {
    Pose p = Stand();
    const bool back = k < 0;
    const double a = std::fabs(k);
    const double th = 2 * kPi * (back ? -phase : phase);
    const double stride = a < 0.7 ? 0.42 * a / 0.5 : 0.5 + 0.2 * (a - 1);
    const double kneeBase = a < 0.7 ? 0.08 : 0.25, kneeSwing = a < 0.7 ? 0.75 : 1.25 + 0.6 * (a - 1);
    for (int s = 0; s < 2; ++s) {
        const double ph = th + (s == kL ? 0 : kPi);
        Limb& l = p.leg[size_t(s)];
        l.swing = stride * std::sin(ph) + (a < 0.7 ? 0.02 : 0.1);
        const double lift = std::max(0.0, std::cos(ph - (back ? -0.4 : 0.4)));
        l.bend = kneeBase + kneeSwing * lift * lift;
        l.out = 0.04;
        l.end = l.swing - l.bend + 0.35 * lift;
        Limb& arm = p.arm[size_t(s)];
        arm.swing = -(a < 0.7 ? 0.35 : 0.55 + 0.3 * (a - 1)) * std::sin(ph) + 0.05;
        arm.bend = a < 0.7 ? 0.35 : 1.35 + 0.2 * (a - 1);
        arm.out = 0.16;
    }
    p.spineBend = a < 0.7 ? 0.04 : 0.12 + 0.3 * (a - 1);
    p.chestBend = a < 0.7 ? 0.0 : 0.05;
    p.neckNod = -0.6 * (p.spineBend + p.chestBend);
    p.yaw = 0.06 * std::sin(th);
    p.chestTwist = -0.1 * a * std::sin(th);
    return p;
}

// The hands together round the ball: in front of the chest, or over the head.
void HoldAtChest(Pose& p) {
    for (int s = 0; s < 2; ++s) p.arm[size_t(s)] = {0, 0.55, 0.05, 0.9, 1.55, 0.2, 0};
}
void HoldOverhead(Pose& p, double behind = 0) {
    for (int s = 0; s < 2; ++s)
        p.arm[size_t(s)] = {0.15, 2.75 + 0.15 * behind, 0.18, 0.6, 0.5 + 1.3 * behind, 0.3, 0};
}
void ArmUp(Pose& p, int s, double amount) {
    p.arm[size_t(s)] = {0.2 * amount, 2.9 * amount, 0.15, 0, 0.2, 0.1, 0};
}

// ---- Cycles ----

Pose Cycle(int clip, double phase) {
    switch (clip) {
        case 7: return Gait(phase, -0.5); // backing off
        case 9: {                         // backing off with the ball over the head
            Pose p = Gait(phase, -0.45);
            HoldOverhead(p);
            return p;
        }
        case 10: return Gait(phase, 0.5); // walk
        case 12:
        case 15: return Gait(phase, 1.0);  // run
        case 13: return Gait(phase, 1.35); // sprint
        case 96: {                         // the keeper's side step
            Pose p = Crouch(0.8);
            const double s = std::sin(2 * kPi * phase);
            p.leg[kL].out = 0.16 + 0.13 * s;
            p.leg[kR].out = 0.16 - 0.13 * s;
            FlatFeet(p);
            return p;
        }
        default: return Stand();
    }
}

// The two-frame loops toggle every step: their frames differ by a breath.
Pose TwoFrameLoop(int clip, int frame) {
    Pose p;
    switch (clip) {
        case 14: p = Gait(0.2, -0.5); break; // back-pedal
        case 63: {                           // a linesman's side step
            p = Stand();
            p.leg[kL].out = 0.25;
            p.leg[kR].out = 0.2;
            FlatFeet(p);
            break;
        }
        case 64: p = Gait(0.15, 0.8); break; // a linesman's patrol
        case 105: p = Gait(0.3, 0.8); break; // jogging in to celebrate
        default: p = Stand(); break;
    }
    p.chestBend += 0.01 * frame;
    return p;
}

// ---- Kicks ----

struct KickStyle {
    double back = 0.75;   // the thigh behind at the top of the backswing
    double through = 0.6; // its swing at the contact
    double follow = 0.45; // and on after it
    double knee = 1.55;   // the knee at the top of the backswing
    double twist = 0;     // the foot turned out (a side-foot pass)
    double out = 0;       // the thigh out at the contact (a cross, a volley)
    double lean = 0;      // the body back (a lofted kick)
    double tilt = 0;      // the body away from the kicking foot (a volley)
    bool runUp = false;
};

// The kicking leg (the right) at its contact on frame P.
Pose Kick(double f, int n, int p, const KickStyle& st) {
    const double top = p - 3, start = std::max(1.0, double(p) - 10);
    Pose stand = st.runUp ? Gait(0.25, 1.0) : Stand();
    // Striding in, the right leg coming back for the kick at the start of the backswing.
    if (st.runUp && f < start) return Gait(0.25 + (f - start) / 18.0, 1.0);
    Pose b = Stand();
    b.leg[kR] = {0, -st.back, 0.05, st.twist * 0.5, st.knee, 0.4, 0};
    b.leg[kL] = {0, 0.3, 0.08, 0.1, 0.4, 0, 0};
    b.leg[kL].end = b.leg[kL].swing - b.leg[kL].bend;
    b.arm[kL] = {0, 0.4, 0.9, 0, 0.4, 0, 0};
    b.arm[kR] = {0, -0.5, 0.35, 0, 0.5, 0, 0};
    b.chestTwist = 0.3;
    b.spineBend = 0.12;
    b.tilt = st.tilt * 0.5;
    Pose c = b;
    c.leg[kR] = {0, st.through, st.out, st.twist, 0.15, 0.7, 0};
    c.arm[kL] = {0, -0.2, 1.0, 0, 0.3, 0, 0};
    c.arm[kR] = {0, 0.5, 0.45, 0, 0.6, 0, 0};
    c.chestTwist = -0.25;
    c.spineBend = 0.05 - st.lean;
    c.tilt = st.tilt;
    Pose fo = c;
    fo.leg[kR].swing = st.through + st.follow;
    fo.leg[kR].bend = 0.35;
    fo.chestTwist = -0.35;
    if (f < top) return Blend(stand, b, Smooth(Span(f, start, top)));
    if (f <= p) {
        // Ever faster into the ball: the last frame's swing is the swing's largest.
        return Blend(b, c, EaseIn(Span(f, top, p)));
    }
    const double followEnd = std::min(double(n - 1), double(p) + 7);
    if (f <= followEnd) return Blend(c, fo, EaseOut(Span(f, p, p + 7)));
    return Blend(fo, Stand(), Smooth(Span(f, followEnd, n - 1)));
}

// A back-heel: the right heel driven backwards into the ball at frame P.
Pose Backheel(double f, int n, int p) {
    Pose b = Stand();
    b.leg[kR] = {0, 0.45, 0.05, 0, 1.1, 0.2, 0};
    b.leg[kL].bend = 0.35;
    b.leg[kL].swing = 0.15;
    FlatFeet(b);
    b.leg[kR].end = 0.2;
    Pose c = b;
    c.leg[kR] = {0, -0.55, 0.05, 0, 0.55, 0.1, 0};
    c.spineBend = 0.2;
    const double top = p - 4;
    if (f < top) return Blend(Stand(), b, Smooth(Span(f, 0, top)));
    if (f <= p) return Blend(b, c, EaseIn(Span(f, top, p)));
    return Blend(c, Stand(), Smooth(Span(f, p, n - 1)));
}

// The overhead kick: thrown back, the right foot over the head at frame P.
Pose Overhead(double f, int p) {
    Pose a = Crouch(0.6);
    Pose b = Stand();
    b.lean = -0.7;
    b.leg[kR] = {0, 0.9, 0, 0, 1.4, 0.5, 0};
    b.leg[kL] = {0, 1.1, 0.1, 0, 0.6, 0.4, 0};
    b.arm[kL] = {0, 0.2, 1.4, 0, 0.3, 0, 0};
    b.arm[kR] = {0, 0.2, 1.4, 0, 0.3, 0, 0};
    Pose c = b;
    c.lean = -1.5;
    c.leg[kR] = {0, 2.3, 0, 0, 0.1, 0.7, 0};
    c.leg[kL] = {0, 0.9, 0.1, 0, 0.9, 0.4, 0};
    const double top = p - 4;
    Pose r;
    if (f < p - 16)
        r = Blend(Stand(), a, Smooth(Span(f, 0, p - 16)));
    else if (f < top)
        r = Blend(a, b, Smooth(Span(f, p - 16, top)));
    else
        r = Blend(b, c, EaseIn(Span(f, top, p)));
    r.lift = 3.0 * std::sin(kPi * Span(f, p - 18, p + 8));
    return r;
}

// ---- Headers and jumps ----

// A jumping header met at frame P: crouch, spring, the head snapped through the ball, landing. The
// simulation lifts the figure itself; the clip tucks the legs, which raises it a little more.
Pose Header(double f, int n, int p, bool jump) {
    Pose crouch = Crouch(0.9);
    crouch.arm[kL] = crouch.arm[kR] = {0, -0.5, 0.3, 0, 0.5, 0, 0};
    Pose air = Stand();
    for (int s = 0; s < 2; ++s) {
        air.leg[size_t(s)] = {0, 0.25, 0.12, 0.1, 0.55, 0.5, 0};
        air.arm[size_t(s)] = {0.1, 1.0, 0.8, 0, 0.6, 0, 0};
    }
    air.spineBend = -0.25;
    air.neckNod = -0.5;
    Pose hit = air;
    hit.spineBend = 0.3;
    hit.neckNod = 0.55;
    hit.headNod = 0.15;
    Pose land = Crouch(0.6);
    const double takeoff = std::max(2.0, double(p) - 10), crouchAt = std::max(1.0, takeoff - 5);
    Pose r;
    if (!jump) {
        Pose ready = Stand();
        ready.arm[kL] = ready.arm[kR] = {0, 0.3, 0.6, 0, 0.5, 0, 0};
        ready.neckNod = -0.45;
        ready.spineBend = -0.1;
        Pose nod = ready;
        nod.neckNod = 0.55;
        nod.spineBend = 0.25;
        if (f < p - 6) return Blend(Stand(), ready, Smooth(Span(f, 0, p - 6)));
        if (f <= p) return Blend(ready, nod, EaseIn(Span(f, p - 6, p)));
        return Blend(nod, Stand(), Smooth(Span(f, p, n - 1)));
    }
    if (f < crouchAt)
        r = Blend(Stand(), crouch, Smooth(Span(f, 0, crouchAt)));
    else if (f < takeoff)
        r = Blend(crouch, air, Smooth(Span(f, crouchAt, takeoff)));
    else if (f < p - 5)
        r = air;
    else if (f <= p)
        r = Blend(air, hit, EaseIn(Span(f, p - 5, p)));
    else if (f < p + 8)
        r = Blend(hit, land, Smooth(Span(f, p, p + 8)));
    else
        r = Blend(land, Stand(), Smooth(Span(f, p + 8, n - 1)));
    const double w = std::max(3.0, std::min(double(p) - takeoff, double(n - 1 - p)));
    const double d = (f - p) / w;
    r.lift = std::fabs(d) < 1 ? 4.0 * (1 - d * d) : 0.0;
    return r;
}

// A jump of its own: crouch, up to `height` at frame `peak`, down by `landing`, then the pose `end`.
double JumpLift(double f, double peak, double halfWidth, double height) {
    const double d = (f - peak) / halfWidth;
    return std::fabs(d) < 1 ? height * (1 - d * d) : 0.0;
}

// ---- The keeper ----

struct DiveStyle {
    int height; // 0 low, 1 middle, 2 high
    bool far;
    bool parry;
};

// A dive to the keeper's right: every bone turned with the body as it rolls onto its side.
Pose Dive(double f, int n, const DiveStyle& d) {
    Pose crouch = Crouch(1.0);
    Pose fly = Stand();
    const double roll = d.height == 0 ? -1.5 : d.height == 1 ? -1.42 : -1.25;
    fly.tilt = d.far ? roll : roll * 0.75;
    fly.lean = 0.1;
    const double reach = d.height == 0 ? 2.0 : d.height == 1 ? 2.55 : 2.85;
    fly.arm[kR] = {0.3, 0.25, reach, 0, d.far ? 0.1 : 0.5, 0.1, 0};
    fly.arm[kL] = {0.3, 0.35, reach - 0.25, 0, d.far ? 0.15 : 0.55, 0.1, 0};
    fly.leg[kR] = {0, 0.1, 0.25, 0, 0.2, 0.6, 0};
    fly.leg[kL] = {0, 0.25, 0.35, 0, 0.5, 0.6, 0};
    fly.neckNod = 0.1;
    Pose lie = fly;
    if (!d.parry) {
        // The ball gathered in to the chest.
        lie.arm[kR] = {0.1, 0.6, 0.6, 0.9, 1.5, 0.2, 0};
        lie.arm[kL] = {0.1, 0.6, 0.5, 0.9, 1.5, 0.2, 0};
        lie.leg[kL].bend = 0.9;
    }
    const double peak = d.height == 0 ? 1.5 : d.height == 1 ? 5.5 : 9.5;
    Pose r;
    const double last = n - 1;
    if (f < 8)
        r = Blend(Stand(), crouch, Smooth(Span(f, 0, 8)));
    else if (f < 22)
        r = Blend(crouch, fly, Smooth(Span(f, 8, 22)));
    else if (f < 40)
        r = Blend(fly, lie, Smooth(Span(f, 22, 40)));
    else if (f < last * 0.72)
        r = lie;
    else if (f < last * 0.92)
        r = Blend(lie, Crouch(0.8), Smooth(Span(f, last * 0.72, last * 0.92)));
    else
        r = Blend(Crouch(0.8), Stand(), Smooth(Span(f, last * 0.92, last)));
    r.lift = JumpLift(f, 20, 12, d.far ? peak : peak * 0.7);
    return r;
}

// Down at the attacker's feet on the right side, arms reaching for the ball (or wrapped round it).
Pose Smother(double f, int n, bool hold) {
    Pose down = Stand();
    down.tilt = -1.35;
    down.lean = 0.2;
    down.arm[kR] = {0.2, 1.3, 0.9, 0, 0.3, 0.2, 0};
    down.arm[kL] = {0.2, 1.2, 0.4, 0, 0.4, 0.2, 0};
    down.leg[kL] = {0, 0.4, 0.3, 0, 0.9, 0.5, 0};
    down.leg[kR] = {0, 0.2, 0.2, 0, 0.5, 0.5, 0};
    Pose held = down;
    HoldAtChest(held);
    const Pose& end = hold ? held : down;
    return Keys(f, {{0, Crouch(0.8)}, {10, down}, {18, end}, {double(n - 1), end}});
}

Pose BlockSide(double f, int n, int height) {
    Pose b = Crouch(0.7);
    b.leg[kR].out = 0.45;
    b.leg[kL].out = 0.1;
    b.tilt = -0.25;
    const double arm = height == 0 ? 0.6 : height == 1 ? 1.4 : 2.3;
    b.arm[kR] = {0.1, 0.4, arm, 0, 0.3, 0, 0};
    b.arm[kL] = {0.1, 0.6, arm - 0.6, 0, 0.5, 0, 0};
    FlatFeet(b);
    return Keys(f, {{0, Crouch(0.7)}, {10, b}, {22, b}, {double(n - 1), Crouch(0.7)}});
}

// ---- Throws ----

// A throw-in released at frame R: the ball over the head, taken back behind it, then thrown.
Pose ThrowIn(double f, int n, int r, bool runUp) {
    Pose hold = Stand();
    hold.leg[kL].swing = 0.25;
    hold.leg[kR].swing = -0.15;
    FlatFeet(hold);
    HoldOverhead(hold);
    Pose back = hold;
    HoldOverhead(back, 1.0);
    back.spineBend = -0.3;
    back.chestBend = -0.15;
    back.leg[kL].bend = 0.3;
    FlatFeet(back);
    Pose thrown = hold;
    for (int s = 0; s < 2; ++s) thrown.arm[size_t(s)] = {0.1, 2.15, 0.18, 0.6, 0.15, 0.3, 0};
    thrown.spineBend = 0.3;
    thrown.chestBend = 0.1;
    const double windUp = r - 24, throwFrom = r - 9;
    Pose p;
    if (runUp && f < windUp - 6) {
        p = Gait(f / 24.0, 0.8);
        HoldOverhead(p);
        return p;
    }
    if (f < windUp)
        p = runUp ? Blend(Gait((windUp - 6) / 24.0, 0.8), hold, Smooth(Span(f, windUp - 6, windUp))) : hold;
    else if (f < throwFrom)
        p = Blend(hold, back, Smooth(Span(f, windUp, throwFrom)));
    else if (f <= r)
        p = Blend(back, thrown, EaseIn(Span(f, throwFrom, r)));
    else
        p = Blend(thrown, Stand(), Smooth(Span(f, r, n - 1)));
    if (runUp && f < windUp) HoldOverhead(p);
    return p;
}

// The keeper walks the ball out in both hands, then bowls it overarm with the right at frame R.
Pose KeeperThrow(double f, int n, int r) {
    const double windUp = r - 23, bowl = r - 7;
    Pose carry = Gait(f / 32.0, 0.5);
    HoldAtChest(carry);
    Pose back = Stand();
    back.leg[kL].swing = 0.35;
    back.leg[kR].swing = -0.25;
    FlatFeet(back);
    back.arm[kR] = {0.2, 3.7, 0.25, 0, 0.3, 0.2, 0};
    back.arm[kL] = {0.1, 1.6, 0.3, 0, 0.3, 0, 0};
    back.spineBend = -0.2;
    back.chestTwist = 0.35;
    Pose thrown = back;
    thrown.arm[kR] = {0.1, 1.7, 0.25, 0, 0.15, 0.3, 0};
    thrown.arm[kL] = {0.1, 0.3, 0.5, 0, 0.5, 0, 0};
    thrown.spineBend = 0.35;
    thrown.chestTwist = -0.3;
    if (f < windUp) return carry;
    if (f < bowl) return Blend(carry, back, Smooth(Span(f, windUp, bowl)));
    if (f <= r) return Blend(back, thrown, EaseIn(Span(f, bowl, r)));
    return Blend(thrown, Stand(), Smooth(Span(f, r, n - 1)));
}

// ---- Tackles and falls ----

// A sliding tackle: down on the left hip, the right leg out straight along the ground.
Pose Slide(double f, int n, double down, double up) {
    Pose s = Stand();
    s.lean = -1.05;
    s.tilt = 0.35;
    s.leg[kR] = {0, 0.55, 0.1, 0, 0.05, 0.5, 0};
    s.leg[kL] = {0, -0.55, 0.25, 0, 1.7, 0.3, 0};
    s.arm[kL] = {0, -0.7, 0.7, 0, 0.3, 0, 0};
    s.arm[kR] = {0, 0.3, 0.9, 0, 0.4, 0, 0};
    s.spineBend = 0.35;
    s.chestBend = 0.2;
    s.neckNod = 0.35;
    return Keys(f, {{0, Gait(0.25, 1.0)}, {down, s}, {up, s}, {double(n - 1), Crouch(0.9)}});
}

// ---- The clips ----

Pose Frame(int clip, double f, int n) {
    const double last = n - 1;
    const double cyc = double(n);
    switch (clip) {
        case 0:
        case 14:
        case 63:
        case 64:
        case 105: return TwoFrameLoop(clip, int(f));
        case 1: { // waiting for the ball: into a ready stance, held from frame 30
            return Keys(f, {{0, Stand()}, {14, Crouch(0.45)}, {30, Crouch(0.5)}});
        }
        case 2: { // a step turning
            Pose p = Stand();
            p.yaw = 0.12;
            p.leg[kR].out = 0.2;
            FlatFeet(p);
            return p;
        }
        case 4: { // a gesture: the right arm pointing
            Pose p = Stand();
            p.arm[kR] = {0.1, 1.45, 0.5, 0, 0.1, 0, 0};
            return Keys(f, {{0, Stand()}, {last, p}});
        }
        case 5: { // a hand raised
            Pose p = Stand();
            ArmUp(p, kR, 1.0);
            return Keys(f, {{0, Stand()}, {last, p}});
        }
        case 7:
        case 9:
        case 10:
        case 12:
        case 13:
        case 15:
        case 96: return Cycle(clip, f / cyc);
        case 16:
        case 17:
        case 19:
        case 21: { // turns with the ball to the right, the ball touched on at the pivot frame
            const int pivot = clip == 16 ? 8 : clip == 17 ? 17 : clip == 19 ? 37 : 32;
            const double turn = (clip == 16 ? 40 : clip == 17 ? 64 : clip == 19 ? 96 : 128) * 2 * kPi / 256;
            Pose p = Gait(f / 16.0, 0.5);
            const double touch = std::exp(-std::pow((f - pivot) / 3.0, 2));
            p.leg[kR].swing += 0.45 * touch;
            p.leg[kR].twist += 0.5 * touch;
            p.yaw = turn * Smooth(Span(f, 0, last));
            return p;
        }
        case 23: { // the ball stopped under the sole
            Pose up = Stand();
            up.leg[kR] = {0, 0.55, 0.05, 0, 0.8, -0.1, 0};
            up.leg[kL].bend = 0.3;
            up.leg[kL].swing = 0.1;
            up.leg[kL].end = up.leg[kL].swing - up.leg[kL].bend;
            up.arm[kL].out = 0.5;
            up.arm[kR].out = 0.5;
            Pose on = up;
            on.leg[kR] = {0, 0.35, 0.05, 0, 0.45, 0.0, 0};
            return Keys(f, {{0, Gait(0.25, 1.0)}, {12, up}, {22, on}, {last, on}});
        }
        case 24: return Gait(f / 32.0, 0.95); // running with the ball
        case 25: {                            // shuffling round the ball
            Pose p = Gait(f / 26.0, 0.45);
            p.spineBend += 0.1;
            return p;
        }
        case 26: return Kick(f, n, 19, {0.55, 0.5, 0.45, 1.3, 0.9});                // side-foot pass
        case 27: return Kick(f, n, 55, {0.8, 0.75, 0.6, 1.6, 0, 0, 0.25, 0, true}); // lofted
        case 28: return Kick(f, n, 18, {0.6, 0.55, 0.45, 1.4, 0.6});                // firm pass
        case 29: return Kick(f, n, 41, {0.8, 0.7, 0.55, 1.6, 0, 0, 0.2, 0, true});  // chip
        case 30: return Kick(f, n, 14, {0.45, 0.45, 0.4, 1.2, 0.9});                // short pass
        case 31: return Kick(f, n, 30, {0.8, 0.7, 0.6, 1.6, 0, 0, 0.25});           // lofted pass
        case 32: return Kick(f, n, 26, {0.7, 0.6, 0.5, 1.5, 0.5});                  // a pass
        case 33: return Backheel(f, n, 24);
        case 34: return Backheel(f, n, 36);
        case 35: return Kick(f, n, 54, {0.85, 0.75, 0.6, 1.6, 0.2, 0.3, 0.15, 0.2, true}); // crosses
        case 37: return Kick(f, n, 49, {0.85, 0.75, 0.6, 1.6, 0.2, 0.3, 0.1, 0.2, true});
        case 39: return Kick(f, n, 36, {0.8, 0.7, 0.55, 1.6, 0.2, 0.3, 0.1, 0.2, true});
        case 41: return Kick(f, n, 51, {0.9, 0.7, 0.6, 1.7, 0, 0, 0, 0, true}); // shots
        case 42: return Kick(f, n, 52, {0.9, 0.7, 0.6, 1.7, 0, 0, 0.1, 0, true});
        case 43: return Kick(f, n, 31, {0.85, 0.7, 0.6, 1.6, 0, 0, 0, 0, true});
        case 44: return Kick(f, n, 38, {0.9, 0.75, 0.6, 1.7, 0, 0, 0.05, 0, true});
        case 45: return Kick(f, n, 27, {0.95, 0.8, 0.6, 1.75, 0, 0, 0, 0, true});
        case 46: return Kick(f, n, 34, {0.95, 0.8, 0.6, 1.75, 0, 0, 0.1, 0, true});
        case 47: return Kick(f, n, 71, {0.6, 1.25, 0.4, 1.5, 0, 0.5, 0.2, 0.5, true}); // volleys
        case 48: return Kick(f, n, 34, {0.6, 1.2, 0.4, 1.5, 0, 0.45, 0.15, 0.45, true});
        case 49: return Kick(f, n, 17, {0.5, 1.1, 0.35, 1.4, 0, 0.4, 0.15, 0.4});
        case 50: return ThrowIn(f, n, 71, false);
        case 51: return ThrowIn(f, n, 115, true);
        case 54:
        case 55:
        case 56: { // the referee's whistle, then his signal
            const double blow = clip == 54 ? 25 : clip == 55 ? 40 : 50;
            Pose w = Stand();
            w.arm[kR] = {0.15, 1.05, 0.25, 0.9, 2.3, 0.3, 0};
            Pose sign = w;
            if (clip == 55) ArmUp(sign, kL, 1.0);
            if (clip == 56) sign.arm[kL] = {0.1, 1.5, 0.35, 0, 0.05, 0, 0};
            return Keys(f, {{0, Stand()}, {std::min(12.0, blow - 4), w}, {blow - 2, w}, {last, sign}});
        }
        case 60: { // the card held up
            Pose p = Stand();
            ArmUp(p, kR, 1.0);
            p.neckNod = -0.1;
            return p;
        }
        case 62: { // a word: the finger wagged
            Pose p = Stand();
            p.arm[kR] = {0.1, 1.2, 0.3, 0, 0.7, 0, 0};
            return p;
        }
        case 65:
        case 66: { // the throw-in signal: an arm out along the line
            Pose p = Stand();
            p.arm[clip == 65 ? kL : kR] = {0.2, 0.5, 1.35, 0, 0.05, 0, 0};
            return p;
        }
        case 67: { // the offside flag
            Pose p = Stand();
            ArmUp(p, kR, 1.0);
            return p;
        }
        case 68: return Header(f, n, 41, true);
        case 69: return Header(f, n, 38, true);
        case 70: return Header(f, n, 54, true);
        case 71: return Header(f, n, 49, true);
        case 72: return Header(f, n, 40, true);
        case 73: return Header(f, n, 47, true);
        case 82: return Header(f, n, 21, false);
        case 74: { // a shoulder charge: running with the shoulder dropped into him
            Pose p = Gait(f / 16.0, 1.0);
            p.tilt = 0.25 * Smooth(Span(f, 0, 8)) * (1 - Smooth(Span(f, 24, last)));
            p.chestTwist = 0.3;
            p.arm[kR].swing = 0.1;
            p.arm[kR].bend = 1.2;
            return p;
        }
        case 75: return Gait(0.1, 1.35); // bursting away
        case 76: {                       // a standing tackle: lunging in with the right foot
            Pose p = Stand();
            p.leg[kR] = {0, 0.95, 0.15, 0.5, 0.25, 0.3, 0};
            p.leg[kL] = {0, -0.3, 0.1, 0, 0.9, 0, 0};
            p.leg[kL].end = p.leg[kL].swing - p.leg[kL].bend;
            p.spineBend = 0.25;
            p.arm[kL].out = 0.7;
            p.arm[kR].out = 0.6;
            return p;
        }
        case 77: { // the ball cushioned with the right foot
            Pose up = Stand();
            up.leg[kR] = {0, 0.75, 0.15, 0.5, 0.9, 0.2, 0};
            up.leg[kL].bend = 0.3;
            up.leg[kL].end = up.leg[kL].swing - up.leg[kL].bend;
            up.arm[kL].out = 0.6;
            up.arm[kR].out = 0.6;
            return Keys(f, {{0, Stand()}, {10, up}, {18, up}, {last, Stand()}});
        }
        case 81:
        case 84: { // a stumble, a dive for a free kick: pitched forwards
            Pose p = Stand();
            p.lean = clip == 84 ? 0.7 : 0.45;
            p.leg[kL].swing = 0.9;
            p.leg[kR].swing = 0.2;
            p.leg[kL].bend = 0.5;
            p.arm[kL] = {0.2, 1.4, 0.4, 0, 0.2, 0, 0};
            p.arm[kR] = {0.2, 1.3, 0.5, 0, 0.2, 0, 0};
            return p;
        }
        case 85: { // a stagger
            Pose p = Stand();
            p.tilt = 0.3;
            p.leg[kR].out = 0.35;
            p.arm[kL].out = 1.0;
            p.arm[kR].out = 0.9;
            FlatFeet(p);
            return p;
        }
        case 86: { // braking: leaning back on the front foot
            Pose p = Stand();
            p.spineBend = -0.2;
            p.leg[kL] = {0, 0.5, 0.05, 0.1, 0.3, 0, 0};
            p.leg[kR] = {0, -0.3, 0.05, 0.1, 0.45, 0, 0};
            FlatFeet(p);
            return p;
        }
        case 83: return Slide(f, n, 10, 42);
        case 88: return Slide(f, n, 8, 30);
        case 89: return Slide(f, n, 10, 44);
        case 87: return Overhead(f, 54);
        case 91: { // the first touch, with the inside of the right foot
            Pose up = Stand();
            up.leg[kR] = {0, 0.55, 0.1, 0.9, 0.55, 0.1, 0};
            up.leg[kL].bend = 0.25;
            up.leg[kL].end = up.leg[kL].swing - up.leg[kL].bend;
            up.arm[kL].out = 0.5;
            return Keys(f, {{0, Stand()}, {12, up}, {18, up}, {last, Stand()}});
        }
        case 92: { // the ball taken on the chest
            Pose p = Crouch(0.4);
            p.spineBend = -0.3;
            p.chestBend = -0.2;
            p.arm[kL] = {0.2, 0.3, 0.9, 0, 0.5, 0, 0};
            p.arm[kR] = {0.2, 0.3, 0.9, 0, 0.5, 0, 0};
            return Keys(f, {{0, Stand()}, {10, p}, {20, p}, {last, Stand()}});
        }
        case 93: { // a handball: the arm up
            Pose p = Stand();
            p.arm[kR] = {0.2, 1.9, 0.7, 0, 0.3, 0, 0};
            return Keys(f, {{0, Stand()}, {8, p}, {16, p}, {last, Stand()}});
        }
        case 97: return Kick(f, n, 80, {0.95, 0.85, 0.6, 1.7, 0, 0, 0.15, 0, true}); // the goal kick
        case 98: return KeeperThrow(f, n, 93);
        case 101:
        case 102: return Crouch(clip == 101 ? 0.5 : 0.7);
        case 103:
        case 104: { // a fist, both arms up
            Pose p = Stand();
            ArmUp(p, kR, 1.0);
            if (clip == 104) ArmUp(p, kL, 1.0);
            p.neckNod = -0.3;
            return p;
        }
        case 106: { // arms out like wings, then jumping for joy
            Pose wings = Gait(f / 24.0, 1.0);
            for (int s = 0; s < 2; ++s) wings.arm[size_t(s)] = {0.1, 0.1, 1.45, 0, 0.1, 0, 0};
            if (f < 50) return wings;
            Pose joy = Stand();
            ArmUp(joy, kL, 1.0);
            ArmUp(joy, kR, 1.0);
            Pose r = Blend(wings, joy, Smooth(Span(f, 50, 58)));
            if (f > 190) r = Blend(joy, Gait(f / 32.0, 0.5), Smooth(Span(f, 190, last)));
            r.lift = f > 60 && f < 186 ? 3.0 * std::fabs(std::sin(kPi * (f - 60) / 21.0)) : 0.0;
            return r;
        }
        case 107: { // running round with the arms out
            Pose p = Gait(0.3, 1.0);
            for (int s = 0; s < 2; ++s) p.arm[size_t(s)] = {0.1, 0.1, 1.45, 0, 0.1, 0, 0};
            p.tilt = 0.2;
            return p;
        }
        case 108: {
            Pose p = Stand();
            for (int s = 0; s < 2; ++s) p.arm[size_t(s)] = {0.1, 0.2, 1.3, 0, 0.2, 0, 0};
            return p;
        }
        case 109: { // fist pumps
            if (f < 40) return Gait(f / 24.0, 1.0);
            Pose pump = Stand();
            pump.leg[kL].swing = 0.2;
            FlatFeet(pump);
            const double beat = 0.5 + 0.5 * std::sin(2 * kPi * (f - 40) / 20.0);
            pump.arm[kR] = {0.2, 1.9 + 0.9 * beat, 0.3, 0, 1.8 - 1.4 * beat, 0, 0};
            pump.arm[kL] = {0.1, 0.4, 0.5, 0, 1.5, 0, 0};
            pump.neckNod = -0.3;
            Pose r = Blend(Gait(40 / 24.0, 1.0), pump, Smooth(Span(f, 40, 48)));
            if (f > 270) r = Blend(pump, Gait(f / 32.0, 0.5), Smooth(Span(f, 270, last)));
            return r;
        }
        case 110: { // a run, then sliding on the knees, arms wide
            Pose knees = Stand();
            knees.lean = -0.15;
            for (int s = 0; s < 2; ++s) {
                knees.leg[size_t(s)] = {0, 0.15, 0.12, 0, 1.75, -0.4, 0};
                knees.arm[size_t(s)] = {0.3, 0.6, 1.7, 0, 0.3, 0, 0};
            }
            knees.spineBend = -0.35;
            knees.neckNod = -0.4;
            if (f < 96) return Gait(f / 24.0, 1.1);
            if (f < 116) return Blend(Gait(96 / 24.0, 1.1), knees, Smooth(Span(f, 96, 116)));
            if (f < 330) {
                Pose p = knees;
                const double shake = std::sin(2 * kPi * (f - 116) / 30.0);
                p.arm[kL].out += 0.15 * shake;
                p.arm[kR].out += 0.15 * shake;
                return p;
            }
            if (f < 355) return Blend(knees, Stand(), Smooth(Span(f, 330, 355)));
            return Blend(Stand(), Gait(f / 32.0, 0.5), Smooth(Span(f, 355, last)));
        }
        case 113: { // gathered low, held to the chest
            Pose low = Crouch(1.4);
            low.spineBend = 0.8;
            low.arm[kL] = low.arm[kR] = {0, 0.5, 0.08, 0.6, 0.4, 0.3, 0};
            Pose held = Crouch(0.4);
            HoldAtChest(held);
            return Keys(f, {{0, Crouch(0.6)}, {18, low}, {30, low}, {52, held}, {last, held}});
        }
        case 114: { // a block: down behind the ball, then up with it
            Pose low = Crouch(1.2);
            low.spineBend = 0.6;
            low.arm[kL] = low.arm[kR] = {0, 0.7, 0.15, 0.5, 0.5, 0.3, 0};
            Pose held = Crouch(0.4);
            HoldAtChest(held);
            return Keys(f, {{0, Crouch(0.6)}, {10, low}, {22, low}, {38, held}, {last, held}});
        }
        case 115:
        case 116:
        case 117: return BlockSide(f, n, clip - 115);
        case 118:
        case 119:
        case 120:
        case 121:
        case 122:
        case 123:
        case 124:
        case 125:
        case 126:
        case 127:
        case 128:
        case 129: {
            const int k = clip - 118;
            return Dive(f, n, {2 - k / 4, k % 2 == 0, (k / 2) % 2 == 1});
        }
        case 130: return Smother(f, n, true);
        case 131: return Smother(f, n, false);
        case 132: { // tipped over the bar: up with the right hand
            Pose up = Stand();
            ArmUp(up, kR, 1.05);
            up.arm[kL] = {0.1, 0.8, 0.6, 0, 0.5, 0, 0};
            up.spineBend = -0.25;
            for (Limb& l : up.leg) l = {0, 0.2, 0.08, 0, 0.5, 0.6, 0};
            Pose r = Keys(
                f, {{0, Stand()}, {8, Crouch(0.9)}, {16, up}, {30, up}, {40, Crouch(0.5)}, {last, Stand()}});
            r.lift = JumpLift(f, 22, 12, 8.0);
            return r;
        }
        case 133: { // a catch at the top of his jump, brought down to the chest
            Pose up = Stand();
            for (int s = 0; s < 2; ++s) {
                up.arm[size_t(s)] = {0.2, 2.85, 0.12, 0.5, 0.3, 0.3, 0};
                up.leg[size_t(s)] = {0, 0.25, 0.1, 0, 0.6, 0.6, 0};
            }
            Pose held = Crouch(0.4);
            HoldAtChest(held);
            Pose r = Keys(f, {{0, Stand()}, {10, Crouch(0.9)}, {20, up}, {28, up}, {44, held}, {last, held}});
            r.lift = JumpLift(f, 25, 15, 9.0);
            return r;
        }
        case 134: { // a punch away at the top of his jump
            Pose cocked = Crouch(0.5);
            cocked.arm[kR] = {0.2, 1.6, 0.3, 0, 2.0, 0, 0};
            cocked.arm[kL] = {0.2, 1.4, 0.4, 0, 1.2, 0, 0};
            Pose punched = cocked;
            punched.arm[kR] = {0.3, 2.85, 0.2, 0, 0.05, 0, 0};
            punched.spineBend = -0.1;
            Pose r = Keys(f, {{0, Stand()},
                              {12, Crouch(0.9)},
                              {36, cocked},
                              {46, punched},
                              {62, Crouch(0.5)},
                              {last, Stand()}});
            if (f > 36 && f <= 46) r = Blend(cocked, punched, EaseIn(Span(f, 36, 46)));
            r.lift = JumpLift(f, 42, 22, 3.0);
            return r;
        }
        case 158: { // a jump to bring the ball down on the right foot
            Pose up = Stand();
            up.leg[kR] = {0, 0.9, 0.1, 0.3, 1.0, 0.3, 0};
            up.leg[kL] = {0, 0.2, 0.05, 0, 0.5, 0.5, 0};
            up.arm[kL].out = 0.8;
            up.arm[kR].out = 0.8;
            Pose r = Keys(f, {{0, Stand()}, {8, Crouch(0.8)}, {20, up}, {34, up}, {last, Crouch(0.4)}});
            r.lift = JumpLift(f, 27, 12, 4.0);
            return r;
        }
        default: return Stand();
    }
}

// Where the ball is held: between the palms, or in the right one for the keeper's bowl.
V3 Palm(const std::array<V3, kRigJoints>& j, int s) {
    const RigJoint wrist = s == kL ? kJointLeftWrist : kJointRightWrist;
    return (j[size_t(wrist)] + j[size_t(wrist + 1)]) * 0.5;
}

} // namespace

int MirroredOriginal(int clip) {
    const std::string name = MocapClipNames[size_t(clip)];
    if (name.size() < 2 || name.back() != 'R') return -1;
    const std::string base = name.substr(0, name.size() - 1);
    for (int k = 0; k < kMocapClips; ++k)
        if (base == MocapClipNames[size_t(k)]) return k;
    return -1;
}

bool ClipHoldsBall(int clip) {
    // Throw-ins, the keeper's throw, his gathers and blocks, the parries low, the smothers, the tip
    // and the catch; and the caught dives, whose ball he holds as he lands. A mirrored clip holds it
    // where its original does.
    static constexpr int kHolding[] = {9,   50,  51,  98,  113, 114, 128, 129, 130, 131, 132, 133, 150,
                                       151, 118, 119, 122, 123, 126, 127, 138, 139, 142, 143, 146, 147};
    for (int c : kHolding)
        if (c == clip) return true;
    return false;
}

std::vector<MocapFrameData> MakeClipFrames(int clip, uint32_t count) {
    const int original = MirroredOriginal(clip);
    if (original >= 0) {
        std::vector<MocapFrameData> frames = MakeClipFrames(original, count);
        for (MocapFrameData& f : frames) f = MirrorFrame(f);
        return frames;
    }
    static const NodWriteModel body = MakeFigureModel(0, 0);
    std::vector<MocapFrameData> frames;
    const int n = int(count);
    for (int k = 0; k < n; ++k) {
        const Pose pose = Frame(clip, double(k), n);
        MocapFrameData f = EncodePose(pose);
        // Stood on the ground: the lowest point of the posed body at height 0, or a jump's lift above it.
        const std::vector<V3> points = PoseModelPoints(body, f);
        double lowest = 1e9;
        for (const V3& p : points) lowest = std::min(lowest, p.z);
        const double up = -lowest + pose.lift;
        f.origin = {0.0f, 0.0f, float(up)};
        const std::array<V3, kRigJoints> j = PoseJoints(f);
        V3 ball;
        if (ClipHoldsBall(clip))
            ball = clip == 98 && k >= n - 30 ? Palm(j, kR) : (Palm(j, kL) + Palm(j, kR)) * 0.5;
        else
            ball = j[kJointRightToe];
        f.ballPoint = {float(ball.x), float(ball.y), float(ball.z + up)};
        frames.push_back(f);
    }
    return frames;
}
