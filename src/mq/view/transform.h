// The 3D pipeline of the match view: one camera a frame carries world points (x across and y along
// the pitch in 1/16 yard, z up in display heights) into camera space, where |X| <= Z and |Y| <= Z
// bound the view; polygons are clipped against those four planes and the near plane Z = 20, so no
// vertex nearer than that reaches the projection, then projected into ViewBitmap (28.4 coordinates,
// guard band included) and handed to the rasteriser. Also the drawing of one world or object model,
// and the bone matrix the figures are posed with.
#pragma once

#include <cstdint>

#include "mq/view/nodmodel.h"

struct RasterVertex;

constexpr float kNearPlane = 20.0f;
constexpr int kClipVertices = 10;

constexpr int16_t kOutRight = 1; // X > Z
constexpr int16_t kOutLeft = 2;  // -Z > X
constexpr int16_t kOutBelow = 4; // Y > Z
constexpr int16_t kOutAbove = 8; // -Z > Y
constexpr int16_t kOutNear = 16; // Z < 20

struct CameraPoint3 {
    float x, y, z;
};
extern CameraPoint3 CameraPos;
// Only the elements the transform uses are set.
extern float CameraYaw[3][3];
extern float CameraPitch[3][3];
// The figures' bone matrix (Part of posing): out = BoneMatrix . in.
extern float BoneMatrix[3][3];

// A polygon vertex before projection: camera space, texels.
struct ClipVertex {
    float X, Y, Z, U, V;
};
// The polygon being drawn and its vertex count.
extern ClipVertex PolygonList[kClipVertices];
extern int32_t PolygonCount;

void SetCamera3D(float eyeX, float eyeY, float eyeZ, float yaw, float pitch, float zoom);
void CameraPoint(NodPoint* out, const NodPoint* in);
int16_t Outcode(float x, float y, float z);
// n world points (16-byte records) to camera-space vertices with outcodes.
void TransformPointList(NodVertex* out, const NodVertex* in, int32_t n);
void TransformAllPoints(const NodPoint* points, NodVertex* vertices, int32_t n);
void TransformUsedPoints(const NodPoint* points, NodVertex* vertices, int32_t n);
void ClassifySurfaces(NodModel* model);

// Where the edge a -> b crosses a plane (0 near, 1 Y = Z, 2 -Y = Z, 3 -X = Z, 4 X = Z), dA being a's
// signed distance from it.
void ClipEdge(const ClipVertex& a, const ClipVertex& b, ClipVertex* out, int plane, float dA);
// Clips list (n vertices, room for capacity) against planes first .. last in place; the new count, 0
// when fewer than 3 vertices are left.
int32_t ClipVertexList(ClipVertex* list, int32_t n, int32_t capacity, int first, int last);
// PolygonList against all five planes: 0 when nothing is left, else 1 (PolygonCount is the new count).
int32_t ClipPolygon();
// PolygonList's PolygonCount vertices projected into ViewBitmap: 28.4 coordinates, Z x 16.
void ProjectPolygonList(RasterVertex* out);
void DrawSurfacePolygon(int32_t outcodeSum, const NodModel* model, int32_t surface, int32_t n);
// A surface's corners into PolygonList in the order its side asks (2, 1, 0 seen from behind), with
// the AND and the sum of their outcodes; the corner count.
int32_t SurfaceCorners(const NodModel* model, int32_t surface, int16_t* all, int32_t* sum);
void DrawNodObject(NodModel* model);
float NodObjectDepth(const NodModel* model);

// BoneMatrix = Rz . Ry . Rx from the sines and cosines of the three angles (z, y, x).
void SetBoneMatrix(float sinZ, float cosZ, float sinY, float cosY, float sinX, float cosX);
void RotateByBoneMatrix(float* out, const float* in);
// The same matrix applied to a record's second vector (three floats on).
void RotateSecondByBoneMatrix(float* out, const float* in);
void AddOffset(float* out, const float* in, float dx, float dy, float dz);
