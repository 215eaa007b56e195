/*
 * Draws the white-line markings as flat polygons lying on the ground. Loading turns the pitch
 * geometry into world-space quads, hexagons and rings, and fetches the line patterns. To draw, a
 * polygon is projected and clipped, reduced to one span per screen row in MarkingRowTable, and
 * filled at once from a pattern row picked by depth. PitchGeometry must be filled in before
 * loading, and DrawPitchSurface must have run in the same frame, since it supplies the depths and
 * the grass pixels that the fill reads.
 */
#include "mq/view/pitchlines.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "mq/sim/matchstate.h"
#include "mq/view/pcmisc.h"
#include "mq/view/transform.h"
#include "platform/debug.h"
#include "platform/memory.h"
#include "platform/pakfile.h"

// Shared by two writers: the grass pass sets depth, RasterizeMarkingRows sets left and right. A
// polygon overwrites the spans of the one before it, so they have to be painted before the next is
// rasterised.
std::array<MarkingRow, 1024> MarkingRowTable{};
std::array<std::array<NodPoint, 4>, kPitchLineQuads> PitchLineQuads{};
std::array<std::array<NodPoint, 4>, kCornerArcQuads> CornerArcQuads{};
std::array<std::array<NodPoint, 6>, kSpots> SpotHexagons{};
std::array<NodPoint, kCirclePoints> CentreCircleOuter{}, CentreCircleInner{};
std::array<NodPoint, kArcPoints> PenaltyArcOuter{}, PenaltyArcInner{};
std::array<NodPoint, kArcPoints> PenaltyArcOuterBottom{}, PenaltyArcInnerBottom{};
std::array<NodPoint, 4> CentreCircleBounds{}, PenaltyArcBoundsTop{}, PenaltyArcBoundsBottom{};
uint8_t* LineGraphics = nullptr;

namespace {

uint8_t* g_lineBlock = nullptr;
// The pattern rows in use when DrawMarkingRows last finished, kept for LastMarkingPatternRows.
int32_t g_lastA = 15, g_lastB = 15;
// Room for a polygon's own points plus those that clipping adds.
constexpr int32_t kMaxMarkingPoints = 126;

NodPoint P(double x, double y) {
    return {float(x), float(y), 0.0f};
}

std::array<NodPoint, 4> Rect(double x0, double y0, double x1, double y1) {
    return {P(x0, y0), P(x1, y0), P(x1, y1), P(x0, y1)};
}

template <size_t N>
std::array<NodPoint, 4> Bounds(const std::array<NodPoint, N>& points, double x, double y) {
    // Starting from (x, y) makes the box take in that point as well as the list: the centre for
    // the circle, a point 10 units past the box line for the arcs.
    double x0 = x, y0 = y, x1 = x, y1 = y;
    for (const NodPoint& p : points) {
        x0 = std::min(x0, std::trunc(double(p.x)));
        y0 = std::min(y0, std::trunc(double(p.y)));
        x1 = std::max(x1, std::trunc(double(p.x)));
        y1 = std::max(y1, std::trunc(double(p.y)));
    }
    return Rect(x0, y0, x1, y1);
}

void BuildCentreCircle() {
    const PitchGeometryRecord& g = PitchGeometry;
    for (int i = 0; i < kCirclePoints; ++i) {
        // One step is 1/38 of a turn, about 9.5 degrees. DrawBand joins the last point back to the
        // first, so the end point is not stored twice.
        const double a = i * (6.283185307 * 0.026315789);
        // The band lies inside the ten-yard radius and is 4 units thick, like the straight lines:
        // a Yard of 16 gives 160 and 156.
        const double r0 = 10.0 * g.Yard, r1 = r0 - 4;
        CentreCircleOuter[size_t(i)] = P(g.CentreX + r0 * std::cos(a), g.HalfwayY + r0 * std::sin(a));
        CentreCircleInner[size_t(i)] = P(g.CentreX + r1 * std::cos(a), g.HalfwayY + r1 * std::sin(a));
    }
    CentreCircleBounds = Bounds(CentreCircleOuter, g.CentreX, g.HalfwayY);
}

void BuildPenaltyArcs() {
    const PitchGeometryRecord& g = PitchGeometry;
    // The arc runs from a0 to pi - a0, symmetric about the pitch's long axis. The argument of acos
    // must stay within -1 .. 1, or the points become NaN.
    const double a0 = std::acos(1.02 * (g.BoxTopY - g.SpotTopY) / 160.0);
    // The sweep is cut into 19 equal steps. The bottom arc uses the same angles with the sine
    // subtracted, which mirrors it to face the other way.
    const double step = (3.141592654 - 2 * a0) * 0.052631578947368425;
    for (int i = 0; i < kArcPoints; ++i) {
        const double a = a0 + i * step, c = std::cos(a), s = std::sin(a);
        PenaltyArcOuter[size_t(i)] = P(g.CentreX + 160 * c, g.SpotTopY + 160 * s);
        PenaltyArcInner[size_t(i)] = P(g.CentreX + 156 * c, g.SpotTopY + 156 * s);
        PenaltyArcOuterBottom[size_t(i)] = P(g.CentreX + 160 * c, g.SpotBottomY - 160 * s);
        PenaltyArcInnerBottom[size_t(i)] = P(g.CentreX + 156 * c, g.SpotBottomY - 156 * s);
    }
    PenaltyArcBoundsTop = Bounds(PenaltyArcOuter, g.CentreX, g.BoxTopY + 10);
    PenaltyArcBoundsBottom = Bounds(PenaltyArcOuterBottom, g.CentreX, g.BoxBottomY - 10);
}

struct ScreenPoint {
    int32_t x, y; // 28.4: x from the view centre, y from the view top
};

// Transformed and clipped against planes 0 .. 4, then projected; the count, 0 when nothing is left.
int32_t ProjectMarking(const NodPoint* points, int32_t n, ScreenPoint* out) {
    ClipVertex list[kMaxMarkingPoints];
    for (int32_t i = 0; i < n; ++i) {
        NodPoint c;
        CameraPoint(&c, &points[i]);
        list[i] = {c.x, c.y, c.z, 0, 0};
    }
    const int32_t m = ClipVertexList(list, n, kMaxMarkingPoints, 0, 4);
    // The same three-quarter focal as the grass, so that markings and ground line up.
    const double f = (3 * ViewWidth) / 4, h = ViewHeight;
    for (int32_t i = 0; i < m; ++i) {
        const double z = std::max(double(list[i].Z), double(kNearPlane));
        // 10.672 is 16 x 0.667, the grass's scale in sixteenths of a pixel, and the 8 taken off is
        // half a pixel. With a width of 640 and X / Z = 0.5: 10.672 * 480 * 0.5 = 2561.28, floored
        // to 2561, less 8 is 2553, which Round28_4 turns into pixel 160.
        out[i] = {int32_t(std::floor(10.672 * f * list[i].X / z)) - 8,
                  int32_t(8 * h * list[i].Y / z + 16 * std::floor(h / 2) - 8)};
    }
    return m;
}

int32_t Round28_4(int64_t v) {
    // Nearest pixel, halves going up. Integer division cuts toward zero, so values below -8 need
    // their own branch to round downwards: 24 gives 2, -24 gives -1 and -25 gives -2.
    return int32_t(v >= -8 ? (v + 8) / 16 : -((-v - 8 + 15) / 16));
}

// Row spans of a projected polygon into MarkingRowTable; false when it covers no row.
bool RasterizeMarkingRows(const ScreenPoint* p, int32_t n, int32_t* first, int32_t* last) {
    int32_t minX = INT32_MAX, maxX = INT32_MIN, minY = 159984, maxY = -159984;
    for (int32_t i = 0; i < n; ++i) {
        minX = std::min(minX, p[i].x), maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y), maxY = std::max(maxY, p[i].y);
    }
    const int32_t rows = int32_t(std::size(MarkingRowTable));
    // Under a pixel and a half tall, a polygon might straddle no row or flicker between two. It
    // becomes a single row at its middle, as wide as the whole polygon: 1600 to 1610 gives 3226 /
    // 32, row 100.
    if (maxY - minY < 24) {
        const int32_t row = int32_t(std::floor((double(maxY) + minY + 16) / 32));
        if (row < 0 || row >= rows) return false;
        MarkingRowTable[size_t(row)].left = Round28_4(minX);
        MarkingRowTable[size_t(row)].right = Round28_4(maxX);
        *first = *last = row;
        return true;
    }
    // Rows are cut to the table here; the cut to the view's height follows in DrawMarkingRows.
    const int32_t top = std::max(int32_t(std::ceil(minY / 16.0)), 0);
    const int32_t bottom = std::min(int32_t(std::ceil(maxY / 16.0)) - 1, rows - 1);
    if (bottom < top) return false;
    for (int32_t row = top; row <= bottom; ++row) {
        const double y = 16.0 * row;
        double xl = 1e30, xr = -1e30;
        for (int32_t i = 0; i < n; ++i) {
            const ScreenPoint &a = p[i], &b = p[i + 1 < n ? i + 1 : 0];
            // A level edge has no single crossing and would divide by zero below, so both its ends
            // count when it lies exactly on the row.
            if (a.y == b.y) {
                if (a.y == y)
                    xl = std::min({xl, double(a.x), double(b.x)}),
                    xr = std::max({xr, double(a.x), double(b.x)});
                continue;
            }
            if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y)) continue;
            const double x = a.x + (y - a.y) * (b.x - a.x) / double(b.y - a.y);
            xl = std::min(xl, x);
            xr = std::max(xr, x);
        }
        MarkingRow& r = MarkingRowTable[size_t(row)];
        if (xl > xr) {
            // Between the corners of a sliver: the previous row's span carries on.
            const MarkingRow& prev = MarkingRowTable[size_t(std::max(row - 1, top))];
            r.left = row > top ? prev.left : Round28_4(minX);
            r.right = row > top ? prev.right : Round28_4(maxX);
        } else {
            // Floor and ceil widen the span outwards before rounding, so a thin line does not lose
            // its edge pixels.
            r.left = Round28_4(int64_t(std::floor(xl)));
            r.right = Round28_4(int64_t(std::ceil(xr)));
        }
        if (row > top) {
            MarkingRow& prev = MarkingRowTable[size_t(row - 1)];
            // Shallow lines can leave a sideways gap between neighbouring rows. Both spans are
            // stretched to its middle: after 10 .. 14, a row of 20 .. 24 gives mid = 17, so they
            // become 10 .. 17 and 17 .. 24. Because this changes the previous row, painting has to
            // wait until the rows are complete.
            if (r.left > prev.right + 1) {
                const int32_t mid = (r.left + prev.right) / 2;
                prev.right = mid;
                r.left = mid;
            } else if (r.right < prev.left - 1) {
                const int32_t mid = (r.right + prev.left) / 2;
                prev.left = mid;
                r.right = mid;
            }
        }
    }
    *first = top;
    *last = bottom;
    return true;
}

// A cheap test with four points that spares projecting a whole ring of quads when its box is
// clipped away.
bool BoundsVisible(const std::array<NodPoint, 4>& bounds) {
    ScreenPoint scratch[kMaxMarkingPoints];
    return ProjectMarking(bounds.data(), 4, scratch) >= 3;
}

// A band as its quads, outer i, outer i + 1, inner i + 1, inner i.
template <size_t N>
void DrawBand(const std::array<NodPoint, N>& outer, const std::array<NodPoint, N>& inner, bool closed) {
    // An open band has one segment fewer than points; a closed one wraps from the last point to
    // the first.
    const size_t segments = closed ? N : N - 1;
    for (size_t i = 0; i < segments; ++i) {
        const size_t j = (i + 1) % N;
        const NodPoint quad[4] = {outer[i], outer[j], inner[j], inner[i]};
        DrawMarkingPolygon(quad, 4);
    }
}

} // namespace

void BuildPitchLineGeometry() {
    const PitchGeometryRecord& g = PitchGeometry;
    const double L = g.TouchLineLeftX, R = g.TouchLineRightX, T = g.GoalLineTopY, B = g.GoalLineBottomY;
    const double H = g.HalfwayY, bl = g.BoxLeftX, br = g.BoxRightX, bt = g.BoxTopY, bb = g.BoxBottomY;
    const double al = g.GoalAreaLeftX, ar = g.GoalAreaRightX, at = g.GoalAreaTopY, ab = g.GoalAreaBottomY;
    // Lines are 4 units thick. The outer lines lie inside the pitch's edges, while the halfway
    // line is centred, 2 units to either side.
    PitchLineQuads = {{
        Rect(L, T, R, T + 4),
        Rect(R - 4, T, R, B),
        Rect(L, B - 4, R, B),
        Rect(L, T, L + 4, B),
        Rect(L, H - 2, R, H + 2),
        Rect(bl, T, bl + 4, bt),
        Rect(bl, bt - 4, br, bt),
        Rect(br - 4, T, br, bt),
        Rect(al, T, al + 4, at),
        Rect(al, at - 4, ar, at),
        Rect(ar - 4, T, ar, at),
        Rect(bl, bb, bl + 4, B),
        Rect(bl, bb, br, bb + 4),
        Rect(br - 4, bb, br, B),
        Rect(al, ab, al + 4, B),
        Rect(al, ab, ar, ab + 4),
        Rect(ar - 4, ab, ar, B),
    }};
    // Quarter rings of radius 24 .. 28 round each corner, into the pitch, in three pieces.
    const struct {
        // The signs sx and sy point from the corner into the pitch, so one set of angles serves
        // the four corners.
        double x, y, sx, sy;
    } corners[4] = {{L, T, 1, 1}, {R, T, -1, 1}, {L, B, 1, -1}, {R, B, -1, -1}};
    const double s30 = 0.5, c30 = std::sqrt(3.0) / 2;
    // Angles of 0, 30, 60 and 90 degrees, with sine for x and cosine for y. At the top left
    // corner, radius 28 and k = 1 give L + 14 and T + 24.25.
    const double sins[4] = {0, s30, c30, 1}, coss[4] = {1, c30, s30, 0};
    for (int c = 0; c < 4; ++c) {
        const auto at2 = [&](double r, int k) {
            return P(corners[c].x + corners[c].sx * r * sins[k], corners[c].y + corners[c].sy * r * coss[k]);
        };
        for (int q = 0; q < 3; ++q)
            CornerArcQuads[size_t(3 * c + q)] = {at2(28, q), at2(24, q), at2(24, q + 1), at2(28, q + 1)};
    }
    const double spots[3] = {double(g.HalfwayY), double(g.SpotTopY), double(g.SpotBottomY)};
    // A regular hexagon of radius 6; 5.196 is 6 times the cosine of 30 degrees.
    static constexpr double kHex[6][2] = {{0, -6}, {5.196, -3}, {5.196, 3},
                                          {0, 6},  {-5.196, 3}, {-5.196, -3}};
    for (int s = 0; s < kSpots; ++s)
        for (int k = 0; k < 6; ++k)
            SpotHexagons[size_t(s)][size_t(k)] = P(g.CentreX + kHex[k][0], spots[s] + kHex[k][1]);
}

void LoadPitchLineGraphics() {
    BuildPitchLineGeometry();
    if (g_lineBlock != nullptr) FreePitchLineGraphics();
    // LineGraphics keeps a raw address inside the block, so it must not move. The block has to
    // cover the image, up to 255 bytes of alignment and the four bytes written at offset 4096.
    AllocMem(&g_lineBlock, kLineGraphicsBlock, MemType::ManualNoMove);
    const uintptr_t base = reinterpret_cast<uintptr_t>(g_lineBlock);
    LineGraphics = g_lineBlock + (((base + 255) & ~uintptr_t(255)) - base);
    const char* path = "worldgfx\\line.gfx";
    uint8_t* image = nullptr;
    const uint32_t size = LoadPakFile(path, &image, MemType::ManualFree);
    if (size != kLineGraphicsBytes) {
        FreeMem(&image);
        FatalError("Error: LoadPitchLineGraphics(): '%s' holds %u bytes, not %u\n", path,
                   static_cast<unsigned>(size), static_cast<unsigned>(kLineGraphicsBytes));
    }
    std::memcpy(LineGraphics, image, kLineGraphicsBytes);
    std::memcpy(LineGraphics + 4096, LineGraphics + 3968, 4);
    FreeMem(&image);
    BuildCentreCircle();
    BuildPenaltyArcs();
}

void FreePitchLineGraphics() {
    // Freed through the address as allocated, not the aligned one. The null LineGraphics then
    // makes DrawMarkingRows return early.
    if (g_lineBlock != nullptr) FreeMem(&g_lineBlock);
    LineGraphics = nullptr;
}

void DrawMarkingPolygon(const NodPoint* points, int32_t n) {
    ScreenPoint p[kMaxMarkingPoints];
    const int32_t m = ProjectMarking(points, n, p);
    // Fewer than three points enclose no area, which covers polygons clipped away entirely.
    if (m < 3) return;
    int32_t first = 0, last = 0;
    if (RasterizeMarkingRows(p, m, &first, &last)) DrawMarkingRows(first, last);
}

void DrawMarkingRows(int32_t first, int32_t last) {
    // The thresholds run from 100 to 640 in steps of 20. Passing them lowers a and b in turn, from
    // 15 to 1 at the nearest.
    static constexpr int32_t kThresholdCount = 28;
    if (LineGraphics == nullptr || ViewBitmap == nullptr) return;
    Buffer* dst = ViewBitmap;
    first = std::max(first, 0);
    last = std::min(last, ViewHeight - 1);
    const int32_t centre = int32_t(dst->width / 2);
    int32_t a = 15, b = 15, cursor = 0;
    for (int32_t row = first; row <= last; ++row) {
        const MarkingRow& r = MarkingRowTable[size_t(row)];
        // The cursor moves forward only, which relies on depth values growing down the screen. A
        // depth of 150 passes 100, 120 and 140, leaving a = 13 and b = 14. This runs before the
        // empty-span test, so skipped rows still advance it.
        while (cursor < kThresholdCount && r.depth > 100 + 20 * cursor) {
            ++cursor;
            if (a == b)
                --a;
            else
                --b;
        }
        if (r.right < r.left) continue;
        const int32_t x0 = std::max(centre + r.left, 0),
                      x1 = std::min(centre + r.right, int32_t(dst->width) - 1);
        if (x1 < x0) continue;
        const size_t offset = size_t(row + kGuardBand) * dst->bytesPerLine + size_t(x0);
        uint8_t* out = dst->pixels + offset;
        // Mixes the pixel already on screen with its offset; the low bit picks pattern a or b and
        // whether the walk starts at v or at 0. This varies the texture from row to row and blends
        // neighbouring pattern rows. It reads the picture before painting over it.
        const uint32_t v = out[0] ^ (offset & 0xff) ^ ((offset >> 8) & 0xff);
        const uint8_t* pattern = LineGraphics + 256 * ((v & 1) != 0 ? a : b);
        uint32_t pos = (v & 1) != 0 ? v : 0;
        int32_t count = x1 - x0 + 1;
        for (; count >= 4; count -= 4, out += 4, pos += 4)
            for (int k = 0; k < 4; ++k) out[k] = pattern[(pos + uint32_t(k)) & 255];
        // The last one to three pixels take their bytes in their own order: with pos at 8, a tail
        // of three gets pattern bytes 10, 11 and 9.
        if (count > 0) {
            const uint8_t b1 = pattern[(pos + 1) & 255], b2 = pattern[(pos + 2) & 255],
                          b3 = pattern[(pos + 3) & 255];
            if (count == 1) {
                out[0] = b3;
            } else if (count == 2) {
                out[0] = b2, out[1] = b3;
            } else {
                out[0] = b2, out[1] = b3, out[2] = b1;
            }
        }
    }
    g_lastA = a;
    g_lastB = b;
}

// Describes the last polygon that was filled, not the frame as a whole; a call that returned early
// leaves the values alone.
void LastMarkingPatternRows(int32_t* a, int32_t* b) {
    *a = g_lastA;
    *b = g_lastB;
}

void DrawPitchLines() {
    for (const auto& q : PitchLineQuads) DrawMarkingPolygon(q.data(), 4);
    for (const auto& s : SpotHexagons) DrawMarkingPolygon(s.data(), 6);
}

void DrawPitchArcs() {
    // The corner quads are few and small, so they skip the bounds test that guards the larger
    // rings.
    for (const auto& q : CornerArcQuads) DrawMarkingPolygon(q.data(), 4);
    if (BoundsVisible(CentreCircleBounds)) DrawBand(CentreCircleOuter, CentreCircleInner, true);
    if (BoundsVisible(PenaltyArcBoundsTop)) DrawBand(PenaltyArcOuter, PenaltyArcInner, false);
    if (BoundsVisible(PenaltyArcBoundsBottom)) DrawBand(PenaltyArcOuterBottom, PenaltyArcInnerBottom, false);
}
