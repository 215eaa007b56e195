// The match display over the built game's data: palettes and colour tables, pacing on the hand-driven
// timer, resolutions in both arena sizes, the held ball, and a scene of every drawing kind against its
// recorded hash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "database/handover.h"
#include "host/hostcontrol.h"
#include "mq/sim/matchstate.h"
#include "mq/view/fontgame.h"
#include "mq/view/mgraphic.h"
#include "mq/view/mocap.h"
#include "mq/view/nodmodel.h"
#include "mq/view/pcmisc.h"
#include "mq/view/raster.h"
#include "mq/viewtest.h"
#include "mqdata/kitdata.h"
#include "platform/gfx.h"
#include "platform/memory.h"
#include "platform/timerint.h"
#include "support/fatal.h"

namespace {

class MatchDisplayTest : public ViewPlatformTest {
protected:
    explicit MatchDisplayTest(int32_t kb = 9500) : ViewPlatformTest(kb) {}
    void SetUp() override {
        ViewPlatformTest::SetUp();
        ResetMatchStatics();
        // The kit palettes come from the record's kits.
        DressViewRecord(GetEnterGameInfo(), 0, 1);
    }
    void Start() {
        FirstInitGameEnvironment();
        StartMatchDisplay();
    }
    void Stop() {
        EndMatchDisplay();
        FirstDestroyGameEnvironment();
    }
};

TEST_F(MatchDisplayTest, PaletteAndColourTables) {
    FirstInitGameEnvironment();
    EXPECT_EQ(GamePalette[765], 63) << "colour 255 is white";
    EXPECT_EQ(GamePalette[767], 63);
    // White and black entries on both grey ramps.
    for (int c = 0; c < 3; ++c) {
        GamePalette[size_t(3 * 100 + c)] = 63;
        GamePalette[size_t(3 * 101 + c)] = 0;
    }
    BuildColourTables();
    EXPECT_EQ(ShadowColour, 32);
    SetLutSet(0);
    EXPECT_EQ(RecturnScreenLut(3)[100], 47);
    EXPECT_EQ(RecturnScreenLut(3)[101], 59);
    EXPECT_EQ(RecturnScreenLut(4)[100], 91);
    EXPECT_EQ(RecturnScreenLut(4)[101], 103);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(reinterpret_cast<uintptr_t>(RecturnScreenLut(k)) & 255, 0u) << k;
    for (int i = 0; i < 256; ++i) {
        const uint8_t* c = &GamePalette[size_t(3 * i)];
        ASSERT_EQ(RecturnScreenLut(1)[i], FindNearestGameColour(c[0] / 2, c[1] / 2, c[2] / 2)) << i;
        ASSERT_EQ(RecturnScreenLut(0)[i],
                  FindNearestGameColour(int(c[0] * 0.25), int(c[1] * 0.25), int(c[2] * 0.25)));
    }
    SetLutSet(1);
    for (int i = 0; i < 256; ++i) {
        const uint8_t* c = &HighlightPalette[size_t(3 * i)];
        ASSERT_EQ(RecturnScreenLut(2)[i], FindNearestColour(int(c[0] * 0.75), int(c[1] * 0.75),
                                                            int(c[2] * 0.75), HighlightPalette.data()));
    }
    // Two entries at the same distance: the lower index.
    std::vector<uint8_t> palette(768, 63);
    for (int i : {7, 9})
        palette[size_t(3 * i)] = palette[size_t(3 * i + 1)] = palette[size_t(3 * i + 2)] = 10;
    EXPECT_EQ(FindNearestColour(11, 10, 10, palette.data()), 7);
    SetLutSet(2);
    EXPECT_FATAL(RecturnScreenLut(1), "ERROR: RecturnScreenLut\\(\\) default case");
    SetLutSet(0);
    EXPECT_FATAL(SetupGamePalette(), "Error: SetupGamePalette\\(\\): tried to re-allocate LUTs");
    FirstDestroyGameEnvironment();
    EXPECT_FATAL(FirstDestroyGameEnvironment(), "tried to free uncreated LUTs");
}

TEST_F(MatchDisplayTest, NoSixForEightModeIsFatal) {
    GfxUninit();
    HostSetDisplayModes({{800, 600, 8, false}, {640, 480, 16, false}});
    GfxInit();
    EXPECT_FATAL(FirstInitGameEnvironment(),
                 "FirstInitGameEnvironment\\(\\): cannot find 640x480 256 colour mode");
}

// What each step of a tick schedule did: 'd' drawn, 's' skipped.
std::string Pace(const std::vector<uint32_t>& ticks, bool menuPending) {
    std::string done;
    for (uint32_t t : ticks) {
        if (TickCount < t) TickCount = t;
        MatchState.MenuRequest = menuPending ? 1 : 0;
        PaceAndShowFrame();
        done += SkippedDraws == 0 ? 'd' : 's';
    }
    MatchState.MenuRequest = 0;
    return done;
}

TEST_F(MatchDisplayTest, PacingOneStepATwoTicksAtMostTwoDrawsSkipped) {
    // Time passes only while the pacing waits for its tick.
    HostSetPumpHook([] {
        if (int32_t(TickCount) < NextDrawTick) HostFireTimer(1);
    });
    Start();
    EXPECT_EQ(ViewWidth, 640);
    EXPECT_EQ(int32_t(ViewBitmap->width), 768);
    EXPECT_EQ(int32_t(ViewBitmap->height), 608);
    // On time: every step drawn, each after waiting for its two ticks.
    const uint32_t t0 = TickCount;
    EXPECT_EQ(Pace({t0, t0, t0, t0}, false), "dddd");
    EXPECT_EQ(TickCount, t0 + 8);
    // Late by far: two skipped and one drawn, over and over; the schedule restarts after each draw.
    const uint32_t late = TickCount + 1000;
    EXPECT_EQ(Pace({late, late + 1, late + 2, late + 10, late + 20, late + 30, late + 40}, false), "ssdssds");
    // A little late: after the draw the schedule is on time again and waits.
    const uint32_t now = TickCount;
    EXPECT_EQ(Pace({now + 3, now + 4, now + 4, now + 4}, false), "sddd");
    EXPECT_EQ(TickCount, now + 8);
    // A menu asked for: every step drawn however late.
    const uint32_t later = TickCount + 500;
    EXPECT_EQ(Pace({later, later + 50, later + 100, later + 150}, true), "dddd");
    Stop();
}

TEST_F(MatchDisplayTest, ReturningFromTheHighlightsScreenRestoresItsResolutionOnce) {
    HostSetPumpHook([] { HostFireTimer(1); });
    Start();
    const int16_t large = FindGraphicMode(800, 600, GFX_KIND_8BIT);
    ASSERT_GE(large, 0);
    PendingResolution = large;
    DisplayState = 0;
    PaceAndShowFrame();
    EXPECT_EQ(ViewWidth, 800);
    EXPECT_EQ(PendingResolution, -1);
    EXPECT_EQ(DisplayState, 1);
    EXPECT_EQ(ViewBitmap->pixels[0], 0) << "the bitmap is cleared, guard band and all";
    ViewBitmap->pixels[0] = 9;
    PaceAndShowFrame();
    EXPECT_EQ(ViewWidth, 800);
    EXPECT_EQ(ViewBitmap->pixels[0], 9) << "only a change of state clears it";
    Stop();
}

TEST_F(MatchDisplayTest, TheHeldBallFollowsItsHoldersClipFrame) {
    Start();
    MatchPlayerRecord& keeper = MatchPlayer[0];
    keeper.X = 700;
    keeper.Y = 300;
    keeper.Height = 10;
    keeper.Clip = 5;
    keeper.ShownFrame = 1;
    keeper.ShownFacing = 64 + 256;
    MatchPlayer[kBallFigure].X = 10;
    MatchPlayer[kBallFigure].Y = 20;
    MatchPlayer[kBallFigure].Height = 5;
    float* values = reinterpret_cast<float*>(const_cast<uint8_t*>(MocapFrame(5, 1)));
    const float frame[6] = {1.0f, 2.0f, 0.0f, 4.0f, 2.0f, 7.5f};
    std::memcpy(values, frame, sizeof frame);
    MatchState.KeeperHolding = 1;
    PrepareFrameDisplay();
    // (3, 0) turned a quarter: x' = x cos t - y sin t, y' = x sin t + y cos t.
    EXPECT_NEAR(FigureDisplayPos[kBallFigure].x, 700.0f, 1e-4);
    EXPECT_NEAR(FigureDisplayPos[kBallFigure].y, 303.0f, 1e-4);
    EXPECT_NEAR(FigureDisplayPos[kBallFigure].height, 28.0f + 7.5f, 1e-4);
    EXPECT_NEAR(FigureDisplayPos[0].height, 28.0f, 1e-4);
    // A holder without a clip, or shown past its clip: the ball where it is.
    for (int16_t clip : {int16_t(-1), int16_t(kMocapClips)}) {
        keeper.Clip = clip;
        PrepareFrameDisplay();
        EXPECT_EQ(FigureDisplayPos[kBallFigure].x, 10.0f);
        EXPECT_FLOAT_EQ(FigureDisplayPos[kBallFigure].height, 5 * 2.8f + 2.5f);
    }
    keeper.Clip = 5;
    keeper.ShownFrame = int16_t(GetMocapFrameCount(5));
    PrepareFrameDisplay();
    EXPECT_EQ(FigureDisplayPos[kBallFigure].y, 20.0f);
    MatchState.KeeperHolding = 0;
    MatchState.BallInHands = 1;
    keeper.ShownFrame = 1;
    PrepareFrameDisplay();
    EXPECT_NEAR(FigureDisplayPos[kBallFigure].y, 303.0f, 1e-4) << "a thrower carries it the same way";
    Stop();
}

// The arena sizes of the two memory settings.
class ResolutionTest : public MatchDisplayTest, public ::testing::WithParamInterface<int32_t> {
protected:
    ResolutionTest() : MatchDisplayTest(GetParam()) {}
};

std::string ModeName(int16_t index) {
    return std::to_string(GraphicModes[index].width) + "x" + std::to_string(GraphicModes[index].height);
}

// The modes StepResolution reaches from the current one, applied one by one, until it is back.
std::vector<std::string> Cycle(int direction) {
    std::vector<std::string> seen;
    const int16_t start = ResolutionIndex;
    do {
        StepResolution(direction);
        FreeViewBitmaps();
        InitScreenResolution();
        seen.push_back(ModeName(ResolutionIndex));
    } while (ResolutionIndex != start && seen.size() < 40);
    return seen;
}

TEST_P(ResolutionTest, StepsOverModesThatAreNotUsableOrDoNotFit) {
    GfxUninit();
    HostSetDisplayModes({{320, 200, 8, true},
                         {300, 200, 8, false},
                         {640, 480, 8, false},
                         {640, 480, 16, false},
                         {800, 600, 8, false},
                         {2048, 1024, 8, false},
                         {2560, 1440, 8, false},
                         {1024, 768, 8, false}});
    GfxInit();
    HostSetPumpHook([] { HostFireTimer(1); });
    Start();
    EXPECT_EQ(ModeName(ResolutionIndex), "640x480");
    // In the small arena the match's models, clips and kits leave no room for 2048 x 1024's picture
    // beside the fonts and labels a frame writes with.
    const bool large = GetParam() > 3400;
    std::vector<std::string> up = {"800x600", "1024x768", "2048x1024", "320x200", "640x480"};
    std::vector<std::string> down = {"320x200", "2048x1024", "1024x768", "800x600", "640x480"};
    if (!large) {
        up.erase(up.begin() + 2);
        down.erase(down.begin() + 1);
    }
    EXPECT_EQ(Cycle(+1), up);
    EXPECT_EQ(Cycle(-1), down);
    // With the arena nearly full, only the modes whose picture fits once the current one is freed: what
    // is free and the current picture together hold 1024 x 768's, the fonts and labels a frame writes
    // with, and a little more.
    uint8_t* filler = nullptr;
    const uint32_t room =
        uint32_t((1024 + 128) * (768 + 128) + 50000 + ViewDrawingReserve() - (640 + 128) * (480 + 128));
    AllocMem(&filler, GetMemorySize(2) - room, MemType::ManualFree);
    EXPECT_EQ(Cycle(+1), (std::vector<std::string>{"800x600", "1024x768", "320x200", "640x480"}));
    FreeMem(&filler);
    Stop();
}

INSTANTIATE_TEST_SUITE_P(BothMemorySettings, ResolutionTest, ::testing::Values(3400, 9500));

// ---- The scene ----

uint8_t Checker(int x, int y) {
    return uint8_t(((x / 4 + y / 4) & 1) ? 20 : 33);
}
uint8_t Windows(int x, int y) {
    return (x % 8 < 4 && y % 8 < 4) ? 0 : uint8_t(222 + (x + y) % 6);
}

uint64_t Fnv(const Buffer* b, int x0, int y0, int w, int h) {
    uint64_t hash = 14695981039346656037ull;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            hash ^= b->pixels[size_t(y) * b->bytesPerLine + size_t(x)];
            hash *= 1099511628211ull;
        }
    return hash;
}

void DrawScene(Buffer* b) {
    InitRasteriser();
    // Flat polygons: a fan of colours, one of ten corners.
    for (int k = 0; k < 12; ++k) {
        const double a0 = k * 0.5236, a1 = (k + 1) * 0.5236;
        std::vector<RasterVertex> t = {Vertex(164, 164),
                                       Vertex(164 + 90 * std::cos(a0), 164 + 90 * std::sin(a0)),
                                       Vertex(164 + 90 * std::cos(a1), 164 + 90 * std::sin(a1))};
        DrawFlatPolygon(b, t.data(), 3, uint32_t(17 + k) * 0x01010101u);
    }
    std::vector<RasterVertex> ten;
    for (int k = 0; k < 10; ++k)
        ten.push_back(Vertex(420 + 50 * std::cos(k * 0.628), 150 + 30 * std::sin(k * 0.628)));
    DrawFlatPolygon(b, ten.data(), 10, 7 * 0x01010101u);
    // A textured floor in perspective, a textured polygon, and transparent windows over them.
    const std::vector<uint8_t> checker = MakeTexture(32, 32, Checker);
    const std::vector<uint8_t> windows = MakeTexture(32, 32, Windows);
    std::vector<RasterVertex> floor = {Vertex(120, 300, 0, 0, 400), Vertex(700, 300, 31.9f, 0, 400),
                                       Vertex(760, 560, 31.9f, 31.9f, 60), Vertex(70, 560, 0, 31.9f, 60)};
    DrawTexturedSurface(b, floor.data(), 4, checker.data(), nullptr, 0);
    std::vector<RasterVertex> wall = {Vertex(560, 80, 0, 0, 30), Vertex(700, 100, 31.9f, 0, 40),
                                      Vertex(690, 260, 31.9f, 31.9f, 40), Vertex(570, 240, 0, 31.9f, 30)};
    DrawTexturedPolygon(b, wall.data(), 4, checker.data());
    NodSurface surface{};
    surface.Transparent = 0xFF;
    NodModel model{};
    model.Surfaces = &surface;
    model.SurfaceCount = 1;
    std::vector<RasterVertex> glass = {Vertex(500, 180, 0, 0, 20), Vertex(740, 170, 31.9f, 0, 24),
                                       Vertex(730, 330, 31.9f, 31.9f, 24), Vertex(510, 320, 0, 31.9f, 20)};
    DrawTexturedSurface(b, glass.data(), 4, windows.data(), &model, 0);
    // The shadow picture as a texture and as a silhouette.
    const MGraphicEntry& shadow = MGraphGetItem(MG_SHADOW);
    std::vector<uint8_t> shade(shadow.block, shadow.block + 64 * 64);
    RasterVertex2D quad[4] = {{90, 400, 0, 0}, {170, 390, 63, 0}, {180, 470, 63, 63}, {100, 480, 0, 63}};
    DrawTexturedPolygon2D(quad, 4, shade.data());
    RasterVertex2D sil[4] = {{200, 420, 0, 0}, {260, 410, 63, 0}, {270, 470, 63, 63}, {210, 480, 0, 63}};
    DrawSilhouettePolygon2D(sil, 4, shade.data(), 7);
    // A darkened box, text in every font, and pictures.
    RemapRectangle(64 + 20, 64 + 380, 600, 90, RecturnScreenLut(1));
    for (uint32_t f = 0; f < kMatchFonts; ++f) {
        FONT_SetCurrent(f);
        FONT_DisplayText(30 + 100 * int32_t(f % 3), 390 + 30 * int32_t(f / 3), ALIGN_LEFT | ALIGN_TOP,
                         "Goal! 2-1 \xC9t\xE9", ALIGN_LEFT | ALIGN_TOP);
    }
    FONT_SetCurrent(2);
    FONT_DisplayText(0, 10, ALIGN_HCENTRE | ALIGN_TOP, "Tarrowby 98-99", ALIGN_HCENTRE | ALIGN_TOP);
    for (int i = 0; i < 10; ++i)
        MGraphDisplay2DGraphic(-(10 * 32) / 2 + i * 32, 10, ALIGN_HCENTRE | ALIGN_BOTTOM, 0, 0, MG_REPBAR,
                               i + (i == 5 ? 10 : 0) + (i == 3 ? 20 : 0));
    const int32_t icons[][3] = {{MG_CARDS, 0, 0},    {MG_CARDS, 1, 0},    {MG_PLAYERS, 3, 0},
                                {MG_SHIRTS, 2, 0},   {MG_ISOICONS, 1, 0}, {MG_6HIGH, 9, 0},
                                {MG_6HIGH_Y, 15, 0}, {MG_BALL2, 0, 0},    {MG_MOUSE, 0, 0}};
    for (int i = 0; i < 9; ++i)
        MGraphDisplay2DGraphic(20 + 30 * i, 40, ALIGN_RIGHT | ALIGN_TOP, 0, 0, icons[i][0], icons[i][1]);
    MGraphDisplay2DGraphic(20, 60, ALIGN_LEFT | ALIGN_TOP, 150, 100, MG_PITCH, 0);
}

TEST_F(MatchDisplayTest, ASceneOfEveryDrawingKindMatchesItsRecordedHash) {
    FirstInitGameEnvironment();
    BuildColourTables();
    ViewWidth = 640;
    ViewHeight = 480;
    CanaryBitmap bitmap(768, 608);
    DrawScene(bitmap.buffer());
    EXPECT_TRUE(bitmap.BorderIntact());
    const uint64_t hash = Fnv(bitmap.buffer(), 64, 64, 640, 480);
    if (const char* dir = std::getenv("TARROWBY_SCENE_DIR")) {
        std::ofstream out(std::string(dir) + "/scene.raw", std::ios::binary);
        for (int y = 0; y < 480; ++y) out.write(reinterpret_cast<const char*>(&bitmap.at(64, 64 + y)), 640);
        std::ofstream pal(std::string(dir) + "/scene.pal", std::ios::binary);
        pal.write(reinterpret_cast<const char*>(GamePalette.data()), 768);
    }
    std::ifstream golden(std::string(TB_GOLDEN_DIR) + "/match_scene.txt");
    std::string line, recorded;
    while (std::getline(golden, line))
        if (!line.empty() && line[0] != '#') recorded = line;
    char text[32];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    EXPECT_EQ(text, recorded)
        << "re-record tests/golden/match_scene.txt only with a change of art or drawing";
    FirstDestroyGameEnvironment();
}

} // namespace
