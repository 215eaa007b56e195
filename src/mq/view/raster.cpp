/*
 * Fills convex polygons row by row into an 8-bit bitmap, as flat colour, perspective textures or
 * plain 2D images. Each draw call checks its corner count and lets WalkPolygon run down the left
 * and right chains from the top corner, with callbacks that set up, step and skip edges and fill
 * one row. Edges, gradients and span state are shared by the whole module, so polygons are drawn
 * one at a time, and the setup for a polygon has to come before its walk. InitRasteriser fills the
 * reciprocal and run-length tables that the textured spans read, and drops the texture in force.
 */
#include "mq/view/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "mq/view/nodmodel.h"
#include "mq/view/pcmisc.h"
#include "platform/debug.h"

// Entry i is 65536 / i, which turns a texel difference over i pixels into a 16.16 step without a
// division per run. Entry 0 stays 0.
float SpanReciprocal[kSpanReciprocals + 1] = {};
float SpanLengthThreshold[kSpanLengthChoices] = {};
const int32_t SpanLengthChoice[kSpanLengthChoices] = {8, 16, 24, 32, 48, 64, 96, 128, 176, 256};
const float kSpanLengthThresholdStored[kSpanLengthChoices] = {0.0009f, 3e-6f,   6e-7f,   3.5e-7f, 1.17e-7f,
                                                              7.6e-8f, 4.8e-8f, 3.1e-8f, 2e-8f,   0.0f};

// Called once per row of a flat polygon. A replacement has to advance the span's row itself, as
// FillFlatSpan does, because the walk steps only the edges.
void (*FlatSpanFiller)() = FillFlatSpan;

namespace {

constexpr const char* kModule = "mq\\raster";
// Rows above the bitmap and runs left of it that are not drawn: up to this many are stepped one by
// one, as drawing them would, so that a polygon cut there draws what it draws uncut; more are passed
// over at once, their float sums made products.
constexpr int32_t kSteppedHidden = 4096;
// One whole texel in 16.16.
constexpr int64_t kFixed = 65536;

RasterEdge g_left{};
RasterEdge g_right{};
RasterGradients g_gradients{};
SpanState g_span{};
SpanCounters g_counters{};
const uint8_t* g_texture = nullptr; // the texture in force

void CheckVertexCount(int n, const char* who) {
    if (n >= kMinPolygonVertices && n <= kMaxPolygonVertices) return;
    char message[96];
    std::snprintf(message, sizeof message, "%s(): %d vertices, not %d..%d", who, n, kMinPolygonVertices,
                  kMaxPolygonVertices);
    ABORT(kModule, message);
}

// Prev leads down the left chain and Next down the right one, so corners must run clockwise on a
// screen whose y grows downwards.
int Prev(int i, int n) {
    return i == 0 ? n - 1 : i - 1;
}
int Next(int i, int n) {
    return i == n - 1 ? 0 : i + 1;
}

template <typename V> int TopVertex(const V* v, int n) {
    int top = 0;
    int32_t best = v[0].y;
    for (int i = 1; i < n; ++i) {
        // The strict comparison keeps the first of several equally high corners; the flat edge
        // between them then has height 0 and the walk passes over it.
        if (v[i].y < best) {
            best = v[i].y;
            top = i;
        }
    }
    return top;
}

// A float made a whole number, rounded to nearest (ties to even) and kept within 32 bits; NaN is 0.
int64_t RoundToInt(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483647.0f) return INT32_MAX;
    if (f <= -2147483648.0f) return INT32_MIN;
    return std::lrint(f);
}
// Cuts towards zero. The limits are tested first because converting a float outside the integer's
// range is undefined.
int64_t TruncToInt(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483647.0f) return INT32_MAX;
    if (f <= -2147483648.0f) return INT32_MIN;
    return int64_t(f);
}

void SetupEdge(RasterEdge& e, int32_t tx, int32_t ty, int32_t bx, int32_t by) {
    e.Y = Ceil28_4(ty);
    // The edge owns the rows from ceil(top) up to but not including ceil(bottom), so edges that
    // meet at a corner share no row and leave none out. A height of 0 or less returns with X and
    // the slope unset; the walk reads only the height then.
    e.Height = Ceil28_4(by) - e.Y;
    if (e.Height <= 0) return;
    const int64_t dN = int64_t(by) - ty;
    const int64_t dM = int64_t(bx) - tx;
    // X = ceil((dN tx + dM prestep) / 16 dN), with tx's whole pixels taken out first so that no
    // product passes 64 bits.
    const int64_t prestep = int64_t(16) * e.Y - ty;
    const int64_t whole = tx >> 4;
    int64_t q = 0, r = 0;
    // ceil(a / b) is floor((a - 1) / b) + 1, hence the -1 here and the +1 below. From (1.5, 0.5)
    // to (5.5, 4.5), dN = dM = 64, Y = 1 and prestep = 8: 1023 / 1024 gives q = 0, r = 1023, so X
    // = 1 + 1 + 0 = 2, the exact crossing on row 1.
    FloorDivMod(dN * (tx & 15) + dM * prestep - 1, dN * 16, &q, &r);
    e.X = whole + 1 + q;
    e.ErrorTerm = r;
    q = r = 0;
    FloorDivMod(dM * 16, dN * 16, &q, &r);
    e.XStep = q;
    e.Numerator = r;
    e.Denominator = dN * 16;
}

void StepEdge(RasterEdge& e) {
    e.X += e.XStep;
    e.ErrorTerm += e.Numerator;
    // ErrorTerm stays in 0 .. Denominator - 1 and Numerator is below Denominator, so a step
    // carries at most one column.
    if (e.ErrorTerm >= e.Denominator) {
        ++e.X;
        e.ErrorTerm -= e.Denominator;
    }
    ++e.Y;
    --e.Height;
}

// As many steps at once; chunks keep chunk x Numerator (below 2^36) within 64 bits.
void SkipEdge(RasterEdge& e, int32_t rows) {
    e.Y += rows;
    e.Height -= rows;
    for (int64_t left = rows; left > 0;) {
        const int64_t k = std::min<int64_t>(left, int64_t(1) << 26);
        // Gives exactly what single steps give. With error 5, Numerator 3, Denominator 8 and k = 4
        // the sum is 17: two carried columns and a new error of 1.
        const int64_t error = e.ErrorTerm + k * e.Numerator;
        e.X += k * e.XStep + error / e.Denominator;
        e.ErrorTerm = error % e.Denominator;
        left -= k;
    }
}

// The walk down both chains from the top vertex, shared by every polygon kind, over a bitmap of
// `rows` rows: it ends at the bitmap's last row, and passes over more than kSteppedHidden rows above
// it at once. span answers false to end the polygon at that row.
template <typename Setup, typename Begin, typename Skip, typename Span, typename Step>
void WalkPolygon(int n, int top, int32_t rows, Setup&& setup, Begin&& begin, Skip&& skip, Span&& span,
                 Step&& step) {
    int leftBottom = Prev(top, n);
    int rightBottom = Next(top, n);
    setup(g_left, top, leftBottom);
    setup(g_right, top, rightBottom);
    int32_t hL = g_left.Height;
    int32_t hR = g_right.Height;
    // Only a top vertex that is not the highest gives an edge running up.
    if (hL < 0 || hR < 0) return;
    // Runs after both first edges are set up, because BeginSpans takes its first row from the left
    // edge.
    begin();
    for (;;) {
        while (hL > 0 && hR > 0) {
            const int32_t y = g_left.Y;
            if (y >= rows) return;
            if (y < -kSteppedHidden) {
                // Stops at whichever comes first: the end of the left edge, the end of the right
                // edge, or row 0. The remaining heights stay true, so the edge changes below work
                // as usual.
                const int32_t k = std::min({hL, hR, -y});
                skip(k);
                hL -= k;
                hR -= k;
                continue;
            }
            ++g_counters.rows;
            if (!span()) return;
            step(g_left);
            step(g_right);
            --hL;
            --hR;
        }
        // The chains have met at the bottom corner and the polygon is complete.
        if (leftBottom == rightBottom) return;
        if (hL == 0) {
            const int bottom = Prev(leftBottom, n);
            setup(g_left, leftBottom, bottom);
            leftBottom = bottom;
            hL = g_left.Height;
            if (hL < 0) return;
            // The right edge still has rows left. A flat new left edge has height 0, so the loop
            // comes straight back here for the next one. If the right edge ended on the same row,
            // it is replaced below.
            if (hR != 0) continue;
        }
        if (leftBottom == rightBottom) return;
        const int bottom = Next(rightBottom, n);
        setup(g_right, rightBottom, bottom);
        rightBottom = bottom;
        hR = g_right.Height;
        if (hR < 0) return;
    }
}

void BeginSpans(Buffer* dst) {
    // The bitmap's fields are copied for the fillers. The row starts at the left edge's, which the
    // right edge shares because both begin at the top corner.
    g_span.pixels = dst->pixels;
    g_span.bytesPerLine = int32_t(dst->bytesPerLine);
    g_span.bufferWidth = int32_t(dst->width);
    g_span.bufferHeight = int32_t(dst->height);
    g_span.row = g_left.Y;
    g_span.left = &g_left;
    g_span.right = &g_right;
    g_span.gradients = &g_gradients;
}

void BeginFlatSpans(Buffer* dst, uint32_t colour4) {
    BeginSpans(dst);
    g_span.colour4 = colour4;
    g_span.transparent = false;
}

void BeginTexturedSpans(Buffer* dst, bool transparent) {
    BeginSpans(dst);
    g_span.texels = TextureTexels(g_texture);
    g_span.textureWidth = TextureWidth(g_texture);
    g_span.textureHeight = TextureHeight(g_texture);
    g_span.transparent = transparent;
}

bool RowVisible() {
    return g_span.row >= 0 && g_span.row < g_span.bufferHeight;
}

// Call only after RowVisible: a row outside the bitmap gives an address outside its pixels.
uint8_t* RowPixels() {
    return g_span.pixels + ptrdiff_t(g_span.row) * g_span.bytesPerLine;
}

// Half a texel in 16.16, or just under it where the coordinate falls, so that exact halves go the
// way it is moving: 2.5 is 163840, and adding 32768 reaches texel 3 while adding 32767 stays in
// texel 2. With no change along x, the change along y decides.
int32_t Modifier(float alongX, float alongY) {
    if (alongX > 0) return 32768;
    if (alongX < 0) return 32767;
    return alongY >= 0 ? 32768 : 32767;
}

void ComputeModifiers() {
    RasterGradients& g = g_gradients;
    // By the quotient rule the sign of du/dx is the sign of (u/z)' (1/z) - (u/z) (1/z)'; the
    // squared divisor cannot change it and is left out. It is judged at corner 0 for the whole
    // polygon.
    g.dUdXModifier = Modifier(g.dUOverZdX * g.OneOverZ[0] - g.UOverZ[0] * g.dOneOverZdX,
                              g.dUOverZdY * g.OneOverZ[0] - g.UOverZ[0] * g.dOneOverZdY);
    g.dVdXModifier = Modifier(g.dVOverZdX * g.OneOverZ[0] - g.VOverZ[0] * g.dOneOverZdX,
                              g.dVOverZdY * g.OneOverZ[0] - g.VOverZ[0] * g.dOneOverZdY);
}

void ComputeGradients(const RasterVertex* v) {
    RasterGradients& g = g_gradients;
    const int64_t dx02 = int64_t(v[0].x) - v[2].x, dx12 = int64_t(v[1].x) - v[2].x;
    const int64_t dy02 = int64_t(v[0].y) - v[2].y, dy12 = int64_t(v[1].y) - v[2].y;
    // The 28.4 products in double: exact up to 2^53, near enough beyond, where only a float is made
    // of them.
    const auto product = [](int64_t a, int64_t b) { return std::floor(double(a) * double(b) / 16.0); };
    // Twice the signed area of the triangle made by the first three corners; the others are taken
    // to lie in the same plane. Corners on one line give 0, and the gradients come out infinite or
    // NaN, which ChooseSpanLength allows for.
    const double det = product(dx12, dy02) - product(dx02, dy12);
    const float oneOverDX = 1.0f / (float(det) * 0.0625f);
    const float oneOverDY = -oneOverDX;
    const float fy02 = float(dy02) * 0.0625f, fy12 = float(dy12) * 0.0625f;
    const float fx02 = float(dx02) * 0.0625f, fx12 = float(dx12) * 0.0625f;
    const auto gradient = [&](const float* q, float& dX, float& dXN, float& dY) {
        // With corners (0,0), (10,0), (0,10) and values 0, 10, 0, oneOverDX is -0.01 and dX =
        // -0.01 * (10 * -10) = 1 per pixel.
        dX = oneOverDX * ((q[1] - q[2]) * fy02 - (q[0] - q[2]) * fy12);
        dY = oneOverDY * ((q[1] - q[2]) * fx02 - (q[0] - q[2]) * fx12);
        // The run length is still the previous surface's at this point; for DrawTexturedSurface,
        // ScanlineGradients works these products out again on each row.
        dXN = dX * float(g.SpanLength);
    };
    gradient(g.OneOverZ, g.dOneOverZdX, g.dOneOverZdXN, g.dOneOverZdY);
    gradient(g.UOverZ, g.dUOverZdX, g.dUOverZdXN, g.dUOverZdY);
    gradient(g.VOverZ, g.dVOverZdX, g.dVOverZdXN, g.dVOverZdY);
    ComputeModifiers();
}

void PrepareTextured(const RasterVertex* v, int n) {
    RasterGradients& g = g_gradients;
    for (int i = 0; i < n; ++i) {
        // u and v do not change evenly across the screen, but 1/z, u/z and v/z do, so these are
        // what gets interpolated. z must not be 0.
        const float oneOverZ = 1.0f / v[i].z;
        g.OneOverZ[i] = oneOverZ;
        g.UOverZ[i] = v[i].u * oneOverZ;
        g.VOverZ[i] = v[i].v * oneOverZ;
    }
    ComputeGradients(v);
}

void SetupPerspectiveEdge(RasterEdge& e, const RasterVertex* v, int top, int bottom) {
    const RasterVertex& t = v[top];
    const RasterVertex& b = v[bottom];
    SetupEdge(e, t.x, t.y, b.x, b.y);
    if (e.Height <= 0) return;
    RasterGradients& g = g_gradients;
    // The distance in rows from the corner down to the first row drawn: a corner at y = 0.5 starts
    // on row 1, half a row on. Without it the texture would shift with the corner's fraction.
    const float yPrestep = float(int64_t(16) * e.Y - t.y) * 0.0625f;
    const float dy = float(int64_t(b.y) - t.y);
    const auto along = [&](const float* q, float& dY, float& value, float& step) {
        const float change = (q[bottom] - q[top]) * 16.0f / dy;
        // The gradient down y is replaced by the change along this edge, and the modifiers below
        // are derived from it again, so they follow the edge set up last.
        dY = change;
        value = q[top] + yPrestep * change;
        step = change;
    };
    along(g.OneOverZ, g.dOneOverZdY, e.OneOverZ, e.OneOverZStep);
    along(g.UOverZ, g.dUOverZdY, e.UOverZ, e.UOverZStep);
    along(g.VOverZ, g.dVOverZdY, e.VOverZ, e.VOverZStep);
    ComputeModifiers();
}

void StepPerspectiveEdge(RasterEdge& e) {
    StepEdge(e);
    e.OneOverZ += e.OneOverZStep;
    e.UOverZ += e.UOverZStep;
    e.VOverZ += e.VOverZStep;
}

void SkipPerspectiveEdge(RasterEdge& e, int32_t rows) {
    SkipEdge(e, rows);
    const float k = float(rows);
    e.OneOverZ += k * e.OneOverZStep;
    e.UOverZ += k * e.UOverZStep;
    e.VOverZ += k * e.VOverZStep;
}

// The row must move with both edges, since the fillers address the bitmap by row and not by the
// edges' Y.
void SkipRows(int32_t rows) {
    SkipEdge(g_left, rows);
    SkipEdge(g_right, rows);
    g_span.row += rows;
}

void SkipPerspectiveRows(int32_t rows) {
    SkipPerspectiveEdge(g_left, rows);
    SkipPerspectiveEdge(g_right, rows);
    g_span.row += rows;
}

void SetSpanLength(int32_t n) {
    SpanState& s = g_span;
    g_gradients.SpanLength = n;
    s.N = n;
    s.InvN = 65536.0f / float(n);
    s.GroupsPerRun = n / 8;
    s.NMinus1 = n - 1;
    // Nonzero for lengths such as 24 (24 & 23 = 16), for which SubdividedSpan divides; for the
    // others it shifts by Log2N.
    s.NotPowerOfTwo = n & (n - 1);
    int32_t log2 = 0;
    while ((int32_t(1) << (log2 + 1)) <= n) ++log2;
    s.Log2N = log2;
}

void ChooseSpanLength() {
    const float change = std::fabs(g_gradients.dOneOverZdX);
    if (!std::isnan(change)) {
        for (int i = 0; i < kSpanLengthChoices; ++i) {
            // The faster 1/z changes, the shorter the run needed to hide the affine error. A
            // change of 2e-6 is below the halved 0.00045 but above 1.5e-6, so it gets runs of 16.
            // The last threshold is 0 and catches whatever is left; NaN skips the loop and keeps
            // the previous length.
            if (change >= SpanLengthThreshold[i]) {
                SetSpanLength(SpanLengthChoice[i]);
                break;
            }
        }
    }
    // A first surface without a usable gradient takes the longest runs rather than none.
    if (g_gradients.SpanLength <= 0) SetSpanLength(SpanLengthChoice[kSpanLengthChoices - 1]);
}

// One texel coordinate's run brought inside 0 .. limit - 1 at both ends, so every pixel between
// reads inside the texture; a run already inside is left as it is.
void KeepRunInside(int64_t& start, int64_t& step, int32_t pixels, int64_t limit) {
    // A run is linear, so two ends inside mean that everything between is inside. Starting at
    // texel -2 with step 1 over 5 pixels, the end is 2; the start becomes 0 and the step 2 / 4 =
    // 0.5.
    const int64_t end = start + int64_t(pixels - 1) * step;
    if (start >= 0 && start < limit && end >= 0 && end < limit) return;
    start = std::clamp<int64_t>(start, 0, limit - 1);
    const int64_t last = std::clamp<int64_t>(end, 0, limit - 1);
    step = pixels > 1 ? (last - start) / (pixels - 1) : 0;
}

// The pixels of one affine run: whole groups of eight, then the remainder entered at pixel 8 - r of
// the same body. Texel addresses step by the integer parts and the carries of the 16.16 fractions.
template <bool kTrans>
void RunPixels(uint8_t* d, int32_t count, const uint8_t* texels, int32_t width, uint32_t u, uint32_t v,
               int32_t du, int32_t dv) {
    ptrdiff_t at = ptrdiff_t(v >> 16) * width + ptrdiff_t(u >> 16);
    // The fractions sit in the top 16 bits, so a carry shows as unsigned wrap-around.
    uint32_t uf = u << 16;
    uint32_t vf = v << 16;
    const uint32_t duf = uint32_t(du) << 16;
    const uint32_t dvf = uint32_t(dv) << 16;
    // The shift rounds down, so the fraction is never negative and the carry is always +1: a step
    // of -0.25 is taken as -1 plus 0.75.
    const ptrdiff_t s0 = ptrdiff_t(dv >> 16) * width + ptrdiff_t(du >> 16);
    const ptrdiff_t s1 = s0 + width;
    const auto pixel = [&] {
        const uint8_t c = texels[at];
        // In a transparent surface texel 0 leaves the bitmap's pixel as it is.
        if (!kTrans || c != 0) *d = c;
        ++d;
        const uint32_t nu = uf + duf;
        const ptrdiff_t cu = nu < uf ? 1 : 0;
        uf = nu;
        const uint32_t nv = vf + dvf;
        const bool cv = nv < vf;
        vf = nv;
        at += (cv ? s1 : s0) + cu;
    };
    for (int32_t g = count >> 3; g > 0; --g) {
        pixel();
        pixel();
        pixel();
        pixel();
        pixel();
        pixel();
        pixel();
        pixel();
    }
    // For 11 pixels, one group of eight is drawn above and the remainder 3 enters at case 5, which
    // runs 5, 6 and 7. No remainder gives 8 and falls to default.
    switch (8 - (count & 7)) {
        case 1: pixel(); [[fallthrough]];
        case 2: pixel(); [[fallthrough]];
        case 3: pixel(); [[fallthrough]];
        case 4: pixel(); [[fallthrough]];
        case 5: pixel(); [[fallthrough]];
        case 6: pixel(); [[fallthrough]];
        case 7: pixel(); break;
        default: break;
    }
}

// A run of `pixels` pixels from column x of the current row, its first texel at (u, v) in 16.16.
template <bool kTrans> void DrawRun(int32_t x, int32_t pixels, int64_t u, int64_t v, int64_t du, int64_t dv) {
    SpanState& s = g_span;
    ++g_counters.runs;
    if (pixels <= 0 || s.textureWidth <= 0 || s.textureHeight <= 0) return;
    // Done for the whole run before it is cut to the bitmap, so a run partly off screen shows the
    // same texels as it would uncut.
    KeepRunInside(u, du, pixels, int64_t(s.textureWidth) * kFixed);
    KeepRunInside(v, dv, pixels, int64_t(s.textureHeight) * kFixed);
    // The columns left of the bitmap are not drawn, but their texel steps are added to the start
    // below.
    const int32_t first = std::max<int32_t>(0, -x);
    const int32_t end = int32_t(std::min<int64_t>(pixels, int64_t(s.bufferWidth) - x));
    if (first >= end) return;
    const int32_t count = end - first;
    g_counters.groups += uint64_t(count >> 3);
    if ((count & 7) != 0) ++g_counters.remainderEntries;
    RunPixels<kTrans>(RowPixels() + x + first, count, s.texels, s.textureWidth, uint32_t(u + first * du),
                      uint32_t(v + first * dv), int32_t(du), int32_t(dv));
}

struct Exact {
    float u, v;
};
// Undoes the division by z to get the true texel at one point; this is the costly step that affine
// runs save.
Exact ExactAt(float oneOverZ, float uOverZ, float vOverZ) {
    const float z = 1.0f / oneOverZ;
    return {uOverZ * z, vOverZ * z};
}

float ReciprocalOf(int32_t w) {
    return w <= kSpanReciprocals ? SpanReciprocal[w] : 65536.0f / float(w);
}

// One run from the left edge's exact texel to the right edge's.
template <bool kTrans> void ScanlineRun() {
    const RasterEdge& l = *g_span.left;
    const RasterEdge& r = *g_span.right;
    const int32_t w = int32_t(r.X - l.X);
    const Exact a = ExactAt(l.OneOverZ, l.UOverZ, l.VOverZ);
    const Exact b = ExactAt(r.OneOverZ, r.UOverZ, r.VOverZ);
    const float recip = ReciprocalOf(w);
    const RasterGradients& g = *g_span.gradients;
    // The step is the difference over the full width, so the right edge's texel belongs to the
    // column just past the last pixel. The modifiers turn the cut to whole texels into rounding.
    DrawRun<kTrans>(int32_t(l.X), w, RoundToInt(a.u * 65536.0f) + g.dUdXModifier,
                    RoundToInt(a.v * 65536.0f) + g.dVdXModifier, RoundToInt((b.u - a.u) * recip),
                    RoundToInt((b.v - a.v) * recip));
}

template <bool kTrans> void ScanlineSpan() {
    if (g_span.right->X - g_span.left->X > 0 && RowVisible()) ScanlineRun<kTrans>();
    ++g_span.row;
}

template <bool kTrans> void SubdividedSpan() {
    SpanState& s = g_span;
    const RasterEdge& l = *s.left;
    const RasterEdge& r = *s.right;
    const int32_t w = int32_t(r.X - l.X);
    // The row is advanced even when nothing is drawn; otherwise it would fall behind the edges.
    if (w <= 0 || !RowVisible()) {
        ++s.row;
        return;
    }
    if (w <= s.N) {
        ScanlineRun<kTrans>();
        ++s.row;
        return;
    }
    // A width of 70 with N = 16 makes 4 runs and a remainder of 6.
    const int32_t runs = s.NotPowerOfTwo != 0 ? w / s.N : w >> s.Log2N;
    const int32_t rem = w - runs * s.N;
    const RasterGradients& g = *s.gradients;
    float oneOverZ = l.OneOverZ, uOverZ = l.UOverZ, vOverZ = l.VOverZ;
    int32_t x = int32_t(l.X);
    int32_t i = 0;
    if (x < 0) {
        // Runs wholly left of the bitmap draw nothing.
        const int32_t hidden = std::min(runs, -x / s.N);
        if (hidden <= kSteppedHidden) {
            for (; i < hidden; ++i) {
                oneOverZ += g.dOneOverZdXN;
                uOverZ += g.dUOverZdXN;
                vOverZ += g.dVOverZdXN;
            }
        } else {
            const float k = float(hidden);
            oneOverZ += k * g.dOneOverZdXN;
            uOverZ += k * g.dUOverZdXN;
            vOverZ += k * g.dVOverZdXN;
            i = hidden;
        }
        x += hidden * s.N;
    }
    Exact start = ExactAt(oneOverZ, uOverZ, vOverZ);
    for (; i < runs; ++i) {
        if (x >= s.bufferWidth) {
            // So do those wholly right of it.
            ++s.row;
            return;
        }
        oneOverZ += g.dOneOverZdXN;
        uOverZ += g.dUOverZdXN;
        vOverZ += g.dVOverZdXN;
        const Exact end = ExactAt(oneOverZ, uOverZ, vOverZ);
        DrawRun<kTrans>(x, s.N, RoundToInt(start.u * 65536.0f) + g.dUdXModifier,
                        RoundToInt(start.v * 65536.0f) + g.dVdXModifier,
                        RoundToInt((end.u - start.u) * s.InvN), RoundToInt((end.v - start.v) * s.InvN));
        x += s.N;
        // Each run starts at the exact texel where the last one ended, so no seam shows between
        // them.
        start = end;
    }
    if (rem > 0) {
        // The remainder ends on the right edge's own values, not on the summed gradients, so
        // rounding gathered over the runs does not reach the edge.
        const Exact end = ExactAt(r.OneOverZ, r.UOverZ, r.VOverZ);
        const float recip = ReciprocalOf(rem);
        DrawRun<kTrans>(x, rem, RoundToInt(start.u * 65536.0f) + g.dUdXModifier,
                        RoundToInt(start.v * 65536.0f) + g.dVdXModifier,
                        RoundToInt((end.u - start.u) * recip), RoundToInt((end.v - start.v) * recip));
    }
    ++s.row;
}

// The x gradients along the scanline about to be drawn.
void ScanlineGradients() {
    // Must run before each DrawSubdividedSpan, whose runs step by the products made here. Taking
    // them from the two edges of this row makes the runs lead to the right edge. A width of 0
    // would divide by zero, and such a row draws nothing.
    const int32_t w = int32_t(g_right.X - g_left.X);
    if (w == 0) return;
    RasterGradients& g = g_gradients;
    const float width = float(w);
    const float n = float(g.SpanLength);
    g.dOneOverZdX = (g_right.OneOverZ - g_left.OneOverZ) / width;
    g.dUOverZdX = (g_right.UOverZ - g_left.UOverZ) / width;
    g.dVOverZdX = (g_right.VOverZ - g_left.VOverZ) / width;
    g.dOneOverZdXN = g.dOneOverZdX * n;
    g.dUOverZdXN = g.dUOverZdX * n;
    g.dVOverZdXN = g.dVOverZdX * n;
}

// The texture in force for this polygon; false when there has never been one.
bool TakeTexture(const uint8_t* texture) {
    // A null texture means the one used last, until InitRasteriser forgets it.
    if (texture != nullptr) g_texture = texture;
    return g_texture != nullptr;
}

void WalkTextured(Buffer* dst, RasterVertex* v, int n, bool transparent, void (*span)()) {
    SetFpuSinglePrecision();
    WalkPolygon(
        n, TopVertex(v, n), int32_t(dst->height),
        [v](RasterEdge& e, int t, int b) { SetupPerspectiveEdge(e, v, t, b); },
        [dst, transparent] { BeginTexturedSpans(dst, transparent); }, SkipPerspectiveRows,
        [span] {
            span();
            return true;
        },
        StepPerspectiveEdge);
    RestoreFpuPrecision();
}

// ---- 2D polygons ----

int64_t Fixed2D(float f) {
    return TruncToInt(f * 65536.0f);
}

void SetupEdge2D(RasterEdge& e, const RasterVertex2D* v, int top, int bottom) {
    SetupEdge(e, v[top].x, v[top].y, v[bottom].x, v[bottom].y);
    // The texel starts at the corner's own value, with no correction to the first row, and changes
    // evenly over the rows the edge covers. It is set before the height test, so a flat edge has
    // it too.
    e.U2D = v[top].u;
    e.V2D = v[top].v;
    if (e.Height <= 0) return;
    e.DU2D = (v[bottom].u - v[top].u) / float(e.Height);
    e.DV2D = (v[bottom].v - v[top].v) / float(e.Height);
}

void StepEdge2D(RasterEdge& e) {
    StepEdge(e);
    e.U2D += e.DU2D;
    e.V2D += e.DV2D;
}

void SkipEdge2D(RasterEdge& e, int32_t rows) {
    SkipEdge(e, rows);
    e.U2D += float(rows) * e.DU2D;
    e.V2D += float(rows) * e.DV2D;
}

void SkipRows2D(int32_t rows) {
    SkipEdge2D(g_left, rows);
    SkipEdge2D(g_right, rows);
}

template <bool kSilhouette> bool Span2D(const uint8_t* texels, uint8_t colour) {
    const RasterEdge& l = g_left;
    const RasterEdge& r = g_right;
    // Edges that have crossed end the whole polygon, while a row outside the bitmap below only
    // goes undrawn.
    if (l.X > r.X) return false;
    Buffer* b = ViewBitmap;
    // The right column is included here, unlike in the perspective spans, so edges on the same
    // column still draw one pixel.
    const int32_t count = int32_t(r.X - l.X + 1);
    if (l.Y < 0 || l.Y >= int32_t(b->height)) return true;
    int64_t u = Fixed2D(l.U2D);
    int64_t v = Fixed2D(l.V2D);
    int64_t du = Fixed2D(r.U2D - l.U2D) / count;
    int64_t dv = Fixed2D(r.V2D - l.V2D) / count;
    // Both coordinates share this limit: the image is taken to be as high as it is wide.
    constexpr int64_t kLimit = int64_t(kTexture2DWidth) * kFixed;
    KeepRunInside(u, du, count, kLimit);
    KeepRunInside(v, dv, count, kLimit);
    const int32_t first = int32_t(std::max<int64_t>(0, -l.X));
    const int32_t end = int32_t(std::min<int64_t>(count, int64_t(b->width) - l.X));
    if (first >= end) return true;
    uint8_t* d = b->pixels + ptrdiff_t(l.Y) * b->bytesPerLine + l.X + first;
    uint32_t uu = uint32_t(u + first * du);
    uint32_t vv = uint32_t(v + first * dv);
    for (int32_t k = first; k < end; ++k, ++d) {
        const uint8_t t = texels[(vv >> 16) * kTexture2DWidth + (uu >> 16)];
        // Texel 0 is a hole in both forms; the silhouette puts one colour wherever the image has a
        // pixel.
        if (t != 0) *d = kSilhouette ? colour : t;
        uu += uint32_t(du);
        vv += uint32_t(dv);
    }
    return true;
}

template <bool kSilhouette> void Polygon2D(RasterVertex2D* v, int n, const uint8_t* texels, uint8_t colour) {
    CheckVertexCount(n, kSilhouette ? "DrawSilhouettePolygon2D" : "DrawTexturedPolygon2D");
    // A corner beyond what 28.4 holds is held at its limit.
    const auto fixed = [](int32_t whole) {
        return int32_t(std::clamp<int64_t>(int64_t(whole) * 16, INT32_MIN, INT32_MAX));
    };
    // The caller's corners are changed from whole pixels to 28.4 in place, even when there is no
    // bitmap, so the same array cannot be passed twice without refilling it.
    for (int i = 0; i < n; ++i) {
        v[i].x = fixed(v[i].x);
        v[i].y = fixed(v[i].y);
    }
    if (ViewBitmap == nullptr) return;
    WalkPolygon(
        n, TopVertex(v, n), int32_t(ViewBitmap->height),
        [v](RasterEdge& e, int t, int b) { SetupEdge2D(e, v, t, b); }, [] {}, SkipRows2D,
        [texels, colour] { return Span2D<kSilhouette>(texels, colour); }, StepEdge2D);
}

} // namespace

void InitRasteriser() {
    for (int i = 1; i <= kSpanReciprocals; ++i) SpanReciprocal[i] = 65536.0f / float(i);
    // Halved from the stored values, not from the last world's, so every match has the same runs.
    for (int i = 0; i < kSpanLengthChoices; ++i)
        SpanLengthThreshold[i] = kSpanLengthThresholdStored[i] * 0.5f;
    // The last world's textures are gone with it.
    g_texture = nullptr;
    // With no length carried over, a first surface whose gradient is NaN gets the longest runs
    // from ChooseSpanLength.
    g_gradients.SpanLength = 0;
    g_span.N = 0;
}

void SetFpuSinglePrecision() {}
void RestoreFpuPrecision() {}

void FloorDivMod(int64_t numerator, int64_t denominator, int64_t* floor, int64_t* mod) {
    if (denominator <= 0) return;
    int64_t q = numerator / denominator;
    int64_t r = numerator % denominator;
    // C++ division cuts towards zero, but the edges need the floor and a remainder in 0 ..
    // denominator - 1: -7 / 4 gives -1 and -3, corrected to -2 and 1. A denominator of 0 or less
    // leaves both results unwritten.
    if (r < 0) {
        --q;
        r += denominator;
    }
    *floor = q;
    *mod = r;
}

void DrawFlatPolygon(Buffer* dst, RasterVertex* v, int n, uint32_t colour4) {
    CheckVertexCount(n, "DrawFlatPolygon");
    WalkPolygon(
        n, TopVertex(v, n), int32_t(dst->height),
        [v](RasterEdge& e, int t, int b) { SetupEdge(e, v[t].x, v[t].y, v[b].x, v[b].y); },
        [dst, colour4] { BeginFlatSpans(dst, colour4); }, SkipRows,
        [] {
            FlatSpanFiller();
            return true;
        },
        StepEdge);
}

void DrawTexturedPolygon(Buffer* dst, RasterVertex* v, int n, const uint8_t* texture) {
    CheckVertexCount(n, "DrawTexturedPolygon");
    if (!TakeTexture(texture)) return;
    // Fills the per-corner arrays that SetupPerspectiveEdge reads, so it must come before the
    // walk.
    PrepareTextured(v, n);
    WalkTextured(dst, v, n, false, DrawScanlineSpan);
}

void DrawTexturedSurface(Buffer* dst, RasterVertex* v, int n, const uint8_t* texture, const NodModel* model,
                         int surface) {
    CheckVertexCount(n, "DrawTexturedSurface");
    if (model != nullptr && (surface < 0 || surface >= model->SurfaceCount)) {
        char message[80];
        std::snprintf(message, sizeof message, "DrawTexturedSurface(): surface %d of %d", surface,
                      static_cast<int>(model->SurfaceCount));
        ABORT(kModule, message);
    }
    if (!TakeTexture(texture)) return;
    // Without a model the surface is drawn opaque.
    const bool transparent = model != nullptr && model->Surfaces[surface].Transparent != 0;
    PrepareTextured(v, n);
    // Needs the gradient that PrepareTextured has just worked out for this polygon.
    ChooseSpanLength();
    WalkTextured(dst, v, n, transparent, [] {
        ScanlineGradients();
        DrawSubdividedSpan();
    });
}

void FillFlatSpan() {
    SpanState& s = g_span;
    const int64_t a = s.left->X;
    const int64_t b = s.right->X;
    if (a != b && RowVisible()) {
        // Crossed edges are put in order and filled as well, where the perspective spans draw
        // nothing. The right end is exclusive, so neighbours sharing an edge do not overlap.
        const int64_t from = std::max<int64_t>(std::min(a, b), 0);
        const int64_t to = std::min<int64_t>(std::max(a, b), s.bufferWidth);
        if (from < to) std::memset(RowPixels() + from, int(s.colour4 & 0xFF), size_t(to - from));
    }
    ++s.row;
}

// One affine run from edge to edge, exact only at its ends; DrawSubdividedSpan corrects the
// perspective every N pixels in between.
void DrawScanlineSpan() {
    if (g_span.transparent)
        ScanlineSpan<true>();
    else
        ScanlineSpan<false>();
}

void DrawSubdividedSpan() {
    if (g_span.transparent)
        SubdividedSpan<true>();
    else
        SubdividedSpan<false>();
}

const SpanState& CurrentSpan() {
    return g_span;
}

const RasterGradients& CurrentGradients() {
    return g_gradients;
}

// Returned by reference so that a caller can reset the counts as well as read them.
SpanCounters& SpanCount() {
    return g_counters;
}

void DrawTexturedPolygon2D(RasterVertex2D* v, int n, const uint8_t* texels) {
    Polygon2D<false>(v, n, texels, 0);
}

void DrawSilhouettePolygon2D(RasterVertex2D* v, int n, const uint8_t* texels, uint8_t colour) {
    Polygon2D<true>(v, n, texels, colour);
}

void RemapRectangle(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* table) {
    Buffer* b = ViewBitmap;
    if (width < 1 || height < 1 || b == nullptr) return;
    const int64_t x0 = std::max<int64_t>(x, 0);
    // The sums are made in 64 bits, so a rectangle near the integer limits is cut properly instead
    // of wrapping round.
    const int64_t x1 = std::min<int64_t>(int64_t(x) + width, b->width);
    const int64_t y0 = std::max<int64_t>(y, 0);
    const int64_t y1 = std::min<int64_t>(int64_t(y) + height, b->height);
    if (x0 >= x1 || y0 >= y1) return;
    for (int64_t row = y0; row < y1; ++row) {
        uint8_t* p = b->pixels + row * b->bytesPerLine + x0;
        // Each pixel is its own index into the table, which therefore needs an entry for every
        // palette index present. Overlapping calls remap the shared pixels again.
        for (int64_t k = x0; k < x1; ++k, ++p) *p = table[*p];
    }
}
