// The stadium world: which stand pieces a ground's levels and building state choose, the drawing
// order by the eye's quadrant, the model edits, and the whole world built from the game's data (the
// goals meeting the simulation's goal frame, the grass and the markings where the pitch projects).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "database/handover.h"
#include "mq/sim/matchstate.h"
#include "mq/view/camera.h"
#include "mq/view/pcmisc.h"
#include "mq/view/pitch.h"
#include "mq/view/pitchlines.h"
#include "mq/view/stadium.h"
#include "mq/view/textures.h"
#include "mq/view/transform.h"
#include "mq/viewtest.h"
#include "mqdata/kitdata.h"
#include "platform/blit.h"
#include "platform/bytes.h"
#include "platform/memory.h"

namespace {

struct StandCase {
    int32_t levels[4];
    uint8_t building[4];
    const char* dirs[8];
    uint8_t flags[8];
};

const StandCase kStandCases[] = {
    // Neutral ground: every side at level 7.
    {{7, 7, 7, 7},
     {0, 0, 0, 0},
     {"WORLDGFX\\multi7\\ne", "WORLDGFX\\multi7\\se", "WORLDGFX\\multi7\\sw", "WORLDGFX\\multi7\\nw",
      "WORLDGFX\\multi7\\north", "WORLDGFX\\multi7\\east", "WORLDGFX\\multi7\\south",
      "WORLDGFX\\multi7\\west"},
     {0, 0, 0, 0, 0x30, 0x30, 0x30, 0x30}},
    // Four levels: universal corners, no end hidden.
    {{0, 1, 2, 3},
     {0, 0, 0, 0},
     {"WORLDGFX\\uni_corn\\ne", "WORLDGFX\\uni_corn\\se", "WORLDGFX\\uni_corn\\sw", "WORLDGFX\\uni_corn\\nw",
      "WORLDGFX\\multi0\\north", "WORLDGFX\\multi1\\east", "WORLDGFX\\multi2\\south",
      "WORLDGFX\\multi3\\west"},
     {0, 0, 0, 0, 0, 0, 0, 0}},
    // North and east at 2, east being built: ne follows north's state.
    {{2, 2, 5, 6},
     {0, 1, 0, 0},
     {"WORLDGFX\\multi2\\ne", "WORLDGFX\\uni_corn\\se", "WORLDGFX\\uni_corn\\sw", "WORLDGFX\\uni_corn\\nw",
      "WORLDGFX\\multi2\\north", "WORLDGFX\\empstads\\multi2\\east", "WORLDGFX\\multi5\\south",
      "WORLDGFX\\multi6\\west"},
     {0, 0, 0, 0, 0x20, 0x10, 0, 0}},
};

TEST(Stands, EachCaseReadsItsDirectoriesWithItsFlags) {
    for (const StandCase& c : kStandCases) {
        const StandChoice choice = ChooseStands(c.levels, c.building);
        for (int i = 0; i < kStandPieces; ++i) {
            EXPECT_STREQ(choice.Directory[size_t(i)], c.dirs[i]) << "piece " << i;
            EXPECT_EQ(choice.Flags[size_t(i)], c.flags[i]) << "piece " << i;
        }
    }
}

TEST(Stands, TheEyesQuadrantPicksTheDrawingOrder) {
    SetCamera3D(-10.0f, 500.0f, 100.0f, 0, 3.1f, 1);
    EXPECT_EQ(EyeQuadrant(), 1);
    EXPECT_EQ(StandDrawOrder[1][0], 0);
    SetCamera3D(900.0f, -5.0f, 100.0f, 0, 3.1f, 1);
    EXPECT_EQ(EyeQuadrant(), 2);
    SetCamera3D(900.0f, 500.0f, 100.0f, 0, 3.1f, 1);
    EXPECT_EQ(EyeQuadrant(), 0);
}

TEST(Stands, ModelEdits) {
    NodPoint points[3] = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
    NodVertex vertices[3] = {};
    NodSurface surface{};
    surface.Corner[0] = 0, surface.Corner[1] = 1, surface.Corner[2] = 2, surface.Corner[3] = -1;
    NodModel m{points, vertices, 3, &surface, 1, nullptr, 0};
    ComputeSurfaceNormals(&m, 0, 1);
    EXPECT_EQ(surface.Normal[0], 0.0f);
    EXPECT_EQ(surface.Normal[2], 0.0f);
    points[2] = {0, 10, 0};
    ComputeSurfaceNormals(&m, 0, 1);
    EXPECT_FLOAT_EQ(surface.Normal[2], 20.0f);
    RotateWorldModel(&m, -1.57079632679635);
    EXPECT_NEAR(points[1].x, 0.0f, 1e-4);
    EXPECT_NEAR(points[1].y, -10.0f, 1e-4);
    TurnPointsHalf(&m, 0, 3);
    EXPECT_NEAR(points[1].y, 10.0f, 1e-4);
    ScalePoints(&m, 1, 1, 2, 3, 4);
    TranslatePoints(&m, 1, 1, 1, 1, 1);
    EXPECT_NEAR(points[1].y, 31.0f, 1e-4);
    EXPECT_EQ(points[0].z, 0.0f);
}

class WorldTest : public ViewPlatformTest {
protected:
    explicit WorldTest(int32_t kb = 9500) : ViewPlatformTest(kb) {}
    void SetUp() override {
        ViewPlatformTest::SetUp();
        DressViewRecord(GetEnterGameInfo(), 0, 1);
        SetupGamePalette();
        uint8_t* info = GetEnterGameInfo();
        for (int j = 0; j < 4; ++j) {
            PutU16LE(info + kInfoStadiumLevel + 2 * j, 4);
            info[kInfoUnderConstruction + j] = 0;
        }
        ResetMatchStatics();
        ViewWidth = 640;
        ViewHeight = 480;
        CreateBuffer(&ViewBitmap, 768, 608);
        SetViewScales();
        TEXT_ClearTextures();
        NORMTEXT_Clear();
        Create3DWorld();
    }
    void TearDown() override {
        Free3DWorld();
        TEXT_FreeTextures();
        DestroyBuffer(&ViewBitmap);
        FirstDestroyGameEnvironment();
        ViewPlatformTest::TearDown();
    }
    // Straight down from above a pitch point, the pitch along the view's width.
    void LookDown(float x, float y, float height, float zoom = 1.0f) {
        SetCamera3D(x, y, height, 1.57079632679635f, 3.1415926535927f, zoom);
    }
    void Clear() {
        std::memset(ViewBitmap->pixels, 0, size_t(ViewBitmap->bytesPerLine) * ViewBitmap->height);
    }
    // Where a world point lands in ViewBitmap, in pixels.
    static void Project(float x, float y, float z, double* px, double* py) {
        NodPoint p{x, y, z}, c;
        CameraPoint(&c, &p);
        *px = (c.x * FocalX16 / c.z + CentreX16) / 16.0;
        *py = (c.y * FocalY16 / c.z + CentreY16) / 16.0;
    }
    uint8_t At(int x, int y) const {
        return ViewBitmap->pixels[size_t(y) * ViewBitmap->bytesPerLine + size_t(x)];
    }
    static bool IsLine(uint8_t p) { return p == 255 || p == 33 || p == 34; }
};

TEST_F(WorldTest, TheGoalsMeetTheGoalFrame) {
    const PitchGeometryRecord& g = PitchGeometry;
    // The bottom goal's left post piece: its posts between L - 3 and L + 2, up to height 19.
    const NodWorldModel* left = StadiumObjects[6].Models[0];
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f, top = 0;
    for (int i = 0; i < left->PointCount; ++i) {
        const NodPoint& p = left->Points[i];
        if (p.y > g.GoalLineBottomY + 3) continue; // the side net
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        top = std::max(top, p.z);
    }
    EXPECT_NEAR(x0, g.PostLeftX - 3, 0.01);
    EXPECT_NEAR(x1, g.PostLeftX + 2, 0.01);
    EXPECT_NEAR(y0, g.GoalLineBottomY - 1, 0.01);
    EXPECT_NEAR(y1, g.GoalLineBottomY + 2, 0.01);
    EXPECT_NEAR(top, 19 * 2.8, 0.01);
    // The top goal's back net lies 35 units behind its goal line.
    const NodWorldModel* back = StadiumObjects[0].Models[0];
    for (int i = 0; i < back->PointCount; ++i) EXPECT_NEAR(back->Points[i].y, g.GoalLineTopY - 35, 0.01);
    // The flags stand on the corners.
    EXPECT_NEAR(StadiumObjects[11].Models[2]->Points[0].x, g.TouchLineRightX - 1, 0.01);
    EXPECT_NEAR(StadiumObjects[11].Models[2]->Points[0].y, g.GoalLineBottomY - 1, 0.01);
}

TEST_F(WorldTest, GoalsBehindTheCameraAreNotDrawn) {
    SetCamera3D(796, 1200, 40, 0.0f, 1.57079632679635f, 1.0f); // level, looking towards larger y
    EXPECT_LT(StadiumObjectDepth(0), 0.0f);
    EXPECT_GT(StadiumObjectDepth(4), 0.0f);
    SetCamera3D(796, 1200, 40, 3.1415926535927f, 1.57079632679635f, 1.0f); // and the other way
    EXPECT_GT(StadiumObjectDepth(0), 0.0f);
    EXPECT_LT(StadiumObjectDepth(4), 0.0f);
    EXPECT_EQ(StadiumObjectDetail(0), 2); // far: the coarsest step
    const ObjectType types[] = {StadiumObjectType(), {nullptr, nullptr, nullptr, nullptr}};
    Clear();
    SetCamera3D(796, 2100, 40, 0.0f, 1.57079632679635f, 1.0f);
    ObjectDisplay(types); // only what lies behind the eye: nothing
    for (size_t i = 0; i < size_t(ViewBitmap->bytesPerLine) * ViewBitmap->height; ++i)
        ASSERT_EQ(ViewBitmap->pixels[i], 0);
}

TEST_F(WorldTest, TheGrassCoversThePitchFromAboveWithoutAGapRow) {
    SetCamera3D(796, 1082, 4000, 0.0f, 3.1415926535927f, 1.0f); // straight down, x across the view
    Clear();
    DrawPitchSurface(ViewBitmap);
    double ax, ay, bx, by;
    Project(-100, -262, 0, &ax, &ay);
    Project(1692, 2426, 0, &bx, &by);
    const int top = int(std::ceil(std::min(ay, by))) + 1, bottom = int(std::floor(std::max(ay, by))) - 1;
    const int left = int(std::ceil(std::min(ax, bx))) + 1, right = int(std::floor(std::max(ax, bx))) - 1;
    ASSERT_LT(top, bottom);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) ASSERT_NE(At(x, y), 0) << x << "," << y;
    EXPECT_EQ(At(left - 3, (top + bottom) / 2), 0);
    // Looking straight down walks the image forwards.
    EXPECT_GT(PitchSurfaceCopyRows[0], 0);
    EXPECT_EQ(PitchSurfaceCopyRows[1] + PitchSurfaceCopyRows[2] + PitchSurfaceCopyRows[3], 0);
}

TEST_F(WorldTest, FromTheFarEndTheGrassWalksBackwards) {
    SetCamera3D(1100, 2700, 300, 2.8f, 2.6f, 1.0f); // beyond the far goal line, turned a little
    Clear();
    DrawPitchSurface(ViewBitmap);
    EXPECT_GT(PitchSurfaceCopyRows[3], 0)
        << PitchSurfaceCopyRows[0] << " " << PitchSurfaceCopyRows[1] << " " << PitchSurfaceCopyRows[2];
    EXPECT_EQ(PitchSurfaceCopyRows[0], 0);
}

TEST_F(WorldTest, WithTheQuadOutOfViewNothingIsDrawnAndDepthsStay) {
    MarkingRowTable[100].depth = 1234;
    SetCamera3D(796, 1082, 300, 0.0f, 0.5f, 1.0f); // looking up at the sky
    Clear();
    DrawPitchSurface(ViewBitmap);
    for (size_t i = 0; i < size_t(ViewBitmap->bytesPerLine) * ViewBitmap->height; ++i)
        ASSERT_EQ(ViewBitmap->pixels[i], 0);
    EXPECT_EQ(MarkingRowTable[100].depth, 1234);
}

TEST_F(WorldTest, TheMarkingsLandWhereTheirPitchPointsProject) {
    const PitchGeometryRecord& g = PitchGeometry;
    LookDown(796, 1082, 4000, 1.5f);
    Clear();
    DrawPitchSurface(ViewBitmap);
    DrawPitchLines();
    DrawPitchArcs();
    const auto lineNear = [&](float x, float y) {
        double px, py;
        Project(x, y, 0, &px, &py);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (IsLine(At(int(std::lround(px)) + dx, int(std::lround(py)) + dy))) return true;
        return false;
    };
    // The halfway line, the boxes' fronts and sides, the goal areas, the three spots, the circle.
    const float points[][2] = {{float(g.CentreX - 300), float(g.HalfwayY)},
                               {float(g.CentreX + 400), float(g.HalfwayY)},
                               {float(g.CentreX), float(g.BoxTopY - 2)},
                               {float(g.BoxLeftX + 2), float(g.BoxTopY - 100)},
                               {float(g.CentreX), float(g.BoxBottomY + 2)},
                               {float(g.BoxRightX - 2), float(g.BoxBottomY + 100)},
                               {float(g.CentreX + 100), float(g.GoalAreaTopY - 2)},
                               {float(g.CentreX), float(g.SpotTopY)},
                               {float(g.CentreX), float(g.SpotBottomY)},
                               {float(g.CentreX), float(g.HalfwayY)},
                               {float(g.CentreX + 158), float(g.HalfwayY)},
                               {float(g.TouchLineLeftX + 2), float(g.HalfwayY + 300)},
                               {float(g.CentreX + 300), float(g.GoalLineBottomY - 2)}};
    for (const auto& p : points) EXPECT_TRUE(lineNear(p[0], p[1])) << p[0] << "," << p[1];
    // And not in the open grass between them.
    const float grass[][2] = {{float(g.CentreX + 300), float(g.HalfwayY + 200)},
                              {float(g.CentreX), float(g.BoxTopY + 80)},
                              {float(g.CentreX + 60), float(g.HalfwayY + 60)}};
    for (const auto& p : grass) EXPECT_FALSE(lineNear(p[0], p[1])) << p[0] << "," << p[1];
}

TEST_F(WorldTest, AnEdgeOnLineStillDrawsARow) {
    // Level with the ground, far along the halfway line: it is under a pixel tall.
    SetCamera3D(-2000, 1082, 1.0f, 1.57079632679635f, 1.58f, 1.0f);
    Clear();
    const NodPoint quad[4] = {{156, 1080, 0}, {1436, 1080, 0}, {1436, 1084, 0}, {156, 1084, 0}};
    DrawMarkingPolygon(quad, 4);
    int rows = 0;
    for (int y = 0; y < int(ViewBitmap->height); ++y) {
        bool any = false;
        for (int x = 0; x < int(ViewBitmap->width); ++x) any = any || At(x, y) != 0;
        rows += any;
    }
    EXPECT_GE(rows, 1);
}

TEST_F(WorldTest, DepthPicksThePatternRow) {
    Clear();
    for (int r = 0; r < 4; ++r) MarkingRowTable[size_t(r)] = {-10, 10, 100};
    DrawMarkingRows(0, 3);
    int32_t a = 0, b = 0;
    LastMarkingPatternRows(&a, &b);
    EXPECT_EQ(a, 15);
    EXPECT_EQ(b, 15);
    MarkingRowTable[3].depth = 101;
    DrawMarkingRows(0, 3);
    LastMarkingPatternRows(&a, &b);
    EXPECT_EQ(a, 14);
    EXPECT_EQ(b, 15);
    MarkingRowTable[3].depth = 121;
    DrawMarkingRows(0, 3);
    LastMarkingPatternRows(&a, &b);
    EXPECT_EQ(a, 14);
    EXPECT_EQ(b, 14);
}

TEST_F(WorldTest, EveryViewDrawsTheWholePicture) {
    MatchPlayer[kBallFigure].X = 796;
    MatchPlayer[kBallFigure].Y = 1082;
    MatchState.CameraFigure = kBallFigure;
    for (uint16_t view : {5, 6, 7, 8}) {
        InitCameraView();
        SetCameraViewNumber(view);
        for (int k = 0; k < 60; ++k) UpdateCamera();
        Clear();
        DrawStadium();
        int empty = 0;
        for (int y = 64; y < 64 + 480; ++y)
            for (int x = 64; x < 64 + 640; ++x) empty += At(x, y) == 0;
        EXPECT_LT(empty, 640 * 480 / 100) << "view " << view;
    }
}

// The corner camera (view 8) stands high behind the near stand: at every stand level, wherever on the
// pitch it looks, the stands and the horizon cover almost nothing of the picture's lower third, and the
// near touchline's point level with its target, where it is in the picture, is uncovered.
TEST_F(WorldTest, TheCornerCameraSeesTheNearTouchlineOverTheNearStand) {
    const PitchGeometryRecord& g = PitchGeometry;
    MatchState.CameraFigure = kBallFigure;
    const size_t bytes = size_t(ViewBitmap->bytesPerLine) * ViewBitmap->height;
    int touchlines = 0;
    for (int level : {0, 2, 4, 7}) {
        Free3DWorld();
        TEXT_FreeTextures();
        uint8_t* info = GetEnterGameInfo();
        for (int j = 0; j < 4; ++j) PutU16LE(info + kInfoStadiumLevel + 2 * j, uint16_t(level));
        TEXT_ClearTextures();
        NORMTEXT_Clear();
        Create3DWorld();
        for (int16_t y = g.GoalLineTopY; y <= g.GoalLineBottomY; y += 240)
            for (int16_t x : {g.TouchLineLeftX, g.CentreX, int16_t(g.TouchLineRightX - 60)}) {
                MatchPlayer[kBallFigure].X = x;
                MatchPlayer[kBallFigure].Y = y;
                InitCameraView();
                SetCameraViewNumber(8);
                for (int k = 0; k < 200; ++k) UpdateCamera();
                // The pitch alone, then the whole scene: what differs is covered by the stadium.
                Clear();
                DrawPitchSurface(ViewBitmap);
                DrawPitchLines();
                DrawPitchArcs();
                const std::vector<uint8_t> pitch(ViewBitmap->pixels, ViewBitmap->pixels + bytes);
                Clear();
                DrawStadium();
                const auto covered = [&](int px, int py) {
                    const size_t at = size_t(py) * ViewBitmap->bytesPerLine + size_t(px);
                    return ViewBitmap->pixels[at] != pitch[at];
                };
                const std::string where =
                    "level " + std::to_string(level) + " at " + std::to_string(x) + ", " + std::to_string(y);
                int lowerThird = 0;
                for (int py = 64 + 320; py < 64 + 480; ++py)
                    for (int px = 64; px < 64 + 640; ++px) lowerThird += covered(px, py) ? 1 : 0;
                EXPECT_LT(lowerThird, 640 * 160 / 20) << where;
                double px = 0, py = 0;
                Project(float(g.TouchLineRightX), float(y), 0.0f, &px, &py);
                if (px < 64 || px >= 64 + 640 || py < 64 || py >= 64 + 480) continue;
                ++touchlines;
                EXPECT_FALSE(covered(int(px), int(py))) << where;
            }
    }
    EXPECT_GE(touchlines, 4 * 9) << "the near touchline is in the picture wherever the camera looks near it";
}

// The 3400 KB arena of a small machine holds the world beside the 640 x 480 display.
class SmallWorldTest : public WorldTest {
protected:
    SmallWorldTest() : WorldTest(3400) {}
};

TEST_F(SmallWorldTest, TheWorldFitsTheSmallArena) {
    EXPECT_NE(HorizonModel, nullptr);
    EXPECT_NE(StadiumObjects[11].Models[2], nullptr);
    EXPECT_GT(GetMemorySize(1), 0u);
}

} // namespace
