/*
 * Turns authored joint angles into the byte angles a clip frame stores, and those bytes back into
 * joint places. Going out, BoneTurns multiplies the angles down the chains into one turn per bone
 * in the model's axes, and EncodeTurn splits each turn into three bytes for EncodePose. Coming
 * back, PoseJoints decodes the bytes and walks the joint table from the root outwards. Blend works
 * on poses before encoding, MirrorFrame on frames after it. The functions share no changing state,
 * but they lean on the order of the bone and joint enums.
 */
#include "mqdata/figurerig.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// One step of a stored angle in radians, about 1.4 degrees, so 64 is a quarter turn.
constexpr double kByte = 2 * kPi / 256;

} // namespace

V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 operator*(V3 a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
double Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 Cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(V3 a) {
    return std::sqrt(Dot(a, a));
}

// The product applies b first and then a, so a child's own turn goes on the right of its parent's.
M3 operator*(const M3& a, const M3& b) {
    M3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = 0;
            for (int k = 0; k < 3; ++k) s += a.m[i][k] * b.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}
V3 operator*(const M3& a, V3 v) {
    return {a.m[0][0] * v.x + a.m[0][1] * v.y + a.m[0][2] * v.z,
            a.m[1][0] * v.x + a.m[1][1] * v.y + a.m[1][2] * v.z,
            a.m[2][0] * v.x + a.m[2][1] * v.y + a.m[2][2] * v.z};
}
M3 RotZ(double a) {
    const double c = std::cos(a), s = std::sin(a);
    return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}
// A positive angle carries up (z) towards +x, the figure's back, and a hanging limb towards -x,
// its front. Hence the opposite signs for bending the trunk and swinging a limb in BoneTurns.
M3 RotY(double a) {
    const double c = std::cos(a), s = std::sin(a);
    return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}
M3 RotX(double a) {
    const double c = std::cos(a), s = std::sin(a);
    return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}
// EncodeTurn reads its angles from the matrix entries this order gives, such as m[2][0] = -sin(y),
// so the two must change together.
M3 BoneTurn(double z, double y, double x) {
    return RotZ(z) * RotY(y) * RotX(x);
}

// Height 34: the hip at 17.4, the shoulders at 27, the head's top at 34, the soles at 0.
const std::array<RigJointInfo, kRigJoints> RigJoints = {{
    {kBoneRoot, kJointRoot, {0, 0, 17.4}},
    {kBonePelvis, kJointRoot, {0, 0, 17.4}},
    {kBonePelvis, kJointHip, {0, 1.9, 16.6}},
    {kBonePelvis, kJointHip, {0, -1.9, 16.6}},
    {kBoneSpine, kJointHip, {0, 0, 21.6}},
    {kBoneChest, kJointWaist, {0, 0, 27.6}},
    {kBoneNeck, kJointChest, {0, 0, 29.4}},
    {kBoneHead, kJointNeck, {0, 0, 34.0}},
    {kBoneLeftClavicle, kJointChest, {0.2, 4.0, 27.0}},
    {kBoneLeftUpperArm, kJointLeftShoulder, {0.4, 4.4, 21.4}},
    {kBoneLeftForearm, kJointLeftElbow, {0.0, 4.6, 16.4}},
    {kBoneLeftHand, kJointLeftWrist, {0.0, 4.7, 14.4}},
    {kBoneRightClavicle, kJointChest, {0.2, -4.0, 27.0}},
    {kBoneRightUpperArm, kJointRightShoulder, {0.4, -4.4, 21.4}},
    {kBoneRightForearm, kJointRightElbow, {0.0, -4.6, 16.4}},
    {kBoneRightHand, kJointRightWrist, {0.0, -4.7, 14.4}},
    {kBoneLeftThigh, kJointLeftHipSocket, {-0.2, 1.9, 9.2}},
    {kBoneLeftShin, kJointLeftKnee, {0.3, 1.9, 1.4}},
    {kBoneLeftFoot, kJointLeftAnkle, {-2.4, 1.9, 0.5}},
    {kBoneLeftToe, kJointLeftBall, {-3.7, 1.9, 0.45}},
    {kBoneRightThigh, kJointRightHipSocket, {-0.2, -1.9, 9.2}},
    {kBoneRightShin, kJointRightKnee, {0.3, -1.9, 1.4}},
    {kBoneRightFoot, kJointRightAnkle, {-2.4, -1.9, 0.5}},
    {kBoneRightToe, kJointRightBall, {-3.7, -1.9, 0.45}},
}};

// Relies on the enum keeping each limb's four bones in one run with the right run straight after
// the left: the left clavicle 6 pairs with 10, the left thigh 14 with 18. Bones on the middle line
// return themselves, and mirroring twice gives the bone back.
RigBone MirrorBone(int bone) {
    if (bone >= kBoneLeftClavicle && bone <= kBoneLeftHand) return RigBone(bone + 4);
    if (bone >= kBoneRightClavicle && bone <= kBoneRightHand) return RigBone(bone - 4);
    if (bone >= kBoneLeftThigh && bone <= kBoneLeftToe) return RigBone(bone + 4);
    if (bone >= kBoneRightThigh && bone <= kBoneRightToe) return RigBone(bone - 4);
    return RigBone(bone);
}

// Angles are mixed as plain numbers, with no wrap at a full turn: a yaw from 3.0 to -3.0 passes
// through 0, not through half a turn. t is not clamped, so values outside 0 to 1 extrapolate.
Pose Blend(const Pose& a, const Pose& b, double t) {
    const auto mix = [t](double p, double q) { return p + (q - p) * t; };
    Pose r;
    r.yaw = mix(a.yaw, b.yaw);
    r.lean = mix(a.lean, b.lean);
    r.tilt = mix(a.tilt, b.tilt);
    r.spineTwist = mix(a.spineTwist, b.spineTwist);
    r.spineBend = mix(a.spineBend, b.spineBend);
    r.spineSide = mix(a.spineSide, b.spineSide);
    r.chestTwist = mix(a.chestTwist, b.chestTwist);
    r.chestBend = mix(a.chestBend, b.chestBend);
    r.chestSide = mix(a.chestSide, b.chestSide);
    r.neckTurn = mix(a.neckTurn, b.neckTurn);
    r.neckNod = mix(a.neckNod, b.neckNod);
    r.headTurn = mix(a.headTurn, b.headTurn);
    r.headNod = mix(a.headNod, b.headNod);
    r.headTilt = mix(a.headTilt, b.headTilt);
    const auto limb = [&](const Limb& p, const Limb& q) {
        return Limb{mix(p.lift, q.lift), mix(p.swing, q.swing), mix(p.out, q.out), mix(p.twist, q.twist),
                    mix(p.bend, q.bend), mix(p.end, q.end),     mix(p.toe, q.toe)};
    };
    for (int s = 0; s < 2; ++s) {
        r.arm[size_t(s)] = limb(a.arm[size_t(s)], b.arm[size_t(s)]);
        r.leg[size_t(s)] = limb(a.leg[size_t(s)], b.leg[size_t(s)]);
    }
    r.lift = mix(a.lift, b.lift);
    return r;
}

// Each parent's turn must be filled before its children's, since they multiply onto it. The root
// keeps the identity that M3 starts with.
std::array<M3, kRigBones> BoneTurns(const Pose& p) {
    std::array<M3, kRigBones> r{};
    // Upright parts lean forwards about -y and to their left about -x.
    const auto upright = [](double twist, double bend, double side) { return BoneTurn(twist, -bend, -side); };
    r[kBonePelvis] = upright(p.yaw, p.lean, p.tilt);
    r[kBoneSpine] = r[kBonePelvis] * upright(p.spineTwist, p.spineBend, p.spineSide);
    r[kBoneChest] = r[kBoneSpine] * upright(p.chestTwist, p.chestBend, p.chestSide);
    r[kBoneNeck] = r[kBoneChest] * upright(p.neckTurn, p.neckNod, 0);
    r[kBoneHead] = r[kBoneNeck] * upright(p.headTurn, p.headNod, p.headTilt);
    for (int s = 0; s < 2; ++s) {
        // The left side's outward is +y, the right's -y.
        const double side = s == 0 ? 1.0 : -1.0;
        const Limb& a = p.arm[size_t(s)];
        const int clavicle = s == 0 ? kBoneLeftClavicle : kBoneRightClavicle;
        r[size_t(clavicle)] = r[kBoneChest] * RotX(side * a.lift);
        // A hanging limb swings forwards about +y and outwards about +x (the left) or -x.
        r[size_t(clavicle + 1)] =
            r[size_t(clavicle)] * RotX(side * a.out) * RotY(a.swing) * RotZ(side * a.twist);
        r[size_t(clavicle + 2)] = r[size_t(clavicle + 1)] * RotY(a.bend);
        r[size_t(clavicle + 3)] = r[size_t(clavicle + 2)] * RotY(a.end);
        const Limb& l = p.leg[size_t(s)];
        const int thigh = s == 0 ? kBoneLeftThigh : kBoneRightThigh;
        // Thighs hang from the pelvis, so spine and chest angles leave the legs alone. Unlike the
        // arm's, the twist is applied last and so turns the plane the leg swings in along with the
        // toes.
        r[size_t(thigh)] = r[kBonePelvis] * RotZ(-side * l.twist) * RotX(side * l.out) * RotY(l.swing);
        r[size_t(thigh + 1)] = r[size_t(thigh)] * RotY(-l.bend);
        r[size_t(thigh + 2)] = r[size_t(thigh + 1)] * RotY(-l.end);
        r[size_t(thigh + 3)] = r[size_t(thigh + 2)] * RotY(l.toe);
    }
    return r;
}

// Inverts BoneTurn. The y angle comes out between minus and plus a quarter turn, where its cosine
// is not negative, so the atan2 calls find the right quadrant for z and x. A turn built with a
// larger y returns as different angles for the same turn.
std::array<uint8_t, 3> EncodeTurn(const M3& t) {
    // Rounding in the chained products can push the entry just past 1, where asin would give NaN.
    const double sy = std::clamp(-t.m[2][0], -1.0, 1.0);
    const double y = std::asin(sy);
    double z = 0, x = 0;
    if (std::fabs(std::cos(y)) > 1e-9) {
        z = std::atan2(t.m[1][0], t.m[0][0]);
        x = std::atan2(t.m[2][1], t.m[2][2]);
    } else {
        // Straight up or down the y turn leaves one free angle: all of it about z.
        z = std::atan2(-t.m[0][1], t.m[1][1]);
    }
    // The mask wraps negative angles and full turns into a byte: minus a quarter turn rounds to
    // -64 and is stored as 192, and 256 becomes 0. Rounding costs at most half a step, about 0.7
    // degrees.
    const auto byte = [](double a) { return uint8_t(int(std::lround(a / kByte)) & 255); };
    return {byte(z), byte(y), byte(x)};
}

M3 DecodeTurn(const std::array<uint8_t, 3>& a) {
    return BoneTurn(a[0] * kByte, a[1] * kByte, a[2] * kByte);
}

// Bone b's angles sit at index b - 1, as the root has none. With all angles zero the joints stand
// at their rest places.
std::array<V3, kRigJoints> PoseJoints(const MocapFrameData& frame) {
    std::array<M3, kRigBones> turn{};
    for (int b = 1; b < kRigBones; ++b) turn[size_t(b)] = DecodeTurn(frame.bones[size_t(b - 1)]);
    std::array<V3, kRigJoints> at{};
    at[kJointRoot] = RigJoints[kJointRoot].rest;
    // One pass is enough because every joint's parent comes earlier in the table; a new joint must
    // keep to that.
    for (int j = 1; j < kRigJoints; ++j) {
        const RigJointInfo& info = RigJoints[size_t(j)];
        const V3 offset = info.rest - RigJoints[size_t(info.parent)].rest;
        // Only the joint's own bone turns the offset, as stored turns already include the
        // parents'. With just the left thigh's y byte at 64, the knee's offset (-0.2, 0, -7.4)
        // becomes (-7.4, 0, 0.2), a thigh held level in front.
        at[size_t(j)] = at[size_t(info.parent)] + turn[size_t(info.bone)] * offset;
    }
    return at;
}

// The pose's lift does not reach the frame, so a caller that wants the jump height must take it
// from the pose.
MocapFrameData EncodePose(const Pose& pose) {
    MocapFrameData f;
    const std::array<M3, kRigBones> turns = BoneTurns(pose);
    for (int b = 1; b < kRigBones; ++b) {
        const std::array<uint8_t, 3> a = EncodeTurn(turns[size_t(b)]);
        f.bones[size_t(b - 1)] = a;
    }
    return f;
}

// Flipping y reverses turns about z and x but keeps those about y, so the bytes can be mirrored
// without decoding and lose no precision. Whatever else the frame holds is copied unchanged.
MocapFrameData MirrorFrame(const MocapFrameData& frame) {
    MocapFrameData m = frame;
    m.origin[1] = -frame.origin[1];
    m.ballPoint[1] = -frame.ballPoint[1];
    for (int b = 1; b < kRigBones; ++b) {
        // Read from the source frame, not from m, whose bones are being overwritten as the loop
        // runs.
        const std::array<uint8_t, 3>& a = frame.bones[size_t(MirrorBone(b) - 1)];
        // The mask keeps 0 at 0, where 256 - 0 would not fit a byte; 64 becomes 192 and 128 stays.
        m.bones[size_t(b - 1)] = {uint8_t((256 - a[0]) & 255), a[1], uint8_t((256 - a[2]) & 255)};
    }
    return m;
}
