/*
 * Turns the followed figure and the pressed keys into one camera setting per frame. UpdateCamera
 * first settles the view and the target kind, then ProcessViewPoint moves the target and sets
 * angles, distance and zoom, and last SetFromView derives the eye from these and passes the result
 * to SetCamera3D. The eye is thus an output, worked out afresh from the rest. CameraViewRecord
 * carries its values from frame to frame, as do the remembered number key and the free camera's
 * speed, which InitCameraView leaves alone.
 */
#include "mq/view/camera.h"

#include <cmath>

#include "mq/sim/matchstate.h"
#include "mq/view/transform.h"
#include "platform/debug.h"
#include "platform/keyboard.h"

CameraView CameraViewRecord{};

namespace {

constexpr double kHalfPi = 1.57079632679635;
constexpr double kPi = 3.1415926535927;
constexpr double kTurnStep = 0.008726646259979723;
constexpr int kGrave = 0x29;
constexpr int kUp = 0xc8, kDown = 0xd0, kLeft = 0xcb, kRight = 0xcd;
constexpr int kHome = 0xc7, kEnd = 0xcf, kPageUp = 0xc9, kPageDown = 0xd1, kInsert = 0xd2, kDelete = 0xd3;

int32_t g_numberKey = 0;
double g_freeSpeed = 1.0;

float Limited(float v, float low, float high) {
    return v < low ? low : (v > high ? high : v);
}

// Closes 1/FollowDivisor of the gap per call, so the motion eases out: with 16, a gap of 160
// shrinks by 10, then by 9.375. The divisor must not be zero. Target.z is left to the caller.
void Follow(CameraView* c, const CameraPoint3D& t) {
    c->Target.x += float((t.x - c->Target.x) / c->FollowDivisor);
    c->Target.y += float((t.y - c->Target.y) / c->FollowDivisor);
}

// OrbitEye worked backwards: sin(Pitch) comes out as -h/Distance, which cancels the minus sign
// there, so the eye lands on p again. The target is taken over at once, without easing.
void FixedCamera(CameraView* c, const CameraPoint3D& p, const CameraPoint3D& t) {
    const double dx = p.x - t.x, dy = p.y - t.y, dz = double(t.z) - p.z;
    const double h = std::sqrt(dx * dx + dy * dy);
    c->Yaw = std::atan2(dx, dy);
    c->Pitch = std::atan2(-h, dz);
    c->Distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    c->Target = t;
    // Zoom grows with the distance to offset the shrinking of far figures: 1000 units give 2.4,
    // and below about 417 SetFromView lifts it to 1.
    c->Zoom = float(c->Distance * 0.0005 * 4.8);
}

void Move(CameraView* c, double direction) {
    c->Target.x += float(g_freeSpeed * std::sin(direction));
    c->Target.y += float(g_freeSpeed * std::cos(direction));
}

void FreeCamera(CameraView* c) {
    if (KeyDown(KEY_LEFT_SHIFT) || KeyDown(KEY_RIGHT_SHIFT)) {
        const struct {
            int key;
            double direction;
        } moves[] = {
            {kLeft, c->Yaw - kHalfPi}, {kRight, c->Yaw + kHalfPi}, {kDown, c->Yaw}, {kUp, c->Yaw + kPi}};
        for (const auto& m : moves)
            if (KeyDown(m.key)) {
                // 2 % faster per held key and frame, reaching the limit of 8 after about 105
                // steps; a frame without Shift starts again from 1.
                g_freeSpeed *= 1.02;
                Move(c, m.direction);
            }
    } else {
        g_freeSpeed = 1.0;
        if (KeyDown(kUp)) c->Pitch -= kTurnStep;
        if (KeyDown(kDown)) c->Pitch += kTurnStep;
        if (KeyDown(kLeft)) c->Yaw -= kTurnStep;
        if (KeyDown(kRight)) c->Yaw += kTurnStep;
    }
    if (g_freeSpeed > 8.0) g_freeSpeed = 8.0;
    if (KeyDown(kHome)) c->Target.z += 5.0f;
    if (KeyDown(kEnd)) c->Target.z -= 5.0f;
    if (KeyDown(kPageUp)) c->Distance += 5.0;
    if (KeyDown(kPageDown)) c->Distance -= 5.0;
    if (KeyDown(kInsert)) c->Zoom += 0.02f;
    if (KeyDown(kDelete)) c->Zoom -= 0.02f;
}

void SetFromView(CameraView* c) {
    // The clamped zoom is stored back, so holding Insert or Delete can't run it far past the
    // limits. View 5's 25 becomes 20 here.
    c->Zoom = ClampZoom(c->Zoom, 1.0f, 20.0f);
    OrbitEye(c->Yaw, c->Pitch, c->Distance, &c->Eye, &c->Target);
    SetCamera3D(c->Eye.x, c->Eye.y, c->Eye.z, float(c->Yaw), float(c->Pitch), c->Zoom);
}

} // namespace

void InitCameraView() {
    CameraView& c = CameraViewRecord;
    c = CameraView{};
    c.Target = {600.0f, 600.0f, 10.0f};
    c.FollowDivisor = 16.0;
    c.TargetKind = c.SavedTargetKind = kTargetCameraFigure;
    c.View = c.SavedView = 8;
    c.Yaw = c.Pitch = kHalfPi;
    c.Distance = 200.0;
    c.Zoom = 1.0f;
}

void SetCameraViewNumber(uint16_t view) {
    CameraViewRecord.View = view;
}

void UpdateCamera() {
    // Has to come before ProcessViewPoint, which reads the ball's height from its figure record.
    MatchPlayer[kBallFigure].Height = MatchState.BallHeight;
    CameraView& c = CameraViewRecord;
    if (KeyHit(kGrave)) {
        if (c.View == 0) {
            c.View = c.SavedView;
        } else {
            c.SavedView = c.View;
            c.View = 0;
        }
    }
    NumberKeyTarget();
    ProcessViewPoint(&c);
    SetFromView(&c);
}

// Key codes 2 to 12 pick figures 0 to 10. The code is remembered, so the pick lasts until LastKey
// reports a key outside that range; then the kind restored from SavedTargetKind stands.
void NumberKeyTarget() {
    CameraView& c = CameraViewRecord;
    const int32_t key = LastKey();
    if (key > 0) g_numberKey = key;
    c.TargetKind = c.SavedTargetKind;
    if (g_numberKey >= 2 && g_numberKey <= 12) {
        c.TargetFigure = uint16_t(g_numberKey - 2);
        if (c.TargetKind != kTargetFigure) {
            c.SavedTargetKind = c.TargetKind;
            c.TargetKind = kTargetFigure;
        }
    }
}

void GetCameraTargetPoint(CameraPoint3D* out, uint16_t kind, uint16_t figure) {
    int f = 0;
    switch (kind) {
        case kTargetCameraFigure: f = MatchState.CameraFigure; break;
        case kTargetBall: f = kBallFigure; break;
        case kTargetFigure: f = figure; break;
        default: FatalError("Error: ProcessViewPoint has No Targettype");
    }
    // A figure number out of range falls back to the ball, so the array index below is valid.
    if (f < 0 || f >= kFigures) f = kBallFigure;
    const MatchPlayerRecord& p = MatchPlayer[size_t(f)];
    *out = {float(p.X), float(p.Y), float(p.Height * 2.8)};
}

void ProcessViewPoint(CameraView* c) {
    CameraPoint3D t;
    GetCameraTargetPoint(&t, c->TargetKind, c->TargetFigure);
    switch (c->View) {
        case 0: FreeCamera(c); break;
        // With a pitch of pi the eye stands straight above the target, and it rises further as the
        // target does.
        case 5:
            t.z = Limited(t.z, 15.0f, 2200.0f);
            c->Yaw = kHalfPi;
            c->Pitch = kPi;
            c->Distance = t.z + 10000.0;
            Follow(c, t);
            c->Target.z = 10.0f;
            c->Zoom = 25.0f;
            break;
        // The pitch is 225 degrees: at distance 340 the eye is about 240 out along x and 240 above
        // the target.
        case 6:
            c->Yaw = kHalfPi;
            c->Pitch = 3.926990816990875;
            c->Distance = t.z + 340.0;
            Follow(c, t);
            c->Target.z = 20.0f;
            c->Zoom = 1.0f;
            break;
        case 7:
            t.z = Limited(t.z, 40.0f, 2200.0f);
            FixedCamera(c, {46.0f, 1260.0f, 80.0f}, t);
            break;
        case 8:
            t.z = Limited(t.z, 20.0f, 2200.0f);
            FixedCamera(c, {1900.0f, 1120.0f, 450.0f}, t);
            break;
        default: FatalError("Error:ProcessViewPoint not a valid view %d", c->View);
    }
}

float ClampZoom(float value, float low, float high) {
    return Limited(value, low, high);
}

void OrbitEye(double yaw, double pitch, double distance, CameraPoint3D* eye, const CameraPoint3D* target) {
    eye->x = float(target->x - distance * std::sin(pitch) * std::sin(yaw));
    eye->y = float(target->y - distance * std::sin(pitch) * std::cos(yaw));
    eye->z = float(target->z - distance * std::cos(pitch));
}

// For a record already filled in: no keys are read and no view mode runs, but its zoom is clamped
// and its eye overwritten.
void ApplyCameraView(CameraView* camera) {
    SetFromView(camera);
}

void ResetCameraStatics() {
    g_numberKey = 0;
    g_freeSpeed = 1.0;
}
