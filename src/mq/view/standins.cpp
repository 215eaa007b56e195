/*
 * Draws the players, officials and ball as flat-coloured squares, sorted by depth together with
 * the goals and flags. DrawFigures hands ObjectDisplay a table of callbacks: SquareDepth gives a
 * figure's place in the order or hides it, and DrawFigure projects, clips and fills its square.
 * FigureDepth and BuildBoneMatrix compute a figure's visible depth and a bone's rotation, while
 * most of the caption functions have empty bodies.
 */
#include "mq/view/standins.h"

#include <cmath>

#include "mq/sim/matchstate.h"
#include "mq/view/camera.h"
#include "mq/view/objects.h"
#include "mq/view/pcmisc.h"
#include "mq/view/raster.h"
#include "mq/view/stadium.h"
#include "mq/view/transform.h"

int16_t NamesNumbersOption = 2;
std::array<std::array<NodFigureModel, 5>, 3> FigureModels{};
const std::array<int16_t, 35> FigureKind = [] {
    std::array<int16_t, 35> k{};
    k[0] = k[16] = 1;
    k[32] = 2;
    return k;
}();
int32_t PlayerModelDetailLevel = 2;
// Each row rises to a last entry far beyond the others, and its other entries are about twice
// those of the row before: 23, 46, 93.
const float FigureLodThresholds[3][5] = {
    {23, 56, 100, 150, 9999999}, {46, 112, 200, 300, 9999999}, {93, 225, 400, 600, 9999999}};
int32_t LodDistance = 0;
int32_t CurrentFigureKind = 0;
int32_t CurrentDetailStep = 0;
Buffer* LabelStrip = nullptr;
std::array<int32_t, 35> LabelX{};
std::array<int32_t, 35> LabelWidth{};
int32_t CaptionIndex = -1;

namespace {

// The figures' colours: the two sides, the officials, the ball.
constexpr uint8_t kSideA = 7;
constexpr uint8_t kSideB = 9;
constexpr uint8_t kOfficial = 2;
constexpr uint8_t kBall = 255;

int32_t FigureCount() {
    return kBallFigure + 1;
}

bool FigureShown(int32_t f) {
    const MatchPlayerRecord& p = MatchPlayer[size_t(f)];
    return f == kBallFigure || (p.OffPitch == 0 && p.Clip != -1);
}

// A negative depth marks a hidden figure. The depth is taken on the ground below the figure, so a
// high ball or a jump does not change its place in the order.
float SquareDepth(int32_t f) {
    if (!FigureShown(f)) return -1.0f;
    const FigurePosition& p = FigureDisplayPos[size_t(f)];
    const NodPoint feet{p.x, p.y, 0.0f};
    NodPoint c;
    CameraPoint(&c, &feet);
    return c.z;
}

// An upright square facing the camera, standing on the figure's place.
void DrawFigure(int32_t f) {
    const FigurePosition& p = FigureDisplayPos[size_t(f)];
    const bool ball = f == kBallFigure;
    const float half = ball ? 4.0f : 12.0f, tall = ball ? 8.0f : 60.0f;
    // The ball's height is its centre, so its square begins half a side lower and spans height - 4
    // to height + 4; the others rise from their feet.
    const NodPoint feet{p.x, p.y, ball ? p.height - half : p.height};
    NodPoint c;
    CameraPoint(&c, &feet);
    // Leaving here also keeps the later divisions by Z away from zero and from points behind the
    // eye.
    if (c.z < kNearPlane) return;
    const float zoom = CameraViewRecord.Zoom;
    const float w = 1.5f * zoom * half, h = 2.0f * zoom * tall;
    // The corners are laid out in camera space at one common depth, which is what makes the square
    // face the camera.
    const float xs[4] = {c.x - w, c.x + w, c.x + w, c.x - w};
    const float ys[4] = {c.y - h, c.y - h, c.y, c.y};
    int16_t all = -1, sum = 0;
    for (int k = 0; k < 4; ++k) {
        PolygonList[k] = {xs[k], ys[k], c.z, 0, 0};
        const int16_t code = Outcode(xs[k], ys[k], c.z);
        // A bit left in the AND means all four corners lie beyond the same edge, so nothing can
        // show. An OR of 0 means all are inside and clipping can be skipped.
        all = int16_t(all & code);
        sum = int16_t(sum | code);
    }
    if (all != 0) return;
    PolygonCount = 4;
    if (sum != 0 && ClipPolygon() == 0) return;
    // Clipping can add corners, so the array has room for kClipVertices and the loop follows
    // PolygonCount, not 4.
    RasterVertex v[kClipVertices];
    for (int32_t i = 0; i < PolygonCount; ++i) {
        const ClipVertex& q = PolygonList[i];
        v[i] = {int32_t(q.X * FocalX16 / q.Z + CentreX16), int32_t(q.Y * FocalY16 / q.Z + CentreY16),
                q.Z * 16.0f, 0, 0};
    }
    const uint8_t colour = ball                 ? kBall
                           : f < kSquadFigures  ? kSideA
                           : f < kPlayerFigures ? kSideB
                                                : kOfficial;
    // The multiplication repeats the colour byte in all four bytes: 7 becomes 0x07070707.
    DrawFlatPolygon(ViewBitmap, v, PolygonCount, colour * 0x01010101u);
}

} // namespace

void ResetScoreFlashCaptions() {
    CaptionIndex = -1;
}
void StepScoreFlashCaptions() {}
void ResetInfoBar() {}
void SlideInfoBar() {}
void InitPlayerNamesA() {}
void FreePlayerLabels() {}
void DrawInfoBar() {}
void DrawScoreBox() {}
void DrawMatchClock() {}
void DrawCornerPlayers() {}
void DisplayEvent2(int32_t) {}
void DrawReplayMarker() {}
void DrawChangeMarkers() {}

void InitHighLights() {}
void HighlightCountdown() {}
void FreeCaptionStrip() {}

void DrawFigures() {
    // Both types share one list, so that a figure can pass behind a goal or in front of it. The
    // entry of nulls ends the table.
    static const ObjectType kTypes[] = {{FigureCount, SquareDepth, DrawFigure, nullptr},
                                        StadiumObjectType(),
                                        {nullptr, nullptr, nullptr, nullptr}};
    ObjectDisplay(kTypes);
}

void CycleNamesNumbers() {}

float FigureDepth(int32_t f) {
    if (MatchPlayer[size_t(f)].Clip == -1) return -1.0f;
    const FigurePosition& p = FigureDisplayPos[size_t(f)];
    const NodPoint feet{p.x, p.y, p.height}, head{p.x, p.y, p.height + 35.0f};
    NodPoint a, b;
    CameraPoint(&a, &feet);
    CameraPoint(&b, &head);
    const int16_t footCode = Outcode(a.x, a.y, a.z), headCode = Outcode(b.x, b.y, b.z);
    // Feet nearer than the near plane hide the figure even if its head is in view. Otherwise
    // either the feet or a point 35 above them must be inside, and the feet's depth is returned.
    if ((footCode & kOutNear) != 0) return -1.0f;
    return footCode == 0 || headCode == 0 ? a.z : -1.0f;
}

void BuildBoneMatrix(int32_t a, int32_t b, int32_t c) {
    // The mask wraps any angle into one turn, negative ones too: 64 is a quarter turn, and -64
    // becomes 192, three quarters.
    const auto turn = [](int32_t angle) { return double(angle & 255) * 6.2831853071854 * 0.00390625; };
    SetBoneMatrix(float(std::sin(turn(a))), float(std::cos(turn(a))), float(std::sin(turn(b))),
                  float(std::cos(turn(b))), float(std::sin(turn(c))), float(std::cos(turn(c))));
}
