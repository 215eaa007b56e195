// The software rasteriser of the 3D view: convex polygons walked scanline by scanline with an exact
// integer edge stepper on 28.4 coordinates (top-left fill rule, so a shared edge is drawn once) and
// handed to the span fillers; flat, textured with one affine run a scanline, and textured with runs
// of N pixels chosen per polygon, optionally with colour-0 transparency. The 2D polygons map a
// 64-texel-wide image onto a screen polygon, and the rectangle remap shades a rectangle through a
// colour table.
//
// Nothing is written outside the target buffer, and the work is bounded by its size whatever the
// corners: the walk ends at its last row, rows above it are stepped over and spans are cut at its
// edges, their texel coordinates advanced to the cut, so every pixel inside is drawn as it would be
// without the cut. Only past a few thousand hidden rows or runs are they passed over at once, their
// float sums made products. Texel reads stay inside the texture: a run whose ends fall outside it
// has them brought back in.
#pragma once

#include <cstdint>

#include "platform/blit.h"
#include "platform/bytes.h"

struct NodModel;

struct RasterVertex {
    int32_t x; // 28.4, buffer coordinates (guard band included)
    int32_t y;
    float z; // camera depth x 16, above 0
    float u; // texel column and row, not normalised
    float v;
};

struct RasterVertex2D {
    int32_t x; // whole pixels of the buffer on entry, 28.4 after the call (held at its limits)
    int32_t y;
    float u;
    float v;
};

constexpr int kMinPolygonVertices = 3;
constexpr int kMaxPolygonVertices = 10;
constexpr int kSpanReciprocals = 64;
constexpr int kSpanLengthChoices = 10;
constexpr int32_t kTexture2DWidth = 64;

// A texture image as the texture slots hold it: i16 height, i16 width, then the texels row by row.
inline int32_t TextureHeight(const uint8_t* texture) {
    return int16_t(GetU16LE(texture));
}
inline int32_t TextureWidth(const uint8_t* texture) {
    return int16_t(GetU16LE(texture + 2));
}
inline const uint8_t* TextureTexels(const uint8_t* texture) {
    return texture + 4;
}

// 64 bits wide where an edge between any two 28.4 corners needs it: the x advance of a row and
// 16 x the edge's height pass 32 bits. On the rows an edge spans, X stays within 32 bits.
struct RasterEdge {
    int64_t X;           // the ceiling of the exact edge x on the current row
    int64_t XStep;       // floor of the x advance a row
    int64_t Numerator;   // its remainder, 0 <= Numerator < Denominator
    int64_t Denominator; // 16 x (yBottom - yTop)
    int64_t ErrorTerm;
    int32_t Y;
    int32_t Height; // rows left
    float OneOverZ, OneOverZStep;
    float UOverZ, UOverZStep;
    float VOverZ, VOverZStep;
    // The 2D polygons' texel coordinates and their steps a row.
    float U2D, V2D, DU2D, DV2D;
};

struct RasterGradients {
    float OneOverZ[kMaxPolygonVertices], UOverZ[kMaxPolygonVertices], VOverZ[kMaxPolygonVertices];
    float dOneOverZdX, dOneOverZdXN, dOneOverZdY;
    float dUOverZdX, dUOverZdXN, dUOverZdY;
    float dVOverZdX, dVOverZdXN, dVOverZdY;
    int32_t dUdXModifier, dVdXModifier; // 32768 or 32767
    int32_t SpanLength;                 // N; 0 until the first textured surface
};

// What the span fillers read: the target, the row being drawn, the texture and the run length.
struct SpanState {
    uint8_t* pixels;
    int32_t bytesPerLine;
    int32_t bufferWidth;
    int32_t bufferHeight;
    int32_t row; // the destination row; every filler moves it on by one
    const uint8_t* texels;
    int32_t textureWidth;
    int32_t textureHeight;
    bool transparent;
    uint32_t colour4; // the flat colour in all four bytes
    RasterEdge* left;
    RasterEdge* right;
    RasterGradients* gradients;
    int32_t N;
    float InvN; // 65536 / N
    int32_t GroupsPerRun;
    int32_t NMinus1;
    int32_t NotPowerOfTwo; // N AND (N - 1)
    int32_t Log2N;
};

// How the fillers drew since the counters were cleared: affine runs begun (not those of a subdivided
// row wholly beside the bitmap), whole 8-pixel groups, passes entered at a remainder entry, and rows
// handed to be drawn (the bitmap's, and those above it stepped over rather than passed at once).
struct SpanCounters {
    uint64_t runs;
    uint64_t groups;
    uint64_t remainderEntries;
    uint64_t rows;
};

extern float SpanReciprocal[kSpanReciprocals + 1];         // [i] = 65536 / i for i = 1 .. 64
extern float SpanLengthThreshold[kSpanLengthChoices];      // halved once by InitRasteriser
extern const int32_t SpanLengthChoice[kSpanLengthChoices]; // 8 .. 256
extern const float kSpanLengthThresholdStored[kSpanLengthChoices];

// The tables, once per 3D world; the texture in force and the run length are forgotten with the last
// world.
void InitRasteriser();

void DrawFlatPolygon(Buffer* dst, RasterVertex* v, int n, uint32_t colour4);
// Perspective-correct at both ends of every scanline, affine between; opaque; drawn only when the
// vertices run clockwise on screen.
void DrawTexturedPolygon(Buffer* dst, RasterVertex* v, int n, const uint8_t* texture);
// Perspective-correct every N pixels; transparent when the model's surface says so; one-sided. A
// null texture keeps the last one; before any texture the polygon is left out.
void DrawTexturedSurface(Buffer* dst, RasterVertex* v, int n, const uint8_t* texture, const NodModel* model,
                         int surface);

// Nothing to do on a 64-bit build: float arithmetic there is single precision already (SSE), and
// the x87 control word does not reach it. Kept so the textured kinds keep their shape.
void SetFpuSinglePrecision();
void RestoreFpuPrecision();

// Floor division with a non-negative remainder; nothing is written when denominator <= 0.
void FloorDivMod(int64_t numerator, int64_t denominator, int64_t* floor, int64_t* mod);
inline int32_t Ceil28_4(int32_t v) {
    return int32_t((int64_t(v) + 15) >> 4);
}
inline int32_t Mul28_4(int32_t a, int32_t b) {
    return int32_t((int64_t(a) * int64_t(b)) >> 4);
}
inline float Fixed28_4ToFloat(int32_t v) {
    return float(v) * 0.0625f;
}

// The span fillers over the span state, each ending on the next row.
void FillFlatSpan();
void DrawSubdividedSpan();
void DrawScanlineSpan();
// The filler of the flat polygons; a test may put a filler of its own in its place.
extern void (*FlatSpanFiller)();

const SpanState& CurrentSpan();
const RasterGradients& CurrentGradients();
SpanCounters& SpanCount();

// Into ViewBitmap. Texels are rows of 64; the vertices are left in 28.4.
void DrawTexturedPolygon2D(RasterVertex2D* v, int n, const uint8_t* texels);
void DrawSilhouettePolygon2D(RasterVertex2D* v, int n, const uint8_t* texels, uint8_t colour);
// Every pixel of the rectangle (ViewBitmap coordinates) becomes table[pixel]; a width or height
// below 1 draws nothing.
void RemapRectangle(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* table);
