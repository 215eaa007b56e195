// The ball, the shadows and the name labels over the built game's data: the ball's model and spin, its
// shadow square and where the light casts it, a figure posed from its clip frame and the shadow it casts,
// which figures cast none, and where a label goes and when it is left out; and a match set up with the
// most texture bytes in both memory settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "database/handover.h"
#include "mq/sim/matchstate.h"
#include "mq/view/ball.h"
#include "mq/view/camera.h"
#include "mq/view/captions.h"
#include "mq/view/matchview.h"
#include "mq/view/mocap.h"
#include "mq/view/nodfiles.h"
#include "mq/view/objects.h"
#include "mq/view/pcmisc.h"
#include "mq/view/polyman.h"
#include "mq/view/textures.h"
#include "mq/view/transform.h"
#include "mq/viewtest.h"
#include "mqdata/kitdata.h"
#include "platform/blit.h"
#include "platform/bytes.h"
#include "platform/gfx.h"
#include "platform/memory.h"
#include "platform/sounddrv.h"

namespace {

constexpr float kPi = 3.14159265358979f;

TEST(BallMatrix, TheSpinTurnsAboutZThenYThenX) {
    // Rz(a) . Ry(b) . Rx(c) applied to a point: x first, then y, then z.
    const float a = 0.3f, b = -1.1f, c = 2.0f;
    SetBoneMatrix(std::sin(a), std::cos(a), std::sin(b), std::cos(b), std::sin(c), std::cos(c));
    const float p[3] = {1.0f, 2.0f, 3.0f};
    float out[3];
    RotateByBoneMatrix(out, p);
    float q[3] = {p[0], p[1] * std::cos(c) - p[2] * std::sin(c), p[1] * std::sin(c) + p[2] * std::cos(c)};
    float r[3] = {q[0] * std::cos(b) + q[2] * std::sin(b), q[1], -q[0] * std::sin(b) + q[2] * std::cos(b)};
    const float s[3] = {r[0] * std::cos(a) - r[1] * std::sin(a), r[0] * std::sin(a) + r[1] * std::cos(a),
                        r[2]};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(out[k], s[k], 1e-5) << k;
    FullPresentation().SetBallSpin(0.5f, 1.5f, 2.5f);
    EXPECT_EQ(BallSpin[1], 1.5f);
    EXPECT_EQ(BallSpin[2], 2.5f);
}

// The view over the built game: a 640 x 480 picture, a camera looking straight down, the clips.
class BallViewTest : public ViewPlatformTest {
protected:
    void SetUp() override {
        ViewPlatformTest::SetUp();
        ResetMatchStatics();
        DressViewRecord(GetEnterGameInfo(), 0, 1);
        SetupGamePalette();
        ViewWidth = 640;
        ViewHeight = 480;
        bitmap = std::make_unique<CanaryBitmap>(768, 608);
        SetViewScales();
        TEXT_ClearTextures();
        NORMTEXT_Clear();
        LoadMocapClips();
        CameraViewRecord.Zoom = 1.0f;
    }
    void TearDown() override {
        for (NodObjectModel& m : BallModels) NOD_FreeObjectModel(&m);
        FreeMocapClips();
        TEXT_FreeTextures();
        FirstDestroyGameEnvironment();
        bitmap.reset();
        ViewPlatformTest::TearDown();
    }
    std::unique_ptr<CanaryBitmap> bitmap;
    static void LookDown(float x, float y, float height) {
        SetCamera3D(x, y, height, 1.57079632679635f, 3.1415926535927f, 1.0f);
    }
    // Where a world point lands in the picture, in whole pixels of ViewBitmap.
    static void Project(float x, float y, float z, int* px, int* py) {
        NodPoint p{x, y, z}, c;
        CameraPoint(&c, &p);
        *px = int(c.x * FocalX16 / c.z + CentreX16) / 16;
        *py = int(c.y * FocalY16 / c.z + CentreY16) / 16;
    }
    // The mean pixel of a colour, and how many there are.
    static int Centre(CanaryBitmap& b, uint8_t colour, double* cx, double* cy) {
        int n = 0;
        double sx = 0, sy = 0;
        for (int y = 0; y < 608; ++y)
            for (int x = 0; x < 768; ++x)
                if (b.at(x, y) == colour) ++n, sx += x, sy += y;
        *cx = n != 0 ? sx / n : 0;
        *cy = n != 0 ? sy / n : 0;
        return n;
    }
};

TEST_F(BallViewTest, OneBallModelIsLoadedAndScaled) {
    LoadBallModels();
    ASSERT_NE(BallModels[0].PointCount, 0);
    for (int slot = 1; slot < kObjectModelSlots; ++slot) EXPECT_EQ(BallModels[size_t(slot)].PointCount, 0);
    NOD_LoadObjectModel(BallModels.data(), "116ball", "MODEL\\Misc", 5, 0);
    for (int32_t i = 0; i < BallModels[0].PointCount; ++i) {
        EXPECT_FLOAT_EQ(BallModels[0].Points[i].x, 1.5f * BallModels[5].Points[i].x);
        EXPECT_FLOAT_EQ(BallModels[0].Points[i].z, 1.5f * BallModels[5].Points[i].z);
    }
    // Loading again keeps the one scaling.
    const float x = BallModels[0].Points[3].x;
    LoadBallModels();
    EXPECT_EQ(BallModels[0].Points[3].x, x);
}

TEST_F(BallViewTest, TheBallSpinsAndASurfaceWithoutAnImageIsLeftOut) {
    LoadBallModels();
    LookDown(800, 1000, 60);
    CanaryBitmap& b = *bitmap;
    const auto drawn = [&] {
        b.Clear();
        DrawBall(800, 1000, 3);
        std::vector<uint8_t> pixels;
        for (int y = 0; y < 608; ++y)
            for (int x = 0; x < 768; ++x) pixels.push_back(b.at(x, y));
        return pixels;
    };
    SetBallSpin(0, 0, 0);
    const std::vector<uint8_t> still = drawn();
    const auto count = [](const std::vector<uint8_t>& p) {
        return std::count_if(p.begin(), p.end(), [](uint8_t v) { return v != 0; });
    };
    ASSERT_GT(count(still), 500);
    EXPECT_TRUE(b.BorderIntact());
    SetBallSpin(0.7f, 0.2f, 1.9f);
    const std::vector<uint8_t> turned = drawn();
    EXPECT_NE(turned, still);
    EXPECT_NEAR(double(count(turned)), double(count(still)), 0.1 * double(count(still)));
    // Every other surface through a name-table entry without an image: the rest is still drawn.
    NodObjectModel& ball = BallModels[0];
    NodTexture* textures = ball.Textures;
    NodTexture two[2] = {textures[0], textures[0]};
    two[1].Index = 1000;
    ball.Textures = two;
    for (int32_t i = 1; i < ball.SurfaceCount; i += 2) ball.Surfaces[i].Texture = 1;
    const std::vector<uint8_t> half = drawn();
    EXPECT_GT(count(half), count(turned) / 4);
    EXPECT_LT(count(half), count(turned) * 3 / 4);
    for (size_t i = 0; i < half.size(); ++i) {
        if (half[i] != 0) {
            ASSERT_EQ(half[i], turned[i]) << i;
        }
    }
    for (int32_t i = 1; i < ball.SurfaceCount; i += 2) ball.Surfaces[i].Texture = 0;
    ball.Textures = textures;
}

TEST_F(BallViewTest, TheBallTakesItsDetailAsAFigureDoes) {
    LookDown(800, 1000, 200);
    const struct {
        float height; // of the ball: its depth is what lies below the camera
        int32_t level;
        float zoom;
        int32_t lod, step;
    } cases[] = {
        {140, 0, 1.0f, 60, 2}, // the 200-polygon step at level 0
        {140, 2, 1.0f, 60, 0}, // the 500-polygon one at level 2
        {140, 0, 2.0f, 30, 1}, // zooming in halves the distance
        {-9800, 2, 1.0f, 10000, 4},
    };
    for (const auto& c : cases) {
        FigureDisplayPos[kBallFigure] = {800, c.height, 1000};
        PlayerModelDetailLevel = c.level;
        CameraViewRecord.Zoom = c.zoom;
        DrawBallObject(0);
        EXPECT_EQ(LodDistance, c.lod) << c.height << " " << c.zoom;
        EXPECT_EQ(CurrentDetailStep, c.step) << c.height << " " << c.level;
    }
    PlayerModelDetailLevel = 2;
}

TEST_F(BallViewTest, TheBallsShadowFallsAwayFromTheLight) {
    LookDown(800, 1000, 200);
    CanaryBitmap& b = *bitmap;
    const uint8_t shadow = uint8_t(ShadowColour);
    const struct {
        float height;
        float dx, dy; // where its centre goes: trunc(x + h sin L), trunc(y + h cos L)
    } cases[] = {{0, 0, 0}, {10, 7, 7}, {30, 21, 21}};
    for (const auto& c : cases) {
        b.Clear();
        FigureDisplayPos[kBallFigure] = {800.4f, c.height, 1000.4f};
        DrawBallShadow();
        double cx = 0, cy = 0;
        ASSERT_GT(Centre(b, shadow, &cx, &cy), 10) << c.height;
        int px = 0, py = 0;
        Project(800 + c.dx, 1000 + c.dy, 0, &px, &py);
        EXPECT_NEAR(cx, px, 1.0) << c.height;
        EXPECT_NEAR(cy, py, 1.0) << c.height;
        EXPECT_TRUE(b.BorderIntact());
    }
    // Through the object list: the shadow first, then the ball over it.
    LoadBallModels();
    FigureDisplayPos[kBallFigure] = {800, 4, 1000};
    b.Clear();
    const ObjectType types[] = {BallObjectType(), {nullptr, nullptr, nullptr, nullptr}};
    EXPECT_EQ(types[0].count(), 1);
    EXPECT_EQ(types[0].depth(0), FigureDepth(kBallFigure));
    ObjectDisplay(types);
    double cx = 0, cy = 0;
    const int shaded = Centre(b, shadow, &cx, &cy);
    int ball = 0;
    for (int y = 0; y < 608; ++y)
        for (int x = 0; x < 768; ++x) ball += b.at(x, y) != 0 && b.at(x, y) != shadow;
    EXPECT_GT(shaded, 0);
    EXPECT_GT(ball, 100);
    // A ball out of sight casts nothing.
    b.Clear();
    FigureDisplayPos[kBallFigure] = {8000, 0, 1000};
    DrawBallShadow();
    EXPECT_EQ(Centre(b, shadow, &cx, &cy), 0);
}

// A figure of a hip, chest, head and two feet, each a bone of its own hung from the hip: joints 1,
// 2, 4, 8 and 12 of its joint table, as the shadows read them.
struct FixtureFigure {
    std::vector<NodFigurePoint> points = {{0, 0, 0, 0, 0},  {0, 0, 40, 1, 0},   {0, 0, 20, 2, 1},
                                          {0, 0, 20, 3, 2}, {-6, 0, -40, 4, 1}, {6, 0, -40, 5, 1}};
    std::vector<NodVertex> vertices = std::vector<NodVertex>(7);
    std::vector<int32_t> parents = {0, 0, 1, 2, 1, 1};
    NodFigureModel model{};
    FixtureFigure() {
        model.Points = points.data();
        model.Vertices = vertices.data();
        model.PointCount = int32_t(points.size());
        model.PointVertex = parents.data();
        model.FirstGroupEnd = 1;
        model.JointCount = 13;
        for (uint32_t& j : model.JointPoints) j = 0xFFFFFFFFu;
        model.JointPoints[1] = 1;
        model.JointPoints[2] = 2;
        model.JointPoints[4] = 3;
        model.JointPoints[8] = 4;
        model.JointPoints[12] = 5;
    }
};

TEST_F(BallViewTest, AFigureIsPosedFromItsClipFrame) {
    FixtureFigure fig;
    // Clip 0's first frame: raised by 2, the left foot's bone a quarter turn about y.
    uint8_t* frame = const_cast<uint8_t*>(MocapFrame(0, 0));
    std::memset(frame, 0, kMocapFrameSize);
    const float up = 2.0f;
    std::memcpy(frame + 8, &up, 4);
    frame[27 + 3 * 3 + 1] = 64;
    // Heading 64 turns (1, 0) to (0, 1).
    ASSERT_TRUE(PoseFigureVertices(&fig.model, 0, 0, 100, 200, 10, 64));
    const auto at = [&](int i, float x, float y, float z) {
        EXPECT_NEAR(fig.vertices[size_t(i)].x, x, 1e-3) << i;
        EXPECT_NEAR(fig.vertices[size_t(i)].y, y, 1e-3) << i;
        EXPECT_NEAR(fig.vertices[size_t(i)].z, z, 1e-3) << i;
    };
    at(0, 100, 200, 12);
    at(1, 100, 200, 52);
    at(3, 100, 200, 92);
    at(4, 100, 200 - 40, 12 + 40 + 6); // (-40, 0, 6) from the hip, turned by the heading
    at(5, 100, 206, 12);
    // A frame past its clip shows the clip's last: its own lift and bone turns, not its neighbour's.
    const int32_t n = GetMocapFrameCount(0);
    ASSERT_GE(n, 2);
    for (int32_t k : {n - 2, n - 1}) {
        uint8_t* f = const_cast<uint8_t*>(MocapFrame(0, k));
        std::memset(f, 0, kMocapFrameSize);
        const float lift = k == n - 1 ? 5.0f : 3.0f;
        std::memcpy(f + 8, &lift, 4);
        f[27 + 3 * 3] = uint8_t(k == n - 1 ? 32 : 16);
        f[27 + 3 * 4 + 2] = uint8_t(k == n - 1 ? 200 : 20);
    }
    const auto posed = [&](int32_t frame) {
        EXPECT_TRUE(PoseFigureVertices(&fig.model, 0, frame, 100, 200, 10, 64)) << frame;
        std::vector<float> v;
        for (int32_t i = 0; i < fig.model.PointCount; ++i)
            v.insert(v.end(),
                     {fig.vertices[size_t(i)].x, fig.vertices[size_t(i)].y, fig.vertices[size_t(i)].z});
        return v;
    };
    const std::vector<float> last = posed(n - 1);
    EXPECT_NE(posed(n - 2), last);
    for (int32_t past : {n, n + 1, 100000}) EXPECT_EQ(posed(past), last) << past;
    // A model not loaded is not posed.
    NodFigureModel empty{};
    EXPECT_FALSE(PoseFigureVertices(&empty, 0, 0, 0, 0, 0, 0));
}

TEST_F(BallViewTest, AFigureCastsItsShadowUnlessItsClipSaysNone) {
    FixtureFigure fig;
    for (auto& kind : FigureModels)
        for (NodFigureModel& m : kind) m = fig.model;
    std::memset(const_cast<uint8_t*>(MocapFrame(0, 0)), 0, kMocapFrameSize);
    LookDown(700, 900, 300);
    CanaryBitmap& b = *bitmap;
    const uint8_t shadow = uint8_t(ShadowColour);
    MatchPlayerRecord& p = MatchPlayer[5];
    p.Clip = 0;
    p.ShownFrame = 0;
    p.ShownFacing = 0;
    FigureDisplayPos[5] = {700, 0, 900};
    DrawFigureShadowObject(5);
    EXPECT_TRUE(b.BorderIntact());
    double cx = 0, cy = 0;
    const int whole = Centre(b, shadow, &cx, &cy);
    EXPECT_GT(whole, 50);
    // The posed hip and chest cast the body's quad along the light, their heights laid on the ground.
    const NodFigureModel& m = FigureModels[0][0];
    const float s = std::sin(LightAngle), c = std::cos(LightAngle);
    const NodVertex &hip = m.Vertices[1], &chest = m.Vertices[2];
    const float mx = (hip.x + hip.z * s + chest.x + chest.z * s) / 2,
                my = (hip.y + hip.z * c + chest.y + chest.z * c) / 2;
    int px = 0, py = 0;
    Project(mx, my, 0, &px, &py);
    EXPECT_EQ(b.at(px, py), shadow);
    Project(700 - 40 * s, 900 - 40 * c, 0, &px, &py);
    EXPECT_EQ(b.at(px, py), 0) << "no shadow on the sunny side";
    // Clip -1 (not drawn) and -2 (drawn without a shadow) cast nothing.
    for (int16_t clip : {-1, -2}) {
        b.Clear();
        p.Clip = clip;
        DrawFigureShadowObject(5);
        EXPECT_EQ(Centre(b, shadow, &cx, &cy), 0) << clip;
    }
    // A joint table naming no vertex for a shape leaves that shape out: an entry beyond the points, or
    // the end marker's place just past the last of them, which is never posed.
    p.Clip = 0;
    std::vector<int> without;
    for (uint32_t entry : {99u, uint32_t(fig.model.PointCount)}) {
        b.Clear();
        for (auto& kind : FigureModels)
            for (NodFigureModel& f : kind) f.JointPoints[4] = entry;
        fig.vertices.back() = {700, 900, 0, 0, 0}; // whatever that place holds, under the figure
        DrawFigureShadowObject(5);
        without.push_back(Centre(b, shadow, &cx, &cy));
        EXPECT_GT(without.back(), 50) << entry;
        EXPECT_LT(without.back(), whole) << entry << ": the head's shape left out";
    }
    EXPECT_EQ(without[1], without[0]);
    for (auto& kind : FigureModels)
        for (NodFigureModel& f : kind) f = NodFigureModel{};
}

TEST_F(BallViewTest, ALabelStandsOverItsFigureWhenItFitsTheView) {
    LookDown(700, 900, 300);
    CanaryBitmap& b = *bitmap;
    const auto strip = [](int height) {
        if (LabelStrip != nullptr) DestroyBuffer(&LabelStrip);
        CreateBuffer(&LabelStrip, 64, int16_t(height));
        for (uint32_t y = 0; y < LabelStrip->height; ++y)
            for (uint32_t x = 0; x < 64; ++x)
                LabelStrip->pixels[y * LabelStrip->bytesPerLine + x] =
                    uint8_t(x >= 20 && x < 30 && x != 25 ? 9 : 0);
    };
    LabelX[3] = 20;
    LabelWidth[3] = 10;
    FigureDisplayPos[3] = {720, 0, 930};
    strip(6);
    b.Clear(4);
    DrawFigureLabel(3);
    int left = -1, top = -1, drawn = 0;
    for (int y = 0; y < 608; ++y)
        for (int x = 0; x < 768; ++x)
            if (b.at(x, y) == 9) {
                if (top < 0) left = x, top = y;
                ++drawn;
            }
    EXPECT_EQ(drawn, 9 * 6) << "colour 0 leaves the picture";
    // The label's foot is centred where the figure's point 35 high lands.
    NodPoint world{720, 930, kLabelHeight}, cam;
    CameraPoint(&cam, &world);
    const int sx = int(cam.x * FocalX / cam.z + 384), sy = int(cam.y * FocalY / cam.z + 304);
    EXPECT_EQ(left, sx - 5);
    EXPECT_EQ(top, sy - 6);
    EXPECT_EQ(b.at(sx, top), 4) << "its transparent column";
    // A label whose top would be at row 0 is left out; at row 1 it is drawn.
    for (int height : {sy, sy - 1}) {
        strip(height);
        b.Clear();
        DrawFigureLabel(3);
        int n = 0;
        for (int y = 0; y < 608; ++y)
            for (int x = 0; x < 768; ++x) n += b.at(x, y) == 9;
        EXPECT_EQ(n != 0, height == sy - 1) << height;
    }
    // Behind the camera or beside the view: nothing.
    strip(6);
    b.Clear();
    LookDown(720, 930, 20);
    DrawFigureLabel(3);
    FigureDisplayPos[3] = {3000, 0, 930};
    LookDown(700, 900, 300);
    DrawFigureLabel(3);
    int n = 0;
    for (int y = 0; y < 608; ++y)
        for (int x = 0; x < 768; ++x) n += b.at(x, y) == 9;
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(b.BorderIntact());
    DestroyBuffer(&LabelStrip);
}

// A match's set-up with the sound banks loaded as at start-up: the world, the clips, every kit texture
// of the look-richest sides, the figure models and the ball, at 640 x 480 in the small arena and
// 1280 x 1024 in the large one; and all of it given back at the end.
class MatchArenaTest : public ViewPlatformTest, public ::testing::WithParamInterface<int32_t> {
protected:
    MatchArenaTest() : ViewPlatformTest(GetParam()) {}
};

TEST_P(MatchArenaTest, AMatchWithTheMostTextureBytesSetsUp) {
    InitGameSoundBanks();
    ResetMatchStatics();
    DressViewRecord(GetEnterGameInfo(), 0, 1);
    FirstInitGameEnvironment();
    const bool large = GetParam() > 3400;
    ResolutionIndex = FindGraphicMode(large ? 1280 : 640, large ? 1024 : 480, GFX_KIND_8BIT);
    ASSERT_GE(ResolutionIndex, 0);
    // The world's set-up loads the clips, every figure's kit textures, the figure models and the ball.
    StartMatchDisplay();
    EXPECT_EQ(ViewWidth, large ? 1280 : 640);
    EXPECT_NE(BallModels[0].PointCount, 0);
    for (const auto& kind : FigureModels)
        for (const NodFigureModel& m : kind) EXPECT_NE(m.PointCount, 0);
    EXPECT_TRUE(MocapClipsLoaded());
    uint64_t bytes = 0;
    std::set<int16_t> slots;
    for (const auto& figure : FigureKitTextures)
        for (int16_t s : figure)
            if (s >= 0 && slots.insert(s).second) {
                int32_t w = 0, h = 0;
                KIT_GetTextureSize(s, &w, &h);
                bytes += 4 + uint64_t(w) * uint64_t(h);
            }
    std::printf("kit textures: %zu, %llu bytes; left in the arena: %u bytes\n", slots.size(),
                static_cast<unsigned long long>(bytes), GetMemorySize(2));
    EndMatchDisplay();
    EXPECT_EQ(BallModels[0].PointCount, 0);
    EXPECT_EQ(FigureModels[2][4].PointCount, 0);
    EXPECT_FALSE(MocapClipsLoaded());
    FirstDestroyGameEnvironment();
    UninitGameSoundBanks();
}

INSTANTIATE_TEST_SUITE_P(BothMemorySettings, MatchArenaTest, ::testing::Values(3400, 9500));

} // namespace
