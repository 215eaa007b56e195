/*
 * Paints the ground as one perspective-textured quad. Setup gives the quad's world corners 16.16
 * texel coordinates, and loading prepares the mirrored texture copies. For a frame the corners are
 * transformed, clipped and projected, plane equations give the texels at both ends of a screen
 * row, and the finished row table is then painted in one pass. Without a loaded texture and a
 * viewport nothing is painted. The markings read the row depths this leaves in MarkingRowTable, so
 * the grass has to be drawn before them.
 */
#include "mq/view/pitch.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "mq/sim/matchstate.h"
#include "mq/view/pcmisc.h"
#include "mq/view/pitchlines.h"
#include "mq/view/transform.h"
#include "platform/debug.h"
#include "platform/memory.h"
#include "platform/pakfile.h"

std::array<PitchSurfaceVertex, 4> PitchSurfaceQuad{};
std::array<SurfaceRow, kMaxViewRows> SurfaceRowTable{};
uint8_t* GrassTexture = nullptr;
std::array<int32_t, 4> PitchSurfaceCopyRows{};

namespace {

// The block as allocated. GrassTexture points to an aligned place inside it, so this pointer is
// the one to free.
uint8_t* g_grassBlock = nullptr;
constexpr int32_t kNoRow = INT32_MIN;

struct Viewport {
    Buffer* buffer = nullptr;
    int32_t width = 0, height = 0, focal = 0, centreX = 0, centreY = 0;
} g_view;

// Across the screen 1/z, u/z and v/z vary linearly while u and v do not, so the quotients are what
// gets interpolated. Their z carries a factor of 16, which cancels when texels are recovered.
struct Projected {
    double x, y; // pixels: x from the view centre, y from the view top
    double oneOverZ, uOverZ, vOverZ;
};

struct Gradients {
    double dOneOverZdX, dOneOverZdY, dUOverZdX, dUOverZdY, dVOverZdX, dVOverZdY;
    Projected origin;
};

// The triple whose shortest side is longest gives the best-conditioned plane.
Gradients SurfaceGradients(const Projected* p, int n) {
    int bi = 0, bj = 1, bk = 2;
    double best = -1;
    const auto d2 = [&](int a, int b) {
        const double dx = (p[a].x - p[b].x) * 16, dy = (p[a].y - p[b].y) * 16;
        return dx * dx + dy * dy;
    };
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k) {
                const double m = std::min({d2(i, j), d2(j, k), d2(i, k)});
                if (m > best) {
                    best = m;
                    bi = i, bj = j, bk = k;
                }
            }
    const Projected &a = p[bi], &b = p[bj], &c = p[bk];
    const double dx1 = b.x - c.x, dy1 = b.y - c.y, dx0 = a.x - c.x, dy0 = a.y - c.y;
    const double det = dx1 * dy0 - dx0 * dy1;
    Gradients g{};
    g.origin = a;
    // Corners in one line span no plane: the slopes stay zero and the values of corner a hold
    // throughout, instead of a division by zero.
    if (det == 0) return g;
    const double ox = 1.0 / det, oy = -ox;
    // Cramer's rule on the differences from corner c; one determinant serves the three quantities.
    const auto grad = [&](double qa, double qb, double qc, double* dx, double* dy) {
        *dx = ox * ((qb - qc) * dy0 - (qa - qc) * dy1);
        *dy = oy * ((qb - qc) * dx0 - (qa - qc) * dx1);
    };
    grad(a.oneOverZ, b.oneOverZ, c.oneOverZ, &g.dOneOverZdX, &g.dOneOverZdY);
    grad(a.uOverZ, b.uOverZ, c.uOverZ, &g.dUOverZdX, &g.dUOverZdY);
    grad(a.vOverZ, b.vOverZ, c.vOverZ, &g.dVOverZdX, &g.dVOverZdY);
    return g;
}

void DrawSurfaceRows(Buffer* dst, int32_t first, int32_t last) {
    first = std::max(first, 0);
    last = std::min(last, g_view.height - 1);
    // Spans count from the view centre. The bitmap is 128 wider than the view, so its middle
    // already includes the left guard band: for a 640 view, 768 / 2 = 384 = 320 + 64.
    const int32_t centre = int32_t(dst->width / 2);
    for (int32_t row = first; row <= last; ++row) {
        const SurfaceRow& r = SurfaceRowTable[size_t(row)];
        if (r.left == kNoRow) continue;
        int32_t left = r.left, right = r.right;
        int64_t u0 = r.uLeft, v0 = r.vLeft, u1 = r.uRight, v1 = r.vRight;
        if (right < left) {
            std::swap(left, right);
            std::swap(u0, u1);
            std::swap(v0, v1);
        }
        // At least 1 once the ends are in order, so the step divisions below cannot divide by
        // zero.
        const int32_t count = right - left + 1;
        int64_t du = u1 - u0, dv = v1 - v0;
        int copy = 0;
        // A texel that falls along the row is walked forwards in a mirrored copy, from the negated
        // start. Position 5.5 becomes -5.5, which wraps to 58.5; column 58 of the mirrored copy
        // holds image column 63 - 58 = 5, the same texel.
        if (du < 0) {
            copy |= 1;
            du = -du;
            u0 = -u0;
        }
        if (dv < 0) {
            copy |= 2;
            dv = -dv;
            v0 = -v0;
        }
        ++PitchSurfaceCopyRows[size_t(copy)];
        uint32_t stepU = uint32_t(uint64_t(du) / uint32_t(count)) & 0xFFFFF;
        uint32_t stepV = uint32_t(uint64_t(dv) / uint32_t(count)) & 0xFFFFF;
        uint32_t u = uint32_t(u0) & 0x3FFFFF, v = uint32_t(v0) & 0x3FFFFF;
        // Kept inside the bitmap, the walk advanced to the first column drawn.
        int32_t x0 = centre + left, x1 = centre + right;
        // An overflow of the 32-bit product loses a multiple of 2^32, a whole number of 64-texel
        // tiles, so the wrapped position stays right.
        if (x0 < 0) {
            u += stepU * uint32_t(-x0);
            v += stepV * uint32_t(-x0);
            x0 = 0;
        }
        x1 = std::min(x1, int32_t(dst->width) - 1);
        const uint8_t* texels = GrassTexture + kGrassCopyBytes * copy;
        uint8_t* out = dst->pixels + size_t(row + kGuardBand) * dst->bytesPerLine;
        for (int32_t x = x0; x <= x1; ++x) {
            u &= 0x3FFFFF;
            v &= 0x3FFFFF;
            out[x] = texels[(v >> 16) * 128 + (u >> 16)];
            u += stepU;
            v += stepV;
        }
    }
}

} // namespace

void SetupPitchSurfaceQuad() {
    const PitchGeometryRecord& p = PitchGeometry;
    // The margin is 0.4 of the half pitch on either side: a half width of 500 adds 200 beyond both
    // touch lines.
    const float mx = 0.4f * float(p.CentreX - p.TouchLineLeftX);
    const float my = 0.4f * float(p.HalfwayY - p.GoalLineTopY);
    const float x0 = p.TouchLineLeftX - mx, x1 = p.TouchLineRightX + mx;
    const float y0 = p.GoalLineTopY - my, y1 = p.GoalLineBottomY + my;
    // An even number of tiles: a width of 1000 gives 25, cut to 24, and umax = 24 * 64 * 65536 -
    // 1. The 64-bit product and the -1 let up to 512 tiles fit an int32_t.
    const int32_t across = (p.PitchWidth / 40) & ~1, along = (p.PitchLength / 40) & ~1;
    const int32_t umax = int32_t(int64_t(across) * 64 * 65536 - 1);
    const int32_t vmax = int32_t(int64_t(along) * 64 * 65536 - 1);
    PitchSurfaceQuad = {
        {{x0, y0, 0, 0, 0}, {x1, y0, 0, umax, 0}, {x1, y1, 0, umax, vmax}, {x0, y1, 0, 0, vmax}}};
}

const char* GrassFileName() {
    static char name[64];
    std::snprintf(name, sizeof name, "%s\\%s\\%s\\%s", "worldgfx\\grass", "day", "squares", "normal");
    return name;
}

void LoadGrassTexture() {
    SetupPitchSurfaceQuad();
    if (g_grassBlock != nullptr) FreeGrassTexture();
    // The block must stay put, because GrassTexture keeps a raw address inside it.
    AllocMem(&g_grassBlock, kGrassBlockBytes, MemType::ManualNoMove);
    const uintptr_t base = reinterpret_cast<uintptr_t>(g_grassBlock);
    // Rounds up to the next 16384 boundary. The block is five copies long for four copies of data,
    // which leaves room for the up to 16383 bytes skipped.
    GrassTexture = g_grassBlock + (((base + kGrassCopyBytes - 1) & ~uintptr_t(kGrassCopyBytes - 1)) - base);
    char path[80];
    std::snprintf(path, sizeof path, "%s.gfx", GrassFileName());
    uint8_t* image = nullptr;
    const uint32_t size = LoadPakFile(path, &image, MemType::ManualFree);
    if (size < uint32_t(kGrassImageSize * kGrassImageSize)) {
        FreeMem(&image);
        FatalError("Error: LoadGrassTexture(): '%s' holds %u bytes, not a 64 x 64 image\n", path,
                   static_cast<unsigned>(size));
    }
    // Bit 0 mirrors across and bit 1 along, matching the copy number DrawSurfaceRows computes. The
    // 64 x 64 image is repeated twice each way, hence the row stride of 128 there.
    for (int copy = 0; copy < 4; ++copy) {
        uint8_t* out = GrassTexture + kGrassCopyBytes * copy;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                int ix = x & 63, iy = y & 63;
                if ((copy & 1) != 0) ix = 63 - ix;
                if ((copy & 2) != 0) iy = 63 - iy;
                out[y * 128 + x] = image[iy * 64 + ix];
            }
    }
    FreeMem(&image);
}

void FreeGrassTexture() {
    if (g_grassBlock != nullptr) FreeMem(&g_grassBlock);
    GrassTexture = nullptr;
}

void SetPitchViewport(Buffer* dst, int32_t width, int32_t height) {
    g_view.buffer = dst;
    g_view.width = width;
    // Capped to the length of the row tables, which are indexed by screen row.
    g_view.height = std::min(height, kMaxViewRows);
    g_view.focal = (3 * width) / 4;
    g_view.centreX = width / 2;
    g_view.centreY = height / 2;
}

void DrawPitchSurface(Buffer* dst) {
    PitchSurfaceCopyRows.fill(0);
    if (GrassTexture == nullptr || dst == nullptr || g_view.height <= 0) return;
    ClipVertex poly[16];
    for (int i = 0; i < 4; ++i) {
        const PitchSurfaceVertex& q = PitchSurfaceQuad[size_t(i)];
        NodPoint in{q.x, q.y, q.z}, c;
        CameraPoint(&c, &in);
        poly[i] = {c.x, c.y, c.z, float(q.u), float(q.v)};
    }
    const int32_t n = ClipVertexList(poly, 4, 16, 0, 4);
    if (n == 0) return;
    Projected p[16];
    double top = 1e30, bottom = -1e30;
    // With a width of 640 the focal is 480 and fx about 320, so a point with X equal to Z lands at
    // the view's side edge.
    const double h = g_view.height, fx = 0.667 * g_view.focal;
    for (int32_t i = 0; i < n; ++i) {
        const double z = std::max(double(poly[i].Z), double(kNearPlane));
        const double z16 = z * 16.0;
        p[i] = {std::trunc(16 * fx * poly[i].X / z) / 16.0,
                std::trunc(16 * (0.5 * h * poly[i].Y / z + h / 2)) / 16.0, 1.0 / z16, poly[i].U / z16,
                poly[i].V / z16};
        top = std::min(top, p[i].y);
        bottom = std::max(bottom, p[i].y);
    }
    const Gradients g = SurfaceGradients(p, n);
    // The top is inclusive and the bottom exclusive: a polygon from 10.25 to 20 covers rows 11 to
    // 19.
    const int32_t first = int32_t(std::ceil(top)), last = int32_t(std::ceil(bottom)) - 1;
    const int32_t lo = std::max(first, 0), hi = std::min(last, g_view.height - 1);
    for (int32_t row = lo; row <= hi; ++row) {
        // Where the polygon's edges cross this row.
        double xl = 1e30, xr = -1e30;
        for (int32_t i = 0; i < n; ++i) {
            const Projected &a = p[i], &b = p[i + 1 < n ? i + 1 : 0];
            const double ya = std::min(a.y, b.y), yb = std::max(a.y, b.y);
            // The half-open test also rejects level edges, so the division by b.y - a.y below is
            // never by zero.
            if (row < ya || row >= yb) continue;
            const double x = a.x + (row - a.y) * (b.x - a.x) / (b.y - a.y);
            xl = std::min(xl, x);
            xr = std::max(xr, x);
        }
        SurfaceRow& r = SurfaceRowTable[size_t(row)];
        if (xl > xr) {
            // Overwrites the span of an earlier frame, which would otherwise be painted again.
            r = {kNoRow, 0, 0, 0, 0, 0};
            continue;
        }
        r.left = int32_t(std::ceil(xl));
        r.right = int32_t(std::ceil(xr));
        const double dy = row - g.origin.y;
        const auto at = [&](double x, double q0, double dqx, double dqy) {
            return q0 + (x - g.origin.x) * dqx + dy * dqy;
        };
        const double oneOverZ = at(r.left, g.origin.oneOverZ, g.dOneOverZdX, g.dOneOverZdY);
        const double z = oneOverZ > 0 ? 1.0 / oneOverZ : 0.0;
        const auto texel = [&](double x, double q0, double dqx, double dqy) {
            const double t = at(x, q0, dqx, dqy) * z;
            // Clamped first, since converting an out-of-range double to an integer is undefined.
            return int32_t(std::clamp(t, -2147483647.0, 2147483647.0));
        };
        r.uLeft = texel(r.left, g.origin.uOverZ, g.dUOverZdX, g.dUOverZdY);
        r.vLeft = texel(r.left, g.origin.vOverZ, g.dVOverZdX, g.dVOverZdY);
        r.uRight = texel(r.right, g.origin.uOverZ, g.dUOverZdX, g.dUOverZdY);
        r.vRight = texel(r.right, g.origin.vOverZ, g.dVOverZdX, g.dVOverZdY);
        // As oneOverZ is 1 / (16 z), this is 85536 / z, larger when nearer: a z of 100 gives 855.
        MarkingRowTable[size_t(row)].depth = int32_t(std::clamp(oneOverZ * 1368576.0, 0.0, 2147483647.0));
    }
    DrawSurfaceRows(dst, lo, hi);
}
