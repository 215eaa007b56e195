/*
 * Poses each figure's model for its clip frame, then classifies, clips and rasterises its faces
 * through the shared polygon list. SetupFigures loads the clips, kit textures and models that
 * drawing relies on; after that DrawFigures hands ObjectDisplay the callbacks that give a figure's
 * depth and draw it. DrawFigureObject leaves the chosen kind and detail step in globals, and
 * PoseAndDrawFigure takes its model from them. Figures of one kind and step share a model whose
 * vertices hold first world and then camera coordinates, so one figure has to be finished before
 * the next is posed.
 */
#include "mq/view/polyman.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "mq/sim/matchstate.h"
#include "mq/view/ball.h"
#include "mq/view/camera.h"
#include "mq/view/captions.h"
#include "mq/view/igtbmenu.h"
#include "mq/view/mocap.h"
#include "mq/view/nodfiles.h"
#include "mq/view/pcmisc.h"
#include "mq/view/raster.h"
#include "mq/view/stadium.h"
#include "mq/view/textures.h"
#include "mq/view/transform.h"
#include "platform/debug.h"
#include "predict/teamscreens.h"

namespace {

// One angle unit in radians, a 256th of a full turn, so 64 is a quarter turn.
constexpr double kTurn = 6.2831853071854 * 0.00390625;

std::array<HeadingEntry, 256> MakeHeadingTable() {
    std::array<HeadingEntry, 256> table{};
    for (int h = 0; h < 256; ++h) {
        const double a = -(h * kTurn);
        const float c = float(std::cos(a));
        const float s = float(std::sin(a));
        // For heading 64 the row is about {0, -1, 1, 0}, and RotateByHeading takes (1, 0) to (0,
        // 1).
        table[size_t(h)] = {{c, s, -s, c}};
    }
    return table;
}

std::array<float, 256> MakeTrigTable(bool sine) {
    std::array<float, 256> table{};
    for (int i = 0; i < 256; ++i) table[size_t(i)] = float(sine ? std::sin(i * kTurn) : std::cos(i * kTurn));
    return table;
}

// Null until the first SelectHeading; RotateByHeading then falls back to heading 0, which turns
// nothing.
const HeadingEntry* g_current = nullptr;

constexpr const char* kModelDir = "model.osm\\models";
// Byte offset in a clip frame of bone 1's three angle bytes; bone 2's follow at 30. The root group
// has no angles here.
constexpr size_t kFrameBoneAngles = 27;
constexpr float kHeadHeight = 35.0f;
constexpr int32_t kLabelledFigures = 4;
// The states in which an official's flat-coloured card shows: red for a sending-off, yellow for a
// caution.
constexpr int16_t kRedCardState = 9;
constexpr int16_t kYellowCardState = 8;
// Palette index 5 repeated in all four bytes, the form in which DrawFlatPolygon takes its colour.
constexpr uint32_t kYellowCard = 5 * 0x01010101u;
// A figure of clip -2 is drawn without a shadow, but no clip of that number exists to pose it from (its
// entry would lie before the clip table): it stands as in the standing clip.
constexpr int16_t kUnshadowedClip = -2;
constexpr int16_t kStandingClip = 0;

int32_t FigureCount() {
    return kDrawnFigures;
}

// Outcodes of a figure vertex: one of each pair of sides, the first when both would hold.
int16_t FigureOutcode(float x, float y, float z) {
    int16_t code = 0;
    // The view is the pyramid |x| <= z, |y| <= z. Behind the eye both tests of a pair can hold: x
    // = 0, z = -10 satisfies 0 > -10 and 10 > 0, and only the first code is set. The near bit is
    // tested apart from the sides.
    if (x > z)
        code |= kOutRight;
    else if (-z > x)
        code |= kOutLeft;
    if (y > z)
        code |= kOutBelow;
    else if (-z > y)
        code |= kOutAbove;
    if (z < kNearPlane) code |= kOutNear;
    return code;
}

// Uses outcode as a plain mark until TransformMarkedVertices replaces it. The cast makes an entry
// such as 0xFFFFFFFF negative, so it is passed over instead of indexing the vertices.
void MarkVertex(NodFigureModel& m, uint32_t entry) {
    if (int32_t(entry) >= 0 && int32_t(entry) < m.PointCount) m.Vertices[entry].outcode = 1;
}

float VertexDepth(const NodFigureModel& m, uint32_t entry) {
    return int32_t(entry) >= 0 && int32_t(entry) < m.PointCount ? m.Vertices[entry].z : 0.0f;
}

// Step 6: front faces 0, back faces of two-sided surfaces 1, hidden 2; the vertices of what is not
// hidden marked.
void ClassifyFigureSurfaces(NodFigureModel& m) {
    NodVertex* v = m.Vertices;
    // The field still holds the clip codes of the last figure drawn with this model, which would
    // otherwise count as marks.
    for (int32_t i = 0; i < m.PointCount; ++i) v[i].outcode = 0;
    const CameraPoint3 eye = CameraPos;
    for (int32_t i = 0; i < m.SurfaceCount; ++i) {
        NodFigureSurface& s = m.Surfaces[i];
        const NodVertex &p0 = v[s.Vertex[0]], &p1 = v[s.Vertex[1]], &p2 = v[s.Vertex[2]];
        // Two edges leave corner 1 and their cross product is the face normal. Its dot product
        // with the line from the eye to that corner gives the facing. This needs world
        // coordinates, so it has to run before TransformMarkedVertices overwrites them.
        const float ax = p2.x - p1.x, ay = p2.y - p1.y, az = p2.z - p1.z;
        const float bx = p0.x - p1.x, by = p0.y - p1.y, bz = p0.z - p1.z;
        const float nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
        const float d = (p1.x - eye.x) * nx + (p1.y - eye.y) * ny + (p1.z - eye.z) * nz;
        // A face seen exactly edge-on has d = 0 and counts as front.
        s.SurfaceSide = int16_t(d <= 0 ? 0 : (s.TwoSided != 0 ? 1 : 2));
        if (s.SurfaceSide == 2) continue;
        // A triangle has a negative fourth index, which must not be used as a vertex.
        for (int k = 0; k < 4; ++k)
            if (s.Vertex[k] >= 0) v[s.Vertex[k]].outcode = 1;
    }
}

// Step 7: the joints and the sort points marked too, then every marked vertex to camera space.
void TransformMarkedVertices(NodFigureModel& m) {
    // Joints and sort points may belong to no visible face, yet the sort points' depths order the
    // body parts, so they need camera coordinates as well.
    for (int32_t j = 0; j < m.JointCount && j < kSkeletonEntries; ++j) MarkVertex(m, m.JointPoints[j]);
    for (int32_t p = 0; p < 2 * m.SortPairCount && p < 2 * kSkeletonEntries; ++p)
        MarkVertex(m, m.SortPoints[p]);
    NodVertex* v = m.Vertices;
    for (int32_t i = 0; i < m.PointCount; ++i) {
        if (v[i].outcode == 0) continue;
        const NodPoint world{v[i].x, v[i].y, v[i].z};
        NodPoint c;
        CameraPoint(&c, &world);
        v[i].x = c.x;
        v[i].y = c.y;
        v[i].z = c.z;
        // The mark gives way to the real outcode, 0 for a vertex inside the view. Unmarked
        // vertices keep world coordinates and must not be drawn from.
        v[i].outcode = FigureOutcode(c.x, c.y, c.z);
    }
}

void DrawFigureSurface(int32_t f, const NodFigureModel& m, const NodFigureSurface& s) {
    static constexpr int kFront[4] = {0, 1, 2, 3};
    // Reverses the winding for a back face, so the rasteriser still finds its left and right
    // chains: 2, 1, 0 for a triangle, and 2, 1, 0, 3 for a quad, which is the same ring walked
    // backwards.
    static constexpr int kBack[4] = {2, 1, 0, 3};
    if (s.Texture < 0 || s.Texture >= m.TextureCount) return;
    const NodTexture& t = m.Textures[s.Texture];
    uint32_t colour = 0;
    const uint8_t* image = nullptr;
    // Kind 1 is the card, drawn only in the two card states; kind 2 is a kit image. A face of
    // another kind, or one whose image is missing, is left out.
    if (t.Kind == 1) {
        const int16_t state = MatchPlayer[size_t(f)].State;
        if (state == kRedCardState)
            colour = t.Colour;
        else if (state == kYellowCardState)
            colour = kYellowCard;
        else
            return;
    } else if (t.Kind == 2) {
        image = KIT_GetFigureTexture(f, t.Index);
        if (image == nullptr) return;
    } else {
        return;
    }
    const int* order = s.SurfaceSide == 1 ? kBack : kFront;
    const int corners = s.Vertex[3] < 0 ? 3 : 4;
    // Starts with every bit set, so that after the AND a bit survives only if all corners lie
    // beyond that same side.
    int16_t all = -1;
    int32_t sum = 0;
    for (int k = 0; k < corners; ++k) {
        const int c = order[k];
        const NodVertex& v = m.Vertices[s.Vertex[c]];
        all = int16_t(all & v.outcode);
        sum += v.outcode;
        PolygonList[k] = {v.x, v.y, v.z, s.U[c], s.V[c]};
    }
    if (all != 0) return;
    PolygonCount = corners;
    // A zero sum means that no corner is outside, and the clip is skipped. Clipping can change the
    // number of corners, so the calls below use PolygonCount and not corners.
    if (sum != 0 && ClipPolygon() == 0) return;
    RasterVertex r[kClipVertices];
    ProjectPolygonList(r);
    if (image == nullptr)
        DrawFlatPolygon(ViewBitmap, r, PolygonCount, colour);
    else
        DrawTexturedPolygon(ViewBitmap, r, PolygonCount, image);
}

} // namespace

const std::array<HeadingEntry, 256> HeadingTable = MakeHeadingTable();
const std::array<float, 256> SinTable = MakeTrigTable(true);
const std::array<float, 256> CosTable = MakeTrigTable(false);

const std::array<int32_t, kFigureDetailSteps> FigurePolygons = {500, 300, 200, 100, 60};
const std::array<const char*, kFigureKinds> FigureKindWords = {"player", "keeper", "referee"};
std::array<std::array<NodFigureModel, kFigureDetailSteps>, kFigureKinds> FigureModels{};
const std::array<int16_t, kDrawnFigures> FigureKind = [] {
    std::array<int16_t, kDrawnFigures> k{};
    k[0] = k[16] = 1;
    k[32] = 2;
    return k;
}();
int32_t PlayerModelDetailLevel = 2;
const float FigureLodThresholds[3][kFigureDetailSteps] = {
    {23, 56, 100, 150, 9999999}, {46, 112, 200, 300, 9999999}, {93, 225, 400, 600, 9999999}};
// These three are overwritten for each figure drawn; they describe the current figure only.
int32_t LodDistance = 0;
int32_t CurrentFigureKind = 0;
int32_t CurrentDetailStep = 0;

void SelectHeading(int32_t heading) {
    if (heading < 0 || heading > 255) ABORT("mq\\polyman", "Heading error");
    g_current = &HeadingTable[size_t(heading)];
}

void RotateByHeading(float* xy) {
    const HeadingEntry& e = g_current != nullptr ? *g_current : HeadingTable[0];
    const float x = xy[0];
    const float y = xy[1];
    xy[0] = x * e.m[0] + y * e.m[1];
    xy[1] = x * e.m[2] + y * e.m[3];
}

void BuildBoneMatrix(int32_t a, int32_t b, int32_t c) {
    const size_t z = size_t(a & 255), y = size_t(b & 255), x = size_t(c & 255);
    SetBoneMatrix(SinTable[z], CosTable[z], SinTable[y], CosTable[y], SinTable[x], CosTable[x]);
}

FigureDetail FigureDetailAt(float depth) {
    FigureDetail d{0, 0};
    // For example, depth 100 in a 320-pixel view at zoom 1 counts as 200. Level 2 then gives step
    // 1 (200 < 225), while level 0 gives step 4, the coarsest.
    if (ViewWidth > 0) d.lodDistance = int32_t(double(depth) * 640.0 / ViewWidth);
    d.lodDistance = int32_t(double(d.lodDistance) / double(CameraViewRecord.Zoom));
    const int32_t level = std::clamp(PlayerModelDetailLevel, 0, 2);
    // The last step is the default, so the loop need not test the last threshold.
    d.step = kFigureDetailSteps - 1;
    for (int32_t i = 0; i < kFigureDetailSteps - 1; ++i)
        if (float(d.lodDistance) < FigureLodThresholds[level][i]) {
            d.step = i;
            break;
        }
    return d;
}

void LoadFigureModels() {
    for (int32_t kind = 0; kind < kFigureKinds; ++kind)
        for (int32_t step = 0; step < kFigureDetailSteps; ++step) {
            char name[32];
            // Gives names such as "player\500man.nod".
            std::snprintf(name, sizeof name, "%s\\%dman.nod", FigureKindWords[size_t(kind)],
                          FigurePolygons[size_t(step)]);
            NOD_LoadWorld(&FigureModels[size_t(kind)][size_t(step)], name, kModelDir, 1);
        }
}

void FreeFigureModels() {
    for (auto& kind : FigureModels)
        for (NodFigureModel& m : kind) NOD_FreeFigureModel(&m);
}

void SetupFigures() {
    // The sine, cosine and heading tables are built with the program.
    LoadMocapClips();
    KIT_ClearFigureTextures();
    KIT_LoadAllTextures();
    LoadFigureModels();
    LoadBallModels();
}

void TeardownFigures() {
    for (NodObjectModel& m : BallModels) NOD_FreeObjectModel(&m);
    FreeFigureModels();
    FreeMocapClips();
}

float FigureDepth(int32_t f) {
    if (MatchPlayer[size_t(f)].Clip == -1) return -1.0f;
    const FigurePosition& p = FigureDisplayPos[size_t(f)];
    // The feet and a point kHeadHeight above them stand for the whole figure. One of them inside
    // the view is enough, so a figure cut by the bottom edge still draws.
    const NodPoint feet{p.x, p.y, p.height}, head{p.x, p.y, p.height + kHeadHeight};
    NodPoint a, b;
    CameraPoint(&a, &feet);
    CameraPoint(&b, &head);
    const int16_t footCode = Outcode(a.x, a.y, a.z), headCode = Outcode(b.x, b.y, b.z);
    if ((footCode & kOutNear) != 0) return -1.0f;
    return footCode == 0 || headCode == 0 ? a.z : -1.0f;
}

void DrawFigureObject(int32_t f) {
    const FigureDetail d = FigureDetailAt(FigureDepth(f));
    // PoseAndDrawFigure picks the model from the kind and step set here, so they must be set
    // before the call.
    LodDistance = d.lodDistance;
    CurrentFigureKind = FigureKind[size_t(f)];
    CurrentDetailStep = d.step;
    const MatchPlayerRecord& m = MatchPlayer[size_t(f)];
    const FigurePosition& p = FigureDisplayPos[size_t(f)];
    const int16_t clip = m.Clip == kUnshadowedClip ? kStandingClip : m.Clip;
    // The mask brings a facing outside one turn back into 0 .. 255 (-1 becomes 255); SelectHeading
    // would abort otherwise.
    PoseAndDrawFigure(f, clip, p.x, p.y, p.height, m.ShownFacing & 255);
}

ObjectType FigureObjectType() {
    return {FigureCount, FigureDepth, DrawFigureObject, DrawFigureShadowObject};
}

void DrawFigures() {
    // The entry of null pointers ends the list.
    static const ObjectType kTypes[] = {
        FigureObjectType(), BallObjectType(), StadiumObjectType(), {nullptr, nullptr, nullptr, nullptr}};
    ObjectDisplay(kTypes);
    // Behind the in-game menus (the replay-save menu among them) the match stands still without its
    // labels: they would show through the darkened page over its texts.
    if (NamesNumbersOption == 0 || InGameMenusUp()) return;
    // The order runs farthest first from the camera figure: the last are the nearest.
    int32_t labelled = 0;
    // Officials and figures without a clip are passed over without using up one of the four
    // labels.
    for (int32_t k = kPlayerFigures - 1; k >= 0 && labelled < kLabelledFigures; --k) {
        const int32_t f = FigureDrawOrder[size_t(k)];
        if (f < 0 || f >= kPlayerFigures || MatchPlayer[size_t(f)].Clip == -1) continue;
        DrawFigureLabel(f);
        ++labelled;
    }
}

void CyclePlayerModelDetail() {
    PlayerModelDetailLevel = (PlayerModelDetailLevel + 1) % 3;
}

bool PoseFigureVertices(NodFigureModel* m, int16_t clip, int32_t frame, float x, float y, float z,
                        int32_t heading) {
    // Refused before anything is written, so the model keeps its old vertices.
    if (m->PointCount == 0 || !MocapClipsLoaded() || clip < 0 || clip >= kMocapClips) return false;
    frame = std::clamp(frame, 0, GetMocapFrameCount(clip) - 1);
    const uint8_t* f = MocapFrame(clip, frame);
    NodVertex* v = m->Vertices;
    const NodFigurePoint* p = m->Points;
    for (int32_t i = 0; i < m->FirstGroupEnd; ++i) v[i].x = p[i].x, v[i].y = p[i].y, v[i].z = p[i].z;
    int32_t next = m->FirstGroupEnd;
    // The points must be stored in bone order: next only moves forward, and a point out of order
    // would stop the bones after it from being posed.
    for (int32_t bone = 1; bone < m->JointCount; ++bone) {
        const uint8_t* angles = f + kFrameBoneAngles + 3 * size_t(bone - 1);
        BuildBoneMatrix(angles[0], angles[1], angles[2]);
        for (; next < m->PointCount && p[next].Bone == bone; ++next)
            RotateByBoneMatrix(&v[next].x, &p[next].x);
    }
    // The bone loop left each point as an offset from its parent. Adding in index order works down
    // the chain only if a parent precedes its children and is therefore already in place.
    for (int32_t i = m->FirstGroupEnd; i < m->PointCount; ++i) {
        const NodVertex& parent = v[m->PointVertex[i]];
        v[i].x += parent.x;
        v[i].y += parent.y;
        v[i].z += parent.z;
    }
    SelectHeading(heading);
    float up = 0;
    // The clip's own height is a float at byte 8 of the frame, copied out because a byte pointer
    // need not be aligned for a float.
    std::memcpy(&up, f + 8, sizeof up);
    up += z;
    for (int32_t i = 0; i < m->PointCount; ++i) {
        // The turn is about the model's origin, so it has to precede the move to the figure's
        // place.
        RotateByHeading(&v[i].x);
        v[i].x += x;
        v[i].y += y;
        v[i].z += up;
    }
    return true;
}

void PoseAndDrawFigure(int32_t f, int16_t clip, float x, float y, float z, int32_t heading) {
    NodFigureModel& m = FigureModels[size_t(CurrentFigureKind)][size_t(CurrentDetailStep)];
    if (!PoseFigureVertices(&m, clip, MatchPlayer[size_t(f)].ShownFrame, x, y, z, heading)) return;
    ClassifyFigureSurfaces(m);
    TransformMarkedVertices(m);
    PartOrderRecord parts[kSkeletonEntries];
    // Each part has two sort points, whose depths bound its range; the cap keeps n within the
    // local array.
    const int32_t n = std::min(m.SortPairCount, kSkeletonEntries);
    for (int32_t p = 0; p < n; ++p) {
        const float a = VertexDepth(m, m.SortPoints[2 * p]), b = VertexDepth(m, m.SortPoints[2 * p + 1]);
        PartOrderRecord& r = parts[p];
        r.Near = std::min(a, b);
        r.Far = std::max(a, b);
        r.Mid = (r.Near + r.Far) * 0.5f;
        r.Part = p;
    }
    SortBodyParts(parts, n);
    for (int32_t k = 0; k < n; ++k) {
        const int32_t p = parts[k].Part;
        const int32_t end = std::min(int32_t(m.EndPoints[p]), m.SurfaceCount);
        // Part numbers survive the sort in Part, and lead back to the half-open range of surfaces
        // that the part owns.
        for (int32_t i = int32_t(m.StartPoints[p]); i < end; ++i) {
            const NodFigureSurface& s = m.Surfaces[i];
            if (s.SurfaceSide == 2) continue;
            DrawFigureSurface(f, m, s);
        }
    }
}

// Larger depths are farther and go first. Ranges that overlap are judged by whether one lies
// wholly beyond the other's middle. Swapping the arguments can change the answer: 4..10 against
// 8..11 gives 1, since 8 > 7, but 8..11 against 4..10 gives 0, since 10 is not below 9.5.
int32_t CompareBodyParts(const PartOrderRecord& a, const PartOrderRecord& b) {
    if (a.Near >= b.Far) return -1;
    if (a.Far <= b.Near) return 1;
    if (a.Near > b.Near && a.Far < b.Far) {
        if (a.Far < b.Mid) return 1;
        if (a.Near > b.Mid) return -1;
    }
    if (a.Near <= b.Near && a.Far >= b.Far) {
        if (b.Far < a.Mid) return -1;
        if (b.Near > a.Mid) return 1;
    }
    if (a.Near <= b.Near && a.Far < b.Far) {
        if (b.Far < a.Mid) return -1;
        if (b.Near > a.Mid) return 1;
    }
    if (a.Near > b.Near && a.Far >= b.Far) {
        if (b.Far < a.Mid) return -1;
        if (b.Near > a.Mid) return 1;
    }
    return 0;
}

void SortBodyParts(PartOrderRecord* parts, int32_t n) {
    for (int32_t k = 1; k < n; ++k) {
        const PartOrderRecord r = parts[k];
        int32_t j = k;
        // Stops at the first neighbour that need not follow r, even if one further left would.
        for (; j > 0 && CompareBodyParts(parts[j - 1], r) > 0; --j) parts[j] = parts[j - 1];
        parts[j] = r;
    }
}
