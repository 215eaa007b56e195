// The invented skeleton of the match's figures, shared by their models and their clips: a root (the
// pelvis's centre, never turned) and 21 bones, each turned as a whole in the model's own axes (x
// backwards, y to the figure's left, z up: a figure faces -x). A point of bone b is posed as the
// bone's turn of its offset from its parent point, added to the parent's posed place, so a bone's
// turn is its own, not its parent's plus more; the clips store each bone's turn as three angles.
//
// A pose is authored as joint angles down the chain (a thigh swings from the pelvis, the shin bends
// from the thigh) and made the bones' own turns here.
#pragma once

#include <array>
#include <cstdint>

#include "formats/clipwrite.h"

// The bones in the order the models store their points (parents first).
enum RigBone : int {
    kBoneRoot = 0,
    kBonePelvis,
    kBoneSpine,
    kBoneChest,
    kBoneNeck,
    kBoneHead,
    kBoneLeftClavicle,
    kBoneLeftUpperArm,
    kBoneLeftForearm,
    kBoneLeftHand,
    kBoneRightClavicle,
    kBoneRightUpperArm,
    kBoneRightForearm,
    kBoneRightHand,
    kBoneLeftThigh,
    kBoneLeftShin,
    kBoneLeftFoot,
    kBoneLeftToe,
    kBoneRightThigh,
    kBoneRightShin,
    kBoneRightFoot,
    kBoneRightToe,
    kRigBones, // 22, the models' JointCount
};

// The joints: points that carry the skeleton (and the shadows', the sort pairs' and the clips' places).
enum RigJoint : int {
    kJointRoot = 0,
    kJointHip,
    kJointLeftHipSocket,
    kJointRightHipSocket,
    kJointWaist,
    kJointChest,
    kJointNeck,
    kJointHead,
    kJointLeftShoulder,
    kJointLeftElbow,
    kJointLeftWrist,
    kJointLeftFinger,
    kJointRightShoulder,
    kJointRightElbow,
    kJointRightWrist,
    kJointRightFinger,
    kJointLeftKnee,
    kJointLeftAnkle,
    kJointLeftBall,
    kJointLeftToe,
    kJointRightKnee,
    kJointRightAnkle,
    kJointRightBall,
    kJointRightToe,
    kRigJoints,
};

struct V3 {
    double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b);
V3 operator-(V3 a, V3 b);
V3 operator*(V3 a, double s);
double Dot(V3 a, V3 b);
V3 Cross(V3 a, V3 b);
double Length(V3 a);

struct M3 {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};
M3 operator*(const M3& a, const M3& b);
V3 operator*(const M3& a, V3 v);
M3 RotZ(double a);
M3 RotY(double a);
M3 RotX(double a);
// Rz(z) . Ry(y) . Rx(x), the game's order.
M3 BoneTurn(double z, double y, double x);

struct RigJointInfo {
    RigBone bone; // the bone whose turn carries it
    RigJoint parent;
    V3 rest; // where it stands in the model, unposed
};
extern const std::array<RigJointInfo, kRigJoints> RigJoints;
// The mirror of a bone across the figure's middle.
RigBone MirrorBone(int bone);

// A pose: the body's turn and lean, then angles down each chain, in radians. Limbs: index 0 the
// left, 1 the right; "out" is away from the body on the limb's own side.
struct Limb {
    double lift = 0;  // clavicle: shoulder raised
    double swing = 0; // forwards
    double out = 0;   // sideways, away from the body
    double twist = 0; // about the limb (arm: forearm across the body; leg: toes out)
    double bend = 0;  // elbow (the forearm forwards) or knee (the shin backwards)
    double end = 0;   // wrist forwards, or the foot's toes down
    double toe = 0;   // the toes bent up
};
struct Pose {
    double yaw = 0;  // the whole figure turned to its right
    double lean = 0; // the pelvis tipped forwards
    double tilt = 0; // the pelvis tipped to its left
    double spineTwist = 0, spineBend = 0, spineSide = 0;
    double chestTwist = 0, chestBend = 0, chestSide = 0;
    double neckTurn = 0, neckNod = 0;
    double headTurn = 0, headNod = 0, headTilt = 0;
    std::array<Limb, 2> arm{}, leg{};
    double lift = 0; // how high the figure's lowest point is off the ground (jumps)
};
Pose Blend(const Pose& a, const Pose& b, double t);

// Every bone's turn for the pose.
std::array<M3, kRigBones> BoneTurns(const Pose& pose);
// The three angles of a turn in 1/256 of a turn (about z, then y, then x), as a clip stores them.
std::array<uint8_t, 3> EncodeTurn(const M3& turn);
M3 DecodeTurn(const std::array<uint8_t, 3>& angles);
// The joints posed by the stored angles (the root where it stands, nothing raised).
std::array<V3, kRigJoints> PoseJoints(const MocapFrameData& frame);
// A frame's angles from a pose (origin and ball point left for the caller).
MocapFrameData EncodePose(const Pose& pose);
// Left and right swapped, turns about z and x negated, y negated in the places.
MocapFrameData MirrorFrame(const MocapFrameData& frame);
