// The figure module's own rules without the game's data: which figures are drawn and where their
// depth lies, the detail step by distance, setting and zoom, the heading and bone turns, the detail
// setting's cycle, and the body parts' order: its comparison rule by rule, the comparison being no
// order (its ties do not hold together), and the insertion sort that stays inside its records whatever the
// comparison says and keeps the model's order for parts it cannot tell apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "mq/sim/matchstate.h"
#include "mq/view/ball.h"
#include "mq/view/camera.h"
#include "mq/view/pcmisc.h"
#include "mq/view/polyman.h"
#include "mq/view/transform.h"
#include "mq/viewtest.h"
#include "support/fatal.h"

namespace {

class FigureDepthTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMatchStatics();
        ViewWidth = 640;
        ViewHeight = 480;
        CameraViewRecord.Zoom = 1.0f;
        PlayerModelDetailLevel = 2;
        // Level and upright, looking along +y from (800, 800) at the height of a chest.
        Look(1.0f);
    }
    void TearDown() override { PlayerModelDetailLevel = 2; }
    static void Look(float zoom) { SetCamera3D(800, 800, 20, 3.1415926535898f, 4.71238898038469f, zoom); }
    static void Place(int f, float x, float y, float height = 0) {
        FigureDisplayPos[size_t(f)] = {x, height, y};
        MatchPlayer[size_t(f)].Clip = 0;
    }
};

TEST_F(FigureDepthTest, AFigureIsDrawnWhileItsFeetOrItsHeadAreInTheView) {
    const struct {
        const char* what;
        float x, y, height;
        bool drawn;
    } cases[] = {
        {"ahead, all of it in the view", 800, 1000, 0, true},
        {"close enough that its feet are below the view, its head inside", 800, 830, 0, true},
        {"so far up that its feet are above the view, its head further", 800, 900, 300, false},
        {"beside the view on the left", 400, 900, 0, false},
        {"behind the camera", 800, 700, 0, false},
        {"inside the near plane", 800, 810, 0, false},
    };
    for (const auto& c : cases) {
        Place(3, c.x, c.y, c.height);
        const float d = FigureDepth(3);
        EXPECT_EQ(d >= 0, c.drawn) << c.what << " " << d;
        if (c.drawn) {
            EXPECT_NEAR(d, c.y - 800, 1e-3) << c.what;
        }
    }
    // Feet below the view and head above it, on different sides: neither end inside.
    Look(8.0f);
    Place(3, 800, 830);
    EXPECT_LT(FigureDepth(3), 0) << "zoomed so far in that the figure spans the view";
}

TEST_F(FigureDepthTest, ClipMinusOneIsNeitherDrawnNorShadowedMinusTwoIsDrawnWithoutAShadow) {
    Place(4, 800, 1000);
    const ObjectType figures = FigureObjectType();
    EXPECT_EQ(figures.count(), 35);
    EXPECT_EQ(figures.depth, FigureDepth);
    EXPECT_EQ(figures.prepare, DrawFigureShadowObject);
    MatchPlayer[4].Clip = -1;
    EXPECT_LT(figures.depth(4), 0);
    MatchPlayer[4].Clip = -2;
    EXPECT_GE(figures.depth(4), 0);
    // A -2 figure takes its detail step from its distance as a drawn one does, a -1 figure has none;
    // with no models loaded the shadow and the figure draw nothing at all, whatever the clip.
    CanaryBitmap picture(64, 48);
    for (int16_t clip : {-2, -1, 0}) {
        MatchPlayer[4].Clip = clip;
        LodDistance = 12345;
        figures.prepare(4);
        figures.draw(4);
        EXPECT_EQ(LodDistance, clip == -1 ? -1 : 200) << clip;
    }
    int touched = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) touched += picture.at(x, y) != 0;
    EXPECT_EQ(touched, 0);
    EXPECT_TRUE(picture.BorderIntact());
}

TEST_F(FigureDepthTest, TheDetailStepFallsWithDistanceAndRisesWithTheSettingAndTheZoom) {
    const struct {
        float distance;
        int32_t level, width;
        float zoom;
        int32_t lod, step;
    } cases[] = {
        {60, 0, 640, 1.0f, 60, 2},   // the 200-polygon model at level 0
        {60, 2, 640, 1.0f, 60, 0},   // the 500-polygon model at level 2
        {60, 1, 640, 1.0f, 60, 1},   // between the thresholds 46 and 112
        {60, 0, 640, 2.0f, 30, 1},   // zoom 2 halves the distance
        {60, 0, 1280, 1.0f, 30, 1},  // and so does a view twice as wide
        {700, 2, 640, 1.0f, 700, 4}, // beyond the last threshold: 60 polygons
        {92, 2, 640, 1.0f, 92, 0},   // just below level 2's first threshold
        {93, 2, 640, 1.0f, 93, 1},   // on it
    };
    for (const auto& c : cases) {
        Place(7, 800, 800 + c.distance);
        PlayerModelDetailLevel = c.level;
        ViewWidth = c.width;
        CameraViewRecord.Zoom = c.zoom;
        DrawFigureObject(7);
        EXPECT_EQ(LodDistance, c.lod) << c.distance << " " << c.zoom << " " << c.width;
        EXPECT_EQ(CurrentDetailStep, c.step) << c.distance << " level " << c.level;
        EXPECT_EQ(CurrentFigureKind, 0);
    }
    // The kinds: the two keepers, the referee, everyone else.
    const std::array<int16_t, 6> figures = {0, 16, 32, 1, 33, 31};
    const std::array<int16_t, 6> kinds = {1, 1, 2, 0, 0, 0};
    for (size_t k = 0; k < figures.size(); ++k) {
        Place(figures[k], 800, 900);
        DrawFigureObject(figures[k]);
        EXPECT_EQ(CurrentFigureKind, kinds[k]) << figures[k];
    }
}

TEST(FigureTurns, HeadingsAndBoneTurns) {
    // Heading 64 carries (1, 0) to (0, 1); 128 to (-1, 0).
    const struct {
        int32_t heading;
        float x, y;
    } cases[] = {{0, 1, 0}, {64, 0, 1}, {128, -1, 0}, {192, 0, -1}, {32, 0.70710678f, 0.70710678f}};
    for (const auto& c : cases) {
        SelectHeading(c.heading);
        float v[2] = {1, 0};
        RotateByHeading(v);
        EXPECT_NEAR(v[0], c.x, 1e-6) << c.heading;
        EXPECT_NEAR(v[1], c.y, 1e-6) << c.heading;
    }
    EXPECT_DEATH(SelectHeading(256), "Heading error");
    EXPECT_DEATH(SelectHeading(-1), "Heading error");
    // The bone turn from the sine tables: angles in 1/256 of a turn about z, then y, then x.
    for (const std::array<int, 3>& a :
         {std::array<int, 3>{0, 0, 0}, {64, 0, 0}, {13, 200, 77}, {255, 128, 1}}) {
        BuildBoneMatrix(a[0], a[1], a[2]);
        const auto t = [](int i) { return i * 6.2831853071854 / 256; };
        float expected[3][3];
        SetBoneMatrix(float(std::sin(t(a[0]))), float(std::cos(t(a[0]))), float(std::sin(t(a[1]))),
                      float(std::cos(t(a[1]))), float(std::sin(t(a[2]))), float(std::cos(t(a[2]))));
        std::copy(&BoneMatrix[0][0], &BoneMatrix[0][0] + 9, &expected[0][0]);
        BuildBoneMatrix(a[0], a[1], a[2]);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) EXPECT_EQ(BoneMatrix[r][c], expected[r][c]) << a[0] << " " << r << c;
    }
    EXPECT_FLOAT_EQ(SinTable[64], 1.0f);
    EXPECT_FLOAT_EQ(CosTable[128], -1.0f);
}

TEST(FigureDetail, ThePauseMenusSettingCyclesThroughItsThreeLevels) {
    PlayerModelDetailLevel = 2;
    std::vector<int32_t> seen;
    for (int k = 0; k < 4; ++k) {
        CyclePlayerModelDetail();
        seen.push_back(PlayerModelDetailLevel);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 0}));
    PlayerModelDetailLevel = 2;
}

PartOrderRecord Part(float near, float far, int32_t part) {
    return {near, (near + far) * 0.5f, far, part};
}

TEST(BodyParts, TheComparisonRuleByRule) {
    // Z grows away from the eye: the part drawn first (-1 for a) is the farther one.
    const struct {
        const char* rule;
        PartOrderRecord a, b;
        int32_t result;
    } cases[] = {
        {"1: a wholly beyond b", Part(10, 12, 0), Part(5, 10, 1), -1},
        {"2: a wholly before b", Part(5, 10, 0), Part(10, 12, 1), 1},
        {"3: a within b, in b's near half", Part(5, 7, 0), Part(4, 16, 1), 1},
        {"3: a within b, in b's far half", Part(12, 14, 0), Part(4, 16, 1), -1},
        {"3: a within b across its middle", Part(8, 12, 0), Part(4, 16, 1), 0},
        {"4: b within a, in a's near half", Part(4, 16, 0), Part(5, 7, 1), -1},
        {"4: b within a, in a's far half", Part(4, 16, 0), Part(12, 14, 1), 1},
        {"4: equal", Part(4, 16, 0), Part(4, 16, 1), 0},
        {"5: a nearer, b across a's middle", Part(0, 10, 0), Part(3, 11, 1), 0},
        {"5: a nearer, b starting beyond a's middle", Part(0, 10, 0), Part(6, 12, 1), 1},
        {"6: a farther, b ending before a's middle", Part(4, 20, 0), Part(3, 11, 1), -1},
        {"6: a farther, b across a's middle", Part(4, 20, 0), Part(2, 19, 1), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CompareBodyParts(c.a, c.b), c.result) << c.rule;
}

// Overlapping depth ranges, all with integer ends 0 .. 6.
std::vector<PartOrderRecord> Ranges() {
    std::vector<PartOrderRecord> r;
    for (int n = 0; n <= 6; ++n)
        for (int f = n + 1; f <= 6; ++f) r.push_back(Part(float(n), float(f), 0));
    return r;
}

TEST(BodyParts, TheComparisonIsNoOrder) {
    // Parts it cannot tell apart are not alike: a ties with b and b with c, yet c goes before a. A
    // standard sort needs ties that hold together (a strict weak order) and may run off its range
    // without them.
    const PartOrderRecord a = Part(0, 1, 0), b = Part(0, 2, 1), c = Part(1, 2, 2);
    EXPECT_EQ(CompareBodyParts(a, b), 0);
    EXPECT_EQ(CompareBodyParts(b, c), 0);
    EXPECT_EQ(CompareBodyParts(a, c), 1);
    EXPECT_EQ(CompareBodyParts(c, a), -1);
    // Many more such triples among overlapping ranges.
    const std::vector<PartOrderRecord> r = Ranges();
    int broken = 0;
    for (const PartOrderRecord& x : r)
        for (const PartOrderRecord& y : r)
            for (const PartOrderRecord& z : r)
                if (CompareBodyParts(x, y) == 0 && CompareBodyParts(y, z) == 0 && CompareBodyParts(x, z) != 0)
                    ++broken;
    EXPECT_GT(broken, 100);
}

TEST(BodyParts, TheSortStaysInsideItsRecordsAndKeepsTheModelsOrderForPartsItCannotTell) {
    // Every arrangement of up to 27 parts drawn from the overlapping ranges, between guard records that
    // the sort must never touch: the result holds the same parts, each once.
    const std::vector<PartOrderRecord> r = Ranges();
    uint32_t state = 12345;
    for (int round = 0; round < 400; ++round) {
        state = state * 1103515245u + 12345u;
        const int32_t n = 1 + int32_t((state >> 16) % 27);
        std::vector<PartOrderRecord> parts(size_t(n) + 2, Part(-99, -98, -1));
        for (int32_t k = 0; k < n; ++k) {
            state = state * 1103515245u + 12345u;
            parts[size_t(k) + 1] = r[(state >> 16) % r.size()];
            parts[size_t(k) + 1].Part = k;
        }
        SortBodyParts(parts.data() + 1, n);
        EXPECT_EQ(parts.front().Part, -1);
        EXPECT_EQ(parts.back().Part, -1);
        std::vector<int32_t> seen;
        for (int32_t k = 1; k <= n; ++k) seen.push_back(parts[size_t(k)].Part);
        std::sort(seen.begin(), seen.end());
        for (int32_t k = 0; k < n; ++k) ASSERT_EQ(seen[size_t(k)], k) << "round " << round;
    }
    // Parts in separate depths come out farthest first; parts it cannot tell apart keep their order.
    std::vector<PartOrderRecord> parts = {Part(1, 2, 0), Part(7, 8, 1), Part(4, 5, 2), Part(4, 5, 3),
                                          Part(10, 11, 4)};
    SortBodyParts(parts.data(), int32_t(parts.size()));
    std::vector<int32_t> order;
    for (const PartOrderRecord& p : parts) order.push_back(p.Part);
    EXPECT_EQ(order, (std::vector<int32_t>{4, 1, 2, 3, 0}));
    std::vector<PartOrderRecord> same = {Part(0, 10, 0), Part(3, 7, 1), Part(0, 10, 2), Part(4, 6, 3)};
    SortBodyParts(same.data(), 4);
    order.clear();
    for (const PartOrderRecord& p : same) order.push_back(p.Part);
    EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 3}));
}

} // namespace
