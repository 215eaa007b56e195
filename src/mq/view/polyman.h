// The players, keepers and officials drawn as posed, textured figures. Each frame a figure's model
// (one of three kinds, at one of five detail steps by its distance) is posed from the figure's clip
// frame: the root group as it stands, every bone's points turned by the bone's three angles and hung
// from their parents, the whole turned to the figure's heading and stood at its place. Its faces are
// classified front and back, the vertices that matter carried to camera space, its body parts sorted
// back to front and drawn in the figure's own kit textures. Figures are one of the three object types
// of the frame's object display list, with the ball and the goals and flags.
#pragma once

#include <array>
#include <cstdint>

#include "mq/view/nodmodel.h"
#include "mq/view/objects.h"

struct HeadingEntry {
    float m[4]; // cos a, sin a, -sin a, cos a with a = -(heading / 256 of a turn)
};
extern const std::array<HeadingEntry, 256> HeadingTable;
// sin and cos of i / 256 of a turn.
extern const std::array<float, 256> SinTable;
extern const std::array<float, 256> CosTable;

// A heading outside 0 .. 255 ends with an Abort.
void SelectHeading(int32_t heading);
// x' = x cos t - y sin t, y' = x sin t + y cos t for the current heading t.
void RotateByHeading(float* xy);
// Rz(a) . Ry(b) . Rx(c), angles in 1/256 of a turn, into BoneMatrix.
void BuildBoneMatrix(int32_t a, int32_t b, int32_t c);

constexpr int32_t kFigureKinds = 3;       // player, keeper, referee
constexpr int32_t kFigureDetailSteps = 5; // 500, 300, 200, 100 and 60 polygons
constexpr int32_t kDrawnFigures = 35;     // the two squads and the three officials
extern const std::array<int32_t, kFigureDetailSteps> FigurePolygons;
extern const std::array<const char*, kFigureKinds> FigureKindWords;

// The figures' models by kind and detail step.
extern std::array<std::array<NodFigureModel, kFigureDetailSteps>, kFigureKinds> FigureModels;
// 1 for the two keepers, 2 for the referee, 0 for everyone else.
extern const std::array<int16_t, kDrawnFigures> FigureKind;
// 0 .. 2, the pause menu's detail setting; kept across matches.
extern int32_t PlayerModelDetailLevel;
extern const float FigureLodThresholds[3][kFigureDetailSteps];
// Set by whichever figure or ball is being drawn.
extern int32_t LodDistance;
extern int32_t CurrentFigureKind;
extern int32_t CurrentDetailStep;

// The distance a figure or the ball at that depth counts for (scaled to a 640-pixel view and by the
// zoom) and the detail step it gets there.
struct FigureDetail {
    int32_t lodDistance;
    int32_t step;
};
FigureDetail FigureDetailAt(float depth);

// "model.osm\models\<kind>\<n>man.nod".
void LoadFigureModels();
void FreeFigureModels();
// The tables, the clips, every figure's kit textures, the figure models and the ball, in that order;
// and their release.
void SetupFigures();
void TeardownFigures();

// The depth of figure f's feet, -1 when it is not drawn (clip -1, behind the near plane, or out of
// the view head and feet on different sides).
float FigureDepth(int32_t f);
void DrawFigureObject(int32_t f);
// The figures' object type: figures 0 .. 34, their shadows as the prepare step.
ObjectType FigureObjectType();
// The figures, the ball and the goals and flags back to front; then, with labels on, the labels of
// the four figures nearest the camera figure.
void DrawFigures();
void CyclePlayerModelDetail();

// The figure posed as it is drawn, the model's vertices in world space; false when the model or the
// clips are not loaded. A frame beyond its clip shows the clip's last.
bool PoseFigureVertices(NodFigureModel* model, int16_t clip, int32_t frame, float x, float y, float z,
                        int32_t heading);
void PoseAndDrawFigure(int32_t f, int16_t clip, float x, float y, float z, int32_t heading);

// A body part's depth range in camera space, for drawing the parts back to front.
struct PartOrderRecord {
    float Near;
    float Mid;
    float Far;
    int32_t Part;
};
// -1 when a is drawn first (it lies farther), 1 when b is, 0 when the ranges do not tell.
int32_t CompareBodyParts(const PartOrderRecord& a, const PartOrderRecord& b);
// The comparison is no order (it is neither transitive nor always consistent), so the parts are put
// in place one by one: every step stays inside the n records whatever it answers, and parts it does
// not tell apart keep the model's order.
void SortBodyParts(PartOrderRecord* parts, int32_t n);
