/*
 * Turns world points into camera space and then into screen polygons. SetCamera3D has to run
 * first, since the transform and the facing test read the camera globals it fills. DrawNodObject
 * picks the surfaces that can be seen, transforms the points they use, then loads one surface's
 * corners into PolygonList and has that list clipped, projected and drawn before it takes the
 * next. PolygonList, PolygonCount and BoneMatrix are shared globals, so one polygon and one bone
 * are in work at a time.
 */
#include "mq/view/transform.h"

#include <cmath>

#include "mq/view/pcmisc.h"
#include "mq/view/raster.h"
#include "mq/view/textures.h"

CameraPoint3 CameraPos{};
float CameraYaw[3][3] = {};
float CameraPitch[3][3] = {};
float BoneMatrix[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
ClipVertex PolygonList[kClipVertices] = {};
int32_t PolygonCount = 0;

// A yaw of 0 looks along +y and a pitch of pi/2 looks level. The factors 1.5 and 2.0 and the zoom
// go into X and Y but not into Z, which stays a plain distance. At zoom 1 and depth 30 a point 20
// to the side gets X = 30, right on the edge of the view.
void SetCamera3D(float eyeX, float eyeY, float eyeZ, float yaw, float pitch, float zoom) {
    const double p = double(pitch) - 1.57079632679635;
    const double c1 = std::cos(double(yaw)), s1 = std::sin(double(yaw));
    const double c2 = std::cos(p), s2 = std::sin(p);
    CameraPos = {eyeX, eyeY, eyeZ};
    CameraYaw[0][0] = float(1.5 * zoom * c1);
    CameraYaw[2][0] = float(-1.5 * zoom * s1);
    CameraYaw[0][2] = float(s1);
    CameraYaw[2][2] = float(c1);
    CameraPitch[1][1] = float(2.0 * zoom * c2);
    CameraPitch[2][1] = float(2.0 * zoom * s2);
    CameraPitch[1][2] = float(-s2);
    CameraPitch[2][2] = float(c2);
}

void CameraPoint(NodPoint* out, const NodPoint* in) {
    const float dx = in->x - CameraPos.x, dy = in->y - CameraPos.y, dz = in->z - CameraPos.z;
    // w is the distance ahead after the yaw alone; the pitch then mixes it with dz.
    const float w = dx * CameraYaw[0][2] + dy * CameraYaw[2][2];
    const float x = dx * CameraYaw[0][0] + dy * CameraYaw[2][0];
    const float y = dz * CameraPitch[1][1] + w * CameraPitch[2][1];
    const float z = dz * CameraPitch[1][2] + w * CameraPitch[2][2];
    *out = {x, y, z};
}

int16_t Outcode(float x, float y, float z) {
    int16_t code = 0;
    // A point on a plane counts as inside. Behind the camera opposite bits can be set together:
    // (0, 0, -5) gives 31.
    if (x > z) code |= kOutRight;
    if (-z > x) code |= kOutLeft;
    if (y > z) code |= kOutBelow;
    if (-z > y) code |= kOutAbove;
    if (z < kNearPlane) code |= kOutNear;
    return code;
}

namespace {
void TransformOne(const NodPoint& p, NodVertex* v) {
    NodPoint c;
    CameraPoint(&c, &p);
    v->x = c.x;
    v->y = c.y;
    v->z = c.z;
    v->outcode = Outcode(c.x, c.y, c.z);
}
} // namespace

void TransformPointList(NodVertex* out, const NodVertex* in, int32_t n) {
    for (int32_t i = 0; i < n; ++i) TransformOne({in[i].x, in[i].y, in[i].z}, &out[i]);
}

void TransformAllPoints(const NodPoint* points, NodVertex* vertices, int32_t n) {
    for (int32_t i = 0; i < n; ++i) TransformOne(points[i], &vertices[i]);
}

void TransformUsedPoints(const NodPoint* points, NodVertex* vertices, int32_t n) {
    // A nonzero outcode is the mark ClassifySurfaces left, and the real outcode replaces it here.
    // A second run without classifying again would miss the vertices that came out as 0. Unmarked
    // vertices keep their old coordinates.
    for (int32_t i = 0; i < n; ++i)
        if (vertices[i].outcode != 0) TransformOne(points[i], &vertices[i]);
}

void ClassifySurfaces(NodModel* m) {
    for (int32_t i = 0; i < m->PointCount; ++i) m->Vertices[i].outcode = 0;
    for (int32_t i = 0; i < m->SurfaceCount; ++i) {
        NodSurface& s = m->Surfaces[i];
        const NodPoint& p = m->Points[s.Corner[0]];
        // The sign of d tells which side of the surface's plane the camera is on, in world space,
        // so no transformed point is needed. Zero or less is the front.
        const float d = (p.x - CameraPos.x) * s.Normal[0] + (p.y - CameraPos.y) * s.Normal[1] +
                        (p.z - CameraPos.z) * s.Normal[2];
        if (d > 0 && s.TwoSided == 0) {
            s.SurfaceSide = 2;
            continue;
        }
        s.SurfaceSide = d <= 0 ? 0 : 1;
        for (int k = 0; k < 4; ++k)
            if (s.Corner[k] != -1) m->Vertices[s.Corner[k]].outcode = 1;
    }
}

namespace {
float PlaneDistance(const ClipVertex& v, int plane) {
    switch (plane) {
        case 0: return kNearPlane - v.Z;
        case 1: return v.Y - v.Z;
        case 2: return -v.Y - v.Z;
        case 3: return -v.X - v.Z;
        default: return v.X - v.Z;
    }
}
} // namespace

void ClipEdge(const ClipVertex& a, const ClipVertex& b, ClipVertex* out, int plane, float dA) {
    const float dX = b.X - a.X, dY = b.Y - a.Y, dZ = b.Z - a.Z, dU = b.U - a.U, dV = b.V - a.V;
    // The denominator is a's distance minus b's. For the near plane with a.Z = 10 and b.Z = 50, dA
    // is 10 and dZ is 40, so t = 0.25 and Z comes to 20.
    float denominator = 0;
    switch (plane) {
        case 0: denominator = dZ; break;
        case 1: denominator = dZ - dY; break;
        case 2: denominator = dY + dZ; break;
        case 3: denominator = dX + dZ; break;
        default: denominator = dZ - dX; break;
    }
    const float t = denominator != 0 ? dA / denominator : 1.0f;
    if (t <= 0) {
        *out = a;
    } else if (t >= 1) {
        *out = b;
    } else {
        *out = {a.X + t * dX, a.Y + t * dY, a.Z + t * dZ, a.U + t * dU, a.V + t * dV};
    }
    // Rounding could leave Z slightly under the near plane, so it is set exactly.
    if (plane == 0) out->Z = kNearPlane;
}

// Each pass keeps the inside vertices and adds a point where an edge crosses the plane. A convex
// polygon gains at most one vertex a plane, so a quad cut by five planes has at most 9 and fits
// kClipVertices.
int32_t ClipVertexList(ClipVertex* list, int32_t n, int32_t capacity, int first, int last) {
    ClipVertex scratch[128];
    if (capacity > 128) capacity = 128;
    for (int plane = first; plane <= last; ++plane) {
        int32_t m = 0;
        for (int32_t i = 0; i < n && m < capacity; ++i) {
            const ClipVertex& a = list[i];
            const ClipVertex& b = list[i + 1 < n ? i + 1 : 0];
            const float dA = PlaneDistance(a, plane), dB = PlaneDistance(b, plane);
            if (dA <= 0) {
                scratch[m++] = a;
                if (dB > 0 && m < capacity) ClipEdge(a, b, &scratch[m++], plane, dA);
            } else if (dB <= 0) {
                ClipEdge(a, b, &scratch[m++], plane, dA);
            }
        }
        // The list still holds the polygon as it was before this plane, so the caller must go by
        // the 0.
        if (m < 3) return 0;
        for (int32_t i = 0; i < m; ++i) list[i] = scratch[i];
        n = m;
    }
    return n;
}

int32_t ClipPolygon() {
    const int32_t n = ClipVertexList(PolygonList, PolygonCount, kClipVertices, 0, 4);
    if (n == 0) return 0;
    PolygonCount = n;
    return 1;
}

void ProjectPolygonList(RasterVertex* v) {
    for (int32_t i = 0; i < PolygonCount; ++i) {
        const ClipVertex& c = PolygonList[i];
        // X = 0 lands on CentreX16 and X = Z on CentreX16 + FocalX16. The clamp keeps the divisor
        // at 20 or more even for a list that was not clipped.
        const double z = c.Z < kNearPlane ? kNearPlane : c.Z;
        v[i] = {int32_t(c.X * FocalX16 / z + CentreX16), int32_t(c.Y * FocalY16 / z + CentreY16),
                float(z * 16.0), c.U, c.V};
    }
}

void DrawSurfacePolygon(int32_t outcodeSum, const NodModel* model, int32_t surface, int32_t n) {
    PolygonCount = n;
    // A sum of 0 means no corner has an outcode bit, so clipping is skipped. Clipping can change
    // PolygonCount, which is why the code below reads it and not n.
    if (outcodeSum != 0 && ClipPolygon() == 0) return;
    RasterVertex v[kClipVertices];
    ProjectPolygonList(v);
    const NodSurface& s = model->Surfaces[surface];
    if (s.Texture < 0) return;
    const NodTexture& t = model->Textures[s.Texture];
    if (t.Kind == 0) {
        const uint8_t* image = NORMTEXT_GetTexture(t.Index);
        if (image != nullptr) DrawTexturedSurface(ViewBitmap, v, PolygonCount, image, model, surface);
    } else if (t.Kind == 1) {
        DrawFlatPolygon(ViewBitmap, v, PolygonCount, t.Colour);
    }
}

int32_t SurfaceCorners(const NodModel* m, int32_t surface, int16_t* all, int32_t* sum) {
    static constexpr int kFront[4] = {0, 1, 2, 3};
    // This walks a quad backwards, and its first three entries do the same for a triangle, so the
    // winding on screen matches a front view.
    static constexpr int kBack[4] = {2, 1, 0, 3};
    const NodSurface& s = m->Surfaces[surface];
    const int* order = s.SurfaceSide == 1 ? kBack : kFront;
    const int corners = s.Corner[3] == -1 ? 3 : 4;
    *all = -1;
    *sum = 0;
    for (int k = 0; k < corners; ++k) {
        const int c = order[k];
        const NodVertex& v = m->Vertices[s.Corner[c]];
        *all = int16_t(*all & v.outcode);
        *sum += v.outcode;
        PolygonList[k] = {v.x, v.y, v.z, s.U[c], s.V[c]};
    }
    return corners;
}

void DrawNodObject(NodModel* m) {
    ClassifySurfaces(m);
    TransformUsedPoints(m->Points, m->Vertices, m->PointCount);
    for (int32_t i = 0; i < m->SurfaceCount; ++i) {
        if (m->Surfaces[i].SurfaceSide == 2) continue;
        int16_t all = 0;
        int32_t sum = 0;
        const int32_t corners = SurfaceCorners(m, i, &all, &sum);
        // A bit shared by all corners puts the whole surface beyond one plane. Outcodes 1, 17, 1
        // give 1 and are skipped; 1, 2, 0 give 0 with a sum of 3 and go on to clipping.
        if (all != 0) continue;
        DrawSurfacePolygon(sum, m, i, corners);
    }
}

float NodObjectDepth(const NodModel* m) {
    NodPoint c;
    // Point 0 stands for the whole model, so the model needs at least one point.
    CameraPoint(&c, &m->Points[0]);
    return c.z;
}

// The x rotation acts on a vector first and z last. With sz = 1, cz = 0 and the other angles zero,
// (1, 0, 0) becomes (0, 1, 0).
void SetBoneMatrix(float sz, float cz, float sy, float cy, float sx, float cx) {
    BoneMatrix[0][0] = cz * cy;
    BoneMatrix[0][1] = cz * sy * sx - sz * cx;
    BoneMatrix[0][2] = cz * sy * cx + sz * sx;
    BoneMatrix[1][0] = sz * cy;
    BoneMatrix[1][1] = sz * sy * sx + cz * cx;
    BoneMatrix[1][2] = sz * sy * cx - cz * sx;
    BoneMatrix[2][0] = -sy;
    BoneMatrix[2][1] = cy * sx;
    BoneMatrix[2][2] = cy * cx;
}

void RotateByBoneMatrix(float* out, const float* in) {
    // The input is copied first, so out may be the same array as in.
    const float x = in[0], y = in[1], z = in[2];
    for (int r = 0; r < 3; ++r) out[r] = BoneMatrix[r][0] * x + BoneMatrix[r][1] * y + BoneMatrix[r][2] * z;
}

void RotateSecondByBoneMatrix(float* out, const float* in) {
    RotateByBoneMatrix(out + 3, in + 3);
}

void AddOffset(float* out, const float* in, float dx, float dy, float dz) {
    out[0] = in[0] + dx;
    out[1] = in[1] + dy;
    out[2] = in[2] + dz;
}
