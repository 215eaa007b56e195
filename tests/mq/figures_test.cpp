// The figures over the built game's data, posed through the game's own posing steps: each kick's foot
// fastest on the frame its state strikes at, the jumps' lift, the cycles that come back to their first
// frame, the mirrored clips, nothing sinking into the ground, the ball held at the hands; a drawn frame
// with both sides' shirt colours in every figure, the numbers on the backs seen from behind and a
// shadow under each figure; and a match drawn at every step playing as it does headless, and as it does
// with its frames left undrawn while a script looks away.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "database/handover.h"
#include "host/hostcontrol.h"
#include "mq/sim/entergame.h"
#include "mq/sim/matchstate.h"
#include "mq/view/camera.h"
#include "mq/view/captions.h"
#include "mq/view/matchview.h"
#include "mq/view/mocap.h"
#include "mq/view/pcmisc.h"
#include "mq/view/polyman.h"
#include "mq/view/transform.h"
#include "platform/bytes.h"
#include "platform/gfx.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "platform/timerint.h"
#include "support/match3d.h"
#include "support/matchscene.h"

namespace {

// The joint table's entries the tests read.
constexpr int kLeftToe = 8, kRightToe = 12, kLeftWrist = 15, kLeftFinger = 16, kRightWrist = 19,
              kRightFinger = 20;

struct P3 {
    float x, y, z;
};
float Distance(P3 a, P3 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

float FrameValue(int16_t clip, int32_t frame, int value) {
    return std::bit_cast<float>(GetU32LE(MocapFrame(clip, frame) + 4 * value));
}

class FigureSceneTest : public Match3DTest {
protected:
    void SetUp() override {
        Match3DTest::SetUp();
        OpenMatchScene(640, 480);
    }
    void TearDown() override {
        CloseMatchScene();
        Match3DTest::TearDown();
    }
    // The model's vertices posed by a frame, at the origin facing heading 0.
    static std::vector<P3> Pose(NodFigureModel& m, int16_t clip, int32_t frame) {
        EXPECT_TRUE(PoseFigureVertices(&m, clip, frame, 0, 0, 0, 0));
        std::vector<P3> v;
        for (int32_t i = 0; i < m.PointCount; ++i)
            v.push_back({m.Vertices[i].x, m.Vertices[i].y, m.Vertices[i].z});
        return v;
    }
    static P3 Joint(const NodFigureModel& m, const std::vector<P3>& v, int joint) {
        return v[m.JointPoints[joint]];
    }
    static NodFigureModel& Player() { return FigureModels[0][0]; }
};

TEST_F(FigureSceneTest, EachKicksFootMovesFastestOnTheFrameItsStateStrikesAt) {
    // The clips and the frames the shots, passes, crosses, volleys and the keeper's kick strike at;
    // the mirrored crosses with the left foot.
    const struct {
        int16_t clip, strike;
        int foot;
    } kicks[] = {
        {26, 19, kRightToe}, {27, 55, kRightToe}, {28, 18, kRightToe}, {29, 41, kRightToe},
        {30, 14, kRightToe}, {31, 30, kRightToe}, {32, 26, kRightToe}, {33, 24, kRightToe},
        {34, 36, kRightToe}, {35, 54, kRightToe}, {36, 54, kLeftToe},  {37, 49, kRightToe},
        {38, 49, kLeftToe},  {39, 36, kRightToe}, {40, 36, kLeftToe},  {41, 51, kRightToe},
        {42, 52, kRightToe}, {43, 31, kRightToe}, {44, 38, kRightToe}, {45, 27, kRightToe},
        {46, 34, kRightToe}, {47, 71, kRightToe}, {48, 34, kRightToe}, {49, 17, kRightToe},
        {87, 54, kRightToe}, {97, 80, kRightToe},
    };
    NodFigureModel& m = Player();
    for (const auto& k : kicks) {
        std::vector<float> speed;
        P3 last{};
        for (int32_t f = 0; f < GetMocapFrameCount(k.clip); ++f) {
            const P3 toe = Joint(m, Pose(m, k.clip, f), k.foot);
            speed.push_back(f == 0 ? 0.0f : Distance(toe, last));
            last = toe;
        }
        const auto fastest = std::max_element(speed.begin(), speed.end()) - speed.begin();
        EXPECT_EQ(fastest, k.strike) << MocapClipNames[size_t(k.clip)];
    }
}

// A jump of the keeper's own peaks in the middle of its clip. A jumping header peaks on the frame its
// state meets the ball at, late in the clip (three quarters of the way), since the state times its
// jump to meet the ball there.
TEST_F(FigureSceneTest, AJumpsLiftPeaksMidClipOrWhereItsHeaderMeetsTheBall) {
    const struct {
        int16_t clip, meet; // meet -1: no header
    } jumps[] = {{68, 41}, {69, 38},  {70, 54},  {71, 49},  {72, 40},
                 {73, 47}, {132, -1}, {133, -1}, {134, -1}, {158, -1}};
    for (const auto& j : jumps) {
        const char* name = MocapClipNames[size_t(j.clip)];
        const int32_t n = GetMocapFrameCount(j.clip);
        std::vector<float> z;
        for (int32_t f = 0; f < n; ++f) z.push_back(FrameValue(j.clip, f, 2));
        const auto peak = int32_t(std::max_element(z.begin(), z.end()) - z.begin());
        if (j.meet >= 0) {
            EXPECT_EQ(peak, j.meet) << name;
        } else {
            EXPECT_GE(4 * peak, n - 1) << name << " peaks at frame " << peak << " of " << n;
            EXPECT_LE(4 * peak, 3 * (n - 1)) << name << " peaks at frame " << peak << " of " << n;
        }
        EXPECT_GT(z[size_t(peak)], std::max(z.front(), z.back()) + 1.0f) << name;
    }
}

TEST_F(FigureSceneTest, EachCyclesLastFrameLeadsSmoothlyIntoItsFirst) {
    NodFigureModel& m = Player();
    for (int16_t clip : {0, 7, 9, 10, 12, 13, 14, 15, 63, 64, 96, 105}) {
        const int32_t n = GetMocapFrameCount(clip);
        const auto step = [&](int32_t a, int32_t b) {
            const std::vector<P3> p = Pose(m, clip, a), q = Pose(m, clip, b);
            float most = 0;
            for (size_t i = 0; i < p.size(); ++i) most = std::max(most, Distance(p[i], q[i]));
            return most;
        };
        float within = 0;
        for (int32_t f = 0; f + 1 < n; ++f) within = std::max(within, step(f, f + 1));
        const float round = step(n - 1, 0);
        EXPECT_LE(round, 1.5f * within + 0.05f) << MocapClipNames[size_t(clip)];
        // A loop of two frames changes every step: its frames must all but match.
        if (n == 2) {
            EXPECT_LT(round, 0.5f) << MocapClipNames[size_t(clip)];
        }
    }
}

TEST_F(FigureSceneTest, AMirroredClipPosesAsTheMirrorOfItsOriginal) {
    NodFigureModel& m = Player();
    // Each point's mirror across the figure's middle, found from the unposed model.
    std::vector<P3> rest(size_t(m.PointCount));
    for (int32_t i = 0; i < m.PointCount; ++i) {
        const NodFigurePoint& p = m.Points[i];
        const P3 parent = i < m.FirstGroupEnd ? P3{0, 0, 0} : rest[size_t(m.PointVertex[i])];
        rest[size_t(i)] = {parent.x + p.x, parent.y + p.y, parent.z + p.z};
    }
    std::vector<int32_t> mirror(size_t(m.PointCount), -1);
    for (int32_t i = 0; i < m.PointCount; ++i)
        for (int32_t j = 0; j < m.PointCount; ++j)
            if (Distance(rest[size_t(i)], {rest[size_t(j)].x, -rest[size_t(j)].y, rest[size_t(j)].z}) <
                    1e-3f &&
                mirror[size_t(i)] < 0)
                mirror[size_t(i)] = j;
    ASSERT_TRUE(std::all_of(mirror.begin(), mirror.end(), [](int32_t j) { return j >= 0; }))
        << "a symmetric model";
    int pairs = 0;
    for (int16_t clip = 0; clip < kMocapClips; ++clip) {
        const std::string name = MocapClipNames[size_t(clip)];
        if (name.back() != 'R') continue;
        int16_t original = -1;
        for (int16_t k = 0; k < kMocapClips; ++k)
            if (name.substr(0, name.size() - 1) == MocapClipNames[size_t(k)]) original = k;
        if (original < 0) continue;
        ++pairs;
        ASSERT_EQ(GetMocapFrameCount(clip), GetMocapFrameCount(original)) << name;
        for (int32_t f = 0; f < GetMocapFrameCount(clip); ++f) {
            const std::vector<P3> r = Pose(m, clip, f), o = Pose(m, original, f);
            float worst = 0;
            for (int32_t i = 0; i < m.PointCount; ++i) {
                const P3 q = o[size_t(mirror[size_t(i)])];
                worst = std::max(worst, Distance(r[size_t(i)], {q.x, -q.y, q.z}));
            }
            ASSERT_LT(worst, 0.02f) << name << " frame " << f;
            EXPECT_FLOAT_EQ(FrameValue(clip, f, 4), -FrameValue(original, f, 4)) << name << " ball point";
        }
    }
    EXPECT_EQ(pairs, 29);
}

TEST_F(FigureSceneTest, NoPosedPointGoesBelowTheGroundBeyondTheBootsSoles) {
    for (auto& kind : FigureModels)
        for (NodFigureModel& m : kind)
            for (int16_t clip = 0; clip < kMocapClips; ++clip) {
                float lowest = 1e9f;
                for (int32_t f = 0; f < GetMocapFrameCount(clip); ++f)
                    for (const P3& p : Pose(m, clip, f)) lowest = std::min(lowest, p.z);
                EXPECT_GE(lowest, -1.0f) << MocapClipNames[size_t(clip)];
                // Standing, walking and running clips keep a foot on the ground.
                if (clip == 0 || clip == 10 || clip == 12) {
                    EXPECT_LT(lowest, 0.6f) << MocapClipNames[size_t(clip)];
                }
            }
}

TEST_F(FigureSceneTest, TheBallPointSitsAtTheHandsInTheHoldingClipsAndAtTheFootElsewhere) {
    // The throw-ins, the keeper's throw, gathers, blocks, low parries, smothers, tip and catch, and the
    // caught dives, whose ball he holds as he lands (the mirrored ones with them).
    const std::vector<int16_t> holding = {9,   50,  51,  98,  113, 114, 128, 129, 130, 131,
                                          132, 133, 148, 149, 150, 151, 118, 119, 122, 123,
                                          126, 127, 138, 139, 142, 143, 146, 147};
    NodFigureModel& m = Player();
    for (int16_t clip = 0; clip < kMocapClips; ++clip) {
        const std::string name = MocapClipNames[size_t(clip)];
        const bool held = std::find(holding.begin(), holding.end(), clip) != holding.end();
        // A mirrored clip kicks with the left foot.
        bool mirrored = false;
        for (int16_t k = 0; k < kMocapClips && name.back() == 'R'; ++k)
            mirrored = mirrored || name.substr(0, name.size() - 1) == MocapClipNames[size_t(k)];
        for (int32_t f = 0; f < GetMocapFrameCount(clip); ++f) {
            const std::vector<P3> v = Pose(m, clip, f);
            const P3 ball = {FrameValue(clip, f, 3), FrameValue(clip, f, 4), FrameValue(clip, f, 5)};
            if (held) {
                const auto palm = [&](int wrist, int finger) {
                    const P3 a = Joint(m, v, wrist), b = Joint(m, v, finger);
                    return P3{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
                };
                const P3 l = palm(kLeftWrist, kLeftFinger), r = palm(kRightWrist, kRightFinger);
                const P3 mid = {(l.x + r.x) / 2, (l.y + r.y) / 2, (l.z + r.z) / 2};
                const float near = std::min({Distance(ball, l), Distance(ball, r), Distance(ball, mid)});
                ASSERT_LT(near, 0.5f) << name << " frame " << f;
            } else {
                const P3 toe = Joint(m, v, mirrored ? kLeftToe : kRightToe);
                ASSERT_LT(Distance(ball, toe), 0.5f) << name << " frame " << f;
            }
        }
    }
}

// ---- A drawn frame ----

// The pixel ranges a figure's kit may show: each side's shirt colours, the keepers' greens.
struct Range {
    uint8_t first, last;
    int Count(const Buffer* b, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = std::max(y0, 0); y <= std::min(y1, int(b->height) - 1); ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, int(b->width) - 1); ++x) {
                const uint8_t p = b->pixels[size_t(y) * b->bytesPerLine + size_t(x)];
                n += p >= first && p <= last;
            }
        return n;
    }
};
constexpr Range kSideAShirt{0x30, 0x50}, kSideBShirt{0x5c, 0x7c}, kKeeperA{0x88, 0x8f}, kKeeperB{0x90, 0x97};
constexpr Range kNumberWhite{255, 255};

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
};
// Where a world point lands in ViewBitmap, in whole pixels.
bool Project(float x, float y, float z, int* px, int* py) {
    NodPoint p{x, y, z}, c;
    CameraPoint(&c, &p);
    if (c.z < kNearPlane) return false;
    *px = int(c.x * FocalX16 / c.z + CentreX16) / 16;
    *py = int(c.y * FocalY16 / c.z + CentreY16) / 16;
    return true;
}
// The box round figure f as it was drawn: its model at its detail posed again and projected.
Box FigureBox(int f) {
    const FigureDetail d = FigureDetailAt(FigureDepth(f));
    NodFigureModel& m = FigureModels[size_t(FigureKind[size_t(f)])][size_t(d.step)];
    const MatchPlayerRecord& p = MatchPlayer[size_t(f)];
    const FigurePosition& at = FigureDisplayPos[size_t(f)];
    Box b;
    if (!PoseFigureVertices(&m, p.Clip, p.ShownFrame, at.x, at.y, at.height, p.ShownFacing & 255)) return b;
    for (int32_t i = 0; i < m.PointCount; ++i) {
        int x = 0, y = 0;
        if (!Project(m.Vertices[i].x, m.Vertices[i].y, m.Vertices[i].z, &x, &y)) continue;
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x),
        b.y1 = std::max(b.y1, y);
    }
    return b;
}

// The visible view and the palette, as raw bytes, when TARROWBY_FIGURE_DIR names a folder.
void WriteView(const std::string& name) {
    const char* dir = std::getenv("TARROWBY_FIGURE_DIR");
    if (dir == nullptr) return;
    std::ofstream out(std::string(dir) + "/" + name + ".raw", std::ios::binary);
    for (int y = 0; y < ViewHeight; ++y)
        out.write(reinterpret_cast<const char*>(
                      ViewBitmap->pixels + size_t(y + kGuardBand) * ViewBitmap->bytesPerLine + kGuardBand),
                  ViewWidth);
    std::ofstream pal(std::string(dir) + "/palette.pal", std::ios::binary);
    pal.write(reinterpret_cast<const char*>(GamePalette.data()), 768);
}

// The starters of both sides and the referee standing in four rows well apart, away from the
// pitch's lines, the camera raised behind them: the second and fourth rows show it their backs.
void LineUp() {
    for (int f = 0; f < kFigures; ++f) MatchPlayer[size_t(f)].Clip = -1;
    std::vector<int> figures;
    for (int f = 0; f < kPlayerFigures; ++f)
        if (f % kSquadFigures <= 10) figures.push_back(f);
    figures.push_back(kReferee);
    for (size_t k = 0; k < figures.size(); ++k) {
        MatchPlayerRecord& p = MatchPlayer[size_t(figures[k])];
        const int row = int(k % 4), column = int(k / 4);
        p.X = int16_t(560 + 90 * column + 20 * row);
        p.Y = int16_t(1360 + 100 * row);
        p.Height = 0;
        p.Clip = 0;
        p.Frame = p.ShownFrame = 0;
        p.State = 0;
        p.OffPitch = 0;
        // Rows 0 and 2 face the camera (towards larger Y), rows 1 and 3 turn their backs on it.
        p.Facing = int16_t(row % 2 == 1 ? 0 : 128);
        p.ShownFacing = int16_t((p.Facing + 64) & 255);
    }
    MatchPlayer[kBallFigure].X = 300;
    MatchPlayer[kBallFigure].Y = 1900;
    MatchState.KeeperHolding = MatchState.BallInHands = 0;
    CameraViewRecord.Target = {820, 1510, 20};
    CameraViewRecord.Yaw = 0;
    CameraViewRecord.Pitch = 4.1;
    CameraViewRecord.Distance = 430;
    CameraViewRecord.Zoom = 1.0f;
    ApplyCameraView(&CameraViewRecord);
}

TEST_F(FigureSceneTest, ADrawnFrameShowsEveryFigureInItsKitWithItsNumberAndItsShadow) {
    LineUp();
    DrawMatchFrame();
    WriteView("lineup");
    const Buffer* view = ViewBitmap;
    int figures = 0;
    std::vector<Box> boxes;
    for (int f = 0; f <= kReferee; ++f) {
        const MatchPlayerRecord& p = MatchPlayer[size_t(f)];
        if (p.Clip < 0) continue;
        ++figures;
        const Box b = FigureBox(f);
        boxes.push_back(b);
        ASSERT_LT(b.x0, b.x1) << f;
        ASSERT_GT(b.y1 - b.y0, 15) << "figure " << f << " stands tall enough to be seen";
        const int a = kSideAShirt.Count(view, b.x0, b.y0, b.x1, b.y1),
                  bb = kSideBShirt.Count(view, b.x0, b.y0, b.x1, b.y1);
        const int ka = kKeeperA.Count(view, b.x0, b.y0, b.x1, b.y1),
                  kb = kKeeperB.Count(view, b.x0, b.y0, b.x1, b.y1);
        if (f == 0) {
            EXPECT_GT(ka, 20) << "the first side's keeper in his green";
        } else if (f == kSquadFigures) {
            EXPECT_GT(kb, 20) << "the second side's keeper in his";
        } else if (f < kSquadFigures) {
            EXPECT_GT(a, 20) << "figure " << f << " in the first side's shirt";
            EXPECT_EQ(bb, 0) << "figure " << f;
        } else if (f < kPlayerFigures) {
            EXPECT_GT(bb, 20) << "figure " << f << " in the second side's shirt";
            EXPECT_EQ(a, 0) << "figure " << f;
        } else {
            EXPECT_EQ(a + bb + ka + kb, 0) << "the referee in black";
        }
        // The number on the back: seen from behind only.
        const bool back = p.Facing == 0;
        const int number = kNumberWhite.Count(view, b.x0, b.y0, b.x1, b.y1);
        if (f == kReferee) {
            EXPECT_EQ(number, 0) << "the referee wears no number";
        } else if (back) {
            EXPECT_GT(number, 2) << "figure " << f << "'s number on its back";
        } else {
            EXPECT_EQ(number, 0) << "figure " << f << " shows its front";
        }
        // A shadow on the ground round its feet, falling away from the light.
        int fx = 0, fy = 0;
        ASSERT_TRUE(Project(p.X, p.Y, 0, &fx, &fy));
        const int r = (b.y1 - b.y0) * 3 / 4;
        const Range shadow{uint8_t(ShadowColour), uint8_t(ShadowColour)};
        EXPECT_GT(shadow.Count(view, fx - r, fy - r, fx + r, fy + r), 15) << "figure " << f << "'s shadow";
    }
    EXPECT_EQ(figures, 23);
    // Without labels: clip -2 draws each figure as the standing clip does at its frame (the line-up
    // stands in clip 0) but casts no shadow; clip -1 draws nothing where the figures stood (the score
    // box and the corner names are drawn in kit colours elsewhere) and no shadow either. Only the
    // ball's shadow is left.
    NamesNumbersOption = 0;
    std::vector<int> placed;
    for (int f = 0; f <= kReferee; ++f)
        if (MatchPlayer[size_t(f)].Clip >= 0) placed.push_back(f);
    const Range kitA{0x30, 0x7c}, kitB{0x88, 0x97};
    std::vector<int> standing;
    for (int16_t clip : {0, -2, -1}) {
        for (int f : placed) MatchPlayer[size_t(f)].Clip = clip;
        DrawMatchFrame();
        int shade = 0;
        for (size_t i = 0; i < size_t(view->bytesPerLine) * view->height; ++i)
            shade += view->pixels[i] == uint8_t(ShadowColour);
        std::vector<int> kit;
        for (const Box& b : boxes)
            kit.push_back(kitA.Count(view, b.x0, b.y0, b.x1, b.y1) +
                          kitB.Count(view, b.x0, b.y0, b.x1, b.y1));
        if (clip == 0) {
            standing = kit;
            EXPECT_GT(shade, 15 * 23) << "the shadows of clip 0";
            continue;
        }
        if (clip == -2)
            EXPECT_EQ(kit, standing) << "clip -2 stands as clip 0 does";
        else
            EXPECT_EQ(kit, std::vector<int>(kit.size(), 0)) << "clip -1";
        EXPECT_LE(shade, 40) << "clip " << clip;
    }
    EXPECT_GT(std::count_if(standing.begin(), standing.end(), [](int n) { return n > 20; }), 20);
}

// The labels of the four figures nearest the camera figure (itself the nearest), over a label strip of
// one colour the frame shows nowhere else: a substitute beside the camera figure is off the pitch and
// carries none, the next nearest does; with labels off nobody carries one.
TEST_F(FigureSceneTest, TheFourFiguresNearestTheCameraFigureCarryTheirLabels) {
    LineUp();
    // Figure 10 moved off the line-up's lattice, so that no two figures lie equally far from it: then
    // 19 (6500 squared units away), 16 (8200), 6 (10100), 9 (13000), 7 (14500).
    MatchPlayer[10].X = 790;
    MatchPlayer[10].Y = 1570;
    MatchPlayer[12].X = 830; // 1600 away, off the pitch
    MatchPlayer[12].Y = 1570;
    MatchState.CameraFigure = 10;
    NamesNumbersOption = 0;
    DrawMatchFrame();
    const Buffer* view = ViewBitmap;
    std::array<int, 256> seen{};
    for (size_t i = 0; i < size_t(view->bytesPerLine) * view->height; ++i) ++seen[view->pixels[i]];
    int colour = 1;
    while (colour < 256 && seen[size_t(colour)] != 0) ++colour;
    ASSERT_LT(colour, 256) << "a colour the frame does not show";
    constexpr int kW = 6, kH = 4;
    DestroyBuffer(&LabelStrip);
    CreateBuffer(&LabelStrip, int16_t(kPlayerFigures * kW), int16_t(kH));
    std::memset(LabelStrip->pixels, colour, size_t(LabelStrip->bytesPerLine) * LabelStrip->height);
    for (int f = 0; f < kPlayerFigures; ++f) {
        LabelX[size_t(f)] = f * kW;
        LabelWidth[size_t(f)] = kW;
    }
    const Range label{uint8_t(colour), uint8_t(colour)};
    // The figures whose label stands over the point 35 high above them.
    const auto labelled = [&] {
        DrawMatchFrame();
        std::vector<int> carry;
        int total = 0;
        for (size_t i = 0; i < size_t(view->bytesPerLine) * view->height; ++i)
            total += view->pixels[i] == colour;
        for (int f = 0; f < kPlayerFigures; ++f) {
            int px = 0, py = 0;
            if (!Project(MatchPlayer[size_t(f)].X, MatchPlayer[size_t(f)].Y, 35, &px, &py)) continue;
            const int n = label.Count(view, px - kW - 3, py - kH - 3, px + kW + 3, py + 3);
            if (n != 0) {
                EXPECT_EQ(n, kW * kH) << "figure " << f << "'s label whole, and no other's beside it";
                carry.push_back(f);
            }
        }
        EXPECT_EQ(total, int(carry.size()) * kW * kH) << "no label elsewhere";
        return carry;
    };
    NamesNumbersOption = 1;
    EXPECT_EQ(labelled(), (std::vector<int>{6, 10, 16, 19}));
    MatchPlayer[16].Clip = -1; // sent off the pitch: the next nearest takes his label
    EXPECT_EQ(labelled(), (std::vector<int>{6, 9, 10, 19}));
    NamesNumbersOption = 0;
    EXPECT_EQ(labelled(), std::vector<int>{});
}

// The figures in a row, each in a clip at a frame, from the side: written as a picture with
// TARROWBY_FIGURE_DIR set, for a person to look at.
TEST_F(FigureSceneTest, EveryClipPosesAFigureInItsKit) {
    for (int f = 0; f < kFigures; ++f) MatchPlayer[size_t(f)].Clip = -1;
    MatchPlayer[kBallFigure].X = 300;
    MatchPlayer[kBallFigure].Y = 300;
    CameraViewRecord.Target = {796, 1082, 18};
    CameraViewRecord.Yaw = 1.57079632679635;
    CameraViewRecord.Pitch = 4.45;
    CameraViewRecord.Distance = 130;
    CameraViewRecord.Zoom = 1.0f;
    std::vector<std::string> empty;
    for (int16_t clip = 0; clip < kMocapClips; ++clip) {
        MatchPlayerRecord& p = MatchPlayer[1];
        const int32_t n = GetMocapFrameCount(clip);
        for (int k = 0; k < 4; ++k) {
            // Four figures along the view, a quarter of the clip apart.
            MatchPlayerRecord& q = MatchPlayer[size_t(1 + k)];
            q = p;
            q.X = 796;
            q.Y = int16_t(1082 - 45 + 30 * k);
            q.Height = 0;
            q.Clip = clip;
            q.ShownFrame = int16_t(std::min(n - 1, k * n / 4 + (k == 3 ? n / 4 : 0)));
            q.ShownFacing = 192;
            q.State = 0;
            q.OffPitch = 0;
        }
        ApplyCameraView(&CameraViewRecord);
        DrawMatchFrame();
        if (kSideAShirt.Count(ViewBitmap, 0, 0, int(ViewBitmap->width), int(ViewBitmap->height)) < 50)
            empty.push_back(MocapClipNames[size_t(clip)]);
        WriteView(MocapClipNames[size_t(clip)]);
    }
    EXPECT_EQ(empty, std::vector<std::string>{}) << "clips whose figures show no shirt";
}

// ---- The whole match ----

class FullViewMatchTest : public SeasonTest {};

TEST_F(FullViewMatchTest, AMatchDrawnAtEveryStepPlaysAsItDoesHeadless) {
    const auto play = [](bool drawn) {
        PrepareMatch3D();
        PutU16LE(GetEnterGameInfo() + kInfoDurationMinutes, 1);
        int32_t drawnFrames = 0;
        if (drawn) {
            OpenMatchPlatform();
            PresentationTable table = FullPresentation();
            static int32_t* counter = nullptr;
            counter = &drawnFrames;
            // The smallest mode, so that drawing every step costs least.
            table.FirstInitGameEnvironment = [] {
                FirstInitGameEnvironment();
                ResolutionIndex = FindGraphicMode(320, 200, GFX_KIND_8BIT);
            };
            table.PaceAndShowFrame = [] {
                PaceAndShowFrame();
                if (SkippedDraws == 0) ++*counter;
            };
            SetPresentation(table);
        }
        RunEnterGame();
        std::vector<uint8_t> result(GetMatchResult(), GetMatchResult() + kMatchResultSize);
        if (drawn) {
            EXPECT_GT(drawnFrames, 5000) << "every step drawn";
            CloseMatchPlatform();
        }
        ClosePreparedMatch3D();
        return result;
    };
    const std::vector<uint8_t> headless = play(false);
    EXPECT_EQ(play(true), headless);
}

// A script that will not look at the screen has the match's frames left undrawn, and the match comes
// out as it does when every frame is drawn, in as many of the script's ticks: an undrawn frame still
// polls as a drawn one does.
TEST_F(FullViewMatchTest, AScriptThatLooksAwayLeavesTheFramesUndrawnAndTheMatchAsItWas) {
    struct Run {
        std::vector<uint8_t> result;
        uint32_t ticks = 0;
        int presents = 0;
        std::vector<uint32_t> frameTicks; // the ticks at each frame's start, from the match's
    };
    const auto play = [](const std::string& script) {
        PrepareMatch3D();
        PutU16LE(GetEnterGameInfo() + kInfoDurationMinutes, 1);
        OpenMatchPlatform();
        // The script's steps alone are the clock, as in the program.
        HostSetPumpHook(nullptr);
        std::string error;
        EXPECT_TRUE(HostLoadScript(script, "match", &error)) << error;
        HostSetScriptFailureHandler([](int, const std::string& message) { ADD_FAILURE() << message; });
        HostAttachScript({});
        PresentationTable table = FullPresentation();
        table.FirstInitGameEnvironment = [] {
            FirstInitGameEnvironment();
            ResolutionIndex = FindGraphicMode(320, 200, GFX_KIND_8BIT);
        };
        static Run run;
        run = Run{};
        // Where in the script's time each frame falls: the input a script sends meets the same frames.
        table.PaceAndShowFrame = [] {
            run.frameTicks.push_back(TickCount);
            PaceAndShowFrame();
        };
        SetPresentation(table);
        const uint32_t start = TickCount;
        const int presents = HostPresentCount();
        RunEnterGame();
        run.ticks = TickCount - start;
        for (uint32_t& t : run.frameTicks) t -= start;
        run.presents = HostPresentCount() - presents;
        run.result.assign(GetMatchResult(), GetMatchResult() + kMatchResultSize);
        HostResetScript();
        HostSetScriptFailureHandler(nullptr);
        CloseMatchPlatform();
        ClosePreparedMatch3D();
        return run;
    };
    // Waits of HOST_SCRIPT_UNSEEN_TICKS each: the script may look after every one, so all is drawn.
    std::string watching;
    for (int i = 0; i < 2000; ++i) watching += "wait " + std::to_string(HOST_SCRIPT_UNSEEN_TICKS) + "\n";
    const Run drawn = play(watching);
    const Run unseen = play("wait 4000000000\n");
    EXPECT_GT(drawn.presents, 5000) << "every step drawn";
    EXPECT_LT(unseen.presents, 10) << "only the match's set-up shown";
    EXPECT_EQ(unseen.ticks, drawn.ticks);
    EXPECT_EQ(unseen.frameTicks, drawn.frameTicks);
    EXPECT_EQ(unseen.result, drawn.result);
}

} // namespace
