// The match camera: a target point, two angles, a distance and a zoom, from which the eye follows.
// Each frame the view mode moves the target and sets the angles: the free camera steered with the
// keys (view 0), the overhead view (5), the raised side view (6) and two fixed cameras turning to
// the target (7, 8). What is followed is the simulation's camera figure, the ball, or a player
// picked with the number keys.
#pragma once

#include <cstdint>

constexpr uint16_t kTargetCameraFigure = 0;
constexpr uint16_t kTargetBall = 1;
constexpr uint16_t kTargetFigure = 2;

struct CameraPoint3D {
    float x, y, z;
};

struct CameraView {
    CameraPoint3D Eye;
    CameraPoint3D Target;
    double FollowDivisor;
    uint16_t SavedTargetKind;
    uint16_t TargetKind;
    uint16_t TargetFigure;
    uint16_t SavedView;
    uint16_t View;
    double Yaw;
    double Pitch;
    double Distance;
    float Zoom;
};

extern CameraView CameraViewRecord;

void InitCameraView();
void SetCameraViewNumber(uint16_t view);
void UpdateCamera();
void ProcessViewPoint(CameraView* camera);
void GetCameraTargetPoint(CameraPoint3D* out, uint16_t kind, uint16_t figure);
float ClampZoom(float value, float low, float high);
void OrbitEye(double yaw, double pitch, double distance, CameraPoint3D* eye, const CameraPoint3D* target);
void ApplyCameraView(CameraView* camera);
void NumberKeyTarget();
// The remembered number key and the free camera's speed as at start-up.
void ResetCameraStatics();
