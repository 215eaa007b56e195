// The white markings: flat polygons on the ground (lines 4 units wide, the spots, the corner arcs,
// the centre circle and the penalty arcs), built once per 3D world and drawn every frame straight
// after the grass. They have a pipeline of their own made for thin shapes: the camera transform, the
// five-plane clip, a projection to 28.4 and a row rasteriser that never lets a thin or steep line
// break up (a polygon under 1.5 pixels tall is one row; rows that would not touch meet at their
// midpoint), and a row filler that copies pixels from a pattern row chosen by the row's depth.
#pragma once

#include <array>
#include <cstdint>

#include "mq/view/nodmodel.h"

constexpr int32_t kPitchLineQuads = 17;
constexpr int32_t kCornerArcQuads = 12;
constexpr int32_t kSpots = 3;
constexpr int32_t kCirclePoints = 38;
constexpr int32_t kArcPoints = 20;
constexpr uint32_t kLineGraphicsBytes = 4096;
constexpr uint32_t kLineGraphicsBlock = 4355;

struct MarkingRow {
    int32_t left, right; // columns from the view centre
    int32_t depth;       // the grass pass's depth index of the row
};
extern std::array<MarkingRow, 1024> MarkingRowTable;

extern std::array<std::array<NodPoint, 4>, kPitchLineQuads> PitchLineQuads;
extern std::array<std::array<NodPoint, 4>, kCornerArcQuads> CornerArcQuads;
extern std::array<std::array<NodPoint, 6>, kSpots> SpotHexagons;
extern std::array<NodPoint, kCirclePoints> CentreCircleOuter, CentreCircleInner;
extern std::array<NodPoint, kArcPoints> PenaltyArcOuter, PenaltyArcInner; // the top arc
extern std::array<NodPoint, kArcPoints> PenaltyArcOuterBottom, PenaltyArcInnerBottom;
extern std::array<NodPoint, 4> CentreCircleBounds, PenaltyArcBoundsTop, PenaltyArcBoundsBottom;
// 16 pattern rows of 256 palette indices, 256-aligned in a never-moved block; null while not loaded.
extern uint8_t* LineGraphics;

void BuildPitchLineGeometry();
void LoadPitchLineGraphics();
void FreePitchLineGraphics();
void DrawPitchLines();
void DrawPitchArcs();

// One marking polygon (n world points on the ground), as the line draws do it; for the tests.
void DrawMarkingPolygon(const NodPoint* points, int32_t n);
// Rows first .. last of MarkingRowTable into ViewBitmap.
void DrawMarkingRows(int32_t first, int32_t last);
// The pattern rows A and B the last row of the last DrawMarkingRows used.
void LastMarkingPatternRows(int32_t* a, int32_t* b);
