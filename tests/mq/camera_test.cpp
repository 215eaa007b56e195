// The match camera: the eye from the angles, the zoom limits, following a target, the number keys,
// the grave key and the views' own cameras; and the 3D transform the camera sets.
#include <gtest/gtest.h>

#include <cmath>

#include "host/windows.h"
#include "mq/sim/matchstate.h"
#include "mq/view/camera.h"
#include "mq/view/transform.h"
#include "platform/keyboard.h"
#include "support/fatal.h"

namespace {

void Key(int scan, bool down = true) {
    LPARAM l = LPARAM(scan & 0x7F) << KF_SCAN_SHIFT;
    if (scan >= 0x80) l |= KF_EXTENDED_BIT;
    if (!down) l |= KF_UP_BIT;
    KeyboardWndProc(nullptr, down ? WM_KEYDOWN : WM_KEYUP, 0, l);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearKeyboard();
        ResetMatchStatics();
        ResetCameraStatics();
        InitCameraView();
        MatchState.CameraFigure = kBallFigure;
    }
    void TearDown() override { ClearKeyboard(); }
    CameraView& c = CameraViewRecord;
};

TEST_F(CameraTest, TheDefaultsOfEveryMatch) {
    EXPECT_EQ(c.View, 8);
    EXPECT_EQ(c.SavedView, 8);
    EXPECT_EQ(c.TargetKind, kTargetCameraFigure);
    EXPECT_FLOAT_EQ(c.Target.x, 600.0f);
    EXPECT_DOUBLE_EQ(c.Distance, 200.0);
    EXPECT_FLOAT_EQ(c.Zoom, 1.0f);
}

TEST_F(CameraTest, ZoomIsHeldWithinItsLimitsInTheSameFrame) {
    SetCameraViewNumber(0);
    c.Zoom = 1.01f;
    Key(0xd3); // Delete, held
    UpdateCamera();
    EXPECT_FLOAT_EQ(c.Zoom, 1.0f);
    Key(0xd3, false);
    c.Zoom = 19.99f;
    Key(0xd2); // Insert
    UpdateCamera();
    EXPECT_FLOAT_EQ(c.Zoom, 20.0f);
    Key(0xd2, false);
}

TEST_F(CameraTest, TheFixedCameraPutsTheEyeOnItsPlace) {
    MatchPlayer[kBallFigure].X = 700;
    MatchPlayer[kBallFigure].Y = 900;
    SetCameraViewNumber(8);
    UpdateCamera();
    EXPECT_NEAR(c.Eye.x, 1900.0f, 0.05f);
    EXPECT_NEAR(c.Eye.y, 1120.0f, 0.05f);
    EXPECT_NEAR(c.Eye.z, 450.0f, 0.05f);
    EXPECT_FLOAT_EQ(c.Target.z, 20.0f); // the ball's height held to the view's lowest
    // The target lies straight ahead of the eye.
    NodPoint t{700, 900, 20}, out;
    CameraPoint(&out, &t);
    EXPECT_NEAR(out.x, 0.0f, 0.01f);
    EXPECT_NEAR(out.y, 0.0f, 0.01f);
    EXPECT_NEAR(out.z, c.Distance, 0.1);
}

TEST_F(CameraTest, TheOverheadViewLagsItsTarget) {
    SetCameraViewNumber(5);
    c.Target = {600, 600, 10};
    MatchPlayer[kBallFigure].X = 760;
    MatchPlayer[kBallFigure].Y = 920;
    UpdateCamera();
    EXPECT_FLOAT_EQ(c.Target.x, 610.0f);
    EXPECT_FLOAT_EQ(c.Target.y, 620.0f);
    EXPECT_FLOAT_EQ(c.Zoom, 20.0f); // asks for 25
    EXPECT_NEAR(c.Eye.z, 10.0 + 10015.0, 0.5);
}

TEST_F(CameraTest, ANumberKeyFollowsAPlayerUntilAnotherKey) {
    MatchPlayer[2].X = 300;
    MatchPlayer[2].Y = 400;
    Key(0x04); // 3
    SetCameraViewNumber(7);
    UpdateCamera();
    EXPECT_EQ(c.TargetKind, kTargetFigure);
    EXPECT_EQ(c.TargetFigure, 2);
    EXPECT_FLOAT_EQ(c.Target.x, 300.0f);
    UpdateCamera(); // no new key: still followed
    EXPECT_EQ(c.TargetKind, kTargetFigure);
    Key(0x1e); // A
    UpdateCamera();
    EXPECT_EQ(c.TargetKind, kTargetCameraFigure);
}

TEST_F(CameraTest, TheGraveKeyTogglesTheFreeCamera) {
    SetCameraViewNumber(6);
    Key(0x29);
    UpdateCamera();
    EXPECT_EQ(c.View, 0);
    EXPECT_EQ(c.SavedView, 6);
    Key(0x29, false);
    Key(0x29);
    UpdateCamera();
    EXPECT_EQ(c.View, 6);
}

TEST_F(CameraTest, TheFreeCameraTurnsAndMoves) {
    SetCameraViewNumber(0);
    const double yaw = c.Yaw;
    Key(0xcd); // Right
    UpdateCamera();
    EXPECT_NEAR(c.Yaw - yaw, 0.008726646259979723, 1e-12);
    Key(0x2a); // with shift the arrows move the target
    const float x = c.Target.x;
    UpdateCamera();
    EXPECT_NEAR(c.Target.x - x, 1.02 * std::sin(c.Yaw + 1.57079632679635), 1e-4);
}

TEST_F(CameraTest, AnUnknownViewStopsTheGame) {
    SetCameraViewNumber(3);
    EXPECT_FATAL(UpdateCamera(), "Error:ProcessViewPoint not a valid view 3");
}

TEST(Transform, ZoomTwoLandsTwiceAsFarFromTheCentre) {
    NodPoint p{110, 1000, 0}, a, b;
    SetCamera3D(100, 0, 0, 0.0f, 1.57079632679635f, 1.0f);
    CameraPoint(&a, &p);
    SetCamera3D(100, 0, 0, 0.0f, 1.57079632679635f, 2.0f);
    CameraPoint(&b, &p);
    EXPECT_FLOAT_EQ(b.z, a.z);
    EXPECT_FLOAT_EQ(b.x / b.z, 2 * a.x / a.z);
}

TEST(Transform, OutcodesNameThePlanesOutside) {
    EXPECT_EQ(Outcode(0, 0, 100), 0);
    EXPECT_EQ(Outcode(101, 0, 100), kOutRight);
    EXPECT_EQ(Outcode(-101, 0, 100), kOutLeft);
    EXPECT_EQ(Outcode(0, 101, 100), kOutBelow);
    EXPECT_EQ(Outcode(0, -101, 100), kOutAbove);
    EXPECT_EQ(Outcode(0, 0, 19), kOutNear);
}

TEST(Transform, ACornerBehindTheNearPlaneIsClippedAtIt) {
    PolygonList[0] = {0, 0, 10, 0, 0};
    PolygonList[1] = {10, 0, 100, 8, 0};
    PolygonList[2] = {0, 10, 100, 0, 8};
    PolygonCount = 3;
    ASSERT_EQ(ClipPolygon(), 1);
    EXPECT_EQ(PolygonCount, 4);
    for (int i = 0; i < PolygonCount; ++i) EXPECT_GE(PolygonList[i].Z, kNearPlane);
    int onPlane = 0;
    for (int i = 0; i < PolygonCount; ++i) onPlane += PolygonList[i].Z == kNearPlane;
    EXPECT_EQ(onPlane, 2);
    // Wholly behind: nothing is left.
    PolygonList[0] = {0, 0, 10, 0, 0};
    PolygonList[1] = {10, 0, 5, 0, 0};
    PolygonList[2] = {0, 10, 15, 0, 0};
    PolygonCount = 3;
    EXPECT_EQ(ClipPolygon(), 0);
}

TEST(Transform, AnEdgeCrossingIsInterpolatedInEveryComponent) {
    const ClipVertex a{0, 0, 10, 0, 0}, b{10, 20, 30, 40, 50};
    ClipVertex out;
    ClipEdge(a, b, &out, 0, kNearPlane - a.Z);
    EXPECT_FLOAT_EQ(out.Z, 20.0f);
    EXPECT_FLOAT_EQ(out.X, 5.0f);
    EXPECT_FLOAT_EQ(out.V, 25.0f);
}

} // namespace
