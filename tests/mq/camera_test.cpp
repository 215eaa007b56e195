// The match camera: the eye from the angles, the zoom limits, following a target, the number keys,
// the grave key and the views' own cameras; and the 3D transform the camera sets.
#include <gtest/gtest.h>

#include <cmath>

#include "host/windows.h"
#include "mq/sim/matchstate.h"
#include "mq/view/camera.h"
#include "mq/view/pcmisc.h"
#include "mq/view/raster.h"
#include "mq/view/textures.h"
#include "mq/view/transform.h"
#include "mq/viewtest.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "support/arena.h"
#include "support/fatal.h"

namespace {

// Packs a scan code the way Windows does: codes from 0x80 up lose their top bit and travel with
// the extended flag, so 0xd3 goes in as 0x53 plus that flag. No release is sent by itself, so a
// key stays down until a call with down false or ClearKeyboard.
void Key(int scan, bool down = true) {
    LPARAM l = LPARAM(scan & 0x7F) << KF_SCAN_SHIFT;
    if (scan >= 0x80) l |= KF_EXTENDED_BIT;
    if (!down) l |= KF_UP_BIT;
    KeyboardWndProc(nullptr, down ? WM_KEYDOWN : WM_KEYUP, 0, l);
}

// The camera, match and keyboard hold global state, so every test starts from reset records, and
// the keyboard is cleared again at the end so that no held key reaches the next test. c refers to
// the live record that UpdateCamera works on, not to a copy.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearKeyboard();
        ResetMatchStatics();
        ResetCameraStatics();
        InitCameraView();
        // With the ball as the camera's figure, a test moves the target by placing
        // MatchPlayer[kBallFigure].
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
    // The start lies only 0.01 inside the limit, so one frame of the held key would carry the zoom
    // past 1 if the update didn't hold it.
    c.Zoom = 1.01f;
    Key(0xd3); // Delete, held
    UpdateCamera();
    EXPECT_FLOAT_EQ(c.Zoom, 1.0f);
    // Delete must be up before Insert goes down, or both keys would act on the next update.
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
    // CameraPoint uses the transform left by UpdateCamera. The eye stands 1200, 220 and 430 from
    // the target, which makes the expected depth about 1293.6.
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
    // The target covers a sixteenth of the gap in one update: 160 / 16 = 10 in x and 320 / 16 = 20
    // in y.
    EXPECT_FLOAT_EQ(c.Target.x, 610.0f);
    EXPECT_FLOAT_EQ(c.Target.y, 620.0f);
    EXPECT_FLOAT_EQ(c.Zoom, 20.0f); // asks for 25
    EXPECT_NEAR(c.Eye.z, 10.0 + 10015.0, 0.5);
}

TEST_F(CameraTest, ANumberKeyFollowsAPlayerUntilAnotherKey) {
    MatchPlayer[2].X = 300;
    MatchPlayer[2].Y = 400;
    // The keys count from 1 and the figures from 0, so key 3 picks figure 2.
    Key(0x04); // 3
    SetCameraViewNumber(7);
    UpdateCamera();
    EXPECT_EQ(c.TargetKind, kTargetFigure);
    EXPECT_EQ(c.TargetFigure, 2);
    EXPECT_FLOAT_EQ(c.Target.x, 300.0f);
    UpdateCamera(); // no new key: still followed
    EXPECT_EQ(c.TargetKind, kTargetFigure);
    // Key 3 was never released, so it is the new key, not the letting go of the old one, that ends
    // the following.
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
    // The release between the two presses makes the second a new press and not a key still held.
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
    // One update turns the camera by half a degree, pi / 360.
    EXPECT_NEAR(c.Yaw - yaw, 0.008726646259979723, 1e-12);
    // Right is still held from above; shift changes what it does. The target then moves 1.02 at a
    // right angle to the yaw, and x shows the sine part of that step.
    Key(0x2a); // with shift the arrows move the target
    const float x = c.Target.x;
    UpdateCamera();
    EXPECT_NEAR(c.Target.x - x, 1.02 * std::sin(c.Yaw + 1.57079632679635), 1e-4);
}

TEST_F(CameraTest, AnUnknownViewStopsTheGame) {
    // Setting the number must succeed here, since the call stands outside the fatal check: an
    // unknown view is caught only when the camera is updated.
    SetCameraViewNumber(3);
    EXPECT_FATAL(UpdateCamera(), "Error:ProcessViewPoint not a valid view 3");
}

TEST(Transform, ZoomTwoLandsTwiceAsFarFromTheCentre) {
    NodPoint p{110, 1000, 0}, a, b;
    // A pitch of pi / 2 looks level, between 0 (up) and pi (down). The point is 10 to the side and
    // 1000 along, so x / z goes from 0.01 to 0.02. Each CameraPoint works with the latest
    // SetCamera3D, so the calls must stay paired.
    SetCamera3D(100, 0, 0, 0.0f, 1.57079632679635f, 1.0f);
    CameraPoint(&a, &p);
    SetCamera3D(100, 0, 0, 0.0f, 1.57079632679635f, 2.0f);
    CameraPoint(&b, &p);
    EXPECT_FLOAT_EQ(b.z, a.z);
    EXPECT_FLOAT_EQ(b.x / b.z, 2 * a.x / a.z);
}

// The side planes are where x or y equals the depth in size: at depth 100, 101 is outside.
// Positive y is below, and a depth of 19 falls just short of the near plane at 20.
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
    // ClipPolygon works in place on PolygonList and PolygonCount. The corner at depth 10 is lost
    // and the two edges leaving it each gain a point on the plane, so 3 - 1 + 2 = 4 corners
    // remain.
    ASSERT_EQ(ClipPolygon(), 1);
    EXPECT_EQ(PolygonCount, 4);
    for (int i = 0; i < PolygonCount; ++i) EXPECT_GE(PolygonList[i].Z, kNearPlane);
    int onPlane = 0;
    // The comparison is exact, so a cut corner must get the plane's depth itself and not a rounded
    // neighbour.
    for (int i = 0; i < PolygonCount; ++i) onPlane += PolygonList[i].Z == kNearPlane;
    EXPECT_EQ(onPlane, 2);
    // Wholly behind: nothing is left.
    PolygonList[0] = {0, 0, 10, 0, 0};
    PolygonList[1] = {10, 0, 5, 0, 0};
    PolygonList[2] = {0, 10, 15, 0, 0};
    // The count has to be set again because the first clip left it at 4.
    PolygonCount = 3;
    EXPECT_EQ(ClipPolygon(), 0);
}

TEST(Transform, AnEdgeCrossingIsInterpolatedInEveryComponent) {
    const ClipVertex a{0, 0, 10, 0, 0}, b{10, 20, 30, 40, 50};
    ClipVertex out;
    // The plane at 20 lies halfway between the depths 10 and 30, so every component is the mean of
    // its two ends, such as V = (0 + 50) / 2 = 25.
    ClipEdge(a, b, &out, 0, kNearPlane - a.Z);
    EXPECT_FLOAT_EQ(out.Z, 20.0f);
    EXPECT_FLOAT_EQ(out.X, 5.0f);
    EXPECT_FLOAT_EQ(out.V, 25.0f);
}

// A square on the ground, textured from slot 0, drawn from below and from above.
class ModelDrawTest : public ::testing::Test {
protected:
    // The arena is set up afresh before the texture is allocated, and the slot must be filled
    // before the texture table points to it.
    void SetUp() override {
        ReleaseArena();
        InitMemory(1024);
        TEXT_ClearTextures();
        NORMTEXT_Clear();
        const std::vector<uint8_t> image = MakeTexture(8, 8, [](int, int) { return uint8_t(9); });
        AllocMem(&TextureSlots[0], uint32_t(image.size()), MemType::ManualFree);
        std::copy(image.begin(), image.end(), TextureSlots[0]);
        NormTextTable[0].Slot = 0;
        InitRasteriser();
        ViewWidth = 160, ViewHeight = 120;
        FocalX16 = ViewWidth * 8.004, FocalY16 = ViewHeight * 8.0;
        // The centre counts the 128 extra columns and rows of the 288 by 248 bitmap, so the
        // picture falls in the middle of the whole bitmap.
        CentreX16 = (160 + 128) * 8.0, CentreY16 = (120 + 128) * 8.0;
        surface.Corner[0] = 0, surface.Corner[1] = 1, surface.Corner[2] = 2, surface.Corner[3] = 3;
        // A surface has room for more corners than four; -1 ends the list.
        surface.Corner[4] = -1;
        const float u[4] = {0, 7.5f, 7.5f, 0}, v[4] = {7.5f, 7.5f, 0, 0};
        for (int k = 0; k < 4; ++k) surface.U[k] = u[k], surface.V[k] = v[k];
        surface.Normal[2] = 20.0f;
        surface.Texture = 0;
        texture.Kind = 0;
        texture.Index = 0;
    }
    void TearDown() override {
        // The textures go first, while the arena they were allocated from still exists.
        TEXT_FreeTextures();
        ReleaseArena();
    }
    // Draws the model once and counts the pixels of colour 9, the texture's only colour. The
    // surface's side and the vertices' outcodes are left behind for the test to read.
    size_t Drawn(float eyeZ, float pitch) {
        bitmap.Clear();
        SetCamera3D(50, 50, eyeZ, 0.0f, pitch, 1.0f);
        DrawNodObject(&model);
        size_t n = 0;
        for (int y = 0; y < 248; ++y)
            for (int x = 0; x < 288; ++x) n += bitmap.at(x, y) == 9;
        EXPECT_TRUE(bitmap.BorderIntact());
        return n;
    }
    NodPoint points[4] = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    NodVertex vertices[4] = {};
    NodSurface surface{};
    NodTexture texture{};
    // The model points to the members above, so a change to surface in a test is seen by the next
    // draw.
    NodModel model{points, vertices, 4, &surface, 1, &texture, 1};
    CanaryBitmap bitmap{288, 248};
};

TEST_F(ModelDrawTest, ATwoSidedSurfaceSeenFromBehindIsDrawnTheOtherWayRound) {
    const size_t above = Drawn(400, 3.1415926535927f);
    EXPECT_GT(above, 500u);
    EXPECT_EQ(surface.SurfaceSide, 0);
    EXPECT_EQ(Drawn(-400, 0.0f), 0u); // one-sided, from below: hidden
    // The side records the outcome: 0 seen from the front, 2 hidden, 1 seen from behind and drawn
    // because the surface is two-sided.
    EXPECT_EQ(surface.SurfaceSide, 2);
    surface.TwoSided = 0xFF;
    EXPECT_EQ(Drawn(-400, 0.0f), above);
    EXPECT_EQ(surface.SurfaceSide, 1);
}

TEST_F(ModelDrawTest, ASurfaceWhollyBehindTheEyeIsLeftOut) {
    // Two-sided, so that facing away can't be the reason for the empty picture; only the near
    // plane can.
    surface.TwoSided = 0xFF;
    EXPECT_EQ(Drawn(-400, 3.1415926535927f), 0u); // below the ground, looking down
    for (const NodVertex& v : vertices) EXPECT_NE(v.outcode & kOutNear, 0);
}

// The eye is 4900 to 5000 to the side of the corners but only 400 above them, far outside the x =
// depth plane.
TEST_F(ModelDrawTest, AQuadClippedToASliverDrawsNothing) {
    // The square far off to one side: every corner beyond the same side plane.
    SetCamera3D(5000, 50, 400, 0.0f, 3.1415926535927f, 1.0f);
    bitmap.Clear();
    DrawNodObject(&model);
    for (int y = 0; y < 248; ++y)
        for (int x = 0; x < 288; ++x) ASSERT_EQ(bitmap.at(x, y), 0);
}

} // namespace
