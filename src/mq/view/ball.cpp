/*
 * Draws the ball, its shadow, the figures' shadows and the figures' labels into ViewBitmap.
 * LoadBallModels has to run first, since DrawBall draws nothing from an empty model. Positions
 * come from FigureDisplayPos, and shadows are cast onto the ground along LightAngle. The polygon
 * routines share PolygonList and PolygonCount, so each polygon is filled, clipped and drawn before
 * the next one is begun.
 */
#include "mq/view/ball.h"

#include <algorithm>
#include <cmath>

#include "mq/sim/matchstate.h"
#include "mq/view/camera.h"
#include "mq/view/captions.h"
#include "mq/view/mgraphic.h"
#include "mq/view/nodfiles.h"
#include "mq/view/pcmisc.h"
#include "mq/view/polyman.h"
#include "mq/view/raster.h"
#include "mq/view/textures.h"
#include "mq/view/transform.h"
#include "platform/blit.h"

std::array<NodObjectModel, kObjectModelSlots> BallModels{};
// Angles in radians; DrawBall passes them straight to sine and cosine.
float BallSpin[3] = {0, 0, 0};

// Each corner names a joint, a radius and an angle measured from the light's direction. A radius
// of 4 at plus and minus a quarter turn gives a shape its width across the light, and a radius of
// 0 is the joint's own shadow point.
const std::array<ShadowShape, 4> FigureShadowShapes = {{
    {3, {{1, 4.0f, -1.5707964f}, {12, 0.0f, 0.0f}, {1, 4.0f, 1.5707964f}}},
    {3, {{1, 4.0f, 1.5707964f}, {8, 0.0f, 0.0f}, {1, 4.0f, -1.5707964f}}},
    {4, {{1, 4.0f, -1.5707964f}, {1, 4.0f, 1.5707964f}, {2, 4.6f, 0.61086524f}, {2, 4.6f, -0.61086524f}}},
    {3, {{4, 2.2222223f, -1.4835298f}, {4, 2.2222223f, 1.4835298f}, {2, 0.0f, 0.0f}}},
}};

namespace {

constexpr const char* kBallFile = "116ball";
constexpr const char* kBallDir = "MODEL\\Misc";
constexpr int32_t kDetailSteps = 5;
// A face of the ball turned edge-on by this much of the distance is left out at steps above 0.
constexpr float kBallCullThreshold[kDetailSteps] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

int32_t BallCount() {
    return 1;
}

float BallDepth(int32_t) {
    return FigureDepth(kBallFigure);
}

void BallShadow(int32_t) {
    DrawBallShadow();
}

} // namespace

void LoadBallModels() {
    // One scaled model is all the drawing reads; the other slots stay empty.
    NodObjectModel& ball = BallModels[0];
    // A second call must stop here, or the points would be scaled by kBallScale again.
    if (ball.PointCount != 0) return;
    NOD_LoadObjectModel(BallModels.data(), kBallFile, kBallDir, 0, 0);
    for (int32_t i = 0; i < ball.PointCount; ++i) {
        ball.Points[i].x *= kBallScale;
        ball.Points[i].y *= kBallScale;
        ball.Points[i].z *= kBallScale;
    }
}

void SetBallSpin(float a, float b, float c) {
    BallSpin[0] = a;
    BallSpin[1] = b;
    BallSpin[2] = c;
}

// Hands over the ball as a list of one object, which is why the callbacks ignore their index.
ObjectType BallObjectType() {
    return {BallCount, BallDepth, DrawBallObject, BallShadow};
}

void DrawBallObject(int32_t) {
    const FigureDetail d = FigureDetailAt(FigureDepth(kBallFigure));
    // DrawBall reads LodDistance and CurrentDetailStep when it drops faces, so both are set before
    // the call.
    LodDistance = d.lodDistance;
    CurrentDetailStep = d.step;
    const FigurePosition& p = FigureDisplayPos[kBallFigure];
    DrawBall(p.x, p.y, p.height);
}

void DrawBall(float x, float y, float z) {
    NodObjectModel& b = BallModels[0];
    if (b.PointCount == 0) return;
    const double a = BallSpin[0], bb = BallSpin[1], c = BallSpin[2];
    SetBoneMatrix(float(std::sin(a)), float(std::cos(a)), float(std::sin(bb)), float(std::cos(bb)),
                  float(std::sin(c)), float(std::cos(c)));
    // The vertices are rebuilt from Points on every draw, because TransformPointList below
    // overwrites them with its own result.
    for (int32_t i = 0; i < b.PointCount; ++i) {
        NodVertex& v = b.Vertices[i];
        float turned[3];
        // Passes x as the start of three floats, so x, y and z must stay adjacent in the point.
        RotateByBoneMatrix(turned, &b.Points[i].x);
        v.x = turned[0] + x;
        v.y = turned[1] + y;
        v.z = turned[2] + z;
    }
    for (int32_t i = 0; i < b.SurfaceCount; ++i) {
        NodSurface& s = b.Surfaces[i];
        // Turned from the normal in the file each time, so rotations do not pile up.
        RotateByBoneMatrix(s.Normal, s.FileNormal);
        const NodVertex& p = b.Vertices[s.Corner[0]];
        const float d = (p.x - CameraPos.x) * s.Normal[0] + (p.y - CameraPos.y) * s.Normal[1] +
                        (p.z - CameraPos.z) * s.Normal[2];
        // d is the view direction against the normal: 0 or less faces the camera (side 0). A face
        // turned away is kept as side 1 when two-sided and dropped as side 2 otherwise.
        s.SurfaceSide = d <= 0 ? 0 : (s.TwoSided != 0 ? 1 : 2);
        if (CurrentDetailStep > 0 && s.SurfaceSide != 2) {
            // toward is never above 0, so with the thresholds at 0 only a face exactly edge-on is
            // dropped.
            const float toward = s.SurfaceSide == 0 ? d : -d;
            if (toward / float(LodDistance) >= kBallCullThreshold[CurrentDetailStep]) s.SurfaceSide = 2;
        }
    }
    // Must follow the facing test, which compares the vertices with CameraPos in world
    // coordinates.
    TransformPointList(b.Vertices, b.Vertices, b.PointCount);
    for (int32_t i = 0; i < b.SurfaceCount; ++i) {
        const NodSurface& s = b.Surfaces[i];
        if (s.SurfaceSide == 2) continue;
        int16_t all = 0;
        int32_t sum = 0;
        const int32_t corners = SurfaceCorners(&b, i, &all, &sum);
        // A bit left in all means that every corner lies outside the same edge of the view, so
        // nothing can show. A nonzero sum means some corner is outside and the polygon needs
        // clipping.
        if (all != 0) continue;
        // A surface whose texture has no image is left out; the rest of the ball is drawn.
        if (s.Texture < 0 || b.Textures[s.Texture].Kind != 0) continue;
        const uint8_t* image = NORMTEXT_GetTexture(b.Textures[s.Texture].Index);
        if (image == nullptr) continue;
        PolygonCount = corners;
        if (sum != 0 && ClipPolygon() == 0) continue;
        RasterVertex v[kClipVertices];
        ProjectPolygonList(v);
        DrawTexturedPolygon(ViewBitmap, v, PolygonCount, image);
    }
}

void DrawBallShadow() {
    const FigurePosition& p = FigureDisplayPos[kBallFigure];
    const double sinL = std::sin(double(LightAngle)), cosL = std::cos(double(LightAngle));
    // The higher the ball, the further its shadow slides along the light: at LightAngle 0 a height
    // of 10 moves it 10 along Y. The centre is cut to whole units.
    const float cx = float(int32_t(p.x + p.height * sinL)), cy = float(int32_t(p.y + p.height * cosL));
    const float corners[4][4] = {{cx - 2.5f, cy - 2.5f, 0, 0},
                                 {cx + 2.5f, cy - 2.5f, 63, 0},
                                 {cx + 2.5f, cy + 2.5f, 63, 63},
                                 {cx - 2.5f, cy + 2.5f, 0, 63}};
    // Starts with every bit set so that the AND keeps only what all four corners share.
    int16_t all = -1, sum = 0;
    for (int k = 0; k < 4; ++k) {
        const NodPoint world{corners[k][0], corners[k][1], 0.0f};
        NodPoint c;
        CameraPoint(&c, &world);
        const int16_t code = Outcode(c.x, c.y, c.z);
        all = int16_t(all & code);
        sum = int16_t(sum | code);
        PolygonList[k] = {c.x, c.y, c.z, corners[k][2], corners[k][3]};
    }
    if (all != 0) return;
    PolygonCount = 4;
    if (sum != 0 && ClipPolygon() == 0) return;
    const int32_t halfW = int32_t(ViewBitmap->width) / 2, halfH = int32_t(ViewBitmap->height) / 2;
    RasterVertex2D v[kClipVertices];
    for (int32_t i = 0; i < PolygonCount; ++i) {
        const ClipVertex& q = PolygonList[i];
        // Projection divides by Z, so it comes after the clipping.
        v[i] = {int32_t(q.X * FocalX / q.Z + halfW), int32_t(q.Y * FocalY / q.Z + halfH), q.U, q.V};
    }
    const MGraphicEntry& shadow = MGraphGetItem(MG_SHADOW);
    DrawSilhouettePolygon2D(v, PolygonCount, shadow.block, uint8_t(ShadowColour));
}

void DrawFigureShadowObject(int32_t f) {
    const MatchPlayerRecord& m = MatchPlayer[size_t(f)];
    // A figure with either of these clip values casts no shadow.
    if (m.Clip == -1 || m.Clip == -2) return;
    const FigurePosition& p = FigureDisplayPos[size_t(f)];
    DrawFigureShadow(f, m.Clip, p.x, p.y, p.height, m.ShownFacing & 255);
}

void DrawFigureShadow(int32_t f, int32_t clip, float x, float y, float z, int32_t heading) {
    const FigureDetail d = FigureDetailAt(FigureDepth(f));
    NodFigureModel& m = FigureModels[size_t(FigureKind[size_t(f)])][size_t(d.step)];
    // Poses the model's own vertices in world space; the joints below are read from them, so a
    // failed pose ends the shadow here.
    if (!PoseFigureVertices(&m, int16_t(clip), MatchPlayer[size_t(f)].ShownFrame, x, y, z, heading)) return;
    const double sinL = std::sin(double(LightAngle)), cosL = std::cos(double(LightAngle));
    for (const ShadowShape& shape : FigureShadowShapes) {
        bool named = true;
        for (int32_t k = 0; k < shape.Corners; ++k) {
            const ShadowCorner& c = shape.Corner[k];
            // The joint table comes from the model file: an entry naming no vertex casts nothing.
            const int32_t vertex = int32_t(m.JointPoints[size_t(c.Joint)]);
            if (c.Joint >= m.JointCount || vertex < 0 || vertex >= m.PointCount) {
                named = false;
                break;
            }
            const NodVertex& v = m.Vertices[vertex];
            const double along = double(LightAngle) + double(c.Angle);
            // Drops the vertex to the ground along the light and then steps out by the radius. At
            // LightAngle 0 a vertex at 100, 200 with height 10, radius 4 and a quarter turn lands
            // at 104, 210.
            const NodPoint ground{float(v.x + v.z * sinL + c.Radius * std::sin(along)),
                                  float(v.y + v.z * cosL + c.Radius * std::cos(along)), 0.0f};
            NodPoint cam;
            CameraPoint(&cam, &ground);
            PolygonList[k] = {cam.x, cam.y, cam.z, 0, 0};
        }
        if (!named) continue;
        PolygonCount = shape.Corners;
        // Clipped without an outcode test first; 0 means nothing of the shape is left, and the
        // next shape is tried.
        if (ClipPolygon() == 0) continue;
        RasterVertex v[kClipVertices];
        ProjectPolygonList(v);
        // The multiplication repeats the colour byte in all four bytes, so 0x1F becomes
        // 0x1F1F1F1F.
        DrawFlatPolygon(ViewBitmap, v, PolygonCount, uint32_t(uint8_t(ShadowColour)) * 0x01010101u);
    }
}

// Copies the figure's piece of LabelStrip above his head. A label is drawn whole or not at all, as
// the copy itself does no clipping.
void DrawFigureLabel(int32_t f) {
    if (f < 0 || f >= int32_t(LabelX.size()) || LabelStrip == nullptr) return;
    const FigurePosition& p = FigureDisplayPos[size_t(f)];
    const NodPoint top{p.x, p.y, kLabelHeight};
    NodPoint c;
    CameraPoint(&c, &top);
    // Also keeps a point outside the view from reaching the divisions by c.z below.
    if (Outcode(c.x, c.y, c.z) != 0) return;
    Buffer* b = ViewBitmap;
    const int32_t sx =
        int32_t(double(int32_t(3 * ViewWidth / 4)) * 0.667 * c.x / c.z + int32_t(b->width) / 2);
    const int32_t sy = int32_t(FocalY * c.y / c.z + int32_t(b->height) / 2);
    const int32_t w = LabelWidth[size_t(f)], h = int32_t(LabelStrip->height);
    // Added in 64 bits so the sum cannot overflow; a piece reaching past the strip's right edge is
    // refused.
    if (w <= 0 || LabelX[size_t(f)] < 0 || int64_t(LabelX[size_t(f)]) + w > int64_t(LabelStrip->width))
        return;
    // Centres the label on the point, with its lower edge there.
    const int32_t x0 = sx - w / 2, y0 = sy - h;
    if (x0 <= 0 || y0 <= 0 || x0 >= ViewWidth + 2 * kGuardBand - w || y0 >= ViewHeight + 2 * kGuardBand - h)
        return;
    // The second and third arguments are the bytes left in a row after w pixels, at one byte a
    // pixel, which carry each pointer to the next row.
    BlitRectTrans(h, int32_t(LabelStrip->bytesPerLine) - w, int32_t(b->bytesPerLine) - w, w,
                  LabelStrip->pixels + LabelX[size_t(f)],
                  b->pixels + size_t(y0) * b->bytesPerLine + size_t(x0));
}
