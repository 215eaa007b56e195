// The 3D view's rasteriser into a 640x480 view: each span filler over a polygon covering the view
// (counter ns_per_pixel; targets: flat 0.5, scanline and opaque subdivided 2.5, transparent
// subdivided 3, the 2D polygons 3, the rectangle remap 1), and a synthetic frame (textured surfaces
// covering the view twice, 200 flat polygons, a darkened box and 60 characters of text; targets:
// 3 ms drawn, 4 ms drawn and presented).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "formats/gamesets.h"
#include "host/hostcontrol.h"
#include "mq/view/fontgame.h"
#include "mq/view/mgraphic.h"
#include "mq/view/nodmodel.h"
#include "mq/view/pcmisc.h"
#include "mq/view/raster.h"
#include "platform/blit.h"
#include "platform/gfx.h"
#include "platform/winlib.h"

namespace {

constexpr int32_t kW = 640, kH = 480;
constexpr int64_t kViewPixels = int64_t(kW) * kH;

// The platform the view draws on: the built game's pak sets (for the fonts), a 640x480 8-bit mode
// and ViewBitmap with its guard band.
class View {
public:
    View() {
        HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
        WinInit(HostInstance(), "Tarrowby bench", 0);
        OpenGamePakSets(TB_GAME_DIR);
        GfxInit();
        SetGraphicMode(FindGraphicMode(kW, kH, GFX_KIND_8BIT), 0);
        ViewWidth = kW;
        ViewHeight = kH;
        CreateBuffer(&ViewBitmap, int16_t(kW + 2 * kGuardBand), int16_t(kH + 2 * kGuardBand));
        InitRasteriser();
    }
    ~View() {
        DestroyBuffer(&ViewBitmap);
        RestoreGraphicMode();
        GfxUninit();
        CloseGamePakSets();
        WinUninit();
        HostResetMessageQueue();
    }
};

// A 64x64 texture; `holes` leaves a quarter of the texels at colour 0.
std::vector<uint8_t> Texture(bool holes) {
    std::vector<uint8_t> t(4 + 64 * 64);
    PutU16LE(t.data(), 64);
    PutU16LE(t.data() + 2, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            t[4 + size_t(y) * 64 + size_t(x)] =
                holes && x % 8 < 4 && y % 8 < 4 ? 0 : uint8_t(16 + ((x / 4 + y / 4) & 1) * 17 + (x + y) % 5);
    return t;
}

// Whole pixels of the view made 28.4 buffer coordinates.
RasterVertex At(double x, double y, float u, float v, float z) {
    return {int32_t((x + kGuardBand) * 16), int32_t((y + kGuardBand) * 16), z, u, v};
}

// The view covered by one clockwise quad: at one depth, or a wall seen at an angle, near at the left
// and far at the right, so that the subdivided filler takes short runs.
std::array<RasterVertex, 4> ViewQuad(bool perspective) {
    const float left = 40.0f, right = perspective ? 400.0f : 40.0f;
    return {At(0, 0, 0, 0, left), At(kW, 0, 63.9f, 0, right), At(kW, kH, 63.9f, 63.9f, right),
            At(0, kH, 0, 63.9f, left)};
}

// ns per pixel over the whole run (Google Benchmark prints an inverted rate with an "s" after it).
void PerPixel(benchmark::State& state, int64_t pixels) {
    state.counters["ns_per_pixel"] = benchmark::Counter(
        double(pixels) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FillFlatSpan(benchmark::State& state) {
    View view;
    for (auto _ : state) {
        std::array<RasterVertex, 4> q = ViewQuad(false);
        DrawFlatPolygon(ViewBitmap, q.data(), 4, 0x21212121u);
    }
    PerPixel(state, kViewPixels);
}

void BM_DrawScanlineSpan(benchmark::State& state) {
    View view;
    const std::vector<uint8_t> texture = Texture(false);
    for (auto _ : state) {
        std::array<RasterVertex, 4> q = ViewQuad(false);
        DrawTexturedPolygon(ViewBitmap, q.data(), 4, texture.data());
    }
    PerPixel(state, kViewPixels);
}

void Subdivided(benchmark::State& state, bool transparent) {
    View view;
    const std::vector<uint8_t> texture = Texture(transparent);
    NodSurface surface{};
    surface.Transparent = transparent ? 1 : 0;
    NodModel model{};
    model.Surfaces = &surface;
    model.SurfaceCount = 1;
    for (auto _ : state) {
        std::array<RasterVertex, 4> q = ViewQuad(true);
        DrawTexturedSurface(ViewBitmap, q.data(), 4, texture.data(), &model, 0);
    }
    state.counters["N"] = double(CurrentSpan().N);
    PerPixel(state, kViewPixels);
}
void BM_DrawSubdividedSpanOpaque(benchmark::State& state) {
    Subdivided(state, false);
}
void BM_DrawSubdividedSpanTransparent(benchmark::State& state) {
    Subdivided(state, true);
}

// A 64-texel-wide image over a 400x400 square of the view (a near figure is far smaller; the per-pixel
// cost is what is measured).
void Polygon2D(benchmark::State& state, bool silhouette) {
    View view;
    const std::vector<uint8_t> texture = Texture(true);
    const uint8_t* texels = texture.data() + 4;
    constexpr int32_t x0 = 100 + kGuardBand, y0 = 40 + kGuardBand, side = 400;
    for (auto _ : state) {
        RasterVertex2D q[4] = {{x0, y0, 0, 0},
                               {x0 + side, y0, 63.9f, 0},
                               {x0 + side, y0 + side, 63.9f, 63.9f},
                               {x0, y0 + side, 0, 63.9f}};
        if (silhouette)
            DrawSilhouettePolygon2D(q, 4, texels, 7);
        else
            DrawTexturedPolygon2D(q, 4, texels);
    }
    PerPixel(state, int64_t(side) * side);
}
void BM_DrawTexturedPolygon2D(benchmark::State& state) {
    Polygon2D(state, false);
}
void BM_DrawSilhouettePolygon2D(benchmark::State& state) {
    Polygon2D(state, true);
}

// Half brightness, 256-aligned as the colour tables are.
struct alignas(256) RemapTable {
    uint8_t entries[256];
};
RemapTable HalfTable() {
    RemapTable t{};
    for (int i = 0; i < 256; ++i) t.entries[i] = uint8_t(i / 2);
    return t;
}

void BM_RemapRectangle(benchmark::State& state) {
    View view;
    const RemapTable table = HalfTable();
    for (auto _ : state) RemapRectangle(kGuardBand, kGuardBand, kW, kH, table.entries);
    PerPixel(state, kViewPixels);
}

// One frame of the kinds the match view draws, in about the amounts it draws them.
void DrawSyntheticFrame(const std::vector<uint8_t>& ground, const std::vector<uint8_t>& stand,
                        const NodModel& model, const RemapTable& darken) {
    // The pitch in perspective over the whole view, then the stands over it again.
    std::array<RasterVertex, 4> pitch = ViewQuad(true);
    DrawTexturedSurface(ViewBitmap, pitch.data(), 4, ground.data(), &model, 0);
    std::array<RasterVertex, 4> stands = {At(0, 0, 0, 0, 120), At(kW, 0, 63.9f, 0, 60),
                                          At(kW, kH, 63.9f, 63.9f, 60), At(0, kH, 0, 63.9f, 120)};
    DrawTexturedSurface(ViewBitmap, stands.data(), 4, stand.data(), &model, 1);
    // 200 small flat polygons, spread over the view: the figures' limbs and the world's flat faces.
    for (int k = 0; k < 200; ++k) {
        const double x = 10 + (k * 37) % 600, y = 10 + (k * 53) % 440;
        std::array<RasterVertex, 4> q = {At(x, y, 0, 0, 20), At(x + 18, y + 2, 0, 0, 20),
                                         At(x + 16, y + 24, 0, 0, 20), At(x - 2, y + 20, 0, 0, 20)};
        DrawFlatPolygon(ViewBitmap, q.data(), 4, uint32_t(17 + k % 30) * 0x01010101u);
    }
    // The info bar's darkened box and 60 characters of captions.
    RemapRectangle(kGuardBand + 20, kGuardBand + 400, 600, 60, darken.entries);
    FONT_SetCurrent(1);
    FONT_DisplayText(30, 410, ALIGN_LEFT | ALIGN_TOP, "Tarrowby  2 - 1  Eastmoor", ALIGN_LEFT | ALIGN_TOP);
    FONT_DisplayText(30, 436, ALIGN_LEFT | ALIGN_TOP, "Halloran 34' 71'  Kesterby 58'",
                     ALIGN_LEFT | ALIGN_TOP);
    FONT_DisplayText(20, 10, ALIGN_RIGHT | ALIGN_TOP, "88:41", ALIGN_RIGHT | ALIGN_TOP);
}

void Frame(benchmark::State& state, bool present) {
    View view;
    const std::vector<uint8_t> ground = Texture(false);
    const std::vector<uint8_t> stand = Texture(true);
    std::array<NodSurface, 2> surfaces{};
    surfaces[1].Transparent = 1;
    NodModel model{};
    model.Surfaces = surfaces.data();
    model.SurfaceCount = 2;
    const RemapTable darken = HalfTable();
    FONT_Load(1); // loading is the match set-up's, not the frame's
    for (auto _ : state) {
        DrawSyntheticFrame(ground, stand, model, darken);
        if (present) {
            ShowDBuffer(0, 0, ViewBitmap, kGuardBand, kGuardBand, kW, kH);
            HostPresent();
        }
    }
}
void BM_SyntheticFrame(benchmark::State& state) {
    Frame(state, false);
}
void BM_SyntheticFramePresented(benchmark::State& state) {
    Frame(state, true);
}

// Medians of five runs: the machine is often shared.
BENCHMARK(BM_FillFlatSpan)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawScanlineSpan)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawSubdividedSpanOpaque)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawSubdividedSpanTransparent)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawTexturedPolygon2D)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawSilhouettePolygon2D)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RemapRectangle)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SyntheticFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SyntheticFramePresented)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
