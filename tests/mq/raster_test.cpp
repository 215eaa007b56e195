// The rasteriser: the edge stepper's fill rule, the polygon kinds, the run length, the span fillers,
// the 2D polygons and the remap, all inside the bitmap whatever the polygon.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "mq/view/nodmodel.h"
#include "mq/view/raster.h"
#include "mq/viewtest.h"
#include "support/fatal.h"

namespace {

// Gives neighbouring texels different values, so a pixel shows which column and row it was read
// from: column 3 of row 2 is 1 + 3 + 32 = 36. The leading 1 keeps texel (0, 0) apart from a blank
// pixel. In a 16 by 16 texture the last texel, (15, 15), comes to 256 and wraps to 0.
uint8_t ColumnRow(int x, int y) {
    return uint8_t(1 + x + 16 * y);
}
// For tests that ask only whether a pixel was drawn: the value is 1 whichever texel is read.
uint8_t Ones(int, int) {
    return 1;
}
// Zeros on diagonal stripes, three columns apart in a row. In a 16-column texture the other texels
// are 10 to 25, so they can't be taken for a hole or for the background of 200.
uint8_t Holes(int x, int y) {
    return (x + y) % 3 == 0 ? 0 : uint8_t(10 + x);
}

// FlatSpanFiller is a global function pointer that a test may replace, so TearDown puts the
// standard filler back. Otherwise a later test in the same process would draw with the
// replacement.
class RasterTest : public ::testing::Test {
protected:
    void SetUp() override { InitRasteriser(); }
    void TearDown() override { FlatSpanFiller = FillFlatSpan; }
};

// Every pixel the flat filler is asked for, counted.
void CountingFiller() {
    const SpanState& s = CurrentSpan();
    // The two edges may stand in either order, so the span is taken from the smaller X to the
    // larger. The larger is excluded, and the loop clips both ends to the bitmap.
    const int32_t a = std::min(s.left->X, s.right->X), b = std::max(s.left->X, s.right->X);
    if (s.row >= 0 && s.row < s.bufferHeight)
        for (int32_t x = std::max(a, 0); x < std::min(b, s.bufferWidth); ++x)
            ++s.pixels[size_t(s.row) * size_t(s.bytesPerLine) + size_t(x)];
    // Moving to the next row is the filler's own work. It happens for a row outside the bitmap
    // too, or the rows after it would be counted in the wrong place. The cast is needed because
    // CurrentSpan() hands out a const view.
    const_cast<SpanState&>(s).row += 1;
}

// Repeats the colour in all four bytes of the fill word, so 3 becomes 0x03030303. The corners are
// taken by value, which allows a braced list and leaves the caller's vector as it was.
void Flat(Buffer* b, std::vector<RasterVertex> v, uint8_t colour = 1) {
    DrawFlatPolygon(b, v.data(), int(v.size()), colour * 0x01010101u);
}

TEST(FixedPoint, FloorDivisionCeilingAndProduct) {
    struct Case {
        int64_t n, d, floor, mod;
    };
    // The quotient rounds down and the remainder stays non-negative: -7 / 2 gives -4 and 1, as -4
    // * 2 + 1 = -7. The built-in operators round towards zero and would give -3 and -1.
    for (const Case& c : {Case{7, 2, 3, 1}, Case{-7, 2, -4, 1}, Case{-8, 2, -4, 0}, Case{0, 5, 0, 0}}) {
        int64_t q = 99, r = 99;
        FloorDivMod(c.n, c.d, &q, &r);
        EXPECT_EQ(q, c.floor) << c.n << "/" << c.d;
        EXPECT_EQ(r, c.mod) << c.n << "/" << c.d;
    }
    // Two different marker values, so an output that is written, or the two being swapped, would
    // show. A zero or negative divisor has to leave both untouched.
    int64_t q = 99, r = 98;
    FloorDivMod(5, 0, &q, &r);
    FloorDivMod(5, -3, &q, &r);
    EXPECT_EQ(q, 99);
    EXPECT_EQ(r, 98);
    // 28.4 numbers count sixteenths: 32 is exactly 2, 33 is just over 2 and goes up to 3, and -17
    // is -1.0625 and goes up to -1.
    EXPECT_EQ(Ceil28_4(32), 2);
    EXPECT_EQ(Ceil28_4(33), 3);
    EXPECT_EQ(Ceil28_4(-17), -1);
    // -3 * 8 is -24, and -24 / 16 is -1.5, which rounds down to -2 and not towards zero.
    EXPECT_EQ(Mul28_4(-3, 8), -2);
    EXPECT_FLOAT_EQ(Fixed28_4ToFloat(24), 1.5f);
}

TEST_F(RasterTest, TwoPolygonsSharingAnEdgeWriteEachPixelOnceWithinTheFillRule) {
    CanaryBitmap bitmap(64, 64);
    // The standard filler would hide a pixel drawn twice. This one adds 1 per visit, so along the
    // shared diagonal a gap reads 0 and an overlap reads 2.
    FlatSpanFiller = CountingFiller;
    // A square split along its diagonal, corners off the pixel grid.
    const double x0 = 3.3, y0 = 4.6, x1 = 40.7, y1 = 50.2;
    // Both triangles run along the diagonal from (x0, y0) to (x1, y1), one having it as its left
    // edge and the other as its right edge.
    Flat(bitmap.buffer(), {Vertex(x0, y0), Vertex(x1, y0), Vertex(x1, y1)});
    Flat(bitmap.buffer(), {Vertex(x0, y0), Vertex(x1, y1), Vertex(x0, y1)});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // A pixel belongs to the square from the ceiling of the near side up to, but not
            // including, the ceiling of the far side: columns 4 to 40 and rows 5 to 50 here.
            const bool inside =
                y >= std::ceil(y0) && y < std::ceil(y1) && x >= std::ceil(x0) && x < std::ceil(x1);
            ASSERT_EQ(bitmap.at(x, y), inside ? 1 : 0) << x << "," << y;
        }
    EXPECT_TRUE(bitmap.BorderIntact());
}

TEST_F(RasterTest, FlatTopsBoundariesAndWindings) {
    CanaryBitmap a(32, 32), b(32, 32);
    // A flat top found from either of its two top corners, and either winding, fills the same.
    Flat(a.buffer(), {Vertex(4, 2), Vertex(20, 2), Vertex(12, 20)});
    // Swapping the first two corners changes the starting corner and the winding together.
    Flat(b.buffer(), {Vertex(20, 2), Vertex(4, 2), Vertex(12, 20)});
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(a.at(x, y), b.at(x, y)) << x << "," << y;
    // A corner on a pixel boundary starts the span at that pixel; the right edge's pixel is not drawn.
    EXPECT_EQ(a.at(4, 2), 1);
    EXPECT_EQ(a.at(3, 2), 0);
    EXPECT_EQ(a.at(19, 2), 1);
    EXPECT_EQ(a.at(20, 2), 0);
    EXPECT_EQ(a.at(12, 20), 0) << "the bottom row is not drawn";
    // The same corners textured: one winding only.
    const std::vector<uint8_t> tex = MakeTexture(16, 16, Ones);
    // The flat triangle covered these same pixels, so without clearing it would spoil the check
    // that the wrong winding draws nothing.
    a.Clear();
    std::vector<RasterVertex> cw = {Vertex(4, 2, 0, 0), Vertex(20, 2, 15, 0), Vertex(12, 20, 8, 15)};
    // The refused winding is drawn first, while the bitmap is still blank. The accepted one then
    // shows that the same corners and texture do draw.
    std::vector<RasterVertex> ccw = {cw[1], cw[0], cw[2]};
    DrawTexturedPolygon(a.buffer(), ccw.data(), 3, tex.data());
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(a.at(x, y), 0);
    DrawTexturedPolygon(a.buffer(), cw.data(), 3, tex.data());
    EXPECT_EQ(a.at(12, 10), 1);
}

TEST_F(RasterTest, ThreeToTenVerticesAndNoTextureBeforeTheFirst) {
    CanaryBitmap bitmap(32, 32);
    // A ten-sided polygon, the largest allowed, of radius 12 round pixel (16, 16). The step of
    // 0.628 radians is about a tenth of a full turn.
    std::vector<RasterVertex> ten;
    for (int k = 0; k < 10; ++k)
        ten.push_back(Vertex(16 + 12 * std::cos(k * 0.628), 16 + 12 * std::sin(k * 0.628), float(k), 0));
    Flat(bitmap.buffer(), ten, 3);
    EXPECT_EQ(bitmap.at(16, 16), 3);
    bitmap.Clear();
    // Nothing has set a texture since the world was made: left out, not read through null.
    DrawTexturedPolygon(bitmap.buffer(), ten.data(), 10, nullptr);
    // These two calls must stay ahead of any textured draw in this test, because a null texture
    // means the last one used once there is one.
    DrawTexturedSurface(bitmap.buffer(), ten.data(), 10, nullptr, nullptr, 0);
    EXPECT_EQ(bitmap.at(16, 16), 0);
    // Afterwards a null texture keeps the last one.
    const std::vector<uint8_t> tex = MakeTexture(16, 16, Ones);
    std::vector<RasterVertex> tri = {Vertex(2, 2, 0, 0), Vertex(30, 2, 15, 0), Vertex(16, 30, 8, 15)};
    DrawTexturedPolygon(bitmap.buffer(), tri.data(), 3, tex.data());
    // Cleared after the draw that sets the texture, so the pixel checked below can come only from
    // the draw with a null texture.
    bitmap.Clear();
    DrawTexturedPolygon(bitmap.buffer(), tri.data(), 3, nullptr);
    EXPECT_EQ(bitmap.at(16, 10), 1);
    // Counts just outside 3 to 10 on both sides, and zero. The 2D call gets null corners as well,
    // so the count has to be refused before a corner is read.
    for (int n : {2, 11, 0}) {
        EXPECT_FATAL(DrawFlatPolygon(bitmap.buffer(), ten.data(), n, 0), "vertices, not 3\\.\\.10");
        EXPECT_FATAL(DrawTexturedPolygon2D(nullptr, n, nullptr), "DrawTexturedPolygon2D\\(\\)");
    }
}

// One scanline from column x0 to x1 of row 1, u and v at its ends, 1/z the same everywhere.
void Scanline(Buffer* b, int x0, int x1, float u0, float u1, float v, const uint8_t* tex,
              bool surface = false, const NodModel* model = nullptr) {
    // The rectangle runs from y = 1 to y = 2. As the bottom row isn't drawn, that leaves row 1
    // alone.
    std::vector<RasterVertex> q = {Vertex(x0, 1, u0, v), Vertex(x1, 1, u1, v), Vertex(x1, 2, u1, v),
                                   Vertex(x0, 2, u0, v)};
    if (surface)
        DrawTexturedSurface(b, q.data(), 4, tex, model, 0);
    else
        DrawTexturedPolygon(b, q.data(), 4, tex);
}

TEST_F(RasterTest, ARunReadsTheTexelsOfExactSixteenSixteenSteps) {
    CanaryBitmap bitmap(64, 8);
    const std::vector<uint8_t> tex = MakeTexture(16, 8, ColumnRow);
    Scanline(bitmap.buffer(), 10, 20, 2, 10, 3, tex.data());
    // u grows by 8 / 10 = 0.8 a pixel and is rounded to the nearest column. Pixel 2 is at 3.6 and
    // pixel 3 at 4.4, so both read column 4; pixels 7 and 8, at 7.6 and 8.4, both read column 8.
    const int columns[10] = {2, 3, 4, 4, 5, 6, 7, 8, 8, 9};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(bitmap.at(10 + k, 1), ColumnRow(columns[k], 3)) << k;
    EXPECT_EQ(bitmap.at(9, 1), 0);
    EXPECT_EQ(bitmap.at(20, 1), 0);
    // Walked right to left: the texel of the exact formula at every pixel.
    bitmap.Clear();
    Scanline(bitmap.buffer(), 3, 40, 14.7f, 0.2f, 5, tex.data());
    // This refers to the state left by the latest draw, so it has to be read after Scanline.
    const RasterGradients& g = CurrentGradients();
    // The start in 16.16 form plus the rounding term, which is 32767 here, one short of half a
    // texel. The step is rounded once and then multiplied by k, so the filler's repeated adding
    // must not drift from it. Pixel 0 is at 14.7 + 0.5 and reads column 15.
    const int64_t U = std::lrint(14.7f * 65536.0f) + g.dUdXModifier;
    const int64_t dU = std::lrint((0.2f - 14.7f) * (65536.0f / 37.0f));
    EXPECT_EQ(g.dUdXModifier, 32767);
    for (int k = 0; k < 37; ++k) EXPECT_EQ(bitmap.at(3 + k, 1), ColumnRow(int((U + k * dU) >> 16), 5)) << k;
}

TEST_F(RasterTest, RunsOfTheSubdividedFillerGroupsAndRemainders) {
    CanaryBitmap bitmap(600, 4);
    const std::vector<uint8_t> tex = MakeTexture(16, 16, ColumnRow);
    struct Case {
        int width, runs, groups, remainders;
    };
    // Face-on, so N is 256: up to 256 one run; 257 a run of 256 and a run of 1.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 1, 0, 1}, Case{7, 1, 0, 1}, Case{8, 1, 1, 0},
                          Case{13, 1, 1, 1}, Case{256, 1, 32, 0}, Case{257, 2, 32, 1}, Case{520, 3, 65, 0}}) {
        bitmap.Clear();
        // The counters add up over draws, so they are reset to give the numbers of one scanline.
        SpanCount() = {};
        Scanline(bitmap.buffer(), 5, 5 + c.width, 1, 14, 2, tex.data(), true);
        EXPECT_EQ(CurrentGradients().SpanLength, 256);
        // A run is cut into groups of eight pixels, with one remainder entry if any are left over.
        // Width 13 is one group and a remainder of 5; width 520 is runs of 256, 256 and 8, so 32 +
        // 32 + 1 = 65 groups and no remainder.
        EXPECT_EQ(SpanCount().runs, uint64_t(c.runs)) << c.width;
        EXPECT_EQ(SpanCount().groups, uint64_t(c.groups)) << c.width;
        EXPECT_EQ(SpanCount().remainderEntries, uint64_t(c.remainders)) << c.width;
        int drawn = 0;
        // Row 2 of the texture has no zero texel, so a nonzero pixel is a drawn pixel.
        for (int x = 0; x < 600; ++x) drawn += bitmap.at(x, 1) != 0;
        EXPECT_EQ(drawn, c.width);
    }
    // A span of width N + 1: the last pixel's run ends at the right edge's exact texel.
    bitmap.Clear();
    Scanline(bitmap.buffer(), 5, 262, 0, 15.4f, 2, tex.data(), true);
    EXPECT_EQ(bitmap.at(261, 1), ColumnRow(15, 2));
    EXPECT_TRUE(bitmap.BorderIntact());
}

TEST_F(RasterTest, TheRunLengthAtEachThreshold) {
    CanaryBitmap bitmap(128, 128);
    const std::vector<uint8_t> tex = MakeTexture(16, 16, Ones);
    // 1/z changes across x by g a pixel: z = 16 at the left corners, 1 / (1/16 + 100 g) at the right.
    const auto draw = [&](double g) {
        // Both left corners have the same depth, so 1/z changes along x only. For g = 0.000459 the
        // right corner has 1/z = 0.0625 + 0.0459 = 0.1084, a depth of about 9.2.
        const float zl = 16.0f, zr = float(1.0 / (1.0 / 16 + 100 * g));
        std::vector<RasterVertex> t = {Vertex(10, 10, 0, 0, zl), Vertex(110, 10, 15, 0, zr),
                                       Vertex(10, 110, 0, 15, zl)};
        DrawTexturedSurface(bitmap.buffer(), t.data(), 3, tex.data(), nullptr, 0);
        return CurrentGradients().SpanLength;
    };
    for (int i = 0; i < kSpanLengthChoices; ++i) {
        const double threshold = SpanLengthThreshold[i];
        // Each choice is tried from both ends of its range: just above its own threshold, and just
        // below the one before it. This relies on the thresholds falling as the index rises.
        EXPECT_EQ(draw(threshold * 1.02 + (i == 9 ? 1e-12 : 0)), SpanLengthChoice[i]) << i;
        if (i > 0) {
            EXPECT_EQ(draw(SpanLengthThreshold[i - 1] * 0.98), SpanLengthChoice[i]) << i;
        }
    }
    EXPECT_FLOAT_EQ(SpanLengthThreshold[0], 0.00045f);
    // The first three corners on one line give no gradient: N stays.
    draw(SpanLengthThreshold[3] * 1.1);
    std::vector<RasterVertex> line = {Vertex(10, 10), Vertex(20, 20), Vertex(30, 30), Vertex(5, 40)};
    DrawTexturedSurface(bitmap.buffer(), line.data(), 4, tex.data(), nullptr, 0);
    // The 32 is left over from the draw just above threshold 3. The polygon with three corners on
    // one line must not replace it.
    EXPECT_EQ(CurrentGradients().SpanLength, 32);
}

TEST_F(RasterTest, TransparentSurfacesKeepWhatTexelZeroCovers) {
    CanaryBitmap bitmap(64, 4);
    const std::vector<uint8_t> tex = MakeTexture(16, 4, Holes);
    NodSurface surfaces[2] = {};
    // Surface 0 stays opaque, being zeroed, and surface 1 is transparent, so the loop variable
    // below serves both as the surface index and as the expected kind.
    surfaces[1].Transparent = 0xFF;
    NodModel model{};
    model.Surfaces = surfaces;
    model.SurfaceCount = 2;
    for (int transparent = 0; transparent < 2; ++transparent) {
        // The texture holds no 200, so a pixel of 200 is one the draw left alone.
        bitmap.Clear(200);
        std::vector<RasterVertex> q = {Vertex(0, 1, 0, 1), Vertex(16, 1, 16, 1), Vertex(16, 2, 16, 1),
                                       Vertex(0, 2, 0, 1)};
        DrawTexturedSurface(bitmap.buffer(), q.data(), 4, tex.data(), &model, transparent);
        for (int x = 0; x < 16; ++x) {
            // u rises by one texel a pixel, so pixel x reads column x of row 1. The holes fall at
            // x = 2, 5, 8, 11 and 14.
            const uint8_t t = Holes(std::min(15, int(x + 0.5)), 1);
            EXPECT_EQ(bitmap.at(x, 1), transparent && t == 0 ? 200 : t) << x;
        }
    }
    // The last valid index is 1. The corners are null, so the index has to be refused before they
    // are used.
    EXPECT_FATAL(DrawTexturedSurface(bitmap.buffer(), nullptr, 3, tex.data(), &model, 2), "surface 2 of 2");
}

TEST_F(RasterTest, TexelReadsStayInsideTheTexture) {
    CanaryBitmap bitmap(64, 8);
    // Past the texels lie bytes no picture uses.
    std::vector<uint8_t> tex = MakeTexture(8, 4, Ones);
    // Nothing within the 8 by 4 picture is 77, so a pixel of that value would mean a read beyond
    // the texels.
    tex.resize(tex.size() + 64, 77);
    for (int surface = 0; surface < 2; ++surface) {
        // u up to the width, the rounding taking the last pixels to column 8; v below the last row.
        Scanline(bitmap.buffer(), 2, 40, 0.2f, 7.9f, 3.9f, tex.data(), surface == 1);
        // Here u starts left of the picture and ends right of it, and v lies above the first row.
        Scanline(bitmap.buffer(), 2, 40, -3.0f, 11.0f, -2.0f, tex.data(), surface == 1);
        for (int x = 0; x < 64; ++x) EXPECT_NE(bitmap.at(x, 1), 77) << x;
    }
}

TEST_F(RasterTest, NothingIsWrittenOutsideTheBitmap) {
    CanaryBitmap bitmap(40, 30);
    const std::vector<uint8_t> tex = MakeTexture(16, 16, ColumnRow);
    std::vector<uint8_t> texels2D(64 * 64, 9);
    // The offsets put the corners far off the 40 by 30 bitmap on different sides, so the polygons
    // are clipped in several ways.
    for (double off : {-1000.0, -300.0, -20.0, 15.0, 300.0, 1000.0}) {
        std::vector<RasterVertex> big = {Vertex(off, -900, 0, 0), Vertex(1000, off, 15, 0),
                                         Vertex(off + 500, 1000, 8, 15)};
        Flat(bitmap.buffer(), big, 4);
        DrawTexturedPolygon(bitmap.buffer(), big.data(), 3, tex.data());
        DrawTexturedSurface(bitmap.buffer(), big.data(), 3, tex.data(), nullptr, 0);
        RasterVertex2D quad[4] = {{int32_t(off), -1000, 0, 0},
                                  {1000, int32_t(off), 63, 0},
                                  {1000, 1000, 63, 63},
                                  {int32_t(-off), 1000, 0, 63}};
        DrawTexturedPolygon2D(quad, 4, texels2D.data());
        // A fresh set of corners, because the 2D calls scale the ones they are given to 28.4 in
        // place. Passing the first quad again would draw it sixteen times too large.
        RasterVertex2D again[4] = {{int32_t(off), -1000, 0, 0},
                                   {1000, int32_t(off), 63, 0},
                                   {1000, 1000, 63, 63},
                                   {int32_t(-off), 1000, 0, 63}};
        DrawSilhouettePolygon2D(again, 4, texels2D.data(), 5);
        static uint8_t table[256];
        for (int i = 0; i < 256; ++i) table[i] = uint8_t(i + 1);
        RemapRectangle(int32_t(off), int32_t(off), 2000, 2000, table);
        // A column one pixel wide, starting above the bitmap and ending below it.
        RemapRectangle(int32_t(off), -1000, 1, 3000, table);
    }
    EXPECT_TRUE(bitmap.BorderIntact());
    // Clipping leaves the pixels inside as they are drawn unclipped.
    CanaryBitmap wide(200, 30);
    std::vector<RasterVertex> tri = {Vertex(-30, 2, 0, 0), Vertex(60, 3, 15, 1), Vertex(10, 28, 4, 15, 30)};
    std::vector<RasterVertex> shifted = tri;
    // Coordinates are in sixteenths, so this is 50 pixels. The triangle then spans columns 20 to
    // 110 and fits the wide bitmap without clipping.
    for (RasterVertex& v : shifted) v.x += 50 * 16;
    DrawTexturedSurface(wide.buffer(), shifted.data(), 3, tex.data(), nullptr, 0);
    CanaryBitmap clipped(40, 30);
    DrawTexturedSurface(clipped.buffer(), tri.data(), 3, tex.data(), nullptr, 0);
    int compared = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(clipped.at(x, y), wide.at(x + 50, y)) << x << "," << y;
            compared += clipped.at(x, y) != 0;
        }
    // Two blank bitmaps would also compare equal, so enough of the 1200 pixels must have been
    // drawn.
    EXPECT_GT(compared, 300);
    // And cut by the top, as drawn ten rows lower.
    std::vector<RasterVertex> raised = shifted;
    // The corners move from rows 2, 3 and 28 to -8, -7 and 18, so the top is cut off. Row y here
    // must match row y + 10 of the uncut drawing, which leaves 20 rows to compare.
    for (RasterVertex& v : raised) v.y -= 10 * 16;
    CanaryBitmap cut(200, 30);
    DrawTexturedSurface(cut.buffer(), raised.data(), 3, tex.data(), nullptr, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 200; ++x) ASSERT_EQ(cut.at(x, y), wide.at(x, y + 10)) << x << "," << y;
}

// Tells whether x is still inside a row's right end. With an end of 24 the last pixel is 23 for
// the other kinds, but 24 for the 2D polygons.
bool Before(int64_t x, int64_t end, bool twoD) {
    return twoD ? x <= end : x < end;
}

// Corners far outside the bitmap, up to the whole int range: every kind returns having walked no
// more rows than the bitmap has and begun no more runs than its rows hold, writes only inside it, and
// draws the part inside (the 2D polygons draw each row's right end too).
TEST_F(RasterTest, ExtremePolygonsDrawOnlyTheirPartInsideTheBitmap) {
    constexpr int64_t B = int64_t(1) << 26; // 2^30 in 28.4
    constexpr int64_t H = int64_t(1) << 40; // past every limit: held at it
    constexpr int kWidth = 32;
    using Drawn = bool (*)(int64_t x, int64_t y, bool twoD);
    const Drawn none = [](int64_t, int64_t, bool) { return false; };
    const Drawn all = [](int64_t, int64_t, bool) { return true; };
    // Row d below the top runs from 4 + d to 24 - d. At d = 3 that is pixels 7 to 20, or 7 to 21
    // in 2D. Row 10, the bottom corner, isn't drawn.
    const Drawn triangle = [](int64_t x, int64_t y, bool twoD) {
        const int64_t d = y - 10000;
        return d >= 0 && d < 10 && x >= 4 + d && Before(x, 24 - d, twoD);
    };
    const Drawn diagonal = [](int64_t x, int64_t y, bool twoD) { return Before(x, y, twoD); };
    const Drawn topLeft = [](int64_t x, int64_t y, bool twoD) { return y < 7 && Before(x, 10, twoD); };
    const Drawn bottomRight = [](int64_t x, int64_t y, bool) { return x >= 20 && y >= 15; };
    // Left and right edge are both at 5, so the 2D polygons draw column 5 and the others draw
    // nothing.
    const Drawn column = [](int64_t x, int64_t, bool twoD) { return x >= 5 && Before(x, 5, twoD); };
    // Near row 0, half way down the huge height, the edges have reached about 4.5 and 12.5, which
    // round up to 5 and 13.
    const Drawn band = [](int64_t x, int64_t, bool twoD) { return x >= 5 && Before(x, 13, twoD); };
    struct Case {
        const char* name;
        Drawn drawn;
        std::vector<std::array<int64_t, 2>> corners; // whole pixels
        int height = 24;
        float z = 16, u = 15; // every corner's depth; the texel coordinate of the far corners
    };
    const Case cases[] = {
        {"rows 10000-10010, lowest corner first", triangle, {{14, 10010}, {4, 10000}, {24, 10000}}, 10016},
        {"rows 10000-10010, below", none, {{14, 10010}, {4, 10000}, {24, 10000}}},
        {"above", none, {{-B, -B}, {B, -B}, {0, -1}}},
        {"left", none, {{-B, -B}, {-1, 0}, {-B, B}}},
        {"right", none, {{kWidth, -B}, {B, 0}, {kWidth, B}}},
        {"corners at 2^30 round it", all, {{-B, -B}, {B, -B}, {B, B}, {-B, B}}, 24, 1e-30f, 3e38f},
        {"the whole int range", all, {{-H, -H}, {H, -H}, {H, H}, {-H, H}}, 24, 3e38f, -3e38f},
        {"a diagonal across the whole int range", diagonal, {{-H, -H}, {H, H}, {-H, H}}},
        {"steep edges the whole int range high", band, {{5, -H}, {20, H}, {4, H}}},
        {"crossing the top left corner", topLeft, {{-B, -B}, {10, -B}, {10, 7}, {-B, 7}}},
        {"crossing the bottom right corner", bottomRight, {{20, 15}, {B, 15}, {B, B}, {20, B}}},
        {"every corner at one point", none, {{5, 5}, {5, 5}, {5, 5}}},
        {"a vertical line through it", column, {{5, -B}, {5, B}, {5, 0}}},
    };
    // Neither texture has a zero, so a drawn pixel is nonzero whichever texel the extreme
    // coordinates lead to. The check below relies on this.
    const std::vector<uint8_t> tex = MakeTexture(16, 16, Ones);
    const std::vector<uint8_t> texels2D(64 * 64, 9);
    // Limits a coordinate to the int range before narrowing it. 16 * H is 2^44 and becomes
    // INT32_MAX, while 16 * B is 2^30 and passes unchanged.
    const auto held = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    for (const Case& c : cases)
        for (const char* kind : {"flat", "textured", "surface", "2D"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + kind);
            CanaryBitmap bitmap(kWidth, c.height, 64);
            std::vector<RasterVertex> v;
            std::vector<RasterVertex2D> v2D;
            for (size_t i = 0; i < c.corners.size(); ++i) {
                const int64_t x = c.corners[i][0], y = c.corners[i][1];
                // Corners 0 to 3 get texel coordinates (0, 0), (u, 0), (0, u) and (u, u); i / 2 is
                // a whole-number division.
                const float u = float(i % 2) * c.u, tv = float(i / 2) * c.u;
                // The same corner goes in twice: in sixteenths for the first three kinds, and in
                // whole pixels for the 2D one, which does its own scaling.
                v.push_back({held(16 * x), held(16 * y), c.z, u, tv});
                v2D.push_back({held(x), held(y), u, tv});
            }
            const int n = int(v.size());
            const bool twoD = kind[0] == '2';
            SpanCount() = {};
            if (kind[0] == 'f') DrawFlatPolygon(bitmap.buffer(), v.data(), n, 4 * 0x01010101u);
            if (kind[0] == 't') DrawTexturedPolygon(bitmap.buffer(), v.data(), n, tex.data());
            if (kind[0] == 's') DrawTexturedSurface(bitmap.buffer(), v.data(), n, tex.data(), nullptr, 0);
            if (twoD) DrawTexturedPolygon2D(v2D.data(), n, texels2D.data());
            EXPECT_LE(SpanCount().rows, uint64_t(c.height));
            // Allows 32 / 8 + 2 = 6 runs a row, so the work depends on the bitmap and not on the
            // size of the polygon.
            EXPECT_LE(SpanCount().runs, SpanCount().rows * (kWidth / 8 + 2));
            EXPECT_TRUE(bitmap.BorderIntact());
            // Mismatches are counted and reported once, since the tallest case has 10016 * 32 =
            // 320512 pixels.
            int wrong = 0;
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < kWidth; ++x) wrong += (bitmap.at(x, y) != 0) != c.drawn(x, y, twoD);
            EXPECT_EQ(wrong, 0);
        }
}

TEST_F(RasterTest, TwoDimensionalPolygonsAndTheRemap) {
    // The 2D calls and RemapRectangle are given no buffer, yet their pixels are looked up here, so
    // this bitmap has to exist before they run.
    CanaryBitmap bitmap(32, 32);
    std::vector<uint8_t> texels(64 * 64, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) texels[size_t(y) * 64 + size_t(x)] = uint8_t(x < 32 ? 0 : 1 + y);
    RasterVertex2D v[4] = {{4, 4, 0, 0}, {20, 4, 63, 0}, {20, 20, 63, 63}, {4, 20, 0, 63}};
    DrawTexturedPolygon2D(v, 4, texels.data());
    // The corners come back in 28.4: 20 * 16 = 320. A caller that wants to draw again needs a new
    // set, which is why each draw in this test has its own array.
    EXPECT_EQ(v[1].x, 320);
    EXPECT_EQ(v[2].y, 320);
    EXPECT_EQ(bitmap.at(5, 5), 0) << "texel 0 leaves the pixel";
    EXPECT_EQ(bitmap.at(20, 4), 1) << "both ends of a row are drawn";
    // A row one pixel wide writes one pixel.
    bitmap.Clear();
    // Texel column 40 is in the nonzero half, so the silhouette paints each row. Rows 2 to 8 make
    // seven pixels; that this equals the colour, 7, is a coincidence.
    RasterVertex2D thin[3] = {{10, 2, 40, 3}, {10, 2, 40, 3}, {10, 9, 40, 3}};
    DrawSilhouettePolygon2D(thin, 3, texels.data(), 7);
    int written = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) written += bitmap.at(x, y) == 7;
    EXPECT_EQ(written, 7);
    EXPECT_EQ(bitmap.at(10, 5), 7);
    // The other winding puts the left chain on the right: nothing.
    bitmap.Clear();
    RasterVertex2D reversed[4] = {{4, 4, 0, 0}, {4, 20, 0, 63}, {20, 20, 63, 63}, {20, 4, 63, 0}};
    DrawSilhouettePolygon2D(reversed, 4, texels.data(), 7);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(bitmap.at(x, y), 0);
    // A texture without zeros: the silhouette fills the polygon.
    const std::vector<uint8_t> full(64 * 64, 3);
    RasterVertex2D square[4] = {{4, 4, 0, 0}, {20, 4, 63, 0}, {20, 20, 63, 63}, {4, 20, 0, 63}};
    DrawSilhouettePolygon2D(square, 4, full.data(), 9);
    // Row 20 is left out, but column 20 is included, because both ends of a row are drawn.
    for (int y = 4; y < 20; ++y)
        for (int x = 4; x <= 20; ++x) ASSERT_EQ(bitmap.at(x, y), 9) << x << "," << y;
    // The remap: an identity table changes nothing, a darkening one darkens each time.
    uint8_t identity[256], darker[256];
    for (int i = 0; i < 256; ++i) {
        identity[i] = uint8_t(i);
        darker[i] = uint8_t(i / 2);
    }
    RemapRectangle(0, 0, 32, 32, identity);
    EXPECT_EQ(bitmap.at(10, 10), 9);
    RemapRectangle(8, 8, 4, 4, darker);
    RemapRectangle(8, 8, 4, 4, darker);
    // Two passes over the same square: 9 / 2 = 4, then 4 / 2 = 2. The square covers columns 8 to
    // 11, so column 12 keeps its 9.
    EXPECT_EQ(bitmap.at(10, 10), 2);
    EXPECT_EQ(bitmap.at(12, 10), 9);
    // A zero width or a negative height does nothing; had pixel (4, 4) been remapped, it would be
    // 4.
    RemapRectangle(4, 4, 0, 10, darker);
    RemapRectangle(4, 4, 10, -1, darker);
    EXPECT_EQ(bitmap.at(4, 4), 9);
    EXPECT_TRUE(bitmap.BorderIntact());
}

} // namespace
